#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "common/caption_adjust.h"
#include "printing/prev_untf.h"
#include "printing/print_run.h"
#include "printing/report_form.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

namespace {

// The preview is placed beside the editor and never beyond the screen's
// usable area: a tall editor on a small screen gives a preview that scrolls.
TEST(PreviewWindow, PlacedBesideTheEditorWithinTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_GE(area.height(), 300);
  const struct {
    QRect editor;
    int extra;
  } cases[] = {
      {QRect(area.left() + 10, area.top() + 60, 300, 100), 150},                // fits as asked
      {QRect(area.left() + 40, area.top() + 50, 710, 537), 180},                // taller than the screen
      {QRect(area.right() - 200, area.bottom() - 100, 680, 438), 150},          // would run off right and bottom
      {QRect(area.left() - 300, area.top() + 20, area.width() + 400, 100), 0},  // wider than the screen
  };
  for (const auto& c : cases) {
    QWidget editor;
    editor.setGeometry(c.editor);
    ReportForm form;
    TprevUntf preview(form, PrinterChoice{}, QStringLiteral("미리보기"));
    preview.placeBeside(&editor, c.extra);
    const QRect placed = preview.geometry();
    const QRect wanted(editor.frameGeometry().left(), editor.frameGeometry().top() - 50,
                       editor.frameGeometry().width() + 100,
                       editor.frameGeometry().height() + c.extra - CaptionAdjust());
    EXPECT_TRUE(area.contains(placed)) << c.editor.top() << " -> " << placed.top() << "," << placed.height();
    EXPECT_EQ(placed.width(), std::min(wanted.width(), area.width()));
    EXPECT_EQ(placed.height(), std::min(wanted.height(), area.height()));
    if (area.contains(wanted)) {
      EXPECT_EQ(placed, wanted);
    }
  }
}

// A PDF written is said in the window in front, which hands it on to the
// window under it when it closes (the print page to the editor).
TEST(PdfSaved, TheWindowInFrontSaysWhereThePdfIs) {
  TempProgramFolder folder;
  FakeInteraction ui;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TChildWindow editor;
  editor.show();
  TChildWindow printPage(&editor);
  printPage.show();
  QApplication::setActiveWindow(&printPage);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&printPage));
  const QString pdf = dir.filePath(QStringLiteral("견적서 2024.pdf"));
  ui.chooseFile(pdf);
  EXPECT_EQ(SendToPrinter(ReportForm(), PrinterChoice{QString(), true}, QStringLiteral("견적서")),
            PrintOutcome::Printed);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_EQ(printPage.notice(), PdfSavedText(pdf));
  printPage.hide();
  EXPECT_EQ(editor.notice(), PdfSavedText(pdf));
  // Cancelled: nothing said.
  editor.showNotice(QString());
  ui.chooseFile(QString());
  EXPECT_EQ(SendToPrinter(ReportForm(), PrinterChoice{QString(), true}, QStringLiteral("견적서")),
            PrintOutcome::Cancelled);
  EXPECT_EQ(editor.notice(), QString());
}

}  // namespace
