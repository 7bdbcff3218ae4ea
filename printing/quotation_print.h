#pragma once
#include <QString>

#include "documents/quotation.h"
#include "printing/print_run.h"
#include "printing/quotation_form.h"

class QWidget;

// A quotation print as the options page sht5 (and the command line) sets it
// up, and the print job it becomes.
struct QuotationPrintOptions {
  QuotationSupplier supplier;  // 상호, 대표, 위쪽, 아래 as typed for this print
  int top = 0;                 // 위쪽여백, millimetres
  int left = 0;                // 좌측여백, millimetres
  bool preview = false;        // 미리보기
  PrinterChoice printer;
  SealSource seal;  // the supplier's seal (SessionSeal)
};

// The job: the quotation form with its margins, the seal whenever "dojuser"
// is on, the quotation and the supplier texts in its labels. The preview
// window is placed beside `editor` (150 pixels taller).
PrintJob QuotationPrintJob(const Quotation& quotation, const QuotationPrintOptions& options, QWidget* editor = nullptr);
