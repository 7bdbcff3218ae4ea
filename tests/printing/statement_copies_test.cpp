// What the statement forms and the receipt show of a line's zero amounts,
// and the ink each of their copies is printed in, read from the printed
// output (the PDF's words, the painted page).
#include <gtest/gtest.h>

#include <QImage>

#include "printing/report_render.h"
#include "printing/statement_print.h"
#include "tests/printing/sample_document.h"
#include "tests/printing/text_places.h"
#include "tests/support/qt_printers.h"

namespace {

constexpr Sit L = Sit::Left;
constexpr Sit R = Sit::Right;

// Three lines: line 1 as the sample writes it (1 x 1,000, tax 100); line 2
// tax-free (2 x 2,000 = 4,000, its tax set to 0); line 3 an item with
// quantity, price, supply value and tax all 0.
Document StatementWithZeroes() {
  Document d = SampleStatement(2);
  EXPECT_TRUE(d.setCell(1, LineField::Tax, QStringLiteral("0")).ok);
  EXPECT_TRUE(d.setCell(2, LineField::Item, QStringLiteral("견본")).ok);
  for (const LineField f : {LineField::Quantity, LineField::UnitPrice, LineField::Supply, LineField::Tax})
    EXPECT_TRUE(d.setCell(2, f, QStringLiteral("0")).ok);
  return d;
}

// Lines 2 and 3 on the two statement forms (both copies of the two-copy
// form, the single-copy form): rows at 216 and 237, every zero cell empty.
// clang-format off
const Place kStatementZeroRows[] = {
    {"No02",   "2",      371, 216,  46, 13, R},
    {"Cost02", "2,000",  422, 216,  59, 13, R},
    {"Mny02",  "4,000",  487, 216,  75, 13, R},
    {"Vat02",  "",       567, 216,  59, 13, R},
    {"Name03", "견본",    51, 237, 171, 13, L},
    {"No03",   "",       371, 237,  46, 13, R},
    {"Cost03", "",       422, 237,  59, 13, R},
    {"Mny03",  "",       487, 237,  75, 13, R},
    {"Vat03",  "",       567, 237,  59, 13, R},
};
// The receipt's lines 2 and 3 (no tax column), left and right copy.
const Place kReceiptZeroRows[] = {
    {"aNo02",   "2",      163, 373,  31, 13, R},
    {"aCost02", "2,000",  198, 373,  53, 13, R},
    {"aMny02",  "4,000",  257, 373,  66, 13, R},
    {"aName03", "견본",    31, 393, 128, 13, L},
    {"aNo03",   "",       163, 393,  31, 13, R},
    {"aCost03", "",       198, 393,  53, 13, R},
    {"aMny03",  "",       257, 393,  66, 13, R},
    {"bNo02",   "2",      519, 373,  31, 13, R},
    {"bName03", "견본",   387, 393, 128, 13, L},
    {"bNo03",   "",       519, 393,  31, 13, R},
    {"bCost03", "",       554, 393,  53, 13, R},
    {"bMny03",  "",       613, 393,  66, 13, R},
};
// clang-format on

}  // namespace

TEST(StatementLines, ZeroAmountsPrintEmptyOnEveryForm) {
  const Document doc = StatementWithZeroes();
  {
    SCOPED_TRACE("two-copy statement");
    const PdfText pdf = PdfOf(StatementPrintJobs(doc, StatementPrintOptions()));
    const BandCorner copy1{18.0, 19.5};
    ExpectTextsInPlace(pdf, 1, copy1, kStatementZeroRows);
    ExpectTextsInPlace(pdf, 1, copy1.down(512), kStatementZeroRows);
  }
  {
    SCOPED_TRACE("two-copy statement on pre-printed paper");
    StatementPrintOptions o;
    o.preprinted = true;  // the first copy 524 units high
    const PdfText pdf = PdfOf(StatementPrintJobs(doc, o));
    const BandCorner copy1{18.0, 19.5};
    ExpectTextsInPlace(pdf, 1, copy1, kStatementZeroRows);
    ExpectTextsInPlace(pdf, 1, copy1.down(524), kStatementZeroRows);
  }
  {
    SCOPED_TRACE("single-copy statement");
    StatementPrintOptions o;
    o.thirtyLines = true;
    ExpectTextsInPlace(PdfOf(StatementPrintJobs(doc, o)), 1, {15.0, 29.0}, kStatementZeroRows);
  }
  {
    SCOPED_TRACE("receipt");
    StatementPrintOptions o;
    o.receipt = true;
    ExpectTextsInPlace(PdfOf(StatementPrintJobs(doc, o)), 1, {10.0, 35.0}, kReceiptZeroRows);
  }
}

namespace {

// The painted page at 150 dots an inch (A4 portrait), white under the form.
QImage Painted(const ReportForm& form) {
  constexpr double dpi = 150;
  QImage page(qRound(210 / 25.4 * dpi), qRound(297 / 25.4 * dpi), QImage::Format_RGB32);
  page.setDotsPerMeterX(qRound(dpi / 0.0254));
  page.setDotsPerMeterY(qRound(dpi / 0.0254));
  page.fill(Qt::white);
  PaintReportPage(&page, form);
  return page;
}

// The ink found in a part of the page: pixels of exactly navy RGB(0,0,128)
// and red RGB(255,0,0), and pixels leaning to either (blue or red well
// above the other channels: the ink's edges as they fade into the paper).
struct Ink {
  int navy = 0, red = 0;
  int bluish = 0, reddish = 0;
};

Ink InkIn(const QImage& page, const QRectF& mm) {
  const double px = page.dotsPerMeterX() / 1000.0;
  const QRect area = QRect(QPoint(qRound(mm.left() * px), qRound(mm.top() * px)),
                           QPoint(qRound(mm.right() * px) - 1, qRound(mm.bottom() * px) - 1))
                         .intersected(page.rect());
  Ink ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
      ink.navy += r == 0 && g == 0 && b == 128;
      ink.red += r == 255 && g == 0 && b == 0;
      ink.bluish += b > r + 40 && b > g + 40;
      ink.reddish += r > g + 60 && r > b + 60;
    }
  }
  return ink;
}

std::string Describe(const Ink& ink) {
  return "navy " + std::to_string(ink.navy) + ", red " + std::to_string(ink.red) + ", bluish " +
         std::to_string(ink.bluish) + ", reddish " + std::to_string(ink.reddish);
}

enum class Colour { Navy, Red, Black };

// A part of the page in one ink only: plenty of its own colour, exactly as
// given, and nothing of the other (black and white: neither).
void ExpectInk(const QImage& page, const QRectF& mm, Colour colour, const char* what) {
  const Ink ink = InkIn(page, mm);
  switch (colour) {
    case Colour::Navy:
      EXPECT_GT(ink.navy, 2000) << what << ": " << Describe(ink);
      EXPECT_EQ(ink.reddish, 0) << what << ": " << Describe(ink);
      break;
    case Colour::Red:
      EXPECT_GT(ink.red, 2000) << what << ": " << Describe(ink);
      EXPECT_EQ(ink.bluish, 0) << what << ": " << Describe(ink);
      break;
    case Colour::Black: EXPECT_EQ(ink.bluish + ink.reddish, 0) << what << ": " << Describe(ink); break;
  }
}

}  // namespace

TEST(StatementCopies, EachCopyInItsInk) {
  // The two-copy statement: the receiver's copy (the first band, 512 units
  // from the top margin of 19.5 mm) navy, the supplier's copy below it red.
  // The receipt: the receiver's copy (left of 356 units from the left margin
  // of 10 mm) navy, the supplier's copy right of it red. Black and white:
  // no colour anywhere. The seal is not stored, so nothing red but ink.
  constexpr double mm = 25.4 / 96;
  const Document doc = SampleStatement(5);
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "black and white" : "colour");
    StatementPrintOptions o;
    o.mono = mono;
    const QImage statement = Painted(BuildReport(StatementPrintJobs(doc, o).first()));
    const QRectF copy1(18.0, 19.5, 681 * mm, 512 * mm);
    ExpectInk(statement, copy1, mono ? Colour::Black : Colour::Navy, "statement, receiver's copy");
    ExpectInk(statement, copy1.translated(0, 512 * mm).adjusted(0, 0, 0, (491 - 512) * mm),
              mono ? Colour::Black : Colour::Red, "statement, supplier's copy");

    o.receipt = true;
    const QImage receipt = Painted(BuildReport(StatementPrintJobs(doc, o).first()));
    const QRectF left(10.0, 35.0, 356 * mm, 755 * mm);
    ExpectInk(receipt, left, mono ? Colour::Black : Colour::Navy, "receipt, receiver's copy");
    ExpectInk(receipt, left.translated(356 * mm, 0).adjusted(0, 0, (718 - 2 * 356) * mm, 0),
              mono ? Colour::Black : Colour::Red, "receipt, supplier's copy");
  }
}
