#include "printing/batch_print.h"

#include <QDate>

#include "common/settings_keys.h"
#include "documents/document_file.h"
#include "documents/stored_document.h"
#include "printing/report_render.h"
#include "printing/summary_forms.h"
#include "printing/tax_invoice_print.h"
#include "store/data_module.h"
#include "store/partner_summary.h"
#include "store/supplier.h"

namespace {

int OffsetSetting(cfg::StringKey key) { return cfg::Read(key).trimmed().toInt(); }

PrintJob TaxInvoiceBatchJob(TaxInvoiceVariant variant, const Document& doc, const BatchPrintOptions& given) {
  TaxInvoicePrintOptions o;
  o.variant = variant;
  o.preprinted = given.preprinted.value_or(cfg::Read(cfg::pFrm));
  o.mono = given.mono.value_or(cfg::Read(cfg::PKind));
  o.dateless = given.dateless;
  o.top = given.top.value_or(OffsetSetting(cfg::fdTop));
  o.left = given.left.value_or(OffsetSetting(cfg::fdLft));
  o.message = given.message.value_or(cfg::Read(cfg::fMsge, cfg::defaults::kMsgeForPrint));
  o.preview = false;
  o.printer = PrinterChoice{QString(), true};
  return TaxInvoicePrintJob(doc, o);
}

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

bool PrintStoredDocument(const QString& rest, const BatchPrintOptions& options, const QString& out, QString* error) {
  bool ok = false;
  const int fcd = rest.trimmed().toInt(&ok);
  if (!ok || fcd <= 0) {
    *error = QStringLiteral("문서 번호가 올바르지 않습니다: db:%1").arg(rest);
    return false;
  }
  const BatchForm* form = FormNamed(options.form.isEmpty() ? DefaultBatchFormName() : options.form, error);
  if (!form) return false;
  TBsf* bsf = Bsf();
  if (!bsf || !bsf->isConnected()) {
    *error = QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
    return false;
  }
  Document doc;
  try {
    if (!LoadStoredDocument(*bsf->iDatabase, fcd, DocumentKind::TaxInvoice, &doc)) {
      *error = QStringLiteral("문서 번호 %1의 자료가 없습니다.").arg(fcd);
      return false;
    }
  } catch (const DbError& e) {
    *error = e.message();
    return false;
  }
  const ReportForm report = BuildReport(form->job(doc, options));
  return WriteReportPdf(report, out, error);
}

bool PrintDocumentFile(const QString& path, const BatchPrintOptions& options, const QString& out, QString* error) {
  DocumentKind kind;
  if (!DocumentFilePageOf(path, &kind)) {
    *error = QStringLiteral("알 수 없는 인쇄 대상입니다: %1").arg(path);
    return false;
  }
  QString formName = options.form;
  if (formName.isEmpty() && kind == DocumentKind::TaxInvoice) formName = DefaultBatchFormName();
  if (formName.isEmpty()) {
    // The statement form is looked for by the page it prints.
    for (const BatchForm& f : BatchForms())
      if (f.page == DocumentKind::Statement) formName = QString::fromLatin1(f.name);
    if (formName.isEmpty()) {
      *error = QStringLiteral("거래명세서 양식으로 인쇄할 수 없습니다. --form으로 세금계산서 양식을 고르십시오: %1")
                   .arg(path);
      return false;
    }
  }
  const BatchForm* form = FormNamed(formName, error);
  if (!form) return false;
  OpenedDocumentFile opened;
  if (!LoadDocumentFile(path, form->page, &opened, error)) return false;
  const ReportForm report = BuildReport(form->job(opened.document, options));
  return WriteReportPdf(report, out, error);
}

bool PrintSummaryTables(const QString& rest, const BatchPrintOptions& options, const QString& out, QString* error) {
  SummaryPeriod period;
  if (!ParseSummaryPeriod(rest, &period)) {
    *error =
        QStringLiteral("집계표의 기간은 분기나 반기여야 합니다 (예: summary:2024:1/4, summary:2024:1기): summary:%1")
            .arg(rest);
    return false;
  }
  TBsf* bsf = Bsf();
  if (!bsf || !bsf->isConnected()) {
    *error = QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
    return false;
  }
  SummaryFigures figures;
  try {
    figures = ComputeSummaryFigures(*bsf->iDatabase, CurrentSupplierHcd(), period, SummaryScope::Both);
  } catch (const DbError& e) {
    *error = e.message();
    return false;
  }
  const SummarySubmitter submitter{cfg::Read(cfg::fSaNo), cfg::Read(cfg::fSangho), cfg::Read(cfg::fName),
                                   cfg::Read(cfg::fAddr), QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))};
  const SummaryPrint print = MakeSummaryPrint(
      figures, figures.rows, options.purchase ? SummarySide::Purchases : SummarySide::Sales, submitter, false);
  if (print.rows.isEmpty()) {
    *error = QStringLiteral("출력할 내용이 없습니다.");
    return false;
  }
  return WriteReportPdf(SummaryTablePages(print), out, error);
}

}  // namespace

const std::vector<BatchForm>& BatchForms() {
  static const std::vector<BatchForm> forms = {
      {"tax", DocumentKind::TaxInvoice,
       [](const Document& d, const BatchPrintOptions& o) { return TaxInvoiceBatchJob(TaxInvoiceVariant::Tax, d, o); }},
      {"exempt", DocumentKind::TaxInvoice,
       [](const Document& d, const BatchPrintOptions& o) {
         return TaxInvoiceBatchJob(TaxInvoiceVariant::Exempt, d, o);
       }},
  };
  return forms;
}

QString DefaultBatchFormName() { return cfg::Read(cfg::dType) ? QStringLiteral("tax") : QStringLiteral("exempt"); }

const std::vector<BatchSource>& BatchSources() {
  static const std::vector<BatchSource> sources = {
      {"db:", PrintStoredDocument},
      {"summary:", PrintSummaryTables},
      {"", PrintDocumentFile},  // last: any other source is a file
  };
  return sources;
}

bool PrintPdfBatch(const QString& source, const QString& out, const BatchPrintOptions& options, QString* error) {
  for (const BatchSource& s : BatchSources()) {
    const QString prefix = QString::fromLatin1(s.prefix);
    if (source.startsWith(prefix)) return s.print(source.mid(prefix.size()), options, out, error);
  }
  *error = QStringLiteral("알 수 없는 인쇄 대상입니다: %1").arg(source);
  return false;
}
