/*
 * Computes one supplier's per-partner tax invoice summary for a quarter or half-year, and carries
 * its rows through a text file. SummarySql builds four parameterised statements.
 * ComputeSummaryFigures runs the totals query, looks each partner number's name, type and item up
 * in the register and document name queries, then walks the rows into business, purchase and
 * resident counts. WriteSummaryHandOver and ReadSummaryHandOver write the tab-separated CP949 file
 * and check it strictly on reading. The period helpers turn a year and an item into first-day and
 * last-day strings and the titles shown.
 */
#include "store/partner_summary.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <map>

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "common/format.h"
#include "common/periods.h"
#include "common/program_folder.h"
#include "common/system_error.h"

namespace {

// Pads with zeros to two digits, so month 3 gives "03" and the day strings keep their fixed
// "yyyy.mm.dd" shape.
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// True only for items from the first quarter up to, but not including, the whole-year item;
// SummaryPeriodOf refuses every other item.
bool IsSummaryItem(int item) { return item >= kFirstQuarterItem && item < kYearItem; }

// The period's condition and the supplier, and the codes of the documents
// counted: no statement (:STATEMENT), business numbers (:BUSINESS); the
// direction when one is chosen.
SqlParams BaseParams(int hcd, const SummaryPeriod& period) {
  return {{QStringLiteral("HCD"), hcd},
          {QStringLiteral("DFROM"), period.firstDay},
          {QStringLiteral("DTO"), period.lastDay},
          {QStringLiteral("STATEMENT"), int(DocumentKind::Statement)},
          {QStringLiteral("BUSINESS"), int(PartyType::Business)}};
}

// Both directions add no condition; otherwise the statement is narrowed to one gCd. The resident
// statement already requires the sales code, so a purchases-only scope adds a second, different
// code there, that statement returns no rows and the resident figures stay zero.
void AddScope(SummaryStatement& s, SummaryScope scope) {
  if (scope == SummaryScope::Both) return;
  s.sql += QStringLiteral("\nand gCd=:GCD");
  s.params.insert(QStringLiteral("GCD"), scope == SummaryScope::Sales ? kSalesGcd : kPurchaseGcd);
}

QString TextAt(const QVector<QVariant>& row, int column) { return row.at(column).toString(); }

Money MoneyAt(const QVector<QVariant>& row, int column) {
  return row.at(column).isNull() ? Money() : MoneyFromDouble(row.at(column).toDouble());
}

// Name, business type and item of a partner number.
struct PartnerNames {
  QString name, type, item;
};

// The first row of each number, in the result's order. An ordered map, not
// a hash: Qt's string hashing leaves the processor's wide vector registers
// in a state that slows the database engine's own code for the rest of the
// process (measured: a third more time for every later statement).
using NamesByNumber = std::map<QString, PartnerNames>;
// Expects the name queries' column order: name at 0, number at 1, type at 2, item at 3.
// try_emplace keeps the first row seen for a number and ignores every later row with that number.
NamesByNumber FirstNamesByNumber(const DbResult& result) {
  NamesByNumber byNumber;
  for (const auto& row : result.rows)
    byNumber.try_emplace(TextAt(row, 1), PartnerNames{TextAt(row, 0), TextAt(row, 2), TextAt(row, 3)});
  return byNumber;
}

// A number missing from the map gives three empty strings, which RegisterElseDocuments then treats
// as absent.
PartnerNames NamesOf(const NamesByNumber& names, const QString& number) {
  const auto it = names.find(number);
  return it == names.end() ? PartnerNames() : it->second;
}

// The choice is made field by field, so a registered partner with an empty business type keeps the
// register's name but takes the type written on the documents.
QString RegisterElseDocuments(const QString& fromRegister, const QString& fromDocuments) {
  return fromRegister.isEmpty() ? fromDocuments : fromRegister;
}

// ---- the hand-over file ------------------------------------------------------------

const QByteArray kHandOverMagic = "VISTREL-DTYBSUM";
constexpr int kHandOverVersion = 1;
constexpr int kHandOverFields = 8;

// Tabs and line breaks would add fields or lines to the hand-over file and make the reader refuse
// it, so each becomes a blank; for example "A\tB" is written as "A B".
QString FieldText(const QString& text) {
  QString t = text;
  for (QChar& c : t)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  return t;
}

QString HandOverReadError(const QString& path, const QString& reason) {
  return QStringLiteral("%1 파일을 읽을 수 없습니다: %2").arg(path, reason);
}

// Accepts at most nine digits with an optional minus sign, so toInt cannot overflow: the largest
// accepted value, 999999999, is below 2^31. Leading zeros pass; blanks and a plus sign do not.
bool ReadWhole(const QString& text, int* out) {
  static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,9}$"));
  if (!re.match(text).hasMatch()) return false;
  *out = text.toInt();
  return true;
}

}  // namespace

SummaryScope SummaryScopeOfLedgerFilter(const QString& filter) {
  if (filter == QStringLiteral("매출")) return SummaryScope::Sales;
  if (filter == QStringLiteral("매입")) return SummaryScope::Purchases;
  return SummaryScope::Both;
}

// The year is padded to four digits and the last day comes from DaysInMonth. For example, an item
// whose months are 4 to 6 in 2024 runs from "2024.04.01" to "2024.06.30".
bool SummaryPeriodOf(int year, int item, SummaryPeriod* out) {
  if (!IsSummaryItem(item) || year < 1 || year > 9999) return false;
  const QString y = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
  const int first = PeriodFirstMonth(item);
  const int last = PeriodLastMonth(item);
  *out = SummaryPeriod{year, item, y + QLatin1Char('.') + TwoDigits(first) + QStringLiteral(".01"),
                       y + QLatin1Char('.') + TwoDigits(last) + QLatin1Char('.') + TwoDigits(DaysInMonth(last, year))};
  return true;
}

bool ParseSummaryPeriod(const QString& text, SummaryPeriod* out) {
  YearPeriod p;
  return ParseYearPeriod(text, &p) && SummaryPeriodOf(p.year, p.item, out);
}

QString SummaryWindowTitle(const SummaryPeriod& p) {
  const QString y = QString::number(p.year);
  // Relies on the half-year items coming after the quarters: every item from the first half on
  // gets the confirmed wording.
  if (p.item >= kFirstHalfItem)
    return QStringLiteral("세금계산서합계표  (%1년 %2 확정)").arg(y, PeriodItemText(p.item));
  return QStringLiteral("세금계산서합계표  (%1년 %2분기)").arg(y, PeriodItemText(p.item));
}

QString SummaryPeriodLine(const SummaryPeriod& p) {
  // The year is the first four characters of the first day.
  const QString y = p.firstDay.left(4);
  // The two halves have their own fixed spacing on the printed sheet; only quarters go through
  // PeriodItemText.
  if (p.item == kFirstHalfItem) return QStringLiteral("( %1년 1 기 확정 )").arg(y);
  if (p.item == kFirstHalfItem + 1) return QStringLiteral("( %1년  2기 확정 )").arg(y);
  return QStringLiteral("(  %1년 %2분기  )").arg(y, PeriodItemText(p.item));
}

// A plain field-by-field sum of the business and resident counts; purchases take no part in it.
SummaryCount SummaryFigures::salesTotal() const {
  return SummaryCount{business.partners + resident.partners, business.documents + resident.documents,
                      business.amount + resident.amount, business.tax + resident.tax};
}

// The totals, document-name and resident statements share the base parameters, while registerNames
// binds nothing. The name statements need no scope, because names are only looked up for numbers
// that the totals query returns.
SummaryStatements SummarySql(int hcd, const SummaryPeriod& period, SummaryScope scope) {
  const SqlParams base = BaseParams(hcd, period);
  SummaryStatements s;
  s.totals = {QStringList{QStringLiteral("Select count(*) cnt, sum(Cost) cost,sum(Vat) vat,"),
                          QStringLiteral("nBsinsNo, gCd from DutyFlst where Tg<>:STATEMENT and nNew=:BUSINESS"),
                          QStringLiteral("and HCD=:HCD and "), QStringLiteral("mDay Between :DFROM and :DTO")}
                  .join(QLatin1Char('\n')),
              base};
  AddScope(s.totals, scope);
  // The group by is appended after AddScope, so that an added gCd condition stays inside the where
  // clause.
  s.totals.sql += QStringLiteral("\ngroup by nBsinsNo, gCd order by gCd desc, nBsinsNo");

  // "The first row of a number" is the first in the order of number, name,
  // business type and item.
  s.documentNames = {QStringList{QStringLiteral("Select nSangho, nBsinsNo,  nUPtea, nUPjong from DutyFlst"),
                                 QStringLiteral("where Tg<>:STATEMENT and nNew=:BUSINESS and HCD=:HCD"),
                                 QStringLiteral("and mDay Between :DFROM and :DTO"),
                                 QStringLiteral("group by nSangho, nBsinsNo,  nUPtea, nUPjong"),
                                 QStringLiteral("order by nBsinsNo, nSangho, nUPtea, nUPjong")}
                         .join(QLatin1Char('\n')),
                     base};

  // Registered partners whose number does not start with a blank.
  s.registerNames = {QStringList{QStringLiteral("Select NSANGHO, BSINSNO,  NUPTEA, NUPJNG from CUSTOMER"),
                                 QStringLiteral("where substr(BSINSNO,1,1)<>' '"),
                                 QStringLiteral("group by NSANGHO, BSINSNO,  NUPTEA, NUPJNG"),
                                 QStringLiteral("order by BSINSNO, NSANGHO, NUPTEA, NUPJNG")}
                         .join(QLatin1Char('\n')),
                     {}};

  // One row per receiver number: the number of rows is the number of
  // receivers, each counted once whatever kinds its documents are.
  s.resident = {QStringList{QStringLiteral("select NBSINSNO, count(*) cnt, sum(Cost) cost, sum(Vat) vat from DutyFlst"),
                            QStringLiteral("where gCd=:SALES and Tg<>:STATEMENT and Vat<>0 and nNew=:INDIVIDUAL"),
                            QStringLiteral("and HCD=:HCD and mDay Between :DFROM and :DTO")}
                    .join(QLatin1Char('\n')),
                base};
  s.resident.params.insert(QStringLiteral("SALES"), kSalesGcd);
  s.resident.params.insert(QStringLiteral("INDIVIDUAL"), int(PartyType::Individual));
  AddScope(s.resident, scope);
  s.resident.sql += QStringLiteral("\ngroup by NBSINSNO");
  return s;
}

SummaryFigures ComputeSummaryFigures(Database& db, int hcd, const SummaryPeriod& period, SummaryScope scope) {
  const SummaryStatements sql = SummarySql(hcd, period, scope);
  SummaryFigures f;
  f.hcd = hcd;
  f.period = period;
  f.scope = scope;

  const DbResult totals = db.query(sql.totals.sql, sql.totals.params);
  if (!totals.rows.empty()) {
    const NamesByNumber fromRegister = FirstNamesByNumber(db.query(sql.registerNames.sql, sql.registerNames.params));
    const NamesByNumber fromDocuments = FirstNamesByNumber(db.query(sql.documentNames.sql, sql.documentNames.params));
    f.rows.reserve(int(totals.rows.size()));
    for (const auto& r : totals.rows) {
      SummaryRow row;
      row.cnt = r.at(0).toInt();
      row.cost = MoneyAt(r, 1);
      row.vat = MoneyAt(r, 2);
      // The columns read hold no more than the row's widths (14, 35 and 25
      // bytes), so nothing needs cutting.
      row.nbsinsno = TextAt(r, 3);
      row.gcd = r.at(4).toInt();
      const PartnerNames reg = NamesOf(fromRegister, row.nbsinsno);
      const PartnerNames doc = NamesOf(fromDocuments, row.nbsinsno);
      row.nsangho = RegisterElseDocuments(reg.name, doc.name);
      row.nuptea = RegisterElseDocuments(reg.type, doc.type);
      row.nupjong = RegisterElseDocuments(reg.item, doc.item);
      f.rows.append(row);
    }
  }

  // The walk over the rows: sales rows make the business-number sales,
  // purchase rows the purchases; every row that is not a sale counts as a
  // purchase partner.
  for (const SummaryRow& row : f.rows) {
    if (row.gcd == kSalesGcd) {
      ++f.business.partners;
      f.business.documents += row.cnt;
      f.business.amount += row.cost;
      f.business.tax += row.vat;
    } else if (row.gcd == kPurchaseGcd) {
      f.purchases.documents += row.cnt;
      f.purchases.amount += row.cost;
      f.purchases.tax += row.vat;
    }
  }
  // Example: five rows, three of them with the sales code, give 3 business partners and 2 purchase
  // partners.
  f.purchases.partners = int(f.rows.size()) - f.business.partners;

  const DbResult resident = db.query(sql.resident.sql, sql.resident.params);
  // Example: receiver A with 2 documents and receiver B with 1 give 2 resident partners and 3
  // documents.
  f.resident.partners = int(resident.rows.size());
  for (const auto& r : resident.rows) {
    f.resident.documents += r.at(1).toInt();
    f.resident.amount += MoneyAt(r, 2);
    f.resident.tax += MoneyAt(r, 3);
  }
  return f;
}

// ---- the hand-over file ----------------------------------------------------------------

QString SummaryHandOverPath() { return ProgramPath(kSummaryHandOverFile); }

// The header line is plain ASCII and carries rows.size(), which the reader checks against the
// number of lines. Each row is joined with tabs, encoded to CP949 and ended with CR LF, the last
// row included, because the reader treats a missing final CR LF as a cut-off file.
bool WriteSummaryHandOver(const QString& path, const QVector<SummaryRow>& rows, QString* error) {
  QByteArray bytes =
      kHandOverMagic + '\t' + QByteArray::number(kHandOverVersion) + '\t' + QByteArray::number(rows.size()) + "\r\n";
  for (const SummaryRow& r : rows) {
    const QStringList fields = {QString::number(r.cnt), r.cost.toPlainText(),  r.vat.toPlainText(),
                                FieldText(r.nsangho),   FieldText(r.nbsinsno), QString::number(r.gcd),
                                FieldText(r.nuptea),    FieldText(r.nupjong)};
    bytes += cp949::Encode(fields.join(QLatin1Char('\t'))) + "\r\n";
  }
  return WriteFileAtomically(path, bytes, error);
}

// Parses into a local vector and assigns *rows only after every line has passed, so any failure
// leaves the caller's rows untouched.
bool ReadSummaryHandOver(const QString& path, QVector<SummaryRow>* rows, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // errno is taken straight after the failed open, before later calls can change it; when it is
    // 0, the reason falls back to QFile's own error text.
    const int err = errno;
    if (error) *error = HandOverReadError(path, err != 0 ? SystemErrorText(err) : file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  auto fail = [&](const QString& reason) {
    if (error) *error = HandOverReadError(path, reason);
    return false;
  };
  if (!bytes.endsWith("\r\n")) return fail(QStringLiteral("파일이 중간에 끊어졌습니다."));
  // The final CR LF is dropped before splitting on LF, so every remaining line except the last
  // must still end in CR. For example, "H\r\nA\r\n" becomes "H\r\nA", which splits into "H\r" and
  // "A".
  QList<QByteArray> lines = bytes.chopped(2).split('\n');
  for (int i = 0; i + 1 < lines.size(); ++i) {
    if (!lines[i].endsWith('\r')) return fail(QStringLiteral("줄 끝이 올바르지 않습니다."));
    lines[i].chop(1);
  }
  const QList<QByteArray> head = lines.first().split('\t');
  // The header must have exactly three tab-separated fields with the magic text first; the version
  // is compared as text with the current one.
  if (head.size() != 3 || head.at(0) != kHandOverMagic) return fail(QStringLiteral("집계표 자료 파일이 아닙니다."));
  if (head.at(1) != QByteArray::number(kHandOverVersion))
    return fail(QStringLiteral("알 수 없는 판(%1)입니다.").arg(QString::fromLatin1(head.at(1))));
  int count = 0;
  if (!ReadWhole(QString::fromLatin1(head.at(2)), &count) || count < 0)
    return fail(QStringLiteral("행 수가 올바르지 않습니다."));
  // An empty row list is written as the header alone, giving one line and a count of 0; any
  // difference between the line count and the header's count is refused.
  if (lines.size() - 1 != count)
    return fail(QStringLiteral("행 수가 %1이어야 하는데 %2입니다.").arg(count).arg(lines.size() - 1));
  QVector<SummaryRow> read;
  read.reserve(count);
  for (int i = 1; i < lines.size(); ++i) {
    const QStringList f = cp949::Decode(lines.at(i)).split(QLatin1Char('\t'));
    // i counts from 1 at the first data line, so the message gives the row number rather than the
    // file's line number.
    const QString where = QStringLiteral("%1번째 행이 올바르지 않습니다.").arg(i);
    if (f.size() != kHandOverFields) return fail(where);
    SummaryRow r;
    // Counts and direction are read through ReadWhole and amounts through Money's plain-decimal
    // parser; the texts are taken as decoded, with no width check.
    if (!ReadWhole(f.at(0), &r.cnt) || !Money::tryParsePlain(f.at(1), &r.cost) ||
        !Money::tryParsePlain(f.at(2), &r.vat) || !ReadWhole(f.at(5), &r.gcd))
      return fail(where);
    r.nsangho = f.at(3);
    r.nbsinsno = f.at(4);
    r.nuptea = f.at(6);
    r.nupjong = f.at(7);
    read.append(r);
  }
  *rows = read;
  return true;
}
