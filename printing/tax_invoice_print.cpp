/*
 * Builds the print job for a tax or tax-exempt invoice by copying the print options into a
 * PrintJob. The create and fill callbacks capture the variant, their own copy of the document and
 * the fill options, so the print run can build and fill the form later.
 */
#include "printing/tax_invoice_print.h"

PrintJob TaxInvoicePrintJob(const Document& doc, const TaxInvoicePrintOptions& options, QWidget* editor) {
  PrintJob job;
  const TaxInvoiceVariant variant = options.variant;
  job.create = [variant] { return TaxInvoiceForm(variant); };
  job.top = options.top;
  job.left = options.left;
  job.preprinted = options.preprinted;
  job.mono = options.mono;
  job.sealAreas = {QStringLiteral("adjmge"), QStringLiteral("bdjmge")};
  job.sealRule = SealRule::SalesOnly;
  job.direction = doc.direction;
  const TaxInvoiceFillOptions fill{options.dateless, options.message};
  job.fill = [variant, doc, fill](ReportForm& form) { FillTaxInvoiceForm(form, variant, doc, fill); };
  job.documentName = TaxInvoiceDocumentName(variant, doc);
  // Preview is switched off whenever pre-printed paper is used, whatever the preview option says.
  job.preview = options.preview && !options.preprinted;
  job.printer = options.printer;
  job.seal = options.seal;
  job.editor = editor;
  job.previewExtraHeight = 180;
  return job;
}
