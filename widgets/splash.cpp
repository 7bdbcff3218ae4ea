/*
 * Manages a single splash window held in a guarded static pointer. Each show function calls fresh,
 * which deletes the current splash and creates a new TSprSfm. It then configures it either as a
 * transparent message strip or as a framed window with a gauge. Finally present centres it on the
 * primary screen and paints it at once. The gauge counter is a file-level static shared by every
 * splash, so a new window's gauge continues from where the last stopped unless SetGaugeCounter
 * resets it.
 */
#include "widgets/splash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>

#include "widgets/web_help.h"

namespace {

// The QPointer becomes null by itself if the splash is deleted by other code, so CurrentSplash
// never returns a dangling pointer.
QPointer<TSprSfm>& instance() {
  static QPointer<TSprSfm> splash;
  return splash;
}

int& gaugeCounter() {
  static int counter = 0;
  return counter;
}

const QColor kSplashColor(31, 124, 209);
const QColor kStripColor(244, 255, 255);
const QColor kNavy(0, 0, 128);

// The background colour goes on the frame, the text colour on the message label only.
void setColors(TSprSfm* splash, const QColor& window, const QColor& font) {
  QPalette p = splash->palette();
  p.setColor(QPalette::Window, window);
  splash->setPalette(p);
  QPalette l = splash->MessageLabel->palette();
  l.setColor(QPalette::WindowText, font);
  splash->MessageLabel->setPalette(l);
}

// Replaces the splash on screen by a fresh one.
TSprSfm* fresh() {
  CloseSplash();
  instance() = new TSprSfm;
  return instance();
}

// Centres on the primary screen's full geometry; with no screen the window keeps its position.
// repaint and processEvents draw it at once, before the caller's long work blocks the event loop,
// while user input stays unhandled.
void present(TSprSfm* splash, int height) {
  splash->setFixedSize(kSplashWidth, height);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->geometry();
    splash->move(area.left() + (area.width() - kSplashWidth) / 2, area.top() + (area.height() - height) / 2);
  }
  splash->show();
  splash->raise();
  splash->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The strip: no border, no gauge, no timer, the message at labelTop.
void showStrip(const QColor& fontColor, const QString& message, int labelTop) {
  TSprSfm* splash = fresh();
  // Borderless, and nothing painted under the message: only the text shows
  // over the desktop.
  splash->setFrameStyle(QFrame::NoFrame);
  splash->setAutoFillBackground(false);
  splash->setAttribute(Qt::WA_TranslucentBackground);
  splash->setAttribute(Qt::WA_NoSystemBackground);
  splash->GaugeBar->hide();
  splash->GaugeTimer->stop();
  splash->MessageLabel->setText(message);
  // Only the vertical position changes: 5 for the start-up strip, 12 for message strips, 30 in the
  // progress window, against 35 set in the constructor.
  splash->MessageLabel->move(splash->MessageLabel->x(), labelTop);
  setColors(splash, kStripColor, fontColor);
  present(splash, kStripHeight);
}

}  // namespace

TSprSfm::TSprSfm(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SprSfm"));
  setAutoFillBackground(true);
  setFont(QFont(QStringLiteral("굴림"), 9));
  resize(kSplashWidth, 56);

  GaugeBar = new QProgressBar(this);
  GaugeBar->setObjectName(QStringLiteral("GaugeBar"));
  GaugeBar->setGeometry(8, 11, 352, 11);
  GaugeBar->setRange(0, 100);
  GaugeBar->setValue(0);
  GaugeBar->setTextVisible(false);

  MessageLabel = new QLabel(kDefaultSplashMessage, this);
  MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
  MessageLabel->setGeometry(8, 35, 352, 13);
  MessageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont bold = MessageLabel->font();
  bold.setBold(true);
  MessageLabel->setFont(bold);

  // Created stopped; only ShowProgressSplash starts it, so strips never move the shared counter.
  GaugeTimer = new QTimer(this);
  GaugeTimer->setObjectName(QStringLiteral("GaugeTimer"));
  GaugeTimer->setInterval(10);
  connect(GaugeTimer, &QTimer::timeout, this, &TSprSfm::GaugeTimerTimer);

  setColors(this, kSplashColor, Qt::black);
}

// From 98 the gauge shows 99; from 99 the counter reaches 100 and is reset to 0.
void TSprSfm::GaugeTimerTimer() {
  int& counter = gaugeCounter();
  counter = counter + 1;
  if (counter >= 100) counter = 0;
  GaugeBar->setValue(counter);
}

TSprSfm* CurrentSplash() { return instance(); }

void ShowStartupStrip() {
  showStrip(kNavy, kMakerName + QStringLiteral("  ") + kMakerServer + QStringLiteral("  잠시만..."), 5);
}

void ShowMessageStrip(const QColor& fontColor, const QString& message) { showStrip(fontColor, message, 12); }

void ShowProgressSplash(int intervalMs, const QColor& windowColor, const QColor& fontColor, const QString& message) {
  TSprSfm* splash = fresh();
  // A dialog frame without its caption bar: the window is shorter by the
  // caption's height.
  splash->setFrameStyle(QFrame::Panel | QFrame::Raised);
  splash->setLineWidth(2);
  splash->MessageLabel->setText(message);
  splash->MessageLabel->move(splash->MessageLabel->x(), 30);
  setColors(splash, windowColor, fontColor);
  splash->GaugeBar->show();
  splash->GaugeTimer->setInterval(intervalMs);
  splash->GaugeTimer->start();
  // With a 20-pixel title bar the window is 80 - 20 = 60 pixels high.
  present(splash, kProgressHeight - SystemCaptionHeight());
}

void CloseSplash() {
  TSprSfm* splash = instance();
  // Cleared before the delete, so CurrentSplash never returns the window being destroyed.
  instance() = nullptr;
  if (!splash) return;
  splash->hide();
  delete splash;
}

int GaugeCounter() { return gaugeCounter(); }

void SetGaugeCounter(int value) { gaugeCounter() = value; }

// Sleeps at least once and stops only when elapsed exceeds ms, so WaitWithMessages(0) still takes
// about 10 ms; unlike present, it handles user input meanwhile.
void WaitWithMessages(int ms) {
  QElapsedTimer clock;
  clock.start();
  do {
    QThread::msleep(10);
    QCoreApplication::processEvents();
  } while (clock.elapsed() <= ms);
}

// Read from the application style's title-bar metric.
int SystemCaptionHeight() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }
