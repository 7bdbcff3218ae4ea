#pragma once
#include <QString>

class QComboBox;
class QLabel;

// The current-supplier drop-down `slectSanoHo` of the document ledger and the
// quotation editor.
//
// Opening: with fewer than two suppliers the drop-down and its label are
// hidden and the supplier with the largest HCD becomes the current one; with
// more, the drop-down lists every trade name and shows the supplier of
// [등록] PUSERCD. Either way LoadSupplierIdentity runs for the current one.
void OpenSupplierChoice(QComboBox* choice, QLabel* label);
// Selecting a trade name (the window connects its drop-down's activated
// signal here): its HCD (0 when none holds that name) becomes
// CurrentSupplierHcd and its identity is copied into [등록].
void SelectSupplierByName(const QString& sangho);
// Closing the window: CurrentSupplierHcd is written to [등록] PUSERCD.
void CloseSupplierChoice();
