/*
 * Reads and writes documents in two tables, the DutyFlst header row keyed by fCd and the DutySlst
 * line rows keyed by SCd, and registers a document's partner in the customer table. On reading,
 * ReadStoredHeader and ReadStoredLines map rows by column name; StoredPartner and PutStoredLines
 * turn them back into editor data. On storing, StoreDocument checks the date, that some line is
 * filled and that every text fits code page 949 (DocumentRefusal). It then recalculates and, in
 * one RunWrite, either updates the header by fCd or takes a new number and inserts. HeaderParams
 * and LineParams build the bound values, with texts cut to their column widths in bytes.
 */
#include "documents/document_store.h"

#include <QStringList>
#include <iterator>

#include "common/cp949.h"
#include "common/format.h"
#include "store/column_widths.h"
#include "store/customer_insert.h"
#include "store/write_discipline.h"

namespace {

// Column widths are counted in code page 949 bytes, not characters, so every stored text is
// shortened here before it is bound.
QString cut(const QString& text, int bytes) { return cp949::CutToBytes(text, bytes); }

QString textOf(const DbResult& r, const QVector<QVariant>& row, const char* column) {
  // A column the result does not have reads as an empty text instead of failing.
  const int i = r.columnIndex(QString::fromLatin1(column));
  return i < 0 ? QString() : row.at(i).toString();
}

int intOf(const DbResult& r, const QVector<QVariant>& row, const char* column) {
  const int i = r.columnIndex(QString::fromLatin1(column));
  // A missing column reads 0, and so does a NULL, through toInt.
  return i < 0 ? 0 : row.at(i).toInt();
}

// A stored code as its enum (an empty column reads 0, as every number here).
// A value the enum does not hold (a row written by hand or by another
// program) is refused as the database layer refuses what it cannot read:
// the document is not taken for another kind, direction or party.
template <typename Code>
Code codeOf(const DbResult& r, const QVector<QVariant>& row, const char* column, int fcd) {
  // A stored number that StoredCode does not map to a member of the enum throws DbError, naming
  // the document number, the column and the value, so the read fails as a whole.
  const int stored = intOf(r, row, column);
  if (const std::optional<Code> code = StoredCode<Code>(stored)) return *code;
  throw DbError(QStringLiteral("문서 번호 %1의 %2 값(%3)이 올바르지 않아 읽을 수 없습니다.")
                    .arg(fcd)
                    .arg(QString::fromLatin1(column))
                    .arg(stored));
}

Money moneyOf(const DbResult& r, const QVector<QVariant>& row, const char* column) {
  const int i = r.columnIndex(QString::fromLatin1(column));
  // A missing column or a NULL gives Money(); any other value passes through double on its way to
  // Money.
  return i < 0 || row.at(i).isNull() ? Money() : MoneyFromDouble(row.at(i).toDouble());
}

// Only trailing whitespace goes: "  볼트  " becomes "  볼트", and the leading blanks stay.
QString trimRight(const QString& s) {
  int n = s.size();
  while (n > 0 && s.at(n - 1).isSpace()) --n;
  return s.left(n);
}

// A text of blanks only counts 0, so it does not make a line written.
int nonBlankCount(const QString& s) { return RemoveBlanks(s).size(); }

// Header columns in the order of the update statement.
const QStringList& updateColumns() {
  // clang-format off
  static const QStringList c = {
      "HCd",  "fCd",  "mDay", "nSangho", "nNAME", "MTEL", "EMAIL",  "nUPtea", "nUPjong", "nBsinsNo",
      "nAddr", "Etc", "Cost", "Vat",     "HMNY",  "SMNY", "AMNY",   "MISU",   "ETAX",    "mCd",
      "gCd",  "TAG",  "Tg",   "RnChk",   "dtyfNo", "dtyeNo", "dtysNo", "DtyEtc", "nNew", "IsCd"};
  // Each of the 30 names becomes "name=:name" in UpdateHeaderSql, so each must be a key that
  // HeaderParams sets. fCd is also set to its own bound value, the one the where clause uses.
  return c;
}
// clang-format on

}  // namespace

// ---- reading -------------------------------------------------------------

bool ReadStoredHeader(Database& db, int fcd, StoredHeader* out) {
  // An fCd that has no header row gives false, and *out is then left untouched.
  const DbResult r = db.query(QStringLiteral("Select * from DutyFlst where fCd=:fCd"), {{"fCd", fcd}});
  if (r.rows.empty()) return false;
  const QVector<QVariant>& row = r.rows.front();
  // The row is mapped into a local first, so a DbError thrown by codeOf midway leaves *out as it
  // was.
  StoredHeader h;
  h.hcd = intOf(r, row, "HCD");
  h.fcd = intOf(r, row, "FCD");
  h.mday = textOf(r, row, "MDAY");
  h.etc = textOf(r, row, "ETC");
  h.gcd = codeOf<TradeDirection>(r, row, "GCD", fcd);
  h.tg = codeOf<DocumentKind>(r, row, "TG", fcd);
  h.nnew = codeOf<PartyType>(r, row, "NNEW", fcd);
  h.mcd = intOf(r, row, "MCD");
  h.rnchk = intOf(r, row, "RNCHK");
  h.dtyfno = intOf(r, row, "DTYFNO");
  h.dtyeno = intOf(r, row, "DTYENO");
  h.dtysno = textOf(r, row, "DTYSNO");
  h.dtyetc = textOf(r, row, "DTYETC");
  h.nsangho = textOf(r, row, "NSANGHO");
  h.nname = textOf(r, row, "NNAME");
  h.naddr = textOf(r, row, "NADDR");
  h.nuptea = textOf(r, row, "NUPTEA");
  h.nupjong = textOf(r, row, "NUPJONG");
  h.nbsinsno = textOf(r, row, "NBSINSNO");
  h.mtel = textOf(r, row, "MTEL");
  h.email = textOf(r, row, "EMAIL");
  h.cost = moneyOf(r, row, "COST");
  h.vat = moneyOf(r, row, "VAT");
  h.hmny = moneyOf(r, row, "HMNY");
  h.smny = moneyOf(r, row, "SMNY");
  h.amny = moneyOf(r, row, "AMNY");
  h.misu = moneyOf(r, row, "MISU");
  h.etax = intOf(r, row, "ETAX");
  *out = h;
  return true;
}

QList<StoredLine> ReadStoredLines(Database& db, int fcd) {
  // Lines come back ordered by ORDERF, which LineParams writes as the grid row plus one; a
  // document without lines gives an empty list.
  const DbResult r =
      db.query(QStringLiteral("Select * from DutySlst where\nSCd=:SCd\norder by ORDERF"), {{"SCd", fcd}});
  QList<StoredLine> lines;
  for (const QVector<QVariant>& row : r.rows) {
    StoredLine s;
    s.mday = textOf(r, row, "MDAY");
    s.orderf = intOf(r, row, "ORDERF");
    DocumentLine& l = s.line;
    const QString day = RemoveBlanks(s.mday);
    // A stored day of the form YYYY.MM.DD gives "MM/DD". A day holding only the year prefix
    // "YYYY.", which LineParams writes for an empty date, is not 10 characters once blanks are
    // removed, so it gives an empty date.
    l.date = day.size() == 10 ? s.mday.mid(5, 2) + QLatin1Char('/') + s.mday.mid(8, 2) : QString();
    l.item = trimRight(textOf(r, row, "NAME"));
    l.standard = trimRight(textOf(r, row, "STAN"));
    l.unit = trimRight(textOf(r, row, "UNIT"));
    l.quantity = moneyOf(r, row, "INO").toPlainText();
    s.cost = moneyOf(r, row, "COST");
    s.supply = moneyOf(r, row, "MMNY");
    s.tax = moneyOf(r, row, "VAT");
    // The grid takes truncated amounts, while s.cost, s.supply and s.tax keep the stored values
    // for callers that need them exactly.
    l.unitPrice = s.cost.truncated();
    l.supply = s.supply.truncated();
    l.tax = s.tax.truncated();
    l.remark = trimRight(textOf(r, row, "ETC"));
    lines.append(s);
  }
  return lines;
}

PartyBlock StoredPartner(const StoredHeader& h) {
  PartyBlock p;
  // HeaderParams stores a sales partner who is an individual as "P" plus the bare 13-digit number;
  // this undoes it by taking characters 1–6 and 7–13 around a dash.
  if (h.nnew == PartyType::Individual && h.nbsinsno.startsWith(QLatin1Char('P')))
    p.number = h.nbsinsno.mid(1, 6) + QLatin1Char('-') + h.nbsinsno.mid(7, 7);
  else
    p.number = h.nbsinsno;
  p.tradeName = h.nsangho;
  p.representative = h.nname;
  p.address = h.naddr;
  p.businessType = h.nuptea;
  p.businessItem = h.nupjong;
  // The telephone is stored in bracketed form (see HeaderParams) and shown dashed.
  p.telephone = PhoneToDashed(h.mtel).trimmed();
  p.email = h.email;
  return p;
}

void PutStoredLines(Document& doc, const StoredHeader& h, const QList<StoredLine>& lines) {
  doc.clearLines();
  // A tax invoice grid cannot show five or more stored lines, so row 0 becomes one summary line:
  // the first line's date and item, the line count and the header's totals. With 7 stored lines,
  // row 0 summarizes 7 lines and summarizedLineCount is 7. StoreDocument reads that count to keep
  // the stored lines instead of writing the grid.
  if (doc.page() != DocumentKind::Statement && lines.size() >= 5) {
    const StoredLine& first = lines.first();
    doc.setLine(0, SummaryLine(first.line.date, first.line.item, int(lines.size()), h.cost, h.vat));
    doc.summarizedLineCount = int(lines.size());
    return;
  }
  // Stored lines beyond the page's lineCount are not put into the grid.
  for (int i = 0; i < lines.size() && i < doc.lineCount(); ++i) doc.setLine(i, lines.at(i).line);
}

// ---- storing ---------------------------------------------------------------

QString InsertHeaderSql() {
  // Columns and parameters pair up in the same order, and each parameter name is a key that
  // HeaderParams sets.
  return QStringList{"insert into DutyFlst",
                     "(HCd, fCd, mDay, nSangho, nNAME, nUPtea, nUPjong,",
                     "nBsinsNo, nAddr, Etc, Cost, Vat, mCd, gCd, TAG, Tg, ",
                     "RnChk, dtyfNo, dtyeNo, dtysNo, DtyEtc, nNew, IsCd,",
                     "MTEL, EMAIL, HMNY, SMNY, AMNY, MISU, ETAX) Values",
                     "(:HCd, :fCd, :mDay, :nSangho, :nNAME, :nUPtea, :nUPjong,",
                     ":nBsinsNo, :nAddr, :Etc, :Cost, :Vat, :mCd, :gCd, :TAG, :Tg, ",
                     ":RnChk, :dtyfNo, :dtyeNo, :dtysNo, :DtyEtc, :nNew, :IsCd,",
                     ":MTEL, :EMAIL, :HMNY, :SMNY, :AMNY, :MISU, :ETAX)"}
      .join(QLatin1Char('\n'));
}

// Gives one "col=:col," line per updateColumns entry (the last without a comma), then the where
// clause on fCd.
QString UpdateHeaderSql() {
  QStringList lines{QStringLiteral("Update DutyFlst Set")};
  const QStringList& cols = updateColumns();
  for (int i = 0; i < cols.size(); ++i)
    lines << cols.at(i) + QStringLiteral("=:") + cols.at(i) + (i + 1 < cols.size() ? QStringLiteral(",") : QString());
  lines << QStringLiteral("where fCd=:fCd");
  return lines.join(QLatin1Char('\n'));
}

// The 15 parameter names match the keys that LineParams sets for each row.
QString InsertLineSql() {
  return QStringList{
      "insert into DutySlst",
      "(HCD, SCD, MDAY, NAME, STAN, UNIT, INO, COST, MMNY, VAT, ETC, MCD, TAG, TG, ORDERF) Values",
      "(:HCD, :SCD, :MDAY, :NAME, :STAN, :UNIT, :INO, :COST, :MMNY, :VAT, :ETC, :MCD, :TAG, :TG, :ORDERF)"}
      .join(QLatin1Char('\n'));
}

bool LineIsWritten(const Document& doc, int row) {
  const DocumentLine& l = doc.line(row);
  // Date and remark alone never make a line written, and unit counts only on the statement page.
  int texts = nonBlankCount(l.item) + nonBlankCount(l.standard);
  if (doc.page() == DocumentKind::Statement) texts += nonBlankCount(l.unit);
  // Any non-zero amount counts on its own: amounts of opposite sign must not
  // cancel each other out and drop a line.
  return texts != 0 || !l.quantityValue().isZero() || !l.unitPrice.isZero() || !l.supply.isZero() || !l.tax.isZero();
}

SqlParams HeaderParams(const Document& doc, int hcd, int fcd) {
  const bool sales = doc.direction == TradeDirection::Sales;
  const bool statement = doc.page() == DocumentKind::Statement;
  const PartyBlock& p = doc.partnerBlock();

  QString number = p.number;
  // Only for sales to an individual: dashes and blanks are dropped and "P" is put in front, the
  // form StoredPartner reads back. The prefix is added before the cut to kNbsinsno.
  if (sales && doc.partnerType == PartyType::Individual) {
    number = p.number;
    number.remove(QLatin1Char('-'));
    number = QStringLiteral("P") + RemoveBlanks(number);
  }
  // The payment split fills HMNY, SMNY, AMNY and MISU below.
  const PaymentSplit pay = doc.storedPayment();
  int etax = 0;
  // On the statement page ETAX marks a statement issued together; on the tax invoice pages it
  // marks electronic issue, and only for sales, so an electronic purchase still stores 0.
  if (statement)
    etax = doc.issuedTogether ? 1 : 0;
  else
    etax = doc.electronicIssue && sales ? 1 : 0;

  SqlParams v;
  v["HCd"] = hcd;
  v["fCd"] = fcd;
  v["mDay"] = doc.date;
  v["Cost"] = MoneyToDouble(doc.supplyTotal());
  v["Vat"] = MoneyToDouble(doc.taxTotal());
  v["Etc"] = cut(doc.title, dutyflst::kEtc);
  v["gCd"] = int(doc.direction);
  v["nBsinsNo"] = cut(number, dutyflst::kNbsinsno);
  v["nSangho"] = cut(p.tradeName, dutyflst::kNsangho);
  v["nNAME"] = cut(p.representative, dutyflst::kNname);
  v["nAddr"] = cut(p.address, dutyflst::kNaddr);
  v["nUPtea"] = cut(p.businessType, dutyflst::kNuptea);
  v["nUPjong"] = cut(p.businessItem, dutyflst::kNupjong);
  v["MTEL"] = cut(PhoneToBracketed(4, p.telephone), dutyflst::kMtel);
  v["EMAIL"] = cut(p.email, dutyflst::kEmail);
  v["TAG"] = QStringLiteral("F");
  v["mCd"] = doc.partnerCode;
  v["nNew"] = int(doc.partnerType);
  v["RnChk"] = doc.receipt ? 1 : 0;
  // Statement headers never carry numbering, serial or remark, so these are written as 0 or empty.
  // KeepTaxInvoiceFields may restore them.
  v["dtyfNo"] = statement ? 0 : doc.bookNumber;
  v["dtyeNo"] = statement ? 0 : doc.issueNumber;
  v["dtysNo"] = statement ? QString() : cut(doc.serial, dutyflst::kDtysno);
  v["DtyEtc"] = statement ? QString() : cut(doc.remark, dutyflst::kDtyetc);
  v["HMNY"] = MoneyToDouble(pay.cash);
  v["SMNY"] = MoneyToDouble(pay.cheque);
  v["AMNY"] = MoneyToDouble(pay.note);
  v["MISU"] = MoneyToDouble(pay.credit);
  v["ETAX"] = etax;
  v["Tg"] = int(doc.kind());
  v["IsCd"] = 0;
  return v;
}

QList<SqlParams> LineParams(const Document& doc, int hcd, int fcd) {
  QList<SqlParams> rows;
  // The first five characters of the document date, "YYYY.", become the year of every line. A line
  // date "MM/DD" becomes "YYYY.MM.DD", and an empty date becomes "YYYY." alone; ReadStoredLines
  // reads both back.
  const QString year = doc.date.left(5);
  for (int row = 0; row < doc.lineCount(); ++row) {
    if (!LineIsWritten(doc, row)) continue;
    const DocumentLine& l = doc.line(row);
    const QString date = l.date.trimmed();
    SqlParams v;
    v["HCD"] = hcd;
    v["SCD"] = fcd;
    v["MDAY"] = date.isEmpty() ? year : year + l.date.mid(0, 2) + QLatin1Char('.') + l.date.mid(3, 2);
    v["NAME"] = cut(l.item, dutyslst::kName);
    v["STAN"] = cut(l.standard, dutyslst::kStan);
    v["UNIT"] = cut(l.unit, dutyslst::kUnit);
    v["INO"] = MoneyToDouble(l.quantityValue());
    v["COST"] = MoneyToDouble(l.unitPrice);
    v["MMNY"] = MoneyToDouble(l.supply);
    v["VAT"] = MoneyToDouble(l.tax);
    v["ETC"] = cut(l.remark, dutyslst::kEtc);
    v["MCD"] = doc.partnerCode;
    v["TAG"] = QStringLiteral("S");
    v["TG"] = int(doc.kind());
    // ORDERF follows the grid row, skipped rows included. Rows 0 and 2 are stored as 1 and 3, and
    // on reading PutStoredLines puts them at rows 0 and 1.
    v["ORDERF"] = row + 1;
    rows.append(v);
  }
  return rows;
}

// Called inside the write in StoreDocument, so the number is taken in the same transaction as the
// insert that uses it.
int NextDocumentNumber(Database& db) { return NextNumber(db, NumberedKey::DocumentFcd); }

namespace {

QList<cp949::FieldText> partyFields(const Document& doc) {
  // Labels name the side the partner takes: the receiver on sales, the supplier on purchases. The
  // labels name the field in refusal texts.
  const PartyBlock& p = doc.partnerBlock();
  const QString side =
      doc.direction == TradeDirection::Sales ? QStringLiteral("공급받는자 ") : QStringLiteral("공급자 ");
  // clang-format off
  return {{side + QStringLiteral("등록번호"), p.number},       {side + QStringLiteral("상호"), p.tradeName},
          {side + QStringLiteral("성명"), p.representative},   {side + QStringLiteral("주소"), p.address},
          {side + QStringLiteral("업태"), p.businessType},     {side + QStringLiteral("종목"), p.businessItem},
          {side + QStringLiteral("전화"), p.telephone},        {side + QStringLiteral("E-mail"), p.email}};
  // clang-format on
}

}  // namespace

QString DocumentRefusal(const Document& doc) {
  // Empty when everything fits. Only texts that are stored are checked: serial and remark only off
  // the statement page, and only the lines that LineIsWritten accepts, as in HeaderParams and
  // LineParams.
  QList<cp949::FieldText> fields{{QStringLiteral("작성일"), doc.date}, {QStringLiteral("제목"), doc.title}};
  fields += partyFields(doc);
  if (doc.page() != DocumentKind::Statement)
    fields += {{QStringLiteral("일련번호"), doc.serial}, {QStringLiteral("비고"), doc.remark}};
  for (int row = 0; row < doc.lineCount(); ++row) {
    if (!LineIsWritten(doc, row)) continue;
    const DocumentLine& l = doc.line(row);
    // Row numbers in the text count from 1.
    const QString line = QStringLiteral("%1번째 줄 ").arg(row + 1);
    fields += {{line + QStringLiteral("월일"), l.date},
               {line + QStringLiteral("품목"), l.item},
               {line + QStringLiteral("규격"), l.standard},
               {line + QStringLiteral("단위"), l.unit},
               {line + QStringLiteral("비고"), l.remark}};
  }
  if (const QString refusal = cp949::Refusal(fields); !refusal.isEmpty()) return refusal;
  // The telephone is stored bracketed; a number that would not fit is refused, never cut.
  if (!PhoneFits(doc.partnerBlock().telephone, dutyflst::kMtel)) return kPhoneTooLongText;
  return {};
}

namespace {

// A tax invoice issued together with a statement, changed on the statement
// page, keeps what that page does not show: numbering, remark and payment
// split, and its electronic-issue mark while it stays issued together.
void KeepTaxInvoiceFields(const QVector<QVariant>& stored, DocumentKind kind, SqlParams* header) {
  // clang-format off
  const char* const columns[] = {"dtyfNo", "dtyeNo", "dtysNo", "DtyEtc", "HMNY", "SMNY", "AMNY", "MISU"};
  // clang-format on
  for (int i = 0; i < int(std::size(columns)); ++i) (*header)[QString::fromLatin1(columns[i])] = stored.at(i + 1);
  // The stored row comes from the select in StoreDocument: index 0 is TG, 1–8 are the eight
  // columns above in that order, and 9 is ETAX. ETAX is kept only while the edited document's kind
  // stays TaxInvoiceWithStatement; otherwise the statement page's own value is written.
  if (kind == DocumentKind::TaxInvoiceWithStatement) (*header)[QStringLiteral("ETAX")] = stored.at(9);
}

}  // namespace

// Only the exact form YYYY.MM.DD passes, with dots at 4 and 7.
bool IsDocumentDate(const QString& date) {
  if (date.size() != 10 || date.at(4) != QLatin1Char('.') || date.at(7) != QLatin1Char('.')) return false;
  bool okYear = false, okMonth = false, okDay = false;
  const int year = date.left(4).toInt(&okYear);
  const int month = date.mid(5, 2).toInt(&okMonth);
  const int day = date.mid(8, 2).toInt(&okDay);
  // toInt alone would take forms such as a leading "+", so each position must also be a digit. The
  // day is not checked against its month, so the 31st of any month passes.
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!date.at(i).isDigit()) return false;
  // Day 31 closes every month's period, so a day up to 31 is found again.
  return okYear && okMonth && okDay && year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

StoreResult StoreDocument(Document& doc, const StoreRequest& request) {
  StoreResult result;
  // The checks run in order: date, then any filled line, then code page. Each refusal returns
  // before anything is written and before the document is changed.
  if (!IsDocumentDate(doc.date)) {
    result.outcome = StoreOutcome::Refused;
    result.notice = Info(kNoDocumentDateText);
    return result;
  }
  bool anySupply = false;
  for (int row = 0; row < doc.lineCount(); ++row) anySupply = anySupply || doc.line(row).isFilled();
  if (!anySupply) {
    result.outcome = StoreOutcome::NothingToStore;
    result.notice = Info(kNothingToStoreText);
    return result;
  }
  // A character the database cannot hold would be stored as "?".
  if (const QString refusal = DocumentRefusal(doc); !refusal.isEmpty()) {
    result.outcome = StoreOutcome::Refused;
    result.notice = {kInfoCaption, refusal, MessageIcon::Warning};
    return result;
  }
  // Recalculating and the default title change the document only once it will be stored, and
  // before HeaderParams reads its totals and title.
  doc.recalculate(false);
  doc.applyDefaultTitle();

  // A summarized grid holds only the summary line, so the lines already stored under storedFcd are
  // kept instead of written from the grid. Without a stored number there is nothing to keep.
  const bool keepStoredLines = doc.summarizedLineCount > 0 && request.storedFcd > 0;
  WriteResult written;
  if (request.mode == StoreMode::Change) {
    const int fcd = request.storedFcd;
    result.fcd = fcd;
    // The parameters are built before the write, because the number is already known.
    const SqlParams header = HeaderParams(doc, request.supplierHcd, fcd);
    const QList<SqlParams> lines = LineParams(doc, request.supplierHcd, fcd);
    written = RunWrite(WriteKind::Update, [&](Database& db) {
      // The document may have been deleted since the editor opened it: then
      // nothing is written (lines without a header would be lost to every
      // list). The row stays locked until the commit.
      const DbResult stored =
          db.query(QStringLiteral("select TG, DTYFNO, DTYENO, DTYSNO, DTYETC, HMNY, SMNY, AMNY, MISU, ETAX\n"
                                  "from DutyFlst where fCd=:fCd with lock"),
                   {{"fCd", fcd}});
      if (stored.rows.empty()) throw DbError(QStringLiteral("수정할 문서가 데이타베이스에 없습니다."));
      SqlParams kept = header;
      // Column 0 of the stored row is TG. Only a statement-page edit of a document stored as a tax
      // invoice issued with a statement keeps the tax invoice's hidden fields.
      if (doc.page() == DocumentKind::Statement &&
          StoredCode<DocumentKind>(stored.rows.front().at(0).toInt()) == DocumentKind::TaxInvoiceWithStatement)
        KeepTaxInvoiceFields(stored.rows.front(), doc.kind(), &kept);
      db.execute(UpdateHeaderSql(), kept);
      // The kept lines keep their "MM.DD" after the first five characters and take the header's
      // new "YYYY."; a NULL MDAY becomes the year alone through coalesce.
      if (keepStoredLines) {
        // The kept lines follow the header's supplier, partner, kind and year.
        db.execute(QStringLiteral("Update DutySlst Set HCD=:HCD, MCD=:MCD, TG=:TG,\n"
                                  "MDAY=cast(:YEAR as varchar(5)) || substring(coalesce(MDAY, '') from 6)\n"
                                  "where SCD=:SCD"),
                   {{"HCD", request.supplierHcd},
                    {"MCD", doc.partnerCode},
                    {"TG", int(doc.kind())},
                    {"YEAR", doc.date.left(5)},
                    {"SCD", fcd}});
        // Returning here skips the delete below, so the stored lines stay.
        return;
      }
      // A change replaces all of the document's lines, inside the same write as the header update.
      db.execute(QStringLiteral("Delete from DUTYSLST where SCD=:SCD"), {{"SCD", fcd}});
      // Prepared once and executed for each written grid line.
      std::unique_ptr<PreparedStatement> insert = db.prepare(InsertLineSql());
      for (const SqlParams& line : lines) insert->execute(line);
    });
  } else {
    written = RunWrite(WriteKind::Save, [&](Database& db) {
      // Here the number exists only inside the write, so the header and line parameters are built
      // here.
      const int fcd = NextDocumentNumber(db);
      result.fcd = fcd;
      db.execute(InsertHeaderSql(), HeaderParams(doc, request.supplierHcd, fcd));
      // A stored summarized document saved as new copies the lines of storedFcd under the new
      // number; the old document keeps its own.
      if (keepStoredLines) {
        // The summary line stands for the stored lines: they go with the new
        // document as they are, under its number, supplier, partner and kind.
        db.execute(QStringList{"insert into DutySlst",
                               "(HCD, SCD, MDAY, NAME, STAN, UNIT, INO, COST, MMNY, VAT, ETC, MCD, TAG, TG, ORDERF)",
                               "select :HCD, :SCD, cast(:YEAR as varchar(5)) || substring(coalesce(MDAY, '') from 6),",
                               "NAME, STAN, UNIT, INO, COST, MMNY, VAT, ETC, :MCD, TAG, :TG, ORDERF",
                               "from DutySlst where SCD=:OLDSCD"}
                       .join(QLatin1Char('\n')),
                   {{"HCD", request.supplierHcd},
                    {"SCD", fcd},
                    {"YEAR", doc.date.left(5)},
                    {"MCD", doc.partnerCode},
                    {"TG", int(doc.kind())},
                    {"OLDSCD", request.storedFcd}});
        return;
      }
      std::unique_ptr<PreparedStatement> insert = db.prepare(InsertLineSql());
      for (const SqlParams& line : LineParams(doc, request.supplierHcd, fcd)) insert->execute(line);
    });
  }
  const bool ok = written.ok();
  // A number that was never committed is no row for the ledger to select.
  if (!ok) result.fcd = 0;
  result.outcome = ok ? StoreOutcome::Stored : StoreOutcome::Failed;
  result.notice = written.outcome.notice;
  return result;
}

// ---- registering the partner ---------------------------------------------------

RegisterResult RegisterDocumentPartner(const Document& doc, int supplierHcd) {
  // Builds a Refused result with the given notice; every check below returns through it before the
  // database is touched.
  const auto refused = [](const Notice& notice) { return RegisterResult{RegisterOutcome::Refused, notice}; };
  const bool sales = doc.direction == TradeDirection::Sales;
  // A sales partner who is an individual carries a resident number, which is refused here.
  if (sales && doc.partnerType == PartyType::Individual)
    return refused(Info(QStringLiteral("주민등록No로 거래처등록을 할 수 없습니다.")));
  const PartyBlock& p = doc.partnerBlock();
  // Blanks and dashes are removed only to test for emptiness; the number is stored as typed, cut
  // to its column.
  QString bare = RemoveBlanks(p.number);
  bare.remove(QLatin1Char('-'));
  if (bare.isEmpty()) return refused(Info(QStringLiteral("사업자번호가 입력되지 않았습니다.")));
  if (p.tradeName.trimmed().isEmpty()) return refused(Info(QStringLiteral("업체명이 입력되지 않았습니다.")));
  // Party texts that code page 949 cannot hold are refused before anything is written.
  if (const QString refusal = cp949::Refusal(partyFields(doc)); !refusal.isEmpty())
    return refused({kInfoCaption, refusal, MessageIcon::Warning});

  // The duplicate check looks for the number as it will be stored.
  const QString number = cut(p.number, custm::kBsinsNo);
  bool duplicate = false;
  // The duplicate count and the insert run in one write; a duplicate only sets the flag and
  // returns, so that write still succeeds.
  const WriteResult written = RunWrite(WriteKind::Save, [&](Database& db) {
    const QVariant count =
        db.scalar(QStringLiteral("select count(*) from customer where\nBsinsNo=:BsinsNo"), {{"BsinsNo", number}});
    if (count.toInt() != 0) {
      duplicate = true;
      return;
    }
    SqlParams v;
    v["Hcd"] = supplierHcd;
    v["Gubn"] = sales ? QStringLiteral("매출") : QStringLiteral("매입");
    v["nSangHo"] = cut(p.tradeName, custm::kSangho);
    v["nName"] = cut(p.representative, custm::kName);
    v["BsinsNo"] = number;
    v["nUPtea"] = cut(p.businessType, custm::kUptea);
    v["nUPjng"] = cut(p.businessItem, custm::kUpjng);
    v["Addr"] = cut(p.address, custm::kAddr);
    v["Tag"] = QStringLiteral("C");
    // The partner number is taken inside the same write as the insert.
    v["MCD"] = NextNumber(db, NumberedKey::PartnerMcd);
    v["CTg"] = 2;
    // The column list must name exactly the keys set in v.
    db.execute(CustomerInsertSql({QStringLiteral("Hcd"), QStringLiteral("Gubn"), QStringLiteral("nSangHo"),
                                  QStringLiteral("nName"), QStringLiteral("BsinsNo"), QStringLiteral("nUPtea"),
                                  QStringLiteral("nUPjng"), QStringLiteral("Addr"), QStringLiteral("Tag"),
                                  QStringLiteral("MCD"), QStringLiteral("CTg")}),
               v);
  });
  // A failed write is reported before the duplicate flag is looked at.
  if (!written.ok()) return {RegisterOutcome::Failed, written.outcome.notice};
  if (duplicate) return refused(Info(QStringLiteral("이미 등록되어있는 사업자번호입니다.")));
  return {RegisterOutcome::Registered,
          {QStringLiteral("등록완료"), QStringLiteral("거래업체관리에 자료등록을 완료했습니다."),
           MessageIcon::Information}};
}
