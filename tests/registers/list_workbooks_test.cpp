/*
 * Builds workbooks from in-memory datasets, writes them into a temporary program folder, and reads
 * back cells, merges, borders, widths and page setup. The partner and ledger lists frame whole
 * printed pages of 28 rows, with black hair lines inside and white thin lines just outside. The
 * grid export copies a bound QTableView's columns, captions and shown texts, and writes nothing
 * for an empty grid. GridExportDataOf is checked on its own for how it marks text columns and
 * formats numbers.
 */
#include "registers/list_workbooks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTableView>

#include "registers/grid_binding.h"
#include "store/dataset.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "tests/support/xlsx_reader.h"
#include "widgets/workbook_writer.h"

namespace {

using T = XlsxCell::Type;

// Type defaults to text, and only name and type are set.
FieldDef Field(const char* name, FieldType type = FieldType::Text) {
  FieldDef f;
  f.name = QString::fromLatin1(name);
  f.type = type;
  return f;
}

// In-memory partners as the partner query returns them.
void MakePartners(Dataset& ds, int count) {
  // Even rows are 매출 and odd rows 매입. Keys count from 1 and business numbers from 012-34-56789,
  // and EMAIL is defined but never filled.
  ds.defineFields({Field("MCD", FieldType::Integer), Field("GUBN"), Field("NSANGHO"), Field("NNAME"), Field("MTEL"),
                   Field("EMAIL"), Field("BSINSNO"), Field("NUPTEA"), Field("NUPJNG"), Field("ADDR")});
  ds.createDataSet();
  for (int i = 0; i < count; ++i)
    ds.appendRecord({{QStringLiteral("MCD"), i + 1},
                     {QStringLiteral("GUBN"), i % 2 ? QStringLiteral("매입") : QStringLiteral("매출")},
                     {QStringLiteral("NSANGHO"), QStringLiteral("상사%1").arg(i + 1)},
                     {QStringLiteral("NNAME"), QStringLiteral("대표%1").arg(i + 1)},
                     {QStringLiteral("MTEL"), QStringLiteral("(02)123-4567")},
                     {QStringLiteral("BSINSNO"), QStringLiteral("012-34-%1").arg(56789 + i)},
                     {QStringLiteral("NUPTEA"), QStringLiteral("도소매")},
                     {QStringLiteral("NUPJNG"), QStringLiteral("1004")},
                     {QStringLiteral("ADDR"), QStringLiteral("서울시")}});
}

class ListWorkbookTest : public ::testing::Test {
 protected:
  TempProgramFolder program;
  FakeInteraction ui;
  XlsxFile file;

  // Writes the book to WorkData/l.xlsx and loads it into file, failing the test if either step
  // fails.
  void write(const Workbook& book) {
    ASSERT_TRUE(WriteAndRead(book, program.file(QStringLiteral("WorkData/l.xlsx")), &file));
  }
};

TEST_F(ListWorkbookTest, PartnerListFramesWholePages) {
  Dataset partners(QStringLiteral("p"));
  MakePartners(partners, 27);  // 27 partners: the frame reaches row 56
  write(PartnerListWorkbook(partners));

  // With two rows above the data, partner n sits on row n + 2. The 27th partner lands on row 29,
  // past the first 28-row page, so the frame runs on to row 56.
  ExpectCells(file, {
                        {"B1", T::Text, "거래업체목록"},
                        {"B2", T::Text, "구분"},
                        {"C2", T::Text, "상   호    명"},
                        {"E2", T::Text, "사업자번호"},
                        {"H2", T::Text, "주             소"},
                        {"I2", T::Text, "비   고"},
                        {"B3", T::Text, "매출"},
                        {"C3", T::Text, "상사1"},
                        {"D3", T::Text, "대표1"},
                        {"E3", T::Text, "012-34-56789"},  // kept as text with its zero and dashes
                        {"G3", T::Number, "1004"},        // written plainly, as the list does
                        {"I3", T::None, ""},
                        {"C29", T::Text, "상사27"},
                        {"C30", T::None, ""},
                    });
  EXPECT_TRUE(file.isMerged(QStringLiteral("B1:I1")));
  EXPECT_TRUE(file.format(QStringLiteral("B1")).bold);
  const XlsxFormat heading = file.format(QStringLiteral("D2"));
  EXPECT_EQ(heading.fill, QStringLiteral("C0C0C0"));
  EXPECT_EQ(heading.hAlign, QStringLiteral("center"));
  EXPECT_EQ(file.format(QStringLiteral("D3")).fill, QString());
  EXPECT_EQ(file.format(QStringLiteral("D3")).font, QStringLiteral("굴림"));
  EXPECT_EQ(file.format(QStringLiteral("D3")).size, 9);
  EXPECT_EQ(file.format(QStringLiteral("D3")).vAlign, QStringLiteral("center"));

  // Every edge inside the frame is a black hair line. The cells around it carry a white thin line
  // on the side facing out: C1's top, column J's right and row 57's bottom. A's right edge is the
  // frame's left side, so it is hair inside the frame and white below it.
  const XlsxLine hair{QStringLiteral("hair"), QStringLiteral("000000")};
  const XlsxLine white{QStringLiteral("thin"), QStringLiteral("FFFFFF")};
  EXPECT_EQ(file.format(QStringLiteral("C1")).bottom, hair);
  EXPECT_EQ(file.format(QStringLiteral("C1")).top, white);
  EXPECT_EQ(file.format(QStringLiteral("E40")).left, hair);  // every cell line inside the frame
  EXPECT_EQ(file.format(QStringLiteral("E40")).bottom, hair);
  EXPECT_EQ(file.format(QStringLiteral("A40")).right, hair);
  EXPECT_EQ(file.format(QStringLiteral("I40")).right, hair);
  EXPECT_EQ(file.format(QStringLiteral("F56")).bottom, hair);  // the last row of the second page
  EXPECT_EQ(file.format(QStringLiteral("F57")).bottom, white);
  EXPECT_EQ(file.format(QStringLiteral("J40")).right, white);
  EXPECT_EQ(file.format(QStringLiteral("A57")).right, white);

  // Widths are given for columns A to I. Row 70, well past the data, still has the list's 17-point
  // height.
  const double widths[] = {1, 3, 18, 8, 10, 12, 15, 30, 10};
  for (int c = 0; c < 9; ++c) EXPECT_DOUBLE_EQ(file.columnWidth(c + 1), widths[c]) << c;
  EXPECT_DOUBLE_EQ(file.rowHeight(70), 17);
  EXPECT_EQ(file.sheet(0).paperSize, 9);
  EXPECT_EQ(file.sheet(0).orientation, QStringLiteral("landscape"));
  // Margins are set in points and read back in inches, so 60 points reads as 60/72.
  EXPECT_NEAR(file.sheet(0).margins.value(QStringLiteral("top")), 60.0 / 72, 1e-6);
  EXPECT_NEAR(file.sheet(0).margins.value(QStringLiteral("bottom")), 47.0 / 72, 1e-6);
}

TEST_F(ListWorkbookTest, LedgerListAmountsAndTitle) {
  Dataset ledger(QStringLiteral("l"));
  ledger.defineFields({Field("gTg"), Field("MDAY"), Field("ETC"), Field("NSANGHO"), Field("NBSINSNO"),
                       Field("COST", FieldType::Float), Field("VAT", FieldType::Float),
                       Field("mSumMny", FieldType::Currency)});
  ledger.createDataSet();
  ledger.appendRecord({{QStringLiteral("gTg"), QStringLiteral("매출")},
                       {QStringLiteral("MDAY"), QStringLiteral("2024.03.14")},
                       {QStringLiteral("ETC"), QStringLiteral("복사지 외 1종")},
                       {QStringLiteral("NSANGHO"), QStringLiteral("(주)가나")},
                       {QStringLiteral("NBSINSNO"), QStringLiteral("012-34-56789")},
                       {QStringLiteral("COST"), 1234000.0},
                       {QStringLiteral("VAT"), 0.0},
                       {QStringLiteral("mSumMny"), 1234000.0}});
  // The caption loses its spaces inside the brackets. The filter, year and period pieces follow
  // exactly as given.
  const QString title =
      LedgerListTitle(QStringLiteral("     세금계산서 관리"), QStringLiteral("전체"), 2024, QStringLiteral("1/4"),
                      QStringLiteral("분기"), QStringLiteral("(01~03월) 자료"));
  EXPECT_EQ(title, QStringLiteral("[세금계산서관리]  구분:전체     2024년1/4분기(01~03월) 자료"));
  write(LedgerListWorkbook(ledger, title));
  // A zero VAT leaves H3 empty, while the cost and sum stay numbers formatted #,##0.
  ExpectCells(file, {
                        {"B1", T::Text, "[세금계산서관리]  구분:전체     2024년1/4분기(01~03월) 자료"},
                        {"D2", T::Text, "내               용"},
                        {"J2", T::Text, "비     고"},
                        {"B3", T::Text, "매출"},
                        {"C3", T::Text, "2024.03.14"},
                        {"D3", T::Text, "복사지 외 1종"},
                        {"F3", T::Text, "012-34-56789"},
                        {"G3", T::Number, "1234000"},
                        {"H3", T::None, ""},
                        {"I3", T::Number, "1234000"},
                    });
  EXPECT_EQ(file.format(QStringLiteral("G3")).numberFormat, QStringLiteral("#,##0"));
  EXPECT_TRUE(file.isMerged(QStringLiteral("B1:J1")));
  const double widths[] = {1, 4, 8, 28, 18, 10, 8, 8, 8, 9};
  for (int c = 0; c < 10; ++c) EXPECT_DOUBLE_EQ(file.columnWidth(c + 1), widths[c]) << c;
  const XlsxLine hair{QStringLiteral("hair"), QStringLiteral("000000")};
  EXPECT_EQ(file.format(QStringLiteral("J28")).right, hair);  // one document: one page of 28 rows
  EXPECT_EQ(file.format(QStringLiteral("C28")).bottom, hair);
  EXPECT_EQ(file.format(QStringLiteral("C29")).bottom.color, QStringLiteral("FFFFFF"));
  EXPECT_NEAR(file.sheet(0).margins.value(QStringLiteral("left")), 80.0 / 72, 1e-6);
}

// With no rows the export returns an empty path, raises no event and leaves WorkData empty.
TEST_F(ListWorkbookTest, GridExportFollowsTheGridAndSkipsAnEmptyOne) {
  Dataset partners(QStringLiteral("p"));
  MakePartners(partners, 0);
  QTableView grid;
  BindGrid(&grid, &partners,
           {{QStringLiteral("GUBN"), QStringLiteral("구분"), 32, true},
            {QStringLiteral("NSANGHO"), QStringLiteral("상         호         명"), 170},
            {QStringLiteral("BSINSNO"), QStringLiteral("사업자번호"), 85, true}});
  EXPECT_TRUE(ExportGridToExcel(&grid, kPartnerListKind).isEmpty());
  EXPECT_TRUE(ui.events().empty());
  EXPECT_TRUE(QDir(program.file(QStringLiteral("WorkData"))).isEmpty());

  // After the dataset is closed and refilled, the grid still shows it. The export follows the
  // three bound columns in order, so E2 is empty and rows 3 to 5 hold the three partners.
  partners.close();
  MakePartners(partners, 3);
  const QString path = ExportGridToExcel(&grid, kPartnerListKind);
  ASSERT_FALSE(path.isEmpty());
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("거래업체목록_")));
  ASSERT_EQ(ui.events().size(), 2u);
  EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::OpenFile);
  EXPECT_EQ(ui.events()[1].kind, FakeInteraction::Event::Beep);
  ASSERT_TRUE(file.open(path));
  ExpectCells(file, {
                        {"B2", T::Text, "구분"},
                        {"C2", T::Text, "상         호         명"},
                        {"D2", T::Text, "사업자번호"},
                        {"E2", T::None, ""},
                        {"D3", T::Text, "012-34-56789"},
                        {"C5", T::Text, "상사3"},
                        {"C6", T::None, ""},
                    });
  // The business number is written as text (@), keeping its leading zero and dashes.
  EXPECT_EQ(file.format(QStringLiteral("D3")).numberFormat, QStringLiteral("@"));
}

// Columns are marked text by field type alone. Numbers go through the field's displayFormat, so
// 1234000 gives '1,234,000' and a zero cost gives empty text.
TEST(GridExportData, NumberFieldsAreNotMarkedText) {
  Dataset ds(QStringLiteral("l"));
  FieldDef cost = Field("COST", FieldType::Float);
  cost.displayFormat = QStringLiteral("#,###,###,###");
  ds.defineFields({Field("MDAY"), cost});
  ds.createDataSet();
  ds.appendRecord({{QStringLiteral("MDAY"), QStringLiteral("2024.03.14")}, {QStringLiteral("COST"), 1234000.0}});
  ds.appendRecord({{QStringLiteral("MDAY"), QStringLiteral("2024.03.15")}, {QStringLiteral("COST"), 0.0}});
  DatasetModel model(&ds);
  const GridExportData data = GridExportDataOf(model);
  ASSERT_EQ(data.columns.size(), 2);
  EXPECT_TRUE(data.columns[0].text);
  EXPECT_FALSE(data.columns[1].text);
  ASSERT_EQ(data.rows.size(), 2u);
  EXPECT_EQ(data.rows[0], (QStringList{QStringLiteral("2024.03.14"), QStringLiteral("1,234,000")}));
  EXPECT_EQ(data.rows[1], (QStringList{QStringLiteral("2024.03.15"), QString()}));
}

}  // namespace
