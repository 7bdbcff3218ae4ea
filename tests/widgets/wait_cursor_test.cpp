#include "widgets/wait_cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

namespace {

Qt::CursorShape ShapeNow() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c ? c->shape() : Qt::ArrowCursor;
}

int Twice(int n) { return 2 * n; }

}  // namespace

// The wait cursor is on while the work runs, off before its result is
// handed back (the window tells the outcome with the normal cursor), and off
// again when the work throws.
TEST(WaitCursor, OnForTheWorkOnlyAndOffOnThrow) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  Qt::CursorShape during = Qt::ArrowCursor;
  const int result = Waiting(
      [&](int n) {
        during = ShapeNow();
        return Twice(n);
      },
      21);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(during, Qt::WaitCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Waiting(Twice, 4), 8);

  EXPECT_THROW(Waiting([] {
                 EXPECT_EQ(ShapeNow(), Qt::WaitCursor);
                 throw std::runtime_error("write failed");
               }),
               std::runtime_error);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
