#include "printing/document_printing.h"

#include "documents/document_print.h"
#include "printing/sht7_page.h"
#include "printing/sht8_page.h"

void InstallDocumentPrinting() {
  SetDocumentPrinting(DocumentPrinting{
      [](DocumentKind page) { return page == DocumentKind::TaxInvoice || page == DocumentKind::Statement; },
      [](QWidget* editor, const Document& doc) {
        if (doc.page() == DocumentKind::Statement)
          OpenStatementPrintDialog(editor, doc);
        else
          OpenTaxInvoicePrintDialog(editor, doc);
      },
  });
}
