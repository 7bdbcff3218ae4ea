/*
 * Works the ledger page end to end. The tests cover opening from the main window's menus and
 * buttons, the default period and sort, totals and their layout, filters, supplier choice,
 * deleting, and the editor's new and change paths. Each test stores documents with addDoc, opens
 * the ledger through openLedger and acts on widgets and keys while the window is up. Results are
 * read from the shared dataset bsf->TDtyBilFt, the grid model and the ui script. Editor windows
 * are worked by handlers queued with onEditor before the key or button that opens them, and
 * scriptUsedUp confirms that every queued handler and answer was consumed.
 */
#include "registers/ledger_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include "common/periods.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "documents/document_store.h"
#include "editors/dutyt_untf.h"
#include "registers/sub_untf.h"
#include "store/supplier.h"
#include "tests/registers/ledger_fixture.h"
#include "tests/support/keys.h"
#include "widgets/hstring_grid.h"

namespace {

QWidget* focused() { return FocusedWidget(); }
void type(const QString& text) { TypeIntoFocus(text); }

class LedgerPage : public LedgerTest {
 protected:
  // The next modal window is the editor, worked by work.
  void onEditor(const std::function<void(TdutytUntf&)>& work) { ui.onModalWindow<TdutytUntf>(work); }
  // The dataset's current row. After a grid action it shows which document the ledger really
  // selected.
  QString selectedFcd() { return bsf->TDtyBilFt->text(QStringLiteral("FCD")); }
  // Selects the row of fcd the way a click does.
  static void click(TLedgerPage& page, int row) {
    page.DutyFGrd->setFocus();
    page.DutyFGrd->setCurrentIndex(page.DutyFGrd->model()->index(row, 0));
  }
  // Keys go to the grid, where the ledger's shortcuts are handled.
  static void key(TLedgerPage& page, Qt::Key k) { QTest::keyClick(page.DutyFGrd, k); }
  // Today is the last day of a month: the ledger's bounds must still take it.
  const FixedToday fixedToday_{QDate(2024, 5, 31)};
  static QString today() { return QStringLiteral("2024.05.31"); }
  static LedgerPeriod thisQuarter() { return {2024, 13}; }  // 2/4
  static LedgerPeriod thisMonth() { return {2024, 4}; }     // 5월
};

TEST_F(LedgerPage, MainWindowOpensBothLedgers) {
  addDoc({1, QStringLiteral("2004.12.28"), 0});
  addDoc({2, QStringLiteral("2004.11.02"), 2, 3, 3000, 0, 1, 0, 1});
  addDoc({3, QStringLiteral("2004.10.05"), 1});
  addDoc({4, QStringLiteral("2003.01.01"), 2});
  addDoc({5, QStringLiteral("2004.10.06"), 2, 1, 500, 50});
  QWidget main;
  QAction taxMenu, statementMenu;
  QPushButton taxBtn, stmtBtn;
  ConnectLedgerWindows(session, &main, &taxMenu, &statementMenu, &taxBtn, &stmtBtn);

  // rows lists the expected FCDs. The tax invoice ledger lists tg 2 and tg 0 documents, and the
  // statement ledger lists tg 1 and tg 0, so document 1 (tg 0) appears in both. Document 4, from
  // an earlier year, appears in neither.
  struct Case {
    std::function<void()> open;
    int kind;
    const char* title;
    const char* label;
    QStringList rows;
  } cases[] = {
      {[&] { taxMenu.trigger(); }, 2, "     세금계산서발행 ", "세금계산서 ", {"5", "1", "2"}},
      {[&] { taxBtn.click(); }, 2, "     세금계산서발행 ", "세금계산서 ", {"5", "1", "2"}},
      {[&] { statementMenu.trigger(); }, 1, "     거래명세서발행 ", "거래명세서 ", {"1", "3"}},
      {[&] { stmtBtn.click(); }, 1, "     거래명세서발행 ", "거래명세서 ", {"1", "3"}},
  };
  for (const Case& c : cases) {
    bool worked = false;
    // Queued before c.open(). worked shows that the handler actually ran.
    ui.onModal([&](QDialog* d) {
      auto* w = qobject_cast<TsubUntf*>(d);
      auto* page = w ? qobject_cast<TLedgerPage*>(w->PageControl->currentWidget()) : nullptr;
      EXPECT_TRUE(page);
      if (!page) return 0;
      worked = true;
      EXPECT_EQ(w->topTitle(), QString::fromUtf8(c.title));
      EXPECT_EQ(page->TagMege->text(), QString::fromUtf8(c.label));
      EXPECT_EQ(page->kind(), DocumentKind(c.kind));
      // The quarter of the latest document, sorted by direction then date.
      EXPECT_EQ(page->YerEdit->value(), 2004);
      EXPECT_EQ(page->gCombo->currentText(), QStringLiteral("4/4"));
      EXPECT_EQ(page->AddLabel->text(), QStringLiteral("분기"));
      EXPECT_EQ(page->Gigan->text(), QStringLiteral("(10~12월) 자료"));
      EXPECT_EQ(page->IndexCmbo->currentText(), QStringLiteral("구분"));
      EXPECT_TRUE(page->indexDec->isChecked());
      EXPECT_FALSE(page->Cmbofix->isChecked());
      EXPECT_EQ(fcds(bsf->TDtyBilFt), c.rows);
      // The count is right-aligned in a width of 4, so 3 rows show as "   3건".
      EXPECT_EQ(page->CountLabel->text(), QStringLiteral("%1건").arg(c.rows.size(), 4));
      EXPECT_TRUE(page->slectSanoHo->isHidden());  // one supplier
      const bool invoices = c.kind == 2;
      EXPECT_EQ(page->BtmsPnl->isVisibleTo(page), invoices);
      EXPECT_EQ(page->etaxBtn->isVisibleTo(page), invoices);
      EXPECT_EQ(page->dtySmbtn->isVisibleTo(page), invoices);
      // Purchases first; the combined document marked.
      const QAbstractItemModel* m = page->DutyFGrd->model();
      // In the tax invoice ledger the purchase, document 5, takes row 0, which pushes the combined
      // document to row 1. In the statement ledger it is row 0.
      const int combined = invoices ? 1 : 0;
      // Column 7 marks the tg 0 document.
      EXPECT_EQ(m->data(m->index(combined, 7)).toString(), QStringLiteral("◎"));
      EXPECT_EQ(m->data(m->index(combined, 0)).toString(), QStringLiteral("매출"));
      EXPECT_EQ(m->data(m->index(combined, 1)).toString(), QStringLiteral("2004.12.28"));
      // Column 6 holds cost plus VAT, 1000 + 100, with a thousands separator.
      EXPECT_EQ(m->data(m->index(combined, 6)).toString(), QStringLiteral("1,100"));
      // Sales rows pale violet, the others pale blue.
      EXPECT_EQ(m->data(m->index(combined, 3), Qt::BackgroundRole).value<QColor>(), QColor(0xF9, 0xED, 0xFA));
      if (invoices) {
        EXPECT_EQ(m->data(m->index(0, 3), Qt::BackgroundRole).value<QColor>(), QColor(0xF0, 0xF4, 0xFD));
        EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("매입"));
        // Row 2 is document 2, stored with etax 1, which column 8 marks.
        EXPECT_EQ(m->data(m->index(2, 8)).toString(), QStringLiteral("√"));
        // Document 2 has no VAT and its 3,000 is totalled in vMny, not in pMny. pMny holds only
        // document 1's 1,000.
        EXPECT_EQ(page->vMny->text().trimmed(), QStringLiteral("3,000"));
        EXPECT_EQ(page->pMny->text().trimmed(), QStringLiteral("1,000"));
        EXPECT_EQ(page->mMny->text().trimmed(), QStringLiteral("500"));
        // pmCal is sales VAT less purchase VAT: 100 − 50 = 50.
        EXPECT_EQ(page->pmCal->text().trimmed(), QStringLiteral("50"));
        // Months and the whole year hide the summary button.
        page->gCombo->setCurrentIndex(kYearItem);
        EXPECT_FALSE(page->dtySmbtn->isVisibleTo(page));
        EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"5", "1", "2"}));
        // Item 16 keeps the summary button visible, as the quarter items do.
        page->gCombo->setCurrentIndex(16);
        EXPECT_TRUE(page->dtySmbtn->isVisibleTo(page));
        // Month items start at 0, so item 10 is the eleventh month, which holds only document 2.
        page->gCombo->setCurrentIndex(10);
        EXPECT_FALSE(page->dtySmbtn->isVisibleTo(page));
        EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"2"}));
        EXPECT_EQ(page->Gigan->text(), QStringLiteral("11월 자료"));
        // Filter, year and sort re-run the query.
        page->gCombo->setCurrentIndex(kYearItem);
        // The direction filter leaves only the purchase, document 5.
        page->CmGbn->setCurrentText(QStringLiteral("매입"));
        EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"5"}));
        page->CmGbn->setCurrentText(QStringLiteral("전체"));
        page->YerEdit->setValue(2003);
        EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"4"}));
        page->YerEdit->setValue(2004);
        // Unchecking indexDec puts the sales in date order, 2 before 1. The purchase stays first
        // either way.
        page->indexDec->setChecked(false);
        EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"5", "2", "1"}));
      } else {
        // The statement ledger lists no zero-VAT sale, so vMny stays 0.
        EXPECT_EQ(page->vMny->text().trimmed(), QStringLiteral("0"));
      }
      return 0;
    });
    c.open();
    EXPECT_TRUE(worked);
    EXPECT_FALSE(bsf->TDtyBilFt->isOpen());  // closed with the window
  }
  EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(LedgerPage, SupplierChoiceSelectsAndIsRememberedOnClosing) {
  // Supplier 2 is made the remembered choice before opening, so the ledger starts on it and lists
  // only its document 2.
  addSupplier(2, QStringLiteral("둘째상사"));
  cfg::Write(cfg::PUSERCD, 2);
  session.reloadSupplierHcd();
  addDoc({1, QStringLiteral("2024.05.01"), 2, 3, 1000, 100, 1});
  addDoc({2, QStringLiteral("2024.05.02"), 2, 3, 1000, 100, 2});
  const QString first = SupplierNameByHcd(db(), 1);
  db().commit();
  openLedger(2, [&](TsubUntf&, TLedgerPage& page) {
    EXPECT_FALSE(page.slectSanoHo->isHidden());
    EXPECT_EQ(page.slectSanoHo->currentText(), QStringLiteral("둘째상사"));
    EXPECT_EQ(fcds(bsf->TDtyBilFt), QStringList{"2"});
    // Typing does not pick a supplier: the choice is made from the list.
    page.slectSanoHo->setFocus();
    // These key presses include the first letter of supplier 1's name. None of them may change the
    // choice or the session's supplier.
    for (const QString& typed : {first.left(1), QStringLiteral("둘"), QStringLiteral("a")}) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
      QApplication::sendEvent(page.slectSanoHo, &press);
    }
    EXPECT_EQ(page.slectSanoHo->currentText(), QStringLiteral("둘째상사"));
    EXPECT_EQ(session.supplierHcd(), 2);
    // Setting the text and emitting activated acts like picking from the list. That switches the
    // session to supplier 1 and re-runs the list.
    page.slectSanoHo->setCurrentText(first);
    emit page.slectSanoHo->activated(page.slectSanoHo->currentIndex());
    EXPECT_EQ(session.supplierHcd(), 1);
    EXPECT_EQ(fcds(bsf->TDtyBilFt), QStringList{"1"});
    cfg::Write(cfg::PUSERCD, 7);  // only closing writes the choice
  });
  // 1 overwrote the 7 written inside the window, so the choice was written on closing.
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, 0), 1);
}

// Totals of ten billion won and more show every digit in their boxes.
TEST_F(LedgerPage, LargeTotalsAreNotCutOff) {
  // Document 3 is a purchase (gcd 1). pmCal is then 9,876,543,210 − 5,555,555,555 = 4,320,987,655.
  addDoc({1, QStringLiteral("2024.05.01"), 2, 3, 98765432109.0, 9876543210.0});
  addDoc({2, QStringLiteral("2024.05.02"), 2, 3, 12345678901.0, 0});
  addDoc({3, QStringLiteral("2024.05.03"), 2, 1, 55555555555.0, 5555555555.0});
  openLedger(2, [&](TsubUntf&, TLedgerPage& page) {
    EXPECT_EQ(page.pMny->text().trimmed(), QStringLiteral("98,765,432,109"));
    EXPECT_EQ(page.pmCal->text().trimmed(), QStringLiteral("4,320,987,655"));
    for (QLabel* l : {page.vMny, page.pMny, page.pVat, page.mMny, page.mVat, page.pmCal}) {
      const QFontMetrics fm(l->font());
      // Each trimmed total must fit the label's content width with half an 'x' to spare.
      const int room = l->contentsRect().width() - fm.horizontalAdvance(QLatin1Char('x')) / 2;
      EXPECT_LE(fm.horizontalAdvance(l->text().trimmed()), room) << l->objectName().toStdString();
    }
    // Ordinary totals keep the window's font.
    page.YerEdit->setValue(2023);
    for (QLabel* l : {page.vMny, page.pMny, page.pVat, page.mMny, page.mVat, page.pmCal})
      EXPECT_EQ(l->font().pointSizeF(), page.font().pointSizeF()) << l->objectName().toStdString();
  });
}

TEST_F(LedgerPage, DeleteAsksAndSelectsTheNeighbour) {
  // The day is 5 − f, giving days 4 down to 1. Higher FCDs are therefore older, and the ledger
  // lists them as 1, 2, 3, 4.
  for (int f = 1; f <= 4; ++f) addDoc({f, QStringLiteral("2004.05.0%1").arg(5 - f)});
  openLedger(2, [&](TsubUntf&, TLedgerPage& page) {
    ASSERT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"1", "2", "3", "4"}));
    click(page, 1);
    // A "no" answer still shows the question and one beep, and removes nothing.
    ui.answer(false);
    key(page, Qt::Key_Delete);
    EXPECT_EQ(ui.questionTexts(), QStringList{QStringLiteral("정말로 삭제하시겠습니까 ?")});
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(headers(2), 1);

    // "Yes" removes the header and its lines. The row that followed, document 3, moves up to row 1
    // and becomes current.
    ui.answer(true);
    key(page, Qt::Key_Delete);
    EXPECT_EQ(headers(2), 0);
    EXPECT_EQ(lines(2), 0);
    EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(selectedFcd(), QStringLiteral("3"));  // the following row
    EXPECT_EQ(page.DutyFGrd->currentIndex().row(), 1);

    // Row 2 is the last row, document 4. After it goes the selection falls back to the row before
    // it.
    click(page, 2);
    ui.answer(true);
    page.DelBtn->click();
    EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"1", "3"}));
    EXPECT_EQ(selectedFcd(), QStringLiteral("3"));  // the preceding row when the last went
    EXPECT_EQ(page.CountLabel->text(), QStringLiteral("   2건"));

    // A refused delete keeps header and lines, and the row stays selected.
    refuseHeaderDelete(3);
    // Cleared so that only the failure message is counted.
    ui.clear();
    ui.answer(true);
    key(page, Qt::Key_Delete);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().at(0).caption, QStringLiteral("삭제실패"));
    EXPECT_EQ(headers(3), 1);
    EXPECT_EQ(lines(3), 2);
    EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"1", "3"}));
    EXPECT_EQ(selectedFcd(), QStringLiteral("3"));
  });
  EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(LedgerPage, PeriodFollowsTheLatestDocumentAfterDeleting) {
  addDoc({1, QStringLiteral("2004.05.03")});
  addDoc({2, QStringLiteral("2003.08.09")});
  addDoc({3, QStringLiteral("2003.08.01")});
  openLedger(2, [&](TsubUntf&, TLedgerPage& page) {
    // Document 1 alone is in the latest quarter, 2/4 (item 13). The two older documents share a
    // later quarter of the earlier year, item 14.
    EXPECT_EQ(page.period(), (LedgerPeriod{2004, 13}));
    ui.answer(true);
    key(page, Qt::Key_Delete);  // the only listed document
    // Deleting the only listed document moves the period to the quarter of the latest remaining
    // document.
    EXPECT_EQ(page.period(), (LedgerPeriod{2003, 14}));
    EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"2", "3"}));
    // With the period locked it stays, even when its last document goes.
    page.Cmbofix->setChecked(true);
    // Month item 7 holds both remaining documents, so both deletes below are answered "yes".
    page.gCombo->setCurrentIndex(7);  // "08"
    ui.answers({true, true});
    key(page, Qt::Key_Delete);
    key(page, Qt::Key_Delete);
    EXPECT_EQ(page.period(), (LedgerPeriod{2003, 7}));
    EXPECT_TRUE(bsf->TDtyBilFt->isEmpty());
    EXPECT_EQ(page.CountLabel->text(), QStringLiteral("   0건"));
    // Nothing happens on an empty ledger.
    key(page, Qt::Key_Delete);
    key(page, Qt::Key_Return);
    // Unlocked and nothing left: today's month.
    page.Cmbofix->setChecked(false);
    addDoc({9, QStringLiteral("2003.08.05")});
    // A document added behind the window appears only after RunLedger re-runs the query.
    page.RunLedger();
    ui.answer(true);
    key(page, Qt::Key_Delete);
    EXPECT_EQ(page.period(), thisMonth());
  });
  EXPECT_TRUE(ui.scriptUsedUp());
  // Every delete also removed the document's DUTYSLST lines.
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from DUTYSLST")), 0);
}

// Ledger -> new -> store -> the new row is selected; ledger -> open ->
// change -> store -> the same row is selected.
TEST_F(LedgerPage, WholeRoadNewAndChange) {
  for (int f = 1; f <= 3; ++f) addDoc({f, today(), 2, 3, 1000, 100, 1, 0, 0, QStringLiteral("가나%1").arg(f)});
  openLedger(2, [&](TsubUntf& w, TLedgerPage& page) {
    EXPECT_EQ(page.period(), thisQuarter());
    ASSERT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"1", "2", "3"}));
    // Row 1 is document 2; a stored new document must still take the selection from it.
    click(page, 1);

    // New: F2 opens the editor over the ledger; it is stored and closes.
    onEditor([&](TdutytUntf& e) {
      EXPECT_EQ(e.topTitle(), QStringLiteral("      세금계산서 작성"));
      EXPECT_EQ(e.mode(), StoreMode::New);
      EXPECT_EQ(e.parentWidget(), &w);
      e.grEdit->setText(QStringLiteral("새 문서"));
      e.bSangho->setText(QStringLiteral("나중상사"));
      e.dGrid->setFocus();
      e.dGrid->setCurrentCell(0, 1);
      // An empty cell only presses Return to step past that column. Quantity 2 and price 5000 make
      // a line of 10,000.
      for (const QString& cell : {QStringLiteral("상품"), QString(), QStringLiteral("2"), QStringLiteral("5000")}) {
        if (!cell.isEmpty()) type(cell);
        QTest::keyClick(focused(), Qt::Key_Return);
      }
      e.mOk1->click();
    });
    key(page, Qt::Key_F2);
    EXPECT_EQ(headers(4), 1);
    EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(selectedFcd(), QStringLiteral("4"));
    EXPECT_EQ(page.DutyFGrd->currentIndex().row(), 3);
    EXPECT_EQ(bsf->TDtyBilFt->text(QStringLiteral("ETC")), QStringLiteral("새 문서"));
    // 13,000 is the three earlier costs of 1,000 plus the new document's 10,000.
    EXPECT_EQ(page.pMny->text().trimmed(), QStringLiteral("13,000"));

    // A new document closed without storing keeps the selected row.
    click(page, 1);
    // The editor closes without storing anything.
    onEditor([](TdutytUntf& e) { e.reject(); });
    page.AppBtn->click();
    EXPECT_EQ(selectedFcd(), QStringLiteral("2"));

    // Change: Enter opens the selected document; a new name moves it last.
    click(page, 0);
    onEditor([&](TdutytUntf& e) {
      EXPECT_EQ(e.topTitle(), QStringLiteral("      세금계산서 수정"));
      EXPECT_EQ(e.grEdit->text(), QStringLiteral("문서1"));
      e.grEdit->setText(QStringLiteral("바뀐 제목"));
      e.bSangho->setText(QStringLiteral("하하상사"));
      e.mOk1->click();
    });
    // All rows share one date. The new supplier name sorts after the others, so document 1 moves
    // last and stays selected at row 3.
    key(page, Qt::Key_Return);
    EXPECT_EQ(fcds(bsf->TDtyBilFt), (QStringList{"2", "3", "4", "1"}));
    EXPECT_EQ(selectedFcd(), QStringLiteral("1"));
    EXPECT_EQ(page.DutyFGrd->currentIndex().row(), 3);
    EXPECT_EQ(bsf->TDtyBilFt->text(QStringLiteral("ETC")), QStringLiteral("바뀐 제목"));

    // F3 and a double click open it too.
    click(page, 2);
    onEditor([&](TdutytUntf& e) {
      EXPECT_EQ(e.grEdit->text(), QStringLiteral("새 문서"));
      e.reject();
    });
    key(page, Qt::Key_F3);
    onEditor([&](TdutytUntf& e) { e.reject(); });
    // The double click opens the current row, still document 4. Rejecting leaves it selected.
    emit page.DutyFGrd->doubleClicked(page.DutyFGrd->currentIndex());
    EXPECT_EQ(selectedFcd(), QStringLiteral("4"));
  });
  EXPECT_TRUE(ui.scriptUsedUp());
  // The three rejected editors stored nothing, so only one new header was added.
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from DUTYFLST")), 4);
}

// The statement ledger writes statements.
TEST_F(LedgerPage, StatementRoad) {
  openLedger(1, [&](TsubUntf&, TLedgerPage& page) {
    EXPECT_TRUE(bsf->TDtyBilFt->isEmpty());
    // An empty ledger opens on the current month of the fixed today.
    EXPECT_EQ(page.period(), thisMonth());
    onEditor([&](TdutytUntf& e) {
      EXPECT_EQ(e.topTitle(), QStringLiteral("      거래명세서 작성"));
      e.bSangho->setText(QStringLiteral("명세처"));
      e.gGrid->setFocus();
      e.gGrid->setCurrentCell(0, 1);
      // Two empty cells step past two columns. Quantity 3 at price 100 gives the 300 checked
      // below.
      for (const QString& cell :
           {QStringLiteral("물건"), QString(), QString(), QStringLiteral("3"), QStringLiteral("100")}) {
        if (!cell.isEmpty()) type(cell);
        QTest::keyClick(focused(), Qt::Key_Return);
      }
      e.mOk1->click();
    });
    page.AppBtn->click();
    EXPECT_EQ(fcds(bsf->TDtyBilFt), QStringList{"1"});
    EXPECT_EQ(selectedFcd(), QStringLiteral("1"));
    // The statement ledger stores its document with TG 1.
    EXPECT_EQ(bsf->TDtyBilFt->text(QStringLiteral("TG")), QStringLiteral("1"));
    EXPECT_EQ(page.pMny->text().trimmed(), QStringLiteral("300"));
  });
  EXPECT_TRUE(ui.scriptUsedUp());
}

}  // namespace
