#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/money.h"
#include "documents/document.h"
#include "documents/quotation.h"
#include "store/fb_database.h"

class Session;

// Sending a document or quotation by e-mail: its PDF written into the work
// folder through the same print jobs as the command line's --print-pdf, then
// the desktop's mail composer opened through `xdg-email` with the address,
// subject, a short Korean body with the totals and the PDF attached. The
// document editor, the quotation editor and the ledger only bind their
// "메일보내기" buttons to the Send… functions below; everything else here
// works without a window.
//
// The composer is the person's to send from; nothing is sent by the program.
// An address that does not look like one (stored text such as "없음" or
// something an option or a mailto query could be read from) is never handed
// to xdg-email: the composer opens without one and the person is told.

// The button's text in every window that has it.
inline const QString kMailButtonText = QStringLiteral("메일보내기");

// What the composer is opened with.
struct MailDraft {
  QString address;     // empty: the person fills it in
  QString subject;     // "[세금계산서] 2024.03.14 (주)한빛문구"
  QString body;        // a few Korean lines with the totals
  QString attachment;  // the PDF's absolute path
};

// The figures and names a mail is made of, whatever the document.
struct MailContent {
  QString kindName;  // "세금계산서", "계산서", "거래명세서", "간이영수증", "견적서"
  QString date;      // "yyyy.mm.dd" as the document has it
  QString sender;    // the supplier (공급자) or, for a quotation, the own company
  QString receiver;  // the partner the mail goes to, may be empty
  QString address;   // the partner's e-mail as stored, may be empty
  // The amount lines of the body: caption and amount, in order.
  QList<QPair<QString, Money>> amounts;
};

// The kind's name on the subject for a form name of BatchForms().
QString MailKindName(const QString& formName);
// A tax invoice or statement on the form formName: the sender is the
// supplier's block, the receiver and the address the partner's block (the
// receiver in 매출, the supplier in 매입), the amounts supply, tax and total.
MailContent DocumentMailContent(const Document& doc, const QString& formName);
// A quotation from the own company senderName to its customer at address;
// the amount is the quotation's total.
MailContent QuotationMailContent(const Quotation& quotation, const QString& senderName, const QString& address);

// True for an address of the plain form name@domain.tld (letters, digits and
// . _ % + - before the @ and not starting with "-", letters, digits, . and -
// after it, ending in a name of two letters or more). Blanks around it are
// not part of it.
bool IsMailAddress(const QString& text);

// Subject "[" + kind + "] " + date + " " + sender (the parts that are empty
// left out); the body's lines; the address when IsMailAddress, else empty.
MailDraft MakeMailDraft(const MailContent& content, const QString& pdfPath);

// xdg-email's arguments: --utf8, --subject, --body, --attach and the
// address last (left out when empty).
QStringList XdgEmailArguments(const MailDraft& draft);

// A new PDF path in folder (ending with "/") for the mail:
// kind + "_" + date + "_" + receiver + ".pdf", characters a file name cannot
// hold replaced by "_"; when that file exists, " (2)", " (3)", … before ".pdf"
// so that a PDF attached to an earlier mail is never overwritten.
QString MailPdfPath(const QString& folder, const MailContent& content);

// The e-mail of the current supplier's partner with this trade name in the
// register: the one address every such partner with an address has; empty
// when there is none, or several different ones. Throws DbError.
QString RegisteredPartnerEmail(Database& db, int supplierHcd, const QString& tradeName);

// The e-mail of partner mcd (CUSTOMER.EMAIL), blanks removed; empty when
// there is no such partner or no address. Throws DbError.
QString RegisteredPartnerEmail(Database& db, int mcd);

// How a send ended (the person was told in every case but Opened).
enum class MailOutcome {
  Opened,           // the composer opened with the address
  OpenedNoAddress,  // opened without an address; the person was told
  NoMailProgram,    // the PDF is saved; xdg-email is missing or failed; told with the PDF's path
  NotWritten,       // the PDF could not be written; told why
};

// The PDF written, xdg-email run from PATH; the person told as above.
MailOutcome SendMail(const MailContent& content, const std::function<bool(const QString& pdf, QString* error)>& write);

// The editors' and the ledger's buttons.
// The document as its editor holds it, on the form of the settings. A
// partner block without an e-mail (the statement sheet shows none) takes the
// address of the picked partner (partnerCode) from the register.
MailOutcome SendDocumentByMail(const Session& session, const Document& doc);
// The quotation to its customer, the address looked up in the session's
// supplier's register by the customer's trade name; the own company and the
// print options of the settings.
MailOutcome SendQuotationByMail(const Session& session, const Quotation& quotation);
// Stored document fcd as the ledger page of that kind shows it. A document
// that cannot be read is told and nothing is written (NotWritten).
MailOutcome SendStoredDocumentByMail(const Session& session, int fcd, DocumentKind page);

// Texts the person is told.
inline const QString kMailNoAddressText = QStringLiteral(
    "받는 사람의 메일 주소가 없어 빈 칸으로 메일 작성 창을 열었습니다. 받는 사람의 주소를 입력해 주세요.");
QString MailBadAddressText(const QString& stored);
QString MailNoProgramText(const QString& pdfPath);
