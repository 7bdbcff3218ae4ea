#pragma once
#include <QString>

#include "documents/document.h"
#include "documents/quotation.h"

// The editors' workbook buttons: the worksheets of documents/document_workbook.h
// made for the session's supplier, saved in the work folder, opened and
// announced through the interaction seam.

class Session;

// The workbook button of the document page: the seal prepared for the
// session's supplier, the tax invoice or statement worksheet (by the page of
// the document) saved in the work folder, opened and announced, then a beep.
// Returns the path, empty when nothing was written (the reason was shown).
QString ExportDocumentWorkbook(const Session& session, const Document& doc, const QString& receiverBusinessNumber);

// The workbook button of the quotation editor: the settings read, the seal
// prepared for the session's supplier, the quotation worksheet saved in the
// work folder, opened and announced, then a beep. Returns the path, empty
// when nothing was written (the reason was shown).
QString ExportQuotationWorkbook(const Session& session, const Quotation& quotation);
