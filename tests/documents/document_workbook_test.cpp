/*
 * Builds tax invoice, statement and quotation workbooks from sample documents, writes each to an
 * xlsx file under a temporary program folder and reads it back to check cell values and types,
 * merges, fonts, frame lines, column widths, row heights and the seal picture. The fixture's write
 * helper does the write-and-read round trip into its file member, so every check after a write
 * looks at the parsed file; only the seal anchor of the quotation is read from the in-memory
 * Workbook. The statement tests also pin StatementTotalsRow, which chooses between a twelve-line
 * and a thirty-line form. SealTest works against a database fixture: it rewrites the seal row,
 * then checks that PrepareSealPicture and ExportDocumentWorkbook follow the supplier's seal
 * setting and report through the fake interaction.
 */
#include "documents/document_workbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "documents/seal_picture.h"
#include "editors/editor_workbooks.h"
#include "store/supplier.h"
#include "tests/documents/store_flow_fixture.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/pictures.h"
#include "tests/support/program_fixture.h"
#include "tests/support/xlsx_reader.h"
#include "widgets/workbook_writer.h"

namespace {

using T = XlsxCell::Type;

// Builds a party block in which only the number and trade name vary; the representative, address,
// business type and item are fixed, so the cells checked for them (Q6, AH8) hold the same text in
// every test.
PartyBlock Party(const char* number, const char* name) {
  PartyBlock p;
  // The literals are UTF-8 char arrays, so they are converted with fromUtf8 to keep the Hangul
  // intact.
  p.number = QString::fromUtf8(number);
  p.tradeName = QString::fromUtf8(name);
  p.representative = QStringLiteral("김대표");
  p.address = QStringLiteral("서울시 중구 1-2");
  p.businessType = QStringLiteral("도소매");
  p.businessItem = QStringLiteral("문구");
  return p;
}

// Writes the workbook and reads it back.
class DocumentWorkbookTest : public ::testing::Test {
 protected:
  // A temporary program folder; write() places its output at WorkData/d.xlsx inside it, so each
  // call overwrites the last file.
  TempProgramFolder program;
  // Records the messages, file openings and beeps that the code under test would show, for the
  // SealTest checks at the end.
  FakeInteraction ui;
  // The parsed read-back of the last written workbook; every value, merge and format check queries
  // it.
  XlsxFile file;

  void write(const Workbook& book) {
    // ASSERT inside a helper returns only from write(), so the calling test carries on and its
    // later checks see whatever file then holds.
    ASSERT_TRUE(WriteAndRead(book, program.file(QStringLiteral("WorkData/d.xlsx")), &file));
  }

  // A sales tax invoice of 14 March 2024 to an individual: a line of two
  // pens at no price, and a line of 1,234,000 won with its tax.
  static Document Invoice() {
    // The date is given as dotted text; the sheet later shows the year as the text "24" and the
    // month and day as the numbers 3 and 14.
    Document d(DocumentKind::TaxInvoice);
    d.date = QStringLiteral("2024.03.14");
    d.supplier = Party("123-45-67890", "(주)가나상사");
    d.receiver = Party("800101-1234567", "홍길동");
    d.partnerType = PartyType::Individual;
    d.remark = QStringLiteral("3월분");
    // The line date "05/20" ends up split across two separate text cells, "05" in B13 and "20" in
    // C13.
    EXPECT_TRUE(d.setCell(0, LineField::Date, QStringLiteral("05/20")));
    EXPECT_TRUE(d.setCell(0, LineField::Item, QStringLiteral("볼펜")));
    // A quantity with no price: the sheet must show 2 in U13 but leave the price, supply and tax
    // cells empty rather than zero.
    EXPECT_TRUE(d.setCell(0, LineField::Quantity, QStringLiteral("2")));
    EXPECT_TRUE(d.setCell(1, LineField::Item, QStringLiteral("복사지")));
    // Entering the supply 1,234,000 also yields the tax of 123,400 that the sheet shows in AG14,
    // which is 10 percent of the supply.
    EXPECT_TRUE(d.enterSupply(1, QStringLiteral("1234000")));
    // The cash payment equals supply plus tax, 1,234,000 + 123,400 = 1,357,400, so the cash box
    // and the grand total hold the same number and the other payment boxes stay empty.
    EXPECT_TRUE(d.setPayment(PaymentSplit::Cash, QStringLiteral("1357400")));
    return d;
  }
};

// A sales invoice with a footer and a 40x40 seal must produce one sheet carrying every part of the
// document together with the seal picture.
TEST_F(DocumentWorkbookTest, TaxInvoiceWorksheetCarriesTheDocument) {
  DocumentSheetOptions options;
  options.footer = QStringLiteral("상호명 전화");
  options.seal = PngPicture(40, 40, Qt::red);
  write(TaxInvoiceWorkbook(Invoice(), options));
  // The tax invoice workbook holds exactly one sheet.
  ASSERT_EQ(file.sheetCount(), 1);
  EXPECT_EQ(file.sheet(0).name, QStringLiteral("세금계산서"));

  // Each entry names a cell, the type it must have and its text; None means the cell is absent or
  // empty.
  ExpectCells(file, {
                        {"B2", T::Text, "(별지 제 11호 서식)"},
                        {"B3", T::Text, "세  금  계  산  서"},
                        {"S3", T::Text, "(공급받는자보관용)"},
                        {"AJ4", T::Text, "-"},
                        {"AH3", T::None, ""},
                        // party blocks; the individual receiver shows the resident number
                        {"F5", T::Text, "123-45-67890"},
                        {"F6", T::Text, "(주)가나상사"},
                        {"Q6", T::Text, "김대표"},
                        {"Z5", T::Text, "800101-1234567"},
                        {"Z6", T::Text, "홍길동"},
                        {"AH8", T::Text, "문구"},
                        // date: the year kept as text, month and day taken as numbers
                        {"B11", T::Text, "24"},
                        {"D11", T::Number, "3"},
                        {"E11", T::Number, "14"},
                        // 1,234,000 in the eleven supply boxes and its blank count
                        {"F11", T::Text, "④"},
                        {"J11", T::Text, " "},
                        {"K11", T::Text, " "},
                        {"L11", T::Text, " "},
                        {"M11", T::Text, " "},
                        {"N11", T::Number, "1"},
                        {"O11", T::Number, "2"},
                        {"P11", T::Number, "3"},
                        {"Q11", T::Number, "4"},
                        {"R11", T::Number, "0"},
                        {"S11", T::Number, "0"},
                        {"T11", T::Number, "0"},
                        // 123,400 in the ten tax boxes
                        {"V11", T::Text, " "},
                        {"Z11", T::Number, "1"},
                        {"AE11", T::Number, "0"},
                        {"J10", T::Text, "백"},
                        {"T10", T::Text, "일"},
                        {"V10", T::Text, "십"},
                        {"AF10", T::Text, "3월분"},
                        // line 1: the date split into text month and day; a quantity without a
                        // price shows no zeros
                        {"B13", T::Text, "05"},
                        {"C13", T::Text, "20"},
                        {"D13", T::Text, "볼펜"},
                        {"U13", T::Number, "2"},
                        {"X13", T::None, ""},
                        {"AB13", T::None, ""},
                        {"AG13", T::None, ""},
                        // line 2: amounts become numbers
                        {"D14", T::Text, "복사지"},
                        {"AB14", T::Number, "1234000"},
                        {"AG14", T::Number, "123400"},
                        {"U14", T::None, ""},
                        {"B14", T::None, ""},
                        // row 17 and the totals: grand total and cash, the zero parts empty
                        {"D17", T::None, ""},
                        {"B19", T::Number, "1357400"},
                        {"I19", T::Number, "1357400"},
                        {"O19", T::None, ""},
                        {"AA19", T::None, ""},
                        {"AG18", T::Text, "이 금액을 영수함"},
                        {"B20", T::Text, "상호명 전화"},
                    });

  // Each range is checked by its exact A1 text, so a merge that starts or ends one cell off fails
  // here and prints the range.
  for (const char* merged :
       {"B2:G2",     "B3:R4",   "S3:AC4",    "AD3:AG4", "AH3:AJ3",   "AK3:AN3",   "B5:B8",     "U5:U8",
        "F5:T5",     "Z5:AN5",  "F6:N6",     "AK6:AN6", "B11:C11",   "F11:I11",   "AF10:AN11", "D13:O13",
        "AK16:AN16", "D17:O17", "AG17:AJ17", "B19:H19", "AA19:AF19", "AG18:AN19", "B20:AN20",  "U9:U11"})
    EXPECT_TRUE(file.isMerged(QString::fromUtf8(merged))) << merged;
  // The month and day of a line date stay in two unmerged cells, unlike the merged B11:C11 of the
  // header date.
  EXPECT_FALSE(file.isMerged(QStringLiteral("B13:C13")));

  // The title is 18-point bold, right-aligned and navy, while the party number below is 13-point
  // bold black.
  const XlsxFormat title = file.format(QStringLiteral("B3"));
  EXPECT_EQ(title.size, 18);
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.hAlign, QStringLiteral("right"));
  EXPECT_EQ(title.color, QStringLiteral("000080"));
  const XlsxFormat number = file.format(QStringLiteral("F5"));
  EXPECT_EQ(number.size, 13);
  EXPECT_TRUE(number.bold);
  EXPECT_EQ(number.color, QStringLiteral("000000"));
  // Only the first digit box of each is black.
  EXPECT_EQ(file.format(QStringLiteral("J11")).color, QStringLiteral("000000"));
  EXPECT_EQ(file.format(QStringLiteral("K11")).color, QStringLiteral("000080"));
  EXPECT_EQ(file.format(QStringLiteral("V11")).color, QStringLiteral("000000"));
  EXPECT_EQ(file.format(QStringLiteral("W11")).color, QStringLiteral("000080"));
  // Long trade names wrap inside their left-aligned merged box rather than spilling over.
  EXPECT_EQ(file.format(QStringLiteral("F6")).hAlign, QStringLiteral("left"));
  EXPECT_TRUE(file.format(QStringLiteral("F6")).wrap);
  EXPECT_EQ(file.format(QStringLiteral("AB14")).hAlign, QStringLiteral("right"));
  // Line amounts use a thousands-separated number format, while the grand total in B19 uses a won
  // format that also covers negative amounts.
  EXPECT_EQ(file.format(QStringLiteral("AB14")).numberFormat, QStringLiteral("#,##0"));
  EXPECT_EQ(file.format(QStringLiteral("B19")).numberFormat, QStringLiteral("\"₩\"#,##0;\\-\"₩\"#,##0"));
  EXPECT_EQ(file.format(QStringLiteral("B20")).hAlign, QStringLiteral("left"));
  // A cell far outside the form still carries the sheet's font, so the default font applies to the
  // whole sheet and not only to the written cells.
  EXPECT_EQ(file.format(QStringLiteral("AM30")).font, QStringLiteral("굴림"));

  // Frame lines: the outer frame thin, the inner lines hairline, the lines
  // beside the title white, outside the form white.
  const XlsxLine thin{QStringLiteral("thin"), QStringLiteral("000080")};
  const XlsxLine hair{QStringLiteral("hair"), QStringLiteral("000080")};
  const XlsxLine white{QStringLiteral("thin"), QStringLiteral("FFFFFF")};
  // Borders are read per cell side; the thin navy lines mark the outer frame and the main
  // dividers, the hairlines the inner grid.
  EXPECT_EQ(file.format(QStringLiteral("B10")).left, thin);
  EXPECT_EQ(file.format(QStringLiteral("AN15")).right, thin);
  EXPECT_EQ(file.format(QStringLiteral("X19")).bottom, thin);
  EXPECT_EQ(file.format(QStringLiteral("G3")).top, thin);  // under row 2
  EXPECT_EQ(file.format(QStringLiteral("X15")).left, hair);
  EXPECT_EQ(file.format(QStringLiteral("E10")).right, thin);
  EXPECT_EQ(file.format(QStringLiteral("AC9")).top, thin);
  // White lines around the title boxes and beyond column AN hide the grid there, so the form looks
  // free-standing.
  EXPECT_EQ(file.format(QStringLiteral("R3")).right, white);
  EXPECT_EQ(file.format(QStringLiteral("S4")).left, white);
  EXPECT_EQ(file.format(QStringLiteral("AP10")).left, white);

  // Column and row indexes are 1-based: 3 is column C and 4 is row 4.
  EXPECT_DOUBLE_EQ(file.columnWidth(3), 1);
  EXPECT_DOUBLE_EQ(file.columnWidth(4), 2);
  EXPECT_DOUBLE_EQ(file.columnWidth(5), 2);
  EXPECT_DOUBLE_EQ(file.rowHeight(4), 15);
  for (int row : {5, 6, 7, 8, 11}) EXPECT_DOUBLE_EQ(file.rowHeight(row), 24) << row;

  // The seal of a sales document.
  ASSERT_EQ(file.sheet(0).pictures.size(), 1);
  // The picture's stored bytes decode back to the 40x40 seal that was passed in, so the seal is
  // written at its own size.
  EXPECT_EQ(QImage::fromData(file.sheet(0).pictures[0].media).size(), QSize(40, 40));
}

// With receipt cleared the closing words become the claim text, and a purchase gets no picture
// even though a seal is supplied.
TEST_F(DocumentWorkbookTest, TaxInvoiceChoicesAndTheSealRule) {
  Document d = Invoice();
  d.receipt = false;
  d.direction = TradeDirection::Purchase;
  d.partnerType = PartyType::Business;
  DocumentSheetOptions options;
  options.seal = PngPicture(10, 10, Qt::red);
  write(TaxInvoiceWorkbook(d, options));
  EXPECT_EQ(file.value(QStringLiteral("AG18")), QStringLiteral("이 금액을 청구함"));
  EXPECT_TRUE(file.sheet(0).pictures.isEmpty());  // a purchase never carries the seal
}

// A statement whose last filled line is the twelfth (index 11) uses the short form: lines in rows
// 10 to 21, totals in row 22 and the footer in row 23.
TEST_F(DocumentWorkbookTest, StatementShortFormHasTwelveLines) {
  Document d(DocumentKind::Statement);
  d.date = QStringLiteral("2024.03.14");
  d.supplier = Party("123-45-67890", "(주)가나상사");
  d.receiver = Party("800101-1234567", "홍길동");
  d.partnerType = PartyType::Individual;
  ASSERT_TRUE(d.setCell(0, LineField::Date, QStringLiteral("05/20")));
  ASSERT_TRUE(d.setCell(0, LineField::Item, QStringLiteral("볼펜")));
  ASSERT_TRUE(d.setCell(0, LineField::Unit, QStringLiteral("EA")));
  ASSERT_TRUE(d.enterQuantity(0, QStringLiteral("3")));
  ASSERT_TRUE(d.enterUnitPrice(0, QStringLiteral("1000")));
  // Index 11 is the last line of the short form and lands in row 21, so the form does not switch
  // to the long one.
  ASSERT_TRUE(d.setCell(11, LineField::Item, QStringLiteral("열두째")));
  DocumentSheetOptions options;
  options.footer = QStringLiteral("명세서 꼬리말");
  // The receiver business number given in the options takes the Q5 field in place of the
  // receiver's own resident number.
  options.receiverBusinessNumber = QStringLiteral("111-22-33333");
  options.seal = PngPicture(10, 10, Qt::red);
  // The totals row is computed from the document alone, before any sheet is written.
  ASSERT_EQ(StatementTotalsRow(d), 22);
  write(StatementWorkbook(d, options));
  EXPECT_EQ(file.sheet(0).name, QStringLiteral("거래명세서"));

  ExpectCells(file, {
                        {"H2", T::Text, "거  래  명  세  표"},
                        {"H4", T::Text, "(공급받는자 보관용)"},
                        {"B4", T::Text, "    No."},
                        {"F5", T::Text, "123-45-67890"},
                        {"Q5", T::Text, "111-22-33333"},  // the business number field, not the resident number
                        {"Q6", T::Text, "홍길동"},
                        {"B9", T::Text, "날  짜"},
                        {"W9", T::Text, "비고"},
                        {"B10", T::Text, "05/20"},
                        {"E10", T::Text, "볼펜"},
                        {"N10", T::Text, "EA"},
                        {"P10", T::Number, "3"},
                        {"Q10", T::Number, "1000"},
                        {"S10", T::Number, "3000"},
                        {"U10", T::Number, "300"},
                        {"P11", T::None, ""},
                        {"S11", T::None, ""},
                        {"E21", T::Text, "열두째"},
                        {"B22", T::Text, "미수금"},
                        {"I22", T::Text, "금액"},
                        {"J22", T::Number, "3000"},
                        {"O22", T::Number, "300"},
                        {"S22", T::Number, "3300"},
                        {"U22", T::Text, "인수자         (인)"},
                        {"B23", T::Text, "명세서 꼬리말"},
                        {"E24", T::None, ""},
                    });
  for (const char* merged : {"H2:R2", "H3:R3", "T4:W4", "B5:B8", "N5:N8", "F5:M5", "Q5:W5", "V6:W6", "B9:D9", "E10:I10",
                             "U21:V21", "B22:D22", "E22:H22", "J22:L22", "O22:Q22", "S22:T22", "U22:W22", "B23:W23"})
    EXPECT_TRUE(file.isMerged(QString::fromUtf8(merged))) << merged;
  EXPECT_EQ(file.format(QStringLiteral("H2")).font, QStringLiteral("명조"));
  EXPECT_EQ(file.format(QStringLiteral("H2")).size, 18);
  // The blue-filled cells are the headed number and amount boxes; U22, which holds the receiver's
  // signature text, has no fill.
  EXPECT_EQ(file.format(QStringLiteral("T4")).fill, QStringLiteral("7BB6D5"));
  EXPECT_EQ(file.format(QStringLiteral("J22")).fill, QStringLiteral("7BB6D5"));
  EXPECT_EQ(file.format(QStringLiteral("J22")).hAlign, QStringLiteral("right"));
  EXPECT_EQ(file.format(QStringLiteral("U22")).fill, QString());
  const XlsxLine thin{QStringLiteral("thin"), QStringLiteral("000080")};
  EXPECT_EQ(file.format(QStringLiteral("K22")).bottom, thin);
  EXPECT_EQ(file.format(QStringLiteral("W12")).right, thin);
  EXPECT_EQ(file.format(QStringLiteral("K5")).top, thin);  // under row 4
  EXPECT_EQ(file.format(QStringLiteral("K23")).top, thin);
  // The footer row is closed by a thin line above and a white line below, so nothing visible
  // frames it from beneath.
  EXPECT_EQ(file.format(QStringLiteral("K23")).bottom, (XlsxLine{QStringLiteral("thin"), QStringLiteral("FFFFFF")}));
  // Widths for columns A to W in order; the loop compares each one to column c + 1.
  const double widths[] = {1, 1, 1, 2, 1, 5, 2, 2, 4, 4, 2, 1, 2, 1, 1, 4, 1, 4, 4, 4, 4, 1, 5};  // A..W
  for (int c = 0; c < 23; ++c) EXPECT_DOUBLE_EQ(file.columnWidth(c + 1), widths[c]) << c;
  // The short-form totals row 22 is 21 points tall, the same height the long form gives its totals
  // row 40.
  for (const auto& [row, height] : std::initializer_list<std::pair<int, double>>{
           {2, 21}, {3, 5}, {4, 15}, {5, 21}, {8, 21}, {9, 16}, {21, 16}, {22, 21}})
    EXPECT_DOUBLE_EQ(file.rowHeight(row), height) << row;
  ASSERT_EQ(file.sheet(0).pictures.size(), 1);
}

// Any filled line after the twelfth switches the statement to the long form, with thirty lines in
// rows 10 to 39, totals in row 40 and the footer in row 41.
TEST_F(DocumentWorkbookTest, StatementLongFormWhenALaterLineIsFilled) {
  // One document per case: a single cell is set, then the totals row is compared.
  struct Case {
    int line;  // 0-based grid row filled
    LineField field;
    const char* text;
    int totals;
  };
  const Case cases[] = {
      {12, LineField::Item, "열셋째", 40}, {12, LineField::Standard, "A4", 40},   {12, LineField::Supply, "500", 40},
      {13, LineField::Item, "열넷째", 40},  // a filled line after an empty 13th still gets the long form
      {29, LineField::Tax, "10", 40},      {12, LineField::Remark, "비고만", 22},  // a remark alone is no line
      {11, LineField::Item, "열둘째", 22},
  };
  // A fresh document per case keeps an earlier case's cell from deciding the form of the next.
  for (const Case& c : cases) {
    Document d(DocumentKind::Statement);
    ASSERT_TRUE(d.setCell(c.line, c.field, QString::fromUtf8(c.text)));
    EXPECT_EQ(StatementTotalsRow(d), c.totals) << c.line << " " << c.text;
  }
  Document d(DocumentKind::Statement);
  // Index 29 is the last line of the long form and lands in row 39, just above the totals row 40.
  ASSERT_TRUE(d.setCell(29, LineField::Item, QStringLiteral("서른째")));
  // A purchase again drops the seal, checked by the empty picture list at the end.
  d.direction = TradeDirection::Purchase;
  DocumentSheetOptions options;
  options.footer = QStringLiteral("꼬리말");
  options.seal = PngPicture(10, 10, Qt::red);
  write(StatementWorkbook(d, options));
  ExpectCells(file, {{"E39", T::Text, "서른째"}, {"B40", T::Text, "미수금"}, {"B41", T::Text, "꼬리말"}});
  EXPECT_TRUE(file.isMerged(QStringLiteral("B41:W41")));
  // Row 40, the long-form totals row, gets the same 21-point height as row 22 in the short form.
  EXPECT_DOUBLE_EQ(file.rowHeight(40), 21);
  EXPECT_TRUE(file.sheet(0).pictures.isEmpty());
}

// A quotation of 27 May 2007: a row of 2.5 at 1,000 won, a row holding only
// a remark, a row of no quantity at a price; three memo lines.
Quotation SampleQuotation() {
  // Three filled rows cover the edge cases: a fractional quantity, a remark with nothing else, and
  // a price with a zero quantity.
  Quotation q = Quotation::New(QDate(2007, 5, 27));
  q.customer = QStringLiteral("(주)한빛상사");
  q.contact = QStringLiteral("김담당");
  q.address = QStringLiteral("서울시 중구 1-2");
  q.telephone = QStringLiteral("0212345678");
  q.memo = {QStringLiteral("첫째 줄"), QStringLiteral("둘째 줄"), QStringLiteral("셋째 줄")};
  q.lines[0].item = QStringLiteral("볼펜");
  q.lines[0].unit = QStringLiteral("EA");
  q.lines[0].quantity = QStringLiteral("2.5");
  // 2.5 at 1,000 won gives the 2,500 amount that J15 shows and that the amount line spells out.
  q.lines[0].unitPrice = Money::FromWon(1000);
  q.lines[1].remark = QStringLiteral("비고만");
  q.lines[2].item = QStringLiteral("복사지");
  q.lines[2].quantity = QStringLiteral("0");
  q.lines[2].unitPrice = Money::FromWon(1000);
  // recalculate must report nothing for this sample, so the derived amounts are in place before
  // the sheet is built.
  EXPECT_TRUE(q.recalculate().isEmpty());
  return q;
}

// The options supply the supplier block, the representative, the telephone number, the two free
// lines and a 40x40 seal.
TEST_F(DocumentWorkbookTest, QuotationWorksheetCarriesTheQuotationAndTheSettings) {
  QuotationSheetOptions options;
  options.seal = PngPicture(40, 40, Qt::red);
  options.supplierName = QStringLiteral("우리상사");
  options.representative = QStringLiteral("홍 길 동");
  options.telephone = QStringLiteral("02-123-4567");
  options.lineA = QStringLiteral("사업자번호 123-45-67890");
  options.lineB = QStringLiteral("서울시 종로구");
  const Quotation q = SampleQuotation();
  // The workbook is kept after writing so that the seal's anchor offsets can be read from it at
  // the end.
  const Workbook book = QuotationWorkbook(q, options);
  write(book);
  ASSERT_EQ(file.sheetCount(), 1);
  EXPECT_EQ(file.sheet(0).name, QStringLiteral("견적서"));

  // Row numbers count grid positions, not filled rows: the remark-only second row shows no number,
  // yet the third row still shows " 3".
  ExpectCells(file, {
                        {"B2", T::Text, "見       積        書"},
                        {"B5", T::Text, "(주)한빛상사  귀하"},
                        {"B6", T::Text, "담    당"},
                        {"D6", T::Text, "  김담당"},
                        {"D7", T::Text, "  서울시 중구 1-2"},
                        {"D8", T::Text, " 2007년05월27일"},
                        {"E8", T::Text, "전  화"},
                        {"F8", T::Text, "0212345678"},  // as typed, the leading zero kept
                        {"H5", T::Text, "우리상사"},
                        {"H6", T::Text, "사업자번호 123-45-67890"},
                        {"H7", T::Text, "대     표 :    홍    길    동   [印]"},
                        {"H8", T::Text, "서울시 종로구"},
                        {"B10", T::Text, "※  아래와 같이 견적합니다.  "},
                        {"J10", T::Text, "견적일:2007년05월27일"},
                        {"B14", T::Text, "No"},
                        {"C14", T::Text, "품       목"},
                        {"K14", T::Text, "비  고"},
                        // row 1: numbers become numbers
                        {"B15", T::Text, " 1"},
                        {"C15", T::Text, "볼펜"},
                        {"G15", T::Text, "EA"},
                        {"H15", T::Number, "2.5"},
                        {"I15", T::Number, "1000"},
                        {"J15", T::Number, "2500"},
                        // row 2: a remark alone shows no number and no zeros
                        {"B16", T::None, ""},
                        {"H16", T::None, ""},
                        {"J16", T::None, ""},
                        {"K16", T::Text, "비고만"},
                        // row 3: a price without quantity is a filled row
                        {"B17", T::Text, " 3"},
                        {"H17", T::None, ""},
                        {"I17", T::Number, "1000"},
                        {"J17", T::None, ""},
                        {"B34", T::None, ""},
                        {"B36", T::Text, " ※ 참고사항 "},
                        {"B37", T::Text, "첫째 줄"},
                        {"B39", T::Text, "셋째 줄"},
                        {"B40", T::None, ""},
                        {"B43", T::None, ""},
                        {"B44", T::Text, "우리상사  Tel.02-123-4567"},
                    });
  // B12 joins the fixed label and two spaces with the quotation's own amount line, so the label
  // and the wording of the amount are checked separately.
  EXPECT_EQ(file.value(QStringLiteral("B12")), QStringLiteral("금액  ") + q.amountLine());
  EXPECT_TRUE(file.value(QStringLiteral("B12")).contains(QStringLiteral("이천오백원整")));

  // Merges such as A9:L9, A13:L13 and A35:L35 span the full width and serve as the thin spacer
  // rows whose heights are checked below.
  for (const char* merged :
       {"B2:K2",   "B3:K3",   "B5:F5",   "B6:C6",   "D6:F6",   "D7:F7",   "H5:K5",   "H8:K8",   "G5:G8",   "A9:L9",
        "B10:I10", "J10:K10", "B12:K12", "A13:L13", "C14:E14", "C34:E34", "A35:L35", "B36:K36", "B43:K43", "B44:K44"})
    EXPECT_TRUE(file.isMerged(QString::fromUtf8(merged))) << merged;
  // The date in D8 stays unmerged so that the telephone label can sit in E8 beside it.
  EXPECT_FALSE(file.isMerged(QStringLiteral("D8:F8")));

  EXPECT_EQ(file.format(QStringLiteral("B2")).font, QStringLiteral("명조"));
  EXPECT_TRUE(file.format(QStringLiteral("B2")).bold);
  EXPECT_EQ(file.format(QStringLiteral("B5")).size, 16);
  EXPECT_EQ(file.format(QStringLiteral("H5")).size, 16);
  // In the supplier block the free line is left-aligned, the spread representative name is
  // centered, and numbers in the line grid are right-aligned.
  EXPECT_EQ(file.format(QStringLiteral("H6")).hAlign, QStringLiteral("left"));
  EXPECT_EQ(file.format(QStringLiteral("H7")).hAlign, QStringLiteral("center"));
  EXPECT_EQ(file.format(QStringLiteral("H15")).hAlign, QStringLiteral("right"));
  EXPECT_EQ(file.format(QStringLiteral("C15")).hAlign, QStringLiteral("left"));
  EXPECT_EQ(file.format(QStringLiteral("B37")).hAlign, QStringLiteral("left"));
  EXPECT_EQ(file.format(QStringLiteral("C20")).color, QStringLiteral("000000"));
  EXPECT_EQ(file.format(QStringLiteral("C20")).size, 9);

  // Lines, in the order they are drawn: the addressee, the row before the
  // amount, the memo lines and the supplier lines stand free.
  const XlsxLine thin{QStringLiteral("thin"), QStringLiteral("000000")};
  const XlsxLine hair{QStringLiteral("hair"), QStringLiteral("000000")};
  const XlsxLine white{QStringLiteral("thin"), QStringLiteral("FFFFFF")};
  // C5 keeps a white top and a thin bottom, so the addressee reads as underlined rather than
  // boxed.
  EXPECT_EQ(file.format(QStringLiteral("C5")).top, white);
  EXPECT_EQ(file.format(QStringLiteral("C5")).bottom, thin);
  EXPECT_EQ(file.format(QStringLiteral("H5")).top, thin);  // under row 4 outside the addressee
  EXPECT_EQ(file.format(QStringLiteral("G5")).right, thin);
  EXPECT_EQ(file.format(QStringLiteral("F7")).right, thin);
  // The representative row has a white bottom while the row above it has a hairline, so the
  // supplier lines stand without a grid between them.
  EXPECT_EQ(file.format(QStringLiteral("H7")).bottom, white);
  EXPECT_EQ(file.format(QStringLiteral("H6")).bottom, hair);
  EXPECT_EQ(file.format(QStringLiteral("H8")).bottom, thin);
  EXPECT_EQ(file.format(QStringLiteral("B10")).left, white);
  EXPECT_EQ(file.format(QStringLiteral("E12")).bottom, thin);
  EXPECT_EQ(file.format(QStringLiteral("E20")).left, hair);
  EXPECT_EQ(file.format(QStringLiteral("B20")).left, thin);
  EXPECT_EQ(file.format(QStringLiteral("K20")).right, thin);
  EXPECT_EQ(file.format(QStringLiteral("E34")).bottom, thin);
  // The memo rows 37 to 42 have white bottoms and only row 43 closes the block with a thin line.
  EXPECT_EQ(file.format(QStringLiteral("E37")).bottom, white);
  EXPECT_EQ(file.format(QStringLiteral("E42")).bottom, white);
  EXPECT_EQ(file.format(QStringLiteral("E43")).bottom, thin);

  // Widths for columns A to L in order; the loop compares each one to column c + 1.
  const double widths[] = {2, 2, 3, 10, 5, 13, 3, 5, 7, 8, 9, 2};  // A..L
  for (int c = 0; c < 12; ++c) EXPECT_DOUBLE_EQ(file.columnWidth(c + 1), widths[c]) << c;
  // The very small heights (2 for row 11, 3 for rows 13 and 35) belong to spacer rows, not to
  // content.
  for (const auto& [row, height] : std::initializer_list<std::pair<int, double>>{{1, 10},
                                                                                 {2, 20},
                                                                                 {3, 18},
                                                                                 {4, 30},
                                                                                 {5, 20},
                                                                                 {9, 10},
                                                                                 {11, 2},
                                                                                 {13, 3},
                                                                                 {20, 18},
                                                                                 {35, 3},
                                                                                 {36, 13},
                                                                                 {37, 11},
                                                                                 {43, 11},
                                                                                 {44, 18}})
    EXPECT_DOUBLE_EQ(file.rowHeight(row), height) << row;

  // The seal, 455 points right and 103 down from A1.
  ASSERT_EQ(file.sheet(0).pictures.size(), 1);
  EXPECT_EQ(QImage::fromData(file.sheet(0).pictures[0].media).size(), QSize(40, 40));
  // The offsets live on the in-memory SheetPicture, so they are taken from the book and not from
  // the parsed file.
  const SheetPicture& seal = book.sheet(0).pictures().first();
  EXPECT_EQ(std::tuple(seal.row, seal.col, seal.leftPoints, seal.topPoints), std::tuple(1, 1, 455.0, 103.0));
}

// An empty quotation written without a seal must give no picture, no row numbers and no zeros, an
// unspaced five-syllable representative and a zero amount line.
TEST_F(DocumentWorkbookTest, QuotationWithoutSealAndAnEmptyQuotation) {
  QuotationSheetOptions options;
  options.representative = QStringLiteral("김수한무거");
  write(QuotationWorkbook(Quotation::New(QDate(2024, 1, 2)), options));
  EXPECT_TRUE(file.sheet(0).pictures.isEmpty());
  for (int row = 15; row <= 34; ++row)
    for (const char* column : {"B", "H", "I", "J"})
      EXPECT_EQ(file.cell(QString::fromUtf8(column) + QString::number(row)).type, T::None) << column << row;
  // A five-syllable name is put in as typed, with no spaces added between its syllables.
  EXPECT_EQ(file.value(QStringLiteral("H7")), QStringLiteral("대     표 :    김수한무거   [印]"));
  // With nothing priced the amount line still prints, showing ₩0 inside its fixed padding.
  EXPECT_EQ(file.value(QStringLiteral("B12")), QStringLiteral("금액   一金 : 원整  (               ₩0 )"));
}

// The spread narrows as the name grows: two syllables get seven spaces between them, three get
// four, four get two and five none; spaces in the input are dropped first, and mixed or Latin
// names are kept as the cases show.
TEST(QuotationRepresentative, SpreadByItsBytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"홍길", "홍       길"},
      {" 홍 길동 ", "홍    길    동"},
      {"남궁길동", "남  궁  길  동"},
      {"김수한무거", "김수한무거"},
      {"AB홍", "AB       홍"},
      {"A홍B", "A홍B"},  // a syllable across two halves
      {"Kim", "Kim"},
      {"", ""},
  };
  // The input name is printed on failure so that a broken case can be told apart from the others.
  for (const auto& [name, spread] : cases)
    EXPECT_EQ(SpacedRepresentativeName(QString::fromUtf8(name)), QString::fromUtf8(spread)) << name;
}

// ---------------------------------------------------------------- with the database

class SealTest : public DocumentStoreTest {
 protected:
  // Rolls back whatever the connection had pending, then writes the row with HCD=1 in a
  // transaction of its own and commits it, so the next PrepareSealPicture call reads the new
  // values.
  void setSeal(int djuser, const QVariant& image) {
    db().rollback();
    db().startTransaction();
    db().execute(QStringLiteral("update PUSER set DJUSER=:U, DJIMG=:I where HCD=1"),
                 {{QStringLiteral("U"), djuser}, {QStringLiteral("I"), image}});
    db().commit();
  }
};

// Each step changes the row for supplier 1 and then checks the config flag, the dojang.bmp file
// and the bytes the workbook would embed.
TEST_F(SealTest, PreparationFollowsTheSupplierAndWritesThePicture) {
  const QString dojang = folder.file(QStringLiteral("dojang.bmp"));
  setSeal(1, PngPicture(30, 20, Qt::blue));
  ASSERT_TRUE(PrepareSealPicture(*bsf->iDatabase, 1));
  EXPECT_TRUE(cfg::Read(cfg::djnousr));
  // The written file has the stored picture's 30x20 size, and SealPictureForWorkbook returns bytes
  // of that same picture.
  EXPECT_EQ(QImage(dojang).size(), QSize(30, 20));
  EXPECT_EQ(QImage::fromData(SealPictureForWorkbook()).size(), QSize(30, 20));

  setSeal(0, QVariant());
  // With DJUSER 0 and no image the call still succeeds, but the flag is cleared and the workbook
  // gets no seal.
  ASSERT_TRUE(PrepareSealPicture(*bsf->iDatabase, 1));
  EXPECT_FALSE(cfg::Read(cfg::djnousr));
  EXPECT_TRUE(SealPictureForWorkbook().isEmpty());  // the old file stays, unused

  // A supplier number with no row also succeeds, leaving the flag cleared.
  ASSERT_TRUE(PrepareSealPicture(*bsf->iDatabase, 77));  // no such supplier
  EXPECT_FALSE(cfg::Read(cfg::djnousr));

  setSeal(1, QByteArray("not a picture"));
  // Bytes that do not decode as a picture make the call fail and show exactly one message, which
  // names the seal.
  EXPECT_FALSE(Reported(PrepareSealPicture(*bsf->iDatabase, 1)));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messageTexts().first().contains(QStringLiteral("도장")));
}

// Exporting a statement writes a file named after the sheet into WorkData, opens it and then
// beeps, in that order.
TEST_F(SealTest, TheWorkbookButtonWritesOpensAndBeeps) {
  setSeal(1, PngPicture(30, 20, Qt::blue));
  // The session's supplier 1 is the row setSeal just filled, so the exported sheet must carry the
  // seal.
  session.setSupplierHcd(1);
  Document d(DocumentKind::Statement);
  ASSERT_TRUE(d.setCell(0, LineField::Item, QStringLiteral("볼펜")));
  const QString path = ExportDocumentWorkbook(session, d, QStringLiteral("111-22-33333"));
  ASSERT_FALSE(path.isEmpty());
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("거래명세서_")));
  // The absolute path gets a trailing slash added so that it can be compared with the folder path,
  // which ends in one.
  EXPECT_EQ(QFileInfo(path).absolutePath() + QLatin1Char('/'), folder.file(QStringLiteral("WorkData/")));
  // Only the first two events are checked, and their order matters: the file is opened before the
  // beep.
  ASSERT_GE(ui.events().size(), 2u);
  EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::OpenFile);
  EXPECT_EQ(ui.events()[1].kind, FakeInteraction::Event::Beep);
  // The exported file is reopened on its own, separately from the fixture's file member, to check
  // the line item, the receiver's business number and the footer.
  XlsxFile f;
  ASSERT_TRUE(f.open(path));
  EXPECT_EQ(f.value(QStringLiteral("E10")), QStringLiteral("볼펜"));
  EXPECT_EQ(f.value(QStringLiteral("Q5")), QStringLiteral("111-22-33333"));
  EXPECT_EQ(f.value(QStringLiteral("B23")), QStringLiteral("상호명 전화"));  // fMsg2 unset
  EXPECT_EQ(f.sheet(0).pictures.size(), 1);
}

}  // namespace
