/*
 * Registers how the document editor prints: only tax invoice and statement pages can print, and a
 * statement opens the statement options dialog while any other page opens the tax invoice one.
 */
#include "printing/document_printing.h"

#include "documents/document_print.h"
#include "printing/sht7_page.h"
#include "printing/sht8_page.h"

void InstallDocumentPrinting() {
  SetDocumentPrinting(DocumentPrinting{
      [](DocumentKind page) { return page == DocumentKind::TaxInvoice || page == DocumentKind::Statement; },
      [](Session& session, QWidget* editor, const Document& doc) {
        if (doc.page() == DocumentKind::Statement)
          OpenStatementPrintDialog(session, editor, doc);
        else
          OpenTaxInvoicePrintDialog(session, editor, doc);
      },
  });
}
