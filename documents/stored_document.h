#pragma once
#include "documents/document.h"
#include "store/fb_database.h"

// A stored tax invoice or transaction statement as the document editor shows
// it when opened on it, built without a window: for batch prints and other
// readers that need the whole document. The own company's block comes from
// the current supplier's identity in the settings file ([등록]), the
// partner's block from the stored header (the receiver in 매출, the supplier
// in 매입); a tax invoice page shows a document of five or more lines as its
// one summary line.

// The own company's block as the settings file keeps the current supplier
// ([등록] fSaNo, fSangho, …); the telephone in its dashed display form, a
// number without any digit empty.
PartyBlock OwnCompanyBlock();

// Fills *out with document fcd on the given editor page. False when there is
// no such document; throws DbError when the database cannot be read.
bool LoadStoredDocument(Database& db, int fcd, DocumentKind page, Document* out);
