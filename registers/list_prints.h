#pragma once
#include <QString>

#include "printing/list_forms.h"

class Dataset;

// The partner list and the document ledger as their list prints take them:
// the rows of the window's dataset in list order, with the labels the window
// shows.

// The partner list's rows (GUBN, NSANGHO, BSINSNO, NNAME, NUPTEA, NUPJNG,
// ADDR) with its side filter text.
PartnerListPrint PartnerListPrintOf(const Dataset& partners, const QString& sideFilter);

// The ledger's rows (gTg, MDAY, ETC, NSANGHO, NBSINSNO, COST, VAT, mSumMny).
QVector<DocumentListRow> DocumentListRowsOf(const Dataset& ledger);
