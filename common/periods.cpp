/*
 * Derives period texts, month ranges, date bounds, labels and codes from one table of 19 items.
 * Every function checks the item index first and answers empty or 0 outside 0 … 18. Codes are the
 * item index plus one, so code 0 means no match.
 */
#include "common/periods.h"

#include <QRegularExpression>

#include "common/format.h"

namespace {

// One table row: the item's text as UTF-8 and its first and last month, both inclusive.
struct PeriodItem {
  const char* text;
  int firstMonth;
  int lastMonth;
};

// clang-format off
const PeriodItem kItems[kPeriodItemCount] = {
    {"01", 1, 1},   {"02", 2, 2},   {"03", 3, 3},   {"04", 4, 4},
    {"05", 5, 5},   {"06", 6, 6},   {"07", 7, 7},   {"08", 8, 8},
    {"09", 9, 9},   {"10", 10, 10}, {"11", 11, 11}, {"12", 12, 12},
    {"1/4", 1, 3},  {"2/4", 4, 6},  {"3/4", 7, 9},  {"4/4", 10, 12},
    {"1기", 1, 6},  {"2기", 7, 12}, {"1년", 1, 12},
};
// clang-format on

bool valid(int item) { return item >= 0 && item < kPeriodItemCount; }

// Zero-pads to two digits: 3 gives "03", and 12 stays "12".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

QStringList PeriodItemTexts() {
  QStringList texts;
  for (const PeriodItem& p : kItems) texts << QString::fromUtf8(p.text);
  return texts;
}

QString PeriodItemText(int item) { return valid(item) ? QString::fromUtf8(kItems[item].text) : QString(); }

int PeriodFirstMonth(int item) { return valid(item) ? kItems[item].firstMonth : 0; }

int PeriodLastMonth(int item) { return valid(item) ? kItems[item].lastMonth : 0; }

PeriodBoundsText PeriodBounds(int item, int year) {
  if (!valid(item)) return {};
  const QString y = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
  // The upper bound takes day 31 for every month: item 13 (2/4) in 2024 gives "2024.04.01" and
  // "2024.06.31".
  return {y + QLatin1Char('.') + twoDigits(kItems[item].firstMonth) + QStringLiteral(".01"),
          y + QLatin1Char('.') + twoDigits(kItems[item].lastMonth) + QStringLiteral(".31")};
}

PeriodBoundsText PeriodDays(int item, int year) {
  PeriodBoundsText days = PeriodBounds(item, year);
  if (!valid(item)) return days;
  const int last = kItems[item].lastMonth;
  // Keeps the first 8 characters "yyyy.mm." of the upper bound and replaces the day with
  // DaysInMonth's count: item 1 in 2024 turns "2024.02.31" into "2024.02.29".
  days.to = days.to.left(8) + twoDigits(DaysInMonth(last, year));
  return days;
}

bool ParseYearPeriod(const QString& text, YearPeriod* out) {
  static const QRegularExpression re(QStringLiteral("^([0-9]{4}):(.+)$"));
  const QRegularExpressionMatch m = re.match(text.trimmed());
  if (!m.hasMatch()) return false;
  const int year = m.captured(1).toInt();
  // PeriodCode starts counting at 1, so "2024:1/4" gives item 12, and an unknown text gives -1,
  // which the next check refuses.
  const int item = PeriodCode(m.captured(2)) - 1;
  if (year < 1 || !valid(item)) return false;
  *out = {year, item};
  return true;
}

QString PeriodUnitLabel(int item) {
  if (!valid(item)) return {};
  // Items below 12 are months and items 12 … 15 are quarters. The half-years and the year get no
  // unit.
  if (item < kFirstQuarterItem) return QStringLiteral("월");
  if (item < kFirstHalfItem) return QStringLiteral("분기");
  return {};
}

QString PeriodRangeLabel(int item) {
  if (!valid(item)) return {};
  if (item < kFirstQuarterItem) return PeriodItemText(item) + QStringLiteral("월 자료");
  return QStringLiteral("(%1~%2월) 자료").arg(twoDigits(kItems[item].firstMonth), twoDigits(kItems[item].lastMonth));
}

int PeriodCode(const QString& text) {
  for (int i = 0; i < kPeriodItemCount; ++i)
    if (text == QString::fromUtf8(kItems[i].text)) return i + 1;
  return 0;
}

int QuarterItemOfMonth(const QString& monthText) {
  const int code = PeriodCode(monthText);
  if (code < 1 || code > 12) return 0;
  // There are three months per quarter: "05" has code 5, (5-1)/3 = 1, so the result is item 13
  // (2/4).
  return kFirstQuarterItem + (code - 1) / 3;
}
