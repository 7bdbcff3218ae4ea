#pragma once
#include <QString>
#include <QStringList>

// The period list every window offers for selecting documents: twelve
// months, four quarters, the two VAT half-years (1기, 2기) and the whole year,
// combined with a four-digit year. Documents are selected by comparing their
// date text with the bounds ("mDay Between '" + from + "' and '" + to + "'");
// every upper bound uses day 31, also for months that have fewer days, which
// is correct for a text comparison.
//
//  item  text          months  unit    range label
//  0-11  "01" … "12"   that    "월"    "01월 자료" … "12월 자료"
//  12-15 "1/4" … "4/4" 3 each  "분기"  "(01~03월) 자료" … "(10~12월) 자료"
//  16    "1기"         1-6     ""      "(01~06월) 자료"
//  17    "2기"         7-12    ""      "(07~12월) 자료"
//  18    "1년"         1-12    ""      "(01~12월) 자료"

inline constexpr int kPeriodItemCount = 19;
inline constexpr int kFirstQuarterItem = 12;
inline constexpr int kFirstHalfItem = 16;
inline constexpr int kYearItem = 18;

struct PeriodBoundsText {
  QString from;  // "yyyy.mm.01"
  QString to;    // "yyyy.mm.31"
};

// The 19 item texts in list order.
QStringList PeriodItemTexts();
// The text of one item; empty outside 0 … 18.
QString PeriodItemText(int item);
// The first and last month of an item (1 … 12); 0 outside 0 … 18.
int PeriodFirstMonth(int item);
int PeriodLastMonth(int item);
// The date bounds of an item in a year: year.<first month>.01 and
// year.<last month>.31. Both empty for an item outside 0 … 18.
PeriodBoundsText PeriodBounds(int item, int year);
// "월" for a month, "분기" for a quarter, empty otherwise.
QString PeriodUnitLabel(int item);
// "01월 자료" for a month, "(01~03월) 자료" for the others; empty outside 0 … 18.
QString PeriodRangeLabel(int item);

// The first day and the real last day of an item in a year ("2024.02.29"
// for February of a leap year, "2024.06.30" for 2/4). Both empty for an
// item outside 0 … 18.
PeriodBoundsText PeriodDays(int item, int year);

// A period of the list in a year, as the command line names it: a
// four-digit year, a colon and an item's text ("2024:1/4", "2024:03",
// "2024:1기", "2024:1년").
struct YearPeriod {
  int year = 0;
  int item = 0;
  bool operator==(const YearPeriod&) const = default;
};
// False for any other text (blanks around it are ignored; the year must be
// 1 … 9999).
bool ParseYearPeriod(const QString& text, YearPeriod* out);

// "01" … "12" -> 1 … 12, "1/4" … "4/4" -> 13 … 16, "1기" -> 17, "2기" -> 18,
// "1년" -> 19, anything else -> 0.
int PeriodCode(const QString& text);
// The item of the quarter containing a month text "01" … "12" (12 … 15);
// 0 for any other text.
int QuarterItemOfMonth(const QString& monthText);
