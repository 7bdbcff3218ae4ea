/*
 * Checks how a period item index maps to its list text, its date bounds in a given year, its unit
 * and range labels and its one-based code, which quarter a month text falls in, and how
 * "year:item" text is parsed from the command line. Items 0 to 11 are the months, 12 to 15 the
 * quarters, 16 and 17 the two halves and 18 the whole year. The indexes -1 and 19 lie outside the
 * list.
 */
#include "common/periods.h"

#include <gtest/gtest.h>

namespace {

TEST(Periods, ItemsBoundsAndLabels) {
  struct Case {
    int item;
    const char* text;
    const char* from;
    const char* to;
    const char* unit;
    const char* range;
  };
  // PeriodBounds gives nominal bounds: every end date in this table is day 31, February and June
  // included. Real last days are checked with PeriodDays further down.
  const Case cases[] = {
      {0, "01", "2009.01.01", "2009.01.31", "월", "01월 자료"},
      {1, "02", "2009.02.01", "2009.02.31", "월", "02월 자료"},
      {8, "09", "2009.09.01", "2009.09.31", "월", "09월 자료"},
      {11, "12", "2009.12.01", "2009.12.31", "월", "12월 자료"},
      {12, "1/4", "2009.01.01", "2009.03.31", "분기", "(01~03월) 자료"},
      {13, "2/4", "2009.04.01", "2009.06.31", "분기", "(04~06월) 자료"},
      {14, "3/4", "2009.07.01", "2009.09.31", "분기", "(07~09월) 자료"},
      {15, "4/4", "2009.10.01", "2009.12.31", "분기", "(10~12월) 자료"},
      {16, "1기", "2009.01.01", "2009.06.31", "", "(01~06월) 자료"},
      {17, "2기", "2009.07.01", "2009.12.31", "", "(07~12월) 자료"},
      {18, "1년", "2009.01.01", "2009.12.31", "", "(01~12월) 자료"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PeriodItemText(c.item), QString::fromUtf8(c.text)) << c.item;
    const PeriodBoundsText b = PeriodBounds(c.item, 2009);
    EXPECT_EQ(b.from, QString::fromUtf8(c.from)) << c.item;
    EXPECT_EQ(b.to, QString::fromUtf8(c.to)) << c.item;
    // The unit label is "월" for months and "분기" for quarters, and it is empty for the halves and
    // the year.
    EXPECT_EQ(PeriodUnitLabel(c.item), QString::fromUtf8(c.unit)) << c.item;
    EXPECT_EQ(PeriodRangeLabel(c.item), QString::fromUtf8(c.range)) << c.item;
  }
}

TEST(Periods, ListOrderAndCodes) {
  const QStringList items = PeriodItemTexts();
  // Asserted rather than expected, so that the loop below can rely on the list's size.
  ASSERT_EQ(items.size(), kPeriodItemCount);
  // Every item's code is its position + 1.
  for (int i = 0; i < items.size(); ++i) EXPECT_EQ(PeriodCode(items[i]), i + 1) << items[i].toStdString();
  // A code is found only by an exact match of the item text: a trailing blank, a missing leading
  // zero, month 13, quarter 5/4 and half 3기 all give 0.
  for (const char* other : {"", "1", "13", "00", "5/4", "3기", "1년 ", "2년"})
    EXPECT_EQ(PeriodCode(QString::fromUtf8(other)), 0) << other;
}

TEST(Periods, QuarterItemOfMonth) {
  struct Case {
    const char* month;
    int item;
  };
  // Only two-digit month texts from 01 to 12 map to a quarter item; month 08 lies in the third
  // quarter, item 14. "8" without its zero gives 0.
  const Case cases[] = {
      {"01", 12}, {"03", 12}, {"04", 13}, {"06", 13}, {"07", 14}, {"08", 14}, {"09", 14},
      {"10", 15}, {"12", 15}, {"8", 0},   {"13", 0},  {"1/4", 0}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(QuarterItemOfMonth(QString::fromUtf8(c.month)), c.item) << c.month;
}

// Indexes outside the list give empty texts rather than failing.
TEST(Periods, OutsideTheListIsEmpty) {
  for (int item : {-1, 19}) {
    EXPECT_TRUE(PeriodItemText(item).isEmpty());
    EXPECT_TRUE(PeriodBounds(item, 2009).from.isEmpty());
    EXPECT_TRUE(PeriodBounds(item, 2009).to.isEmpty());
    EXPECT_TRUE(PeriodRangeLabel(item).isEmpty());
  }
}

}  // namespace

namespace {

TEST(Periods, RealDaysOfAnItem) {
  struct Case {
    int item;
    int year;
    const char* from;
    const char* to;
  };
  // PeriodDays follows the real calendar: February 2024 has 29 days, while 1900 is a century year
  // not divisible by 400 and its February ends on the 28th; April ends on the 30th.
  const Case cases[] = {
      {1, 2024, "2024.02.01", "2024.02.29"},  {1, 2023, "2023.02.01", "2023.02.28"},
      {1, 1900, "1900.02.01", "1900.02.28"},  {3, 2024, "2024.04.01", "2024.04.30"},
      {12, 2024, "2024.01.01", "2024.03.31"}, {13, 2024, "2024.04.01", "2024.06.30"},
      {14, 2024, "2024.07.01", "2024.09.30"}, {15, 2024, "2024.10.01", "2024.12.31"},
      {16, 2024, "2024.01.01", "2024.06.30"}, {17, 2024, "2024.07.01", "2024.12.31"},
      {18, 2024, "2024.01.01", "2024.12.31"},
  };
  for (const Case& c : cases) {
    const PeriodBoundsText d = PeriodDays(c.item, c.year);
    EXPECT_EQ(d.from, QString::fromLatin1(c.from)) << c.item << " " << c.year;
    EXPECT_EQ(d.to, QString::fromLatin1(c.to)) << c.item << " " << c.year;
  }
  EXPECT_TRUE(PeriodDays(19, 2024).to.isEmpty());
  EXPECT_TRUE(PeriodDays(-1, 2024).from.isEmpty());
}

TEST(Periods, YearAndItemFromTheCommandLine) {
  struct Case {
    const char* text;
    bool ok;
    int year;
    int item;
  };
  // The text must be "YYYY:item", with exactly four year digits and a year other than zero; blanks
  // around it are trimmed. "2024:03" gives item 2, because March has index 2.
  const Case cases[] = {
      {"2024:1/4", true, 2024, 12},
      {"2024:03", true, 2024, 2},
      {" 2023:2기 ", true, 2023, 17},
      {"2024:1년", true, 2024, 18},
      {"0001:12", true, 1, 11},
      {"0000:01", false, 0, 0},
      {"2024:3", false, 0, 0},
      {"2024:5/4", false, 0, 0},
      {"24:1/4", false, 0, 0},
      {"2024-1/4", false, 0, 0},
      {"2024:", false, 0, 0},
      {"2024:1/4:", false, 0, 0},
      {"", false, 0, 0},
      {"20245:1/4", false, 0, 0},
  };
  for (const Case& c : cases) {
    // Both fields start at -1, so a successful parse has to set each of them.
    YearPeriod p{-1, -1};
    EXPECT_EQ(ParseYearPeriod(QString::fromUtf8(c.text), &p), c.ok) << c.text;
    if (c.ok) {
      // The parentheses keep the comma of the braced YearPeriod out of the macro's argument list.
      EXPECT_EQ(p, (YearPeriod{c.year, c.item})) << c.text;
    }
  }
}

}  // namespace
