#pragma once

// Installs the print options dialogs behind the document editor's print
// button (documents/document_print.h): page sht7 for the tax invoice sheet,
// page sht8 for the statement sheet, printing with the editor's session's
// printer and seal. The program calls it once at start-up.
void InstallDocumentPrinting();
