#pragma once
#include <QString>

#include "common/money.h"
#include "documents/document.h"
#include "printing/report_form.h"

// The transaction statement forms and the simple receipt form, each one A4
// page:
// - the two-copy statement (TprtqPricf, "거  래  명  세  표"): the receiver's
//   copy (navy) above the supplier's copy (red), 12 lines each; a statement
//   of more lines prints on it page by page on pre-printed paper;
// - the single-copy statement (TprtqPricef): one copy of 30 lines, the
//   receiver's (navy) or the supplier's (red), on tinted header cells;
// - the simple receipt (TprtqBillf, "영   수   증"): the receiver's copy
//   (navy) left of the supplier's copy (red), 15 lines each.
// The layouts are the tables in statement_form.cpp; the fill functions put
// a statement Document into the data labels. Form label names follow the
// forms: prefix a for the first copy, b for the second, suffix b for the
// receiver (bSaNo is the supplier's number on copy 2).

// Which copy the single-copy statement is (공급받는자용 / 공급자용).
enum class StatementCopy { Receiver, Supplier };

inline constexpr int kStatementPageLines = 12;  // the two-copy form
inline constexpr int kStatement30Lines = 30;    // the single-copy form
inline constexpr int kReceiptLines = 15;        // the receipt

// The empty forms: margins at their base (SetMargins applies the offsets:
// tenths of a millimetre on the statements, millimetres on the receipt),
// every item in place, data labels empty.
ReportForm StatementForm();
ReportForm Statement30Form(StatementCopy copy);
ReportForm ReceiptForm();

// What the options page adds to the document.
struct StatementFillOptions {
  QString message;  // the message line
  Money misu;       // 전회까지미수금 (0 when 미수금표시 is off)
};

// A line's date as the statement forms print it: the statement date's
// two-digit year, "/", and the grid's month "/" day ("08/12/19"); empty for
// a line without date.
QString StatementLineDate(const QString& statementDate, const QString& lineDate);
// "작성일자 2008년 12월 20일" for "2008.12.20".
QString StatementDateHeading(const QString& statementDate);
// A total as the statement forms print it before zero blanking: the amount
// without currency sign, with separators, right-aligned in 16 characters.
QString StatementTotalText(const Money& value);

// Whether statement line n (1 to 30) is in use: 품명 or 규격 holds a
// character other than a blank, or 수량, 단가, 공급가액 or 세액 is not 0.
bool IsStatementLineUsed(const Document& doc, int n);
// The last line in use (0 when none). The statement "has more than 12
// lines" when it is above 12: a line left empty in between does not hide
// the lines below it from the print.
int LastUsedStatementLine(const Document& doc);

// The two-copy form for the page of lines start + 1 to start + 12 (start 0,
// 12 or 24): page numbers when the statement has more than 12 lines, both party blocks (an
// individual receiver's resident number in 등록번호), the date heading, the
// totals (empty when more pages follow), the lines and the message line.
void FillStatementPage(ReportForm& form, const Document& doc, int start, bool morePages,
                       const StatementFillOptions& options);
// The single-copy form: its copy name, page number 1, the message line, both
// party blocks, the date heading, the totals and lines 1 to 30.
void FillStatement30(ReportForm& form, const Document& doc, StatementCopy copy, const StatementFillOptions& options);
// The receipt, both copies: the supplier's block, the statement date, the
// customer's 상호, the supply total with the currency sign and lines 1 to 15
// (품명, 수량, 단가, 공급가액); the message line on the left copy.
void FillReceipt(ReportForm& form, const Document& doc, const QString& message);

// The names a printout or PDF carries: "거래명세표 2024.03.14 가나다물산",
// "간이영수증 …".
QString StatementDocumentName(const Document& doc);
QString ReceiptDocumentName(const Document& doc);
