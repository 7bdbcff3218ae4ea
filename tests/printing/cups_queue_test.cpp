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

#include "printing/print_run.h"
#include "printing/report_render.h"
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
