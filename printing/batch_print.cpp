/*
 * Turns a source string from the command line into one PDF file. PrintPdfBatch puts the session's
 * seal into the options, finds the first entry of BatchSources whose prefix starts the source, and
 * passes it the text after that prefix. A stored document or document file goes through a
 * BatchForm: its jobs function builds print jobs, filling each option not given from the settings,
 * and WriteFormPdf renders them into one PDF. Quotation files take their own route and options,
 * and each side refuses the other side's options with an error naming the first one.
 */
#include "printing/batch_print.h"

#include <QDate>
#include <functional>

#include "common/cp949.h"
#include "common/quotation_lines.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "documents/document_file.h"
#include "documents/document_store.h"
#include "documents/quotation_file.h"
#include "documents/stored_document.h"
#include "printing/quotation_print.h"
#include "printing/report_render.h"
#include "printing/statement_print.h"
#include "printing/summary_forms.h"
#include "printing/tax_invoice_print.h"
#include "store/data_module.h"
#include "store/partner_summary.h"
#include "store/session.h"

namespace {

// A blank or non-numeric setting reads as offset 0, because toInt gives 0 when it fails.
int OffsetSetting(cfg::StringKey key) { return cfg::Read(key).trimmed().toInt(); }

// The options that only the quotation takes, and those it does not take.
QStringList QuotationOptionsGiven(const BatchPrintOptions& o) {
  QStringList given;
  if (o.supplier) given << QStringLiteral("--supplier");
  if (o.representative) given << QStringLiteral("--representative");
  if (o.upper) given << QStringLiteral("--upper");
  if (o.lower) given << QStringLiteral("--lower");
  return given;
}
QStringList DocumentOptionsGiven(const BatchPrintOptions& o) {
  QStringList given;
  if (!o.form.isEmpty()) given << QStringLiteral("--form");
  // The tristate options are named by the value that was given, so --plain is refused just like
  // --preprinted.
  if (o.preprinted) given << (*o.preprinted ? QStringLiteral("--preprinted") : QStringLiteral("--plain"));
  if (o.mono) given << (*o.mono ? QStringLiteral("--mono") : QStringLiteral("--color"));
  if (o.dateless) given << QStringLiteral("--no-date");
  if (o.message) given << QStringLiteral("--message");
  if (o.purchase) given << QStringLiteral("--purchase");
  if (o.copy) given << QStringLiteral("--copy");
  if (o.misu) given << QStringLiteral("--misu");
  return given;
}

// True means refused. In that case error names the first quotation-only option found, in the order
// supplier, representative, upper, lower.
bool RefuseQuotationOptions(const BatchPrintOptions& options, QString* error) {
  const QStringList given = QuotationOptionsGiven(options);
  if (given.isEmpty()) return false;
  *error = QStringLiteral("%1은(는) 견적서 파일(.Prc)에만 쓸 수 있습니다.").arg(given.first());
  return true;
}

// The supplier block as page sht5 shows it, what is given replacing it; a
// text longer than its field on the page is refused.
bool QuotationSupplierOf(const BatchPrintOptions& o, QuotationSupplier* out, QString* error) {
  // given refers into the options. The setting is read for every field whether or not it is given,
  // and bytes is the field's limit on the page.
  struct Field {
    const char* option;
    const std::optional<QString>& given;
    QString setting;
    int bytes;
    QString QuotationSupplier::*member;
  };
  const Field fields[] = {
      {"--supplier", o.supplier, cfg::Read(cfg::fSangho), 30, &QuotationSupplier::sangho},
      {"--representative", o.representative, cfg::Read(cfg::fName), 15, &QuotationSupplier::name},
      {"--upper", o.upper, ReadQuotationLines().upper, 45, &QuotationSupplier::textA},
      {"--lower", o.lower, ReadQuotationLines().lower, 45, &QuotationSupplier::textB},
  };
  for (const Field& f : fields) {
    // The length is counted in CP949 bytes, where a Hangul letter takes two: the 30-byte supplier
    // field holds 15 Hangul letters, the figure the message shows as bytes / 2. Values that come
    // from the settings are not checked.
    if (f.given && cp949::ByteLength(*f.given) > f.bytes) {
      *error = QStringLiteral("%1 값은 %2바이트(한글 %3자)까지입니다: %4")
                   .arg(QLatin1String(f.option))
                   .arg(f.bytes)
                   .arg(f.bytes / 2)
                   .arg(*f.given);
      return false;
    }
    // Any given value replaces the setting, including an empty text.
    out->*f.member = f.given.value_or(f.setting);
  }
  return true;
}

// A quotation file on the quotation form, as 확인 of page sht5 prints it.
bool PrintQuotationFile(const QString& path, const BatchPrintOptions& options, const QString& out, QString* error) {
  // Options for documents are refused before the file is read, so a wrong option fails even when
  // the file is missing.
  if (const QStringList given = DocumentOptionsGiven(options); !given.isEmpty()) {
    *error = QStringLiteral("%1은(는) 견적서 파일(.Prc)에 쓸 수 없습니다.").arg(given.first());
    return false;
  }
  Quotation quotation;
  if (!ReadQuotationFile(path, Today(), &quotation, error)) return false;
  return WriteQuotationPdf(quotation, options, out, error);
}

// Builds exactly one job and always returns true. Options not given come from the settings, with
// the offsets from the tax invoice keys fdTop and fdLft.
bool TaxInvoiceBatchJobs(TaxInvoiceVariant variant, const Document& doc, const BatchPrintOptions& given,
                         QVector<PrintJob>* jobs, QString*) {
  TaxInvoicePrintOptions o;
  o.variant = variant;
  o.preprinted = given.preprinted.value_or(cfg::Read(cfg::pFrm));
  o.mono = given.mono.value_or(cfg::Read(cfg::PKind));
  o.dateless = given.dateless;
  o.top = given.top.value_or(OffsetSetting(cfg::fdTop));
  o.left = given.left.value_or(OffsetSetting(cfg::fdLft));
  o.message = given.message.value_or(cfg::ReadPrintMessage(cfg::fMsge));
  o.preview = false;
  o.printer = PrinterChoice{QString(), true};
  o.seal = given.seal;
  *jobs = {TaxInvoicePrintJob(doc, o)};
  return true;
}

// The statement forms as page sht8 sets them up, the options not given
// from the settings.
enum class StatementBatchForm { Statement, Statement30, Receipt };

bool StatementBatchJobs(StatementBatchForm form, const Document& doc, const BatchPrintOptions& given,
                        QVector<PrintJob>* jobs, QString* error) {
  StatementPrintOptions o;
  o.receipt = form == StatementBatchForm::Receipt;
  o.preprinted = given.preprinted.value_or(cfg::Read(cfg::pFrm));
  o.mono = given.mono.value_or(cfg::Read(cfg::PKind));
  // The statement offsets and message come from their own keys (fgTop, fgLft, fMsg2), separate
  // from those of the tax invoice.
  o.top = given.top.value_or(OffsetSetting(cfg::fgTop));
  o.left = given.left.value_or(OffsetSetting(cfg::fgLft));
  o.message = given.message.value_or(cfg::ReadPrintMessage(cfg::fMsg2));
  o.misu = given.misu.value_or(Money());
  o.copy = given.copy.value_or(StatementCopy::Receiver);
  o.preview = false;
  o.printer = PrinterChoice{QString(), true};
  o.seal = given.seal;
  // The number of lines the document uses picks the thirty-line layout or refuses the receipt
  // below.
  const int lines = LastUsedStatementLine(doc);
  switch (form) {
    case StatementBatchForm::Statement:
      // As 확인 prints it: the copy choice is shown for more than 12 lines.
      o.thirtyLines = lines > kStatementPageLines;
      break;
    case StatementBatchForm::Statement30:
      // Never on pre-printed paper: asked for, it is refused; from the
      // settings, it does not apply.
      if (given.preprinted.value_or(false)) {
        *error = QStringLiteral("30줄 거래명세표는 양식지에 인쇄할 수 없습니다.");
        return false;
      }
      o.preprinted = false;
      o.thirtyLines = true;
      break;
    case StatementBatchForm::Receipt:
      // A statement with more lines than kReceiptLines cannot go on a receipt, and no partial
      // receipt is made.
      if (lines > kReceiptLines) {
        *error = QStringLiteral("간이 영수증은 15줄 이상 기록할 수 없습니다.");
        return false;
      }
      o.preprinted = false;  // the receipt has no pre-printed mode
      break;
  }
  *jobs = StatementPrintJobs(doc, o);
  return true;
}

// Exact, case-sensitive match on the form names of BatchForms; nullptr when none matches.
const BatchForm* FindForm(const QString& name) {
  for (const BatchForm& f : BatchForms())
    if (name == QLatin1String(f.name)) return &f;
  return nullptr;
}

const BatchForm* FormNamed(const QString& name, QString* error) {
  const BatchForm* form = FindForm(name);
  if (!form) *error = QStringLiteral("알 수 없는 양식입니다: %1").arg(name);
  return form;
}

// The document on the form as one PDF file, a page per print job.
bool WriteFormPdf(const BatchForm& form, const Document& doc, const BatchPrintOptions& options, const QString& out,
                  QString* error) {
  // Only statement forms accept --copy and --misu. This is checked before any jobs are built, so
  // the error comes before any rendering.
  if (!form.statementOptions && (options.copy || options.misu)) {
    *error = QStringLiteral("--copy와 --misu는 거래명세표 양식에만 쓸 수 있습니다: --form %1")
                 .arg(QString::fromLatin1(form.name));
    return false;
  }
  QVector<PrintJob> jobs;
  // Each job is built into its report and appended, in job order, to the pages of the single PDF.
  if (!form.jobs(doc, options, &jobs, error)) return false;
  QVector<ReportForm> pages;
  for (const PrintJob& job : jobs) pages << BuildReport(job);
  return WriteReportPdf(pages, out, error);
}

bool PrintStoredDocument(const Session& session, const QString& rest, const BatchPrintOptions& options,
                         const QString& out, QString* error) {
  if (RefuseQuotationOptions(options, error)) return false;
  bool ok = false;
  // The text after "db:" is trimmed and must be a positive integer: "db: 42" prints document 42,
  // while "db:0" and "db:x" are refused.
  const int fcd = rest.trimmed().toInt(&ok);
  if (!ok || fcd <= 0) {
    *error = QStringLiteral("문서 번호가 올바르지 않습니다: db:%1").arg(rest);
    return false;
  }
  // The connection is checked before any query, so an offline run gets a plain message instead of
  // a DbError.
  if (!session.module().isConnected()) {
    *error = QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
    return false;
  }
  Document doc;
  // Any DbError from the reads below becomes the error text and a false result.
  try {
    StoredHeader header;
    if (!ReadStoredHeader(session.books(), fcd, &header)) {
      *error = QStringLiteral("문서 번호 %1의 자료가 없습니다.").arg(fcd);
      return false;
    }
    // A statement prints on the statement form of the settings, anything
    // else on the tax invoice form, unless --form names one.
    const DocumentKind kind = header.tg == DocumentKind::Statement ? DocumentKind::Statement : DocumentKind::TaxInvoice;
    const BatchForm* form = FormNamed(options.form.isEmpty() ? DefaultBatchFormName(kind) : options.form, error);
    if (!form) return false;
    // The document is loaded onto the page of the chosen form, not of its stored kind, so a form
    // named with --form decides how the record is read.
    if (!LoadStoredDocument(session.books(), fcd, form->page, &doc)) {
      *error = QStringLiteral("문서 번호 %1의 자료가 없습니다.").arg(fcd);
      return false;
    }
    return WriteFormPdf(*form, doc, options, out, error);
  } catch (const DbError& e) {
    *error = e.message();
    return false;
  }
}

bool PrintDocumentFile(const Session& session, const QString& path, const BatchPrintOptions& options,
                       const QString& out, QString* error) {
  // A quotation file is recognised by its name before the quotation options are refused, so those
  // options stay allowed for it.
  if (IsQuotationFileName(path)) return PrintQuotationFile(path, options, out, error);
  if (RefuseQuotationOptions(options, error)) return false;
  DocumentKind kind;
  // The page of the editor is taken from the file name; a name that maps to no page is refused
  // before the file is opened.
  if (!DocumentFilePageOf(path, &kind)) {
    *error = QStringLiteral("알 수 없는 인쇄 대상입니다: %1").arg(path);
    return false;
  }
  const BatchForm* form = FormNamed(options.form.isEmpty() ? DefaultBatchFormName(kind) : options.form, error);
  if (!form) return false;
  OpenedDocumentFile opened;
  if (!LoadDocumentFile(path, form->page, &opened, error)) return false;
  return WriteFormPdf(*form, opened.document, options, out, error);
}

bool PrintSummaryTables(const Session& session, const QString& rest, const BatchPrintOptions& options,
                        const QString& out, QString* error) {
  if (RefuseQuotationOptions(options, error)) return false;
  SummaryPeriod period;
  if (!ParseSummaryPeriod(rest, &period)) {
    *error =
        QStringLiteral("집계표의 기간은 분기나 반기여야 합니다 (예: summary:2024:1/4, summary:2024:1기): summary:%1")
            .arg(rest);
    return false;
  }
  SummaryFigures figures;
  if (!CurrentSupplierSummary(session, period, &figures, error)) return false;
  const SummarySubmitter submitter{cfg::Read(cfg::fSaNo), cfg::Read(cfg::fSangho), cfg::Read(cfg::fName),
                                   cfg::Read(cfg::fAddr), Today().toString(QStringLiteral("yyyy.MM.dd"))};
  // The purchase side is printed only with --purchase; otherwise the sales side is printed.
  const SummaryPrint print = MakeSummaryPrint(
      figures, figures.rows, options.purchase ? SummarySide::Purchases : SummarySide::Sales, submitter, false);
  // An empty period gives an error and writes no file.
  if (print.rows.isEmpty()) {
    *error = QStringLiteral("출력할 내용이 없습니다.");
    return false;
  }
  return WriteReportPdf(SummaryTablePages(print), out, error);
}

}  // namespace

// Shared by the batch summary printing: connection check, then the figures for the session's
// supplier on both sides, with a DbError turned into error text.
bool CurrentSupplierSummary(const Session& session, const SummaryPeriod& period, SummaryFigures* out, QString* error) {
  if (!session.module().isConnected()) {
    *error = QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
    return false;
  }
  try {
    *out = ComputeSummaryFigures(session.books(), session.supplierHcd(), period, SummaryScope::Both);
  } catch (const DbError& e) {
    *error = e.message();
    return false;
  }
  return true;
}

bool WriteQuotationPdf(const Quotation& quotation, const BatchPrintOptions& options, const QString& out,
                       QString* error) {
  QuotationPrintOptions o;
  // The supplier block is checked first, so an overlong text fails before anything is rendered.
  if (!QuotationSupplierOf(options, &o.supplier, error)) return false;
  // Quotations use their own offset keys, fkTop and fkLft.
  o.top = options.top.value_or(OffsetSetting(cfg::fkTop));
  o.left = options.left.value_or(OffsetSetting(cfg::fkLft));
  o.preview = false;
  o.printer = PrinterChoice{QString(), true};
  o.seal = options.seal;
  return WriteReportPdf(BuildReport(QuotationPrintJob(quotation, o)), out, error);
}

bool WriteDocumentPdf(const Session& session, const Document& doc, const QString& out, QString* error) {
  const BatchForm* form = FormNamed(DefaultBatchFormName(doc.page()), error);
  if (!form) return false;
  // Uses the default form for the document's page, with options that carry only the seal, so every
  // other option comes from the settings.
  return WriteFormPdf(*form, doc, SettingsPrintOptions(session), out, error);
}

BatchPrintOptions SettingsPrintOptions(const Session& session) {
  BatchPrintOptions options;
  options.seal = SessionSeal(session);
  return options;
}

const std::vector<BatchForm>& BatchForms() {
  using std::placeholders::_1;
  using std::placeholders::_2;
  using std::placeholders::_3;
  using std::placeholders::_4;
  // Built once, on the first call. Each entry binds the variant or statement form as the first
  // argument of its jobs function, and the trailing true marks the three statement forms.
  static const std::vector<BatchForm> forms = {
      {"tax", DocumentKind::TaxInvoice, std::bind(TaxInvoiceBatchJobs, TaxInvoiceVariant::Tax, _1, _2, _3, _4)},
      {"exempt", DocumentKind::TaxInvoice, std::bind(TaxInvoiceBatchJobs, TaxInvoiceVariant::Exempt, _1, _2, _3, _4)},
      {"statement", DocumentKind::Statement,
       std::bind(StatementBatchJobs, StatementBatchForm::Statement, _1, _2, _3, _4), true},
      {"statement30", DocumentKind::Statement,
       std::bind(StatementBatchJobs, StatementBatchForm::Statement30, _1, _2, _3, _4), true},
      {"receipt", DocumentKind::Statement, std::bind(StatementBatchJobs, StatementBatchForm::Receipt, _1, _2, _3, _4),
       true},
  };
  return forms;
}

QString DefaultBatchFormName(DocumentKind page) {
  // The statement page defaults to "statement" when the gType setting is on and to "receipt" when
  // it is off; the tax invoice page defaults to "tax" or "exempt" by dType in the same way.
  if (page == DocumentKind::Statement)
    return cfg::Read(cfg::gType) ? QStringLiteral("statement") : QStringLiteral("receipt");
  return cfg::Read(cfg::dType) ? QStringLiteral("tax") : QStringLiteral("exempt");
}

const std::vector<BatchSource>& BatchSources() {
  // Order matters: the empty prefix matches every source, so it must stay last, or "db:" and
  // "summary:" would be read as file names.
  static const std::vector<BatchSource> sources = {
      {"db:", PrintStoredDocument},
      {"summary:", PrintSummaryTables},
      {"", PrintDocumentFile},  // last: any other source is a file
  };
  return sources;
}

bool PrintPdfBatch(const Session& session, const QString& source, const QString& out, const BatchPrintOptions& options,
                   QString* error) {
  BatchPrintOptions withSeal = options;
  // The seal always comes from the session, replacing any seal in the given options.
  withSeal.seal = SessionSeal(session);
  for (const BatchSource& s : BatchSources()) {
    const QString prefix = QString::fromLatin1(s.prefix);
    // The first matching prefix wins and is stripped: "db:42" reaches PrintStoredDocument as "42",
    // and "a.Dy5" reaches PrintDocumentFile unchanged.
    if (source.startsWith(prefix)) return s.print(session, source.mid(prefix.size()), withSeal, out, error);
  }
  *error = QStringLiteral("알 수 없는 인쇄 대상입니다: %1").arg(source);
  return false;
}
