#pragma once
#include <QMainWindow>
#include <QPoint>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolButton;

// The main window: menus, the tool panel, the product logo and the status
// bar. Every other window is opened from here. Closing it, however that
// happens, runs the exit sequence (busy window, disconnect, optional server
// stop).
//
// Menu items and tool buttons keep the names, captions and tags they have in
// the program; the windows they open are connected by their own modules
// through these members (or menuAction/toolButton by name). The tag of an
// action or button is its "tag" property (Tag()).
class Tmainf : public QMainWindow {
  Q_OBJECT
 public:
  explicit Tmainf(QWidget* parent = nullptr);
  ~Tmainf() override;

  // Main menu.
  QMenu* N0;              // 기초관리
  QAction* pusermnu;      //   사용업체등록
  QAction* custmnu;       //   거래업체등록
  QAction* N9;            //   separator
  QAction* dtypaper;      //   기타환경설정
  QMenu* N2;              // 일반관리
  QAction* dutybil;       //   세금계산서 (tag 2)
  QAction* gerabil;       //   거래명세서 (tag 1)
  QAction* prcebil;       //   견적서작성
  QMenu* N3;              // 기타내용
  QAction* norvanehelp;   //   프로그램도움말
  QAction* N16;           //   separator
  QAction* norvanehomp;   //   홈페이지로연결
  QAction* norvanedtzip;  //   프로그램자료실
  QAction* N17;           //   separator
  QAction* Prtfrmnu;      //   최신파일로패치
  QAction* N1;            //   separator
  QAction* norvaneabout;  //   세금계산서정보
  QMenu* N19;             // 종료
  QAction* quitmnu;       //   프로그램종료
  QAction* N10;           //   separator
  QAction* bakupmnu;      //   작업자료백업 (tag 1)
  QAction* restormnu;     //   백업파일복구 (tag 2)

  // The keyboard-only menu: never shown, only its shortcuts act.
  QMenu* PupMu;    // the keyboard-only menu
  QAction* mHelp;  // F1 (tag 1)
  QAction* ZID1;   // Alt+C (tag 3)

  // Tool panel.
  QWidget* TopPnl;         // the 30-pixel panel of tool buttons
  QToolButton* Vistrel;    // 세금계산서: the tax invoice ledger (tag 2)
  QToolButton* greDty;     // 거래명세서: the statement ledger (tag 1)
  QToolButton* zidTmpBtn;  // 견적서작업: the quotation editor
  QToolButton* CustmBtn;   // 거래처관리: the partner register
  QToolButton* PrtFrm;     // 파일패치: the self-update
  QToolButton* HelpBtn;    // Help: the main help page
  QToolButton* dDTZIP;     // 자료받기: the maker's download page
  QToolButton* DgaBtn;     // the maker's home page in the browser
  QToolButton* Hinfo1;     // About: the about box
  QToolButton* QuitBtn;    // 프로그램을 종료합니다

  QFrame* mBevel;      // the frame around the logo
  QLabel* ZImage;      // the product logo, kept centred
  QStatusBar* Msgbar;  // the status bar
  QLabel* MsgPanel0;   // status panel 0: "Norvane Ver8.0"
  QLabel* MsgPanel1;   // status panel 1: the hint of the control under the mouse
  QTimer* SprTimer;    // one shot, 700 ms after the first show

  // Actions of the main menu and the keyboard menu by item name; nullptr for
  // an unknown name.
  QAction* menuAction(const QString& name) const;
  QToolButton* toolButton(const QString& name) const;
  // The tag of a menu item or button (0 when it has none).
  static int Tag(const QObject* item);

  // The text of status panel 1 for a hint: a blank and the hint's long part.
  static QString LongHint(const QString& hint);

  // The commands that work on the books (the registers, the ledgers, the
  // quotation editor, the options, backup and restore): disabled from the
  // window's creation until the database start-up has run, status panel 1
  // saying meanwhile that the books are being opened (kOpeningBooksText). A
  // click on one of their tool buttons meanwhile is kept: it runs once the
  // books are open, or kBooksNotOpenText says why it cannot.
  QList<QAction*> booksActions() const;
  QList<QToolButton*> booksButtons() const;
  bool booksReady() const { return booksReady_; }

 public slots:
  void norvanehelpClick();
  void norvanehompClick();
  void norvanedtzipClick();
  void norvaneaboutClick();
  void PrtfrmnuClick();
  void quitmnuClick();
  void ZID1Click();
  void SprTimerTimer();
  // A later copy of the program was started: restore when minimised, else
  // bring to the top.
  void bringToFront();

 signals:
  // The database start-up 700 ms after the first show has run (whether or
  // not the database could be opened).
  void startedUp();

 public:
  // Before the program ends for an update: the client area shrinks by 3
  // pixels in width and height per step until nothing is left of it.
  void shrinkAway();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void FormCreate();
  void FormShow();
  void FormResize();
  void FormClose();
  void placeWindow();
  void fitOuterSize();
  void buildMenus();
  void buildToolPanel();
  void setHint(QWidget* w, const QString& hint, bool tooltip = true);

  void holdBooksCommands();
  void releaseBooksCommands();

  bool booksReady_ = false;
  QToolButton* pendingClick_ = nullptr;  // a click made before the books were open
  bool shown_ = false;
  bool closing_ = false;
  bool closed_ = false;
  bool shrinking_ = false;
  bool dragging_ = false;
  QPoint dragOffset_;
};

// Outer size of the main window.
inline constexpr int kMainWidth = 800;
inline constexpr int kMainHeight = 689;
inline const QString kMainCaption = QStringLiteral(" 세금계산서＆거래명세서발행 Ver8.0");
inline const QString kOpeningBooksText = QStringLiteral(" 데이타베이스를 여는 중입니다. 잠시만 기다려 주십시오...");
// %1: the command clicked (its short hint, e.g. 세금계산서).
inline const QString kBooksNotOpenText = QStringLiteral(
    "데이타베이스를 열지 못해 [%1] 작업을 시작할 수 없습니다.\n데이타베이스 연결을 확인한 뒤 다시 시도해 "
    "주십시오.");
inline const QString kClosingMessage = QStringLiteral("프로그램을 종료하고 있습니다. 잠시만...");
