/*
 * Keeps one process-wide DocumentPrinting, replaced whole by SetDocumentPrinting; printing is
 * offered only when both callbacks are set and serves accepts the editor's page.
 */
#include "documents/document_print.h"

namespace {
DocumentPrinting& installed() {
  static DocumentPrinting printing;
  return printing;
}
}  // namespace

void SetDocumentPrinting(DocumentPrinting printing) { installed() = std::move(printing); }

bool CanPrintDocument(DocumentKind page) {
  const DocumentPrinting& p = installed();
  return p.serves && p.open && p.serves(page);
}

bool PrintDocument(Session& session, QWidget* editor, const Document& doc) {
  if (!CanPrintDocument(doc.page())) return false;
  installed().open(session, editor, doc);
  return true;
}
