/*
 * Prints a 25-line sample statement by each print path, writes the result to PDF and reads the
 * words back, checking the page count and that more than a given number of data texts sit where
 * the form placed them. Plain gives the options every case starts from, Built turns jobs into
 * forms, Written does the write-then-read round trip, and Shot keeps a copy for a look by eye when
 * asked.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "printing/report_render.h"
#include "printing/statement_print.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/sample_document.h"

namespace {

// A message and an outstanding amount of 1,234,567 won, so those fields have text to print and to
// find again in the PDF.
StatementPrintOptions Plain() {
  StatementPrintOptions o;
  o.message = QStringLiteral("항상 감사드립니다 다음달도 잘 부탁드립니다");
  o.misu = Money::FromWon(1234567);
  o.printer = PrinterChoice{QString(), true};
  return o;
}

// One form per job, in job order, so pages[i] is page i + 1 of the written PDF.
QVector<ReportForm> Built(const QVector<PrintJob>& jobs) {
  QVector<ReportForm> pages;
  for (const PrintJob& job : jobs) pages << BuildReport(job);
  return pages;
}

// A failed write or read is recorded as a test failure, but the words are still returned, so the
// caller's checks run on whatever was read.
PdfText Written(const QVector<ReportForm>& pages, const QString& path) {
  QString error;
  EXPECT_TRUE(WriteReportPdf(pages, path, &error)) << error.toStdString();
  const PdfText pdf = ReadPdfWords(path);
  EXPECT_TRUE(pdf.ok) << pdf.error.toStdString();
  return pdf;
}

// Writes nothing unless VISTREL_SHOTS names a folder; a failed write ends only this helper.
void Shot(const QVector<ReportForm>& pages, const char* name) {
  const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
  if (shots.isEmpty()) return;
  QString error;
  ASSERT_TRUE(WriteReportPdf(pages, shots + QLatin1Char('/') + QString::fromLatin1(name), &error));
}

}  // namespace

TEST(StatementPdf, TwentyFiveLinesOnEveryPath) {
  QTemporaryDir dir;
  const Document doc = SampleStatement(25);
  {
    SCOPED_TRACE("two-copy form, the first 12 lines");
    // A single page job for the first page, hence one PDF page.
    const QVector<ReportForm> pages{BuildReport(StatementPageJob(doc, Plain(), 0, false))};
    const PdfText pdf = Written(pages, dir.filePath(QStringLiteral("two.pdf")));
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(ExpectDataTextsInPlace(pages[0], pdf), 100);
    Shot(pages, "statement.pdf");
  }
  {
    SCOPED_TRACE("single-copy form, 30 lines");
    StatementPrintOptions o = Plain();
    o.thirtyLines = true;
    const QVector<ReportForm> pages = Built(StatementPrintJobs(doc, o));
    ASSERT_EQ(pages.size(), 1);
    const PdfText pdf = Written(pages, dir.filePath(QStringLiteral("thirty.pdf")));
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(ExpectDataTextsInPlace(pages[0], pdf), 100);
    Shot(pages, "statement30.pdf");
    // The supplier's copy is only saved for viewing, not checked.
    o.copy = StatementCopy::Supplier;
    Shot(Built(StatementPrintJobs(doc, o)), "statement30s.pdf");
  }
  {
    SCOPED_TRACE("pre-printed paper, 12 lines a page");
    StatementPrintOptions o = Plain();
    o.preprinted = true;
    const QVector<ReportForm> pages = Built(StatementPrintJobs(doc, o));
    // 25 lines at 12 a page make 12, 12 and 1, hence three pages. The per-page threshold of 10 is
    // low because the last page holds a single line.
    ASSERT_EQ(pages.size(), 3);
    const PdfText pdf = Written(pages, dir.filePath(QStringLiteral("paged.pdf")));
    EXPECT_EQ(pdf.pages, 3);
    for (int p = 0; p < 3; ++p) EXPECT_GT(ExpectDataTextsInPlace(pages[p], pdf, p + 1), 10);
    Shot(pages, "paged.pdf");
  }
  {
    SCOPED_TRACE("receipt");
    // The receipt gets 15 lines rather than 25.
    const Document fifteen = SampleStatement(15);
    StatementPrintOptions o = Plain();
    o.receipt = true;
    const QVector<ReportForm> pages = Built(StatementPrintJobs(fifteen, o));
    ASSERT_EQ(pages.size(), 1);
    const PdfText pdf = Written(pages, dir.filePath(QStringLiteral("receipt.pdf")));
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(ExpectDataTextsInPlace(pages[0], pdf), 60);
    Shot(pages, "receipt.pdf");
  }
}
