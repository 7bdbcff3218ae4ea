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
    EXPECT_EQ(PeriodUnitLabel(c.item), QString::fromUtf8(c.unit)) << c.item;
    EXPECT_EQ(PeriodRangeLabel(c.item), QString::fromUtf8(c.range)) << c.item;
  }
}

TEST(Periods, ListOrderAndCodes) {
  const QStringList items = PeriodItemTexts();
  ASSERT_EQ(items.size(), kPeriodItemCount);
  // Every item's code is its position + 1.
  for (int i = 0; i < items.size(); ++i) EXPECT_EQ(PeriodCode(items[i]), i + 1) << items[i].toStdString();
  for (const char* other : {"", "1", "13", "00", "5/4", "3기", "1년 ", "2년"})
    EXPECT_EQ(PeriodCode(QString::fromUtf8(other)), 0) << other;
}

TEST(Periods, QuarterItemOfMonth) {
  struct Case {
    const char* month;
    int item;
  };
  const Case cases[] = {
      {"01", 12}, {"03", 12}, {"04", 13}, {"06", 13}, {"07", 14}, {"08", 14}, {"09", 14},
      {"10", 15}, {"12", 15}, {"8", 0},   {"13", 0},  {"1/4", 0}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(QuarterItemOfMonth(QString::fromUtf8(c.month)), c.item) << c.month;
}

TEST(Periods, OutsideTheListIsEmpty) {
  for (int item : {-1, 19}) {
    EXPECT_TRUE(PeriodItemText(item).isEmpty());
    EXPECT_TRUE(PeriodBounds(item, 2009).from.isEmpty());
    EXPECT_TRUE(PeriodBounds(item, 2009).to.isEmpty());
    EXPECT_TRUE(PeriodRangeLabel(item).isEmpty());
  }
}

}  // namespace
