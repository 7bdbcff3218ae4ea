// The e-tax selection list without its window (rows, order, marks) and the
// upload workbook read back as the spreadsheet application reads it.
#include "exchange/etax_upload.h"

#include <gtest/gtest.h>

#include "common/workbook.h"
#include "exchange/etax_selection.h"
#include "tests/exchange/etax_fixture.h"
#include "tests/support/xlsx_reader.h"

namespace {

using T = XlsxCell::Type;

// The supplier used by writeQuarter. Its values return in B3 and in E7:J7 of every row, and its
// number in C7 without hyphens.
const EtaxSupplier kSupplier{
    QStringLiteral("(주)한빛문구"),         QStringLiteral("김한빛"), QStringLiteral("123-45-67890"),
    QStringLiteral("sales@hanbit.example"), QStringLiteral("도소매"), QStringLiteral("문구류"),
    QStringLiteral("서울특별시 종로구 1")};

class EtaxWorkbook : public EtaxTest {
 protected:
  void SetUp() override {
    EtaxTest::SetUp();
    addQuarter();
  }
  // The workbook of the quarter's marked invoices, written and read back.
  void writeQuarter(XlsxFile* file) {
    EtaxUpload upload;
    upload.supplier = kSupplier;
    upload.from = QStringLiteral("2024.01.01");
    upload.to = QStringLiteral("2024.03.31");
    upload.invoices = ReadEtaxInvoices(db(), MarkedEtaxFcds(db(), 1, upload.from, upload.to));
    // Ends the reads with a commit, as the fixture's helpers do after each query.
    db().commit();
    ASSERT_TRUE(WriteAndRead(EtaxUploadWorkbook(upload), folder.file(QStringLiteral("upload.xlsx")), file));
  }
};

TEST_F(EtaxWorkbook, ListsTheSuppliersSalesTaxInvoicesMarkedFirst) {
  // ● first, then the marked ones, then the rest (no mark counts as none),
  // each by date and number; statements, purchases, other suppliers and
  // other periods never.
  const QStringList quarter = {"3", "1", "2", "7", "5", "9", "10", "12", "6", "8", "11", "4"};
  EXPECT_EQ(listed(QStringLiteral("2024.01.01"), QStringLiteral("2024.03.31")), quarter);
  // A period that is not one lists every sales tax invoice of the supplier.
  const QStringList all = {"3", "1", "2", "7", "23", "5", "9", "10", "12", "6", "8", "11", "4"};
  struct Case {
    const char* from;
    const char* to;
  };
  // Empty dates, a missing end, a reversed range and the 1989 start each give the full list, which
  // also holds 23, absent from the quarter.
  for (const Case& c :
       {Case{"", ""}, Case{"2024.01.01", ""}, Case{"2024.03.31", "2024.01.01"}, Case{"1989.01.01", "2024.03.31"}})
    EXPECT_EQ(listed(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), all) << c.from << " " << c.to;
  // Supplier HCD 2 lists only its own invoice 22 in those three days.
  EXPECT_EQ(listed(QStringLiteral("2024.02.02"), QStringLiteral("2024.02.04"), 2), QStringList({"22"}));
  // A trade name with an apostrophe or a date text never reaches the SQL text.
  const SqlText s = EtaxSelectionSql(1, QStringLiteral("2024.01.01"), QStringLiteral("2024.03.31"));
  // The dates are bound as parameters, so no date text appears in the SQL.
  EXPECT_FALSE(s.text().contains(QStringLiteral("2024")));
  // Only documents marked 1 are returned, in list order; the ● invoice 3 is not among them.
  EXPECT_EQ(MarkedEtaxFcds(db(), 1, QStringLiteral("2024.01.01"), QStringLiteral("2024.03.31")), QList<int>({1, 2, 7}));
}

TEST_F(EtaxWorkbook, MarksToggleBetweenNoneAndMarkedAndNeverTouchTheLockedOne) {
  struct Case {
    QVariant stored;
    int mark;
    int toggled;
  };
  // NULL and 0 both read as 0. A toggle flips 0 and 1, while 2 stays 2.
  for (const Case& c : {Case{QVariant(), 0, 1}, Case{0, 0, 1}, Case{1, 1, 0}, Case{2, 2, 2}}) {
    EXPECT_EQ(EtaxMarkOf(c.stored), c.mark) << c.stored.toString().toStdString();
    EXPECT_EQ(ToggledEtaxMark(c.mark), c.toggled) << c.mark;
  }
  // Written at once; a document that holds ● keeps it whatever is written.
  for (const auto& [fcd, mark, stays] : {std::tuple{4, 1, 1}, std::tuple{1, 0, 0}, std::tuple{3, 0, 2}}) {
    const SqlStep w = EtaxMarkWrite(fcd, mark);
    ASSERT_TRUE(ExecuteWrite(w.sql, w.params, WriteKind::Update).ok());
    EXPECT_EQ(etaxOf(fcd), stays) << fcd;
  }
}

TEST_F(EtaxWorkbook, SheetTitlesHeadingsAndFrame) {
  XlsxFile f;
  writeQuarter(&f);
  // Three sheets, only the first visible and active.
  ASSERT_EQ(f.sheetCount(), 3);
  EXPECT_EQ(f.sheet(0).name, QStringLiteral("업로드 양식"));
  EXPECT_FALSE(f.sheet(0).hidden);
  EXPECT_TRUE(f.sheet(1).hidden);
  EXPECT_TRUE(f.sheet(2).hidden);
  EXPECT_EQ(f.activeTab(), 0);
  ExpectCells(f, {
                     {"B2", T::Text, "국세청 전자세금계산서 e세로 엑셀 업로드 파일"},
                     {"B3", T::Text, "(주)한빛문구   123-45-67890"},
                     {"B4", T::Text, "2024.01.01 ~ 2024.03.31   자료:    3건"},
                 });
  EXPECT_FALSE(f.value(QStringLiteral("B5")).isEmpty());
  // Each of the four title lines is merged across B to F.
  for (const char* merged : {"B2:F2", "B3:F3", "B4:F4", "B5:F5"}) EXPECT_TRUE(f.isMerged(QString::fromLatin1(merged)));

  // The 59 headings of row 6 with their widths, centred on grey; BH after them.
  struct Heading {
    const char* heading;
    double width;
  };
  QList<Heading> headings = {{"종류", 2},        {"작성일자", 7},      {"공급자번호", 8},   {"종번호", 3},
                             {"공급자상호", 20}, {"공급자성명", 10},   {"공급자주소", 40},  {"공급자업태", 15},
                             {"공급자종목", 15}, {"공급자이메일", 17}, {"받는자번호", 8},   {"종번호", 3},
                             {"받는자상호", 20}, {"받는자성명", 10},   {"받는자주소", 40},  {"받는자업태", 15},
                             {"받는자종목", 15}, {"받는자메일1", 17},  {"받는자메일2", 10}, {"공급가액", 10},
                             {"세 액", 10},      {"비 고", 10}};
  const QStringList group = {"일자", "품목", "규격", "수량", "단가", "공급가액", "세액", "비고"};
  const double groupWidths[] = {3, 15, 10, 5, 8, 10, 10, 8};
  // The names are kept in a list filled completely before headings takes their constData pointers,
  // so those pointers stay valid.
  QList<QByteArray> names;
  for (int g = 1; g <= 4; ++g)
    for (int i = 0; i < 8; ++i) names.append((group[i] + QString::number(g)).toUtf8());
  for (int i = 0; i < names.size(); ++i) headings.append({names[i].constData(), groupWidths[i % 8]});
  headings.append({{"현금", 10}, {"수표", 10}, {"어음", 10}, {"외상미수금", 10}, {"기타", 3}});
  ASSERT_EQ(headings.size(), 59);
  for (int c = 1; c <= 59; ++c) {
    const QString at = ColumnLetters(c) + QStringLiteral("6");
    EXPECT_EQ(f.cell(at).type, T::Text) << at.toStdString();
    EXPECT_EQ(f.value(at), QString::fromUtf8(headings[c - 1].heading)) << at.toStdString();
    EXPECT_DOUBLE_EQ(f.columnWidth(c), headings[c - 1].width) << at.toStdString();
    const XlsxFormat h = f.format(at);
    EXPECT_EQ(h.hAlign, QStringLiteral("center")) << at.toStdString();
    EXPECT_EQ(h.fill, QStringLiteral("C0C0C0")) << at.toStdString();
  }
  // Column 60 (BH) has a width of 3 but no heading.
  EXPECT_DOUBLE_EQ(f.columnWidth(60), 3);
  EXPECT_TRUE(f.value(QStringLiteral("BH6")).isEmpty());

  // Font, alignment and row height everywhere; lines black in the table,
  // white around it (so no grid shows).
  const XlsxFormat data = f.format(QStringLiteral("M7"));
  EXPECT_EQ(data.font, QStringLiteral("굴림"));
  EXPECT_EQ(data.size, 9);
  EXPECT_EQ(data.vAlign, QStringLiteral("center"));
  EXPECT_DOUBLE_EQ(f.rowHeight(7), 17);
  EXPECT_DOUBLE_EQ(f.rowHeight(40), 17);
  const XlsxLine hair{QStringLiteral("hair"), QStringLiteral("000000")};
  // A6, BG6, A9 and BG9 are the corners of the table: heading row 6 and three invoice rows. AD8
  // lies inside it.
  for (const char* framed : {"A6", "BG6", "A9", "BG9", "AD8"}) {
    const XlsxFormat x = f.format(QString::fromLatin1(framed));
    EXPECT_EQ(x.left, hair) << framed;
    EXPECT_EQ(x.right, hair) << framed;
    EXPECT_EQ(x.top, hair) << framed;
    EXPECT_EQ(x.bottom, hair) << framed;
  }
  EXPECT_EQ(f.format(QStringLiteral("C5")).bottom, hair);
  // Row 10 below the table, column BH to its right and the title area carry white lines.
  for (const char* white : {"A10", "BG10", "BH7", "BH9", "C3"}) {
    const XlsxFormat x = f.format(QString::fromLatin1(white));
    EXPECT_EQ(x.bottom.color, QStringLiteral("FFFFFF")) << white;
    EXPECT_EQ(x.right.color, QStringLiteral("FFFFFF")) << white;
  }
  // Page setup: A4 across, margins 80, 60 and 47 points.
  const XlsxSheet& s = f.sheet(0);
  EXPECT_EQ(s.paperSize, 9);
  EXPECT_EQ(s.orientation, QStringLiteral("landscape"));
  // Margins are stored in inches, so 80 points is 80 / 72.
  EXPECT_NEAR(s.margins.value(QStringLiteral("left")), 80.0 / 72, 1e-6);
  EXPECT_NEAR(s.margins.value(QStringLiteral("top")), 60.0 / 72, 1e-6);
  EXPECT_NEAR(s.margins.value(QStringLiteral("bottom")), 47.0 / 72, 1e-6);
}

TEST_F(EtaxWorkbook, EveryColumnOfAnInvoiceRowAsText) {
  XlsxFile f;
  writeQuarter(&f);
  // Row 7: four lines, a business receiver, paid. Numbers and dates are
  // text; the lines' remarks are taken as typed (123 a number).
  ExpectCells(f, {
                     {"A7", T::Text, "01"},
                     {"B7", T::Text, "20240105"},
                     {"C7", T::Text, "1234567890"},
                     {"D7", T::None, ""},
                     {"E7", T::Text, "(주)한빛문구"},
                     {"F7", T::Text, "김한빛"},
                     {"G7", T::Text, "서울특별시 종로구 1"},
                     {"H7", T::Text, "도소매"},
                     {"I7", T::Text, "문구류"},
                     {"J7", T::Text, "sales@hanbit.example"},
                     {"K7", T::Text, "1234567890"},
                     {"L7", T::None, ""},
                     {"M7", T::Text, "받는상사1"},
                     {"N7", T::Text, "대표1"},
                     {"O7", T::Text, "부산시 중구 1"},
                     {"P7", T::Text, "도소매"},
                     {"Q7", T::Text, "문구"},
                     {"R7", T::Text, "buyer1@example.com"},
                     {"S7", T::None, ""},
                     {"T7", T::Text, "1234000"},
                     {"U7", T::Text, "123400"},
                     {"V7", T::Text, "비고1"},
                     // line 1
                     {"W7", T::Text, "05"},
                     {"X7", T::Text, "복사용지 A4"},
                     {"Y7", T::Text, "80g"},
                     {"Z7", T::Text, "10"},
                     {"AA7", T::Text, "25000"},
                     {"AB7", T::Text, "250000"},
                     {"AC7", T::Text, "25000"},
                     {"AD7", T::None, ""},
                     // line 2: quantity 0 shows 1, unit price 0 the supply value
                     {"AE7", T::Text, "05"},
                     {"AF7", T::Text, "토너"},
                     {"AG7", T::Text, "BK-01"},
                     {"AH7", T::Text, "1"},
                     {"AI7", T::Text, "500000"},
                     {"AJ7", T::Text, "500000"},
                     {"AK7", T::Text, "50000"},
                     {"AL7", T::Text, "반품분"},
                     // line 3
                     {"AM7", T::Text, "05"},
                     {"AN7", T::Text, "볼펜"},
                     {"AO7", T::None, ""},
                     {"AP7", T::Text, "2.5"},
                     {"AQ7", T::Text, "1200"},
                     {"AR7", T::Text, "3000"},
                     {"AS7", T::Text, "300"},
                     {"AT7", T::Number, "123"},
                     // line 4
                     {"AU7", T::Text, "05"},
                     {"AV7", T::Text, "파일"},
                     {"AW7", T::Text, "A4/30"},
                     {"AX7", T::Text, "481"},
                     {"AY7", T::Text, "1000"},
                     {"AZ7", T::Text, "481000"},
                     {"BA7", T::Text, "48100"},
                     {"BB7", T::None, ""},
                     {"BC7", T::Text, "1357400"},
                     {"BD7", T::Text, "0"},
                     {"BE7", T::Text, "0"},
                     {"BF7", T::Text, "0"},
                     {"BG7", T::Text, "01"},
                 });
  // Row 8: a resident receiver (its 13 digits), no tax, 청구, one line.
  ExpectCells(f, {
                     {"A8", T::Text, "02"},         {"B8", T::Text, "20240210"},
                     {"C8", T::Text, "1234567890"}, {"K8", T::Text, "8001011234567"},
                     {"M8", T::Text, "받는상사2"},  {"T8", T::Text, "50000"},
                     {"U8", T::Text, "0"},          {"W8", T::Text, "10"},
                     {"X8", T::Text, "품목1"},      {"Y8", T::None, ""},
                     {"Z8", T::Text, "1"},          {"AA8", T::Text, "50000"},
                     {"AB8", T::Text, "50000"},     {"AC8", T::Text, "0"},
                     {"AE8", T::None, ""},          {"AF8", T::None, ""},
                     {"AU8", T::None, ""},          {"BC8", T::Text, "50000"},
                     {"BG8", T::Text, "02"},
                 });
  // The third marked invoice; nothing after it.
  EXPECT_EQ(f.value(QStringLiteral("M9")), QStringLiteral("받는상사7"));
  // Three marked invoices fill rows 7 to 9, so row 10 is empty.
  EXPECT_EQ(f.cell(QStringLiteral("A10")).type, T::None);
  EXPECT_EQ(f.cell(QStringLiteral("M10")).type, T::None);
}

// The item lines carry unit price, supply and tax as stored, decimals and
// all, as the header's amounts do; the lines come in the order they were
// written, whatever order the engine keeps them in.
TEST_F(EtaxWorkbook, ItemLinesKeepTheirStoredDecimalsInTheirStoredOrder) {
  // Added last in the quarter by date, so this invoice is the fourth marked one and lands in row
  // 10.
  AddEtaxDoc(db(), {.fcd = 40,
                    .mday = QStringLiteral("2024.03.30"),
                    .etax = 1,
                    .cost = 1000.5,
                    .vat = 100.05,
                    .lines = 0,
                    .items = {{QStringLiteral("첫째"), QString(), 3, 333.5, 1000.5, 100.05, QString()},
                              {QStringLiteral("둘째"), QString(), 0, 0, 0.25, 0.0125, QString()}}});
  // The first line written again: stored after the second, still the first.
  db().execute(QStringLiteral("delete from DUTYSLST where SCD=40 and ORDERF=1"));
  db().execute(QStringLiteral("insert into DUTYSLST (HCD, SCD, MDAY, NAME, INO, COST, VAT, MMNY, TAG, TG, ORDERF) "
                              "values (1, 40, '2024.03.30', :NAME, 3, 333.5, 100.05, 1000.5, 'F', 2, 1)"),
               {{QStringLiteral("NAME"), QStringLiteral("첫째")}});
  db().commit();
  XlsxFile f;
  writeQuarter(&f);
  ExpectCells(f, {
                     {"M10", T::Text, "받는상사40"},
                     {"T10", T::Text, "1000.5"},
                     {"U10", T::Text, "100.05"},
                     {"X10", T::Text, "첫째"},
                     {"AA10", T::Text, "333.5"},
                     {"AB10", T::Text, "1000.5"},
                     {"AC10", T::Text, "100.05"},
                     {"AF10", T::Text, "둘째"},
                     {"AI10", T::Text, "0.25"},  // no unit price: the supply value
                     {"AJ10", T::Text, "0.25"},
                     {"AK10", T::Text, "0.0125"},
                 });
}

TEST_F(EtaxWorkbook, ReceiverNumbers) {
  struct Case {
    int nnew;
    const char* stored;
    const char* written;
  };
  // Business numbers (nnew 0) lose hyphens and surrounding spaces, giving 10 digits. Individuals
  // (nnew 1) lose a leading P and hyphens, giving 13 digits.
  for (const Case& c : {Case{0, "123-45-67890", "1234567890"}, Case{1, "P8001011234567", "8001011234567"},
                        // An individual's number stored without its marker keeps every digit.
                        Case{1, "800101-1234567", "8001011234567"}, Case{0, " 123-45-67890 ", "1234567890"}}) {
    StoredHeader h;
    h.nnew = PartyType(c.nnew);
    h.nbsinsno = QString::fromLatin1(c.stored);
    EXPECT_EQ(EtaxReceiverNumber(h), QString::fromLatin1(c.written)) << c.stored;
  }
}

TEST_F(EtaxWorkbook, AHundredInvoicesFillRowsSevenTo106) {
  EtaxUpload upload;
  upload.supplier = kSupplier;
  EtaxInvoice one;
  one.header.mday = QStringLiteral("2024.01.05");
  one.header.vat = Money::FromWon(10);
  // kEtaxUploadLimit copies of one invoice, each with its own trade name, so each row can be told
  // apart.
  for (int k = 0; k < kEtaxUploadLimit; ++k) {
    one.header.nsangho = QStringLiteral("상사%1").arg(k + 1);
    upload.invoices.append(one);
  }
  XlsxFile f;
  ASSERT_TRUE(WriteAndRead(EtaxUploadWorkbook(upload), folder.file(QStringLiteral("hundred.xlsx")), &f));
  EXPECT_EQ(f.value(QStringLiteral("M7")), QStringLiteral("상사1"));
  EXPECT_EQ(f.value(QStringLiteral("M106")), QStringLiteral("상사100"));
  EXPECT_EQ(f.cell(QStringLiteral("A107")).type, T::None);
  // The last row keeps the black hair line and row 107 gets the white one, so the frame follows
  // the invoice count.
  EXPECT_EQ(f.format(QStringLiteral("A106")).bottom, (XlsxLine{QStringLiteral("hair"), QStringLiteral("000000")}));
  EXPECT_EQ(f.format(QStringLiteral("A107")).bottom.color, QStringLiteral("FFFFFF"));
  // The count is padded to four characters: " 100" here, against "   3" for the quarter.
  EXPECT_TRUE(f.value(QStringLiteral("B4")).endsWith(QStringLiteral("자료:  100건")));
}

}  // namespace
