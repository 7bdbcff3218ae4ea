/*
 * Runs the copied built program from the command line to print one quarter of the ledger into a
 * PDF, then reads back which documents it holds. SetUp copies the program and stores five
 * documents: sales and purchase tax invoices and a sales statement in the first quarter of 2024,
 * and one sales invoice in the second quarter. Outline extracts date and partner from the PDF's
 * bookmarks with pdftohtml, and ReadPdfWords counts pages. Every case writes to, or must not
 * create, the same WorkData/archive.pdf.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "documents/document_store.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/sample_document.h"
#include "tests/support/batch_run.h"
#include "tests/support/program_fixture.h"

namespace {

// The built program archiving a ledger's period from the command line, on
// books holding sales and purchase invoices and a statement of one quarter.
class LedgerArchiveCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = CopyBuiltProgram(folder);
    ASSERT_FALSE(exe.isEmpty());
    ASSERT_NO_FATAL_FAILURE(FillBooks(folder, [&](Database&) {
      struct Stored {
        DocumentKind page;
        TradeDirection direction;
        const char* date;
        const char* partner;
      };
      const Stored stored[] = {
          {DocumentKind::TaxInvoice, TradeDirection::Sales, "2024.03.14", "(주)대한상사"},
          {DocumentKind::TaxInvoice, TradeDirection::Sales, "2024.01.05", "가나다물산"},
          {DocumentKind::TaxInvoice, TradeDirection::Purchase, "2024.02.10", "매입상회"},
          {DocumentKind::TaxInvoice, TradeDirection::Sales, "2024.04.01", "다음분기상사"},
          {DocumentKind::Statement, TradeDirection::Sales, "2024.02.20", "명세상회"},
      };
      for (const Stored& s : stored) {
        // Statements start from SampleStatement(5) and invoices from SampleTaxInvoice. Direction,
        // date and partner name are then overwritten, so those are the only fields that vary
        // between stored documents.
        Document doc = s.page == DocumentKind::Statement ? SampleStatement(5) : SampleTaxInvoice();
        doc.direction = s.direction;
        doc.date = QString::fromLatin1(s.date);
        doc.partnerBlock().tradeName = QString::fromUtf8(s.partner);
        const StoreResult r = StoreDocument(doc, {StoreMode::New, 0, 1});
        ASSERT_EQ(r.outcome, StoreOutcome::Stored);
      }
    }));
  }

  // The outline's titles as pdftohtml reads them, in order.
  static QStringList Outline(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftohtml"),
            {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), pdf});
    EXPECT_TRUE(p.waitForFinished(60000));
    // Keeps the first two space-separated words of each outline title, the date and the partner,
    // and drops the rest. The "-i" option makes pdftohtml skip images, and "-stdout" sends the XML
    // to standard output.
    static const QRegularExpression item(QStringLiteral("<item page=\"\\d+\">([^ <]*) ([^ <]*) [^<]*</item>"));
    QStringList items;
    for (auto it = item.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
      const auto m = it.next();
      items << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    return items;
  }

  TempProgramFolder folder;
  QString exe;
};

}  // namespace

// With no options only the quarter's sales tax invoices are chosen, ordered by date. The
// second-quarter invoice never appears, and the sales statement appears only under "--kind
// statement". Each document takes one page, so the page count equals the outline length.
TEST_F(LedgerArchiveCommand, ThePeriodsDocumentsOfTheChosenSideAndKind) {
  struct Case {
    QStringList options;
    QStringList outline;  // date and partner of each document, by date
  };
  const Case cases[] = {
      {{}, {"2024.01.05 가나다물산", "2024.03.14 (주)대한상사"}},
      {{"--purchase"}, {"2024.02.10 매입상회"}},
      {{"--kind", "statement"}, {"2024.02.20 명세상회"}},
      {{"--kind", "tax"}, {"2024.01.05 가나다물산", "2024.03.14 (주)대한상사"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const QString out = folder.file(QStringLiteral("WorkData/archive.pdf"));
    // Removed first, so a PDF left by the previous case cannot pass for this one.
    QFile::remove(out);
    const BatchRun r = RunBatch(exe, QStringList{"--print-pdf", "ledger:2024:1/4", out} + c.options);
    ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
    EXPECT_EQ(Outline(out), c.outline);
    const PdfText text = ReadPdfWords(out);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    EXPECT_EQ(text.pages, c.outline.size());
  }
}

// Malformed lines exit with 2: an unknown kind, options the program refuses, month 13, or "--kind"
// with a db: source. A valid line for a quarter with no documents exits with 1. Either way the
// stderr text must name the part that was refused.
TEST_F(LedgerArchiveCommand, RefusedLinesWriteNothing) {
  struct Case {
    QStringList args;
    int status;
    const char* errorPart;
  };
  const QString out = folder.file(QStringLiteral("WorkData/archive.pdf"));
  const Case cases[] = {
      {{"ledger:2024:1/4", out, "--kind", "receipt"}, 2, "--kind"},
      {{"ledger:2024:1/4", out, "--form", "tax"}, 2, "--form"},
      {{"ledger:2024:1/4", out, "--mono"}, 2, "--mono"},
      {{"ledger:2024:13", out}, 2, "ledger:2024:13"},
      {{"db:1", out, "--kind", "tax"}, 2, "--kind"},
      {{"ledger:2023:1/4", out}, 1, "보관할 문서가 없습니다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const BatchRun r = RunBatch(exe, QStringList{"--print-pdf"} + c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.stderrText.contains(QString::fromUtf8(c.errorPart))) << r.stderrText.toStdString();
    // The output is never removed between cases, so a file written by any case also fails every
    // later case.
    EXPECT_FALSE(QFile::exists(out));
  }
}
