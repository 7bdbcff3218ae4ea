#pragma once
#include <QString>

// Process-wide state shared between windows.

// What a dialog was opened for: 1 add, 2 edit, 3 store as new; for the
// partner picker 10 (quotation receiver), 20 (the editor's supplier-side
// fields), 80 (receiver-side fields).
int EditorMode();
void SetEditorMode(int mode);

// A window that changes EditorMode for a child restores it afterwards.
class EditorModeScope {
 public:
  explicit EditorModeScope(int mode) : saved_(EditorMode()) { SetEditorMode(mode); }
  ~EditorModeScope() { SetEditorMode(saved_); }
  EditorModeScope(const EditorModeScope&) = delete;
  EditorModeScope& operator=(const EditorModeScope&) = delete;

 private:
  int saved_;
};

// CUSTOMER.MCD of the partner last picked in the picker, 0 when none.
int PartnerCode();
void SetPartnerCode(int mcd);

// The FCD, as text, of the ledger row to re-select after a change.
QString LedgerReturnFcd();
void SetLedgerReturnFcd(const QString& fcd);

// Subtracted from the height of every child window: 6 when the system caption
// is at most 20 pixels high, otherwise 0. Set once when the main window is
// first shown.
int CaptionAdjust();
void SetCaptionAdjust(int value);
