/*
 * Tests Money, a fixed-point amount stored as an integer count of ten-thousandths of a won. It
 * covers parsing text, truncation and rounding, plain text, multiplying and dividing, and how
 * amounts appear in failure messages.
 */
#include "common/money.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

TEST(Money, ParseAmount) {
  struct Case {
    const char* text;
    qint64 raw;
    bool ok;
  };
  // A raw value is the won amount times 10,000, so 1,234 becomes 12,340,000. Blank text and a lone
  // "-" read as zero and are accepted. 0.00005 rounds up to raw 1. The largest accepted amount
  // times 10,000 still fits in a signed 64-bit value, and one won more is refused with raw 0.
  const Case cases[] = {
      {"1,234", 12340000, true},
      {"-", 0, true},
      {"", 0, true},
      {"  - ", 0, true},
      {" 1 234 ", 12340000, true},
      {"-12,345", -123450000, true},
      {"1.3", 13000, true},
      {"0.00005", 1, true},  // fifth decimal rounds
      {"922,337,203,685,477", 9223372036854770000, true},
      {"922,337,203,685,478", 0, false},  // does not fit
      {"12a", 0, false},
      {"1.2.3", 0, false},
      {"--5", 0, false},
      {"--", 0, false},
      {" - - ", 0, false},
  };
  for (const Case& c : cases) {
    bool ok = false;
    Money m = ParseAmount(QString::fromUtf8(c.text), &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(m.raw(), c.raw) << c.text;
  }
}

TEST(Money, TruncationRoundingAndText) {
  // Truncation drops the fraction toward zero on both signs.
  EXPECT_EQ(Money::FromRaw(12349999).truncated(), Money::FromWon(1234));
  EXPECT_EQ(Money::FromRaw(-12349999).truncated(), Money::FromWon(-1234));
  // Rounding takes a half, raw 5000, away from zero on both signs, while 4999 rounds to 0.
  EXPECT_EQ(Money::FromRaw(5000).rounded(), Money::FromWon(1));
  EXPECT_EQ(Money::FromRaw(-5000).rounded(), Money::FromWon(-1));
  EXPECT_EQ(Money::FromRaw(4999).rounded(), Money::FromWon(0));
  EXPECT_EQ(Money::FromRaw(-12345000).toPlainText(), QStringLiteral("-1234.5"));
  EXPECT_EQ(Money::FromWon(0).toPlainText(), QStringLiteral("0"));
  EXPECT_EQ(Money::FromRaw(1).toPlainText(), QStringLiteral("0.0001"));
  // 1.3 x 10,000 is exact in fixed point.
  EXPECT_EQ(ParseAmount(QStringLiteral("1.3")).times(Money::FromWon(10000)), Money::FromWon(13000));
  // A product beyond 64 bits in the intermediate still comes out right.
  EXPECT_EQ(Money::FromWon(900000000).times(Money::FromWon(1000)), Money::FromWon(900000000000));
  // dividedBy takes a plain integer; 1234.5 then truncates toward zero to 1234 on both signs.
  EXPECT_EQ(Money::FromWon(12345).dividedBy(10).truncated(), Money::FromWon(1234));
  EXPECT_EQ(Money::FromWon(-12345).dividedBy(10).truncated(), Money::FromWon(-1234));
}

TEST(Money, FailureMessagesShowTheAmount) {
  // A failed comparison of amounts names them, not their bytes.
  struct Case {
    Money value;
    const char* shown;
  };
  const Case cases[] = {
      {Money::FromWon(385440), "385440"},
      {Money::FromRaw(-12345000), "-1234.5"},
      {Money(), "0"},
  };
  // The printed form is the amount's plain text, so a default Money prints as 0.
  for (const Case& c : cases) EXPECT_EQ(::testing::PrintToString(c.value), c.shown);
}

}  // namespace
