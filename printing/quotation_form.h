#pragma once
#include <QString>

#include "documents/quotation.h"
#include "printing/report_form.h"

// The quotation form (Tprtqprcef, "見積書"): one A4 page, all text black, no
// pre-printed or black-and-white mode. A title band, then a detail band
// with the customer block on the left, the supplier block on the right (its
// texts typed on the print options page sht5, not taken from the supplier
// register), the seal area, the amount line in words and figures, 20 item
// lines and the memo. The layout is the tables in quotation_form.cpp; the
// fill function puts a Quotation and the page's supplier texts into the
// data labels.

// The supplier block as page sht5 gives it for one print.
struct QuotationSupplier {
  QString sangho;  // 상호 (oSangho)
  QString name;    // 대표 (oName)
  QString textA;   // the line under the name (oTexta, 위쪽)
  QString textB;   // the line under the representative (oTextb, 아래)
};

// The empty form: margins at their base of 10 mm on every side (SetMargins
// applies the offsets, counted in whole millimetres), every item in place,
// data labels empty.
ReportForm QuotationForm();

// Fills the data labels (everything but the seal, which the print run
// loads): the supplier block, the customer block, the two dates, the amount
// line as the editor shows it, the memo lines and the 20 line rows (zero
// quantities, prices and amounts blank).
void FillQuotationForm(ReportForm& form, const Quotation& quotation, const QuotationSupplier& supplier);

// The representative's line: "대   표 :    " + the name spread out
// (SpacedRepresentativeName: two syllables seven blanks apart, three or four
// with four or two blanks between them, any other length as it is) +
// "    [印]".
QString QuotationRepresentativeText(const QString& name);
// A date "yyyy.mm.dd" as the form prints it: "2024년 03월 14일".
QString QuotationDateText(const QString& date);

// The name a printout or PDF carries: "견적서 2024.03.14 (주)가나상사"
// (the quotation date and the customer).
QString QuotationDocumentName(const Quotation& quotation);
