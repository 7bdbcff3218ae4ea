#pragma once
#include <QString>
#include <QVector>

#include "common/money.h"
#include "printing/report_form.h"

// The two list prints on A4 landscape: the partner list (TprtqCstmf,
// "거  래  업  체  목  록  표") from the partner list window and the document
// list (TprtqDtyFf) of the ledger with its totals. Layouts are the tables in
// list_forms.cpp; the calling window hands over its rows and labels as they
// stand. Rows beyond the listed ones print as empty ruled rows, so that the
// last page is filled (ListRowCount).
//
// Margins: top 10 mm, bottom 10 mm, left 22 mm, right 20 mm, moved by the
// user's offsets T and L in tenths of a millimetre ([여백] fpTop, fpLft).

struct PartnerListRow {
  QString gubn;     // GUBN
  QString nsangho;  // NSANGHO
  QString bsinsno;  // BSINSNO
  QString nname;    // NNAME
  QString nuptea;   // NUPTEA
  QString nupjng;   // NUPJNG
  QString addr;     // ADDR
};

struct PartnerListPrint {
  QString sideFilter;  // the list's side filter text ("전체", "매입", …)
  QVector<PartnerListRow> rows;
};

struct DocumentListRow {
  QString gtg;  // "매출" / "매입"
  QString mday;
  QString etc;
  QString nsangho;
  QString nbsinsno;
  Money cost;
  Money vat;
  Money sum;  // COST + VAT
};

// The ledger's labels as shown and its rows in ledger order.
struct DocumentListPrint {
  QString title;       // mTitel, DocumentListTitle()
  QString filterLine;  // DocumentListFilterLine()
  QString totalLabel;  // "집계 >>>          면세:" or "      집계 >>>"
  QString taxFree;     // the tax-free amount as shown (empty in the statement ledger)
  QString salesAmount, salesTax, purchaseAmount, purchaseTax, difference;  // as shown
  QVector<DocumentListRow> rows;
};

// "2004년 1/4분기 세금계산서 목록": year + "년 " + the period item + a period
// word ("분기 " for quarters, "월 " for months, " " otherwise) + the ledger's
// kind label ("세금계산서 ", "거래명세서 ") + "목록".
QString DocumentListTitle(int year, int periodItem, const QString& kindLabel);
// "구분: " + filter + "  " + the period description + " 총" + the count label.
QString DocumentListFilterLine(const QString& filter, const QString& gigan, const QString& countLabel);
// The ledger's total label: "집계 >>>          면세:" for tax invoices,
// "      집계 >>>" for statements.
QString DocumentListTotalLabel(bool taxInvoices);

enum class ListKind { Partners, Documents };
// How many detail rows print for n listed rows (the document list keeps one
// row's room for its summary band): with r = n mod 27,
//   partners:  27·⌊n/27⌋ + 24 when r ≤ 24, else 27·⌊n/27⌋ + r + 26;
//   documents: 27·⌊n/27⌋ + 23 when r ≤ 23, else 27·⌊n/27⌋ + r + 25.
int ListRowCount(ListKind kind, int n);

// The pages of the two lists with the offsets T and L.
QVector<ReportForm> PartnerListReport(const PartnerListPrint& list, int top, int left);
QVector<ReportForm> DocumentListReport(const DocumentListPrint& list, int top, int left);

// The text of an amount cell of the document list: empty for 0, otherwise
// FormatCurrencyText(1, value, 13).
QString DocumentListAmount(const Money& value);
