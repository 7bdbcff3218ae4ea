#pragma once

// The stored codes of a document (DocumentKind, TradeDirection, PartyType)
// and their checked conversion from a stored integer. They live with the
// store, whose statements bind them too; the documents include them here.
#include "store/document_codes.h"
