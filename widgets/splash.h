#pragma once
#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;
class QProgressBar;
class QTimer;

// The busy window: a borderless strip with a message, or a small framed
// window whose gauge cycles while long work runs. It stays on top, centred on
// the screen, and never shows a title bar. At most one exists at a time:
// every show creates a fresh one in place of the last, CloseSplash destroys it.
class TSprSfm : public QFrame {
  Q_OBJECT
 public:
  explicit TSprSfm(QWidget* parent = nullptr);

  QProgressBar* GaugeBar;  // 352 x 11 at 8,11, no text, 0..100
  QLabel* MessageLabel;    // 352 wide at 8,35, centred, bold
  QTimer* GaugeTimer;      // 10 ms unless a caller sets it

 public slots:
  // Every tick: the shared gauge counter counts 1 .. 99, 0, 1, ... and the
  // gauge shows it.
  void GaugeTimerTimer();
};

// Design size of the window's client area.
inline constexpr int kSplashWidth = 371;
inline constexpr int kStripHeight = 25;
inline constexpr int kProgressHeight = 80;

inline const QString kDefaultSplashMessage = QStringLiteral("자료를 준비중입니다. 잠시만...");

// The splash on screen, or nullptr.
TSprSfm* CurrentSplash();

// The strip shown while the program starts: the maker's name, its web
// address and "  잠시만...", navy, no gauge.
void ShowStartupStrip();
// The same strip with a message of the caller's colour and text.
void ShowMessageStrip(const QColor& fontColor, const QString& message);
// A framed window of the given colour with the message and a cycling gauge
// whose timer runs every intervalMs.
void ShowProgressSplash(int intervalMs, const QColor& windowColor, const QColor& fontColor, const QString& message);
// Hides and destroys the splash on screen (nothing when there is none).
void CloseSplash();

// The gauge counter shared by every splash (starts at 0).
int GaugeCounter();
void SetGaugeCounter(int value);

// Waits ms milliseconds in steps of 10 ms while the interface keeps
// processing its events (input included).
void WaitWithMessages(int ms);

// The height of a window title bar on this desktop.
int SystemCaptionHeight();
