#include "printing/document_printing.h"

#include "documents/document_print.h"
#include "printing/sht7_page.h"

void InstallDocumentPrinting() {
  SetDocumentPrinting(DocumentPrinting{
      [](DocumentKind page) { return page == DocumentKind::TaxInvoice; },
      [](QWidget* editor, const Document& doc) { OpenTaxInvoicePrintDialog(editor, doc); },
  });
}
