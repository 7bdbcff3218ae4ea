/*
 * Tests the workbook model and its path to an .xlsx file. Worksheet turns typed text into numbers
 * or texts, parses A1 addresses, shares each border line between the two cells it separates, joins
 * overlapping merges, and applies whole-column and whole-sheet formats to cells written before or
 * after. SaveWorkbook writes a Workbook, and the test reader XlsxFile opens the result to check
 * values, formats, sizes, page setup and pictures. DeliverWorkbook names files by kind and time in
 * the work folder and never replaces a file. AtomicFile commits with noReplace, and GridWorkbook
 * turns table data into a styled sheet.
 */
#include "common/workbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <utility>
#include <vector>

#include "common/atomic_file.h"
#include "common/grid_workbook.h"
#include "common/settings_keys.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/pictures.h"
#include "tests/support/program_fixture.h"
#include "tests/support/xlsx_reader.h"
#include "widgets/workbook_writer.h"

namespace {

// ---------------------------------------------------------------- typing

struct TypingCase {
  // The text as a person would type it into a cell.
  const char* text;
  // The kind the model must give that text.
  CellValue::Kind kind;
  const char* shown;   // the text kept, or the number in its shortest form
  const char* format;  // number format given to the cell, "" for none
};

TEST(WorkbookModel, TextsAreTypedAsTheSpreadsheetApplicationTakesThem) {
  // A leading apostrophe forces text and is dropped. Comma groups must be exactly three digits, so
  // "1,23" and "1234,567" stay text. Exponents, formulas, dates and dashed numbers stay text.
  // Sixteen digits stay text while fifteen still make a number. A won sign adds the currency
  // format with a minus section.
  const TypingCase cases[] = {
      {"'05", CellValue::Text, "05", ""},
      {"'", CellValue::Empty, "", ""},
      {"", CellValue::Empty, "", ""},
      {"03", CellValue::Number, "3", ""},
      {"  1,234", CellValue::Number, "1234", "#,##0"},
      {"      12,345,678", CellValue::Number, "12345678", "#,##0"},
      {"-1,000", CellValue::Number, "-1000", "#,##0"},
      {"        ₩1,234,000", CellValue::Number, "1234000", "\"₩\"#,##0;\\-\"₩\"#,##0"},
      {"-₩500", CellValue::Number, "-500", "\"₩\"#,##0;\\-\"₩\"#,##0"},
      {"1.5", CellValue::Number, "1.5", ""},
      {".25", CellValue::Number, "0.25", ""},
      {"0", CellValue::Number, "0", ""},
      {"123-45-67890", CellValue::Text, "123-45-67890", ""},
      {"800101-1234567", CellValue::Text, "800101-1234567", ""},
      {"1,23", CellValue::Text, "1,23", ""},
      {"1234,567", CellValue::Text, "1234,567", ""},
      {"1E5", CellValue::Text, "1E5", ""},
      {"=1+1", CellValue::Text, "=1+1", ""},
      {"05/20", CellValue::Text, "05/20", ""},
      {"1234567890123456", CellValue::Text, "1234567890123456", ""},
      {"123456789012345", CellValue::Number, "123456789012345", ""},
      {"-", CellValue::Text, "-", ""},
      {" ", CellValue::Text, " ", ""},
      {"④", CellValue::Text, "④", ""},
  };
  for (const TypingCase& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const TypedValue t = TypeOfText(text);
    EXPECT_EQ(t.value.kind, c.kind) << c.text;
    // Numbers are compared as printed with 15 significant digits. So 1234000 prints as "1234000",
    // not in exponent form, and 0.25 prints as "0.25".
    const QString shown = t.value.kind == CellValue::Number ? QString::number(t.value.number, 'g', 15) : t.value.text;
    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.text;
    EXPECT_EQ(t.numberFormat, QString::fromUtf8(c.format)) << c.text;
  }
}

TEST(WorkbookModel, ATextFormattedCellKeepsWhatIsWritten) {
  Worksheet s;
  // Only column 3 gets the text format; column 4 keeps the default, so the same "0123" is typed
  // differently in each.
  s.format(CellRange::Columns(3, 3), [](CellStyle& st) { st.numberFormat = kTextFormat; });
  s.setValue(5, 3, QStringLiteral("0123"));
  s.setValue(5, 4, QStringLiteral("0123"));
  // The text-formatted cell keeps its leading zero as text, with number 0.
  EXPECT_EQ(s.value(5, 3), (CellValue{CellValue::Text, QStringLiteral("0123"), 0}));
  EXPECT_EQ(s.value(5, 4).kind, CellValue::Number);
}

TEST(WorkbookModel, AddressesReadAsTheSpreadsheetWritesThem) {
  // A CellRange reads top row, left column, bottom row, right column: B2:G2 is row 2, columns 2 to
  // 7.
  EXPECT_EQ(CellRange::Parse(QStringLiteral("B2:G2")), (CellRange{2, 2, 2, 7}));
  // AN is 1×26 + 14 = 40.
  EXPECT_EQ(CellRange::Parse(QStringLiteral("AN19")), (CellRange{19, 40, 19, 40}));
  EXPECT_EQ(CellRange::Parse(QStringLiteral("D:E")), CellRange::Columns(4, 5));
  // A row-only range spans every column up to kMaxColumn.
  EXPECT_EQ(CellRange::Parse(QStringLiteral("5:8")), (CellRange{5, 1, 8, CellRange::kMaxColumn}));
  EXPECT_FALSE(CellRange::Parse(QStringLiteral("B2:")).isValid());
  EXPECT_FALSE(CellRange::Parse(QStringLiteral("2B")).isValid());
  EXPECT_EQ(ColumnLetters(40), QStringLiteral("AN"));
  // XFD is 24×676 + 6×26 + 4 = 16384, the last column.
  EXPECT_EQ(ColumnLetters(16384), QStringLiteral("XFD"));
  EXPECT_EQ(ColumnNumber(QStringLiteral("XFD")), 16384);
}

TEST(WorkbookModel, ALineBelongsToBothCellsAndTheLastOneDrawnShows) {
  Worksheet s;
  const CellLine navy{LineWeight::Thin, wbcolor::kNavy};
  const CellLine white{LineWeight::Thin, wbcolor::kWhite};
  // The bottom line of B2:D2 is also the top line of B3:D3, so C3 reports it while C2's top stays
  // empty.
  s.drawLines(QStringLiteral("B2:D2"), edge::kBottom, navy);
  EXPECT_EQ(s.style(QStringLiteral("C3")).top, navy);
  EXPECT_EQ(s.style(QStringLiteral("C2")).top, CellLine());
  // C3's top line is C2's bottom, so white replaces the navy drawn before; B2 lies outside the
  // range and keeps navy.
  s.drawLines(QStringLiteral("C3:C4"), edge::kAll, white);
  EXPECT_EQ(s.style(QStringLiteral("C2")).bottom, white);
  EXPECT_EQ(s.style(QStringLiteral("B2")).bottom, navy);
  EXPECT_EQ(s.style(QStringLiteral("B3")).right, white);  // the left line of C3
  // An outline draws no inside lines.
  s.drawLines(QStringLiteral("F2:H4"), edge::kOutline, navy);
  // G3 is the middle cell of F2:H4, so an outline leaves its left line empty.
  EXPECT_EQ(s.style(QStringLiteral("G3")).left, CellLine());
  EXPECT_EQ(s.style(QStringLiteral("F3")).left, navy);
  EXPECT_EQ(s.style(QStringLiteral("H4")).bottom, navy);
}

TEST(WorkbookModel, OverlappingMergesBecomeOneArea) {
  Worksheet s;
  // B2:C3 and C3:E3 share C3, so they join into their bounding box B2:E3.
  s.merge(QStringLiteral("B2:C3"));
  s.merge(QStringLiteral("C3:E3"));
  // The one-cell merge adds nothing, so the merge count stays 1.
  s.merge(QStringLiteral("G2"));  // a single cell is no merge
  ASSERT_EQ(s.merges().size(), 1);
  EXPECT_EQ(s.merges()[0].address(), QStringLiteral("B2:E3"));
}

TEST(WorkbookModel, WholeColumnFormatsReachCellsWrittenBeforeAndAfter) {
  Worksheet s;
  s.setValue(3, 2, QStringLiteral("before"));
  // The sheet-wide format is applied after "before" was written, yet it reaches that cell and also
  // cells never written, such as row 100.
  s.format(CellRange::Sheet(), [](CellStyle& st) { st.fontSize = 9; });
  s.format(CellRange::Columns(2, 2), [](CellStyle& st) { st.bold = true; });
  s.setValue(4, 2, QStringLiteral("after"));
  EXPECT_EQ(s.style(3, 2).fontSize, 9);
  EXPECT_TRUE(s.style(3, 2).bold);
  EXPECT_TRUE(s.style(4, 2).bold);
  // A whole-column format holds for any row of that column, written or not.
  EXPECT_TRUE(s.style(100, 2).bold);
  // Column 3 gets only the sheet-wide size, not the bold of column 2.
  EXPECT_FALSE(s.style(100, 3).bold);
  EXPECT_EQ(s.style(100, 3).fontSize, 9);
}

// ---------------------------------------------------------------- writing

TEST(WorkbookWriter, WritesWhatTheModelHolds) {
  TempProgramFolder program;
  Workbook book;
  // A Hangul sheet name checks that non-ASCII names reach the file unchanged.
  Worksheet& s = book.addSheet(QStringLiteral("세금계산서"));
  s.format(CellRange::Sheet(), [](CellStyle& st) {
    st.fontSize = 9;
    st.fontColor = wbcolor::kNavy;
    st.vAlign = VAlign::Center;
  });
  // White thin lines over the whole sheet are what a blank cell must show later (Z100).
  s.drawLines(CellRange::Sheet(), edge::kAll, {LineWeight::Thin, wbcolor::kWhite});
  s.setStandardColumnWidth(1);
  // Columns 4 to 5 get width 2; the rest keep the standard width 1.
  s.setColumnWidth(4, 5, 2);
  s.setStandardRowHeight(15);
  // Rows 5 to 8 are 24 points high, which also moves the picture's row offset below.
  s.setRowHeight(5, 8, 24);
  s.merge(QStringLiteral("B3:R4"));
  s.format(QStringLiteral("B3:R4"), [](CellStyle& st) {
    st.fontSize = 18;
    st.bold = true;
    st.hAlign = HAlign::Right;
  });
  s.setValue(3, 2, QStringLiteral("세  금  계  산  서"));
  s.drawLines(QStringLiteral("B3:R4"), edge::kOutline, {LineWeight::Hairline, wbcolor::kNavy});
  // The apostrophe makes "24" a text cell without the apostrophe.
  s.setValue(11, 2, QStringLiteral("'24"));
  // "03" becomes the number 3 in a general cell.
  s.setValue(11, 4, QStringLiteral("03"));
  // Leading spaces and the won sign still make the number 1234000 with the currency format.
  s.setValue(19, 2, QStringLiteral("        ₩1,234,000"));
  s.format(QStringLiteral("T4:W4"), [](CellStyle& st) { st.fill = wbcolor::kLightBlue; });
  s.insertPicture({PngPicture(8, 6), 1, 1, 220, 75});
  s.pageSetup().set = true;
  s.pageSetup().landscape = true;
  s.pageSetup().top = 60;
  s.pageSetup().bottom = 47;
  s.select(2, 2);
  Worksheet& hidden = book.addSheet(QStringLiteral("숨김"));
  hidden.setHidden(true);
  hidden.setValue(1, 1, QStringLiteral("x"));

  const QString path = program.file(QStringLiteral("WorkData/t.xlsx"));
  QString error;
  // On failure the writer's error is printed with the assertion.
  ASSERT_TRUE(SaveWorkbook(book, path, &error)) << error.toStdString();
  XlsxFile f;
  ASSERT_TRUE(f.open(path)) << f.error().toStdString();
  ASSERT_EQ(f.sheetCount(), 2);
  EXPECT_EQ(f.sheet(0).name, QStringLiteral("세금계산서"));
  EXPECT_FALSE(f.sheet(0).hidden);
  EXPECT_TRUE(f.sheet(1).hidden);
  // Whole-sheet styling, a standard width and separate D:E widths must still give column entries
  // that do not overlap.
  EXPECT_FALSE(f.sheet(0).colsOverlap);

  EXPECT_TRUE(f.isMerged(QStringLiteral("B3:R4")));
  EXPECT_EQ(f.cell(QStringLiteral("B3")).type, XlsxCell::Text);
  EXPECT_EQ(f.value(QStringLiteral("B3")), QStringLiteral("세  금  계  산  서"));
  EXPECT_EQ(f.cell(QStringLiteral("B11")).type, XlsxCell::Text);
  EXPECT_EQ(f.value(QStringLiteral("B11")), QStringLiteral("24"));
  EXPECT_EQ(f.cell(QStringLiteral("D11")).type, XlsxCell::Number);
  EXPECT_EQ(f.value(QStringLiteral("D11")), QStringLiteral("3"));
  EXPECT_EQ(f.value(QStringLiteral("B19")), QStringLiteral("1234000"));
  EXPECT_EQ(f.format(QStringLiteral("B19")).numberFormat, QStringLiteral("\"₩\"#,##0;\\-\"₩\"#,##0"));

  const XlsxFormat title = f.format(QStringLiteral("B3"));
  // The font is never set in the test, so this is the writer's default.
  EXPECT_EQ(title.font, QStringLiteral("굴림"));
  EXPECT_EQ(title.size, 18);
  EXPECT_TRUE(title.bold);
  // kNavy is written as the RGB hex 000080.
  EXPECT_EQ(title.color, QStringLiteral("000080"));
  EXPECT_EQ(title.hAlign, QStringLiteral("right"));
  EXPECT_EQ(title.vAlign, QStringLiteral("center"));
  EXPECT_EQ(title.top, (XlsxLine{QStringLiteral("hair"), QStringLiteral("000080")}));
  // The title's hairline outline reaches R4's right side, and by the shared-line rule also S4's
  // left.
  EXPECT_EQ(f.format(QStringLiteral("R4")).right, (XlsxLine{QStringLiteral("hair"), QStringLiteral("000080")}));
  EXPECT_EQ(f.format(QStringLiteral("S4")).left, (XlsxLine{QStringLiteral("hair"), QStringLiteral("000080")}));
  // A cell never written shows its column's format: white lines, navy 9.
  const XlsxFormat blank = f.format(QStringLiteral("Z100"));
  EXPECT_EQ(blank.size, 9);
  EXPECT_EQ(blank.color, QStringLiteral("000080"));
  EXPECT_EQ(blank.left, (XlsxLine{QStringLiteral("thin"), QStringLiteral("FFFFFF")}));
  EXPECT_EQ(f.format(QStringLiteral("U4")).fill, QStringLiteral("7BB6D5"));

  // Column 3 has no width of its own and reads the standard width 1.
  EXPECT_DOUBLE_EQ(f.columnWidth(3), 1);
  EXPECT_DOUBLE_EQ(f.columnWidth(4), 2);
  EXPECT_DOUBLE_EQ(f.columnWidth(5), 2);
  // Column 200 was never touched and also reads the standard width.
  EXPECT_DOUBLE_EQ(f.columnWidth(200), 1);
  EXPECT_DOUBLE_EQ(f.rowHeight(6), 24);
  EXPECT_DOUBLE_EQ(f.rowHeight(9), 15);

  // Paper size is never set in the test, so 9, A4 in the spreadsheet format's numbering, is the
  // writer's default.
  EXPECT_EQ(f.sheet(0).paperSize, 9);
  EXPECT_EQ(f.sheet(0).orientation, QStringLiteral("landscape"));
  // Margins are stored in inches: 60 points / 72 = 0.8333 inch.
  EXPECT_NEAR(f.sheet(0).margins.value(QStringLiteral("top")), 60.0 / 72, 1e-6);
  EXPECT_NEAR(f.sheet(0).margins.value(QStringLiteral("bottom")), 47.0 / 72, 1e-6);
  EXPECT_EQ(f.sheet(0).selection, QStringLiteral("B2"));

  ASSERT_EQ(f.sheet(0).pictures.size(), 1);
  const XlsxPicture pic = f.sheet(0).pictures[0];
  // The picture bytes must decode back to the 8×6 image that was inserted.
  EXPECT_EQ(QImage::fromData(pic.media).size(), QSize(8, 6));
  // 220 points right and 75 down from A1's corner: 293 pixels over columns
  // of 12 pixels (width 1) and D, E of 19 (width 2) reach 3 pixels into
  // column X; 100 pixels over four rows of 15 points (20 pixels) reach 20
  // pixels into row 5.
  EXPECT_EQ(pic.col, 24);
  // Offsets are in EMU, 9525 per pixel (914400 per inch over 96 pixels per inch); 220 points at
  // 96/72 gives the 293 pixels used above.
  EXPECT_EQ(pic.colOffset, 3 * 9525);
  // Column 24 and row 5 are counted from 1: X is the 24th letter.
  EXPECT_EQ(pic.row, 5);
  EXPECT_EQ(pic.rowOffset, 20 * 9525);
}

// Every row height set comes out in the sheet's XML as set, also one equal to
// the spreadsheet's own default of 15 points on a sheet whose rows are 16.
TEST(WorkbookWriter, EveryRowHeightSetComesOut) {
  TempProgramFolder program;
  struct Case {
    double standard;
    std::vector<std::pair<int, double>> rows;
  };
  // Each case mixes heights equal to the spreadsheet's own 15, equal to the sheet's standard,
  // fractional, and above or below the standard; row 36 and row 1 test the far and near ends.
  const Case cases[] = {
      {16, {{2, 21}, {3, 5}, {4, 15}, {5, 15.5}, {6, 16}, {7, 14.75}}},
      {15, {{2, 15}, {4, 17}}},
      {18, {{1, 10}, {3, 15}, {36, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    Workbook book;
    Worksheet& s = book.addSheet(QStringLiteral("높이"));
    s.setStandardRowHeight(c.standard);
    for (const auto& [row, height] : c.rows) {
      s.setRowHeight(row, row, height);
      // Each row with a set height also gets a value, and the height must still come out as set.
      s.setValue(row, 2, QStringLiteral("x"));
    }
    XlsxFile file;
    // WriteAndRead saves the book to the path and opens it into file.
    ASSERT_TRUE(WriteAndRead(book, program.file(QStringLiteral("heights.xlsx")), &file));
    for (const auto& [row, height] : c.rows) EXPECT_DOUBLE_EQ(file.rowHeight(row), height) << row;
    // Row 20 was never set in any case, so it must read the sheet's standard height.
    EXPECT_DOUBLE_EQ(file.rowHeight(20), c.standard);
  }
}

TEST(WorkbookWriter, AFailedWriteLeavesNothingAndSaysWhere) {
  TempProgramFolder program;
  Workbook book;
  book.addSheet(QStringLiteral("같은이름"));
  // Two sheets with the same name make the writer fail inside the save, after the target path is
  // known.
  book.addSheet(QStringLiteral("같은이름"));  // the writer refuses a second sheet of a name
  const QString folder = program.file(QStringLiteral("WorkData/"));
  const QString path = folder + QStringLiteral("x.xlsx");
  QString error;
  // The error text must carry the Korean failure sentence and the full path.
  EXPECT_FALSE(SaveWorkbook(book, path, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("파일을 저장하지 못했습니다")));
  EXPECT_TRUE(error.contains(path));
  EXPECT_FALSE(QFileInfo::exists(path));
  // Hidden files are listed too, so no temporary file from the failed save is left behind.
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());

  Workbook ok;
  ok.addSheet(QStringLiteral("Sheet1"));
  const QString missing = program.file(QStringLiteral("nowhere/x.xlsx"));
  // The missing parent folder "nowhere" is not created, so the save fails and names that path.
  EXPECT_FALSE(SaveWorkbook(ok, missing, &error));
  EXPECT_TRUE(error.contains(missing));
}

TEST(WorkbookWriter, WorkFolderFilesAreNamedByKindAndTimeAndNeverReplaced) {
  TempProgramFolder program;
  FakeInteraction ui;
  Workbook book;
  book.addSheet(QStringLiteral("Sheet1")).setValue(1, 1, QStringLiteral("new"));
  const QDateTime when(QDate(2024, 3, 14), QTime(15, 30, 12));
  const QString folder = program.file(QStringLiteral("WorkData/"));
  // The name is kind, date as yyyy-MM-dd and time as HHmmss, joined by underscores.
  EXPECT_EQ(WorkbookFileName(QStringLiteral("세금계산서"), when), QStringLiteral("세금계산서_2024-03-14_153012.xlsx"));
  // A file already holding the stamped name forces the first delivery onto the _2 suffix.
  program.writeBytes(QStringLiteral("WorkData/세금계산서_2024-03-14_153012.xlsx"), "older");

  const QString first = DeliverWorkbook(book, QStringLiteral("세금계산서"), when);
  EXPECT_EQ(first, folder + QStringLiteral("세금계산서_2024-03-14_153012_2.xlsx"));
  const QString second = DeliverWorkbook(book, QStringLiteral("세금계산서"), when);
  // With _2 now taken, the next delivery at the same second counts on to _3.
  EXPECT_EQ(second, folder + QStringLiteral("세금계산서_2024-03-14_153012_3.xlsx"));
  // The older file keeps its bytes: no delivery replaced it.
  EXPECT_EQ(program.readBytes(QStringLiteral("WorkData/세금계산서_2024-03-14_153012.xlsx")), QByteArray("older"));
  XlsxFile f;
  ASSERT_TRUE(f.open(first));
  EXPECT_EQ(f.value(QStringLiteral("A1")), QStringLiteral("new"));
  // Each successful delivery records one event; the first one opens the file that was written.
  ASSERT_EQ(ui.events().size(), 2u);
  EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::OpenFile);
  EXPECT_EQ(ui.events()[0].text, first);
  EXPECT_TRUE(ui.messages().empty());
}

TEST(WorkbookWriter, NoReplaceKeepsAFileThatAppearedMeanwhile) {
  TempProgramFolder program;
  const QString path = program.file(QStringLiteral("WorkData/taken.xlsx"));
  AtomicWriteOptions never;
  never.noReplace = true;
  // With noReplace the commit must fail if the target exists by then, even if it appeared after
  // the AtomicFile was made.
  AtomicFile file(path, never);
  ASSERT_FALSE(file.tempPath().isEmpty());
  QFile temp(file.tempPath());
  ASSERT_TRUE(temp.open(QIODevice::WriteOnly));
  temp.write("mine");
  temp.close();
  // Another writer puts a file at the target between writing the temporary file and committing.
  program.writeBytes(QStringLiteral("WorkData/taken.xlsx"), "theirs");
  QString error;
  EXPECT_FALSE(file.commit(&error));
  EXPECT_TRUE(error.contains(path));
  // The commit does not replace the other writer's file.
  EXPECT_EQ(program.readBytes(QStringLiteral("WorkData/taken.xlsx")), QByteArray("theirs"));
  // A failed commit removes its temporary file.
  EXPECT_FALSE(QFileInfo::exists(file.tempPath()));
}

TEST(WorkbookWriter, AWorkbookThatCannotBeWrittenSaysSoInKorean) {
  TempProgramFolder program;
  FakeInteraction ui;
  // A sheet the writer refuses (tests may run as root, for whom no folder
  // is read-only).
  Workbook book;
  book.addSheet(QStringLiteral("a"));
  book.addSheet(QStringLiteral("a"));
  // A failed delivery returns an empty path instead of opening anything.
  EXPECT_TRUE(DeliverWorkbook(book, QStringLiteral("거래업체목록")).isEmpty());
  const auto messages = ui.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, QStringLiteral("저장실패"));
  // The file name carries the time, so only the work folder prefix and kind are checked.
  EXPECT_TRUE(messages[0].text.contains(program.file(QStringLiteral("WorkData/거래업체목록_"))));
  // No half-written file, hidden or not, is left in the work folder.
  EXPECT_TRUE(QDir(program.file(QStringLiteral("WorkData"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// ---------------------------------------------------------------- grid export

TEST(GridWorkbook, APartnerListKeepsItsTextsAndFitsItsColumns) {
  TempProgramFolder program;
  GridExportData data;
  // The flag marks text columns: B to D keep typed text, and E (false) types its cells as numbers.
  data.columns = {{QStringLiteral("구분"), true},
                  {QStringLiteral("상         호         명"), true},
                  {QStringLiteral("사업자번호"), true},
                  {QStringLiteral("금    액"), false}};
  data.rows = {{QStringLiteral("매출"), QStringLiteral("(주)가나다상사"), QStringLiteral("012-34-56789"),
                QStringLiteral("1,234,000")},
               {QStringLiteral("매입"), QStringLiteral("0042"), QStringLiteral("123-45-67890"), QString()}};
  // Columns start at B and the header row at 2, with data from row 3; column A stays empty.
  const Workbook book = GridWorkbook(data);
  const QString path = program.file(QStringLiteral("WorkData/g.xlsx"));
  ASSERT_TRUE(SaveWorkbook(book, path));
  XlsxFile f;
  ASSERT_TRUE(f.open(path));
  EXPECT_EQ(f.sheet(0).name, QStringLiteral("Sheet1"));
  EXPECT_EQ(f.sheet(0).selection, QStringLiteral("B2"));

  struct Expect {
    const char* cell;
    XlsxCell::Type type;
    const char* value;
  };
  // clang-format off
  const Expect cells[] = {
      {"B2", XlsxCell::Text, "구분"},         {"E2", XlsxCell::Text, "금    액"},
      {"B3", XlsxCell::Text, "매출"},         {"C3", XlsxCell::Text, "(주)가나다상사"},
      {"D3", XlsxCell::Text, "012-34-56789"}, {"E3", XlsxCell::Number, "1234000"},
      {"C4", XlsxCell::Text, "0042"},         {"E4", XlsxCell::None, ""},
      {"A2", XlsxCell::None, ""},
  };
  // clang-format on
  for (const Expect& e : cells) {
    // E4 came from an empty string and gets no cell, like A2 beside the grid.
    EXPECT_EQ(f.cell(QString::fromUtf8(e.cell)).type, e.type) << e.cell;
    EXPECT_EQ(f.value(QString::fromUtf8(e.cell)), QString::fromUtf8(e.value)) << e.cell;
  }
  // The text columns keep text also where a person types later.
  EXPECT_EQ(f.format(QStringLiteral("D50")).numberFormat, QStringLiteral("@"));
  EXPECT_EQ(f.format(QStringLiteral("E50")).numberFormat, QStringLiteral("General"));
  // A typed number in E carries the grouped format that its text showed.
  EXPECT_EQ(f.format(QStringLiteral("E3")).numberFormat, QStringLiteral("#,##0"));

  // Widths: the widest text in width units (Hangul two), within one unit.
  EXPECT_DOUBLE_EQ(f.columnWidth(1), 1);
  // Hangul counts two units and others one. B: "구분" is 2×2 = 4. C: 3 Hangul plus 18 spaces = 24.
  // D: 12 characters. E: "1,234,000" is 9, wider than its header's 2×2 + 4 = 8.
  const int widths[] = {4, 24, 12, 9};  // B: "구분"/"매출"; C: the title; D: the number; E: "1,234,000"
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(f.columnWidth(2 + c), widths[c], 1.0) << c;

  const XlsxLine hair{QStringLiteral("hair"), QStringLiteral("000000")};
  const XlsxLine white{QStringLiteral("thin"), QStringLiteral("FFFFFF")};
  const XlsxFormat header = f.format(QStringLiteral("C2"));
  // Header cells get a gray fill, centered text, the writer's default font at size 9 and hairlines
  // on all four sides.
  EXPECT_EQ(header.fill, QStringLiteral("C0C0C0"));
  EXPECT_EQ(header.hAlign, QStringLiteral("center"));
  EXPECT_EQ(header.font, QStringLiteral("굴림"));
  EXPECT_EQ(header.size, 9);
  EXPECT_EQ(header.left, hair);
  EXPECT_EQ(header.right, hair);
  EXPECT_EQ(header.top, hair);
  EXPECT_EQ(header.bottom, hair);
  // The data area: an outline, white inside.
  EXPECT_EQ(f.format(QStringLiteral("B4")).left, hair);
  EXPECT_EQ(f.format(QStringLiteral("E4")).right, hair);
  EXPECT_EQ(f.format(QStringLiteral("C4")).bottom, hair);
  // Inside the data area the lines between cells are thin white, so only the outline shows.
  EXPECT_EQ(f.format(QStringLiteral("C3")).bottom, white);
  EXPECT_EQ(f.format(QStringLiteral("C3")).right, white);
  EXPECT_EQ(f.format(QStringLiteral("C3")).fill, QString());
  EXPECT_DOUBLE_EQ(f.rowHeight(3), 17);
  // Row 300 is past the data and still reads 17, so 17 is the sheet's standard row height, not set
  // row by row.
  EXPECT_DOUBLE_EQ(f.rowHeight(300), 17);
}

}  // namespace
