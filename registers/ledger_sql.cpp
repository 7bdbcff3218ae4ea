/*
 * Builds the ledger's SQL texts and parameters from a selection, works out the ledger's period on
 * opening and after a change, and sums and formats the amounts of the listed documents. LedgerSql
 * and LatestDocumentDaySql return SqlText for the page to run on the books. The Max(mDay) result
 * of LatestDocumentDaySql is passed to InitialLedgerPeriod or FollowUpLedgerPeriod, and LedgerSql
 * then runs for that period. ComputeLedgerTotals reads the opened result rows, and
 * FormatLedgerTotals turns them into label texts. Filter and sort texts are compared by value, so
 * the combo boxes must be filled from LedgerFilterTexts and LedgerSortTexts.
 */
#include "registers/ledger_sql.h"

#include "common/format.h"
#include "common/periods.h"
#include "store/dataset.h"

namespace {
// LedgerSql compares the filter against these texts. A combo text that matches none of them gets
// the plain period query with no direction test.
const QString kAll = QStringLiteral("전체");
const QString kSales = QStringLiteral("매출");
const QString kPurchase = QStringLiteral("매입");
const QString kTaxFree = QStringLiteral("면세");
const QString kPerson = QStringLiteral("개인");
const QString kMalformed = QStringLiteral("수정");

const QString kSortKind = QStringLiteral("구분");
const QString kSortDay = QStringLiteral("일자");
const QString kSortName = QStringLiteral("상호");

// The tests of a malformed date text "yyyy.mm.dd".
QString malformedDateCondition() {
  // clang-format off
  const QStringList tests = {
      QStringLiteral("substring(mDAY from 6 for 2)>='13'"), QStringLiteral("substring(mDAY from 9 for 2)>='32'"),
      QStringLiteral("substring(mDAY from 1 for 1)=' '"),   QStringLiteral("substring(mDAY from 2 for 1)=' '"),
      QStringLiteral("substring(mDAY from 3 for 1)=' '"),   QStringLiteral("substring(mDAY from 4 for 1)=' '"),
      QStringLiteral("substring(mDAY from 5 for 1)<>'.'"),  QStringLiteral("substring(mDAY from 6 for 1)=' '"),
      QStringLiteral("substring(mDAY from 7 for 1)=' '"),   QStringLiteral("substring(mDAY from 8 for 1)<>'.'"),
      QStringLiteral("substring(mDAY from 9 for 1)=' '"),   QStringLiteral("substring(mDAY from 10 for 1)=' '")};
  // Each test compares characters as text, so "2024.13.05" matches by month and "2024.02.40"
  // matches by day. The tests are joined into one parenthesised OR group so that the preceding
  // "and" applies to the whole group.
  return QLatin1Char('(') + tests.join(QStringLiteral(" or ")) + QLatin1Char(')');
}
// clang-format on

// Documents equal in every key come in the order of their numbers (FCD),
// the same on every run.
QString orderBy(const QString& key, bool descending) {
  // Any key other than 일자 or 상호, including an unknown one, gets the 구분 order. Descending reverses
  // only mDay.
  if (key == kSortDay)
    return descending ? QStringLiteral("Order By mDay desc, nSangho, fCd")
                      : QStringLiteral("Order By mDay, nSangho, fCd");
  if (key == kSortName)
    return descending ? QStringLiteral("Order By nSangho, gCd, mDay desc, fCd")
                      : QStringLiteral("Order By nSangho, gCd, mDay, fCd");
  return descending ? QStringLiteral("Order By gCd, mDay desc, nSangho, fCd")
                    : QStringLiteral("Order By gCd, mDay, nSangho, fCd");
}

// Year and month of a "yyyy.mm..." date text; false when they are not numbers
// or the month is not 1 to 12.
bool yearMonthOf(const QString& day, int* year, int* month) {
  if (day.size() < 7) return false;
  bool okYear = false;
  bool okMonth = false;
  const int y = day.left(4).toInt(&okYear);
  const int m = day.mid(5, 2).toInt(&okMonth);
  // Spaces in the month positions are rejected. For example, "2024.07.15" gives year 2024 and
  // month 7, while "2024. 7.15" gives false.
  if (!okYear || !okMonth || y < 1 || m < 1 || m > 12 || day.at(5).isSpace() || day.at(6).isSpace()) return false;
  *year = y;
  *month = m;
  return true;
}

// Month periods are items 0 to 11, so May is item 4.
LedgerPeriod todaysMonth(const QDate& today) { return {today.year(), today.month() - 1}; }

// Strips the dots and trims, so a date text made only of dots and blanks counts as empty.
QString plain(const QString& day) { return QString(day).remove(QLatin1Char('.')).trimmed(); }

// The documents of the ledger's kind (:TG) and those issued together.
QString bothLedgersCondition() {
  return QStringLiteral("TG In (%1,:TG)").arg(int(DocumentKind::TaxInvoiceWithStatement));
}
}  // namespace

QStringList LedgerFilterTexts() { return {kAll, kSales, kPurchase, kTaxFree, kPerson, kMalformed}; }

QStringList LedgerSortTexts() { return {kSortKind, kSortDay, kSortName}; }

SqlText LedgerSql(const LedgerSelection& s) {
  SqlText t;
  // Every condition line except the last ends in "and", so the next condition always follows it.
  // The order-by line closes the statement.
  t.lines << QStringLiteral("Select * from DUTYFLST where") << bothLedgersCondition() + QStringLiteral(" and");
  t.params.insert(QStringLiteral("TG"), int(s.kind));
  // An hcd of 0 lists the documents of every supplier.
  if (s.hcd != 0) {
    t.lines << QStringLiteral("HCD=:HCD and");
    t.params.insert(QStringLiteral("HCD"), s.hcd);
  }
  // The malformed filter ignores both the period and the direction, so bad dates of any year are
  // listed.
  if (s.filter == kMalformed) {
    t.lines << malformedDateCondition();
  } else {
    const PeriodBoundsText b = PeriodBounds(s.period.item, s.period.year);
    t.params.insert(QStringLiteral("DFROM"), b.from);
    t.params.insert(QStringLiteral("DTO"), b.to);
    const QString sales = QStringLiteral(" and gCd=%1").arg(int(TradeDirection::Sales));
    const QString purchase = QStringLiteral(" and gCd=%1").arg(int(TradeDirection::Purchase));
    QString line = QStringLiteral("mDay Between :DFROM and :DTO");
    if (s.filter == kSales)
      line += sales;
    else if (s.filter == kPurchase)
      line += purchase;
    else if (s.filter == kTaxFree)
      line += sales + QStringLiteral(" and Vat=0");
    else if (s.filter == kPerson)
      line += sales + QStringLiteral(" and nNew=%1").arg(int(PartyType::Individual));
    t.lines << line;
  }
  t.lines << orderBy(s.sortKey, s.descending);
  return t;
}

SqlText LatestDocumentDaySql(DocumentKind kind, int hcd, const QString& upTo) {
  SqlText t;
  t.lines << QStringLiteral("Select Max(mDay) from DUTYFLST where") << bothLedgersCondition();
  t.params.insert(QStringLiteral("TG"), int(kind));
  t.params.insert(QStringLiteral("HCD"), hcd);
  // Without upTo, the query finds the supplier's latest document at any date. With upTo, it finds
  // the latest one on or before that day.
  if (upTo.isEmpty()) {
    t.lines << QStringLiteral("and HCD=:HCD");
  } else {
    t.lines << QStringLiteral("and HCD=:HCD and") << QStringLiteral("mDay<=:UPTO");
    t.params.insert(QStringLiteral("UPTO"), upTo);
  }
  return t;
}

// The detail rows, whose SCD equals the document's fcd, are deleted before the header row.
QList<SqlStep> LedgerDeleteSteps(int fcd) {
  return {{QStringLiteral("Delete from DUTYSLST where\nSCD=:SCD"), {{QStringLiteral("SCD"), fcd}}},
          {QStringLiteral("Delete from DUTYFLST where\nFCD=:FCD"), {{QStringLiteral("FCD"), fcd}}}};
}

LedgerPeriod InitialLedgerPeriod(const QString& latestDay, const QDate& today) {
  int year = 0;
  int month = 0;
  if (plain(latestDay).isEmpty() || !yearMonthOf(latestDay, &year, &month)) return todaysMonth(today);
  // Opens on the quarter that holds the latest month. For example, "2023.08.14" gives year 2023
  // and item kFirstQuarterItem + 7/3 = kFirstQuarterItem + 2, the third quarter.
  return {year, kFirstQuarterItem + (month - 1) / 3};
}

LedgerPeriod FollowUpLedgerPeriod(const LedgerPeriod& current, const QString& latestDay, const QDate& today) {
  int year = 0;
  int month = 0;
  if (plain(latestDay).isEmpty() || !yearMonthOf(latestDay, &year, &month)) return todaysMonth(today);
  // A month period moves to the latest document's month.
  if (current.item < kFirstQuarterItem) return {year, month - 1};
  // A wider item that already holds the latest month is kept, and only its year follows. For
  // example, an item spanning months 1 to 6 stays chosen when the latest month is 5.
  if (month >= PeriodFirstMonth(current.item) && month <= PeriodLastMonth(current.item)) return {year, current.item};
  // Otherwise the period falls back to the quarter of that month.
  return {year, kFirstQuarterItem + (month - 1) / 3};
}

LedgerTotals ComputeLedgerTotals(const Dataset& ledger) {
  LedgerTotals t;
  if (!ledger.isOpen()) return t;
  // A closed dataset leaves every total at zero. Otherwise count is every row of the result.
  t.count = ledger.rowCount();
  const int costField = ledger.fieldIndex(QStringLiteral("COST"));
  const int vatField = ledger.fieldIndex(QStringLiteral("VAT"));
  const int gcdField = ledger.fieldIndex(QStringLiteral("GCD"));
  for (int r = 0; r < ledger.rowCount(); ++r) {
    const Money cost = MoneyFromDouble(ledger.value(r, costField).toDouble());
    const Money vat = MoneyFromDouble(ledger.value(r, vatField).toDouble());
    if (ledger.value(r, gcdField).toInt() == int(TradeDirection::Purchase)) {
      t.purchase += cost;
      t.purchaseVat += vat;
    } else {
      (vat != Money() ? t.taxedSales : t.taxFreeSales) += cost;
      t.salesVat += vat;
    }
  }
  return t;
}

LedgerTotalTexts FormatLedgerTotals(const LedgerTotals& t, DocumentKind kind) {
  auto shown = [](const Money& m, int width) {
    return FormatCurrencyText(1, m.toPlainText(), width) + QLatin1Char(' ');
  };
  LedgerTotalTexts x;
  const bool statements = kind == DocumentKind::Statement;
  x.vMny = shown(statements ? Money() : t.taxFreeSales, 14);
  // For statements, the 면세 label shows zero and the tax-free sales are added to 매출 instead.
  x.pMny = shown(statements ? t.taxedSales + t.taxFreeSales : t.taxedSales, 14);
  x.pVat = shown(t.salesVat, 13);
  x.mMny = shown(t.purchase, 14);
  x.mVat = shown(t.purchaseVat, 13);
  // For statements, 차감 also adds the tax-free sales to the sales tax before subtracting the
  // purchase tax.
  x.pmCal = shown(statements ? t.salesVat + t.taxFreeSales - t.purchaseVat : t.salesVat - t.purchaseVat, 12);
  // The count is right-aligned in four places, so 7 gives "   7건".
  x.count = QStringLiteral("%1건").arg(t.count, 4);
  return x;
}

QString LedgerNeighbourFcd(const Dataset& ledger, int index) {
  if (!ledger.isOpen() || index < 0 || index >= ledger.rowCount()) return {};
  // Picks the row after index, or the row before it when index is the last row. For example, with
  // 3 rows, index 2 gives row 1's FCD, and a single row gives empty.
  const int other = index + 1 < ledger.rowCount() ? index + 1 : index - 1;
  if (other < 0) return {};
  return ledger.text(other, QStringLiteral("FCD"));
}
