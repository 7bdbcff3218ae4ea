#include "app/mainf.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

#include "app/artwork.h"
#include "app/self_update.h"
#include "app/shell_hooks.h"
#include "common/caption_adjust.h"
#include "common/settings_keys.h"
#include "widgets/components_loader.h"
#include "widgets/hints.h"
#include "widgets/interaction.h"
#include "widgets/splash.h"
#include "widgets/web_help.h"

namespace {

const QColor kFormColor(217, 215, 204);
const QColor kHintColor(244, 255, 255);
const char* const kTagProperty = "tag";

// CaptionAdjust for a title bar of the given height.
int CaptionAdjustFor(int captionHeight) { return captionHeight >= 21 ? 0 : 6; }

// The tool panel: a rounded shape with a diagonal-cross pattern filling it.
class ToolPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath shape;
    shape.addRoundedRect(r, 6, 6);
    p.fillPath(shape, QColor(236, 234, 224));
    p.fillPath(shape, QBrush(QColor(190, 187, 172), Qt::DiagCrossPattern));
    p.setPen(QPen(QColor(150, 147, 132), 1));
    p.drawPath(shape);
  }
};

// The client area behind the logo: the background picture.
class Body : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, kFormColor.lighter(106));
    g.setColorAt(1, kFormColor.darker(108));
    p.fillRect(rect(), g);
  }
};

}  // namespace

Tmainf::Tmainf(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("mainf"));
  // A single border: minimise and the system menu, no resizing.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(kMainCaption);
  setWindowIcon(ProgramIcon());
  setFont(QFont(QStringLiteral("굴림"), 9));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kFormColor);
  setPalette(pal);
  setAutoFillBackground(true);
  setStatusTip(kMakerServer);  // the window's own hint

  auto* body = new Body(this);
  body->setObjectName(QStringLiteral("mbakImage"));
  setCentralWidget(body);

  TopPnl = new ToolPanel(body);
  TopPnl->setObjectName(QStringLiteral("TopPnl"));

  mBevel = new QFrame(body);
  mBevel->setObjectName(QStringLiteral("mBevel"));
  mBevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  mBevel->setLineWidth(2);
  mBevel->resize(361, 301);
  ZImage = new QLabel(body);
  ZImage->setObjectName(QStringLiteral("ZImage"));
  ZImage->resize(356, 295);
  ZImage->setPixmap(ProductLogo(356, 295));

  Msgbar = new QStatusBar(this);
  Msgbar->setObjectName(QStringLiteral("Msgbar"));
  Msgbar->setSizeGripEnabled(false);
  MsgPanel0 = new QLabel(QStringLiteral("Norvane Ver8.0"), Msgbar);
  MsgPanel0->setObjectName(QStringLiteral("MsgPanel0"));
  MsgPanel0->setFixedWidth(110);
  MsgPanel0->setAlignment(Qt::AlignCenter);
  MsgPanel1 = new QLabel(kMakerServer, Msgbar);
  MsgPanel1->setObjectName(QStringLiteral("MsgPanel1"));
  Msgbar->addWidget(MsgPanel0);
  Msgbar->addWidget(MsgPanel1, 1);
  setStatusBar(Msgbar);

  buildMenus();
  buildToolPanel();

  SprTimer = new QTimer(this);
  SprTimer->setObjectName(QStringLiteral("SprTimer"));
  SprTimer->setInterval(700);
  SprTimer->setSingleShot(true);
  connect(SprTimer, &QTimer::timeout, this, &Tmainf::SprTimerTimer);
  holdBooksCommands();

  resize(kMainWidth, kMainHeight);
  setFixedSize(kMainWidth, kMainHeight);
  SetHelpAnchor(this);
  FormCreate();
}

Tmainf::~Tmainf() = default;

void Tmainf::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));
  // The menu stays in the window (never moved to a desktop's global menu
  // bar): the window's fixed layout counts on it.
  bar->setNativeMenuBar(false);

  auto submenu = [&](const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
  };
  auto item = [&](QMenu* menu, const char* name, const QString& caption, int tag = 0) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty(kTagProperty, tag);
    return a;
  };
  auto separator = [&](QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));  // caption "-": a separator line
    a->setProperty(kTagProperty, 0);
    return a;
  };

  N0 = submenu("N0", QStringLiteral("기초관리"));
  pusermnu = item(N0, "pusermnu", QStringLiteral("사용업체등록"));
  custmnu = item(N0, "custmnu", QStringLiteral("거래업체등록"));
  N9 = separator(N0, "N9");
  dtypaper = item(N0, "dtypaper", QStringLiteral("기타환경설정"));

  N2 = submenu("N2", QStringLiteral("일반관리"));
  dutybil = item(N2, "dutybil", QStringLiteral("세금계산서"), 2);
  gerabil = item(N2, "gerabil", QStringLiteral("거래명세서"), 1);
  prcebil = item(N2, "prcebil", QStringLiteral("견적서작성"));

  N3 = submenu("N3", QStringLiteral("기타내용"));
  norvanehelp = item(N3, "norvanehelp", QStringLiteral("프로그램도움말"));
  N16 = separator(N3, "N16");
  norvanehomp = item(N3, "norvanehomp", QStringLiteral("홈페이지로연결"));
  norvanedtzip = item(N3, "norvanedtzip", QStringLiteral("프로그램자료실"));
  N17 = separator(N3, "N17");
  Prtfrmnu = item(N3, "Prtfrmnu", QStringLiteral("최신파일로패치"));
  N1 = separator(N3, "N1");
  norvaneabout = item(N3, "norvaneabout", QStringLiteral("세금계산서정보"));

  N19 = submenu("N19", QStringLiteral("종료"));
  quitmnu = item(N19, "quitmnu", QStringLiteral("프로그램종료"));
  N10 = separator(N19, "N10");
  bakupmnu = item(N19, "bakupmnu", QStringLiteral("작업자료백업"), 1);
  restormnu = item(N19, "restormnu", QStringLiteral("백업파일복구"), 2);

  connect(norvanehelp, &QAction::triggered, this, &Tmainf::norvanehelpClick);
  connect(norvanehomp, &QAction::triggered, this, &Tmainf::norvanehompClick);
  connect(norvanedtzip, &QAction::triggered, this, &Tmainf::norvanedtzipClick);
  connect(norvaneabout, &QAction::triggered, this, &Tmainf::norvaneaboutClick);
  connect(Prtfrmnu, &QAction::triggered, this, &Tmainf::PrtfrmnuClick);
  connect(quitmnu, &QAction::triggered, this, &Tmainf::quitmnuClick);

  // The keyboard-only menu: it never pops up; its actions belong to the
  // window so that their shortcuts act whenever the window is active.
  PupMu = new QMenu(this);
  PupMu->setObjectName(QStringLiteral("PupMu"));
  mHelp = item(PupMu, "mHelp", QStringLiteral("도 움 말 보기"), 1);
  mHelp->setShortcut(QKeySequence(Qt::Key_F1));
  ZID1 = item(PupMu, "ZID1", QStringLiteral("ZID 계 산 기"), 3);
  ZID1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
  for (QAction* a : {mHelp, ZID1}) {
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
  }
  connect(mHelp, &QAction::triggered, this, &Tmainf::norvanehelpClick);
  connect(ZID1, &QAction::triggered, this, &Tmainf::ZID1Click);
}

void Tmainf::setHint(QWidget* w, const QString& hint, bool tooltip) {
  w->setProperty("hint", hint);
  if (tooltip) w->setToolTip(ShortHint(hint));
  w->setStatusTip(::LongHint(hint));
}

void Tmainf::buildToolPanel() {
  auto button = [&](const char* name, int width, int tag = -1) {
    auto* b = new QToolButton(TopPnl);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(ToolGlyph(b->objectName()));
    b->setIconSize(QSize(20, 20));
    b->resize(width, 25);
    if (tag >= 0) b->setProperty(kTagProperty, tag);
    return b;
  };
  Vistrel = button("Vistrel", 28, 2);
  greDty = button("greDty", 28, 1);
  zidTmpBtn = button("zidTmpBtn", 28);
  CustmBtn = button("CustmBtn", 28);
  Vistrel->move(6, 2);
  greDty->move(35, 2);
  zidTmpBtn->move(64, 2);
  CustmBtn->move(93, 2);
  setHint(Vistrel, QStringLiteral("세금계산서|세금계산서를 발행합니다."));
  setHint(greDty, QStringLiteral("거래명세서|거래명세서를 발행합니다."));
  setHint(zidTmpBtn, QStringLiteral("견적서작업|견적서를 발행합니다"));
  setHint(CustmBtn, QStringLiteral("거래처관리|거래업체를 등록 관리합니다."));

  PrtFrm = button("PrtFrm", 25);
  HelpBtn = button("HelpBtn", 25);
  dDTZIP = button("dDTZIP", 25);
  DgaBtn = button("DgaBtn", 25);
  Hinfo1 = button("Hinfo1", 25);
  QuitBtn = button("QuitBtn", 25);
  setHint(PrtFrm, QStringLiteral("파일패치| Norvane 서브에 있는 실행 파일로 패치합니다."));
  setHint(HelpBtn, QStringLiteral("Help|도움말 내용을 보여줍니다."));
  setHint(dDTZIP, QStringLiteral("자료받기|Norvane 홈페이지 자료실...."));
  setHint(DgaBtn, kMakerServer);
  setHint(Hinfo1, QStringLiteral("About|") + kMakerServer + QStringLiteral("  Help [F1]"));
  setHint(QuitBtn, QStringLiteral("프로그램을 종료합니다."), false);

  connect(PrtFrm, &QToolButton::clicked, this, &Tmainf::PrtfrmnuClick);
  connect(HelpBtn, &QToolButton::clicked, this, &Tmainf::norvanehelpClick);
  connect(dDTZIP, &QToolButton::clicked, this, &Tmainf::norvanedtzipClick);
  connect(DgaBtn, &QToolButton::clicked, this, &Tmainf::norvanehompClick);
  connect(Hinfo1, &QToolButton::clicked, this, &Tmainf::norvaneaboutClick);
  connect(QuitBtn, &QToolButton::clicked, this, &Tmainf::quitmnuClick);
}

QAction* Tmainf::menuAction(const QString& name) const {
  for (QMenu* m : {N0, N2, N3, N19, PupMu})
    for (QAction* a : m->actions())
      if (a->objectName() == name) return a;
  return nullptr;
}

QToolButton* Tmainf::toolButton(const QString& name) const { return TopPnl->findChild<QToolButton*>(name); }

int Tmainf::Tag(const QObject* item) { return item ? item->property(kTagProperty).toInt() : 0; }

QString Tmainf::LongHint(const QString& hint) { return QStringLiteral(" ") + ::LongHint(hint); }

void Tmainf::FormCreate() {
  // Hints: 굴림 9 on a pale cyan.
  QToolTip::setFont(QFont(QStringLiteral("굴림"), 9));
  QPalette tips = QToolTip::palette();
  tips.setColor(QPalette::ToolTipBase, kHintColor);
  tips.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(tips);
  // The hints of the windows opened from here go to status panel 1 as well.
  qApp->installEventFilter(this);
}

bool Tmainf::eventFilter(QObject* watched, QEvent* e) {
  // A tool button of the books clicked before the books are open: the
  // click is kept for when they are (the last one counts).
  if (!booksReady_ && e->type() == QEvent::MouseButtonRelease) {
    auto* button = qobject_cast<QToolButton*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(e);
    if (button && booksButtons().contains(button) && mouse->button() == Qt::LeftButton &&
        button->rect().contains(mouse->position().toPoint())) {
      pendingClick_ = button;
      MsgPanel1->setText(kOpeningBooksText);
      return true;
    }
  }
  // A status tip travels up to its window; one that reaches another window
  // of the program is shown here.
  if (e->type() == QEvent::StatusTip && watched != this && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow())
    MsgPanel1->setText(QStringLiteral(" ") + static_cast<QStatusTipEvent*>(e)->tip());
  return QMainWindow::eventFilter(watched, e);
}

bool Tmainf::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    // The current hint goes to status panel 1; off a control, the window's
    // own hint while the mouse is over the window.
    QString tip = static_cast<QStatusTipEvent*>(e)->tip();
    if (tip.isEmpty() && frameGeometry().contains(QCursor::pos())) tip = statusTip();
    MsgPanel1->setText(QStringLiteral(" ") + tip);
    return true;
  }
  const bool result = QMainWindow::event(e);
  if (shown_ && !closing_ && !shrinking_ &&
      (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::WindowActivate)) {
    fitOuterSize();
    // The window manager frames the window after it is shown, and the
    // frame's size may come without any change of the client area: the
    // buttons and the logo follow the frame as it is now.
    FormResize();
  }
  return result;
}

void Tmainf::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void Tmainf::FormShow() {
  if (Shell().startServer) Shell().startServer();
  placeWindow();
  SetCaptionAdjust(CaptionAdjustFor(SystemCaptionHeight()));
  if (!booksReady_) MsgPanel1->setText(kOpeningBooksText);
  SprTimer->start();
}

QList<QAction*> Tmainf::booksActions() const {
  return {pusermnu, custmnu, dtypaper, dutybil, gerabil, prcebil, bakupmnu, restormnu};
}

QList<QToolButton*> Tmainf::booksButtons() const { return {Vistrel, greDty, zidTmpBtn, CustmBtn}; }

void Tmainf::holdBooksCommands() {
  booksReady_ = false;
  for (QAction* a : booksActions()) a->setEnabled(false);
  for (QToolButton* b : booksButtons()) {
    b->setEnabled(false);
    b->installEventFilter(this);
  }
}

void Tmainf::releaseBooksCommands() {
  booksReady_ = true;
  for (QAction* a : booksActions()) a->setEnabled(true);
  for (QToolButton* b : booksButtons()) b->setEnabled(true);
  if (MsgPanel1->text() == kOpeningBooksText) MsgPanel1->setText(kMakerServer);
  QToolButton* clicked = pendingClick_;
  pendingClick_ = nullptr;
  if (!clicked) return;
  // The click waited for the books: it runs now, from the event loop, as a
  // click does.
  if (Shell().isConnected && Shell().isConnected()) {
    QTimer::singleShot(0, clicked, [clicked] { clicked->click(); });
  } else {
    ShowInfo(kBooksNotOpenText.arg(clicked->toolTip()));
  }
}

void Tmainf::placeWindow() {
  QScreen* s = screen();
  if (!s) return;
  const QRect area = s->geometry();
  int top = area.top() + (area.height() - 690) / 2;
  int left = area.left() + (area.width() - 800) / 2;
  // Never above or left of the usable desktop, where the title bar could not
  // be reached.
  const QRect usable = s->availableGeometry();
  top = std::max(top, usable.top());
  left = std::max(left, usable.left());
  fitOuterSize();
  move(left, top);
}

void Tmainf::fitOuterSize() {
  // The outer frame is 800 x 689; the client area is what the frame leaves.
  // A window manager that decorates the window only after it is mapped makes
  // the frame known late: the client area is fitted again then.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize client(kMainWidth - frame.left() - frame.right(), kMainHeight - frame.top() - frame.bottom());
  if (minimumSize() != client || maximumSize() != client) setFixedSize(client);
}

void Tmainf::SprTimerTimer() {
  SprTimer->stop();
  fitOuterSize();  // by now every window manager has framed the window
  FormResize();
  if (Shell().databaseStartup) Shell().databaseStartup();
  releaseBooksCommands();
  emit startedUp();
}

void Tmainf::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FormResize();
}

void Tmainf::FormResize() {
  // Positions follow the outer frame, as the window's own Width and Height.
  const int w = frameGeometry().width();
  const int h = frameGeometry().height();
  TopPnl->setGeometry(0, 0, centralWidget()->width(), 30);
  mBevel->move((w - mBevel->width()) / 2 - 10, (h - mBevel->height()) / 2 - 30);
  ZImage->move(mBevel->x() + 3, mBevel->y() + 3);
  QuitBtn->move(w - 35, 2);
  Hinfo1->move(w - 60, 2);
  DgaBtn->move(w - 85, 2);
  dDTZIP->move(w - 110, 2);
  HelpBtn->move(w - 135, 2);
  PrtFrm->move(w - 160, 2);
}

void Tmainf::norvanehelpClick() { ShowMainHelp(); }

void Tmainf::norvanehompClick() { OpenHomePage(); }

void Tmainf::norvanedtzipClick() { ShowDownloadPage(); }

void Tmainf::norvaneaboutClick() { ShowAboutBox(); }

void Tmainf::PrtfrmnuClick() { RunSelfUpdate(this); }

void Tmainf::quitmnuClick() { close(); }

void Tmainf::shrinkAway() {
  shrinking_ = true;
  int w = width();
  int h = height();
  setMinimumSize(0, 0);
  while (w > 0) {
    w -= 3;
    h = std::max(h - 3, 0);
    // A window keeps at least one pixel; the last step hides what is left.
    setFixedSize(std::max(w, 1), std::max(h, 1));
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

void Tmainf::ZID1Click() { ShowCalculator(); }

void Tmainf::bringToFront() {
  if (closing_ || closed_) return;  // a window on its way out stays closed
  if (isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    showNormal();
  } else {
    show();
    raise();
  }
  activateWindow();
  // A window open over the main window comes forward with it and keeps the
  // input.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
    modal->raise();
    modal->activateWindow();
  }
}

void Tmainf::closeEvent(QCloseEvent* e) {
  if (closed_) {
    e->accept();
    return;
  }
  if (closing_) {
    // A second close while the exit sequence waits: the first one finishes.
    e->ignore();
    return;
  }
  closing_ = true;
  FormClose();
  closed_ = true;
  e->accept();
}

void Tmainf::FormClose() {
  SprTimer->stop();  // closed before the database start-up ran: it never runs
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowProgressSplash(30, QColor(0, 107, 159), Qt::white, kClosingMessage);
  if (TSprSfm* s = CurrentSplash()) s->GaugeBar->setValue(60);
  WaitWithMessages(100);
  if (TSprSfm* s = CurrentSplash()) s->GaugeBar->setValue(80);
  if (Shell().isConnected && Shell().isConnected() && Shell().disconnect) Shell().disconnect();
  if (TSprSfm* s = CurrentSplash()) s->GaugeBar->setValue(100);
  QApplication::restoreOverrideCursor();
  if (cfg::Read(cfg::FirebirdClose, false) && Shell().stopServer) Shell().stopServer();
  QThread::msleep(70);
  CloseSplash();
}

void Tmainf::mousePressEvent(QMouseEvent* e) {
  // A press anywhere on the body drags the window, as on its caption.
  if (e->button() == Qt::LeftButton) {
    QWindow* handle = windowHandle();
    if (handle && handle->startSystemMove()) {
      e->accept();
      return;
    }
    dragging_ = true;
    dragOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    e->accept();
    return;
  }
  QMainWindow::mousePressEvent(e);
}

void Tmainf::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_ && (e->buttons() & Qt::LeftButton)) {
    move(e->globalPosition().toPoint() - dragOffset_);
    e->accept();
    return;
  }
  QMainWindow::mouseMoveEvent(e);
}

void Tmainf::mouseReleaseEvent(QMouseEvent* e) {
  if (dragging_ && e->button() == Qt::LeftButton) {
    dragging_ = false;
    e->accept();
    return;
  }
  QMainWindow::mouseReleaseEvent(e);
}
