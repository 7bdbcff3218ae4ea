#pragma once
// The program's "today": the clock's date, or a fixed date a test sets so
// that what depends on the date (new documents, the ledger's opening period,
// summary and print dates) does not change at midnight or a month's end.
#include <QDate>

QDate Today();

// Sets a fixed today for the rest of the process; an invalid date gives the
// clock back. For tests; a program a test starts takes its day from
// VISTREL_TODAY ("yyyy.MM.dd") in its environment.
void SetTodayForTests(const QDate& date);

// A fixed today for a scope (tests).
class FixedToday {
 public:
  explicit FixedToday(const QDate& date) { SetTodayForTests(date); }
  ~FixedToday() { SetTodayForTests(QDate()); }
  FixedToday(const FixedToday&) = delete;
  FixedToday& operator=(const FixedToday&) = delete;
};
