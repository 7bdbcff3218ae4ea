/*
 * Builds the list query for one supplier's sales invoices, reads and toggles their ETAX upload
 * marks, and totals the marked rows. The selection window and the command line share
 * `EtaxSelectionSql`, so both see the rows in the same order. That order carries into
 * `MarkedEtaxFcds` and so into the workbook. Marks are handled as raw stored integers throughout,
 * and a write re-checks the locked value in SQL rather than trusting the loaded list.
 */
#include "exchange/etax_selection.h"

#include "common/format.h"
#include "store/dataset.h"
#include "store/document_codes.h"
#include "store/fb_database.h"

namespace {
const QString kFcd = QStringLiteral("FCD");
const QString kEtax = QStringLiteral("ETAX");
const QString kCost = QStringLiteral("COST");
const QString kVat = QStringLiteral("VAT");
}  // namespace

// GCD and TG are always bound. DFROM and DTO are bound only when IsDateRange accepts the two texts
// with '.' as separator; otherwise the query covers the supplier's whole history. The descending
// coalesce puts 2 first, then 1, then 0 and null together.
SqlText EtaxSelectionSql(int hcd, const QString& from, const QString& to) {
  SqlText s;
  s.params.insert(QStringLiteral("HCD"), hcd);
  s.params.insert(QStringLiteral("GCD"), int(TradeDirection::Sales));
  s.params.insert(QStringLiteral("TG"), int(DocumentKind::Statement));
  if (IsDateRange(QLatin1Char('.'), from, to)) {
    s.lines << QStringLiteral("Select * from DUTYFLST where mDay Between :DFROM and :DTO")
            << QStringLiteral(" and gCd=:GCD and Tg<>:TG and HCD=:HCD");
    s.params.insert(QStringLiteral("DFROM"), from);
    s.params.insert(QStringLiteral("DTO"), to);
  } else {
    s.lines << QStringLiteral("Select * from DUTYFLST where gCd=:GCD and Tg<>:TG and HCD=:HCD");
  }
  // A row without a mark sorts with the unmarked ones; the number keeps
  // documents of one day in the order they were written.
  s.lines << QStringLiteral("Order By coalesce(ETAX, 0) desc, mDay, fCd");
  return s;
}

// A non-null value passes through toInt unchanged, so 5 stays 5 and later code compares against
// the named marks only.
int EtaxMarkOf(const QVariant& etax) { return etax.isNull() ? int(EtaxMark::Unmarked) : etax.toInt(); }

// Values no EtaxMark names behave like the locked mark here: 2 gives 2 and 5 gives 5.
int ToggledEtaxMark(int mark) {
  if (mark == int(EtaxMark::Unmarked)) return int(EtaxMark::Marked);
  if (mark == int(EtaxMark::Marked)) return int(EtaxMark::Unmarked);
  return mark;
}

QString EtaxMarkSign(int mark) {
  if (mark == int(EtaxMark::Marked)) return QStringLiteral("√");
  if (mark == int(EtaxMark::Locked)) return QStringLiteral("●");
  return {};
}

// The lock is tested at write time, so a row locked after the list was loaded keeps its 2 and the
// update touches no row. The explicit null test is needed because null<>2 is not true in SQL.
SqlStep EtaxMarkWrite(int fcd, int mark) {
  return {QStringLiteral("Update DUTYFLST set ETAX=:ETAX\nwhere FCD=:FCD and (ETAX is null or ETAX<>:LOCKED)"),
          {{QStringLiteral("ETAX"), mark},
           {QStringLiteral("FCD"), fcd},
           {QStringLiteral("LOCKED"), int(EtaxMark::Locked)}}};
}

// Returns an empty list when the dataset is closed or lacks the ETAX or FCD column.
QList<int> MarkedEtaxFcds(const Dataset& list) {
  QList<int> fcds;
  if (!list.isOpen()) return fcds;
  const int etax = list.fieldIndex(kEtax);
  const int fcd = list.fieldIndex(kFcd);
  if (etax < 0 || fcd < 0) return fcds;
  for (int r = 0; r < list.rowCount(); ++r)
    if (EtaxMarkOf(list.value(r, etax)) == int(EtaxMark::Marked)) fcds << list.value(r, fcd).toInt();
  return fcds;
}

// Runs the same query as the window, so the FCDs come back in the window's list order; query
// errors propagate to the caller.
QList<int> MarkedEtaxFcds(Database& db, int hcd, const QString& from, const QString& to) {
  const SqlText s = EtaxSelectionSql(hcd, from, to);
  const DbResult r = db.query(s.text(), s.params);
  const int etax = r.columnIndex(kEtax);
  const int fcd = r.columnIndex(kFcd);
  QList<int> fcds;
  for (const auto& row : r.rows)
    if (EtaxMarkOf(row.at(etax)) == int(EtaxMark::Marked)) fcds << row.at(fcd).toInt();
  return fcds;
}

// Each amount becomes Money before it is added, so the sums accumulate in Money rather than in
// double. Totals stay zero when the list is closed or lacks a column.
EtaxTotals ComputeEtaxTotals(const Dataset& list) {
  EtaxTotals t;
  if (!list.isOpen()) return t;
  const int etax = list.fieldIndex(kEtax);
  const int cost = list.fieldIndex(kCost);
  const int vat = list.fieldIndex(kVat);
  if (etax < 0 || cost < 0 || vat < 0) return t;
  for (int r = 0; r < list.rowCount(); ++r) {
    if (EtaxMarkOf(list.value(r, etax)) != int(EtaxMark::Marked)) continue;
    ++t.count;
    t.cost += MoneyFromDouble(list.value(r, cost).toDouble());
    t.vat += MoneyFromDouble(list.value(r, vat).toDouble());
  }
  return t;
}

// The count is padded to width 4, so 7 becomes "   7". Each amount gets its trailing blank after
// formatting.
EtaxTotalTexts FormatEtaxTotals(const EtaxTotals& t) {
  auto shown = [](const Money& m, int width) {
    return FormatCurrencyText(1, m.toPlainText(), width) + QLatin1Char(' ');
  };
  return {shown(t.cost, 15), shown(t.vat, 14), shown(t.sum(), 15), QStringLiteral("%1").arg(t.count, 4)};
}
