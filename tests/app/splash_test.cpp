/*
 * Tests the one splash window that the show functions keep as the current one. ShowStartupStrip
 * and ShowMessageStrip give a borderless, transparent text strip, and ShowProgressSplash gives a
 * coloured window whose gauge a timer advances. Each show destroys the window before it, and
 * CloseSplash destroys the current one. The gauge counter outlives the windows, so a new gauge
 * goes on from the old count.
 */
#include "widgets/splash.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "widgets/web_help.h"

namespace {

class SplashTest : public ::testing::Test {
 protected:
  // Closing after every test keeps a window left by one test from becoming CurrentSplash in the
  // next.
  void TearDown() override { CloseSplash(); }
};

// The text colour is read from the label's palette, where the show functions set it.
QColor labelColour(const TSprSfm* s) { return s->MessageLabel->palette().color(QPalette::WindowText); }

TEST_F(SplashTest, StripsShowAMessageWithoutGauge) {
  ShowStartupStrip();
  TSprSfm* s = CurrentSplash();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(s->size(), QSize(371, 25));
  // Borderless and transparent: the text alone over the desktop.
  EXPECT_EQ(s->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(s->frameWidth(), 0);
  EXPECT_TRUE(s->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_FALSE(s->autoFillBackground());
  EXPECT_FALSE(s->GaugeBar->isVisible());
  EXPECT_FALSE(s->GaugeTimer->isActive());
  EXPECT_EQ(s->MessageLabel->y(), 5);
  EXPECT_EQ(labelColour(s), QColor(0, 0, 128));
  EXPECT_EQ(s->MessageLabel->text(), kMakerName + QStringLiteral("  ") + kMakerServer + QStringLiteral("  잠시만..."));
  ASSERT_EQ(s->screen()->geometry().width(), 800) << "the offscreen screen";
  // With integer division, (800 - 371) / 2 = 429 / 2 = 214.
  EXPECT_EQ(s->x(), 214) << "centred across: (800 - 371) / 2";

  ShowMessageStrip(QColor(0, 0, 128), QStringLiteral("업그레이드 파일을 다운받고 있습니다. 잠시만..."));
  TSprSfm* m = CurrentSplash();
  EXPECT_EQ(m->size(), QSize(371, 25));
  EXPECT_EQ(m->MessageLabel->y(), 12);
  EXPECT_EQ(m->frameShape(), QFrame::NoFrame);
  EXPECT_TRUE(m->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_EQ(m->MessageLabel->text(), QStringLiteral("업그레이드 파일을 다운받고 있습니다. 잠시만..."));
  EXPECT_FALSE(m->GaugeBar->isVisible());
}

TEST_F(SplashTest, ProgressSplashRunsItsGauge) {
  ShowProgressSplash(10, QColor(0, 107, 159), Qt::white, QStringLiteral("백업 중입니다"));
  TSprSfm* s = CurrentSplash();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->GaugeBar->isVisible());
  EXPECT_TRUE(s->GaugeTimer->isActive());
  EXPECT_EQ(s->GaugeTimer->interval(), 10);
  EXPECT_EQ(s->MessageLabel->y(), 30);
  EXPECT_EQ(labelColour(s), QColor(Qt::white));
  EXPECT_EQ(s->palette().color(QPalette::Window), QColor(0, 107, 159));
  EXPECT_TRUE(s->autoFillBackground());  // the busy window keeps its colour
  EXPECT_FALSE(s->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_EQ(s->height(), 80 - SystemCaptionHeight()) << "the dialog frame without its caption bar";
  EXPECT_EQ(s->width(), 371);
  const int start = GaugeCounter();
  // QTRY keeps processing events while it waits, so the 10 ms gauge timer can fire.
  QTRY_VERIFY2_WITH_TIMEOUT(GaugeCounter() != start, "the gauge moves while the window shows", 10000);
  EXPECT_EQ(s->GaugeBar->value(), GaugeCounter());
}

TEST_F(SplashTest, GaugeCountsToNinetyNineThenStartsAtZero) {
  ShowProgressSplash(1000, Qt::blue, Qt::white, QString());
  TSprSfm* s = CurrentSplash();
  // The timer is stopped so that only the manual calls below move the counter; a timer tick would
  // shift the expected sequence.
  s->GaugeTimer->stop();
  SetGaugeCounter(97);
  QList<int> shown;
  for (int i = 0; i < 4; ++i) {
    // Each call adds one to the shared counter and shows it: 97 becomes 98, then 99, then it wraps
    // to 0 and then 1.
    s->GaugeTimerTimer();
    shown << s->GaugeBar->value();
  }
  EXPECT_EQ(shown, QList<int>({98, 99, 0, 1}));

  // The counter is shared: a new window goes on from where the last stopped.
  ShowProgressSplash(1000, Qt::blue, Qt::white, QString());
  // The counter was left at 1 by the window before, so this window's first tick shows 2.
  CurrentSplash()->GaugeTimerTimer();
  EXPECT_EQ(CurrentSplash()->GaugeBar->value(), 2);
}

TEST_F(SplashTest, EachShowReplacesTheLastAndCloseDestroysIt) {
  ShowStartupStrip();
  // A QPointer turns null once its widget is deleted, so it tells a destroyed window from one that
  // is only hidden.
  QPointer<TSprSfm> first = CurrentSplash();
  ShowProgressSplash(30, Qt::blue, Qt::white, QStringLiteral("a"));
  QPointer<TSprSfm> second = CurrentSplash();
  EXPECT_TRUE(first.isNull()) << "the replaced window is gone, not left on screen";
  ASSERT_FALSE(second.isNull());
  CloseSplash();
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(CurrentSplash(), nullptr);
  CloseSplash();  // nothing to close
  EXPECT_EQ(CurrentSplash(), nullptr);
}

TEST(WaitWithMessages, WaitsWhileEventsGoOn) {
  bool fired = false;
  QTimer::singleShot(30, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  // The 30 ms timer can only fire during the wait if WaitWithMessages processes events. The 1000
  // ms limit checks that the wait does not overrun.
  WaitWithMessages(100);
  EXPECT_GE(clock.elapsed(), 100);
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_TRUE(fired);
}

}  // namespace
