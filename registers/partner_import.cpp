/*
 * Checks and stores trading partners read from a table, and writes the register out as a workbook.
 * GuessColumns maps headings to ImportField values through ImportFields. CheckImportRows turns
 * each non-empty row below the heading into a PartnerInput, normalizes its business number and
 * telephone, and records the row's first problem or a repeated number. ImportPartners checks the
 * numbers again inside one write and inserts the good rows, numbering each with NextPartnerMcd;
 * ImportReport words the outcome. ExportPartners writes the same field labels and the stored
 * partners in the import's field order.
 */
#include "registers/partner_import.h"

#include <QHash>
#include <algorithm>

#include "common/cp949.h"
#include "common/format.h"
#include "common/idnumber.h"
#include "common/workbook.h"
#include "widgets/workbook_writer.h"

namespace {

// Removes both the ASCII blank and the ideographic space U+3000.
QString NoSpaces(QString text) { return text.remove(QLatin1Char(' ')).remove(QChar(0x3000)); }

// The sides a partner can have.
const QStringList kSides{QStringLiteral("매출"), QStringLiteral("매입"), QStringLiteral("공통")};

// The telephone as the dialog takes it: digits and "-"; "(02) 123-4567" and
// "02 123 4567" are read as 02-123-4567. Empty when it cannot be one.
QString TypedTelephone(const QString& cell, bool* ok) {
  QString t = cell.trimmed();
  *ok = true;
  // For "(02) 123-4567", dropping "(" and turning ")" into "-" gives "02- 123-4567". Blanks then
  // become "-", giving "02--123-4567", and the loop below collapses that to "02-123-4567".
  if (t.startsWith(QLatin1Char('('))) t = t.mid(1).replace(QLatin1Char(')'), QLatin1Char('-'));
  t = t.simplified().replace(QLatin1Char(' '), QLatin1Char('-'));
  while (t.contains(QLatin1String("--"))) t.replace(QLatin1String("--"), QLatin1String("-"));
  for (const QChar c : t)
    if (!c.isDigit() && c != QLatin1Char('-')) *ok = false;
  // An empty cell passes with ok true and gives an empty telephone; any other character gives an
  // empty result and ok false.
  return *ok ? t : QString();
}

// The field's text and its column's width in bytes, for the width check.
struct Sized {
  QString label;
  QString text;
  // The column's width in bytes, taken from the custm constants.
  int bytes;
};

// Why a row cannot be stored as it is, before the register is asked about
// its number; empty when it can.
QString RowProblem(const PartnerInput& p, bool telephoneOk, const QString& side) {
  // The checks run in this order and the first one that fails is the row's only reported problem.
  if (p.sangho.trimmed().isEmpty()) return kNoPartnerName;
  if (!kSides.contains(side)) return QStringLiteral("구분은 매출, 매입, 공통 중 하나여야 합니다 (\"%1\").").arg(side);
  if (!telephoneOk) return QStringLiteral("전화번호에는 숫자와 - 만 쓸 수 있습니다.");
  if (!IsBlankNumber(p.bsinsNo)) {
    QString digits = p.bsinsNo;
    digits.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    // A 13-digit number, counted after blanks and dashes are removed, is refused before
    // CheckBusinessNumber is asked.
    if (digits.size() == 13)
      return QStringLiteral("주민등록번호는 거래업체의 사업자번호 칸(12자)에 다 들어가지 않아 가져오지 않습니다.");
    if (!CheckBusinessNumber(p.bsinsNo).ok) return QStringLiteral("올바르지 못한 사업자번호입니다.");
  }
  if (const QString refusal = PartnerRefusal(p); !refusal.isEmpty()) return refusal;
  const Sized sized[] = {
      {QStringLiteral("상호"), p.sangho, custm::kSangho},
      {QStringLiteral("대표자"), p.name, custm::kName},
      {QStringLiteral("업태"), p.uptea, custm::kUptea},
      {QStringLiteral("종목"), p.upjng, custm::kUpjng},
      {QStringLiteral("주소"), p.addr, custm::kAddr},
      {QStringLiteral("이메일"), p.email, custm::kEmail},
      {QStringLiteral("사업자번호"), NoSpaces(p.bsinsNo), custm::kBsinsNo},
  };
  for (const Sized& s : sized)
    if (cp949::ByteLength(s.text) > s.bytes)
      return QStringLiteral("%1이(가) 너무 깁니다 (%2바이트까지, 한글은 한 자에 2바이트).").arg(s.label).arg(s.bytes);
  // The telephone is measured in the bracketed form PhoneToBracketed gives, not as typed.
  if (cp949::ByteLength(PhoneToBracketed(4, p.tel)) > custm::kTel) return QStringLiteral("전화번호가 너무 깁니다.");
  return {};
}

// A cell as a box would hold it: line breaks and runs of blanks as one blank.
QString Cell(const QStringList& row, int column) {
  // A row shorter than the column list gives empty cells for its missing columns.
  return column < row.size() ? row.at(column).simplified() : QString();
}

}  // namespace

const QList<ImportFieldInfo>& ImportFields() {
  // Built once. A heading matches a field when, with its blanks removed, it equals one of that
  // field's headings, ignoring case.
  static const QList<ImportFieldInfo> fields{
      {ImportField::None, QStringLiteral("사용안함"), {}},
      {ImportField::Gubn, QStringLiteral("구분"), {QStringLiteral("구분")}},
      {ImportField::Sangho,
       QStringLiteral("상호"),
       {QStringLiteral("상호"), QStringLiteral("상호명"), QStringLiteral("거래처명"), QStringLiteral("업체명"),
        QStringLiteral("거래처")}},
      {ImportField::BsinsNo,
       QStringLiteral("사업자등록번호"),
       {QStringLiteral("사업자등록번호"), QStringLiteral("사업자번호"), QStringLiteral("주민등록번호"),
        QStringLiteral("등록번호")}},
      {ImportField::Name,
       QStringLiteral("대표자"),
       {QStringLiteral("대표자"), QStringLiteral("대표"), QStringLiteral("대표자명"), QStringLiteral("성명")}},
      {ImportField::Uptea, QStringLiteral("업태"), {QStringLiteral("업태")}},
      {ImportField::Upjng, QStringLiteral("종목"), {QStringLiteral("종목"), QStringLiteral("업종")}},
      {ImportField::Addr, QStringLiteral("주소"), {QStringLiteral("주소"), QStringLiteral("사업장주소")}},
      {ImportField::Tel,
       QStringLiteral("전화"),
       {QStringLiteral("전화"), QStringLiteral("전화번호"), QStringLiteral("연락처")}},
      {ImportField::Email,
       QStringLiteral("이메일"),
       {QStringLiteral("이메일"), QStringLiteral("E-메일"), QStringLiteral("e-메일"), QStringLiteral("E-mail"),
        QStringLiteral("Email"), QStringLiteral("전자우편"), QStringLiteral("메일")}},
  };
  return fields;
}

ColumnGuess GuessColumns(const QList<QStringList>& rows) {
  ColumnGuess guess;
  const auto fieldOf = [](const QString& heading) {
    const QString h = NoSpaces(heading);
    for (const ImportFieldInfo& f : ImportFields())
      for (const QString& name : f.headings)
        if (h.compare(name, Qt::CaseInsensitive) == 0) return f.field;
    return ImportField::None;
  };
  // Only the first ten rows are looked at. The first row with a trade-name column wins; with none,
  // headingRow stays -1, columns stays empty and the check starts at row 0.
  for (int r = 0; r < rows.size() && r < 10; ++r) {
    QList<ImportField> columns;
    for (const QString& heading : rows.at(r)) {
      const ImportField f = fieldOf(heading);
      // A field is filled from its first column only.
      columns.append(columns.contains(f) && f != ImportField::None ? ImportField::None : f);
    }
    if (!columns.contains(ImportField::Sangho)) continue;
    guess.headingRow = r;
    guess.columns = columns;
    break;
  }
  return guess;
}

QList<ImportRow> CheckImportRows(Database& db, const QList<QStringList>& rows, const ColumnGuess& columns, int hcd,
                                 const QString& defaultSide) {
  QList<ImportRow> out;
  QHash<QString, int> seen;  // stored number -> the sheet row that has it first
  for (int r = columns.headingRow + 1; r < rows.size(); ++r) {
    const QStringList& cells = rows.at(r);
    bool empty = true;
    // Rows whose cells are all blank are dropped without a report.
    for (const QString& c : cells) empty = empty && c.trimmed().isEmpty();
    if (empty) continue;
    ImportRow row;
    row.sheetRow = r + 1;
    PartnerInput& p = row.partner;
    p.hcd = hcd;
    p.gubn = defaultSide;
    QString telephone;
    for (int c = 0; c < columns.columns.size(); ++c) {
      const QString v = Cell(cells, c);
      switch (columns.columns.at(c)) {
        case ImportField::Gubn:
          // An empty side cell keeps defaultSide.
          if (!v.isEmpty()) p.gubn = NoSpaces(v);
          break;
        case ImportField::Sangho: p.sangho = v; break;
        case ImportField::BsinsNo: p.bsinsNo = v; break;
        case ImportField::Name: p.name = v; break;
        case ImportField::Uptea: p.uptea = v; break;
        case ImportField::Upjng: p.upjng = v; break;
        case ImportField::Addr: p.addr = v; break;
        case ImportField::Tel: telephone = v; break;
        case ImportField::Email: p.email = v; break;
        case ImportField::None: break;
      }
    }
    // The dialog's number box takes a business number through its mask,
    // 123-45-67890: the same number written without its dashes is the
    // same number.
    if (const QString digits = NoSpaces(p.bsinsNo).remove(QLatin1Char('-'));
        digits.size() == 10 && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
      p.bsinsNo = digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') + digits.mid(5);
    bool telephoneOk = true;
    p.tel = TypedTelephone(telephone, &telephoneOk);
    row.problem = RowProblem(p, telephoneOk, p.gubn);
    // Only rows without another problem and with a number are checked for repeats. seen is keyed
    // by StoredBusinessNumber, so the same number in two spellings still matches. A repeat points
    // to the first row that had it; a number already in the register gets the first sentence of
    // kAskDuplicateNumber.
    if (row.problem.isEmpty() && !IsBlankNumber(p.bsinsNo)) {
      const QString number = StoredBusinessNumber(p.bsinsNo);
      if (seen.contains(number))
        row.problem = QStringLiteral("같은 사업자번호가 %1행에 먼저 있습니다.").arg(seen.value(number));
      else if (CountBusinessNumber(db, p.bsinsNo) > 0)
        row.problem = kAskDuplicateNumber.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.');
      else
        seen.insert(number, row.sheetRow);
    }
    out.append(row);
  }
  // Rolled back after the reads; nothing is written here.
  db.rollback();
  return out;
}

WriteResult ImportPartners(const QList<ImportRow>& rows, QList<ImportRow>* stored, QList<ImportRow>* skipped) {
  QList<ImportRow> done, left;
  const WriteResult result = RunWrite(WriteKind::Save, [&](Database& db) {
    // The work may run again (a number another copy took meanwhile): each
    // run starts from the rows as given.
    done.clear();
    left.clear();
    // Each row is a copy, so a problem set during a run never reaches rows, and a rerun sees the
    // rows as given.
    for (ImportRow row : rows) {
      // The register is asked again inside the write, because a number stored since
      // CheckImportRows would otherwise be inserted twice.
      if (row.problem.isEmpty() && !IsBlankNumber(row.partner.bsinsNo) &&
          CountBusinessNumber(db, row.partner.bsinsNo) > 0)
        row.problem = kAskDuplicateNumber.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.');
      if (!row.problem.isEmpty()) {
        left.append(row);
        continue;
      }
      // The number is taken inside the same write just before the insert, so rows are numbered in
      // their order.
      row.partner.mcd = NextPartnerMcd(db);
      db.execute(PartnerInsertSql(true), PartnerParams(row.partner, true));
      done.append(row);
    }
  });
  // On failure nothing counts as stored, and every row goes back as skipped, as it was given.
  if (!result.ok()) {
    done.clear();
    left = rows;
  }
  if (stored) *stored = done;
  if (skipped) *skipped = left;
  return result;
}

QString ImportReport(const QList<ImportRow>& stored, const QList<ImportRow>& skipped) {
  QStringList lines{QStringLiteral("거래업체 %1곳을 가져왔습니다.").arg(stored.size())};
  if (!skipped.isEmpty()) {
    lines << QStringLiteral("가져오지 않은 행 %1개:").arg(skipped.size());
    for (const ImportRow& r : skipped)
      lines << QStringLiteral("%1행 %2: %3").arg(r.sheetRow).arg(r.partner.sangho, r.problem);
  }
  return lines.join(QLatin1Char('\n'));
}

bool ExportPartners(Database& db, const QString& path, QString* error) {
  // kOrder and kColumns run in parallel, nine entries each: entry c names the heading of sheet
  // column c + 1, and query column c fills it. Each label is also one of its field's headings, so
  // GuessColumns recognizes the file.
  static const ImportField kOrder[] = {ImportField::Gubn, ImportField::Sangho, ImportField::BsinsNo,
                                       ImportField::Name, ImportField::Uptea,  ImportField::Upjng,
                                       ImportField::Addr, ImportField::Tel,    ImportField::Email};
  static const char* kColumns[] = {"GUBN", "NSANGHO", "BSINSNO", "NNAME", "NUPTEA", "NUPJNG", "ADDR", "MTEL", "EMAIL"};
  DbResult r;
  try {
    r = db.query(QStringLiteral(
        "select GUBN, NSANGHO, BSINSNO, NNAME, NUPTEA, NUPJNG, ADDR, MTEL, EMAIL from CUSTOMER where TAG='C' "
        "order by NSANGHO, MCD"));
    // Rolled back after the read; on failure the rollback also runs before the reason is set.
    db.rollback();
  } catch (const DbError& e) {
    db.rollback();
    if (error) *error = QStringLiteral("거래업체를 읽지 못했습니다.\n%1").arg(e.message());
    return false;
  }
  Workbook book;
  Worksheet& sheet = book.addSheet(QStringLiteral("거래업체"));
  int col = 1;
  for (const ImportField f : kOrder) {
    for (const ImportFieldInfo& info : ImportFields())
      if (info.field == f) sheet.setText(1, col, info.label);
    ++col;
  }
  for (size_t i = 0; i < r.rows.size(); ++i) {
    for (int c = 0; c < 9; ++c) {
      QString v = r.rows[i].value(c).toString().trimmed();
      // The telephone is written dashed and without blanks, a form TypedTelephone accepts when the
      // file is read back.
      if (QLatin1String(kColumns[c]) == QLatin1String("MTEL")) v = NoSpaces(PhoneToDashed(v));
      // Partners start in row 2 under the headings; empty values leave their cell unset.
      if (!v.isEmpty()) sheet.setText(int(i) + 2, c + 1, v);
    }
  }
  return SaveWorkbook(book, path, error);
}
