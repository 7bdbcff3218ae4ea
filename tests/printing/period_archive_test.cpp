/*
 * Tests the routine that writes a ledger's stored documents for one period into a single PDF. The
 * fixture stores two tax invoices and two statements out of date order and keeps their ids and
 * grand totals in that same order. Each test runs WritePeriodArchive on some of those ids and
 * reads the file back with external tools: pdftotext through ReadPdfWords for page text, pdftohtml
 * for the bookmarks, pdfinfo and pdffonts for metadata and fonts, and qpdf for structure. The
 * progress callback is called with the documents done and the total; returning false cancels the
 * run, and a cancelled or failed run must leave no new file and leave an earlier file untouched.
 */
#include "printing/period_archive.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include "common/format.h"
#include "common/settings_keys.h"
#include "documents/document_store.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/print_fixture.h"
#include "tests/printing/sample_document.h"

namespace {

// What a poppler or qpdf tool prints for the file (stdout), or the failure.
QString ToolOutput(const QString& tool, const QStringList& args) {
  // The run counts as failed if it does not finish within 60 seconds, does not exit normally, or
  // exits with a nonzero code.
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QStringLiteral("FAILED: ") + QString::fromLocal8Bit(p.readAllStandardError()) +
           QString::fromLocal8Bit(p.readAllStandardOutput());
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The value of one "Key:  value" line of pdfinfo.
QString InfoField(const QString& info, const QString& key) {
  // The key goes into the pattern unescaped, which works for plain words such as Title or Pages.
  // MultilineOption makes ^ and $ match at each line, and a key that is absent yields an empty
  // string.
  const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
  return re.match(info).captured(1).trimmed();
}

// The outline as pdftohtml reads it: "page title" per item, in order.
QStringList Outline(const QString& pdf) {
  const QString xml = ToolOutput(QStringLiteral("pdftohtml"),
                                 {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), pdf});
  static const QRegularExpression item(QStringLiteral("<item page=\"(\\d+)\">([^<]*)</item>"));
  QStringList items;
  for (auto it = item.globalMatch(xml); it.hasNext();) {
    const auto m = it.next();
    // Each bookmark becomes "page title", for example "1 2024.03.14 " followed by the partner and
    // the total, as the first test expects.
    items << m.captured(1) + QLatin1Char(' ') + m.captured(2);
  }
  return items;
}

// The words of one page joined.
QString PageText(const PdfText& pdf, int page) {
  QStringList words;
  for (const PdfWord& w : pdf.words)
    if (w.page == page) words << w.text;
  // Words are joined with single spaces, so contains() finds a name only if the PDF keeps it as
  // one word.
  return words.join(QLatin1Char(' '));
}

class PeriodArchive : public PrintTest {
 protected:
  // The trade name written here later appears as the PDF's Author. The documents are stored only
  // after the settings are written.
  void SetUp() override {
    PrintTest::SetUp();
    cfg::Write(cfg::fSangho, QStringLiteral("(주)한빛문구"));
    cfg::Write(cfg::dType, true);  // the tax form
    struct Stored {
      DocumentKind page;
      int lines;  // statements: how many lines
      const char* date;
      const char* partner;
    };
    // Stored out of date order: the archive keeps the order it is given.
    const Stored stored[] = {
        {DocumentKind::TaxInvoice, 0, "2024.03.14", "(주)대한상사"},
        {DocumentKind::TaxInvoice, 0, "2024.02.03", "가나다물산"},
        {DocumentKind::Statement, 25, "2024.01.20", "라마바상회"},
        {DocumentKind::Statement, 5, "2024.03.02", "사아자유통"},
    };
    // Ids go into statements or invoices in the order of the array, and totals follows the same
    // order. Because the two invoices come first, totals.at(0) and totals.at(1) are the first and
    // second invoice.
    for (const Stored& s : stored) {
      // A statement is built with the given number of lines; a tax invoice uses the sample as it
      // is, with only the date and the receiver's trade name replaced.
      Document doc = s.page == DocumentKind::Statement ? SampleStatement(s.lines) : SampleTaxInvoice();
      doc.date = QString::fromLatin1(s.date);
      doc.receiver.tradeName = QString::fromUtf8(s.partner);
      const StoreResult r = StoreDocument(doc, {StoreMode::New, 0, 1});
      // If storing fails, ASSERT returns from SetUp, so the id lists stay short and later index
      // lookups in the tests are not reached with missing documents.
      ASSERT_EQ(r.outcome, StoreOutcome::Stored);
      (s.page == DocumentKind::Statement ? statements : invoices) << r.fcd;
      totals << doc.grandTotal();
    }
  }

  PeriodArchiveRequest request(DocumentKind ledger, const QList<int>& fcds) {
    // Every request is for year 2024, period code 12 (the first quarter, 2024.01.01~2024.03.31 in
    // the Subject below) and the 매출 side.
    return LedgerArchiveRequest(ledger, 2024, 12, QStringLiteral("매출"), fcds);  // 1/4
  }

  QList<int> invoices;
  QList<int> statements;
  QList<Money> totals;
};

}  // namespace

TEST_F(PeriodArchive, EveryDocumentOnItsFormWithABookmarkAndTheFilesDescription) {
  const QString pdf = workFile(QStringLiteral("archive.pdf"));
  QString error;
  QList<int> told;
  // The callback records each done count, checks that the total is always 2, and returns true to
  // keep going.
  const ArchiveOutcome outcome = WritePeriodArchive(
      session, request(DocumentKind::TaxInvoice, invoices), pdf,
      [&](int done, int total) {
        told << done;
        EXPECT_EQ(total, 2);
        return true;
      },
      &error);
  ASSERT_EQ(outcome, ArchiveOutcome::Written) << error.toStdString();
  // One call per document, in order: 1, then 2.
  EXPECT_EQ(told, QList<int>({1, 2}));

  // Each invoice on a page of its own, in the order given.
  const PdfText words = ReadPdfWords(pdf);
  ASSERT_TRUE(words.ok) << words.error.toStdString();
  EXPECT_EQ(words.pages, 2);
  EXPECT_TRUE(PageText(words, 1).contains(QStringLiteral("(주)대한상사")));
  EXPECT_TRUE(PageText(words, 1).contains(QStringLiteral("세금계산서")));
  EXPECT_TRUE(PageText(words, 2).contains(QStringLiteral("가나다물산")));
  // The second page must not repeat the first invoice's partner, so each document starts on a
  // fresh page.
  EXPECT_FALSE(PageText(words, 2).contains(QStringLiteral("(주)대한상사")));

  // Bookmark titles end with the document's total from AmountText at width 30, trimmed. The comma
  // check makes sure that total is grouped in thousands and is not a bare number.
  const QString total = AmountText(totals.at(0), 30).trimmed();
  EXPECT_EQ(Outline(pdf),
            QStringList({QStringLiteral("1 2024.03.14 (주)대한상사 ") + total,
                         QStringLiteral("2 2024.02.03 가나다물산 ") + AmountText(totals.at(1), 30).trimmed()}));
  EXPECT_TRUE(total.contains(QLatin1Char(',')));

  const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_EQ(InfoField(info, QStringLiteral("Title")), QStringLiteral("세금계산서 2024년 1/4 매출"));
  EXPECT_EQ(InfoField(info, QStringLiteral("Author")), QStringLiteral("(주)한빛문구"));
  // The Subject combines the period's first and last day, the side, and the document count.
  EXPECT_EQ(InfoField(info, QStringLiteral("Subject")),
            QStringLiteral("세금계산서 보관: 2024.01.01~2024.03.31, 매출, 2건"));
  EXPECT_EQ(InfoField(info, QStringLiteral("Pages")), QStringLiteral("2"));
  // The file as a whole, the appended outline included, is a sound PDF.
  const QString check = ToolOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
  EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors"))) << check.toStdString();
}

TEST_F(PeriodArchive, ArchivalMarkers) {
  // A seal scanned with a transparent background, printed on the invoices.
  QImage seal(64, 64, QImage::Format_ARGB32);
  seal.fill(Qt::transparent);
  QPainter(&seal).fillRect(16, 16, 32, 32, QColor(220, 30, 30, 160));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  seal.save(&buffer, "PNG");
  bsf->iDatabase->rollback();
  // The seal PNG is stored for the user row with HCD=1, and DJUSER is set in the same statement.
  bsf->iDatabase->execute(QStringLiteral("Update PUSER Set DJIMG=:DJIMG, DJUSER=1 Where HCD=1"),
                          {{QStringLiteral("DJIMG"), png}});
  bsf->iDatabase->commit();
  cfg::Write(cfg::dojuser, true);

  const QString pdf = workFile(QStringLiteral("archive.pdf"));
  QString error;
  ASSERT_EQ(WritePeriodArchive(session, request(DocumentKind::TaxInvoice, invoices), pdf, {}, &error),
            ArchiveOutcome::Written)
      << error.toStdString();
  // XMP metadata naming PDF/A-1b and agreeing with the information
  // dictionary.
  const QString meta = ToolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
  // Both markers together name PDF/A-1b.
  EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:part>1</pdfaid:part>"))) << meta.toStdString();
  EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:conformance>B</pdfaid:conformance>")));
  EXPECT_TRUE(meta.contains(QStringLiteral(">세금계산서 2024년 1/4 매출</rdf:li>")));
  EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li>(주)한빛문구</rdf:li>")));
  // Every font embedded.
  const QString fonts = ToolOutput(QStringLiteral("pdffonts"), {pdf});
  // The first two lines of pdffonts output are the header and its rule, so mid(2) leaves one row
  // per font.
  const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(rows.isEmpty()) << fonts.toStdString();
  // A font row passes if it contains a column reading yes.
  for (const QString& row : rows) EXPECT_TRUE(row.contains(QStringLiteral(" yes "))) << row.toStdString();
  // An output intent, and nothing transparent: no soft mask (only the
  // graphics state's "/SMask /None", which PDF/A-1 allows), no constant
  // alpha below 1, no transparency group.
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // This check proves the seal image was drawn, so the transparency checks below are not passing
  // just because there is no image.
  EXPECT_TRUE(bytes.contains("/Subtype /Image"));  // the seal is there
  EXPECT_TRUE(bytes.contains("/OutputIntents"));
  EXPECT_TRUE(bytes.contains("/GTS_PDFA1"));
  // The negative lookahead lets "/SMask /None" through but flags any other soft-mask entry.
  static const QRegularExpression softMask(QStringLiteral("/SMask(?!\\s*/None)"));
  EXPECT_FALSE(softMask.match(QString::fromLatin1(bytes)).hasMatch());
  EXPECT_FALSE(bytes.contains("/Transparency"));
  // The file's identifier stays in the trailer in force.
  EXPECT_TRUE(bytes.mid(bytes.lastIndexOf("trailer")).contains("/ID ["));
  // The dates of the information dictionary and the XMP agree, offset
  // from UTC included.
  static const QRegularExpression infoDate(
      QStringLiteral("/CreationDate \\(D:(\\d{4})(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(Z|[+-]\\d\\d'\\d\\d')\\)"));
  static const QRegularExpression xmpDate(QStringLiteral("<xmp:CreateDate>([^<]*)</xmp:CreateDate>"));
  // The information dictionary in force is the last one written.
  QRegularExpressionMatch info;
  // Keeping the last match picks the information dictionary written last.
  for (auto it = infoDate.globalMatch(QString::fromLatin1(bytes)); it.hasNext();) info = it.next();
  ASSERT_TRUE(info.hasMatch());
  // A PDF offset such as +09'00' becomes +09:00 to match XMP's form; Z stays Z.
  const QString zone = info.captured(7) == QLatin1String("Z")
                           ? QStringLiteral("Z")
                           : info.captured(7).left(3) + QLatin1Char(':') + info.captured(7).mid(4, 2);
  EXPECT_EQ(xmpDate.match(meta).captured(1), QStringLiteral("%1-%2-%3T%4:%5:%6")
                                                     .arg(info.captured(1), info.captured(2), info.captured(3),
                                                          info.captured(4), info.captured(5), info.captured(6)) +
                                                 zone);
  // This matches /CA or /ca followed by a value such as 0.6 or .6, that is, any constant alpha
  // below 1.
  static const QRegularExpression alpha(QStringLiteral("/(CA|ca)\\s+0?\\.\\d"));
  EXPECT_FALSE(alpha.match(QString::fromLatin1(bytes)).hasMatch());
}

TEST_F(PeriodArchive, StatementsOnTheStatementFormsEachFromANewPage) {
  const QString pdf = workFile(QStringLiteral("statements.pdf"));
  QString error;
  // Even with gType false, the archive must still use the statement form.
  cfg::Write(cfg::gType, false);  // the receipt in the settings: the archive still uses the statement form
  ASSERT_EQ(WritePeriodArchive(session, request(DocumentKind::Statement, statements), pdf, {}, &error),
            ArchiveOutcome::Written)
      << error.toStdString();
  const PdfText words = ReadPdfWords(pdf);
  ASSERT_TRUE(words.ok);
  // 25 lines: the 30-line copy on one page; 5 lines: the two-copy form.
  ASSERT_EQ(words.pages, 2);
  EXPECT_TRUE(PageText(words, 1).contains(QStringLiteral("라마바상회")));
  EXPECT_TRUE(PageText(words, 2).contains(QStringLiteral("사아자유통")));
  // The partner name appears twice on page 2, once in each copy.
  EXPECT_EQ(PageText(words, 2).count(QStringLiteral("사아자유통")), 2);  // both copies
  const QStringList outline = Outline(pdf);
  ASSERT_EQ(outline.size(), 2);
  EXPECT_TRUE(outline.at(0).startsWith(QStringLiteral("1 2024.01.20 라마바상회 ")));
  EXPECT_TRUE(outline.at(1).startsWith(QStringLiteral("2 2024.03.02 사아자유통 ")));
}

TEST_F(PeriodArchive, ACancelledOrFailedArchiveLeavesNoFile) {
  struct Case {
    const char* name;
    QList<int> fcds;
    bool cancelAfterFirst;
    ArchiveOutcome outcome;
  };
  // "Cancelled" ends the run on the first callback. A missing id (99999) or an empty list must
  // fail and set an error.
  const Case cases[] = {
      {"cancelled after the first document", invoices, true, ArchiveOutcome::Cancelled},
      {"a document that is not there", {invoices.at(0), 99999}, false, ArchiveOutcome::Failed},
      {"nothing listed", {}, false, ArchiveOutcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs once without a file at the target path and once with an older file there,
    // which must keep its exact bytes.
    for (const bool existing : {false, true}) {
      const QString pdf = workFile(QStringLiteral("archive.pdf"));
      QFile::remove(pdf);
      if (existing) {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 the archive of last year");
      }
      // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
      // would change the listing.
      const QStringList before = QDir(workFile(QString())).entryList(QDir::Files | QDir::Hidden);
      QString error;
      const ArchiveOutcome outcome = WritePeriodArchive(
          session, request(DocumentKind::TaxInvoice, c.fcds), pdf, [&](int, int) { return !c.cancelAfterFirst; },
          &error);
      EXPECT_EQ(outcome, c.outcome);
      if (c.outcome == ArchiveOutcome::Failed) {
        EXPECT_FALSE(error.isEmpty());
      }
      EXPECT_EQ(QFile::exists(pdf), existing);
      if (existing) {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("%PDF-1.4 the archive of last year"));
      }
      // No temporary left behind.
      EXPECT_EQ(QDir(workFile(QString())).entryList(QDir::Files | QDir::Hidden), before);
    }
  }
}
