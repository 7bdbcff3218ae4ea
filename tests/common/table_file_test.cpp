// Tables read from a person's spreadsheet files: .csv in UTF-8 or code page
// 949 with quotes, line breaks and tabs; the first sheet of an .xlsx workbook
// (the program's own workbooks and ones made by hand: shared, inline and rich
// strings, numbers, cells without positions); hostile files refused with a
// Korean reason and no rows.
#include "common/table_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/cp949.h"
#include "common/workbook.h"
#include "tests/support/zip_maker.h"
#include "widgets/workbook_writer.h"

namespace {

using Rows = QList<QStringList>;

// A workbook whose first sheet is `sheetXml` (the rows inside <sheetData>)
// and whose shared strings are `shared` (the <si> elements), made by hand.
QByteArray HandWorkbook(const QByteArray& sheetRows, const QByteArray& sharedItems = {},
                        const QString& sheetTarget = QStringLiteral("worksheets/sheet1.xml")) {
  // The standard SpreadsheetML namespace and the namespace of Office document relationships.
  const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // The workbook names two sheets, and its relationships list sheet2 first. The reader must
  // therefore follow the r:id of the first <sheet>, rId7, rather than take the first relationship.
  // The relationship attribute carries the prefix rr, so a reader that looks only for the literal
  // prefix r would miss the sheet.
  QList<ZipEntry> entries{
      {QStringLiteral("[Content_Types].xml"), "<Types/>"},
      {QStringLiteral("xl/workbook.xml"),
       "<workbook xmlns=\"" + main + "\" xmlns:rr=\"" + rel +
           "\"><sheets><sheet name=\"거래처\" sheetId=\"1\" rr:id=\"rId7\"/>"
           "<sheet name=\"둘째\" sheetId=\"2\" rr:id=\"rId8\"/></sheets></workbook>"},
      {QStringLiteral("xl/_rels/workbook.xml.rels"),
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId8\" Type=\"" +
           rel + "/worksheet\" Target=\"worksheets/sheet2.xml\"/><Relationship Id=\"rId7\" Type=\"" + rel +
           "/worksheet\" Target=\"" + sheetTarget.toUtf8() + "\"/><Relationship Id=\"rId9\" Type=\"" + rel +
           "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {QStringLiteral("xl/worksheets/sheet1.xml"),
       "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetRows + "</sheetData></worksheet>"},
      {QStringLiteral("xl/worksheets/sheet2.xml"),
       "<worksheet xmlns=\"" + main +
           "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>둘째 시트</t></is>"
           "</c></row></sheetData></worksheet>"},
  };
  // The default {} is a null QByteArray, so the sharedStrings part is added only when a caller
  // passes strings. Its count attributes claim two billion items, far more than are present.
  if (!sharedItems.isNull())
    entries.append(
        {QStringLiteral("xl/sharedStrings.xml"),
         "<sst xmlns=\"" + main + "\" count=\"2000000000\" uniqueCount=\"2000000000\">" + sharedItems + "</sst>"});
  return MakeZip(entries);
}

// The encoding is detected from the bytes themselves, and tabs separate the fields only when the
// first line has no comma.
TEST(TableFile, CsvInEitherEncodingWithQuotesLineBreaksAndTabs) {
  struct Case {
    const char* name;
    QByteArray bytes;
    Rows rows;
  } cases[] = {
      {"UTF-8 with its mark, CRLF, trailing empties dropped",
       "\xEF\xBB\xBF상호,사업자등록번호,대표자\r\n(주)한빛문구,123-45-67890,김철수,,\r\n\r\n\r\n",
       {{"상호", "사업자등록번호", "대표자"}, {"(주)한빛문구", "123-45-67890", "김철수"}}},
      {"UTF-8 without its mark", "상호,전화\n대한상사,02-123-4567", {{"상호", "전화"}, {"대한상사", "02-123-4567"}}},
      {"code page 949",
       cp949::Encode(QStringLiteral("상호,주소\n한빛문구,서울 중구 세종대로 1\n")),
       {{"상호", "주소"}, {"한빛문구", "서울 중구 세종대로 1"}}},
      {"quotes: a comma, a doubled quote and a line break inside",
       "상호,주소\n\"한빛, 문구\",\"서울 \"\"본점\"\"\n2층\"\n",
       {{"상호", "주소"}, {"한빛, 문구", "서울 \"본점\"\n2층"}}},
      {"an empty row inside is kept (row numbers stay the sheet's)",
       "상호\n\n대한상사\n",
       {{"상호"}, {}, {"대한상사"}}},
      {"tabs when the first line has no comma",
       "상호\t대표자\n대한, 상사\t이영희\n",
       {{"상호", "대표자"}, {"대한, 상사", "이영희"}}},
  };
  // SCOPED_TRACE names the case in any failure message raised inside the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TableFile t = ReadCsvTable(c.bytes);
    ASSERT_TRUE(t.ok()) << t.error.toStdString();
    EXPECT_EQ(t.rows, c.rows);
  }
}

// The workbook writer and the table reader meet here: only the first sheet is read, and gaps in
// rows and columns come back as empty cells.
TEST(TableFile, TheProgramsOwnWorkbookReadsBackAsWritten) {
  Workbook book;
  Worksheet& sheet = book.addSheet(QStringLiteral("거래업체목록"));
  sheet.setText(1, 1, QStringLiteral("상호"));
  sheet.setText(1, 2, QStringLiteral("사업자번호"));
  sheet.setText(1, 4, QStringLiteral("전화"));
  sheet.setText(2, 1, QStringLiteral("(주)한빛문구"));
  sheet.setText(2, 2, QStringLiteral("123-45-67890"));
  sheet.setNumber(2, 4, 1234567890);
  sheet.setText(4, 1, QStringLiteral("대한상사"));
  book.addSheet(QStringLiteral("둘째")).setText(1, 1, QStringLiteral("읽지 않음"));
  QTemporaryDir dir;
  // The upper-case ".XLSX" extension still leads ReadTableFile to the workbook reader.
  const QString path = dir.filePath(QStringLiteral("partners.XLSX"));
  QString error;
  ASSERT_TRUE(SaveWorkbook(book, path, &error)) << error.toStdString();
  const TableFile t = ReadTableFile(path);
  ASSERT_TRUE(t.ok()) << t.error.toStdString();
  // Column C is filled with "" up to the last used column D, the unused row 3 becomes an empty
  // row, and row 4 ends at its last value. The number 1234567890 reads back in plain digits.
  EXPECT_EQ(
      t.rows,
      (Rows{{"상호", "사업자번호", "", "전화"}, {"(주)한빛문구", "123-45-67890", "", "1234567890"}, {}, {"대한상사"}}));
}

TEST(TableFile, AHandMadeWorkbooksStringsNumbersAndPositions) {
  const TableFile t = ReadXlsxTable(HandWorkbook(
      // Shared, inline and rich strings (the phonetic run left out), a number
      // in exponent form, a formula's last value, a boolean, cells and rows
      // without positions, a row that skips one.
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>전화</t></is></c></row>"
      "<row><c t=\"s\"><v>1</v></c><c><v>1.23456789E+9</v></c><c t=\"str\"><f>A2</f><v>계산</v></c></row>"
      "<row r=\"4\"><c r=\"B4\" t=\"b\"><v>1</v></c><c r=\"D4\"><v>0.5</v></c></row>",
      "<si><t>상호</t></si><si><r><t>한빛</t></r><r><t xml:space=\"preserve\"> 문구</t></r>"
      "<rPh><t>ハンビッ</t></rPh></si>"));
  ASSERT_TRUE(t.ok()) << t.error.toStdString();
  // Row 1 has A1 as shared string 0 and C1 as an inline string, with B left empty. Row 2 has no
  // positions, so its cells take A, B and C in turn. Shared string 1 joins its runs and drops the
  // phonetic run, 1.23456789E+9 becomes 1234567890, and the formula gives its cached "계산". Row 4
  // leaves row 3 empty, and its boolean 1 reads as "TRUE".
  EXPECT_EQ(t.rows, (Rows{{"상호", "", "전화"}, {"한빛 문구", "1234567890", "계산"}, {}, {"", "TRUE", "", "0.5"}}));

  // The first sheet found through its relationship, also by an absolute
  // target.
  const TableFile absolute = ReadXlsxTable(HandWorkbook("<row><c t=\"inlineStr\"><is><t>가</t></is></c></row>", {},
                                                        QStringLiteral("/xl/worksheets/sheet1.xml")));
  // The target "/xl/worksheets/sheet1.xml" starts at the package root instead of at xl/, and it
  // still finds the same part.
  ASSERT_TRUE(absolute.ok()) << absolute.error.toStdString();
  EXPECT_EQ(absolute.rows, (Rows{{"가"}}));
}

TEST(TableFile, HostileOrBrokenFilesAreRefusedWithAReasonAndNoRows) {
  // A sheet that unpacks to 65 MB of blanks from a small archive.
  QByteArray bomb = "<worksheet><sheetData>";
  // 65 << 20 is 68157440 blank bytes, which compress to very little.
  bomb += QByteArray(65 << 20, ' ');
  bomb += "</sheetData></worksheet>";
  const QByteArray bombBook = [&] {
    return MakeZip({{QStringLiteral("xl/workbook.xml"),
                     "<workbook xmlns:r=\"urn:r\"><sheets><sheet r:id=\"a\"/></sheets></workbook>"},
                    {QStringLiteral("xl/_rels/workbook.xml.rels"),
                     "<Relationships><Relationship Id=\"a\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                    {QStringLiteral("xl/worksheets/sheet1.xml"), bomb}});
  }();
  // The archive stays under 1 MiB, so any refusal has to come from the unpacked size, not the file
  // size.
  ASSERT_LT(bombBook.size(), 1 << 20);
  // workbook picks ReadXlsxTable or ReadCsvTable, and reason is compared only as the start of the
  // message. The csv NUL case is built with an explicit length, because the C-string constructor
  // would stop at the NUL. The 65-column case is 64 "a," cells and a final "b" on row 1.
  struct Case {
    const char* name;
    QByteArray bytes;
    bool workbook;
    QString reason;  // the start of the refusal
  } cases[] = {
      {"csv: a NUL byte", QByteArray("상호\n가\0나", 12), false, QStringLiteral("글자가 아닌 내용")},
      {"csv: neither UTF-8 nor code page 949", "\xFF\xFE\xFF\xFE,\x80\n", false, QStringLiteral("UTF-8도")},
      {"csv: a row of 65 columns", QByteArray("a,").repeated(64) + "b\n", false,
       QStringLiteral("1행에 값이 있는 열이 너무 많아")},
      {"not a zip at all", "PK\x03\x04 not really", true, QStringLiteral("엑셀 통합문서(.xlsx)가 아니거나")},
      {"a part that unpacks beyond its ceiling", bombBook, true,
       QStringLiteral("통합문서의 xl/worksheets/sheet1.xml 부분이 압축을 풀면 너무 커서")},
      {"no workbook part", MakeZip({{QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet/>"}}), true,
       QStringLiteral("통합문서에 xl/workbook.xml 부분이 없어")},
      {"the sheet part missing", HandWorkbook("", {}, QStringLiteral("worksheets/nowhere.xml")), true,
       QStringLiteral("통합문서에 xl/worksheets/nowhere.xml 부분이 없어")},
      {"a sheet target outside the package", HandWorkbook("", {}, QStringLiteral("../../etc/passwd")), true,
       QStringLiteral("통합문서에 첫 시트 부분이 없어")},
      {"XML cut short", HandWorkbook("<row><c t=\"inlineStr\"><is><t>가"), true,
       QStringLiteral("통합문서의 xl/worksheets/sheet1.xml 부분이 올바르지 않습니다")},
      {"a shared string that is not there (the count claims two billion)",
       HandWorkbook("<row><c r=\"B2\" t=\"s\"><v>1</v></c></row>", "<si><t>하나</t></si>"), true,
       QStringLiteral("B2 셀이 가리키는 공유 문자열 1번이")},
      {"a row beyond the ceiling", HandWorkbook("<row r=\"100001\"><c t=\"inlineStr\"><is><t>가</t></is></c></row>"),
       true, QStringLiteral("행이 너무 많아")},
      {"a cell position that is not one", HandWorkbook("<row><c r=\"1A\"><v>1</v></c></row>"), true,
       QStringLiteral("통합문서의 셀 위치 \"1A\"가")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A sheet target that climbs out of the package through ".." is reported as a missing first
    // sheet, without naming the target path.
    const TableFile t = c.workbook ? ReadXlsxTable(c.bytes) : ReadCsvTable(c.bytes);
    EXPECT_FALSE(t.ok());
    // Every refusal carries a reason and leaves rows empty, so a caller never receives part of a
    // table.
    EXPECT_TRUE(t.error.startsWith(c.reason)) << t.error.toStdString();
    EXPECT_TRUE(t.rows.isEmpty());
  }

  // Through a file: the file is named, and other kinds are not read.
  QTemporaryDir dir;
  // Plain text named .xls or .xlsx fails in both cases, and the message names the file.
  for (const QString& name : {QStringLiteral("list.xls"), QStringLiteral("list.xlsx")}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain text");
    f.close();
    const TableFile t = ReadTableFile(f.fileName());
    // The full path comes first, followed by the phrase and a newline; the specific reason follows
    // that prefix.
    EXPECT_TRUE(t.error.startsWith(f.fileName() + QStringLiteral(" 파일을 읽을 수 없습니다.\n")))
        << t.error.toStdString();
  }
}

}  // namespace
