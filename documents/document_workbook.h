#pragma once
#include <QByteArray>
#include <QString>

#include "common/workbook.h"
#include "documents/document.h"
#include "documents/quotation.h"

// The open document as a worksheet (the editors' workbook buttons,
// editors/editor_workbooks.h): the tax invoice worksheet "세금계산서"
// (receiver's copy), the transaction statement worksheet "거래명세서" and
// the quotation worksheet "견적서", each the form drawn cell by cell with the
// document's data, the seal picture and a footer line. The layouts are tables in
// document_workbook.cpp; the worksheets read the Document or the Quotation
// as the editor holds it (line texts exactly as its grid shows them) and
// never the database.

struct DocumentSheetOptions {
  // The seal picture (PNG) when it may be placed ([등록] djnousr and the
  // picture file), empty otherwise. Only sales documents receive it.
  QByteArray seal;
  // The footer line ([등록] fMsge for the tax invoice, fMsg2 for the statement).
  QString footer;
  // Statement: the receiver's business registration number field as the
  // editor shows it (also for an individual receiver).
  QString receiverBusinessNumber;
};

Workbook TaxInvoiceWorkbook(const Document& doc, const DocumentSheetOptions& options);
Workbook StatementWorkbook(const Document& doc, const DocumentSheetOptions& options);

// The statement's form length: the long form (30 line rows) when any of
// lines 13 to 30 holds an item, a size (규격) or an amount; otherwise the
// short form (12 line rows). Returns the totals row: 40 or 22.
int StatementTotalsRow(const Document& doc);

// What the quotation worksheet takes from the settings besides the seal (the
// quotation editor reads them).
struct QuotationSheetOptions {
  // The seal picture (PNG) when it may be placed ([등록] djnousr and the
  // picture file), empty otherwise. A quotation has no direction: it always
  // receives it.
  QByteArray seal;
  QString supplierName;    // [등록] fSangho: the own trade name and the footer
  QString representative;  // [등록] fName, spread out on the representative line
  QString telephone;       // [등록] fTel: the footer
  QString lineA, lineB;    // [견적서] Texta, Textb: the supplier lines
};
Workbook QuotationWorkbook(const Quotation& quotation, const QuotationSheetOptions& options);
