#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "widgets/child_window.h"
#include "widgets/workbook_writer.h"

namespace {

// Where a file was written is said in the window the person looks at: its
// title strip, and when that window closes, the window under it.
TEST(SavedNotice, AWorkbookIsToldInTheWindowInFront) {
  TempProgramFolder folder;
  FakeInteraction ui;
  TChildWindow ledger;
  ledger.setTopTitle(QStringLiteral("     세금계산서발행 "));
  ledger.resize(600, 300);
  ledger.show();
  QApplication::setActiveWindow(&ledger);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ledger));
  const QString path = folder.file(QStringLiteral("WorkData/세금계산서_2024-03-14_153012.xlsx"));
  ReportWorkbook(path, QString());
  EXPECT_EQ(ledger.notice(), WorkbookSavedText(path));
  auto* line = ledger.findChild<QLabel*>(QStringLiteral("NoticeLabel"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->toolTip(), WorkbookSavedText(path));
  // The line lies right of the title, inside the strip, left of the close button.
  EXPECT_GT(line->geometry().left(), 0);
  EXPECT_LE(line->geometry().right(), ledger.closeButton()->geometry().left());
  // Opened with the desktop's application, no message box when it opens.
  EXPECT_TRUE(ui.messageTexts().isEmpty());
}

TEST(SavedNotice, AClosingWindowHandsItsNoticeToTheWindowUnderIt) {
  TChildWindow editor;
  editor.show();
  TChildWindow printPage(&editor);
  printPage.show();
  ShowSavedNotice(&printPage, QStringLiteral("PDF 파일을 저장했습니다: /tmp/a.pdf"));
  EXPECT_EQ(printPage.notice(), QStringLiteral("PDF 파일을 저장했습니다: /tmp/a.pdf"));
  EXPECT_EQ(editor.notice(), QString());
  printPage.hide();
  EXPECT_EQ(editor.notice(), QStringLiteral("PDF 파일을 저장했습니다: /tmp/a.pdf"));
  EXPECT_EQ(printPage.notice(), QString());
  // Told for a window already closed: the one under it.
  ShowSavedNotice(&printPage, QStringLiteral("신고파일을 저장했습니다: /tmp/K1.890"));
  EXPECT_EQ(editor.notice(), QStringLiteral("신고파일을 저장했습니다: /tmp/K1.890"));
}

}  // namespace
