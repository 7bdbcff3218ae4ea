/*
 * Extends RegisterTest for ledger tests. SetUp installs the document editor, and TearDown clears
 * it before the base fixture tears down. openLedger queues a handler for the next modal dialog and
 * then opens the ledger, so the test's work runs while the ledger window is up. addDoc writes one
 * DUTYFLST header and its DUTYSLST lines and commits them; headers and lines count those rows per
 * document, and select runs a LedgerSql selection on the same dataset the window uses.
 * refuseHeaderDelete installs an engine trigger so tests can see how the ledger handles a failed
 * delete.
 */
#pragma once
#include <QApplication>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

#include "editors/editor_wiring.h"
#include "registers/ledger_page.h"
#include "registers/ledger_sql.h"
#include "registers/sub_untf.h"
#include "tests/registers/register_fixture.h"

// The register fixture with stored documents.
class LedgerTest : public RegisterTest {
 protected:
  // The ledger runs the document editor, as in the program.
  void SetUp() override {
    RegisterTest::SetUp();
    InstallDocumentEditor();
  }
  void TearDown() override {
    // Clears what InstallDocumentEditor set, before the base fixture ends the session.
    SetDocumentEditor({});
    RegisterTest::TearDown();
  }
  // Opens the ledger window of kind as the main window does and works it.
  void openLedger(int kind, const std::function<void(TsubUntf&, TLedgerPage&)>& work) {
    // The handler must be queued before OpenDocumentLedger opens the window. Each early return
    // skips the work after recording the failure.
    ui.onModal([&](QDialog* d) {
      auto* w = qobject_cast<TsubUntf*>(d);
      EXPECT_NE(w, nullptr);
      if (!w) return 0;
      auto* page = qobject_cast<TLedgerPage*>(w->PageControl->currentWidget());
      EXPECT_NE(page, nullptr);
      if (!page) return 0;
      // Shown, activated and waited for so that focus and key clicks sent by the work reach the
      // page.
      w->show();
      QApplication::setActiveWindow(w);
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      work(*w, *page);
      return 0;
    });
    OpenDocumentLedger(session, nullptr, DocumentKind(kind));
  }
  // Tests fill Doc by position, in the order fcd, mday, tg, gcd, cost, vat, hcd, nnew, etax,
  // sangho, so the field order must not change.
  struct Doc {
    int fcd;
    QString mday;
    int tg = 2;   // 0 with a statement, 1 statement, 2 tax invoice
    int gcd = 3;  // 3 sales, 1 purchase
    double cost = 1000;
    double vat = 100;
    int hcd = 1;
    int nnew = 0;
    int etax = 0;
    QString sangho = QStringLiteral("거래처");
    // The number of DUTYSLST rows written for the document; each row gets an equal share of cost.
    int lines = 2;
  };
  void addDoc(const Doc& d) {
    // ETC becomes 문서 followed by the FCD, which is the title tests expect in the editor. TAG and
    // MCD are fixed values.
    db().execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, ETC, COST, VAT, GCD, TG, NNEW, ETAX, "
                                "TAG, MCD) values (:HCD, :FCD, :MDAY, :NSANGHO, :ETC, :COST, :VAT, :GCD, :TG, :NNEW, "
                                ":ETAX, 'F', 0)"),
                 {{QStringLiteral("HCD"), d.hcd},
                  {QStringLiteral("FCD"), d.fcd},
                  {QStringLiteral("MDAY"), d.mday},
                  {QStringLiteral("NSANGHO"), d.sangho},
                  {QStringLiteral("ETC"), QStringLiteral("문서%1").arg(d.fcd)},
                  {QStringLiteral("COST"), d.cost},
                  {QStringLiteral("VAT"), d.vat},
                  {QStringLiteral("GCD"), d.gcd},
                  {QStringLiteral("TG"), d.tg},
                  {QStringLiteral("NNEW"), d.nnew},
                  {QStringLiteral("ETAX"), d.etax}});
    // Example: cost 1000 with 2 lines gives two rows of 500, with ORDERF 1 and 2 and SCD equal to
    // the FCD.
    for (int l = 1; l <= d.lines; ++l)
      db().execute(QStringLiteral("insert into DUTYSLST (HCD, SCD, MDAY, NAME, MMNY, TG, ORDERF) values "
                                  "(:HCD, :SCD, :MDAY, :NAME, :MMNY, :TG, :ORDERF)"),
                   {{QStringLiteral("HCD"), d.hcd},
                    {QStringLiteral("SCD"), d.fcd},
                    {QStringLiteral("MDAY"), d.mday},
                    {QStringLiteral("NAME"), QStringLiteral("품목%1").arg(l)},
                    {QStringLiteral("MMNY"), d.cost / d.lines},
                    {QStringLiteral("TG"), d.tg},
                    {QStringLiteral("ORDERF"), l}});
    // Committed so the ledger's own queries see the new rows.
    db().commit();
  }
  int headers(int fcd) {
    return countRows(QStringLiteral("select count(*) from DUTYFLST where FCD=") + QString::number(fcd));
  }
  int lines(int fcd) {
    return countRows(QStringLiteral("select count(*) from DUTYSLST where SCD=") + QString::number(fcd));
  }
  // Makes the engine refuse to delete the header of fcd.
  void refuseHeaderDelete(int fcd) {
    // The exception must be committed before the trigger that raises it is created.
    db().execute(QStringLiteral("CREATE EXCEPTION HEADER_KEPT 'header kept'"));
    db().commit();
    // The trigger runs before every DUTYFLST delete but raises only for this FCD. It stays in
    // place for the rest of the test.
    db().execute(QStringLiteral("CREATE TRIGGER DUTYFLST_KEEP FOR DUTYFLST BEFORE DELETE AS\n"
                                "BEGIN\n  IF (OLD.FCD = %1) THEN EXCEPTION HEADER_KEPT;\nEND")
                     .arg(fcd));
    db().commit();
  }
  // The FCDs of the open dataset in order.
  static QStringList fcds(Dataset* q) {
    QStringList out;
    for (int r = 0; r < q->rowCount(); ++r) out << q->text(r, QStringLiteral("FCD"));
    return out;
  }
  // Runs a selection on the ledger dataset; its FCDs in order.
  QStringList select(const LedgerSelection& s) {
    const SqlText t = LedgerSql(s);
    // Reuses the ledger's own dataset. It is closed and its parameters are cleared first, so none
    // are left over from the previous SQL.
    Dataset* q = bsf->TDtyBilFt;
    q->close();
    q->clearParams();
    q->setSql(t.lines);
    for (auto it = t.params.begin(); it != t.params.end(); ++it) q->setParam(it.key(), it.value());
    // A failed open reports lastError, and the returned list is whatever the dataset then holds.
    EXPECT_TRUE(q->tryOpen()) << q->lastError().toStdString();
    return fcds(q);
  }
};
