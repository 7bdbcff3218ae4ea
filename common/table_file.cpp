/*
 * Reads the first table of a CSV file, or of the first sheet of an Excel workbook, into rows of
 * cell texts, or into a TableFile whose error holds a Korean reason. ReadTableFile picks the
 * reader by suffix. ReadCsvTable decodes the bytes and hands the text to ParseCsv. ReadXlsxTable
 * opens the zip package, finds the first sheet and the shared strings through the workbook and its
 * relationships, then walks the sheet's XML. Both paths feed cells to a TableBuilder, which
 * enforces the row and column ceilings, and every failure becomes a Refused result with no rows.
 */
#include "common/table_file.h"

#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

#include "common/cp949.h"
#include "common/regular_file.h"

namespace {

const QString kTooLargeText = QStringLiteral("파일이 너무 커서 읽지 않습니다 (%1 MB까지 읽습니다).");
const QString kTooManyRowsText = QStringLiteral("행이 너무 많아 읽지 않습니다 (%1행까지 읽습니다).");
const QString kTooManyColumnsText =
    QStringLiteral("%1행에 값이 있는 열이 너무 많아 읽지 않습니다 (%2열까지 읽습니다).");
const QString kNotTextText = QStringLiteral("글자가 아닌 내용(0 바이트)이 들어 있어 표 파일로 읽을 수 없습니다.");
const QString kUnknownEncodingText =
    QStringLiteral("UTF-8도 한글 완성형(CP949)도 아닌 글자가 들어 있어 읽을 수 없습니다.");
const QString kNotWorkbookText = QStringLiteral("엑셀 통합문서(.xlsx)가 아니거나 손상된 파일입니다.");
const QString kMissingPartText = QStringLiteral("통합문서에 %1 부분이 없어 읽을 수 없습니다.");
const QString kPartTooLargeText =
    QStringLiteral("통합문서의 %1 부분이 압축을 풀면 너무 커서 읽지 않습니다 (%2 MB까지 읽습니다).");
const QString kBadXmlText = QStringLiteral("통합문서의 %1 부분이 올바르지 않습니다 (%2행: %3).");
const QString kNoSheetText = QStringLiteral("통합문서에 시트가 없습니다.");
const QString kBadSharedStringText = QStringLiteral("%1 셀이 가리키는 공유 문자열 %2번이 통합문서에 없습니다.");
const QString kTooManyStringsText = QStringLiteral("통합문서의 공유 문자열이 너무 많아 읽지 않습니다.");
const QString kBadCellText = QStringLiteral("통합문서의 셀 위치 \"%1\"가 올바르지 않습니다.");

// Ceiling on <si> entries, so a workbook cannot grow the shared list without bound.
constexpr int kMaxSharedStrings = 1000000;

// A result with no rows and only the reason set, the shape every failure in this file returns.
TableFile Refused(const QString& why) {
  TableFile t;
  t.error = why;
  return t;
}

// Collects cells into rows; rows and columns count from 0.
class TableBuilder {
 public:
  // False with the reason when the cell lies beyond the ceilings.
  bool put(int row, int column, const QString& value, QString* error) {
    // Empty cells are dropped before the ceilings are checked, so a blank cell far out never
    // refuses the file and never grows the rows.
    if (value.isEmpty()) return true;
    if (row >= kTableMaxRows) {
      *error = kTooManyRowsText.arg(kTableMaxRows);
      return false;
    }
    if (column >= kTableMaxColumns) {
      *error = kTooManyColumnsText.arg(row + 1).arg(kTableMaxColumns);
      return false;
    }
    while (rows_.size() <= row) rows_.append(QStringList());
    // Rows and the row's cells are padded with empty entries up to the position, so put(2, 1, "x")
    // on an empty builder leaves three rows, the last holding "" then "x".
    QStringList& cells = rows_[row];
    while (cells.size() <= column) cells.append(QString());
    cells[column] = value;
    return true;
  }
  // Moves the rows out, leaving the builder empty, so it is meant to be taken once.
  TableFile take() {
    TableFile t;
    t.rows = std::move(rows_);
    return t;
  }

 private:
  QList<QStringList> rows_;
};

// ------------------------------------------------------------------ CSV

TableFile ParseCsv(const QString& text) {
  QChar delimiter = QLatin1Char(',');
  // With no newline indexOf gives -1 and left(-1) yields the whole text, so a one-line file is
  // judged as a whole.
  const QString firstLine = text.left(text.indexOf(QLatin1Char('\n')));
  // Tab becomes the delimiter only when the first line has a tab and no comma; otherwise comma is
  // kept.
  if (firstLine.contains(QLatin1Char('\t')) && !firstLine.contains(QLatin1Char(','))) delimiter = QLatin1Char('\t');
  TableBuilder table;
  QString error;
  QString field;
  int row = 0, column = 0;
  bool quoted = false;
  // Stores the field at the current position, clears it and moves to the next column; false when
  // the builder refuses.
  const auto endField = [&] {
    const bool ok = table.put(row, column, field, &error);
    field.clear();
    ++column;
    return ok;
  };
  const int n = int(text.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (quoted) {
      if (c != QLatin1Char('"')) {
        field += c;
      } else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
        // Inside quotes a doubled quote stands for one quote character; a single quote ends the
        // quoted part.
        field += c;
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    // A quote opens a quoted part only at the start of a field; elsewhere it is kept as text, and
    // text after a closing quote is appended, so "a"b gives ab.
    if (c == QLatin1Char('"') && field.isEmpty()) {
      quoted = true;
    } else if (c == delimiter) {
      if (!endField()) return Refused(error);
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      // CRLF counts as one line end; a lone CR or LF also ends the row.
      if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
      if (!endField()) return Refused(error);
      ++row;
      column = 0;
    } else {
      field += c;
    }
  }
  // The last field is stored even without a final line end; after a trailing newline it is empty
  // and put ignores it.
  if (!endField()) return Refused(error);
  return table.take();
}

// ----------------------------------------------------------------- XLSX

// The members of a workbook held in memory, each read up to its ceiling.
class WorkbookParts {
 public:
  explicit WorkbookParts(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source does not own the bytes (freep 0), so the caller's array must outlive this
    // object; on success the opened archive takes the source, on failure it is freed here.
    if (zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error)) {
      zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
      if (!zip_) zip_source_free(source);
    }
    zip_error_fini(&error);
  }
  ~WorkbookParts() {
    // Closes without writing anything back, as the archive is opened read-only.
    if (zip_) zip_discard(zip_);
  }
  // Copying is barred because the object owns the zip handle and a copy would close it twice.
  WorkbookParts(const WorkbookParts&) = delete;
  WorkbookParts& operator=(const WorkbookParts&) = delete;

  bool opened() const { return zip_ != nullptr; }
  bool has(const QString& name) const { return zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }

  // The unpacked part; false with the reason when it is missing, damaged or
  // unpacks beyond the ceiling (whatever size the archive states for it).
  bool read(const QString& name, QByteArray* out, QString* error) const {
    const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), 0);
    if (index < 0) {
      *error = kMissingPartText.arg(name);
      return false;
    }
    zip_file_t* in = zip_fopen_index(zip_, zip_uint64_t(index), 0);
    if (!in) {
      *error = kNotWorkbookText;
      return false;
    }
    out->clear();
    // Reads in 64 KiB chunks and stops as soon as the next chunk would pass kTablePartMaxBytes;
    // the MB figure in the message is that ceiling shifted right by 20 bits.
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
      const zip_int64_t n = zip_fread(in, chunk.data(), zip_uint64_t(chunk.size()));
      if (n < 0) {
        *error = kNotWorkbookText;
        ok = false;
        break;
      }
      if (n == 0) break;
      if (out->size() + n > kTablePartMaxBytes) {
        *error = kPartTooLargeText.arg(name).arg(kTablePartMaxBytes >> 20);
        ok = false;
        break;
      }
      out->append(chunk.constData(), qsizetype(n));
    }
    zip_fclose(in);
    // On any failure the partial bytes are discarded, so the caller never sees half a part.
    if (!ok) out->clear();
    return ok;
  }

 private:
  zip_t* zip_ = nullptr;
};

QString XmlProblem(const QString& part, const QXmlStreamReader& xml) {
  return kBadXmlText.arg(part).arg(xml.lineNumber()).arg(xml.errorString());
}

// The value of the attribute in the relationships namespace ("r:id"),
// whichever prefix the file gives it.
QString RelationshipId(const QXmlStreamReader& xml) {
  // Matches any attribute named id that has a namespace, so an id attribute without a namespace is
  // not taken.
  for (const QXmlStreamAttribute& a : xml.attributes())
    if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty()) return a.value().toString();
  return {};
}

// A relationship's target as the name of a part ("xl/worksheets/sheet1.xml");
// empty when it leads outside the package.
QString PartName(const QString& target) {
  // Absolute targets drop their leading slash; relative ones resolve against xl/, so
  // worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml, while ../../a cleans to ../a and is
  // rejected.
  const QString path =
      target.startsWith(QLatin1Char('/')) ? target.mid(1) : QDir::cleanPath(QStringLiteral("xl/") + target);
  if (path.isEmpty() || path.startsWith(QLatin1String("..")) || path.startsWith(QLatin1Char('/'))) return {};
  return path;
}

struct SheetParts {
  QString sheet;
  QString sharedStrings;  // empty when the workbook has none
};

bool FindParts(const WorkbookParts& parts, SheetParts* found, QString* error) {
  const QString workbookPart = QStringLiteral("xl/workbook.xml");
  const QString relsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
  QByteArray bytes;
  if (!parts.read(workbookPart, &bytes, error)) return false;
  QString firstSheetId;
  {
    QXmlStreamReader xml(bytes);
    // Stops at the first <sheet> element in document order; its relationship id links it to the
    // relationships part.
    while (!xml.atEnd() && firstSheetId.isEmpty())
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
        firstSheetId = RelationshipId(xml);
    if (xml.hasError()) {
      *error = XmlProblem(workbookPart, xml);
      return false;
    }
  }
  if (firstSheetId.isEmpty()) {
    *error = kNoSheetText;
    return false;
  }
  if (!parts.read(relsPart, &bytes, error)) return false;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship")) continue;
    const QXmlStreamAttributes a = xml.attributes();
    const QString target = PartName(a.value(QLatin1String("Target")).toString());
    // Both checks run on every Relationship, in any order; a later match overwrites an earlier one
    // for either field.
    if (a.value(QLatin1String("Id")) == firstSheetId) found->sheet = target;
    if (a.value(QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings"))) found->sharedStrings = target;
  }
  if (xml.hasError()) {
    *error = XmlProblem(relsPart, xml);
    return false;
  }
  // An Id with no matching relationship, or a target leading outside the package, leaves sheet
  // empty and is reported as a missing first sheet.
  if (found->sheet.isEmpty()) {
    *error = kMissingPartText.arg(QStringLiteral("첫 시트"));
    return false;
  }
  return true;
}

// The text of an <si> or <is> element the reader stands on: its <t> texts,
// without the phonetic runs.
QString RichText(QXmlStreamReader& xml) {
  QString text;
  // The element's own name is kept so the loop ends at its closing tag, whether it is si or is.
  const QString endName = xml.name().toString();
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement && xml.name() == endName) break;
    if (token != QXmlStreamReader::StartElement) continue;
    // Phonetic rPh runs are skipped so they do not join the cell text; every t inside, including
    // those nested in rich-text runs, is concatenated.
    if (xml.name() == QLatin1String("rPh"))
      xml.skipCurrentElement();
    else if (xml.name() == QLatin1String("t"))
      text += xml.readElementText();
  }
  return text;
}

bool ReadSharedStrings(const QString& part, const QByteArray& bytes, QStringList* strings, QString* error) {
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("si")) continue;
    // Checked before appending, so at most kMaxSharedStrings entries are kept and the next one
    // refuses the workbook.
    if (strings->size() >= kMaxSharedStrings) {
      *error = kTooManyStringsText;
      return false;
    }
    strings->append(RichText(xml));
  }
  if (xml.hasError()) {
    *error = XmlProblem(part, xml);
    return false;
  }
  return true;
}

// "B12" -> column 1, row 11; false for anything else.
bool CellPosition(QStringView ref, int* row, int* column) {
  // Letters are read as a base-26 number with A as 1: AA gives 1*26+1 = 27, column 26; only ASCII
  // letters count, lower case is accepted, and more than 16384 columns, no letters, a non-numeric
  // tail or a row below 1 is refused.
  int i = 0, col = 0;
  while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
    col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (col > 16384) return false;
    ++i;
  }
  bool ok = false;
  const int r = ref.mid(i).toInt(&ok);
  if (i == 0 || !ok || r < 1) return false;
  *row = r - 1;
  *column = col - 1;
  return true;
}

// A number as the sheet writes it; a whole number in exponent form
// ("1.2345678901E+10") in its digits.
QString NumberText(const QString& literal) {
  // Text without an exponent is returned as written, keeping digits such as leading zeros.
  if (!literal.contains(QLatin1Char('E'), Qt::CaseInsensitive)) return literal;
  bool ok = false;
  const double v = literal.toDouble(&ok);
  // Only whole values below 1e15 are rewritten, so 1.2345678901E+10 becomes 12345678901 while
  // 1.25E-1 stays as written.
  if (ok && std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
  return literal;
}

bool ReadSheet(const QString& part, const QByteArray& bytes, const QStringList& shared, TableBuilder* table,
               QString* error) {
  QXmlStreamReader xml(bytes);
  int row = -1, column = -1;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("row")) {
      bool ok = false;
      const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
      // A row without a usable r attribute follows the previous one; the column is reset so
      // position-less cells start again at the first column.
      row = ok && r >= 1 ? r - 1 : row + 1;
      column = -1;
      continue;
    }
    if (xml.name() != QLatin1String("c")) continue;
    const QXmlStreamAttributes a = xml.attributes();
    const QStringView ref = a.value(QLatin1String("r"));
    // A cell without r takes the next column of the current row, and row 0 when no <row> came
    // first; a cell with r sets both row and column from it.
    if (ref.isEmpty()) {
      ++column;
      if (row < 0) row = 0;
    } else if (!CellPosition(ref, &row, &column)) {
      *error = kBadCellText.arg(ref.left(20).toString());
      return false;
    }
    const QStringView type = a.value(QLatin1String("t"));
    const QString cellRef = ref.toString();
    QString value;
    bool isString = false;
    // Reads the cell's children up to its closing tag: v gives the stored value, is an inline rich
    // text, and any other child is skipped whole.
    while (!xml.atEnd()) {
      const QXmlStreamReader::TokenType token = xml.readNext();
      if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) break;
      if (token != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QLatin1String("v")) {
        value = xml.readElementText();
      } else if (xml.name() == QLatin1String("is")) {
        value = RichText(xml);
        isString = true;
      } else {
        xml.skipCurrentElement();  // a formula: its last value is what counts
      }
    }
    // For shared-string cells v holds an index into the shared list; a missing or out-of-range
    // index refuses the sheet, which also covers a workbook whose shared-strings part was absent.
    if (type == QLatin1String("s")) {
      bool ok = false;
      const int index = value.trimmed().toInt(&ok);
      if (!ok || index < 0 || index >= shared.size()) {
        *error = kBadSharedStringText.arg(cellRef.isEmpty() ? QStringLiteral("한") : cellRef, value.left(20));
        return false;
      }
      value = shared.at(index);
    } else if (type == QLatin1String("b")) {
      // Boolean cells become TRUE or FALSE; anything but 1 reads as FALSE.
      value = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (!isString && type != QLatin1String("str") && type != QLatin1String("inlineStr") &&
               type != QLatin1String("e")) {
      // Only cells not marked as string, inline string, formula string or error pass through
      // NumberText; those others keep their text.
      value = NumberText(value.trimmed());
    }
    // put drops empty values, so cells with no v leave no trace in the rows.
    if (!table->put(row, column, value, error)) return false;
  }
  if (xml.hasError()) {
    *error = XmlProblem(part, xml);
    return false;
  }
  return true;
}

}  // namespace

TableFile ReadCsvTable(const QByteArray& raw) {
  if (raw.size() > kTableFileMaxBytes) return Refused(kTooLargeText.arg(kTableFileMaxBytes >> 20));
  // A UTF-8 byte-order mark is stripped and decides the encoding outright; any NUL byte marks the
  // file as not text.
  const bool marked = raw.startsWith("\xEF\xBB\xBF");
  const QByteArray bytes = marked ? raw.mid(3) : raw;
  if (bytes.contains('\0')) return Refused(kNotTextText);
  // The UTF-8 check runs before code page 949; bytes that pass neither check are refused.
  if (marked || cp949::IsUtf8(bytes)) return ParseCsv(QString::fromUtf8(bytes));
  if (cp949::IsValid(bytes)) return ParseCsv(cp949::Decode(bytes));
  return Refused(kUnknownEncodingText);
}

TableFile ReadXlsxTable(const QByteArray& bytes) {
  if (bytes.size() > kTableFileMaxBytes) return Refused(kTooLargeText.arg(kTableFileMaxBytes >> 20));
  // parts refers to bytes without copying, so bytes must stay alive for the whole function.
  const WorkbookParts parts(bytes);
  if (!parts.opened()) return Refused(kNotWorkbookText);
  QString error;
  SheetParts found;
  if (!FindParts(parts, &found, &error)) return Refused(error);
  QStringList shared;
  QByteArray part;
  // Shared strings are read before the sheet because shared-string cells are resolved while the
  // sheet is walked; a relationship to a part that is not in the package is ignored rather than
  // refused.
  if (!found.sharedStrings.isEmpty() && parts.has(found.sharedStrings) &&
      (!parts.read(found.sharedStrings, &part, &error) ||
       !ReadSharedStrings(found.sharedStrings, part, &shared, &error)))
    return Refused(error);
  if (!parts.read(found.sheet, &part, &error)) return Refused(error);
  TableBuilder table;
  if (!ReadSheet(found.sheet, part, shared, &table, &error)) return Refused(error);
  return table.take();
}

TableFile ReadTableFile(const QString& path) {
  // The suffix is compared in lower case, so .CSV and .Xlsx are accepted too.
  const QString suffix = QFileInfo(path).suffix().toLower();
  const auto named = [&](const QString& why) {
    return Refused(QStringLiteral("%1 파일을 읽을 수 없습니다.\n%2").arg(QDir::toNativeSeparators(path), why));
  };
  if (suffix != QLatin1String("csv") && suffix != QLatin1String("xlsx"))
    return named(QStringLiteral("CSV(.csv) 파일이나 엑셀 통합문서(.xlsx)만 읽습니다."));
  QByteArray bytes;
  QString reason;
  // The same byte ceiling the readers check is handed to the file read.
  if (!ReadRegularFileBytes(path, kTableFileMaxBytes, &bytes, &reason)) return named(reason);
  TableFile t = suffix == QLatin1String("csv") ? ReadCsvTable(bytes) : ReadXlsxTable(bytes);
  // Reader errors get the same path heading as the errors above, with the platform's native
  // separators.
  if (!t.ok()) t.error = QStringLiteral("%1 파일을 읽을 수 없습니다.\n%2").arg(QDir::toNativeSeparators(path), t.error);
  return t;
}
