/*
 * These tests check the document editor TdutytUntf's print button. For a tax invoice it opens the
 * print dialog TetcUntf on an Sht7Page, and for a statement on an Sht8Page. Printing uses what the
 * editor holds now, unsaved typing included, and writes to a PDF whose words are then read back.
 * The modal window handlers are queued through ui before the editor is opened, and the PDF is
 * checked only after Open returns. Without installed document printing, the button is disabled.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/settings_keys.h"
#include "documents/document_print.h"
#include "editors/dutyt_untf.h"
#include "printing/document_printing.h"
#include "printing/sht7_page.h"
#include "printing/sht8_page.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/print_fixture.h"
#include "tests/support/keys.h"
#include "widgets/hstring_grid.h"

namespace {

class EditorPrint : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // The supplier name written here is the one each printed PDF is later expected to contain.
    cfg::Write(cfg::fSangho, QStringLiteral("우리상사"));
    cfg::Write(cfg::fSaNo, QStringLiteral("123-45-67891"));
    cfg::Write(cfg::Prvew, false);
    InstallDocumentPrinting();
  }
  // Clearing the printing hook here keeps later tests in the same process from seeing it
  // installed.
  void TearDown() override { SetDocumentPrinting({}); }
};

}  // namespace

TEST_F(EditorPrint, PrintButtonPrintsWhatTheEditorHoldsNow) {
  const QString pdf = workFile(QStringLiteral("unsaved.pdf"));
  ui.onModalWindow<TdutytUntf>([&](TdutytUntf& w) {
    EXPECT_TRUE(w.PrtBtn->isEnabled());
    w.bSangho->setText(QStringLiteral("가나다물산"));
    // A line typed, never stored.
    w.dGrid->setFocus();
    // Column 1 takes the item and column 3 the quantity. After Return, the price is typed into the
    // cell that receives focus next. 3 × 1500 = 4,500 supply, and with 450 of tax the total is
    // ₩4,950.
    w.dGrid->setCurrentCell(0, 1);
    TypeIntoFocus(QStringLiteral("볼펜"));
    QTest::keyClick(FocusedWidget(), Qt::Key_Return);
    w.dGrid->setCurrentCell(0, 3);
    TypeIntoFocus(QStringLiteral("3"));
    QTest::keyClick(FocusedWidget(), Qt::Key_Return);
    TypeIntoFocus(QStringLiteral("1500"));
    QTest::keyClick(FocusedWidget(), Qt::Key_Return);

    // This nested handler answers the print dialog that Alt+P opens below.
    ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
      auto* page = qobject_cast<Sht7Page*>(d.page());
      ASSERT_NE(page, nullptr);
      // Placed over the editor: 100 pixels below its top, centred on it.
      EXPECT_EQ(d.geometry().top(), w.frameGeometry().top() + 100);
      EXPECT_EQ(d.geometry().left(), CentredLeft(&w, 380));
      EXPECT_FALSE(page->PrvCheck7->isChecked());
      // Choosing the last printer entry and scripting the file answer with pdf is what lands the
      // output at the path checked after Open returns.
      page->PrtComb7->setCurrentIndex(page->PrtComb7->count() - 1);
      ui.chooseFile(pdf);
      page->mOk7->click();
    });
    // Alt+P: the button is pressed (shown pressed a moment first).
    QTest::keyClick(FocusedWidget(), Qt::Key_P, Qt::AltModifier);
    // The loop waits up to 250 × 20 ms = 5 s for the scripted print to finish before closing the
    // editor. Rejecting earlier would close the editor before the print ran.
    for (int i = 0; i < 250 && !ui.scriptUsedUp(); ++i) QTest::qWait(20);
    w.reject();
  });
  TdutytUntf editor(session, DocumentKind::TaxInvoice, 0);
  editor.Open();

  ASSERT_TRUE(QFile::exists(pdf));
  QStringList words;
  for (const PdfWord& w : ReadPdfWords(pdf).words) words << w.text;
  EXPECT_TRUE(words.contains(QStringLiteral("가나다물산")));
  EXPECT_TRUE(words.contains(QStringLiteral("우리상사")));
  EXPECT_TRUE(words.contains(QStringLiteral("볼펜")));
  EXPECT_TRUE(words.contains(QStringLiteral("4,500")));
  EXPECT_TRUE(words.contains(QStringLiteral("₩4,950")));
}

TEST_F(EditorPrint, TheStatementSheetOpensItsOwnPage) {
  const QString pdf = workFile(QStringLiteral("statement.pdf"));
  ui.onModalWindow<TdutytUntf>([&](TdutytUntf& w) {
    ASSERT_TRUE(w.PrtBtn->isEnabled());
    w.bSangho->setText(QStringLiteral("라마바상회"));
    // A line typed into the statement grid, never stored: item, quantity, price.
    w.gGrid->setFocus();
    w.gGrid->setCurrentCell(1, 1);
    TypeIntoFocus(QStringLiteral("복사용지"));
    QTest::keyClick(FocusedWidget(), Qt::Key_Return);
    // Row 1, column 4 takes the quantity: 4 × 23,000 = 92,000, and adding 9,200 of tax gives
    // 101,200.
    w.gGrid->setCurrentCell(1, 4);
    TypeIntoFocus(QStringLiteral("4"));
    QTest::keyClick(FocusedWidget(), Qt::Key_Return);
    TypeIntoFocus(QStringLiteral("23000"));
    QTest::keyClick(FocusedWidget(), Qt::Key_Return);

    ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
      auto* page = qobject_cast<Sht8Page*>(d.page());
      ASSERT_NE(page, nullptr);
      // Placed over the editor: 130 pixels below its top, centred on it.
      EXPECT_EQ(d.geometry().top(), w.frameGeometry().top() + 130);
      EXPECT_EQ(d.geometry().left(), CentredLeft(&w, 380));
      EXPECT_TRUE(page->DtyPnl->isHidden());
      page->PrtComb8->setCurrentIndex(page->PrtComb8->count() - 1);
      ui.chooseFile(pdf);
      page->mOk8->click();
    });
    // Here the button is clicked directly, unlike the Alt+P shortcut of the test above.
    w.PrtBtn->click();
    w.reject();
  });
  TdutytUntf editor(session, DocumentKind::Statement, 0);
  editor.Open();

  ASSERT_TRUE(QFile::exists(pdf));
  QStringList words;
  for (const PdfWord& w : ReadPdfWords(pdf).words) words << w.text;
  EXPECT_TRUE(words.contains(QStringLiteral("라마바상회")));
  EXPECT_TRUE(words.contains(QStringLiteral("우리상사")));
  EXPECT_TRUE(words.contains(QStringLiteral("복사용지")));
  EXPECT_TRUE(words.contains(QStringLiteral("92,000")));
  EXPECT_TRUE(words.contains(QStringLiteral("101,200")));
}

TEST_F(EditorPrint, WithoutPrintingInstalledTheButtonIsDisabled) {
  SetDocumentPrinting({});
  // The button must be disabled for both document kinds, with an editor opened for each.
  for (const DocumentKind page : {DocumentKind::Statement, DocumentKind::TaxInvoice}) {
    ui.onModalWindow<TdutytUntf>([&](TdutytUntf& w) {
      EXPECT_FALSE(w.PrtBtn->isEnabled());
      w.reject();
    });
    TdutytUntf editor(session, page, 0);
    editor.Open();
  }
}
