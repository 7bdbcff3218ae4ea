#include "common/today.h"

namespace {
QDate& fixedToday() {
  static QDate date;
  return date;
}
}  // namespace

QDate Today() { return fixedToday().isValid() ? fixedToday() : QDate::currentDate(); }

void SetTodayForTests(const QDate& date) { fixedToday() = date; }
