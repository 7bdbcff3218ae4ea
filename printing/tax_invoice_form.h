#pragma once
#include <QString>

#include "documents/document.h"
#include "printing/report_form.h"

// The tax invoice form (TprtqDtybf, "세 금 계 산 서", 별지 제 11호 서식) and
// the tax-exempt invoice form (TprtqZerof, "계   산   서", 별지 제 28호 서식):
// one A4 page carrying both copies of the statutory form, the receiver's
// copy (navy) above the supplier's copy (red) below a dotted cut line. The
// exempt form has the same layout without any tax part. The layout is the
// tables in tax_invoice_form.cpp; the fill function puts a Document into the
// data labels.

enum class TaxInvoiceVariant {
  Tax,     // 세금계산서
  Exempt,  // 계산서
};

// The empty form: margins at their base (SetMargins applies the offsets,
// counted in tenths of a millimetre), every item in place, data labels empty.
ReportForm TaxInvoiceForm(TaxInvoiceVariant variant);

// What the options page adds to the document.
struct TaxInvoiceFillOptions {
  bool dateless = false;  // 날짜없이인쇄: year, month, day and the line dates empty
  QString message;        // the message line under the first copy
};

// Fills the data labels of both copies from the document (everything but
// the seal, which the print run loads): the message line, 책번호, 영수/청구,
// 일련번호, 비고, both party blocks (an individual receiver's resident
// number in 등록번호), 작성일자, the digit boxes, the totals and payment
// parts (zero blank), and the four line rows (the fifth prints empty).
// On the exempt form 합계금액 is the sum of the lines' supply values.
void FillTaxInvoiceForm(ReportForm& form, TaxInvoiceVariant variant, const Document& doc,
                        const TaxInvoiceFillOptions& options);

// The name a printout or PDF of the document carries: the form's name, the
// date and the partner ("세금계산서 2024.03.14 (주)가나상사").
QString TaxInvoiceDocumentName(TaxInvoiceVariant variant, const Document& doc);
