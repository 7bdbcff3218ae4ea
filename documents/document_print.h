#pragma once
#include <functional>

#include "documents/document.h"

class QWidget;
class Session;

// The hand-over between the document editor's print button and the print
// options dialog. Printing installs its dialog at start-up (the editor cannot
// depend on printing); the editor asks CanPrintDocument for its sheet and
// calls PrintDocument with the document as it holds it now, saved or not.
struct DocumentPrinting {
  // The editor pages (tax invoice sheet, statement sheet) it prints.
  std::function<bool(DocumentKind page)> serves;
  // Opens the print options dialog for the document over the editor, on
  // the editor's session (its printer and supplier).
  std::function<void(Session& session, QWidget* editor, const Document& doc)> open;
};

// Installs the printing; an empty one removes it.
void SetDocumentPrinting(DocumentPrinting printing);
// True when documents of that editor page can be printed.
bool CanPrintDocument(DocumentKind page);
// False, doing nothing, when the document's page cannot be printed.
bool PrintDocument(Session& session, QWidget* editor, const Document& doc);
