#pragma once

// The editors wired into the windows below them at start-up: the document
// ledger runs the document editor through the hook it offers
// (SetDocumentEditor, registers/ledger_page.h).

// Installs the document editor (TdutytUntf) as the ledger's editor.
void InstallDocumentEditor();
