/*
 * Tests the workbook button of the document editor by working the editor window the way a person
 * would, then reading back the .xlsx file it writes. The fixture stores the supplier's own details
 * in the settings before each test. open() registers the work to run inside the modal editor
 * window and then opens the editor on the chosen page. writtenWorkbook() finds the single workbook
 * of a kind in the WorkData folder so that its cells, pictures and the events that followed can be
 * checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "common/settings_keys.h"
#include "editors/dutyt_untf.h"
#include "store/supplier.h"
#include "tests/documents/store_flow_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/xlsx_reader.h"
#include "widgets/chkedit.h"
#include "widgets/hstring_grid.h"

namespace {

using T = XlsxCell::Type;

// The editor's workbook button, worked as a person works the editor.
class EditorWorkbookTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    // These settings are what the sheet shows for the supplier: F5, F6 and B20 in the tax invoice
    // test expect exactly these values.
    cfg::Write(cfg::fSaNo, QStringLiteral("123-45-67891"));
    cfg::Write(cfg::fSangho, QStringLiteral("우리상사"));
    cfg::Write(cfg::fName, QStringLiteral("홍대표"));
    cfg::Write(cfg::fMsge, QStringLiteral("우리상사 02-123-4567"));
    session.setSupplierHcd(1);
  }
  void open(DocumentKind page, const std::function<void(TdutytUntf&)>& work) {
    // The handler is registered before Open(), because the work has to run on the window that
    // Open() shows.
    ui.onModalWindow<TdutytUntf>(work);
    TdutytUntf editor(session, page, 0);
    editor.Open();
  }
  // The one workbook written to the work folder.
  QString writtenWorkbook(const QString& kind) {
    const QStringList files =
        QDir(folder.file(QStringLiteral("WorkData"))).entryList({kind + QStringLiteral("_*.xlsx")});
    // If the count is wrong, the message lists every matching name, so a leftover or missing file
    // shows in the failure.
    EXPECT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    // With no match the path is empty, so the following f.open() fails instead of reading some
    // other file.
    return files.isEmpty() ? QString() : folder.file(QStringLiteral("WorkData/") + files.first());
  }
};

TEST_F(EditorWorkbookTest, TaxInvoicePageGivesTheTaxInvoiceWorksheet) {
  open(DocumentKind::TaxInvoice, [&](TdutytUntf& w) {
    EXPECT_TRUE(w.ExlBtn0->isEnabled());
    w.bSaNo->setText(QStringLiteral("220-81-62517"));
    w.bSangho->setText(QStringLiteral("받는상사"));
    w.grDay->setText(QStringLiteral("2024.03.14"));
    // Row 0 is item, an empty column, quantity 2 and price 1000.
    TypeGridRow(w.dGrid, 0, {QStringLiteral("볼펜"), QString(), QStringLiteral("2"), QStringLiteral("1000")});
    // A cell still being edited counts as typed.
    w.dGrid->setCurrentCell(1, 1);
    TypeIntoFocus(QStringLiteral("공책"));
    w.ExlBtn0->click();
    // Closing the window lets Open() return, so the test can then inspect the written file.
    w.reject();
  });
  const QString path = writtenWorkbook(QStringLiteral("세금계산서"));
  XlsxFile f;
  ASSERT_TRUE(f.open(path)) << f.error().toStdString();
  EXPECT_EQ(f.sheet(0).name, QStringLiteral("세금계산서"));
  // Worked numbers: 2 × 1000 = 2000 in AB13, a tenth of that (200) in AG13, and 2000 + 200 = 2200
  // in B19. The date 2024.03.14 gives "24" in B11.
  ExpectCells(f, {
                     {"F5", T::Text, "123-45-67891"},
                     {"F6", T::Text, "우리상사"},
                     {"Z5", T::Text, "220-81-62517"},
                     {"Z6", T::Text, "받는상사"},
                     {"B11", T::Text, "24"},
                     {"D13", T::Text, "볼펜"},
                     {"U13", T::Number, "2"},
                     {"X13", T::Number, "1000"},
                     {"AB13", T::Number, "2000"},
                     {"AG13", T::Number, "200"},
                     {"D14", T::Text, "공책"},
                     {"B19", T::Number, "2200"},
                     {"B20", T::Text, "우리상사 02-123-4567"},
                 });
  EXPECT_TRUE(f.sheet(0).pictures.isEmpty());  // the delivered supplier uses no seal
  // The seal-use setting is expected to stay false here, unlike the quotation workbook test, where
  // a seal is written.
  EXPECT_FALSE(cfg::Read(cfg::djnousr));
  // After writing, the written path is opened first and then a beep follows.
  ASSERT_GE(ui.events().size(), 2u);
  EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::OpenFile);
  EXPECT_EQ(ui.events()[0].text, path);
  EXPECT_EQ(ui.events()[1].kind, FakeInteraction::Event::Beep);
}

TEST_F(EditorWorkbookTest, StatementPageGivesTheStatementWorksheet) {
  open(DocumentKind::Statement, [&](TdutytUntf& w) {
    w.bSaNo->setText(QStringLiteral("220-81-62517"));
    w.Gbn->setCurrentIndex(1);  // an individual receiver
    w.JuMinNo->setText(QStringLiteral("800101-1234560"));
    w.bSangho->setText(QStringLiteral("홍길동"));
    // gGrid row 0 is item, an empty column, unit EA, quantity 3 and price 1000.
    TypeGridRow(w.gGrid, 0,
                {QStringLiteral("볼펜"), QString(), QStringLiteral("EA"), QStringLiteral("3"), QStringLiteral("1000")});
    w.ExlBtn0->click();
    w.reject();
  });
  XlsxFile f;
  ASSERT_TRUE(f.open(writtenWorkbook(QStringLiteral("거래명세서"))));
  EXPECT_EQ(f.sheet(0).name, QStringLiteral("거래명세서"));
  // 3 × 1000 = 3000 in S10, and with 300 added the total in S22 is 3300. B23 expects the fixed
  // text shown here, not the configured message.
  ExpectCells(f, {
                     {"Q5", T::Text, "220-81-62517"},  // the business number field, not the resident number
                     {"Q6", T::Text, "홍길동"},
                     {"E10", T::Text, "볼펜"},
                     {"N10", T::Text, "EA"},
                     {"S10", T::Number, "3000"},
                     {"S22", T::Number, "3300"},
                     {"B23", T::Text, "상호명 전화"},
                 });
}

}  // namespace
