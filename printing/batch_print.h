#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/money.h"
#include "documents/document.h"
#include "documents/quotation.h"
#include "printing/print_run.h"
#include "printing/statement_form.h"
#include "store/partner_summary.h"

class Session;

// Printing to a PDF file without any window (the command line's
// --print-pdf): the same report forms, print jobs and PDF writer as the
// print pages, with the options a page would show read from the settings
// file unless given. Stored documents, the summary and the seal come from
// the session's books and supplier.

// Options as given; what is absent comes from the settings file, as the
// print page would show it.
struct BatchPrintOptions {
  QString form;                    // a name of BatchForms(); empty: from the settings
  std::optional<bool> preprinted;  // [양식지] pFrm
  std::optional<bool> mono;        // [등록] PKind
  bool dateless = false;           // never remembered
  std::optional<int> top;          // the form's offsets
  std::optional<int> left;
  std::optional<QString> message;     // the message line
  bool purchase = false;              // summary tables: the purchase side (매입) instead of sales
  std::optional<StatementCopy> copy;  // the 30-line statement's copy; 공급받는자용 when absent
  std::optional<Money> misu;          // 전회까지미수금 on the statements; 0 when absent
  // The quotation's supplier block (page sht5): 상호 and 대표 from [등록]
  // fSangho and fName, the two lines from [견적서] Texta and Textb.
  std::optional<QString> supplier;
  std::optional<QString> representative;
  std::optional<QString> upper;
  std::optional<QString> lower;
  SealSource seal;  // the supplier's seal (SessionSeal); none: printed without
};

// Nothing given: every option from the settings, and the seal of the
// session's supplier (what the mail, the archive and the document PDF use).
BatchPrintOptions SettingsPrintOptions(const Session& session);

// A form a document can be printed on: its --form name, and the print jobs
// for a document, one a page (the printer is the PDF file, never a
// preview); false with a one-line Korean reason when the document or the
// options do not fit the form.
struct BatchForm {
  const char* name;
  DocumentKind page;  // the editor page whose documents the form prints
  std::function<bool(const Document&, const BatchPrintOptions&, QVector<PrintJob>*, QString* error)> jobs;
  bool statementOptions = false;  // takes --copy and --misu
};
// "tax", "exempt"; "statement" (what 확인 prints with 거래명세표 chosen: the
// two-copy form up to 12 lines, the 30-line form beyond on plain paper, 12
// lines a page on pre-printed paper), "statement30" (the 30-line form),
// "receipt" (up to 15 lines).
const std::vector<BatchForm>& BatchForms();
// The form's name used when --form is not given, from the settings file:
// the tax invoice form ([인쇄타입] dType) for a tax invoice, the statement
// form ([인쇄타입] gType) for a statement.
QString DefaultBatchFormName(DocumentKind page = DocumentKind::TaxInvoice);

// A kind of source: its prefix ("db:") and how what follows it becomes a
// PDF file. Returns false with a one-line Korean reason. The source with
// the empty prefix comes last and takes what no other prefix names.
struct BatchSource {
  const char* prefix;
  std::function<bool(const Session&, const QString& rest, const BatchPrintOptions&, const QString& out, QString* error)>
      print;
};
// "db:FCD": a document stored in the database; a document file (.Dy5, .Gy5,
// .Dnt, .Gnt, .Dty, .Gty); each printed on the form of the settings for its
// kind (a stored statement that is not issued together with a tax invoice,
// a statement file: the statement form) unless --form names another, read
// as the editor page of that form opens it.
// A quotation file (.Prc): the quotation form as page sht5 prints it, the
// offsets in millimetres ([견적서] fkTop, fkLft) and the supplier block from
// the settings unless given.
// "summary:YEAR:PERIOD": the partner summary tables (갑 and 을) of the current
// supplier for a quarter or half-year ("2024:1/4", "2024:1기"), sales or,
// with purchase, purchases; the submitter from the settings, dated today.
const std::vector<BatchSource>& BatchSources();

// Writes the PDF of source to out; false with a one-line Korean reason (an
// unknown source, an unknown document number, a form or option that does
// not fit, a file that cannot be written). The seal is the session's
// supplier's.
bool PrintPdfBatch(const Session& session, const QString& source, const QString& out, const BatchPrintOptions& options,
                   QString* error);

// The document (as its editor page holds it) on the form the settings name
// for that page (DefaultBatchFormName), every option as the settings have
// it and the session's supplier's seal, written to out. False with a
// one-line Korean reason.
bool WriteDocumentPdf(const Session& session, const Document& doc, const QString& out, QString* error);
// The quotation on the quotation form as page sht5 prints it, what options
// does not give from the settings, written to out. False with a one-line
// Korean reason.
bool WriteQuotationPdf(const Quotation& quotation, const BatchPrintOptions& options, const QString& out,
                       QString* error);

// The summary by partner of the session's supplier for a quarter or
// half-year, both directions, as the summary window opens it. False with the
// database's message (or that there is no connection).
bool CurrentSupplierSummary(const Session& session, const SummaryPeriod& period, SummaryFigures* out, QString* error);
