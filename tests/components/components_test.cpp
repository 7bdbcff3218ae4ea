/*
 * Tests the program's loadable modules through their Show… entry points: the calculator, the
 * special-character picker, the help window, the about box and the archiver. WhenModalAppears
 * drives each modal dialog while the call is running. FakeInteraction records beeps, messages and
 * open requests, and UrlRecorder catches http and https addresses handed to the desktop.
 * ModuleMapped checks that a module is loaded during its call and released after it. BuiltModules
 * points the program folder at the build's modules. HelpServerSetting and BrokenModules work on a
 * temporary program folder with few or no modules, to test the help server setting and the failure
 * messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <optional>

#include "common/cp949.h"
#include "common/program_folder.h"
#include "common/settings.h"
#include "tests/components/modal_helper.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "widgets/components_loader.h"
#include "widgets/web_help.h"

namespace {

// Records the addresses the desktop was asked to open in a browser.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  // Qt calls the named slot for every http or https URL passed to QDesktopServices::openUrl, so no
  // real browser starts.
  UrlRecorder() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
  }
  // Unsetting the handlers keeps later tests from recording into a destroyed object.
  ~UrlRecorder() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  }
  // The addresses in the order they were opened.
  QStringList urls;
 public slots:
  void open(const QUrl& url) { urls << url.toString(); }
};

// The components of the build's program folder.
class BuiltModules : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramFolder(BuiltProgramFolder()); }
  // Clearing the program folder after each test keeps the build folder from leaking into later
  // tests.
  void TearDown() override { SetProgramFolder(QString()); }
};

TEST_F(BuiltModules, CalculatorComputesFromTheKeyboardAndIsReleasedAfterwards) {
  struct Case {
    const char* keys;
    QString display;
  };
  // "5+==": the first = gives 5+5 = 10, and the second repeats + 5 to give 15. A grouped result
  // shows separators: 1234000 appears as 1,234,000.
  const Case cases[] = {
      {"12+30=", QStringLiteral("42")},
      {"2+3*4=", QStringLiteral("20")},  // immediate execution
      {"7/2=", QStringLiteral("3.5")},
      {"0.1+0.2=", QStringLiteral("0.3")},
      {"9-12=", QStringLiteral("-3")},
      {"1234*1000=", QStringLiteral("1,234,000")},
      {"5+==", QStringLiteral("15")},  // "=" again repeats "+ 5"
      {"200+10%=", QStringLiteral("220")},
      {"50*10%=", QStringLiteral("5")},
      {"1/0=", QStringLiteral("0으로 나눌 수 없습니다")},
      {"1/0=3+4=", QStringLiteral("7")},  // a key after an error starts afresh
  };
  bool mappedDuringCall = false;
  QStringList shown;
  const WhenModalAppears calculator([&](QDialog* d) {
    mappedDuringCall = ModuleMapped(QStringLiteral("ZidCalc.so"));
    auto* display = d->findChild<QLineEdit*>(QStringLiteral("Display"));
    ASSERT_NE(display, nullptr);
    for (const Case& c : cases) {
      QTest::keyClick(d, Qt::Key_C);  // clear all
      QTest::keyClicks(d, QString::fromLatin1(c.keys));
      shown << display->text();
    }
    // Escape closes the calculator, which ends ShowCalculator.
    QTest::keyClick(d, Qt::Key_Escape);
  });
  ASSERT_TRUE(ShowCalculator());
  EXPECT_TRUE(mappedDuringCall);
  EXPECT_FALSE(ModuleMapped(QStringLiteral("ZidCalc.so")));
  ASSERT_EQ(shown.size(), int(std::size(cases)));
  for (int i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cases[i].display) << cases[i].keys;
}

TEST_F(BuiltModules, CalculatorButtonsEditAndCopyTheResult) {
  QString afterBack, afterSum;
  const WhenModalAppears calculator([&](QDialog* d) {
    auto click = [&](const char* name) {
      auto* b = d->findChild<QPushButton*>(QString::fromLatin1(name));
      ASSERT_NE(b, nullptr) << name;
      b->click();
    };
    auto* display = d->findChild<QLineEdit*>(QStringLiteral("Display"));
    // 1, 2, 3, 4 then Back leaves 123.
    for (const char* k : {"Key1", "Key2", "Key3", "Key4", "KeyBack"}) click(k);
    afterBack = display->text();
    // +777 with Neg gives -777, so = yields 123 - 777 = -654, and Copy puts that on the clipboard.
    for (const char* k : {"KeyAdd", "Key7", "Key7", "Key7", "KeyNeg", "KeyEq", "KeyCopy"}) click(k);
    afterSum = display->text();
    d->accept();
  });
  // The clipboard is cleared first, so its later text can only come from the Copy button.
  QApplication::clipboard()->clear();
  ASSERT_TRUE(ShowCalculator());
  EXPECT_EQ(afterBack, QStringLiteral("123"));
  EXPECT_EQ(afterSum, QStringLiteral("-654"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("-654"));
}

// Scans row by row for the first cell whose text equals symbol, skipping empty cells; returns
// nullptr when none matches.
QTableWidgetItem* findSymbol(QTableWidget* grid, const QString& symbol) {
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->item(r, c) && grid->item(r, c)->text() == symbol) return grid->item(r, c);
  return nullptr;
}

// A plain click comes first, so the cell is current before the double click lands on the same
// point.
void doubleClick(QTableWidget* grid, QTableWidgetItem* item) {
  const QPoint at = grid->visualItemRect(item).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(BuiltModules, SpecialCharactersPutTheChosenTextOnTheClipboard) {
  // Double clicks add symbols to the chosen text; 확인 hands it over.
  const WhenModalAppears picker([&](QDialog* d) {
    auto* grid = d->findChild<QTableWidget*>(QStringLiteral("SymbolGrid"));
    ASSERT_NE(grid, nullptr);
    QTableWidgetItem* company = findSymbol(grid, QStringLiteral("㈜"));
    QTableWidgetItem* won = findSymbol(grid, QStringLiteral("￦"));
    ASSERT_TRUE(company && won);
    // The double-click order sets the text order, giving "㈜￦".
    doubleClick(grid, company);
    doubleClick(grid, won);
    d->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
  });
  QApplication::clipboard()->setText(QStringLiteral("before"));
  ASSERT_TRUE(ShowSpecialCharacters());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("㈜￦"));
  // The picker's module is released after the call like the calculator's.
  EXPECT_FALSE(ModuleMapped(QStringLiteral("Riruvaz.so")));

  // 확인 without adding anything hands over the selected symbol.
  const WhenModalAppears picker2([&](QDialog* d) {
    auto* grid = d->findChild<QTableWidget*>(QStringLiteral("SymbolGrid"));
    QTableWidgetItem* circled = findSymbol(grid, QStringLiteral("⑮"));
    ASSERT_NE(circled, nullptr);
    // A single click only selects, so 확인 hands over that one symbol.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(circled).center());
    d->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
  });
  ASSERT_TRUE(ShowSpecialCharacters());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("⑮"));
}

TEST_F(BuiltModules, SpecialCharactersLeaveNonWhenNothingIsChosen) {
  // Cancel, Escape, and closing after adding a symbol all count as choosing nothing.
  const std::function<void(QDialog*)> ways[] = {
      [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click(); },
      [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
      [](QDialog* d) {
        // Symbols added, then cancelled: still nothing chosen.
        auto* grid = d->findChild<QTableWidget*>(QStringLiteral("SymbolGrid"));
        doubleClick(grid, findSymbol(grid, QStringLiteral("※")));
        d->close();
      },
  };
  for (const auto& way : ways) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const WhenModalAppears picker(way);
    ASSERT_TRUE(ShowSpecialCharacters());
    // Each way leaves "Non" on the clipboard in place of "before".
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Non"));
  }
}

TEST_F(BuiltModules, EverySpecialCharacterSurvivesCodePage949) {
  QStringList symbols;
  const WhenModalAppears picker([&](QDialog* d) {
    auto* grid = d->findChild<QTableWidget*>(QStringLiteral("SymbolGrid"));
    // Every non-empty cell of the grid is collected before the dialog is rejected.
    for (int r = 0; r < grid->rowCount(); ++r)
      for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->item(r, c) && !grid->item(r, c)->text().isEmpty()) symbols << grid->item(r, c)->text();
    d->reject();
  });
  ASSERT_TRUE(ShowSpecialCharacters());
  for (const QString& s : symbols) {
    // Each symbol must take exactly two bytes in code page 949 and decode back unchanged.
    EXPECT_EQ(cp949::ByteLength(s), 2) << s.toStdString();
    EXPECT_EQ(cp949::Decode(cp949::Encode(s)), s) << s.toStdString();
  }
  const QStringList expected =
      QStringLiteral("※ ○ ● ◎ △ ▲ □ ■ ◇ ◆ ☆ ★ ① ② ③ ④ ⑤ ⑥ ⑦ ⑧ ⑨ ⑩ ⑪ ⑫ ⑬ ⑭ ⑮ ㈜ ㈔ № ℡ ㎡ ㎏ ㎝ ㎜ ㏄ ￦")
          .split(QLatin1Char(' '));
  for (const QString& s : expected) EXPECT_TRUE(symbols.contains(s)) << s.toStdString();
  // A set drops duplicates, so equal sizes mean no symbol appears twice.
  EXPECT_EQ(symbols.size(), QSet<QString>(symbols.begin(), symbols.end()).size()) << "a symbol appears twice";
}

// What the help window showed: its title and the page's file.
struct ShownHelp {
  // The help window's own title.
  QString title;
  QString file;
  // The title of the HTML page shown.
  QString pageTitle;
};

// Works the help window: notes what it shows and closes it.
std::function<void(QDialog*)> HelpWindowWork(ShownHelp* shown) {
  // The callback writes through shown, so the ShownHelp must outlive the dialog call that uses it.
  return [shown](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("HelpWindow"));
    auto* page = d->findChild<QTextBrowser*>(QStringLiteral("HelpPage"));
    ASSERT_NE(page, nullptr);
    shown->title = d->windowTitle();
    shown->file = page->source().toLocalFile();
    shown->pageTitle = page->documentTitle();
    d->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click();
  };
}

TEST_F(BuiltModules, HelpPagesOpenInTheHelpWindowWithoutANetwork) {
  UrlRecorder browser;
  FakeInteraction ui;
  ShownHelp main, context;
  {
    const WhenModalAppears help(HelpWindowWork(&main));
    EXPECT_TRUE(ShowMainHelp());
  }
  {
    const WhenModalAppears help(HelpWindowWork(&context));
    EXPECT_TRUE(ShowContextHelp(QStringLiteral("dutyg01.htm")));
  }
  EXPECT_EQ(main.file, BuiltProgramFolder() + QStringLiteral("help/dutymain.htm"));
  EXPECT_EQ(main.title, QStringLiteral("도움말 - Vistrel 세금계산서·거래명세서 발행 도움말"));
  EXPECT_EQ(context.file, BuiltProgramFolder() + QStringLiteral("help/dutyg01.htm"));
  EXPECT_EQ(context.pageTitle, QStringLiteral("거래명세서 목록"));
  // No address reached the desktop: both help pages were read from the program folder.
  EXPECT_EQ(browser.urls, QStringList());

  // The download page stays a web address.
  EXPECT_TRUE(ShowDownloadPage());
  // The download page goes through QDesktopServices to the recorder as kMakerServer plus
  // /soft.htm.
  EXPECT_EQ(browser.urls, QStringList({kMakerServer + QStringLiteral("/soft.htm")}));
  EXPECT_FALSE(ModuleMapped(QStringLiteral("webnotice.so")));
  EXPECT_TRUE(ui.messages().empty());

  // The home page goes straight to the desktop's browser.
  OpenHomePage();
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::OpenUrl);
  EXPECT_EQ(ui.events()[0].text, kMakerServer + QStringLiteral("/"));
}

TEST_F(BuiltModules, HelpWindowFollowsLinksAndComesBack) {
  FakeInteraction ui;
  QStringList titles;
  const WhenModalAppears help([&](QDialog* d) {
    auto* page = d->findChild<QTextBrowser*>(QStringLiteral("HelpPage"));
    auto* back = d->findChild<QPushButton*>(QStringLiteral("BackBtn"));
    titles << page->documentTitle();
    EXPECT_FALSE(back->isEnabled());
    // The first link of every page leads to the main page.
    QTest::keyClick(page, Qt::Key_Tab);
    QTest::keyClick(page, Qt::Key_Return);
    titles << page->documentTitle();
    // Back becomes usable only after a link was followed; going back shows the first page again.
    EXPECT_TRUE(back->isEnabled());
    back->click();
    titles << page->documentTitle();
    d->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click();
  });
  EXPECT_TRUE(ShowContextHelp(QStringLiteral("dutys02.htm")));
  EXPECT_EQ(titles,
            QStringList({QStringLiteral("세금계산서 작성"), QStringLiteral("Vistrel 세금계산서·거래명세서 발행 도움말"),
                         QStringLiteral("세금계산서 작성")}));
}

// Where the help window stands: its outer frame (title bar and borders
// included) at the main window's top + 30 and left + width - 583, 580 wide
// and 35 less high than the main window, moved inside the screen when it
// would leave it.
TEST_F(BuiltModules, TheHelpWindowsFrameStandsWhereTheMainWindowSays) {
  FakeInteraction ui;
  QWidget main;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // clang-format off
  const struct { QRect mainFrame; QRect helpFrame; } cases[] = {
    {QRect(area.left() + 20, area.top() + 40, 700, 500),  QRect(area.left() + 137, area.top() + 70, 580, 465)},
    // The right edge of the screen: the frame stays 580 wide and inside.
    {QRect(area.right() - 99, area.top() + 10, 700, 400), QRect(area.right() - 579, area.top() + 40, 580, 365)},
    // Taller than the screen below its top: moved up.
    {QRect(area.left() + 20, area.top() + 100, 700, area.height()),
     QRect(area.left() + 137, area.top() + 35, 580, area.height() - 35)},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mainFrame.topLeft().x());
    main.setGeometry(c.mainFrame);
    // The help window is placed from this widget's frame, read back through HelpAnchorFrame.
    SetHelpAnchor(&main);
    ASSERT_EQ(HelpAnchorFrame(), c.mainFrame);
    QRect frame, client;
    const WhenModalAppears help([&](QDialog* d) {
      // A window manager frames the window a moment after it is shown.
      (void)QTest::qWaitFor([&] { return d->frameGeometry() == c.helpFrame; }, 3000);
      frame = d->frameGeometry();
      client = d->geometry();
      d->reject();
    });
    EXPECT_TRUE(ShowContextHelp(QStringLiteral("dutys01.htm")));
    // Rectangles are compared as text so that a failure prints readable coordinates.
    const auto text = [](const QRect& r) {
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    EXPECT_EQ(text(frame), text(c.helpFrame));
    EXPECT_TRUE(area.contains(frame));
    // Without a real window frame the frame and client would match, and the frame checks above
    // would prove nothing.
    EXPECT_NE(client, frame) << "the window system gives the test windows a frame";
  }
  // The anchor is cleared so later help calls do not use the destroyed main widget.
  SetHelpAnchor(nullptr);
}

// A program folder holding the help module and pages, with its own settings.
class HelpServerSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the help module and one page are copied, so any other page is missing in this folder.
    ASSERT_TRUE(QFile::copy(BuiltProgramFolder() + QStringLiteral("webnotice.so"),
                            folder.file(QStringLiteral("webnotice.so"))));
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("help"))));
    ASSERT_TRUE(QFile::copy(BuiltProgramFolder() + QStringLiteral("help/dutys01.htm"),
                            folder.file(QStringLiteral("help/dutys01.htm"))));
  }
  TempProgramFolder folder;
  FakeInteraction ui;
};

TEST_F(HelpServerSetting, OnlyARealServerReplacesThePagesOfTheProgramFolder) {
  // clang-format off
  const struct { const char* server; const char* shown; } cases[] = {
    {"",                                 nullptr},
    {"https://www.norvane.example",      nullptr},
    {"http://help.example.com/",         nullptr},
    {"ftp://help.norvane.co.kr",         nullptr},
    {"not an address",                   nullptr},
    {"https://help.norvane.co.kr",       "https://help.norvane.co.kr/help/vistrel/dutys01.htm"},
    {" http://10.0.0.7:8080/any/path ",  "http://10.0.0.7:8080/help/vistrel/dutys01.htm"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    // The Server key under the help section of kSettingsFile is rewritten for each case.
    ASSERT_TRUE(
        IniWriteString(kSettingsFile, QStringLiteral("도움말"), QStringLiteral("Server"), QString::fromUtf8(c.server)));
    UrlRecorder browser;
    ShownHelp shown;
    std::optional<WhenModalAppears> help;  // the help window, unless a browser shows the page
    // The window helper is armed only when the local window is expected.
    if (!c.shown) help.emplace(HelpWindowWork(&shown));
    EXPECT_TRUE(ShowContextHelp(QStringLiteral("dutys01.htm")));
    if (c.shown) {
      EXPECT_EQ(browser.urls, QStringList({QString::fromLatin1(c.shown)}));
    } else {
      EXPECT_EQ(browser.urls, QStringList());
      // The page shown comes from this temporary folder, not from the build folder.
      EXPECT_EQ(shown.file, folder.file(QStringLiteral("help/dutys01.htm")));
    }
  }
}

TEST_F(HelpServerSetting, AMissingPageIsNamed) {
  UrlRecorder browser;
  QString text;
  // The missing page is reported in a message box, whose text is taken before it is closed.
  const WhenModalAppears notice([&](QDialog* d) {
    if (auto* box = qobject_cast<QMessageBox*>(d)) text = box->text();
    d->accept();
  });
  // The call still counts as handled although the page is missing.
  EXPECT_TRUE(ShowContextHelp(QStringLiteral("dutyg01.htm")));
  EXPECT_TRUE(text.startsWith(QStringLiteral("도움말 파일을 찾을 수 없습니다."))) << text.toStdString();
  // The message ends with the path of the page that was looked for.
  EXPECT_TRUE(text.endsWith(QStringLiteral("help/dutyg01.htm"))) << text.toStdString();
  EXPECT_EQ(browser.urls, QStringList());
}

TEST_F(BuiltModules, AboutBoxBeepsAndShowsTheHomePage) {
  FakeInteraction ui;
  QString link;
  const WhenModalAppears about([&](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("AboutLog"));
    if (auto* home = d->findChild<QLabel*>(QStringLiteral("HomePage"))) link = home->text();
    d->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
  });
  EXPECT_TRUE(ShowAboutBox());
  // The about box beeps once on its own.
  EXPECT_EQ(ui.beeps(), 1);
  EXPECT_TRUE(link.contains(kMakerServer)) << link.toStdString();
}

// A program folder without working modules.
class BrokenModules : public ::testing::Test {
 protected:
  // No module is copied here, so every module load fails unless a test adds one.
  TempProgramFolder folder;
  FakeInteraction ui;
};

TEST_F(BrokenModules, MissingOrDamagedModuleBeepsAndNamesTheFile) {
  struct Call {
    const char* file;
    std::function<bool()> run;
    int beepsBefore;  // the about box beeps before loading
  };
  const Call calls[] = {
      {"ZidCalc.so", [] { return ShowCalculator(); }, 0},
      {"Riruvaz.so", [] { return ShowSpecialCharacters(); }, 0},
      {"webnotice.so", [] { return ShowMainHelp(); }, 0},
      {"webnotice.so", [] { return ShowContextHelp(QStringLiteral("dutys01.htm")); }, 0},
      {"AboutLog.so", [] { return ShowAboutBox(); }, 1},
      {"NorvaneZip.so", [] { return RunArchiver(0, QStringLiteral("VistrelCfg.ini")); }, 0},
  };
  // Each module is tried first missing, then replaced by a file of plain bytes.
  for (bool damaged : {false, true}) {
    for (const Call& c : calls) {
      SCOPED_TRACE(std::string(c.file) + (damaged ? " damaged" : " missing"));
      QFile::remove(folder.file(QString::fromLatin1(c.file)));
      if (damaged) folder.writeBytes(QString::fromLatin1(c.file), "not a module");
      ui.clear();
      // The clipboard text must survive a failed call unchanged.
      QApplication::clipboard()->setText(QStringLiteral("kept"));
      EXPECT_FALSE(c.run());
      // A failed load adds exactly one beep, after the about box's own beep.
      EXPECT_EQ(ui.beeps(), c.beepsBefore + 1);
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].caption, kInfoCaption);
      EXPECT_EQ(ui.messages()[0].text,
                QString::fromLatin1(c.file) + QStringLiteral(" 파일에 문제가 있거나 Dll 파일을 찾을 수 없습니다"));
      EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    }
  }
}

TEST_F(BrokenModules, MissingEntryShowsTheLoaderError) {
  // A real module under another module's name: it loads, but has no such entry.
  ASSERT_TRUE(
      QFile::copy(BuiltProgramFolder() + QStringLiteral("Riruvaz.so"), folder.file(QStringLiteral("ZidCalc.so"))));
  EXPECT_FALSE(ShowCalculator());
  // A missing entry gives its own message and no beep, unlike a missing file.
  EXPECT_EQ(ui.beeps(), 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("ZidCalc.so 파일에서 dCalculate 항목을 찾을 수 없습니다"));
  // The module loaded for the lookup is released again after the failure.
  EXPECT_FALSE(ModuleMapped(QStringLiteral("ZidCalc.so")));
}

TEST_F(BrokenModules, ModulesAreTakenFromTheProgramFolderOnly) {
  // The build's modules exist elsewhere; this program folder has none.
  ASSERT_TRUE(QFile::exists(BuiltProgramFolder() + QStringLiteral("ZidCalc.so")));
  EXPECT_FALSE(ShowCalculator());
  EXPECT_EQ(ui.messageTexts(), QStringList({MissingComponentText(kCalculatorModule)}));
}

}  // namespace

#include "components_test.moc"
