#pragma once
#include <functional>

#include "documents/document.h"

// How a window carries out an edit of its Document. The Document itself
// shows nothing and asks nothing; here the tax question an entry needs is
// asked (Yes/No) and the entry run again with the answer, and the notice of
// the result is shown, all through the one interaction seam.
//
//   CarryOut([&](TaxAnswer a) { return doc.enterCell(row, column, text, a); });

using DocumentEdit = std::function<EditResult(TaxAnswer answer)>;

// True when the edit was taken.
bool CarryOut(const DocumentEdit& edit);
