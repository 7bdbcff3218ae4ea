/*
 * These tests check TetcUntf, the dialog frame that hosts one TetcPage. The frame calls the page's
 * FormShow on the first show only and rests focus on its notebook nPage. Enter moves along the
 * page's enterChain, F1 opens the help page the page names at that moment, the title colour
 * follows the page name, and the page's closeRequested signal rejects the dialog. CentredLeft and
 * TopOf place dialogs over a widget, and AcceptRemembered refuses field texts the settings file
 * cannot hold.
 */
#include "printing/etc_untf.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

namespace {

// A page as an owner would plug it in: two fields in an Enter chain, a help
// page that can change while the dialog is open.
class SamplePage : public TetcPage {
 public:
  // The field other is left out of enterChain so that Enter can be shown to do nothing there.
  explicit SamplePage(const QString& name) : TetcPage(name) {
    auto* layout = new QVBoxLayout(this);
    first = new QLineEdit(this);
    second = new QLineEdit(this);
    other = new QLineEdit(this);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(other);
  }
  // Counting the calls and overwriting first lets a test tell whether FormShow ran and how often.
  void FormShow() override {
    ++shows;
    first->setText(QStringLiteral("read on show"));
  }
  // The frame reads helpPage when F1 is pressed, so changing help later affects the next press.
  QString helpPage() const override { return help; }
  QList<QWidget*> enterChain() const override { return {first, second}; }

  QLineEdit* first;
  QLineEdit* second;
  QLineEdit* other;
  int shows = 0;
  QString help;
};

// The dialog must be the active window before focus checks and key clicks act on it. The ASSERT
// only leaves this helper.
void ShowAndActivate(TetcUntf& dialog) {
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

}  // namespace

TEST(EtcFrame, PreparesThePageOnceAndRestsTheFocusOnTheNotebook) {
  TempProgramFolder folder;
  TetcUntf dialog;
  auto* page = new SamplePage(QStringLiteral("sht7"));
  dialog.setPage(page);
  dialog.placeAt(100, 120, 380, 246);
  ShowAndActivate(dialog);
  EXPECT_EQ(page->shows, 1);
  EXPECT_EQ(page->first->text(), "read on show");
  EXPECT_EQ(QApplication::focusWidget(), dialog.nPage());
  dialog.hide();
  dialog.show();
  // A second show after hide does not call FormShow again.
  EXPECT_EQ(page->shows, 1);
  // The close button keeps 24 pixels from the right edge on resize.
  dialog.resize(430, 215);
  // 430 - 24 = 406.
  EXPECT_EQ(dialog.closeButton()->x(), 430 - 24);
}

TEST(EtcFrame, TitleColourFollowsThePage) {
  struct Case {
    const char* page;
    bool yellow;
  };
  // Every page name gets the blue colour, and only sht3, sht7 and sht9 also get yellow.
  for (const Case& c :
       {Case{"sht1", false}, Case{"sht2", false}, Case{"sht3", true}, Case{"sht7", true}, Case{"sht9", true}}) {
    TetcUntf dialog;
    dialog.setPage(new SamplePage(QString::fromLatin1(c.page)));
    const QString style = dialog.TopTitle()->styleSheet();
    EXPECT_TRUE(style.contains("rgb(0,107,159)")) << c.page;
    EXPECT_EQ(style.contains("rgb(255,255,128)"), c.yellow) << c.page;
  }
}

TEST(EtcFrame, EnterWalksTheChainThenRestsOnTheNotebook) {
  TempProgramFolder folder;
  TetcUntf dialog;
  auto* page = new SamplePage(QStringLiteral("sht5"));
  dialog.setPage(page);
  ShowAndActivate(dialog);
  page->first->setFocus();
  // Return on the first field and keypad Enter on the last both advance focus: first to second,
  // then second to the notebook.
  QTest::keyClick(page->first, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->second);
  QTest::keyClick(page->second, Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), dialog.nPage());
  // A field outside the chain is left to itself.
  page->other->setFocus();
  QTest::keyClick(page->other, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->other);
}

TEST(EtcFrame, F1OpensTheHelpPageThePageNamesNow) {
  TempProgramFolder folder;
  FakeInteraction ui;
  TetcUntf dialog;
  auto* page = new SamplePage(QStringLiteral("sht5"));
  dialog.setPage(page);
  ShowAndActivate(dialog);
  // No help page: nothing happens.
  QTest::keyClick(&dialog, Qt::Key_F1);
  EXPECT_TRUE(ui.messageTexts().isEmpty());
  // With a help page, the help component is called (and missing here).
  page->help = QStringLiteral("dutys03.htm");
  // F1 pressed on a child field also reaches the frame. The help component is missing, so one
  // notice is shown, and the Help1 label keeps its text.
  QTest::keyClick(page->second, Qt::Key_F1);
  EXPECT_EQ(ui.messageTexts(), QStringList({"webnotice.so 파일에 문제가 있거나 Dll 파일을 찾을 수 없습니다"}));
  EXPECT_EQ(dialog.Help1()->text(), "도움말(Help)");
}

TEST(EtcFrame, PageAndCloseButtonCloseTheDialog) {
  TetcUntf dialog;
  auto* page = new SamplePage(QStringLiteral("sht7"));
  dialog.setPage(page);
  dialog.show();
  // A closeRequested signal from the page hides the dialog as rejected, just as the close button
  // does.
  emit page->closeRequested();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  dialog.show();
  dialog.closeButton()->click();
  EXPECT_FALSE(dialog.isVisible());
}

TEST(EtcFrame, CentredLeftTruncatesTowardZero) {
  QWidget anchor;
  anchor.setGeometry(100, 50, 301, 200);
  // (301 - 380) / 2 = -39.5 -> -39 (toward zero), not -40.
  EXPECT_EQ(CentredLeft(&anchor, 380) - anchor.frameGeometry().left(), -39);
  // (301 - 200) / 2 = 50.5, which truncates to 50.
  EXPECT_EQ(CentredLeft(&anchor, 200) - anchor.frameGeometry().left(), 50);
  EXPECT_EQ(TopOf(&anchor), anchor.frameGeometry().top());
}

TEST(EtcFrame, RememberedTextsTheSettingsFileCannotHoldAreRefusedOnTheFirstSuchField) {
  TempProgramFolder folder;
  // The test expects this text, with its emoji, to be refused by the settings file.
  const QString unheld = QStringLiteral("문구 \U0001F600");
  struct Case {
    QString first, second;
    int focus;  // 0: none (accepted), 1: first, 2: second
  };
  const Case cases[] = {
      {QStringLiteral("위 문구"), QStringLiteral("아래 문구"), 0},
      {QStringLiteral("위 문구"), unheld, 2},
      {unheld, unheld, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    FakeInteraction ui;
    TetcUntf dialog;
    auto* page = new SamplePage(QStringLiteral("sht5"));
    dialog.setPage(page);
    ShowAndActivate(dialog);
    // Focus starts on other, so the accepted case proves focus is left where it was.
    page->other->setFocus();
    page->first->setText(c.first);
    page->second->setText(c.second);
    // Fields are checked in order and stop at the first refused one. With both fields unheld there
    // is one notice, it names the first label, and focus moves to that field.
    const bool accepted =
        AcceptRemembered({{QStringLiteral("위쪽"), page->first}, {QStringLiteral("아래"), page->second}});
    EXPECT_EQ(accepted, c.focus == 0);
    EXPECT_EQ(ui.messageTexts().size(), c.focus == 0 ? 0 : 1);
    if (c.focus != 0) {
      EXPECT_TRUE(ui.messageTexts().first().contains(c.focus == 1 ? QStringLiteral("위쪽") : QStringLiteral("아래")));
      EXPECT_EQ(QApplication::focusWidget(), c.focus == 1 ? page->first : page->second);
    } else {
      EXPECT_EQ(QApplication::focusWidget(), page->other);
    }
  }
}
