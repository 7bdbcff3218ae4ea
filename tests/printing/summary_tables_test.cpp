// The partner summary tables: the digit boxes, the serial numbers of the
// printed side, the sheets and their pages, and the PDF read back.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "printing/band_report.h"
#include "printing/report_render.h"
#include "printing/summary_forms.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/summary_figures.h"
#include "tests/support/qt_printers.h"

namespace {

// Builds n sales partners, two purchase partners and two resident receivers, with each side's
// totals counted from its rows.
SummaryFigures Figures(int salesPartners) {
  return SummaryFiguresOf(SummaryPartnerRows(salesPartners), kSummaryResidents);
}

// The words of one page of the PDF, in reading order.
QStringList WordsOfPage(const PdfText& pdf, int page) {
  // Keeps the order of pdf.words, so the page's words stay in the order the reader gave them.
  QStringList out;
  for (const PdfWord& w : pdf.words)
    if (w.page == page) out << w.text;
  return out;
}

}  // namespace

// The expected list runs from the units box leftwards. 1500 in 6 boxes gives "0","0","5","1" and
// then two blanks. A minus sign takes the box after the top digit, and a number wider than its
// boxes fills every box with "#".
TEST(SummaryTables, DigitBoxesFromTheRight) {
  struct Case {
    qint64 won;
    int boxes;
    QStringList expected;  // from the units box leftwards
  };
  const Case cases[] = {
      {0, 4, {"", "", "", ""}},
      {1500, 6, {"0", "0", "5", "1", "", ""}},
      {-205, 5, {"5", "0", "2", "-", ""}},
      {12345, 5, {"5", "4", "3", "2", "1"}},
      {123456, 5, {"#", "#", "#", "#", "#"}},  // never a cut number
  };
  for (const Case& c : cases) EXPECT_EQ(SummaryDigitBoxes(Money::FromWon(c.won), c.boxes), c.expected) << c.won;
}

TEST(SummaryTables, SerialNumbersOfThePrintedSide) {
  QVector<SummaryRow> rows = {SummaryRowOf(3, "1", "a", 1, 1, 0), SummaryRowOf(3, "2", "b", 1, 1, 0),
                              SummaryRowOf(1, "3", "c", 1, 1, 0), SummaryRowOf(3, "4", "d", 1, 1, 0),
                              SummaryRowOf(1, "5", "e", 1, 1, 0)};
  // NumberRowsForPrint changes the rows it is given, so the purchase call gets a copy and the
  // sales call still sees the original gcd values.
  QVector<SummaryRow> purchase = rows;
  const QVector<SummaryRow> printed = NumberRowsForPrint(purchase, SummarySide::Purchases);
  QList<int> gcds;
  for (const SummaryRow& r : purchase) gcds << r.gcd;
  // On the purchase side the purchase rows get serials 1 and 2 in their gcd, and every other row
  // gets 0.
  EXPECT_EQ(gcds, (QList<int>{0, 0, 1, 0, 2}));
  ASSERT_EQ(printed.size(), 2);
  EXPECT_EQ(printed.at(1).nbsinsno, QStringLiteral("5"));
  // On the sales side the returned third row keeps gcd 3.
  const QVector<SummaryRow> sales = NumberRowsForPrint(rows, SummarySide::Sales);
  ASSERT_EQ(sales.size(), 3);
  EXPECT_EQ(sales.at(2).nbsinsno, QStringLiteral("4"));
  EXPECT_EQ(sales.at(2).gcd, 3);
}

// 갑 holds 10 partners and each 을 page 20: 11 to 30 partners add one 을 page, and 31 adds a second.
// With continuationOnly 갑 is left out, so 10 partners print nothing.
TEST(SummaryTables, SheetsAndPagesByPartnerCount) {
  struct Case {
    int partners;
    bool continuationOnly;
    int pages;       // 갑 and 을 pages
    int detailRows;  // 을 rows printed, empty ones included
  };
  // clang-format off
  const Case cases[] = {
      {10, false, 1, 0}, {11, false, 2, 20}, {30, false, 2, 20}, {31, false, 3, 40},
      {10, true, 0, 0},  {11, true, 1, 20},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partners);
    const SummaryFigures f = Figures(c.partners);
    const SummaryPrint p = MakeSummaryPrint(f, f.rows, SummarySide::Sales, kSummarySubmitter, c.continuationOnly);
    const QVector<ReportForm> pages = SummaryTablePages(p);
    ASSERT_EQ(pages.size(), c.pages);
    int detail = 0, firstSheetRows = 0;
    for (const ReportForm& page : pages) {
      for (const ReportBand& band : page.bands) {
        // Detail bands are counted per sheet by the page name's 갑 suffix; 을 pages print all 20
        // rows, empty ones included.
        if (band.name != QLatin1String("detail")) continue;
        (page.name.endsWith(QStringLiteral("(갑)")) ? firstSheetRows : detail)++;
      }
      // Every page fits its paper: the foot ends inside the page.
      EXPECT_LE(page.bandTop(int(page.bands.size())), UsableHeight(page) + 0.01);
    }
    EXPECT_EQ(detail, c.detailRows);
    // 갑, when printed, always has its 10 detail bands.
    EXPECT_EQ(firstSheetRows, c.continuationOnly ? 0 : 10);
  }
}

// Twenty-five partners: rows 1 to 10 go on 갑 and 11 to 25 on one 을 page.
TEST(SummaryTables, TwentyFivePartnersInThePdf) {
  const SummaryFigures f = Figures(25);
  const SummaryPrint p = MakeSummaryPrint(f, f.rows, SummarySide::Sales, kSummarySubmitter, false);
  const QVector<ReportForm> pages = SummaryTablePages(p);
  ASSERT_EQ(pages.size(), 2);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("summary.pdf"));
  QString error;
  ASSERT_TRUE(WriteReportPdf(pages, path, &error)) << error.toStdString();
  // With VISTREL_SHOTS set to a folder, the PDF goes there too.
  const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
  if (!shots.isEmpty()) {
    ASSERT_TRUE(WriteReportPdf(pages, shots + QStringLiteral("/summary.pdf"), &error));
  }
  const PdfText pdf = ReadPdfWords(path);
  ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
  ASSERT_EQ(pdf.pages, 2);
  // The PDF counts pages from 1, so form i is checked against page i + 1.
  for (int i = 0; i < pages.size(); ++i) EXPECT_GT(ExpectDataTextsInPlace(pages.at(i), pdf, i + 1), 100) << i;

  // 갑: the sales form with rows 1 to 10 and the totals; 을: rows 11 to 25.
  const QStringList first = WordsOfPage(pdf, 1);
  const QStringList second = WordsOfPage(pdf, 2);
  EXPECT_TRUE(first.contains(QStringLiteral("합계표(갑)")));
  EXPECT_TRUE(second.contains(QStringLiteral("합계표(을)")));
  for (int i = 1; i <= 25; ++i) {
    const QString name = QStringLiteral("매출처%1").arg(i);
    EXPECT_EQ(first.contains(name), i <= 10) << i;
    EXPECT_EQ(second.contains(name), i > 10) << i;
  }
  // The purchase partners appear on neither page of a sales print.
  EXPECT_FALSE(first.contains(QStringLiteral("매입처1")));
  EXPECT_FALSE(second.contains(QStringLiteral("매입처1")));

  // The totals row of 갑: 27 partners (25 + 2 resident receivers), 328
  // documents, 325,650,325 / 32,565,000 written one digit a box.
  const ReportForm& sheet = pages.at(0);
  // The 328 documents are 1 + … + 25 = 325 from the partners plus the residents' 3. The supply is
  // 325,000,325 plus 650,000, and the tax is 32,500,000 plus 65,000.
  EXPECT_EQ(sheet.text(QStringLiteral("HRtNo")), QStringLiteral("27"));
  EXPECT_EQ(sheet.text(QStringLiteral("HRtcnt")), QStringLiteral("328"));
  QString supply, tax;
  // Reading from the highest box down to box 1 (units) yields the number in normal order; blank
  // boxes add nothing.
  for (int i = kSupplyDigitBoxes; i >= 1; --i) supply += sheet.text(QStringLiteral("HTa%1").arg(i));
  for (int i = kTaxDigitBoxes; i >= 1; --i) tax += sheet.text(QStringLiteral("HTb%1").arg(i));
  EXPECT_EQ(supply, QStringLiteral("325650325"));
  EXPECT_EQ(tax, QStringLiteral("32565000"));
  EXPECT_EQ(sheet.text(QStringLiteral("HRpNo")), QStringLiteral("2"));
  EXPECT_EQ(sheet.text(QStringLiteral("TopLabel")), QStringLiteral("(  2024년 2/4분기  )"));
  EXPECT_EQ(sheet.text(QStringLiteral("PrtDay")), QStringLiteral("2024년 07월 05일"));
  EXPECT_EQ(pages.at(1).text(QStringLiteral("PageNo")), QStringLiteral("(   2   ) 쪽"));
}

// Figures(3) has two purchase rows, which is what the purchase print keeps.
TEST(SummaryTables, PurchaseSheetHasOnlyItsTotals) {
  const SummaryFigures f = Figures(3);
  const SummaryPrint p = MakeSummaryPrint(f, f.rows, SummarySide::Purchases, kSummarySubmitter, false);
  ASSERT_EQ(p.rows.size(), 2);
  const QVector<ReportForm> pages = SummaryTablePages(p);
  ASSERT_EQ(pages.size(), 1);
  const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
  QString error;
  if (!shots.isEmpty()) {
    ASSERT_TRUE(WriteReportPdf(pages, shots + QStringLiteral("/purchase-summary.pdf"), &error));
  }
  const ReportForm& sheet = pages.at(0);
  EXPECT_EQ(sheet.name, QStringLiteral("매입처별 세금계산서 합계표(갑)"));
  EXPECT_EQ(sheet.text(QStringLiteral("HRtNo")), QStringLiteral("2"));
  // The 3 documents are the purchase rows' 2 + 1.
  EXPECT_EQ(sheet.text(QStringLiteral("HRtcnt")), QStringLiteral("3"));
  // These two sales-sheet items are not on the purchase sheet at all.
  EXPECT_EQ(sheet.item(QStringLiteral("HRcNo")), nullptr);
  EXPECT_EQ(sheet.item(QStringLiteral("HRpNo")), nullptr);
  bool purchaseTitle = false;
  for (const ReportBand& band : sheet.bands)
    for (const ReportItem& it : band.items)
      purchaseTitle = purchaseTitle || it.text == QStringLiteral("[별지 제20호의3 서식(1)]");
  EXPECT_TRUE(purchaseTitle);
}
