/*
 * Checks the filled tax-invoice and exempt forms as PDFs. FilledForm builds a form, shifts it by
 * the given margins and fills it from the sample invoice. The test then writes one PDF per variant
 * and reads its words back. It checks that each data text lies in its place on a single page, and
 * runs pdffonts to confirm every font is embedded.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "printing/report_render.h"
#include "printing/tax_invoice_form.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/sample_document.h"
#include "tests/support/qt_printers.h"

namespace {

// With the default margins of 0 the form stays at its base position, which is what the pictures
// use.
ReportForm FilledForm(TaxInvoiceVariant variant, int top = 0, int left = 0) {
  ReportForm form = TaxInvoiceForm(variant);
  SetMargins(form, top, left);
  FillTaxInvoiceForm(form, variant, SampleTaxInvoice(),
                     {false, QStringLiteral("항상 감사드립니다 다음달도 잘 부탁드립니다")});
  return form;
}

// The PDF carries its fonts: every font embedded, the Korean one among them.
void ExpectKoreanFontEmbedded(const QString& pdf) {
  // Runs the pdffonts tool: its first two output lines are headers, then one line per font. The
  // emb column is read fifth from the end because earlier columns can hold spaces. One font line
  // must start with "Nanum".
  QProcess p;
  p.start(QStringLiteral("pdffonts"), {pdf});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 2);
  bool nanum = false;
  for (const QString& line : lines.mid(2)) {
    const QStringList cols = line.simplified().split(QLatin1Char(' '));
    ASSERT_GE(cols.size(), 5) << line.toStdString();
    EXPECT_EQ(cols.at(cols.size() - 5), "yes") << line.toStdString();  // emb
    nanum = nanum || line.startsWith(QStringLiteral("Nanum"));
  }
  EXPECT_TRUE(nanum);
}

}  // namespace

TEST(TaxInvoicePdf, EveryDataTextIsWrittenInItsPlaceOnOnePage) {
  QTemporaryDir dir;
  for (TaxInvoiceVariant variant : {TaxInvoiceVariant::Tax, TaxInvoiceVariant::Exempt}) {
    SCOPED_TRACE(variant == TaxInvoiceVariant::Tax ? "tax form" : "exempt form");
    // Offsets move everything; the check follows the margins.
    const ReportForm form = FilledForm(variant, 25, -13);
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    QString error;
    ASSERT_TRUE(WriteReportPdf(form, path, &error)) << error.toStdString();
    const PdfText pdf = ReadPdfWords(path);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(ExpectDataTextsInPlace(form, pdf), 60);
    ExpectKoreanFontEmbedded(path);
    // With VISTREL_SHOTS set to a folder, the form at its base margins goes
    // there (scripts/readme-picture.sh).
    const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
    if (!shots.isEmpty()) {
      const QString name =
          variant == TaxInvoiceVariant::Tax ? QStringLiteral("/taxinvoice.pdf") : QStringLiteral("/exempt.pdf");
      // The picture is built again without offsets, so it shows the form at its base margins.
      ASSERT_TRUE(WriteReportPdf(FilledForm(variant), shots + name, &error)) << error.toStdString();
    }
  }
}
