#include "common/today.h"

namespace {
QDate& fixedToday() {
  static QDate date;
  return date;
}
}  // namespace

QDate Today() {
  if (fixedToday().isValid()) return fixedToday();
  // A program started by a test is given its day in the environment.
  static const QDate fromEnvironment =
      QDate::fromString(qEnvironmentVariable("VISTREL_TODAY"), QStringLiteral("yyyy.MM.dd"));
  return fromEnvironment.isValid() ? fromEnvironment : QDate::currentDate();
}

void SetTodayForTests(const QDate& date) { fixedToday() = date; }
