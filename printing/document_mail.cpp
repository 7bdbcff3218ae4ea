/*
 * Sends a document or quotation by e-mail through one path. The PDF is written into the work
 * folder by a caller-supplied writer. A MailDraft is then built from a MailContent: subject,
 * Korean body and an address kept only when IsMailAddress accepts it. xdg-email is run with that
 * draft. The Send… entry points differ only in how they gather the MailContent and the partner's
 * address, either from the document's own partner block or from the CUSTOMER register. Every
 * failure is reported to the person before a MailOutcome is returned.
 */
#include "printing/document_mail.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "common/cp949.h"
#include "common/format.h"
#include "common/settings_keys.h"
#include "common/work_folder.h"
#include "documents/stored_document.h"
#include "printing/batch_print.h"
#include "store/data_module.h"
#include "store/session.h"
#include "widgets/interaction.h"

namespace {

// Caption of every warning box shown while sending; it is also the buttons' text.
const QString kMailCaption = QStringLiteral("메일보내기");

// How long xdg-email is waited for. Most mail programs are handed the mail
// and xdg-email ends at once; with one that xdg-email waits on, the
// composer is open by then and xdg-email is left running.
constexpr int kXdgEmailWaitMs = 4000;

// The object particle after a Korean word: "을" after a final consonant,
// "를" otherwise (and after anything that is not a Hangul syllable).
QString objectParticle(const QString& word) {
  // An empty word takes "를", the same as a word without a final consonant.
  if (word.isEmpty()) return QStringLiteral("를");
  const char16_t last = word.back().unicode();
  // Hangul syllables run from U+AC00 to U+D7A3, 28 per initial-and-vowel pair, and a remainder of
  // 0 means no final consonant. "서" is U+C11C: 0x151C = 5404 = 28·193, so "견적서를". "증" is U+C99D:
  // 7581 % 28 = 21, so "간이영수증을".
  if (last >= 0xAC00 && last <= 0xD7A3 && (last - 0xAC00) % 28 != 0) return QStringLiteral("을");
  return QStringLiteral("를");
}

// The amount's text at width 24 with the surrounding blanks trimmed, then "원", for the body's
// amount lines.
QString wonText(const Money& m) { return AmountText(m, 24).trimmed() + QStringLiteral("원"); }

// Makes text usable inside a file name: each character in kForbidden and each control character
// becomes "_", so "(주)한빛/문구" gives "(주)한빛_문구".
QString fileNamePart(const QString& text) {
  QString name = text.trimmed();
  static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
  for (QChar& c : name)
    if (kForbidden.contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  return name;
}

// Runs xdg-email from PATH; false when it is missing, cannot start, or ends
// with a failure.
bool runXdgEmail(const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  if (program.isEmpty()) return false;
  // Heap object so it can outlive this call when xdg-email keeps running; every other path deletes
  // it here.
  auto* process = new QProcess;
  process->setProgram(program);
  process->setArguments(arguments);
  // No input and all output discarded, so xdg-email never blocks on or writes into the program's
  // terminal.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start();
  if (!process->waitForStarted()) {
    delete process;
    return false;
  }
  // Only a normal exit with code 0 within kXdgEmailWaitMs counts as success; a crash or a non-zero
  // code reports no mail program.
  if (process->waitForFinished(kXdgEmailWaitMs)) {
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return ok;
  }
  // Still running with the composer open: it is left to the person, and
  // the object goes when it ends (a parentless object is never destroyed at
  // exit, so the composer outlives the program).
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  return true;
}

// A look-up in the register of the connected books; empty without a
// connection or when the books cannot be read (the composer then opens
// without an address and the person is told so).
QString fromRegister(const Session& session, const std::function<QString(Database&)>& lookUp) {
  // Without a connection books() is not touched at all.
  if (!session.module().isConnected()) return {};
  try {
    return lookUp(session.books());
  } catch (const DbError&) {
    return {};
  }
}

}  // namespace

// Any form name not listed here, "tax" included, names a tax invoice.
QString MailKindName(const QString& formName) {
  if (formName == QLatin1String("exempt")) return QStringLiteral("계산서");
  if (formName == QLatin1String("statement") || formName == QLatin1String("statement30"))
    return QStringLiteral("거래명세서");
  if (formName == QLatin1String("receipt")) return QStringLiteral("간이영수증");
  return QStringLiteral("세금계산서");
}

MailContent DocumentMailContent(const Document& doc, const QString& formName) {
  MailContent c;
  c.kindName = MailKindName(formName);
  c.date = doc.date.trimmed();
  c.sender = doc.supplier.tradeName.trimmed();
  c.receiver = doc.partnerBlock().tradeName.trimmed();
  // The partner block's e-mail as stored, unchecked; MakeMailDraft decides whether it is usable.
  c.address = doc.partnerBlock().email.trimmed();
  c.amounts = {{QStringLiteral("공급가액"), doc.supplyTotal()},
               {QStringLiteral("세액"), doc.taxTotal()},
               {QStringLiteral("합계금액"), doc.grandTotal()}};
  return c;
}

MailContent QuotationMailContent(const Quotation& quotation, const QString& senderName, const QString& address) {
  MailContent c;
  c.kindName = QStringLiteral("견적서");
  c.date = quotation.quoteDate.trimmed();
  c.sender = senderName.trimmed();
  c.receiver = quotation.customer.trimmed();
  c.address = address.trimmed();
  c.amounts = {{QStringLiteral("견적금액"), quotation.total}};
  return c;
}

bool IsMailAddress(const QString& text) {
  static const QRegularExpression kAddress(
      QStringLiteral("^[A-Za-z0-9._%+][A-Za-z0-9._%+-]*@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}$"));
  return kAddress.match(text.trimmed()).hasMatch();
}

MailDraft MakeMailDraft(const MailContent& content, const QString& pdfPath) {
  MailDraft d;
  // An address that fails the check is dropped, never passed on. SendMail tells an empty one apart
  // from a rejected one by comparing with content.address.
  if (IsMailAddress(content.address)) d.address = content.address.trimmed();
  // Date and sender are appended only when non-empty, giving e.g. "[견적서] 2024.03.14 (주)한빛문구" or
  // just "[견적서]".
  QStringList subject{QStringLiteral("[%1]").arg(content.kindName)};
  for (const QString& part : {content.date, content.sender})
    if (!part.isEmpty()) subject << part;
  d.subject = subject.join(QLatin1Char(' '));

  QStringList lines;
  if (!content.receiver.isEmpty()) lines << content.receiver + QStringLiteral(" 귀하") << QString();
  // Builds e.g. "(주)한빛문구에서 2024.03.14에 작성한 세금계산서를 보내 드립니다."; each missing part drops out with its
  // particle.
  QString from = content.sender.isEmpty() ? QString() : content.sender + QStringLiteral("에서 ");
  if (!content.date.isEmpty()) from += content.date + QStringLiteral("에 ");
  lines << from + QStringLiteral("작성한 ") + content.kindName + objectParticle(content.kindName) +
               QStringLiteral(" 보내 드립니다.")
        << QString();
  for (const auto& [caption, amount] : content.amounts) lines << caption + QStringLiteral(": ") + wonText(amount);
  lines << QString() << QStringLiteral("자세한 내용은 첨부한 PDF 파일을 확인해 주십시오.")
        << QStringLiteral("감사합니다.");
  d.body = lines.join(QLatin1Char('\n'));
  d.attachment = pdfPath;
  return d;
}

QStringList XdgEmailArguments(const MailDraft& draft) {
  // --utf8 is given because subject and body carry Korean text.
  QStringList args{QStringLiteral("--utf8"),
                   QStringLiteral("--subject"),
                   draft.subject,
                   QStringLiteral("--body"),
                   draft.body,
                   QStringLiteral("--attach"),
                   draft.attachment};
  // The address goes last, after all options, and only when MakeMailDraft kept it.
  if (!draft.address.isEmpty()) args << draft.address;
  return args;
}

QString MailPdfPath(const QString& folder, const MailContent& content) {
  QStringList parts;
  // Parts that are empty after cleaning are skipped, so no doubled "_" appears:
  // "세금계산서_2024.03.14_(주)한빛문구.pdf".
  for (const QString& p : {content.kindName, content.date, content.receiver})
    if (!fileNamePart(p).isEmpty()) parts << fileNamePart(p);
  const QString base = folder + parts.join(QLatin1Char('_'));
  QString path = base + QStringLiteral(".pdf");
  // Tries " (2)", " (3)", … until a name is free, so a PDF already attached to an earlier mail
  // stays intact.
  for (int n = 2; QFileInfo::exists(path); ++n) path = base + QStringLiteral(" (%1).pdf").arg(n);
  return path;
}

QString RegisteredPartnerEmail(Database& db, int supplierHcd, const QString& tradeName) {
  const QString name = tradeName.trimmed();
  // A name wider than the register's column is no partner's name.
  if (name.isEmpty() || cp949::ByteLength(name) > 35) return {};
  // DISTINCT folds partners that share one address into a single row; blank addresses are
  // excluded.
  const DbResult r = db.query(QStringLiteral("SELECT DISTINCT TRIM(EMAIL) FROM CUSTOMER\n"
                                             "WHERE HCD = :HCD AND NSANGHO = :NSANGHO AND TRIM(EMAIL) <> ''\n"
                                             "ORDER BY 1"),
                              {{QStringLiteral("HCD"), supplierHcd}, {QStringLiteral("NSANGHO"), name}});
  // No row, or two or more different addresses, means no single answer, so the result is empty.
  if (r.rows.size() != 1) return {};
  return r.rows.front().first().toString().trimmed();
}

QString RegisteredPartnerEmail(Database& db, int mcd) {
  // The value scalar gives for MCD, turned to text and trimmed.
  return db.scalar(QStringLiteral("SELECT EMAIL FROM CUSTOMER WHERE MCD = :MCD"), {{QStringLiteral("MCD"), mcd}})
      .toString()
      .trimmed();
}

QString MailBadAddressText(const QString& stored) {
  return QStringLiteral(
             "받는 사람의 메일 주소가 올바르지 않아(%1) 빈 칸으로 메일 작성 창을 열었습니다. 받는 사람의 "
             "주소를 입력해 주세요.")
      .arg(stored.trimmed());
}

QString MailNoProgramText(const QString& pdfPath) {
  return QStringLiteral(
             "메일 프로그램을 열 수 없습니다. 메일 프로그램(xdg-email)이 설치되어 있는지 확인해 주세요.\n"
             "PDF 파일은 저장되어 있습니다: %1")
      .arg(QDir::toNativeSeparators(pdfPath));
}

MailOutcome SendMail(const MailContent& content, const std::function<bool(const QString& pdf, QString* error)>& write) {
  // The path is chosen before writing so the same file is both written and attached.
  const QString pdf = MailPdfPath(WorkFolder(), content);
  QString error;
  // The writer's own error text is shown unchanged, and xdg-email is not run.
  if (!write(pdf, &error)) {
    ShowMessage(kMailCaption, error, MessageIcon::Warning);
    return MailOutcome::NotWritten;
  }
  const MailDraft draft = MakeMailDraft(content, pdf);
  if (!runXdgEmail(XdgEmailArguments(draft))) {
    ShowMessage(kMailCaption, MailNoProgramText(pdf), MessageIcon::Warning);
    return MailOutcome::NoMailProgram;
  }
  // The composer is open either way; the person is told only when the address was empty or
  // rejected.
  if (!draft.address.isEmpty()) return MailOutcome::Opened;
  ShowInfo(content.address.isEmpty() ? kMailNoAddressText : MailBadAddressText(content.address));
  return MailOutcome::OpenedNoAddress;
}

MailOutcome SendDocumentByMail(const Session& session, const Document& doc) {
  // The form is the one the settings name for this document's page, so the mail's kind matches the
  // PDF.
  MailContent content = DocumentMailContent(doc, DefaultBatchFormName(doc.page()));
  // The register is consulted only when the partner block has no e-mail and a partner was picked;
  // a code of 0 or below looks nothing up.
  if (content.address.isEmpty() && doc.partnerCode > 0)
    content.address = fromRegister(session, [&](Database& db) { return RegisteredPartnerEmail(db, doc.partnerCode); });
  return SendMail(content,
                  [&](const QString& pdf, QString* error) { return WriteDocumentPdf(session, doc, pdf, error); });
}

MailOutcome SendQuotationByMail(const Session& session, const Quotation& quotation) {
  // Looked up by the customer's trade name within the session's supplier, since a quotation
  // carries no partner code.
  const QString address = fromRegister(
      session, [&](Database& db) { return RegisteredPartnerEmail(db, session.supplierHcd(), quotation.customer); });
  // Print options and the sender's trade name both come from the settings file, as a quotation
  // printed from its page would.
  const BatchPrintOptions options = SettingsPrintOptions(session);
  return SendMail(
      QuotationMailContent(quotation, cfg::Read(cfg::fSangho), address),
      [&](const QString& pdf, QString* error) { return WriteQuotationPdf(quotation, options, pdf, error); });
}

MailOutcome SendStoredDocumentByMail(const Session& session, int fcd, DocumentKind page) {
  // Checked first because LoadStoredDocument needs the books; nothing is written without them.
  if (!session.module().isConnected()) {
    ShowMessage(kMailCaption, QStringLiteral("데이터베이스에 연결되어 있지 않습니다."), MessageIcon::Warning);
    return MailOutcome::NotWritten;
  }
  Document doc(page);
  try {
    // Loaded as the ledger page of this kind would show it; a missing number is reported with the
    // number.
    if (!LoadStoredDocument(session.books(), fcd, page, &doc)) {
      ShowMessage(kMailCaption, QStringLiteral("문서 번호 %1의 자료가 없습니다.").arg(fcd), MessageIcon::Warning);
      return MailOutcome::NotWritten;
    }
  } catch (const DbError& e) {
    // A database failure is reported through the common database error path, not the mail caption.
    ReportDatabaseError(e.message());
    return MailOutcome::NotWritten;
  }
  return SendDocumentByMail(session, doc);
}
