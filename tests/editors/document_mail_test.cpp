#include "printing/document_mail.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

#include "common/settings_keys.h"
#include "common/today.h"
#include "editors/dutyt_untf.h"
#include "editors/quotation_editor.h"
#include "store/supplier.h"
#include "tests/printing/mail_stand_in.h"
#include "tests/printing/pdf_text.h"
#include "tests/registers/register_fixture.h"
#include "tests/support/keys.h"
#include "widgets/chkedit.h"
#include "widgets/hstring_grid.h"

// The 메일보내기 buttons of the editors, worked as a person works them, with
// a stand-in xdg-email recording what the composer would be opened with.

namespace {

using Mode = XdgEmailStandIn::Mode;

// Adds to the register fixture the supplier's own settings, a current supplier and a fixed day,
// all shared by every test here.
class DocumentMailTest : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    // The trade name written here is the one each expected subject ends with, except where the
    // quotation test overwrites it.
    cfg::Write(cfg::fSaNo, QStringLiteral("123-45-67891"));
    cfg::Write(cfg::fSangho, QStringLiteral("(주)한빛문구"));
    cfg::Write(cfg::fName, QStringLiteral("홍대표"));
    cfg::Write(cfg::dType, true);
    // Partners are looked up in supplier 1's register, so a partner added under another supplier
    // is not found.
    session.setSupplierHcd(1);
  }
  // The PDF files of the work folder.
  QStringList pdfs() const {
    // Returns full paths, sorted by name, of the PDF files directly in WorkData; comparing two
    // snapshots finds the file a case wrote.
    const QString work = folder.file(QStringLiteral("WorkData/"));
    QStringList out;
    for (const QString& f : QDir(work).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) out << work + f;
    return out;
  }
  // The words of a PDF, joined by blanks.
  static QString pdfText(const QString& path) {
    // EXPECT rather than ASSERT: an unreadable PDF is recorded as a failure and yields empty text,
    // so the caller's contains check fails as well.
    const PdfText t = ReadPdfWords(path);
    EXPECT_TRUE(t.ok) << t.error.toStdString();
    QStringList words;
    for (const PdfWord& w : t.words) words << w.text;
    return words.join(QLatin1Char(' '));
  }
  // Sets the e-mail of the partner with this MCD, committed before the mail code looks the partner
  // up.
  void setPartnerEmail(int mcd, const QString& email) {
    db().execute(QStringLiteral("update CUSTOMER set EMAIL=:E where MCD=:M"),
                 {{QStringLiteral("E"), email}, {QStringLiteral("M"), mcd}});
    db().commit();
  }
  // Fixes today's date for the fixture's lifetime; the quotation's subject and file name take
  // their day from it.
  FixedToday today{QDate(2024, 3, 20)};
};

TEST_F(DocumentMailTest, TaxInvoiceEditorMailsItsPdfToTheReceiver) {
  struct Case {
    const char* name;
    Mode mode;
    const char* typedAddress;
    const char* wantedAddress;  // on xdg-email's line
    int told;                   // 0 nothing, 1 no address, 2 bad address, 3 no mail program
  };
  const Case cases[] = {
      {"address", Mode::Records, "kim@daehan.co.kr", "kim@daehan.co.kr", 0},
      {"no address", Mode::Records, "", "", 1},
      {"no plain address", Mode::Records, "-kim@daehan.co.kr", "", 2},
      {"no mail program", Mode::Missing, "kim@daehan.co.kr", "", 3},
      {"mail program fails", Mode::Fails, "kim@daehan.co.kr", "kim@daehan.co.kr", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.clear();
    // Taken before each case, because every case, even one with no address or no mail program,
    // must leave exactly one new PDF.
    const QStringList before = pdfs();
    // Created for each case and reset below, so its mode applies to this case only.
    auto xdgEmail = std::make_unique<XdgEmailStandIn>(c.mode);
    // Registered before the editor is opened; the callback then works the dialog and ends it with
    // reject.
    ui.onModalWindow<TdutytUntf>([&](TdutytUntf& w) {
      EXPECT_EQ(w.MailBtn->text(), QStringLiteral("메일보내기"));
      w.bSaNo->setText(QStringLiteral("220-81-62517"));
      w.bSangho->setText(QStringLiteral("(주)대한상사"));
      w.bMail->setText(QString::fromUtf8(c.typedAddress));
      w.grDay->setText(QStringLiteral("2024.03.14"));
      // 볼펜, 1 at 1,234,000 won: supply 1,234,000, tax 123,400.
      w.dGrid->setFocus();
      w.dGrid->setCurrentCell(0, 1);
      // Starting from column 1, the empty entry only presses Enter, so the quantity and the price
      // land two and three cells later.
      for (const char* cell : {"볼펜", "", "1", "1234000"}) {
        if (*cell) TypeIntoFocus(QString::fromUtf8(cell));
        QTest::keyClick(FocusedWidget(), Qt::Key_Return);
      }
      w.MailBtn->click();
      w.reject();
    });
    // Code 0 opens a new, unstored document.
    TdutytUntf editor(session, DocumentKind::TaxInvoice, 0);
    editor.Open();

    // What the stand-in recorded; then the machine's PATH back for pdftotext.
    const bool called = xdgEmail->called();
    const QString attached = xdgEmail->option(QStringLiteral("--attach"));
    const QString address = xdgEmail->address();
    const QString subject = xdgEmail->option(QStringLiteral("--subject"));
    const QStringList body = xdgEmail->option(QStringLiteral("--body")).split(QLatin1Char('\n'));
    xdgEmail.reset();

    const QStringList after = pdfs();
    ASSERT_EQ(after.size(), before.size() + 1);
    QString pdf;
    for (const QString& p : after)
      if (!before.contains(p)) pdf = p;
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("(주)대한상사")));

    const QStringList told = ui.messageTexts();
    // Indexed by the case's told code, where code 0 expects no message at all; the no-program text
    // names the PDF that was written.
    const QString wanted[] = {QString(), kMailNoAddressText, MailBadAddressText(QStringLiteral("-kim@daehan.co.kr")),
                              MailNoProgramText(pdf)};
    EXPECT_EQ(told, c.told == 0 ? QStringList() : QStringList{wanted[c.told]});
    // A failing mail program is still called; only a missing one is not.
    EXPECT_EQ(called, c.mode != Mode::Missing);
    // Without a call, nothing was recorded to check.
    if (!called) continue;
    EXPECT_EQ(attached, pdf);
    // An address starting with '-' still opens the composer, but with no address, and the
    // bad-address message is shown.
    EXPECT_EQ(address, QString::fromUtf8(c.wantedAddress));
    EXPECT_EQ(subject, QStringLiteral("[세금계산서] 2024.03.14 (주)한빛문구"));
    // The sum line is 1,234,000 + 123,400 = 1,357,400.
    for (const char* line : {"(주)대한상사 귀하", "공급가액: 1,234,000원", "세액: 123,400원", "합계금액: 1,357,400원"})
      EXPECT_TRUE(body.contains(QString::fromUtf8(line))) << line;
  }
}

// The statement sheet shows no e-mail: a partner picked from the register
// is mailed at its registered address.
TEST_F(DocumentMailTest, StatementTakesThePickedPartnersRegisteredAddress) {
  addPartner(1, 7, QStringLiteral("(주)대한상사"));
  // Partner 7 belongs to supplier 1, the fixture's current supplier.
  setPartnerEmail(7, QStringLiteral("kim@daehan.co.kr"));
  Document doc(DocumentKind::Statement);
  doc.date = QStringLiteral("2024.03.14");
  doc.supplier.tradeName = QStringLiteral("(주)한빛문구");
  doc.receiver.tradeName = QStringLiteral("(주)대한상사");
  doc.partnerCode = 7;
  XdgEmailStandIn xdgEmail;
  // Only the partner code leads to the address; the document itself carries none.
  EXPECT_EQ(SendDocumentByMail(session, doc), MailOutcome::Opened);
  EXPECT_EQ(xdgEmail.address(), QStringLiteral("kim@daehan.co.kr"));
  EXPECT_EQ(xdgEmail.option(QStringLiteral("--subject")), QStringLiteral("[거래명세서] 2024.03.14 (주)한빛문구"));
  EXPECT_TRUE(QFileInfo(xdgEmail.option(QStringLiteral("--attach"))).size() > 0);
  EXPECT_TRUE(ui.messageTexts().isEmpty());
}

// A quotation keeps no address: its customer's is looked up in the current
// supplier's register by the trade name, and taken only when it is one.
TEST_F(DocumentMailTest, QuotationEditorMailsToTheRegisteredCustomer) {
  addPartner(1, 11, QStringLiteral("(주)대한상사"));
  setPartnerEmail(11, QStringLiteral("kim@daehan.co.kr"));
  // Two partners share one trade name but have different e-mails, and a third name exists only
  // under supplier 2.
  addPartner(1, 12, QStringLiteral("(주)둘상사"));
  addPartner(1, 13, QStringLiteral("(주)둘상사"));
  setPartnerEmail(12, QStringLiteral("one@dul.kr"));
  setPartnerEmail(13, QStringLiteral("two@dul.kr"));
  addSupplier(2, QStringLiteral("다른업체"));
  addPartner(2, 14, QStringLiteral("(주)남의상사"));
  setPartnerEmail(14, QStringLiteral("nam@other.kr"));
  struct Case {
    const char* customer;
    const char* address;
  };
  const Case cases[] = {
      {"(주)대한상사", "kim@daehan.co.kr"},
      {"(주)둘상사", ""},    // two partners, two addresses
      {"(주)남의상사", ""},  // another supplier's partner
      {"(주)없는상사", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.customer);
    ui.clear();
    XdgEmailStandIn xdgEmail;
    TQuotationEditor editor(session);
    editor.show();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.FormShow();
    // This is changed after FormShow, yet the expected subject uses the new name, so the trade
    // name is read when the mail is sent.
    cfg::Write(cfg::fSangho, QStringLiteral("우리상사"));
    EXPECT_EQ(editor.MailkBtn->text(), QStringLiteral("메일보내기"));
    editor.SangHoEdt->setText(QString::fromUtf8(c.customer));
    editor.kGrid->setCellText(0, TQuotationEditor::ColItem, QStringLiteral("볼펜"));
    editor.kGrid->setCellText(0, TQuotationEditor::ColQuantity, QStringLiteral("3"));
    editor.kGrid->setCellText(0, TQuotationEditor::ColPrice, QStringLiteral("1500"));
    editor.MailkBtn->click();

    const QString address = QString::fromUtf8(c.address);
    EXPECT_EQ(xdgEmail.address(), address);
    // With no address, the composer still opens, with an empty address, alongside the no-address
    // message.
    EXPECT_EQ(ui.messageTexts(), address.isEmpty() ? QStringList{kMailNoAddressText} : QStringList());
    // The day in the subject is the fixture's fixed today.
    EXPECT_EQ(xdgEmail.option(QStringLiteral("--subject")), QStringLiteral("[견적서] 2024.03.20 우리상사"));
    EXPECT_TRUE(xdgEmail.option(QStringLiteral("--body"))
                    .split(QLatin1Char('\n'))
                    .contains(QStringLiteral("견적금액: 4,500원")));
    const QString pdf = xdgEmail.option(QStringLiteral("--attach"));
    // The PDF is written into WorkData with a name starting with the kind and the day.
    EXPECT_TRUE(pdf.startsWith(folder.file(QStringLiteral("WorkData/견적서_2024.03.20_")))) << pdf.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  }
}

// A PDF that cannot be written is said with its reason, and no composer
// opens without its attachment.
TEST_F(DocumentMailTest, UnwrittenPdfOpensNoComposer) {
  XdgEmailStandIn xdgEmail;
  MailContent content;
  content.kindName = QStringLiteral("세금계산서");
  content.address = QStringLiteral("kim@daehan.co.kr");
  const QString reason = QStringLiteral("파일을 쓸 수 없습니다: 디스크가 가득 찼습니다.");
  // A writer that always fails with a reason, taking the place of the PDF writing.
  const MailOutcome outcome = SendMail(content, [&](const QString&, QString* error) {
    *error = reason;
    return false;
  });
  EXPECT_EQ(outcome, MailOutcome::NotWritten);
  EXPECT_FALSE(xdgEmail.called());
  EXPECT_EQ(ui.messageTexts(), QStringList{reason});
}

}  // namespace
