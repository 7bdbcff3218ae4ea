// The e-tax selection window (page sht3 of TbasUntf) and its workbook page
// sht9, worked as a person would: from the tax invoice ledger's e-tax
// button, marks by double-click, the refusals, the workbook read back.
#include "exchange/etax_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include "common/caption_adjust.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "exchange/etax_upload.h"
#include "exchange/sht9_page.h"
#include "registers/bas_untf.h"
#include "registers/ledger_page.h"
#include "registers/sub_untf.h"
#include "tests/exchange/etax_fixture.h"
#include "tests/support/xlsx_reader.h"

namespace {

// Fixture for driving the selection window through the fake interaction `ui`; each test starts
// from the register database plus the quarter's e-tax documents.
class EtaxWindow : public EtaxTest {
 protected:
  void SetUp() override {
    // The base fixture's SetUp runs first, so the documents land in the database it prepares.
    EtaxTest::SetUp();
    addQuarter();
  }
  // Opens the selection window as the ledger does and works it.
  void openSelection(const std::function<void(TbasUntf&, TEtaxPage&)>& work) {
    // Set only inside the handler, so a window that never opened, or one showing another page,
    // fails the EXPECT_TRUE below. An ASSERT inside the lambda leaves only the lambda.
    bool worked = false;
    // The handler is registered before the call because the window runs modally and
    // OpenEtaxSelection returns only after it closes.
    ui.onModalWindow<TbasUntf>([&](TbasUntf& w) {
      auto* page = qobject_cast<TEtaxPage*>(w.PageControl->currentWidget());
      ASSERT_NE(page, nullptr);
      worked = true;
      work(w, *page);
    });
    OpenEtaxSelection(session, nullptr);
    EXPECT_TRUE(worked);
  }
  static void selectQuarter(TEtaxPage& page) {
    page.fAday->setText(QStringLiteral("2024.01.01"));
    page.eAday->setText(QStringLiteral("2024.03.31"));
    page.eAday->setFocus();
    // Enter on the end date runs the query; the first test shows the list going from today's
    // single row to the quarter's 12.
    QTest::keyClick(page.eAday, Qt::Key_Return);
  }
  // Linear search of the list model by FCD, giving -1 when the document is not listed.
  static int rowOf(TEtaxPage& page, int fcd) {
    for (int r = 0; r < page.list()->rowCount(); ++r)
      if (page.list()->value(r, QStringLiteral("FCD")).toInt() == fcd) return r;
    return -1;
  }
  static void doubleClick(TEtaxPage& page, int fcd) {
    const int row = rowOf(page, fcd);
    ASSERT_GE(row, 0) << fcd;
    QTableView* grid = page.DutyFGrd;
    // Scrolls first so visualRect gives a real on-screen point; the single click makes the row
    // current before the double-click acts on it.
    grid->scrollTo(grid->model()->index(row, 2));
    const QPoint at = grid->visualRect(grid->model()->index(row, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  }
  static QString shown(TEtaxPage& page, int fcd, const char* field) {
    // The grid's formatted text, such as "√" for a mark or "1,234,000" for an amount, rather than
    // the stored value.
    return page.list()->displayText(rowOf(page, fcd), page.list()->fieldIndex(QString::fromLatin1(field)));
  }
};

TEST_F(EtaxWindow, OpensOnTodayThenListsTheQuarterWithItsMarkedTotals) {
  cfg::Write(cfg::fSangho, QStringLiteral("(주)한빛문구"));
  // Held for the whole test, so both date fields open on 2024.02.10 and only that day's invoice
  // (FCD 2) is listed.
  const FixedToday today(QDate(2024, 2, 10));
  openSelection([&](TbasUntf& w, TEtaxPage& page) {
    EXPECT_EQ(w.topTitle(), QStringLiteral("     국세청 전자세금계산서 e-세로 업로드 파일 작업"));
    EXPECT_EQ(page.nSangho->text(), QStringLiteral("(주)한빛문구"));
    EXPECT_EQ(page.fAday->text(), QStringLiteral("2024.02.10"));
    EXPECT_EQ(page.eAday->text(), QStringLiteral("2024.02.10"));
    ASSERT_EQ(page.list()->rowCount(), 1);
    EXPECT_EQ(page.list()->text(0, QStringLiteral("FCD")), QStringLiteral("2"));
    // The count is right-aligned in four characters, so 1 shows as "   1".
    EXPECT_EQ(page.CntLbe->text(), QStringLiteral("   1"));

    selectQuarter(page);
    ASSERT_EQ(page.list()->rowCount(), 12);
    EXPECT_EQ(page.list()->text(0, QStringLiteral("FCD")), QStringLiteral("3"));
    // Stored marks show as 2 → "●", 1 → "√", and none or 0 → empty.
    EXPECT_EQ(shown(page, 3, "mTax"), QStringLiteral("●"));
    EXPECT_EQ(shown(page, 1, "mTax"), QStringLiteral("√"));
    EXPECT_EQ(shown(page, 4, "mTax"), QString());
    EXPECT_EQ(shown(page, 1, "recono"), QStringLiteral("2"));
    EXPECT_EQ(shown(page, 1, "COST"), QStringLiteral("1,234,000"));
    EXPECT_EQ(shown(page, 1, "mSumMny"), QStringLiteral("1,357,400"));
    // Marked: invoices 1, 2 and 7.
    EXPECT_EQ(page.CntLbe->text(), QStringLiteral("   3"));
    // Totals cover marked rows only. Invoice 1 alone gives 1,234,000 of the 1,384,000 and 123,400
    // of the 133,400, and 1,384,000 + 133,400 = 1,517,400. Each total is right-aligned with a
    // trailing space.
    EXPECT_EQ(page.LmMny->text(), QStringLiteral("      1,384,000 "));
    EXPECT_EQ(page.LmVat->text(), QStringLiteral("       133,400 "));
    EXPECT_EQ(page.LmSum->text(), QStringLiteral("      1,517,400 "));
    const QModelIndex marked = page.DutyFGrd->model()->index(rowOf(page, 1), 0);
    // Marked rows are tinted; unmarked rows return no background at all.
    EXPECT_EQ(marked.data(Qt::BackgroundRole).value<QColor>(), QColor(249, 236, 250));
    EXPECT_FALSE(page.DutyFGrd->model()->index(rowOf(page, 4), 0).data(Qt::BackgroundRole).isValid());

    // An empty start date: every sales tax invoice of the supplier.
    page.fAday->clear();
    page.fAday->setFocus();
    QTest::keyClick(page.fAday, Qt::Key_Return);
    // The wider period adds one row, and Enter on the start field moves focus to the end field
    // instead of leaving it there.
    EXPECT_EQ(page.list()->rowCount(), 13);
    EXPECT_EQ(page.eAday, QApplication::focusWidget());
    EXPECT_EQ(page.CntLbe->text(), QStringLiteral("   4"));

    // Alt+E: the list as it shows, as a workbook; "세로 홈페이지": the service's site.
    page.DutyFGrd->setFocus();
    QTest::keyClick(page.DutyFGrd, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QDir(folder.file(QStringLiteral("WorkData")))
                  .entryList({QStringLiteral("전자세금계산서목록_*.xlsx")}, QDir::Files)
                  .size(),
              1);
    // Cleared so the button's single event can be checked on its own.
    ui.clear();
    page.etaxBtn->click();
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::OpenUrl);
    EXPECT_TRUE(ui.events()[0].text.startsWith(QStringLiteral("https://"))) << ui.events()[0].text.toStdString();
    // Closing the window is what lets OpenEtaxSelection return.
    w.reject();
  });
  EXPECT_TRUE(ui.messageTexts().isEmpty());
}

// Each double-click writes the toggled mark to DUTYFLST at once, as etaxOf reads it straight
// after. The count goes 3 → 4 (mark 4) → 5 (mark 5) → 4 (unmark 1) → 4 (● ignored).
TEST_F(EtaxWindow, DoubleClickWritesTheMarkAtOnceAndLeavesTheLockedOne) {
  openSelection([&](TbasUntf& w, TEtaxPage& page) {
    selectQuarter(page);
    doubleClick(page, 4);  // unmarked -> marked
    EXPECT_EQ(etaxOf(4), 1);
    EXPECT_EQ(shown(page, 4, "mTax"), QStringLiteral("√"));
    EXPECT_EQ(page.CntLbe->text(), QStringLiteral("   4"));
    EXPECT_EQ(page.list()->text(page.list()->currentRow(), QStringLiteral("FCD")), QStringLiteral("4"));
    doubleClick(page, 5);  // no mark at all -> marked
    EXPECT_EQ(etaxOf(5), 1);
    doubleClick(page, 1);  // marked -> unmarked
    EXPECT_EQ(etaxOf(1), 0);
    doubleClick(page, 3);  // ● stays
    EXPECT_EQ(etaxOf(3), 2);
    EXPECT_EQ(shown(page, 3, "mTax"), QStringLiteral("●"));
    EXPECT_EQ(page.CntLbe->text(), QStringLiteral("   4"));
    EXPECT_EQ(page.list()->text(page.list()->currentRow(), QStringLiteral("FCD")), QStringLiteral("3"));

    // Without a new query the workbook has every marked row once, in list
    // order, without gaps.
    Sht9Page sht9(*bsf->iDatabase, page.list(), page.fromText(), page.toText());
    sht9.FormShow();
    // Returns the written workbook's path; the limit test shows it is empty on refusal.
    const QString path = sht9.mOk9Click();
    XlsxFile f;
    ASSERT_TRUE(f.open(path));
    ExpectCells(f, {{"M7", XlsxCell::Text, "받는상사2"},
                    {"M8", XlsxCell::Text, "받는상사7"},
                    {"M9", XlsxCell::Text, "받는상사5"},
                    {"M10", XlsxCell::Text, "받는상사4"},
                    {"M11", XlsxCell::None, ""}});
    w.reject();
  });
  // The marks survive the window.
  EXPECT_EQ(etaxOf(4), 1);
  EXPECT_EQ(etaxOf(1), 0);
}

TEST_F(EtaxWindow, WrongDateTextIsRefusedWhenLeavingTheField) {
  openSelection([&](TbasUntf& w, TEtaxPage& page) {
    selectQuarter(page);
    page.fAday->setText(QStringLiteral("2024.01."));
    page.fAday->setFocus();
    // Enter on "2024.01." is refused with a message; focus stays in the field and the query does
    // not run, so the 12 rows remain.
    QTest::keyClick(page.fAday, Qt::Key_Return);
    EXPECT_EQ(ui.messageTexts(), QStringList({QStringLiteral("날짜입력 형식이 틀렸습니다. 예)2000.05.27")}));
    EXPECT_EQ(QApplication::focusWidget(), page.fAday);
    EXPECT_EQ(page.list()->rowCount(), 12);  // the query did not run
    ui.clear();
    page.DutyFGrd->setFocus();  // leaving the field
    // Focus comes back to the field only after events are processed, so QTRY_COMPARE waits for it
    // rather than comparing at once.
    QTRY_COMPARE(QApplication::focusWidget(), page.fAday);
    EXPECT_EQ(ui.messageTexts(), QStringList({QStringLiteral("날짜입력 형식이 틀렸습니다. 예)2000.05.27")}));
    w.reject();
  });
}

TEST_F(EtaxWindow, FileButtonRefusesNoMarksAndMakesTheWorkbookOnSht9) {
  cfg::Write(cfg::fSangho, QStringLiteral("(주)한빛문구"));
  cfg::Write(cfg::fSaNo, QStringLiteral("123-45-67890"));
  cfg::Write(cfg::fMail, QStringLiteral("sales@hanbit.example"));
  openSelection([&](TbasUntf& w, TEtaxPage& page) {
    // Nothing marked in the next quarter.
    page.fAday->setText(QStringLiteral("2024.07.01"));
    page.eAday->setText(QStringLiteral("2024.09.30"));
    // Runs the query directly instead of pressing Enter; the third quarter has no marked invoice,
    // so the file button refuses with kNoEtaxDocumentsText.
    page.RunQuery();
    page.Exclbtn->click();
    EXPECT_EQ(ui.messageTexts(), QStringList({kNoEtaxDocumentsText}));
    ui.clear();

    selectQuarter(page);
    QString path;
    // Registered before the second click, because Exclbtn opens the sht9 dialog modally and
    // returns only when it closes.
    ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
      auto* sht9 = qobject_cast<Sht9Page*>(d.page());
      ASSERT_NE(sht9, nullptr);
      EXPECT_EQ(d.topTitle(), QStringLiteral("     국세청 전자세금계산서 업로드 엑셀파일 생성"));
      // The dialog height is 215 less the caption adjustment.
      EXPECT_EQ(d.height(), 215 - CaptionAdjust());
      EXPECT_EQ(sht9->eSangho->text(), QStringLiteral("(주)한빛문구"));
      EXPECT_EQ(sht9->eSaNo->text(), QStringLiteral("123-45-67890"));
      // Enter moves from field to field.
      sht9->eSangho->setFocus();
      QTest::keyClick(sht9->eSangho, Qt::Key_Return);
      EXPECT_EQ(QApplication::focusWidget(), sht9->eName);
      // A change used for this workbook only.
      sht9->eSangho->setText(QStringLiteral("한빛문구 본점"));
      path = sht9->mOk9Click();
      // Making the workbook does not close the dialog; the test closes it, which lets Exclbtn's
      // click return.
      EXPECT_TRUE(d.isVisible());  // the dialog stays open
      d.reject();
    });
    page.Exclbtn->click();
    ASSERT_FALSE(path.isEmpty());
    XlsxFile f;
    ASSERT_TRUE(f.open(path)) << f.error().toStdString();
    EXPECT_EQ(f.value(QStringLiteral("B3")), QStringLiteral("한빛문구 본점   123-45-67890"));
    // The count is padded to four characters after "자료: ", giving "   3".
    EXPECT_EQ(f.value(QStringLiteral("B4")), QStringLiteral("2024.01.01 ~ 2024.03.31   자료:    3건"));
    EXPECT_EQ(f.value(QStringLiteral("E7")), QStringLiteral("한빛문구 본점"));
    // Rows follow list order among the marked ones: invoice 1 in row 7, 2 in row 8, 7 in row 9.
    EXPECT_EQ(f.value(QStringLiteral("M7")), QStringLiteral("받는상사1"));
    EXPECT_EQ(f.value(QStringLiteral("M9")), QStringLiteral("받는상사7"));
    w.reject();
  });
  EXPECT_EQ(workbooks().size(), 1);
  EXPECT_EQ(cfg::Read(cfg::fSangho), QStringLiteral("(주)한빛문구"));  // nothing written back
  // Building the workbook changed no mark.
  EXPECT_EQ(MarkedEtaxFcds(db(), 1, QStringLiteral("2024.01.01"), QStringLiteral("2024.03.31")), QList<int>({1, 2, 7}));
  EXPECT_EQ(etaxOf(3), 2);
}

TEST_F(EtaxWindow, MoreThanAHundredMarkedAreRefusedAndNothingIsWritten) {
  // 98 more marked documents in the quarter bring the marked count to 101, one over the limit of
  // 100.
  for (int k = 0; k < 98; ++k) addDoc({.fcd = 100 + k, .mday = QStringLiteral("2024.03.20"), .etax = 1});
  openSelection([&](TbasUntf& w, TEtaxPage& page) {
    selectQuarter(page);
    EXPECT_EQ(page.CntLbe->text(), QStringLiteral(" 101"));
    Sht9Page sht9(*bsf->iDatabase, page.list(), page.fromText(), page.toText());
    sht9.FormShow();
    // Refused before anything is written: one message, one beep, and no upload workbook in the
    // work folder.
    EXPECT_TRUE(sht9.mOk9Click().isEmpty());
    EXPECT_EQ(ui.messageTexts(), QStringList({kEtaxLimitText}));
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(workbooks().isEmpty());
    ui.clear();
    // Unmarking one leaves exactly 100. The same Sht9Page then succeeds, so it reads the list when
    // clicked, and rows 7 to 106 are filled.
    doubleClick(page, 100);  // 100 marked: made
    EXPECT_EQ(page.CntLbe->text(), QStringLiteral(" 100"));
    const QString path = sht9.mOk9Click();
    ASSERT_FALSE(path.isEmpty());
    XlsxFile f;
    ASSERT_TRUE(f.open(path));
    EXPECT_FALSE(f.value(QStringLiteral("M106")).isEmpty());
    EXPECT_EQ(f.cell(QStringLiteral("M107")).type, XlsxCell::None);
    w.reject();
  });
}

TEST_F(EtaxWindow, LedgerButtonOpensTheListAndReselectsItsRowAfter) {
  // Lets the ledger's e-tax button open the selection window; SetEtaxSelection({}) at the end
  // removes it again.
  InstallEtaxSelection();
  bool opened = false;
  ui.onModalWindow<TsubUntf>([&](TsubUntf& ledger) {
    auto* page = qobject_cast<TLedgerPage*>(ledger.PageControl->currentWidget());
    ASSERT_NE(page, nullptr);
    page->YerEdit->setValue(2024);
    // Per the inline note, index 12 is the first quarter; the e-tax button must be enabled for
    // that period.
    page->gCombo->setCurrentIndex(12);  // 1/4
    ASSERT_TRUE(page->etaxBtn->isEnabled());
    // Makes FCD 7 the ledger's current record, so the check after the click shows the ledger
    // returns to it once the selection window closes.
    ASSERT_TRUE(LocateByText(Bsf()->TDtyBilFt, QStringLiteral("FCD"), QStringLiteral("7")));
    // Nested handler for the selection window the button opens; it only records the page type and
    // closes the window.
    ui.onModalWindow<TbasUntf>([&](TbasUntf& w) {
      opened = qobject_cast<TEtaxPage*>(w.PageControl->currentWidget()) != nullptr;
      w.reject();
    });
    page->etaxBtn->click();
    EXPECT_EQ(Bsf()->TDtyBilFt->text(QStringLiteral("FCD")), QStringLiteral("7"));
    ledger.reject();
  });
  OpenDocumentLedger(session, nullptr, DocumentKind::TaxInvoice);
  EXPECT_TRUE(opened);
  SetEtaxSelection({});
}

}  // namespace
