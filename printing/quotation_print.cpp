/*
 * Turns a quotation and its sht5 options into a PrintJob for PagePrintRun. The job's create, fill
 * and seal area "djmage" match QuotationForm. With SealRule::Always, the seal depends only on
 * "dojuser".
 */
#include "printing/quotation_print.h"

PrintJob QuotationPrintJob(const Quotation& quotation, const QuotationPrintOptions& o, QWidget* editor) {
  PrintJob job;
  job.create = [] { return QuotationForm(); };
  job.top = o.top;
  job.left = o.left;
  job.sealAreas = {QStringLiteral("djmage")};
  job.sealRule = SealRule::Always;
  const QuotationSupplier supplier = o.supplier;
  // The quotation and supplier are copied into the lambda, so the job does not depend on the
  // caller's objects.
  job.fill = [quotation, supplier](ReportForm& form) { FillQuotationForm(form, quotation, supplier); };
  job.documentName = QuotationDocumentName(quotation);
  job.preview = o.preview;
  job.printer = o.printer;
  job.seal = o.seal;
  job.editor = editor;
  job.previewExtraHeight = 150;
  return job;
}
