/*
 * Tests the printing of transaction statements from a sample document. The print options pick a
 * layout: two-copy, thirty-line, pre-printed paper or receipt. StatementPrintJobs splits a
 * document into one job per page, and BuildReport turns each job into a ReportForm. The PDF tests
 * write those forms with WriteReportPdf and read the words back, so ExpectDataTextsInPlace can
 * check each data text on the page. Other tests check the text helpers, which lines count as used,
 * field values page by page, the seal image per layout and trade direction, and the copies'
 * colours.
 */
#include "printing/statement_print.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/format.h"
#include "common/settings_keys.h"
#include "printing/report_render.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/print_fixture.h"
#include "tests/printing/sample_document.h"

namespace {

// Baseline options that every test copies and then changes. The 미수금 of 1,234,567 won is what later
// reads "1,234,567" in bMisum on the last pre-printed page; the printer choice has an empty name.
StatementPrintOptions Plain() {
  StatementPrintOptions o;
  o.message = QStringLiteral("항상 감사드립니다 다음달도 잘 부탁드립니다");
  o.misu = Money::FromWon(1234567);
  o.printer = PrinterChoice{QString(), true};
  return o;
}

// Builds each job in order, so page i of the result comes from job i.
QVector<ReportForm> Built(const QVector<PrintJob>& jobs) {
  QVector<ReportForm> pages;
  for (const PrintJob& job : jobs) pages << BuildReport(job);
  return pages;
}

// Failures are recorded with EXPECT rather than ASSERT, so the caller still gets the PdfText back
// (ok or not) and its own checks still run.
PdfText Written(const QVector<ReportForm>& pages, const QString& path) {
  QString error;
  EXPECT_TRUE(WriteReportPdf(pages, path, &error)) << error.toStdString();
  const PdfText pdf = ReadPdfWords(path);
  EXPECT_TRUE(pdf.ok) << pdf.error.toStdString();
  return pdf;
}

// Writes only when the environment variable names a folder, so ordinary runs write nothing extra;
// a failed ASSERT here ends only this helper.
void Shot(const QVector<ReportForm>& pages, const char* name) {
  const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
  if (shots.isEmpty()) return;
  QString error;
  ASSERT_TRUE(WriteReportPdf(pages, shots + QLatin1Char('/') + QString::fromLatin1(name), &error));
}

}  // namespace

// Each block runs under its own SCOPED_TRACE, so a failure names the layout it came from.
TEST(StatementPdf, TwentyFiveLinesOnEveryPath) {
  QTemporaryDir dir;
  const Document doc = SampleStatement(25);
  {
    SCOPED_TRACE("two-copy form, the first 12 lines");
    // Builds only page 0 of the two-copy form with StatementPageJob, not every job, so one form is
    // checked against one PDF page.
    const QVector<ReportForm> pages{BuildReport(StatementPageJob(doc, Plain(), 0, false))};
    const PdfText pdf = Written(pages, dir.filePath(QStringLiteral("two.pdf")));
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(ExpectDataTextsInPlace(pages[0], pdf), 100);
    // The README's picture: a statement of nine lines.
    Shot({BuildReport(StatementPrintJobs(SampleStatement(9), Plain()).first())}, "statement.pdf");
  }
  {
    SCOPED_TRACE("single-copy form, 30 lines");
    StatementPrintOptions o = Plain();
    o.thirtyLines = true;
    // The thirty-line form holds all 25 lines, so one job and one page are expected.
    const QVector<ReportForm> pages = Built(StatementPrintJobs(doc, o));
    ASSERT_EQ(pages.size(), 1);
    const PdfText pdf = Written(pages, dir.filePath(QStringLiteral("thirty.pdf")));
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(ExpectDataTextsInPlace(pages[0], pdf), 100);
    Shot(pages, "statement30.pdf");
    // Changing the copy to Supplier gives a second picture of the same statement in the supplier
    // copy's colours.
    o.copy = StatementCopy::Supplier;
    Shot(Built(StatementPrintJobs(doc, o)), "statement30s.pdf");
  }
  {
    SCOPED_TRACE("pre-printed paper, 12 lines a page");
    StatementPrintOptions o = Plain();
    o.preprinted = true;
    const QVector<ReportForm> pages = Built(StatementPrintJobs(doc, o));
    // Twelve lines a page over 25 used lines needs ceil(25 / 12) = 3 pages.
    ASSERT_EQ(pages.size(), 3);
    const PdfText pdf = Written(pages, dir.filePath(QStringLiteral("paged.pdf")));
    EXPECT_EQ(pdf.pages, 3);
    for (int p = 0; p < 3; ++p) EXPECT_GT(ExpectDataTextsInPlace(pages[p], pdf, p + 1), 10);
    Shot(pages, "paged.pdf");
  }
  {
    SCOPED_TRACE("receipt");
    // A 15-line statement is used here, and it is expected to fit on a single receipt page.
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

// StatementLineDate prefixes the statement year's last two digits: "2008.12.20" with "12/19" gives
// "08/12/19". An empty or blank line date gives an empty text, not a bare year and slash.
TEST(StatementTexts, LineDatesDateHeadingAndTotals) {
  struct Case {
    const char* statementDate;
    const char* lineDate;
    const char* printed;
  };
  const Case cases[] = {
      {"2008.12.20", "12/19", "08/12/19"},
      {"2024.03.14", "03/01", "24/03/01"},
      {"2024.03.14", "", ""},  // only the year and the slash: empty
      {"2024.03.14", "  ", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatementLineDate(QString::fromUtf8(c.statementDate), QString::fromUtf8(c.lineDate)),
              QString::fromUtf8(c.printed))
        << c.lineDate;
  // The heading keeps month and day zero-padded as written, e.g. "03월 04일".
  EXPECT_EQ(StatementDateHeading(QStringLiteral("2008.12.20")), "작성일자 2008년 12월 20일");
  EXPECT_EQ(StatementDateHeading(QStringLiteral("2024.03.04")), "작성일자 2024년 03월 04일");
  // The total is right-aligned in a field of 16 characters: "6,077,500" has 9, so 7 spaces go
  // before it.
  EXPECT_EQ(StatementTotalText(Money::FromWon(6077500)), "       6,077,500");
  // A zero amount gives a text that BlankIfZero reduces to nothing.
  EXPECT_EQ(BlankIfZero(StatementTotalText(Money())), "");
}

TEST(StatementTexts, LineInUse) {
  // Maps a line field to its grid column for the statement kind, so cases can be written by field.
  const auto column = [](LineField f) { return LineColumn(DocumentKind::Statement, f); };
  struct Case {
    LineField field;
    const char* text;
    bool used;
  };
  // Item (if not blank), Standard, Quantity, UnitPrice, Supply and Tax make a line used; Unit,
  // Remark and Date alone do not.
  const Case cases[] = {
      {LineField::Item, "  ", false},   {LineField::Item, "볼펜", true},     {LineField::Standard, "A4", true},
      {LineField::Unit, "EA", false},   {LineField::Remark, "메모", false},  {LineField::Date, "03/14", false},
      {LineField::Quantity, "2", true}, {LineField::UnitPrice, "500", true}, {LineField::Supply, "-1000", true},
      {LineField::Tax, "100", true},
  };
  for (const Case& c : cases) {
    Document d(DocumentKind::Statement);
    ASSERT_TRUE(d.setCell(4, column(c.field), QString::fromUtf8(c.text)).ok) << c.text;
    EXPECT_EQ(IsStatementLineUsed(d, 5), c.used) << c.text;
    EXPECT_FALSE(IsStatementLineUsed(d, 4));
    // LastUsedStatementLine gives 0 when no line is used.
    EXPECT_EQ(LastUsedStatementLine(d), c.used ? 5 : 0) << c.text;
  }
  // A line left empty in between does not end the statement.
  Document gap = SampleStatement(12);
  ASSERT_TRUE(gap.setCell(13, LineField::Item, QStringLiteral("14번째")).ok);
  EXPECT_FALSE(IsStatementLineUsed(gap, 13));
  EXPECT_EQ(LastUsedStatementLine(gap), 14);
  StatementPrintOptions o = Plain();
  o.preprinted = true;
  // Pages follow the last used line, 14, not the first gap: 14 lines at 12 a page make 2 jobs.
  EXPECT_EQ(StatementPrintJobs(gap, o).size(), 2);
}

using StatementFill = PrintTest;

TEST_F(StatementFill, PagesNumbersTotalsAndTheReceiver) {
  Document doc = SampleStatement(25);
  // This number is expected unchanged in aSaNob on every page.
  doc.receiver.number = QStringLiteral("800101-1234567");  // an individual receiver
  StatementPrintOptions o = Plain();
  o.preprinted = true;
  const QVector<ReportForm> pages = Built(StatementPrintJobs(doc, o));
  ASSERT_EQ(pages.size(), 3);
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p + 1);
    const ReportForm& f = pages[p];
    EXPECT_EQ(f.text(QStringLiteral("NumberA")), QString::number(p + 1));
    EXPECT_EQ(f.text(QStringLiteral("NumberB")), QString::number(p + 1));
    // The first line of page p is item 12p + 1, padded to two digits: page 3 starts at 품목25.
    EXPECT_EQ(f.text(QStringLiteral("aName01")), QStringLiteral("품목%1").arg(12 * p + 1, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(f.text(QStringLiteral("aSaNob")), "800101-1234567");
    EXPECT_EQ(f.text(QStringLiteral("bLDate")), "작성일자 2024년 03월 14일");
    // Totals on the last page only.
    const bool last = p == 2;
    EXPECT_EQ(f.text(QStringLiteral("aSummy")), last ? QStringLiteral("6,077,500") : QString());
    EXPECT_EQ(f.text(QStringLiteral("bMisum")), last ? QStringLiteral("1,234,567") : QString());
    // Pre-printed paper: the first band taller, no form ink, no credit.
    EXPECT_EQ(f.bands[0].height, 524);
    EXPECT_EQ(f.text(QStringLiteral("credit")), "");
  }
  // The third page holds lines 25 to 30: line 25, then empty rows.
  EXPECT_EQ(pages[2].text(QStringLiteral("bDy01")), "24/03/25");
  EXPECT_EQ(pages[2].text(QStringLiteral("aName02")), "");
  EXPECT_EQ(pages[2].text(QStringLiteral("aNo02")), "");

  // Pages by the lines in use: 13 lines on two pages, 24 on two with the
  // totals on the second.
  for (const int lines : {12, 13, 24}) {
    const QVector<ReportForm> byLines = Built(StatementPrintJobs(SampleStatement(lines), o));
    ASSERT_EQ(byLines.size(), lines <= 12 ? 1 : 2) << lines;
    EXPECT_EQ(byLines.first().text(QStringLiteral("aTotmy")).isEmpty(), lines > 12) << lines;
    // Whatever the count, the last page carries bTotmy.
    EXPECT_FALSE(byLines.last().text(QStringLiteral("bTotmy")).isEmpty()) << lines;
  }

  // Twelve lines on plain paper: no page numbers; 미수금 0 prints nothing.
  o = Plain();
  o.misu = Money();
  const ReportForm twelve = BuildReport(StatementPrintJobs(SampleStatement(12), o).first());
  EXPECT_EQ(twelve.text(QStringLiteral("NumberA")), "");
  EXPECT_EQ(twelve.text(QStringLiteral("aMisum")), "");
  EXPECT_EQ(twelve.text(QStringLiteral("aTotmy")), "650,000");
  // Plain paper keeps the 512-high first band and prints the credit text.
  EXPECT_EQ(twelve.bands[0].height, 512);
  EXPECT_FALSE(twelve.text(QStringLiteral("credit")).isEmpty());

  // The 30-line form names its copy and numbers its page 1.
  o.thirtyLines = true;
  o.copy = StatementCopy::Supplier;
  const ReportForm thirty = BuildReport(StatementPrintJobs(doc, o).first());
  EXPECT_EQ(thirty.text(QStringLiteral("TilteLabel")), "(공급자 보관용)");
  EXPECT_EQ(thirty.text(QStringLiteral("NumberA")), "1");
  EXPECT_EQ(thirty.text(QStringLiteral("aName25")), "품목25");
  EXPECT_EQ(thirty.item(QStringLiteral("aSaNo"))->top, 60);
  EXPECT_EQ(thirty.item(QStringLiteral("aNameb"))->top, 90);

  // The receipt: the supply total with the currency sign, also when zero.
  o = Plain();
  o.receipt = true;
  const ReportForm receipt = BuildReport(StatementPrintJobs(SampleStatement(3), o).first());
  // For the 3-line sample the receipt's supply total is 14000, formatted to width 15 with a
  // trailing blank.
  EXPECT_EQ(receipt.text(QStringLiteral("bMnyMsg")), FormatCurrencyText(0, QStringLiteral("14000"), 15) + " ");
  EXPECT_EQ(receipt.text(QStringLiteral("aLSangho")), "가나다물산");
  EXPECT_EQ(receipt.text(QStringLiteral("aLDate")), "2024.03.14");
  // An empty statement still prints "0" with the currency sign; the comparison trims the padding.
  const ReportForm empty = BuildReport(StatementPrintJobs(Document(DocumentKind::Statement), o).first());
  EXPECT_EQ(empty.text(QStringLiteral("aMnyMsg")).trimmed(), FormatCurrencyText(0, QStringLiteral("0"), 15).trimmed());
}

// The table shows when the seal prints. For two-copy and thirty-line forms it needs the Sales
// direction, for the receipt the Purchase direction, and in every case cfg::dojuser must be on.
TEST_F(StatementFill, SealByFormAndDirection) {
  storeSeal();
  struct Case {
    StatementLayout layout;
    TradeDirection direction;
    bool dojuser;
    bool sealed;
  };
  const Case cases[] = {
      {StatementLayout::TwoCopy, TradeDirection::Sales, true, true},
      {StatementLayout::TwoCopy, TradeDirection::Purchase, true, false},
      {StatementLayout::ThirtyLine, TradeDirection::Sales, true, true},
      {StatementLayout::ThirtyLine, TradeDirection::Purchase, true, false},
      {StatementLayout::Receipt, TradeDirection::Purchase, true, true},
      {StatementLayout::Receipt, TradeDirection::Sales, false, false},
      {StatementLayout::TwoCopy, TradeDirection::Sales, false, false},
  };
  for (const Case& c : cases) {
    // The setting is written before the form is built, so each case sees its own value.
    cfg::Write(cfg::dojuser, c.dojuser);
    Document doc = SampleStatement(5);
    doc.direction = c.direction;
    StatementPrintOptions o = Plain();
    o.seal = SessionSeal(session);
    o.receipt = c.layout == StatementLayout::Receipt;
    o.thirtyLines = c.layout == StatementLayout::ThirtyLine;
    // Checks the flag-to-layout mapping first, so a wrong layout fails here and not as a missing
    // seal area.
    ASSERT_EQ(ChooseStatementLayout(o), c.layout);
    const ReportForm form = BuildReport(StatementPrintJobs(doc, o).first());
    // The thirty-line form has one seal area; the others have two, one per copy.
    const QStringList areas = c.layout == StatementLayout::ThirtyLine ? QStringList{QStringLiteral("djmage")}
                                                                      : QStringList{"adjmge", "bdjmge"};
    for (const QString& area : areas) {
      const ReportItem* it = form.item(area);
      ASSERT_NE(it, nullptr) << area.toStdString();
      EXPECT_EQ(!it->image.isNull(), c.sealed)
          << area.toStdString() << " layout " << int(c.layout) << " direction " << int(c.direction);
    }
  }
}

// Checks each copy's pen and tint colours, and that mono mode makes every pen black and every fill
// white.
TEST(StatementPdf, ColoursOfTheCopiesAndBlackAndWhite) {
  // The 30-line form in the chosen copy's colour with its tint; black and
  // white turns every pen black and every fill white.
  struct Case {
    StatementCopy copy;
    bool mono;
    QColor pen;
    QColor fill;
  };
  const Case cases[] = {
      {StatementCopy::Receiver, false, QColor(0, 0, 128), QColor(243, 247, 252)},
      {StatementCopy::Supplier, false, QColor(255, 0, 0), QColor(255, 238, 242)},
      {StatementCopy::Supplier, true, Qt::black, Qt::white},
  };
  for (const Case& c : cases) {
    StatementPrintOptions o = Plain();
    o.thirtyLines = true;
    o.copy = c.copy;
    o.mono = c.mono;
    const ReportForm form = BuildReport(StatementPrintJobs(SampleStatement(3), o).first());
    int filled = 0;
    // Shapes must use the copy's pen colour, and any fill they have must be the tint; labels with
    // nonzero ink must use the pen colour too.
    for (const ReportItem& it : form.bands[0].items) {
      if (it.isShape()) {
        EXPECT_EQ(it.pen, c.pen);
        if (it.fill.isValid()) {
          EXPECT_EQ(it.fill, c.fill);
          ++filled;
        }
      } else if (it.kind == ItemKind::Label && it.ink != 0) {
        EXPECT_EQ(it.color, c.pen) << it.text.toStdString();
      }
    }
    // At least six filled shapes are required, so the fill check cannot pass by finding none.
    EXPECT_GT(filled, 5);
  }
}
