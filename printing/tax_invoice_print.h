#pragma once
#include <QString>

#include "documents/document.h"
#include "printing/print_run.h"
#include "printing/tax_invoice_form.h"

class QWidget;

// A tax invoice print as the options page sht7 (and the command line) sets
// it up, and the print job it becomes.
struct TaxInvoicePrintOptions {
  TaxInvoiceVariant variant = TaxInvoiceVariant::Tax;  // 세금계산서 / 계산서인쇄
  bool preprinted = false;                             // 양식지사용
  bool mono = false;                                   // 흑백전용
  bool dateless = false;                               // 날짜없이인쇄
  int top = 0;                                         // 위쪽여백, tenths of a millimetre
  int left = 0;                                        // 좌측여백
  QString message;                                     // the message line
  bool preview = false;                                // 미리보기 (never on pre-printed paper)
  PrinterChoice printer;
  SealSource seal;  // the supplier's seal (SessionSeal)
};

// The job: the chosen form with margins, paper transforms, the seal (sales
// documents with "dojuser" on) and the document in its labels. The preview
// window is placed beside `editor` (180 pixels taller).
PrintJob TaxInvoicePrintJob(const Document& doc, const TaxInvoicePrintOptions& options, QWidget* editor = nullptr);
