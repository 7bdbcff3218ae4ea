#pragma once
#include <QString>

class QComboBox;
class QLabel;
class Session;

// The current-supplier drop-down `slectSanoHo` of the document ledger and the
// quotation editor.
//
// Opening: with fewer than two suppliers the drop-down and its label are
// hidden and the supplier with the largest HCD becomes the session's; with
// more, the drop-down lists every trade name and shows the supplier of
// [등록] PUSERCD. Either way LoadSupplierIdentity runs for the current one.
void OpenSupplierChoice(Session& session, QComboBox* choice, QLabel* label);
// Selecting a trade name (the window connects its drop-down's activated
// signal here): its HCD (0 when none holds that name) becomes the session's
// supplier and its identity is copied into [등록].
void SelectSupplierByName(Session& session, const QString& sangho);
// Closing the window: the session's supplier is written to [등록] PUSERCD.
void CloseSupplierChoice(const Session& session);
