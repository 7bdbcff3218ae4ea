/*
 * Tests the ledger page's mail button. Stored documents are given addresses, a row is made
 * current, MailBtn1 is clicked, and xdgEmail reports the address, subject, body and attachment the
 * mail composer was started with. SetUp names supplier 1 and writes two settings before each test,
 * and the fixed today member holds the day for the whole test. Subjects join the document kind,
 * the document date and the supplier's name, and the body opens with the receiver. An empty ledger
 * must start nothing and write no PDF.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>

#include "common/settings_keys.h"
#include "common/today.h"
#include "printing/document_mail.h"
#include "store/supplier.h"
#include "tests/printing/mail_stand_in.h"
#include "tests/registers/ledger_fixture.h"

// The ledger's 메일보내기 button: the selected row's stored document mailed,
// with a stand-in xdg-email recording what the composer would be opened with.

namespace {

class LedgerMailTest : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    // The ledger loads the current supplier's identity from the register.
    db().execute(QStringLiteral("update PUSER set SANGHO=:S where HCD=1"),
                 {{QStringLiteral("S"), QStringLiteral("(주)한빛문구")}});
    db().commit();
    cfg::Write(cfg::dType, true);
    cfg::Write(cfg::gType, true);
  }
  void setDocumentEmail(int fcd, const QString& email) {
    db().execute(QStringLiteral("update DUTYFLST set EMAIL=:E where FCD=:F"),
                 {{QStringLiteral("E"), email}, {QStringLiteral("F"), fcd}});
    db().commit();
  }
  // Makes the row of fcd current, as a click does.
  void selectRow(TLedgerPage& page, int fcd) {
    // The grid row is found from the dataset's FCD order. If the FCD is missing, the ASSERT prints
    // the listed FCDs and returns from this helper only.
    const QStringList rows = fcds(bsf->TDtyBilFt);
    const int row = rows.indexOf(QString::number(fcd));
    ASSERT_GE(row, 0) << rows.join(QLatin1Char(' ')).toStdString();
    // Focus comes first, as it would with a real click.
    page.DutyFGrd->setFocus();
    page.DutyFGrd->setCurrentIndex(page.DutyFGrd->model()->index(row, 0));
  }
  // Counts PDFs in WorkData; the empty-ledger test uses this to show that nothing was written.
  int workPdfs() const {
    return QDir(folder.file(QStringLiteral("WorkData"))).entryList({QStringLiteral("*.pdf")}).size();
  }
  const FixedToday today_{QDate(2024, 5, 31)};
};

TEST_F(LedgerMailTest, SelectedRowIsMailedToItsStoredAddress) {
  struct Case {
    int ledger;  // the ledger's kind
    int fcd;     // the row selected
    const char* subject;
    const char* address;
    const char* receiver;
  };
  // Document 3 has tg 1, so only the statement ledger (kind 1) lists it. Documents 1 and 2 appear
  // in the tax invoice ledger (kind 2).
  addDoc({1, QStringLiteral("2024.05.10"), 2, 3, 1000, 100, 1, 0, 0, QStringLiteral("(주)대한상사")});
  addDoc({2, QStringLiteral("2024.05.20"), 2, 3, 3000, 300, 1, 0, 0, QStringLiteral("(주)다른상사")});
  addDoc({3, QStringLiteral("2024.05.12"), 1, 3, 2000, 200, 1, 0, 0, QStringLiteral("(주)명세상사")});
  // Document 3 is given no address.
  setDocumentEmail(1, QStringLiteral("kim@daehan.co.kr"));
  setDocumentEmail(2, QStringLiteral("lee@other.kr"));
  const Case cases[] = {
      {2, 1, "[세금계산서] 2024.05.10 (주)한빛문구", "kim@daehan.co.kr", "(주)대한상사"},
      {2, 2, "[세금계산서] 2024.05.20 (주)한빛문구", "lee@other.kr", "(주)다른상사"},
      // Stored without an address: the composer opens without one.
      {1, 3, "[거래명세서] 2024.05.12 (주)한빛문구", "", "(주)명세상사"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fcd);
    // Cleared so that messages from earlier cases are not counted.
    ui.clear();
    // A fresh recorder for each case, so its values come only from this click.
    XdgEmailStandIn xdgEmail;
    openLedger(c.ledger, [&](TsubUntf&, TLedgerPage& page) {
      EXPECT_EQ(page.MailBtn1->text(), QStringLiteral("메일보내기"));
      selectRow(page, c.fcd);
      page.MailBtn1->click();
    });
    const QString address = QString::fromUtf8(c.address);
    EXPECT_EQ(xdgEmail.address(), address);
    // With no address, exactly the no-address message shows and the composer still opens. With an
    // address, no message shows.
    EXPECT_EQ(ui.messageTexts(), address.isEmpty() ? QStringList{kMailNoAddressText} : QStringList());
    EXPECT_EQ(xdgEmail.option(QStringLiteral("--subject")), QString::fromUtf8(c.subject));
    const QStringList body = xdgEmail.option(QStringLiteral("--body")).split(QLatin1Char('\n'));
    // The first body line is the receiver's name followed by " 귀하".
    EXPECT_EQ(body.first(), QString::fromUtf8(c.receiver) + QStringLiteral(" 귀하"));
    const QString pdf = xdgEmail.option(QStringLiteral("--attach"));
    // The attachment must be a non-empty file under WorkData.
    EXPECT_TRUE(pdf.startsWith(folder.file(QStringLiteral("WorkData/")))) << pdf.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
  }
}

TEST_F(LedgerMailTest, EmptyLedgerMailsNothing) {
  XdgEmailStandIn xdgEmail;
  // With no documents listed there is no row to select.
  openLedger(2, [&](TsubUntf&, TLedgerPage& page) { page.MailBtn1->click(); });
  EXPECT_FALSE(xdgEmail.called());
  EXPECT_EQ(workPdfs(), 0);
  EXPECT_TRUE(ui.messageTexts().isEmpty());
}

}  // namespace
