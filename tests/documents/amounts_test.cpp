/*
 * Checks the money arithmetic and text forms that documents use: a line's supply from quantity
 * times unit price, the tax cut from a supply, tax-inclusive splits of amounts and prices,
 * quantity parsing, fixed-width amount cells, the digit boxes of a printed form and the
 * normalising of a typed payment split. Each test runs a table of cases through one function and
 * compares the result with Money values made by Won, so expected figures are whole won while
 * quantities pass through ParseAmount as text. Failures print through the PrintTo overload here
 * and the Qt printers.
 */
#include "documents/amounts.h"

#include <gtest/gtest.h>

#include "common/format.h"
#include "documents/document.h"
#include "tests/support/qt_printers.h"

// Readable failure output.
static void PrintTo(const PaymentSplit& p, std::ostream* os) {
  *os << p.cash.toPlainText().toStdString() << "/" << p.cheque.toPlainText().toStdString() << "/"
      << p.note.toPlainText().toStdString() << "/" << p.credit.toPlainText().toStdString();
}

namespace {

// Makes an exact whole-won Money, so the tables can state expected amounts in won rather than in
// raw units.
Money Won(qint64 won) { return Money::FromWon(won); }
// Goes through ParseAmount so quantities keep decimals such as 1.3, which FromWon cannot express;
// every text given here is well formed.
Money Num(const char* text) { return ParseAmount(QString::fromUtf8(text)); }

// Multiplies a parsed quantity by a whole-won price. The product gets one smallest unit added
// before truncation toward zero, so 1.3 x 10,000 gives 13,000. The nudge is not rounding: 2.5 x 3
// = 7.5 still gives 7, and 0.5 x 1 gives 0. Negative quantities and negative prices mirror the
// positive results.
TEST(LineArithmetic, NudgedSupplyValue) {
  struct Case {
    const char* quantity;
    qint64 price;
    qint64 supply;
  };
  const Case cases[] = {
      {"3", 1500, 4500},       {"1.3", 10000, 13000},  // never 12,999
      {"-1.3", 10000, -13000}, {"1.3", -10000, -13000}, {"0", 5000, 0},
      {"2.5", 3, 7},                              // 7.5 is cut toward zero
      {"-2.5", 3, -7},         {"0.9999", 1, 1},  // 0.9999 + 0.0001 reaches the next won
      {"0.3333", 3, 1},                           // 0.9999 likewise
      {"0.3333", -3, -1},      {"0.5", 1, 0},           {"1000000", 9999, 9999000000},
  };
  for (const Case& c : cases) {
    Money s;
    // ASSERT stops at the first refused product, since s is only meaningful after a true return.
    ASSERT_TRUE(LineSupplyValue(Num(c.quantity), Won(c.price), &s)) << c.quantity;
    EXPECT_EQ(s, Won(c.supply)) << c.quantity << " x " << c.price;
  }
  // A product beyond what Money holds is reported, not wrapped around.
  EXPECT_FALSE(LineSupplyValue(Won(900000000000), Won(999999999), nullptr));
}

// Tax is a tenth of the supply cut toward zero: 12,345 gives 1,234, and -12,345 gives -1,234
// rather than -1,235. Any supply from -9 to 9 therefore carries no tax.
TEST(LineArithmetic, TaxIsTenPercentCutTowardZero) {
  struct Case {
    qint64 supply;
    qint64 tax;
  };
  const Case cases[] = {{12345, 1234}, {-12345, -1234}, {9, 0}, {-9, 0}, {10, 1}, {0, 0}, {9999999999, 999999999}};
  for (const Case& c : cases) EXPECT_EQ(TaxOf(Won(c.supply)), Won(c.tax)) << c.supply;
}

// An amount that includes tax is split into supply plus tax, and in every case the two add back to
// the amount. 11,000 gives 10,000 + 1,000. For 1,010 the tax part 91.8 is rounded up to 92, which
// leaves 918 for the supply.
TEST(LineArithmetic, TaxInclusiveSplits) {
  struct AmountCase {
    qint64 amount, supply, tax;
  };
  const AmountCase amounts[] = {
      {11000, 10000, 1000}, {1005, 914, 91}, {-1005, -914, -91}, {0, 0, 0}, {6, 5, 1}, {5, 5, 0},
      {1010, 918, 92},  // 91.8 rounds up
      {-1010, -918, -92}};
  for (const AmountCase& c : amounts) {
    TaxInclusiveSplit s = SplitTaxInclusiveAmount(Won(c.amount));
    EXPECT_EQ(s.supply, Won(c.supply)) << c.amount;
    EXPECT_EQ(s.tax, Won(c.tax)) << c.amount;
  }

  struct PriceCase {
    qint64 price;
    const char* quantity;
    qint64 newPrice, supply, tax;
  };
  // A tax-inclusive unit price becomes its supply part, and the line's amounts come from price
  // times quantity. For 1,005 x 1.5 the gross 1,507.5 is cut to 1,507 and split into 1,371 supply
  // and 136 tax. A zero quantity still changes the unit price but gives zero amounts.
  const PriceCase prices[] = {
      {1100, "3", 1000, 3000, 300},    {1005, "1.5", 914, 1371, 136},  // 1,507.5 gross cut to 1,507
      {1100, "-2", 1000, -2000, -200}, {1100, "0", 1000, 0, 0},
      {1010, "2", 918, 1836, 184},  // the tax part 91.8 rounds up: 1,010 - 92
  };
  for (const PriceCase& c : prices) {
    TaxInclusivePriceSplit s;
    // Stops on a refusal before s is read.
    ASSERT_TRUE(SplitTaxInclusivePrice(Won(c.price), Num(c.quantity), &s));
    EXPECT_EQ(s.unitPrice, Won(c.newPrice)) << c.price << " x " << c.quantity;
    EXPECT_EQ(s.supply, Won(c.supply)) << c.price << " x " << c.quantity;
    EXPECT_EQ(s.tax, Won(c.tax)) << c.price << " x " << c.quantity;
  }
}

// Quantities allow four decimals and are held in raw units of 1/10,000, so 1.3 is 13,000 raw and
// 0.0001 is 1 raw. Surrounding spaces and thousands commas are accepted, and empty text or a lone
// minus reads as zero.
TEST(LineArithmetic, QuantityTexts) {
  struct Case {
    const char* text;
    bool ok;
    qint64 raw;
  };
  // clang-format off
  const Case cases[] = {
      {"1.3", true, 13000},     {"1,000.5", true, 10005000}, {"", true, 0},
      {"-", true, 0},           {" 7 ", true, 70000},        {"0.0001", true, 1},
      {"1.23456", false, 0},    // more than four decimals
      {"12a", false, 0},        {"1.2.3", false, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Seeded with 99 won, so a parse that left m unchanged on blank text cannot pass as zero.
    Money m = Won(99);
    QString error;
    EXPECT_EQ(ParseQuantity(QString::fromUtf8(c.text), &m, &error), c.ok) << c.text;
    // After a refusal only the error text is checked; the value left in m is not pinned.
    if (c.ok)
      EXPECT_EQ(m.raw(), c.raw) << c.text;
    else
      EXPECT_FALSE(error.isEmpty()) << c.text;
  }
  // A zero quantity is shown right-aligned in seven characters.
  EXPECT_EQ(ZeroQuantityText(), QStringLiteral("      0"));
}

// The number is grouped with commas and padded on the left. In both explicit-width cases the text
// is three characters shorter than the width: width 16 gives 13 characters for 1,234.
TEST(AmountTexts, WidthsAndWholeRenderingBeyondWidth) {
  EXPECT_EQ(AmountCellText(Won(1234), 16), QStringLiteral("        1,234"));
  EXPECT_EQ(AmountCellText(Won(-12345), 15), QStringLiteral("     -12,345"));
  EXPECT_EQ(AmountCellText(Won(999999999), kUnitPriceWidth), QStringLiteral(" 999,999,999"));
  // 9,999,999,999 fills the supply cell exactly, with no padding left.
  EXPECT_EQ(AmountCellText(Won(9999999999), kSupplyWidth), QStringLiteral("9,999,999,999"));
  // Beyond the width the whole number is shown, never its first characters.
  EXPECT_EQ(AmountCellText(Won(10000000000), kSupplyWidth), QStringLiteral("10,000,000,000"));
  // A negative ten-digit amount is also too wide because of its sign, and it too is shown whole.
  EXPECT_EQ(AmountCellText(Won(-1000000000), kSupplyWidth), QStringLiteral("-1,000,000,000"));
}

// Supply digits go one per box across 11 boxes and tax digits across 10, with a minus sign in the
// box left of the top digit. blankCount counts only empty supply boxes, not the box holding the
// sign: -12,345 leaves 5 of the 11 blank.
TEST(DigitBoxesTest, FillingAndBlankCount) {
  struct Case {
    qint64 supply;
    const char* supplyBoxes;  // 11 boxes 백억 … 일, '.' for a blank box
    const char* blanks;
    qint64 tax;
    const char* taxBoxes;  // 10 boxes 십억 … 일
  };
  const Case cases[] = {
      {1234000, "....1234000", "④", 123400, "....123400"},
      {0, "..........0", "⑩", 0, ".........0"},
      {-12345, ".....-12345", "⑤", -1234, "......-1234"},
      {99999999999, "99999999999", "0", 9999999999, "9999999999"},
      {-9999999999, "-9999999999", "0", -999999999, "-999999999"},
      {7, "..........7", "⑩", 0, ".........0"},
  };
  for (const Case& c : cases) {
    DigitBoxes b = DigitBoxes::Of(Won(c.supply), Won(c.tax));
    ASSERT_TRUE(b.fits) << c.supply;
    const QString want = QString::fromUtf8(c.supplyBoxes);
    // right keeps the last ten characters, because the -1234 tax pattern is written with eleven,
    // one more dot than a tax row has.
    const QString wantTax = QString::fromUtf8(c.taxBoxes).right(kTaxBoxCount);
    ASSERT_EQ(want.size(), kSupplyBoxCount);
    for (int k = 0; k < kSupplyBoxCount; ++k) {
      // Box 0 is the ones digit, so box k is read from the right end of the pattern; for
      // 1,234,000, box 0 holds 0 and box 6 holds 1.
      const QChar ch = want.at(kSupplyBoxCount - 1 - k);
      EXPECT_EQ(b.supply[k], ch == QLatin1Char('.') ? QString() : QString(ch)) << c.supply << " box " << k;
    }
    for (int k = 0; k < kTaxBoxCount; ++k) {
      const QChar ch = wantTax.at(kTaxBoxCount - 1 - k);
      EXPECT_EQ(b.tax[k], ch == QLatin1Char('.') ? QString() : QString(ch)) << c.tax << " box " << k;
    }
    EXPECT_EQ(b.blankCount, QString::fromUtf8(c.blanks)) << c.supply;
  }
  // Totals the boxes cannot hold are never shown cut.
  DigitBoxes over = DigitBoxes::Of(Won(100000000000), Won(0));
  // 100,000,000,000 needs twelve boxes. Rather than losing its top digit, every supply box shows
  // '#'.
  EXPECT_FALSE(over.fits);
  for (const QString& box : over.supply) EXPECT_EQ(box, QStringLiteral("#"));
  // -1,000,000,000 is ten digits plus a sign, one more than the ten tax boxes hold, so the tax
  // alone can make the boxes not fit.
  EXPECT_FALSE(DigitBoxes::Of(Won(0), Won(-1000000000)).fits);
}

// Zero is written as a plain digit, and counts 1 to 15 as circled numbers.
TEST(DigitBoxesTest, CircledBlankCounts) {
  const char* circled[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩", "⑪", "⑫", "⑬", "⑭", "⑮"};
  EXPECT_EQ(BlankCountText(0), QStringLiteral("0"));
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(BlankCountText(n), QString::fromUtf8(circled[n - 1])) << n;
}

// Parts that already add up to the total are kept as typed. Otherwise one part takes the
// difference: cash if typed, else credit, else the larger of cheque and note, with cheque winning
// a tie. Parts that add up to nothing count as untyped, and then receipt decides whether the whole
// total goes to cash or to credit.
TEST(Payments, NormalisedWhenStored) {
  struct Case {
    qint64 total;
    qint64 cash, cheque, note, credit;
    bool receipt;
    qint64 sCash, sCheque, sNote, sCredit;
  };
  const Case cases[] = {
      {110000, 50000, 0, 0, 0, true, 110000, 0, 0, 0},                          // cash absorbs
      {110000, 0, 0, 0, 10000, true, 0, 0, 0, 110000},                          // credit absorbs
      {110000, 0, 30000, 20000, 0, true, 0, 90000, 20000, 0},                   // note <= cheque: cheque absorbs
      {110000, 0, 20000, 30000, 0, true, 0, 20000, 90000, 0},                   // note absorbs
      {110000, 0, 30000, 30000, 0, true, 0, 80000, 30000, 0},                   // equal: cheque absorbs
      {110000, 0, 0, 0, 0, true, 110000, 0, 0, 0},                              // nothing typed, 영수
      {110000, 0, 0, 0, 0, false, 0, 0, 0, 110000},                             // nothing typed, 청구
      {110000, 10000, 20000, 30000, 50000, false, 10000, 20000, 30000, 50000},  // adds up
      {110000, 10000, 0, 0, 10000, true, 100000, 0, 0, 10000},                  // cash before credit
      {-55000, 0, 0, 0, 0, true, -55000, 0, 0, 0},                              // a negative invoice
      {110000, 50000, 0, 0, -50000, true, 110000, 0, 0, 0},                     // parts that cancel count as none
  };
  for (const Case& c : cases) {
    PaymentSplit typed{Won(c.cash), Won(c.cheque), Won(c.note), Won(c.credit)};
    PaymentSplit s = NormalizedPayment(typed, Won(c.total), c.receipt);
    PaymentSplit want{Won(c.sCash), Won(c.sCheque), Won(c.sNote), Won(c.sCredit)};
    EXPECT_EQ(s, want) << c.total << " " << c.cash << "/" << c.cheque << "/" << c.note << "/" << c.credit;
  }
}

}  // namespace
