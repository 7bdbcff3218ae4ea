/*
 * Turns the summary figures and submitter data into the fixed-width filing file. Each record is a
 * table of Field entries: a position, a width, a kind, a cut and a function that reads its value
 * from a RecordSource. RecordLine runs every field of one table through FilingFieldBytes, joins
 * the bytes and ends the line with CR LF. FilingFileBytes emits the submitter line, then the two
 * totals lines when they have documents, then one partner line per summary row. WriteFilingFile
 * hands the finished bytes to the atomic writer.
 */
#include "store/filing_file.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <span>

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "common/format.h"

namespace {

using Kind = FilingFieldKind;

// ---- one field ------------------------------------------------------------------

bool AllDigits(const QString& text) {
  // An empty text passes, so an empty N value is written as all zeros, e.g. "" in a width-7 field
  // gives "0000000".
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString TooLong(const QString& text, int width) {
  return QStringLiteral("%1은(는) %2자리를 넘습니다").arg(Quoted(text)).arg(width);
}

// Digits padded on the left with "0" to width.
bool ZeroPadded(const QString& digits, int width, QByteArray* out, QString* reason) {
  // Refuses rather than truncating, since a longer value would shift every later position; e.g.
  // "123" in width 7 gives "0000123", while "12345678" in width 7 is refused.
  if (digits.size() > width) {
    *reason = TooLong(digits, width);
    return false;
  }
  *out = QByteArray(width - int(digits.size()), '0') + digits.toLatin1();
  return true;
}

// The bytes trimmed of blanks and control characters at both ends. A trail
// byte of a double-byte character is never below 0x41, so only whole
// single-byte characters go.
QByteArray TrimmedBytes(const QByteArray& bytes) {
  // An empty or all-blank input yields an empty result, which the caller then pads entirely with
  // blanks.
  qsizetype from = 0;
  qsizetype to = bytes.size();
  while (from < to && static_cast<unsigned char>(bytes.at(from)) <= 0x20) ++from;
  while (to > from && static_cast<unsigned char>(bytes.at(to - 1)) <= 0x20) --to;
  return bytes.mid(from, to - from);
}

bool TextField(const QString& value, int width, int cut, QByteArray* out, QString* reason) {
  // Each code point of the refused text is listed in upper-case hex with at least four digits,
  // e.g. 0x3A gives "U+003A" and 0x1F600 gives "U+1F600".
  const QString unheld = cp949::FirstUnheld(value);
  if (!unheld.isEmpty()) {
    QString code;
    for (char32_t c : unheld.toUcs4()) code += QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    *reason = QStringLiteral("파일에 쓸 수 없는 문자 %1(%2)가 있습니다").arg(Quoted(unheld), code);
    return false;
  }
  // A line break or tab inside a text would break the record: blanks.
  QString text = value;
  // DEL (0x7F) is replaced as well as everything below 0x20, so every character left encodes to
  // bytes of 0x20 or above except inside double-byte characters.
  for (QChar& c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
  // The cut comes before the trim, so leading blanks use up cut bytes before they are removed.
  // qMin keeps the cut within width, and trimming only shortens, so the padding count is never
  // negative. With the partner trade name (width 30, cut 29), at most 29 bytes survive and at
  // least one trailing blank follows.
  QByteArray bytes = TrimmedBytes(cp949::CutBytes(cp949::Encode(text), qMin(cut, width)));
  *out = bytes + QByteArray(width - int(bytes.size()), ' ');
  return true;
}

bool DateField(const QString& value, QByteArray* out, QString* reason) {
  const QString text = value.trimmed();
  // The format demands four-digit year, two-digit month and day with dots, so blanks inside or a
  // missing leading zero are refused; only surrounding blanks are tolerated by the trim.
  if (!QDate::fromString(text, QStringLiteral("yyyy.MM.dd")).isValid()) {
    *reason = QStringLiteral("%1은(는) 날짜(yyyy.mm.dd)가 아닙니다").arg(Quoted(value));
    return false;
  }
  *out = QString(text).remove(QLatin1Char('.')).mid(2, 6).toLatin1();
  return true;
}

}  // namespace

bool FilingFieldBytes(FilingFieldKind kind, int width, int cut, const QString& value, QByteArray* out,
                      QString* reason) {
  switch (kind) {
    // A minus sign or decimal point fails AllDigits, so counts and codes must be non-negative
    // whole numbers.
    case Kind::N: {
      const QString digits = value.trimmed();
      if (!AllDigits(digits)) {
        *reason = QStringLiteral("%1은(는) 숫자가 아닙니다").arg(Quoted(value));
        return false;
      }
      return ZeroPadded(digits, width, out, reason);
    }
    case Kind::S: {
      // Only an optional leading minus and digits are accepted; a decimal point or thousands
      // separator is refused.
      static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
      const QString number = value.trimmed();
      if (!whole.match(number).hasMatch()) {
        *reason = QStringLiteral("%1은(는) 금액이 아닙니다").arg(Quoted(value));
        return false;
      }
      // The width check comes after overpunching, so a negative amount needs no extra byte for its
      // sign: "-123" becomes "12L" (3 becomes "L") and still fits in three bytes.
      return ZeroPadded(NegativeOverpunch(number), width, out, reason);
    }
    case Kind::X: return TextField(value, width, cut, out, reason);
    case Kind::D:
      // A D field of any width but 6 falls out of the switch to the unknown-field refusal below.
      if (width != 6) break;
      return DateField(value, out, reason);
    case Kind::B: {
      const QString digits = FilingNumberDigits(value);
      // The digit count must equal the field width exactly; B fields are never padded, so a
      // nine-digit number is refused rather than zero-filled.
      if (digits.size() != width || !AllDigits(digits)) {
        *reason = QStringLiteral("%1은(는) %2자리 사업자등록번호가 아닙니다").arg(Quoted(value)).arg(width);
        return false;
      }
      *out = digits.toLatin1();
      return true;
    }
  }
  *reason = QStringLiteral("알 수 없는 필드입니다");
  return false;
}

namespace {

// ---- the records as tables -------------------------------------------------------

// What one record's values are read from.
struct RecordSource {
  // Referenced, not copied, so the input must outlive every RecordLine call made with this source.
  const FilingInput& in;
  // Null for the submitter and totals records; the partner table's value functions dereference it,
  // so kPartnerFields may only be used with a row set.
  const SummaryRow* row = nullptr;  // a partner record's summary row
  int serial = 0;                   // a partner record's number in its direction
};

using Value = QString (*)(const RecordSource&);

struct Field {
  int pos;    // first byte, counted from 1
  int width;  // bytes
  Kind kind;
  int cut;           // X: the bytes taken from the text
  const char* what;  // the field's name in a refusal
  Value value;
};

struct Record {
  int width;
  std::span<const Field> fields;
};

QString Count(int n) { return QString::number(n); }
QString Won(const Money& m) { return m.toWonText(); }

// The S text of the partner's supply amount, before padding.
QString SupplyText(const RecordSource& r) { return NegativeOverpunch(Won(r.row->cost)); }

const FilingSubmitter& Sub(const RecordSource& r) { return r.in.submitter; }
const SummaryFigures& Fig(const RecordSource& r) { return r.in.figures; }
bool IsSalesRow(const RecordSource& r) { return r.row->gcd == kSalesGcd; }

// clang-format off

// Record "7": the submitter, 161 bytes.
const Field kSubmitterFields[] = {
  // pos width kind     cut  what                content
  {   1,  1, Kind::N,   0, "레코드 구분",     [](const RecordSource&) { return QStringLiteral("7"); }},
  {   2, 10, Kind::B,   0, "사업자등록번호",  [](const RecordSource& r) { return Sub(r).number; }},
  {  12, 30, Kind::X,  30, "상호",            [](const RecordSource& r) { return Sub(r).tradeName; }},
  {  42, 15, Kind::X,  15, "대표자",          [](const RecordSource& r) { return Sub(r).representative; }},
  {  57, 45, Kind::X,  45, "주소",            [](const RecordSource& r) { return Sub(r).address; }},
  { 102, 17, Kind::X,  17, "업태",            [](const RecordSource& r) { return Sub(r).businessType; }},
  { 119, 25, Kind::X,  25, "종목",            [](const RecordSource& r) { return Sub(r).businessItem; }},
  { 144,  6, Kind::D,   0, "거래기간 시작일", [](const RecordSource& r) { return Fig(r).period.firstDay; }},
  { 150,  6, Kind::D,   0, "거래기간 종료일", [](const RecordSource& r) { return Fig(r).period.lastDay; }},
  { 156,  6, Kind::D,   0, "작성일자",        [](const RecordSource& r) { return Sub(r).writtenOn; }},
};

// Record "3": the sales totals, 140 bytes.
const Field kSalesTotalFields[] = {
  // pos width kind     cut  what                      content
  {   1,  1, Kind::N,   0, "레코드 구분",           [](const RecordSource&) { return QStringLiteral("3"); }},
  {   2, 10, Kind::B,   0, "사업자등록번호",        [](const RecordSource& r) { return Sub(r).number; }},
  {  12,  7, Kind::N,   0, "매출처수 합계",         [](const RecordSource& r) { return Count(Fig(r).salesTotal().partners); }},
  {  19,  7, Kind::N,   0, "매수 합계",             [](const RecordSource& r) { return Count(Fig(r).salesTotal().documents); }},
  {  26, 15, Kind::S,   0, "공급가액 합계",         [](const RecordSource& r) { return Won(Fig(r).salesTotal().amount); }},
  {  41, 14, Kind::S,   0, "세액 합계",             [](const RecordSource& r) { return Won(Fig(r).salesTotal().tax); }},
  {  55,  7, Kind::N,   0, "사업자발행분 매출처수", [](const RecordSource& r) { return Count(Fig(r).business.partners); }},
  {  62,  7, Kind::N,   0, "사업자발행분 매수",     [](const RecordSource& r) { return Count(Fig(r).business.documents); }},
  {  69, 15, Kind::S,   0, "사업자발행분 공급가액", [](const RecordSource& r) { return Won(Fig(r).business.amount); }},
  {  84, 14, Kind::S,   0, "사업자발행분 세액",     [](const RecordSource& r) { return Won(Fig(r).business.tax); }},
  {  98,  7, Kind::N,   0, "주민번호발행분 매출처수", [](const RecordSource& r) { return Count(Fig(r).resident.partners); }},
  { 105,  7, Kind::N,   0, "주민번호발행분 매수",   [](const RecordSource& r) { return Count(Fig(r).resident.documents); }},
  { 112, 15, Kind::S,   0, "주민번호발행분 공급가액", [](const RecordSource& r) { return Won(Fig(r).resident.amount); }},
  { 127, 14, Kind::S,   0, "주민번호발행분 세액",   [](const RecordSource& r) { return Won(Fig(r).resident.tax); }},
};

// Record "4": the purchase totals, 54 bytes.
const Field kPurchaseTotalFields[] = {
  // pos width kind     cut  what               content
  {   1,  1, Kind::N,   0, "레코드 구분",    [](const RecordSource&) { return QStringLiteral("4"); }},
  {   2, 10, Kind::B,   0, "사업자등록번호", [](const RecordSource& r) { return Sub(r).number; }},
  {  12,  7, Kind::N,   0, "매입처수",       [](const RecordSource& r) { return Count(Fig(r).purchases.partners); }},
  {  19,  7, Kind::N,   0, "매수",           [](const RecordSource& r) { return Count(Fig(r).purchases.documents); }},
  {  26, 15, Kind::S,   0, "공급가액",       [](const RecordSource& r) { return Won(Fig(r).purchases.amount); }},
  {  41, 14, Kind::S,   0, "세액",           [](const RecordSource& r) { return Won(Fig(r).purchases.tax); }},
};

// Records "1" (a sales partner) and "2" (a purchase partner), 142 bytes.
const Field kPartnerFields[] = {
  // pos width kind     cut  what                 content
  {   1,  1, Kind::N,   0, "레코드 구분",      [](const RecordSource& r) { return QString(IsSalesRow(r) ? QStringLiteral("1") : QStringLiteral("2")); }},
  {   2, 10, Kind::B,   0, "사업자등록번호",   [](const RecordSource& r) { return Sub(r).number; }},
  {  12,  4, Kind::N,   0, "일련번호",         [](const RecordSource& r) { return Count(r.serial); }},
  {  16, 10, Kind::N,   0, "거래처 사업자번호", [](const RecordSource& r) { return RemoveChar(QLatin1Char('-'), r.row->nbsinsno); }},
  {  26, 30, Kind::X,  29, "거래처 상호",      [](const RecordSource& r) { return r.row->nsangho; }},
  {  56, 17, Kind::X,  16, "거래처 업태",      [](const RecordSource& r) { return r.row->nuptea; }},
  {  73, 25, Kind::X,  24, "거래처 종목",      [](const RecordSource& r) { return r.row->nupjong; }},
  {  98,  7, Kind::N,   0, "매수",             [](const RecordSource& r) { return Count(r.row->cnt); }},
  { 105,  2, Kind::N,   0, "공란수",           [](const RecordSource& r) { return Count(qMax(0, 14 - int(SupplyText(r).size()))); }},
  { 107, 14, Kind::S,   0, "공급가액",         [](const RecordSource& r) { return Won(r.row->cost); }},
  { 121, 13, Kind::S,   0, "세액",             [](const RecordSource& r) { return Won(r.row->vat); }},
  { 134,  1, Kind::N,   0, "주류도매 코드",    [](const RecordSource& r) { return Count(r.in.liquorWholesale); }},
  { 135,  1, Kind::N,   0, "주류소매 코드",    [](const RecordSource& r) { return Count(r.in.liquorRetail); }},
  { 136,  4, Kind::N,   0, "서식 코드",        [](const RecordSource& r) { return QString(IsSalesRow(r) ? QStringLiteral("9001") : QStringLiteral("9501")); }},
  { 140,  3, Kind::N,   0, "사업자등록번호 앞 세 자리", [](const RecordSource& r) { return FilingNumberDigits(Sub(r).number).left(3); }},
};

// The field tables must tile these widths exactly. The last submitter field starts at 156 with
// width 6, ending at 161; sales totals end at 127 + 14 - 1 = 140; purchase totals at 41 + 14 - 1 =
// 54. RecordLine asserts this in debug builds.
const Record kSubmitterRecord{kFilingSubmitterRecordBytes, kSubmitterFields};
const Record kSalesTotalRecord{140, kSalesTotalFields};
const Record kPurchaseTotalRecord{54, kPurchaseTotalFields};
// The partner record ends at 140 + 3 - 1 = 142. Its blank-count field is 14 minus the length of
// the overpunched supply text, never below 0: a supply of "1500000" gives 7.
const Record kPartnerRecord{142, kPartnerFields};

// clang-format on

// One record's line, CR LF included; false with the reason naming the
// record and the field.
bool RecordLine(const Record& record, const QString& name, const RecordSource& source, QByteArray* line,
                QString* error) {
  QByteArray bytes;
  // The two extra bytes are for the CR LF appended at the end.
  bytes.reserve(record.width + 2);
  for (const Field& f : record.fields) {
    // Checks that each field starts right after the previous one, so a table with a gap or overlap
    // fails here in debug builds; release builds write whatever the widths add up to.
    Q_ASSERT(bytes.size() == f.pos - 1);
    QByteArray field;
    QString reason;
    // The value function runs here for each field, so a partner field reading the row is only
    // evaluated when the source carries one.
    if (!FilingFieldBytes(f.kind, f.width, f.cut, f.value(source), &field, &reason)) {
      *error = QStringLiteral("신고파일을 만들 수 없습니다. %1의 %2: %3.").arg(name, QString::fromUtf8(f.what), reason);
      return false;
    }
    bytes += field;
  }
  Q_ASSERT(bytes.size() == record.width);
  *line = bytes + "\r\n";
  return true;
}

}  // namespace

// The written code is the index in this list; eight entries keep it to 0 … 7, which fits the
// one-byte N field of the partner record.
QStringList LiquorWholesaleKinds() {
  return {QStringLiteral("해당사항없음"), QStringLiteral("종합주류도매"), QStringLiteral("민속주도매업"),
          QStringLiteral("슈퍼및연쇄점"), QStringLiteral("농ㆍ수ㆍ축협"), QStringLiteral("수입주류전문"),
          QStringLiteral("수입직매업체"), QStringLiteral("제조및직매장")};
}

QStringList LiquorRetailKinds() {
  return {QStringLiteral("해당사항없음"),     QStringLiteral("유흥음식점"),           QStringLiteral("일반소매점"),
          QStringLiteral("슈퍼연쇄점"),       QStringLiteral("슈퍼연쇄및농수축신협"), QStringLiteral("기타(실소유자)"),
          QStringLiteral("총괄납부승인업체"), QStringLiteral("국가및공공기관")};
}

QString FilingNumberDigits(const QString& numberBoxText) { return RemoveChar(QLatin1Char('-'), numberBoxText); }

// left(size - 3) is always seven digits here, because a length other than ten has already returned
// the empty string.
QString FilingFileName(const QString& numberBoxText) {
  const QString digits = FilingNumberDigits(numberBoxText);
  if (digits.size() != 10 || !AllDigits(digits)) return QString();
  return QLatin1Char('K') + digits.left(digits.size() - 3) + QLatin1Char('.') + digits.right(3);
}

// *out is assigned only after every record has succeeded, so a refusal in any record leaves the
// caller's buffer untouched.
bool FilingFileBytes(const FilingInput& input, QByteArray* out, QString* error) {
  QByteArray file;
  QByteArray line;
  // The totals records reuse this row-less source, since their fields read only the submitter and
  // the figures.
  const RecordSource submitter{input};
  if (!RecordLine(kSubmitterRecord, QStringLiteral("제출자 레코드(7)"), submitter, &line, error)) return false;
  file += line;
  // Record 3 is omitted when the combined sales total has no documents; record 4 below likewise
  // checks only purchase documents.
  if (input.figures.salesTotal().documents != 0) {
    if (!RecordLine(kSalesTotalRecord, QStringLiteral("매출 합계 레코드(3)"), submitter, &line, error)) return false;
    file += line;
  }
  if (input.figures.purchases.documents != 0) {
    if (!RecordLine(kPurchaseTotalRecord, QStringLiteral("매입 합계 레코드(4)"), submitter, &line, error)) return false;
    file += line;
  }
  // Serials are counted separately per direction and start at 1. They go into a four-digit N
  // field, so a ten-thousandth partner in one direction is refused as too long.
  int sales = 0;
  int purchases = 0;
  for (const SummaryRow& row : input.figures.rows) {
    // Any gcd other than kSalesGcd is treated as a purchase row, both for numbering here and for
    // the record type inside the partner table.
    const bool isSales = row.gcd == kSalesGcd;
    const int serial = isSales ? ++sales : ++purchases;
    const QString name =
        (isSales ? QStringLiteral("매출처 레코드(1) %1번") : QStringLiteral("매입처 레코드(2) %1번")).arg(serial);
    if (!RecordLine(kPartnerRecord, name, RecordSource{input, &row, serial}, &line, error)) return false;
    file += line;
  }
  *out = file;
  return true;
}

bool IsFilingFileStart(const QByteArray& head) {
  const int size = kSubmitterRecord.width;
  // Needs at least 163 bytes, i.e. 161 record bytes plus CR LF, with '7' first and the CR LF
  // exactly at offsets 161 and 162.
  if (head.size() < size + 2 || head.at(0) != '7' || head.mid(size, 2) != "\r\n") return false;
  const QByteArray number = head.mid(1, 10);
  // Bytes 1 … 10 must be ASCII digits, and no CR or LF may occur earlier inside the record, so a
  // shorter line followed by other text is rejected.
  return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         !head.left(size).contains('\n') && !head.left(size).contains('\r');
}

bool WriteFilingFile(const QString& path, const FilingInput& input, QString* error) {
  QByteArray bytes;
  // The bytes are built in full before the path is touched, so a refused value leaves any existing
  // file alone.
  if (!FilingFileBytes(input, &bytes, error)) return false;
  return WriteFileAtomically(path, bytes, error);
}
