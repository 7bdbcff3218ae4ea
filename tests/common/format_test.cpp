/*
 * Tests fixed-width text formatting: numbers and amounts right-aligned to a width, currency marks,
 * padding and trimming that counts code-page bytes, negative overpunch, phone numbers turned
 * between dashed and bracketed forms, date texts and ranges, and the rows a spreadsheet frame
 * needs.
 */
#include "common/format.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/money.h"
#include "tests/support/qt_printers.h"

namespace {

TEST(Format, NumberText) {
  struct Case {
    int type;
    const char* text;
    int width;
    const char* expected;
  };
  // Each width leaves room for two decimals. Type 2 fills the whole width, type 3 shows one
  // decimal in width − 1, and type 1 shows none in width − 3. So width 10 gives 7 characters, "
  // 0", and 1,234,567,890 exactly fills 13.
  const Case cases[] = {
      {1, "1234", 16, "        1,234"},  // 13 characters: ".00" dropped
      {2, "1234", 16, "        1,234.00"},
      {3, "1234", 16, "        1,234.0"},
      {1, "", 10, "      0"},
      {1, "-12345", 16, "      -12,345"},
      {1, "1234.5", 15, "       1,234"},              // decimals go without rounding the won
      {1, "12345678901234567", 16, "            0"},  // longer than the width: "0"
      {1, "abc", 10, "      0"},                      // not a number: "0"
      {1, "1,234", 16, "        1,234"},
      {1, "1234567890", 16, "1,234,567,890"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumberText(c.type, QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.expected))
        << c.type << " '" << c.text << "' " << c.width;
  }
}

TEST(Format, AmountTextAndFit) {
  EXPECT_EQ(AmountText(Money::FromWon(4500), 16), QStringLiteral("        4,500"));
  // AmountFits applies the type 1 room of width − 3, counting grouping commas and the sign: 13
  // characters for width 16 and 7 for width 10.
  EXPECT_TRUE(AmountFits(Money::FromWon(9999999999LL), 16));    // 9,999,999,999: 13 characters
  EXPECT_FALSE(AmountFits(Money::FromWon(10000000000LL), 16));  // 10,000,000,000: 14
  EXPECT_FALSE(AmountFits(Money::FromWon(-1000000000LL), 16));  // -1,000,000,000: 14
  EXPECT_TRUE(AmountFits(Money::FromWon(999999), 10));          // 999,999: 7
  EXPECT_FALSE(AmountFits(Money::FromWon(1000000), 10));
}

TEST(Format, CurrencyText) {
  // Type 0 puts ₩ after any minus sign and before the digits, and type 1 adds no mark. Both fill
  // the full width, and empty text shows as 0.
  EXPECT_EQ(FormatCurrencyText(0, QStringLiteral("1234567"), 12), QStringLiteral("  ₩1,234,567"));
  EXPECT_EQ(FormatCurrencyText(1, QStringLiteral("1234567"), 12), QStringLiteral("   1,234,567"));
  EXPECT_EQ(FormatCurrencyText(0, QStringLiteral("-500"), 6), QStringLiteral(" -₩500"));
  EXPECT_EQ(FormatCurrencyText(1, QStringLiteral(""), 3), QStringLiteral("  0"));
}

TEST(Format, TextOperations) {
  EXPECT_EQ(StringOfChars(QLatin1Char('*'), 3), QStringLiteral("***"));
  EXPECT_EQ(StringOfChars(QChar(), 3), QString());
  // PadLeft trims blanks before padding (" 12 " becomes "12", then "00012") and never shortens
  // longer text.
  EXPECT_EQ(PadLeft(QLatin1Char('0'), QStringLiteral(" 12 "), 5), QStringLiteral("00012"));
  EXPECT_EQ(PadLeft(QLatin1Char(' '), QStringLiteral("123456"), 3), QStringLiteral("123456"));  // never cut
  // PadRight counts code-page bytes: 상호 is 4 bytes, so two spaces bring it to 6.
  EXPECT_EQ(PadRight(QLatin1Char(' '), QStringLiteral("상호"), 6), QStringLiteral("상호  "));   // bytes count
  // The expected result has the two leading blanks, (7 − 2) / 2 rounded down, and no blanks after
  // the text.
  EXPECT_EQ(CenterText(QStringLiteral("ab"), 7), QStringLiteral("  ab"));
  EXPECT_EQ(RemoveBlanks(QStringLiteral(" a b ")), QStringLiteral("ab"));
  EXPECT_EQ(RemoveChar(QLatin1Char('-'), QStringLiteral(" 123-45-67890 ")), QStringLiteral("1234567890"));
  // Inserted text is not searched again, so each of the three "a" becomes "aa" exactly once.
  EXPECT_EQ(ReplaceAll(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
}

TEST(Format, NegativeOverpunch) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The minus goes away and the last digit of a negative number becomes a letter: 0 → '}', 1 →
  // 'J', 5 → 'N', 9 → 'R'. A lone "-" has no digit and is left as it is.
  const Case cases[] = {{"-1230", "123}"}, {"-45", "4N"}, {"123", "123"}, {"-1", "J"}, {"-9", "R"}, {"-", "-"}};
  for (const Case& c : cases)
    EXPECT_EQ(NegativeOverpunch(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(Format, Phones) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The area code is right-aligned in three places and a three-digit exchange is padded to four. A
  // number already dashed is returned unchanged.
  const Case dashed[] = {
      {"(02)123-4567", " 02- 123-4567"},
      {"(031) 1234-5678", "031-1234-5678"},
      {"(02)", " 02"},
      {"02-000-0000", "02-000-0000"},  // stored unbracketed
  };
  for (const Case& c : dashed) EXPECT_EQ(PhoneToDashed(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
  // clang-format off
  const Case bracketed[] = {
      {"02-123-4567",   "(  02) 123-4567"},
      {"031-1234-5678", "( 031)1234-5678"},
      {"02-",           " 02"},
      {"0212345678",    "(  02)1234-5678"},
      {"021234567",     "(  02) 123-4567"},
      {"01012345678",   "( 010)1234-5678"},
      {"0101234567",    "( 010) 123-4567"},
      {"0311234567",    "( 031) 123-4567"},
      {"03112345678",   "( 031)1234-5678"},
      {"07012345678",   "( 070)1234-5678"},
      {"15881234",      "(    )1588-1234"},
      {"1688-1234",     "(    )1688-1234"},
      {"18001234",      "(    )1800-1234"},
      {"010 1234 5678", "( 010)1234-5678"},
  };
  // clang-format on
  for (const Case& c : bracketed)
    EXPECT_EQ(PhoneToBracketed(4, QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
  // Every digit is kept or the number is refused.
  for (const Case& c : bracketed) {
    // Removing everything but digits from the input and from the output must give the same string,
    // so no digit is lost or invented.
    QString in = QString::fromLatin1(c.in), out = QString::fromLatin1(c.out);
    EXPECT_EQ(in.remove(QRegularExpression(QStringLiteral("[^0-9]"))),
              out.remove(QRegularExpression(QStringLiteral("[^0-9]"))))
        << c.in;
    EXPECT_TRUE(PhoneFits(QString::fromLatin1(c.in), 15)) << c.in;
  }
  EXPECT_TRUE(PhoneFits(QString(), 15));
  // Twelve digits, or a dashed form with too many digits, cannot fit in 15 characters.
  EXPECT_FALSE(PhoneFits(QStringLiteral("010123456789"), 15));
  EXPECT_FALSE(PhoneFits(QStringLiteral("02-12345-67890"), 15));
}

TEST(Format, Dates) {
  EXPECT_TRUE(IsDateText(QLatin1Char('.'), QStringLiteral("2009.01.01")));
  EXPECT_TRUE(IsDateText(QLatin1Char('.'), QStringLiteral("    .  .  ")));
  // Every digit has a fixed position, so a one-digit month fails; the blank template still counts
  // as date text.
  EXPECT_FALSE(IsDateText(QLatin1Char('.'), QStringLiteral("2009.1.01")));
  struct Range {
    const char* from;
    const char* to;
    bool ok;
  };
  const Range ranges[] = {
      {"2008.12.31", "2009.01.01", true},  {"2009.01.01", "2009.01.01", true},
      {"2009.01.01", "2008.12.31", false}, {"", "2009.01.01", false},
      {"2009.01.01", "    .  .  ", false}, {"1985.01.01", "2009.01.01", false},  // not above 19,900,000 counts as blank
  };
  for (const Range& r : ranges)
    EXPECT_EQ(IsDateRange(QLatin1Char('.'), QString::fromLatin1(r.from), QString::fromLatin1(r.to)), r.ok)
        << r.from << " " << r.to;
  // Leap years follow the Gregorian rule (1900 is not one, 2000 is), and month 13 gives 0.
  EXPECT_EQ(DaysInMonth(2, 2000), 29);
  EXPECT_EQ(DaysInMonth(2, 1900), 28);
  EXPECT_EQ(DaysInMonth(2, 2024), 29);
  EXPECT_EQ(DaysInMonth(4, 2023), 30);
  EXPECT_EQ(DaysInMonth(13, 2023), 0);
}

TEST(Format, SpreadsheetFrameRows) {
  // Each 28-row frame holds up to 27 entries: 26 fits one frame, 27 needs two, 55 needs three, and
  // 0 still takes one frame.
  const int cases[][2] = {{0, 28}, {1, 28}, {26, 28}, {27, 56}, {54, 56}, {55, 84}};
  for (const auto& c : cases) EXPECT_EQ(SpreadsheetFrameRows(c[0]), c[1]) << c[0];
}

}  // namespace
