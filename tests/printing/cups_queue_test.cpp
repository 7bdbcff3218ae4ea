#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

#include "printing/print_run.h"
#include "printing/report_render.h"
#include "printing/sht3_page.h"
#include "printing/statement_print.h"
#include "printing/tax_invoice_print.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/sample_document.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

namespace {

// The queue scripts/test-printer.sh makes on Debian's cups-pdf backend.
const QString kQueue = QStringLiteral("VistrelTestPDF");

// Where cups-pdf puts the files of a job: the submitting user's PDF folder,
// or its spool folders.
QString FindPrintedPdf(const QString& token) {
  const QStringList roots = {QDir::homePath() + QStringLiteral("/PDF"), QStringLiteral("/var/spool/cups-pdf")};
  for (const QString& root : roots) {
    QDirIterator it(root, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      if (QFileInfo(f).fileName().contains(token)) return f;
    }
  }
  return QString();
}

// Every PDF of the jobs whose names contain token, waiting (with a generous
// bound) until n of them are there and their sizes have settled.
QStringList WaitForPrintedPdfs(const QString& token, int n) {
  QStringList found;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 90000) {
    found.clear();
    const QStringList roots = {QDir::homePath() + QStringLiteral("/PDF"), QStringLiteral("/var/spool/cups-pdf")};
    for (const QString& root : roots) {
      QDirIterator it(root, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).fileName().contains(token)) found << f;
      }
    }
    if (found.size() >= n) break;
    QThread::msleep(250);
  }
  for (const QString& f : found) {
    qint64 size = -1;
    while (clock.elapsed() < 90000 && QFileInfo(f).size() != size) {
      size = QFileInfo(f).size();
      QThread::msleep(500);
    }
  }
  found.sort();
  return found;
}

// The left edge, in millimetres, of the navy ink of the first copy's frame
// (the rows between 60 and 120 mm from the top), from the page rasterised
// at 100 dots per inch.
double LeftmostNavyMm(const QString& pdf) {
  QTemporaryDir dir;
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"), pdf,
                                       dir.filePath(QStringLiteral("page"))});
  p.waitForFinished(60000);
  const QImage page(dir.filePath(QStringLiteral("page.ppm")));
  if (page.isNull()) return -1;
  const double mmPerDot = 25.4 / 100;
  int left = page.width();
  for (int y = int(60 / mmPerDot); y < int(120 / mmPerDot) && y < page.height(); ++y)
    for (int x = 0; x < left && x < page.width() / 2; ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.blue() > 80 && c.red() < 70 && c.green() < 70) left = x;
    }
  return left * mmPerDot;
}

}  // namespace

TEST(CupsQueue, ATaxInvoicePrintedThroughARealQueueComesOut) {
  if (!QPrinterInfo::availablePrinterNames().contains(kQueue))
    GTEST_SKIP() << "CUPS queue " << kQueue.toStdString()
                 << " not available (scripts/test-printer.sh makes it when run as root)";
  TempProgramFolder folder;
  FakeInteraction ui;
  // A job name no earlier run has used: cups-pdf names its file after it.
  const QString token = QStringLiteral("VistrelQueueTest%1").arg(QDateTime::currentMSecsSinceEpoch());
  TaxInvoicePrintOptions options;
  options.printer = PrinterChoice{kQueue, false};
  PrintJob job = TaxInvoicePrintJob(SampleTaxInvoice(), options);
  job.documentName = token;
  EXPECT_EQ(PagePrintRun(job), PrintOutcome::Printed);
  EXPECT_TRUE(ui.messages().empty());

  QString printed;
  QElapsedTimer clock;
  clock.start();
  while (printed.isEmpty() && clock.elapsed() < 90000) {
    QThread::msleep(250);
    printed = FindPrintedPdf(token);
  }
  ASSERT_FALSE(printed.isEmpty()) << "no PDF of job " << token.toStdString() << " from the queue";
  // The file may still be being written: wait until its size settles.
  qint64 size = -1;
  while (clock.elapsed() < 90000 && QFileInfo(printed).size() != size) {
    size = QFileInfo(printed).size();
    QThread::msleep(500);
  }
  const PdfText text = ReadPdfWords(printed);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  EXPECT_EQ(text.pages, 1);
  // The queue prints the page as it is, not scaled or moved: the first
  // copy's outer frame starts where the form puts it.
  const double frameLeft = LeftmostNavyMm(printed);
  EXPECT_NEAR(frameLeft, 27.8 + (1 - 2) * kMmPerUnit, 0.5);
  const QString keep = qEnvironmentVariable("VISTREL_SHOTS");
  if (!keep.isEmpty()) QFile::copy(printed, keep + QStringLiteral("/queue.pdf"));
  QFile::remove(printed);
}

TEST(CupsQueue, AStatementOnPreprintedPaperGoesOutAsOneJobAPage) {
  if (!QPrinterInfo::availablePrinterNames().contains(kQueue))
    GTEST_SKIP() << "CUPS queue " << kQueue.toStdString()
                 << " not available (scripts/test-printer.sh makes it when run as root)";
  TempProgramFolder folder;
  FakeInteraction ui;
  // Job names no earlier run has used: cups-pdf names its files after them.
  const QString token = QStringLiteral("VistrelPagedTest%1").arg(QDateTime::currentMSecsSinceEpoch());
  StatementPrintOptions options;
  options.preprinted = true;
  options.preview = true;  // pre-printed paper never previews
  options.printer = PrinterChoice{kQueue, false};
  QVector<PrintJob> jobs = StatementPrintJobs(SampleStatement(25), options);
  ASSERT_EQ(jobs.size(), 3);
  for (int page = 0; page < 3; ++page) {
    EXPECT_FALSE(jobs[page].preview);
    EXPECT_TRUE(jobs[page].documentName.endsWith(QStringLiteral(" (%1/3)").arg(page + 1)));
    jobs[page].documentName = token + QStringLiteral("-page%1").arg(page + 1);
  }
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(RunStatementJobs(jobs, token), PrintOutcome::Printed);
  // The pauses before the second and the third page.
  EXPECT_GE(clock.elapsed(), 1300 + 2500);
  EXPECT_TRUE(ui.messages().empty());

  const QStringList printed = WaitForPrintedPdfs(token, 3);
  ASSERT_EQ(printed.size(), 3) << printed.join(' ').toStdString();
  // Each job one page of its own lines (the queue's PDF keeps no readable
  // Korean text: the pages are told apart by their words): the third page
  // holds line 25 only.
  QVector<QStringList> words;
  for (const QString& f : printed) {
    SCOPED_TRACE(f.toStdString());
    const PdfText text = ReadPdfWords(f);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    EXPECT_EQ(text.pages, 1);
    QStringList w;
    for (const PdfWord& word : text.words) w << word.text;
    words << w;
  }
  EXPECT_NE(words[0], words[1]);
  EXPECT_LT(words[2].size(), words[0].size() / 2);
  for (const QString& f : printed) QFile::remove(f);
}

TEST(CupsQueue, SummaryContinuationSheetsFollowTheFirstSheetAfterAPause) {
  if (!QPrinterInfo::availablePrinterNames().contains(kQueue))
    GTEST_SKIP() << "CUPS queue " << kQueue.toStdString()
                 << " not available (scripts/test-printer.sh makes it when run as root)";
  TempProgramFolder folder;
  FakeInteraction ui;
  const QString token = QStringLiteral("VistrelSummaryTest%1").arg(QDateTime::currentMSecsSinceEpoch());
  // Three pages of the summary's kind: the first sheet, two continuation sheets.
  QVector<ReportForm> pages(3);
  for (int i = 0; i < 3; ++i) pages[i].name = token + QStringLiteral("-sheet%1").arg(i + 1);
  const QVector<SheetJob> jobs = SummarySheetJobs(pages, true, false);
  ASSERT_EQ(jobs.size(), 2);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(RunSummarySheetJobs(jobs, PrinterChoice{kQueue, false}), PrintOutcome::Printed);
  EXPECT_GE(clock.elapsed(), kContinuationPauseMs);
  EXPECT_TRUE(ui.messages().empty());
  // Two jobs: the first sheet alone, then the two continuation sheets.
  const QStringList printed = WaitForPrintedPdfs(token, 2);
  ASSERT_EQ(printed.size(), 2) << printed.join(' ').toStdString();
  QList<int> pageCounts;
  for (const QString& f : printed) pageCounts << ReadPdfWords(f).pages;
  std::sort(pageCounts.begin(), pageCounts.end());
  EXPECT_EQ(pageCounts, (QList<int>{1, 2}));
  for (const QString& f : printed) QFile::remove(f);
}
