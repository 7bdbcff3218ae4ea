/*
 * Tests the main window Tmainf: its menus, tool buttons and hints, its placement on first show,
 * and the one-shot 700 ms timer that then runs the database start-up. It also checks that commands
 * needing the books are disabled until that start-up ends, with a click made meanwhile held and
 * replayed, and the exit sequence that disconnects and, when the setting asks, stops the server.
 * The ShellTest fixture supplies shell, which records store calls such as startServer,
 * databaseStartup, disconnect and stopServer, and ui, which records messages, beeps and opened
 * files or URLs.
 */
#include "app/mainf.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "common/caption_adjust.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "tests/app/shell_fixture.h"
#include "tests/components/modal_helper.h"
#include "widgets/hints.h"
#include "widgets/splash.h"
#include "widgets/web_help.h"
#include "widgets/workbook_writer.h"

namespace {

// While it exists, https URLs opened through QDesktopServices reach its open slot and are recorded
// instead of reaching a browser; the destructor removes the handler again.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
  ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
  QStringList urls;
 public slots:
  void open(const QUrl& url) { urls << url.toString(); }
};

// One expected menu entry. menu is the owning menu's object name, empty for a menu-bar entry, and
// a separator's caption is written as "-".
struct MenuRow {
  QString menu;
  QString name;
  QString caption;
  int tag;
  bool operator==(const MenuRow& o) const {
    return menu == o.menu && name == o.name && caption == o.caption && tag == o.tag;
  }
};

// Lets gtest print a MenuRow readably when the vector comparison fails.
void PrintTo(const MenuRow& r, std::ostream* os) {
  *os << r.menu.toStdString() << "/" << r.name.toStdString() << " \"" << r.caption.toStdString() << "\" tag " << r.tag;
}

// Lists a menu's actions in order, with each tag read through Tmainf::Tag.
std::vector<MenuRow> rowsOf(const QString& menuName, const QMenu* menu) {
  std::vector<MenuRow> rows;
  for (const QAction* a : menu->actions())
    rows.push_back({menuName, a->objectName(), a->isSeparator() ? QStringLiteral("-") : a->text(), Tmainf::Tag(a)});
  return rows;
}

using MainWindowTest = ShellTest;

// Each menu-bar menu is followed by its items and then by the items of the popup PupMu. Everything
// is compared as one vector, so a moved, renamed or retagged item fails.
TEST_F(MainWindowTest, MenusCarryTheirNamesCaptionsAndTags) {
  Tmainf w;
  const std::vector<MenuRow> expected = {
      {"", "N0", "기초관리", 0},
      {"N0", "pusermnu", "사용업체등록", 0},
      {"N0", "custmnu", "거래업체등록", 0},
      {"N0", "N9", "-", 0},
      {"N0", "dtypaper", "기타환경설정", 0},
      {"", "N2", "일반관리", 0},
      {"N2", "dutybil", "세금계산서", 2},
      {"N2", "gerabil", "거래명세서", 1},
      {"N2", "prcebil", "견적서작성", 0},
      {"", "N3", "기타내용", 0},
      {"N3", "norvanehelp", "프로그램도움말", 0},
      {"N3", "N16", "-", 0},
      {"N3", "norvanehomp", "홈페이지로연결", 0},
      {"N3", "norvanedtzip", "프로그램자료실", 0},
      {"N3", "N17", "-", 0},
      {"N3", "Prtfrmnu", "최신파일로패치", 0},
      {"N3", "N1", "-", 0},
      {"N3", "norvaneabout", "세금계산서정보", 0},
      {"", "N19", "종료", 0},
      {"N19", "quitmnu", "프로그램종료", 0},
      {"N19", "N10", "-", 0},
      {"N19", "bakupmnu", "작업자료백업", 1},
      {"N19", "restormnu", "백업파일복구", 2},
      {"PupMu", "mHelp", "도 움 말 보기", 1},
      {"PupMu", "ZID1", "ZID 계 산 기", 3},
  };
  std::vector<MenuRow> actual;
  for (const QAction* top : w.menuBar()->actions()) {
    ASSERT_NE(top->menu(), nullptr);
    actual.push_back({QString(), top->menu()->objectName(), top->text(), Tmainf::Tag(top)});
    for (const MenuRow& r : rowsOf(top->menu()->objectName(), top->menu())) actual.push_back(r);
  }
  for (const MenuRow& r : rowsOf(QStringLiteral("PupMu"), w.PupMu)) actual.push_back(r);
  EXPECT_EQ(actual, expected);

  // Every item can be found by its name.
  for (const MenuRow& r : expected) {
    // Menu-bar entries are skipped, so only items are looked up by name.
    if (r.menu.isEmpty()) continue;
    QAction* a = w.menuAction(r.name);
    ASSERT_NE(a, nullptr) << r.name.toStdString();
    EXPECT_EQ(a->objectName(), r.name);
  }
  EXPECT_EQ(w.mHelp->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(w.ZID1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
  EXPECT_FALSE(w.menuBar()->isNativeMenuBar()) << "the menu stays in the window";
  // No automatic hot keys.
  for (const MenuRow& r : expected) EXPECT_FALSE(r.caption.contains(QLatin1Char('&')));
}

TEST_F(MainWindowTest, ToolButtonsSitWhereTheyBelongWithTheirHints) {
  struct Button {
    const char* name;
    int x, width, tag;
    QString tooltip, status;
  };
  const QString web = kMakerServer;
  // The right-hand buttons' x positions are written as 800 minus an offset, counted from the
  // 800-pixel frame width asserted below.
  const Button buttons[] = {
      {"Vistrel", 6, 28, 2, "세금계산서", "세금계산서를 발행합니다."},
      {"greDty", 35, 28, 1, "거래명세서", "거래명세서를 발행합니다."},
      {"zidTmpBtn", 64, 28, 0, "견적서작업", "견적서를 발행합니다"},
      {"CustmBtn", 93, 28, 0, "거래처관리", "거래업체를 등록 관리합니다."},
      {"PrtFrm", 800 - 160, 25, 0, "파일패치", " Norvane 서브에 있는 실행 파일로 패치합니다."},
      {"HelpBtn", 800 - 135, 25, 0, "Help", "도움말 내용을 보여줍니다."},
      {"dDTZIP", 800 - 110, 25, 0, "자료받기", "Norvane 홈페이지 자료실...."},
      {"DgaBtn", 800 - 85, 25, 0, web, web},
      {"Hinfo1", 800 - 60, 25, 0, "About", web + "  Help [F1]"},
      {"QuitBtn", 800 - 35, 25, 0, "", "프로그램을 종료합니다."},
  };
  Tmainf w;
  w.show();
  ASSERT_EQ(w.frameGeometry().width(), 800);
  EXPECT_EQ(w.TopPnl->height(), 30);
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.name);
    QToolButton* button = w.toolButton(QString::fromLatin1(b.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(b.x, 2, b.width, 25));
    EXPECT_EQ(Tmainf::Tag(button), b.tag);
    EXPECT_EQ(button->toolTip(), b.tooltip);
    EXPECT_EQ(button->statusTip(), b.status);

    // Pointing at the button puts its long hint in status panel 1.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    // The status hint is shown with a single leading space.
    EXPECT_EQ(w.MsgPanel1->text(), QStringLiteral(" ") + b.status);
  }
}

TEST_F(MainWindowTest, TheWindowIsLaidOutAgainWhenTheWindowManagerFramesIt) {
  Tmainf w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QRect quit = w.QuitBtn->geometry();
  const QRect bevel = w.mBevel->geometry();
  const QRect logo = w.ZImage->geometry();
  // Laid out before the frame was known (as a window manager that frames
  // the window late leaves it): the logo over the left buttons, the right
  // buttons off the window.
  w.QuitBtn->move(-35, 2);
  w.mBevel->move(-190, 164);
  w.ZImage->move(-187, 167);
  // The frame arrives as a move of the window, the client area unchanged.
  QMoveEvent framed(w.pos(), w.pos());
  QApplication::sendEvent(&w, &framed);
  EXPECT_EQ(w.QuitBtn->geometry(), quit);
  EXPECT_EQ(w.mBevel->geometry(), bevel);
  EXPECT_EQ(w.ZImage->geometry(), logo);
  w.close();
}

TEST_F(MainWindowTest, CommandsWaitForTheBooksAndAClickMeanwhileIsNotLost) {
  // Runs twice, with the books opening and failing to open, each time in a fresh window after
  // clearing the recorded calls and messages.
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "the books open" : "the books cannot be opened");
    shell.calls.clear();
    ui.clear();
    shell.connected = false;
    Tmainf w;
    int ledgers = 0;
    // Counts emissions of Vistrel's clicked signal, including one replayed after the start-up.
    QObject::connect(w.Vistrel, &QToolButton::clicked, [&] { ++ledgers; });
    for (QAction* a : w.booksActions()) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b : w.booksButtons()) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w.HelpBtn->isEnabled());  // help and the web need no books
    EXPECT_TRUE(w.quitmnu->isEnabled());

    // The start-up hook sets connected as it runs, which decides which branch below applies.
    shell.onDatabaseStartup = [&] { shell.connected = opens; };
    w.show();
    // The start-up held while the clicks are made, whatever the machine's load.
    ASSERT_TRUE(w.SprTimer->isActive());
    // Stopped so the start-up cannot run before the clicks below, however slow the machine is; it
    // is started again after them.
    w.SprTimer->stop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.MsgPanel1->text(), kOpeningBooksText);
    // Clicked while the books are being opened: nothing yet, nothing lost.
    QTest::mouseClick(w.Vistrel, Qt::LeftButton);
    w.dutybil->trigger();
    EXPECT_EQ(ledgers, 0);
    EXPECT_EQ(shell.count("databaseStartup"), 0);
    EXPECT_FALSE(w.booksReady());
    w.SprTimer->start();
    QTRY_COMPARE_WITH_TIMEOUT(shell.count("databaseStartup"), 1, 30000);
    for (QAction* a : w.booksActions()) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b : w.booksButtons()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_NE(w.MsgPanel1->text(), kOpeningBooksText);
    // When the books open, the held Vistrel click is replayed exactly once and no message appears.
    // When they do not, nothing is replayed and exactly one not-open message is shown.
    if (opens) {
      QTRY_COMPARE_WITH_TIMEOUT(ledgers, 1, 10000);
      EXPECT_TRUE(ui.messageTexts().isEmpty());
    } else {
      QCoreApplication::processEvents();
      EXPECT_EQ(ledgers, 0);
      EXPECT_EQ(ui.messageTexts(), QStringList{kBooksNotOpenText.arg(QStringLiteral("세금계산서"))});
    }
    // Once open, a click runs at once, and only once.
    QTest::mouseClick(w.Vistrel, Qt::LeftButton);
    // The buttons are enabled in both cases, so a click now emits at once: 1 + 1 = 2 when the
    // books opened, 0 + 1 = 1 when they did not.
    EXPECT_EQ(ledgers, opens ? 2 : 1);
    w.close();
  }
}

TEST_F(MainWindowTest, HintsOfTheWindowsOpenedFromHereGoToStatusPanel1) {
  Tmainf w;
  w.show();
  QDialog child(&w);
  auto* save = new QPushButton(QStringLiteral("저장"), &child);
  // The hint text is "caption|long hint"; only the part after the bar reaches status panel 1, and
  // Leave resets the panel to a single space.
  ApplyHint(save, QStringLiteral("저장|자료를 저장합니다."));
  auto* plain = new QPushButton(QStringLiteral("닫기"), &child);  // no hint
  child.show();

  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(save, &enter);
  EXPECT_EQ(w.MsgPanel1->text(), QStringLiteral(" 자료를 저장합니다."));
  QApplication::sendEvent(plain, &enter);
  EXPECT_EQ(w.MsgPanel1->text(), QStringLiteral(" 자료를 저장합니다.")) << "a control without a hint changes nothing";
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(save, &leave);
  EXPECT_EQ(w.MsgPanel1->text(), QStringLiteral(" "));
  child.close();
  w.close();
}

TEST_F(MainWindowTest, AWorkbookSavedFromAWindowOpenedHereIsToldInStatusPanel1) {
  Tmainf w;
  w.show();
  QDialog child(&w);
  child.show();
  QApplication::setActiveWindow(&child);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&child));
  const QString path = folder.file(QStringLiteral("WorkData/세금계산서_2024-03-14_153012.xlsx"));
  // Called while the child is the active window; the saved message still reaches the main window's
  // panel, and ui records one OpenFile event for the workbook.
  ReportWorkbook(path, QString());
  EXPECT_EQ(w.MsgPanel1->text(), QStringLiteral(" ") + WorkbookSavedText(path));
  EXPECT_TRUE(w.MsgPanel1->text().contains(path));
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::OpenFile);
  child.close();
  w.close();
}

TEST_F(MainWindowTest, FirstShowPlacesTheWindowAndArmsTheDatabaseStartUp) {
  Tmainf w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" 세금계산서＆거래명세서발행 Ver8.0"));
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(217, 215, 204));
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(w.MsgPanel0->text(), QStringLiteral("Norvane Ver8.0"));
  EXPECT_EQ(w.MsgPanel0->width(), 110);
  EXPECT_EQ(w.MsgPanel0->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_EQ(w.MsgPanel1->text(), kMakerServer);
  // Construction alone must make no store call; the server is started only on show.
  EXPECT_TRUE(shell.calls.isEmpty()) << "creating the window touches nothing of the store";

  SetCaptionAdjust(-1);
  QElapsedTimer shown;
  shown.start();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(shell.calls, QStringList({"startServer"}));
  EXPECT_EQ(w.frameGeometry().size(), QSize(800, 689));
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
  ASSERT_EQ(w.screen()->geometry(), QRect(0, 0, 800, 800)) << "the test screen";
  ASSERT_EQ(w.screen()->availableGeometry(), QRect(0, 0, 800, 800));
  // Centred: (800 - 800) / 2 across, (800 - 690) / 2 down.
  EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(0, 55));
  const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  // The caption adjustment follows the style's title bar height: a height of 21 or more gives 0,
  // and for example 18 gives 6.
  EXPECT_EQ(CaptionAdjust(), caption >= 21 ? 0 : 6);

  // Logo and bevel centred by the outer size.
  EXPECT_EQ(w.mBevel->geometry(), QRect(209, 164, 361, 301));
  EXPECT_EQ(w.ZImage->geometry(), QRect(w.mBevel->x() + 3, w.mBevel->y() + 3, 356, 295));

  // 700 ms later, once, the database start-up.
  EXPECT_TRUE(w.SprTimer->isActive());
  EXPECT_TRUE(w.SprTimer->isSingleShot());
  EXPECT_EQ(w.SprTimer->interval(), 700);
  QTRY_COMPARE_WITH_TIMEOUT(shell.count("databaseStartup"), 1, 30000);
  // The 50 ms margin under the 700 ms interval allows for timer coarseness without accepting an
  // early start-up.
  EXPECT_GE(shown.elapsed(), 650) << "the start-up came before its 700 ms";
  EXPECT_FALSE(w.SprTimer->isActive());

  // Showing the window again (after hiding) starts nothing anew.
  w.hide();
  w.show();
  // The timer is armed on the first show only, so databaseStartup is still called once in total.
  EXPECT_FALSE(w.SprTimer->isActive());
  QCoreApplication::processEvents();
  EXPECT_EQ(shell.calls, QStringList({"startServer", "databaseStartup"}));
  w.close();
}

// How the exit sequence ends, for each setting and connection state.
TEST_F(MainWindowTest, ExitSequenceStopsTheServerOnlyWhenAskedTo) {
  struct Case {
    // A missing setting or "0" never stops the server. Disconnect is called only when connected,
    // and stopServer only when the setting is "1", whether or not a connection exists.
    const char* setting;  // nullptr: key absent
    bool connected;
    QStringList calls;
  };
  const Case cases[] = {
      {nullptr, true, {"disconnect"}},           {nullptr, false, {}},         {"0", true, {"disconnect"}},
      {"1", true, {"disconnect", "stopServer"}}, {"1", false, {"stopServer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "absent");
    QFile::remove(folder.settingsFile());
    if (c.setting) {
      // Written as a boolean, so "1" stores true and "0" stores false.
      ASSERT_TRUE(cfg::Write(cfg::FirebirdClose, QString::fromLatin1(c.setting) == QLatin1String("1")));
    }
    Tmainf w;
    w.show();
    shell.calls.clear();
    shell.connected = c.connected;
    // While the connection closes, the closing window shows its message.
    QString message;
    int gauge = -1, interval = -1;
    QColor colour;
    // Runs inside the disconnect call, capturing what the closing splash shows at that moment; it
    // runs only in connected cases, which is why its values are checked only then.
    shell.onDisconnect = [&] {
      TSprSfm* s = CurrentSplash();
      ASSERT_NE(s, nullptr);
      message = s->MessageLabel->text();
      gauge = s->GaugeBar->value();
      interval = s->GaugeTimer->interval();
      colour = s->palette().color(QPalette::Window);
      EXPECT_NE(QApplication::overrideCursor(), nullptr);
    };
    EXPECT_TRUE(w.close());
    EXPECT_EQ(shell.calls, c.calls);
    if (c.connected) {
      EXPECT_EQ(message, kClosingMessage);
      EXPECT_EQ(gauge, 80);
      EXPECT_EQ(interval, 30);
      EXPECT_EQ(colour, QColor(0, 107, 159));
    }
    EXPECT_EQ(CurrentSplash(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w.isVisible());
    // The window is closed right after show, before the 700 ms timer, so the start-up must never
    // have run.
    EXPECT_EQ(shell.count("databaseStartup"), 0) << "closed before the start-up timer ran";
    shell.onDisconnect = nullptr;
  }
}

TEST_F(MainWindowTest, EveryWayOfClosingRunsTheExitSequenceOnce) {
  ASSERT_TRUE(cfg::Write(cfg::FirebirdClose, true));
  // Four ways of closing: the menu item, the quit button, QWidget::close and the window handle's
  // close. Each must produce exactly one disconnect and one stopServer.
  const std::function<void(Tmainf&)> ways[] = {
      [](Tmainf& w) { w.quitmnu->trigger(); }, [](Tmainf& w) { w.QuitBtn->click(); }, [](Tmainf& w) { w.close(); },
      [](Tmainf& w) { w.windowHandle()->close(); },  // the window system's close
  };
  for (const auto& way : ways) {
    Tmainf w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    shell.calls.clear();
    shell.connected = true;
    // A second close arriving while the sequence waits is not run twice.
    QTimer::singleShot(20, &w, [&w] { w.close(); });
    way(w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(shell.calls, QStringList({"disconnect", "stopServer"}));
  }
}

TEST_F(MainWindowTest, F1AndAltCActWithoutThePopupMenu) {
  // The built program folder holds the help files and modules that F1 needs; the next test shows
  // F1 without them.
  SetProgramFolder(BuiltProgramFolder());
  UrlRecorder browser;
  Tmainf w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  // The main help page of the program folder, in the help window.
  QString page;
  // Records the help page's local path and rejects the dialog so the key press returns.
  const WhenModalAppears help([&](QDialog* d) {
    if (auto* browser = d->findChild<QTextBrowser*>(QStringLiteral("HelpPage"))) page = browser->source().toLocalFile();
    d->reject();
  });
  QTest::keyClick(&w, Qt::Key_F1);
  EXPECT_EQ(page, BuiltProgramFolder() + QStringLiteral("help/dutymain.htm"));
  // No URLs recorded here shows the help opened in the program's own window, not through the
  // desktop's browser.
  EXPECT_EQ(browser.urls, QStringList());
  // The window manager hands the input back once the help window is closed.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  QString calculator;
  const WhenModalAppears calculatorWindow([&](QDialog* d) {
    calculator = d->objectName();
    d->reject();
  });
  QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(calculator, QStringLiteral("ZidCalc"));

  // The popup menu itself never appears, not even on a right click.
  QTest::mouseClick(w.ZImage, Qt::RightButton);
  // The right click on the logo must show no popup, and the shortcuts act without it.
  EXPECT_FALSE(w.PupMu->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(ui.messages().empty());
  w.close();
}

TEST_F(MainWindowTest, HelpAndWebCommandsOfTheMainWindow) {
  SetProgramFolder(BuiltProgramFolder());
  UrlRecorder browser;
  Tmainf w;
  w.show();

  // The main help page in the help window, the download page in the browser.
  QStringList pages;
  // The help button and the help menu item must open the same page.
  for (const std::function<void()>& open :
       {std::function<void()>([&] { w.HelpBtn->click(); }), std::function<void()>([&] { w.norvanehelp->trigger(); })}) {
    const WhenModalAppears help([&](QDialog* d) {
      if (auto* page = d->findChild<QTextBrowser*>(QStringLiteral("HelpPage"))) pages << page->source().toLocalFile();
      d->reject();
    });
    open();
  }
  const QString help = BuiltProgramFolder() + QStringLiteral("help/dutymain.htm");
  EXPECT_EQ(pages, QStringList({help, help}));
  w.dDTZIP->click();
  w.norvanedtzip->trigger();
  // The download page goes through QDesktopServices, where UrlRecorder catches it, while the home
  // page goes through ui as OpenUrl events; two routes, each checked twice.
  const QString download = kMakerServer + QStringLiteral("/soft.htm");
  EXPECT_EQ(browser.urls, QStringList({download, download}));

  // The home page through the desktop's browser, directly.
  w.DgaBtn->click();
  w.norvanehomp->trigger();
  ASSERT_EQ(ui.events().size(), 2u);
  for (const auto& e : ui.events()) {
    EXPECT_EQ(e.kind, FakeInteraction::Event::OpenUrl);
    EXPECT_EQ(e.text, kMakerServer + QStringLiteral("/"));
  }

  // The about box, with its beep.
  ui.clear();
  int abouts = 0;
  for (const std::function<void()>& open :
       {std::function<void()>([&] { w.Hinfo1->click(); }), std::function<void()>([&] { w.norvaneabout->trigger(); })}) {
    const WhenModalAppears about([&](QDialog* d) {
      // A bool adds as 0 or 1, so abouts counts only dialogs named AboutLog.
      abouts += d->objectName() == QLatin1String("AboutLog");
      d->accept();
    });
    open();
  }
  EXPECT_EQ(abouts, 2);
  EXPECT_EQ(ui.beeps(), 2);
  w.close();
}

TEST_F(MainWindowTest, HelpIsMissingWhenTheModuleIs) {
  // The temporary program folder holds no modules.
  Tmainf w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_F1);
  // Without the module, F1 beeps once and shows a message naming the missing library.
  EXPECT_EQ(ui.beeps(), 1);
  EXPECT_EQ(ui.messageTexts(), QStringList({"webnotice.so 파일에 문제가 있거나 Dll 파일을 찾을 수 없습니다"}));
  w.close();
}

TEST_F(MainWindowTest, DraggingTheBodyMovesTheWindow) {
  Tmainf w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QPoint before = w.frameGeometry().topLeft();
  const QPoint at(100, 100);
  QTest::mousePress(w.ZImage, Qt::LeftButton, {}, at);
  // The move event carries the pressed button in its button state, with the global position mapped
  // from the logo. The window must follow the drag by the same offset, (30, 20).
  QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(30, 20)), QPointF(w.ZImage->mapToGlobal(at + QPoint(30, 20))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.ZImage, &move);
  QTest::mouseRelease(w.ZImage, Qt::LeftButton, {}, at + QPoint(30, 20));
  EXPECT_EQ(w.frameGeometry().topLeft(), before + QPoint(30, 20));
  w.close();
}

TEST_F(MainWindowTest, ALaterCopyBringsTheWindowForward) {
  Tmainf w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.showMinimized();
  ASSERT_TRUE(w.isMinimized());
  w.bringToFront();
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(w.isVisible());
  w.close();
  // A request arriving once the window has closed does not show it again.
  w.bringToFront();
  EXPECT_FALSE(w.isVisible());
}

}  // namespace

#include "mainf_test.moc"
