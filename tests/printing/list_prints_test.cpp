// The partner list and the ledger's document list prints: rows filling the
// last page, pages, margins and the PDF read back.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "printing/band_report.h"
#include "printing/list_forms.h"
#include "printing/report_render.h"
#include "tests/printing/pdf_text.h"
#include "tests/support/qt_printers.h"

namespace {

// Builds n 매출 rows that differ by the index i in the name, the zero-padded registration number and
// the address, so every printed row has distinct text.
PartnerListPrint Partners(int n) {
  PartnerListPrint list;
  list.sideFilter = QStringLiteral("매출");
  for (int i = 1; i <= n; ++i)
    list.rows.append({QStringLiteral("매출"), QStringLiteral("거래처%1").arg(i),
                      QStringLiteral("123-45-%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("대표%1").arg(i),
                      QStringLiteral("도소매"), QStringLiteral("문구"),
                      QStringLiteral("서울특별시 중구 세종대로 %1").arg(i)});
  return list;
}

DocumentListPrint Documents(int n) {
  DocumentListPrint list;
  // Period code 12 makes the title "2004년 1/4분기 세금계산서 목록", as TitlesAndAmounts checks.
  list.title = DocumentListTitle(2004, 12, QStringLiteral("세금계산서 "));
  list.filterLine =
      DocumentListFilterLine(QStringLiteral("전체"), QStringLiteral("(01~03월) 자료"), QStringLiteral("  30건"));
  list.totalLabel = DocumentListTotalLabel(true);
  list.taxFree = QStringLiteral("       200,000 ");
  list.salesAmount = QStringLiteral("    29,000,000 ");
  list.salesTax = QStringLiteral("   2,900,000 ");
  list.purchaseAmount = QStringLiteral("     1,000,000 ");
  list.purchaseTax = QStringLiteral("     100,000 ");
  list.difference = QStringLiteral("  2,800,000 ");
  for (int i = 1; i <= n; ++i) {
    // Row i costs i million won with VAT of i×100,000. For example, row 2 is 2,000,000 + 200,000 =
    // 2,200,000. Row 2 is a 매입 row.
    const Money cost = Money::FromWon(i * 1000000LL);
    // Row 3 gets a default Money as VAT, which DocumentListAmount prints as an empty string.
    const Money vat = i == 3 ? Money() : Money::FromWon(i * 100000LL);
    list.rows.append({i == 2 ? QStringLiteral("매입") : QStringLiteral("매출"),
                      QStringLiteral("2004.01.%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("문서%1").arg(i), QStringLiteral("거래처%1").arg(i),
                      QStringLiteral("123-45-67890"), cost, vat, cost + vat});
  }
  return list;
}

// Counts the bands named "detail" on all pages, blank filler rows included.
int DetailBands(const QVector<ReportForm>& pages) {
  int n = 0;
  for (const ReportForm& p : pages)
    for (const ReportBand& b : p.bands) n += b.name == QLatin1String("detail");
  return n;
}

}  // namespace

TEST(ListPrints, RowsFillTheLastPage) {
  // For n data rows, rows is both what ListRowCount reports and the number of detail bands built.
  // It can exceed n because blank rows fill out the last page; for example, one partner gives 24
  // rows on one page.
  struct Case {
    ListKind kind;
    int n;
    int rows;
    int pages;
  };
  // clang-format off
  const Case cases[] = {
      {ListKind::Partners, 1, 24, 1},   {ListKind::Partners, 24, 24, 1},  {ListKind::Partners, 25, 51, 2},
      {ListKind::Partners, 26, 52, 2},  {ListKind::Partners, 27, 51, 2},  {ListKind::Partners, 54, 78, 3},
      {ListKind::Documents, 23, 23, 1}, {ListKind::Documents, 24, 49, 2}, {ListKind::Documents, 26, 51, 2},
      {ListKind::Documents, 50, 50, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(ListRowCount(c.kind, c.n), c.rows);
    const QVector<ReportForm> pages = c.kind == ListKind::Partners ? PartnerListReport(Partners(c.n), 0, 0)
                                                                   : DocumentListReport(Documents(c.n), 0, 0);
    EXPECT_EQ(DetailBands(pages), c.rows);
    EXPECT_EQ(pages.size(), c.pages);
    for (const ReportForm& p : pages) {
      EXPECT_EQ(p.orientation, PageOrientation::Landscape);
      // bandTop at the index one past the last band is where the next band would start, so the
      // whole page content must fit within UsableHeight; 0.01 allows for rounding.
      EXPECT_LE(p.bandTop(int(p.bands.size())), UsableHeight(p) + 0.01);
    }
    // The document list's totals follow its last row.
    if (c.kind == ListKind::Documents) {
      // On the last page, two more bands follow the band named summary.
      EXPECT_EQ(pages.last().bands.at(pages.last().bands.size() - 3).name, "summary");
    }
  }
}

TEST(ListPrints, OffsetsMoveThePrintedArea) {
  const auto expectMargins = [](const PageMargins& m, const PageMargins& e) {
    EXPECT_NEAR(m.top, e.top, 1e-9);
    EXPECT_NEAR(m.bottom, e.bottom, 1e-9);
    EXPECT_NEAR(m.left, e.left, 1e-9);
    EXPECT_NEAR(m.right, e.right, 1e-9);
  };
  // The two trailing arguments are offsets. With 0 and 0 the partner list gets its plain margins;
  // with 25 and -13 the document list's margins become fractional, so they are compared within
  // 1e-9.
  expectMargins(PartnerListReport(Partners(1), 0, 0).first().margins, {10, 10, 22, 20});
  expectMargins(DocumentListReport(Documents(1), 25, -13).first().margins, {12.5, 7.5, 20.7, 21.3});
}

TEST(ListPrints, TitlesAndAmounts) {
  // The period code chooses the title's form: 12 gives a quarter, 2 gives month 03, 18 gives the
  // whole year and 17 gives a half-year term.
  EXPECT_EQ(DocumentListTitle(2004, 12, QStringLiteral("세금계산서 ")),
            QStringLiteral("2004년 1/4분기 세금계산서 목록"));
  EXPECT_EQ(DocumentListTitle(2004, 2, QStringLiteral("거래명세서 ")), QStringLiteral("2004년 03월 거래명세서 목록"));
  EXPECT_EQ(DocumentListTitle(2004, 18, QStringLiteral("세금계산서 ")), QStringLiteral("2004년 1년 세금계산서 목록"));
  EXPECT_EQ(DocumentListTitle(2004, 17, QStringLiteral("세금계산서 ")), QStringLiteral("2004년 2기 세금계산서 목록"));
  // An empty amount prints as nothing. Other amounts are right-aligned to 13 characters with
  // thousands commas, and a minus sign sits before the digits.
  EXPECT_EQ(DocumentListAmount(Money()), QString());
  EXPECT_EQ(DocumentListAmount(Money::FromWon(1234567)), QStringLiteral("    1,234,567"));
  EXPECT_EQ(DocumentListAmount(Money::FromWon(-5000)), QStringLiteral("       -5,000"));
}

TEST(ListPrints, PdfOfBothLists) {
  QTemporaryDir dir;
  QString error;
  const QVector<ReportForm> partners = PartnerListReport(Partners(25), 0, 0);
  const QString partnersPdf = dir.filePath(QStringLiteral("partners.pdf"));
  ASSERT_TRUE(WriteReportPdf(partners, partnersPdf, &error)) << error.toStdString();
  const QVector<ReportForm> documents = DocumentListReport(Documents(30), 0, 0);
  const QString documentsPdf = dir.filePath(QStringLiteral("documents.pdf"));
  ASSERT_TRUE(WriteReportPdf(documents, documentsPdf, &error)) << error.toStdString();
  // Only when this variable names a folder are copies of both PDFs also written there for viewing.
  const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
  if (!shots.isEmpty()) {
    ASSERT_TRUE(WriteReportPdf(partners, shots + QStringLiteral("/partners.pdf"), &error));
    ASSERT_TRUE(WriteReportPdf(documents, shots + QStringLiteral("/documents.pdf"), &error));
  }
  for (const auto& [pages, path] : {std::pair{partners, partnersPdf}, std::pair{documents, documentsPdf}}) {
    const PdfText pdf = ReadPdfWords(path);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    // 25 partners and 30 documents each need two pages.
    ASSERT_EQ(pdf.pages, 2);
    // The partner list's second page holds only empty rows.
    EXPECT_GT(ExpectDataTextsInPlace(pages.at(0), pdf, 1), 100) << path.toStdString();
    EXPECT_GT(ExpectDataTextsInPlace(pages.at(1), pdf, 2), 0) << path.toStdString();
    // A landscape page: wider than high.
    for (const PdfWord& w : pdf.words) EXPECT_LT(w.mm.bottom(), 210.0);
  }
  // The second page is numbered "Page 2", the first page carries the title, and the last page
  // carries the difference total exactly as given.
  EXPECT_EQ(partners.at(1).text(QStringLiteral("PageNo")), QStringLiteral("Page 2"));
  EXPECT_EQ(documents.first().text(QStringLiteral("mTitel")), QStringLiteral("2004년 1/4분기 세금계산서 목록"));
  EXPECT_EQ(documents.last().text(QStringLiteral("Difference")), QStringLiteral("  2,800,000 "));
}
