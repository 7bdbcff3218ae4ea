/*
 * Adapts the document editor to the ledger's hook: each request builds an editor on the stack,
 * connects only the handlers the caller supplied, and runs it until closed.
 */
#include "editors/editor_wiring.h"

#include "editors/dutyt_untf.h"
#include "registers/ledger_page.h"

namespace {

void RunDocumentEditor(Session& session, const DocumentEditorRequest& request, const DocumentEditorEvents& events) {
  TdutytUntf editor(session, request.page, request.storedFcd, request.over);
  if (events.stored) QObject::connect(&editor, &TdutytUntf::documentStored, &editor, events.stored);
  if (events.storeFailed) QObject::connect(&editor, &TdutytUntf::storeFailed, &editor, events.storeFailed);
  if (events.partnerRegistered)
    QObject::connect(&editor, &TdutytUntf::partnerRegistered, &editor, events.partnerRegistered);
  // Blocks until the editor closes; the editor and its connections go when this returns.
  editor.Open(request.file);
}

}  // namespace

void InstallDocumentEditor() { SetDocumentEditor(&RunDocumentEditor); }
