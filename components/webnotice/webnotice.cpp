// webnotice: the help-page component. Entry webnote(top, left, height, width,
// address).
//
// A page of the program folder (a file address) is shown in the component's
// own help window, whose outer frame is at top/left with the given height and
// width (kept on the screen): a text browser that follows the links between
// the help pages, with 이전/다음/처음 buttons; the call returns when the window
// is closed. Links to web addresses inside a page open in the desktop's
// browser.
//
// A web address is shown in the desktop's web browser; when no browser can be
// started the person is told the address instead.
//
// Everything the window creates is gone before the call returns: the module
// is released right after it.

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

void tellAddress(const QUrl& url, const QString& why) {
  QMessageBox box(QMessageBox::Information, text("도움말"), why + text("\n\n") + url.toString(), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

// The window's frame at left/top with width x height, moved and shrunk into
// the screen it is on.
QRect onScreen(int top, int left, int height, int width) {
  QRect r(left, top, qMax(width, 320), qMax(height, 240));
  QScreen* screen = QApplication::screenAt(r.center());
  if (!screen) screen = QApplication::primaryScreen();
  if (!screen) return r;
  const QRect area = screen->availableGeometry();
  r.setSize(r.size().boundedTo(area.size()));
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  return r;
}

// Keeps a top-level window's outer frame (title bar and borders included) on
// the given rectangle: the client area is the frame less the frame margins
// the window system reports. A window manager that decorates the window only
// after it is mapped makes the margins known late, often without moving the
// window, so during the window's first second they are looked at again every
// few milliseconds as well as on every move and resize, and the client area
// is fitted again whenever they change (a move by the person keeps them and
// is left alone).
class FrameKeeper : public QObject {
 public:
  FrameKeeper(QWidget* window, const QRect& frame) : QObject(window), window_(window), frame_(frame) {
    window->installEventFilter(this);
    settling_.setInterval(50);
    QObject::connect(&settling_, &QTimer::timeout, this, [this] {
      fit();
      if (++ticks_ >= 20) settling_.stop();
    });
  }
  void fit() {
    const QMargins margins = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
    if (fitted_ && margins == margins_) return;
    fitted_ = true;
    margins_ = margins;
    window_->setGeometry(frame_.marginsRemoved(margins));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show && !settling_.isActive() && ticks_ == 0) settling_.start();
    if (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize) fit();
    return false;
  }

 private:
  QWidget* window_;
  QRect frame_;
  QMargins margins_;
  bool fitted_ = false;
  QTimer settling_;
  int ticks_ = 0;
};
void showHelpWindow(int top, int left, int height, int width, const QUrl& page) {
  QDialog window(QApplication::activeWindow());
  window.setObjectName(text("HelpWindow"));
  window.setWindowTitle(text("도움말"));
  window.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  window.setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  auto* browser = new QTextBrowser(&window);
  browser->setObjectName(text("HelpPage"));
  browser->setOpenLinks(true);
  browser->setOpenExternalLinks(true);
  auto* back = new QPushButton(text("◀ 이전"), &window);
  back->setObjectName(text("BackBtn"));
  auto* forward = new QPushButton(text("다음 ▶"), &window);
  forward->setObjectName(text("ForwardBtn"));
  auto* home = new QPushButton(text("처음"), &window);
  home->setObjectName(text("HomeBtn"));
  auto* close = new QPushButton(text("닫기"), &window);
  close->setObjectName(text("CloseBtn"));
  back->setEnabled(false);
  forward->setEnabled(false);
  for (QPushButton* b : {back, forward, home, close}) b->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addWidget(home);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(buttons);
  layout->addWidget(browser, 1);

  QObject::connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
  QObject::connect(forward, &QPushButton::clicked, browser, &QTextBrowser::forward);
  QObject::connect(home, &QPushButton::clicked, browser, &QTextBrowser::home);
  QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
  QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
  QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
  QObject::connect(browser, &QTextBrowser::sourceChanged, &window, [&window, browser] {
    const QString title = browser->documentTitle();
    window.setWindowTitle(title.isEmpty() ? text("도움말") : text("도움말 - ") + title);
  });
  // Alt+Left / Alt+Right as in a web browser.
  auto* backKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), &window);
  QObject::connect(backKey, &QShortcut::activated, browser, &QTextBrowser::backward);
  auto* forwardKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), &window);
  QObject::connect(forwardKey, &QShortcut::activated, browser, &QTextBrowser::forward);

  browser->setSearchPaths({QFileInfo(page.toLocalFile()).absolutePath()});
  browser->setSource(page, QTextDocument::HtmlResource);
  window.winId();  // the platform window, whose frame margins the placing needs
  auto* keeper = new FrameKeeper(&window, onScreen(top, left, height, width));
  keeper->fit();
  window.exec();
}

}  // namespace

extern "C" Q_DECL_EXPORT void webnote(int top, int left, int height, int width, const char* address) {
  const QUrl url(QString::fromUtf8(address));
  if (url.isLocalFile()) {
    if (!QFileInfo(url.toLocalFile()).isFile()) {
      tellAddress(url, text("도움말 파일을 찾을 수 없습니다. 프로그램을 다시 설치해 주십시오."));
      return;
    }
    showHelpWindow(top, left, height, width, url);
    return;
  }
  if (url.isValid() && QDesktopServices::openUrl(url)) return;
  tellAddress(url, text("웹 브라우저를 열 수 없습니다."));
}
