#pragma once

class QComboBox;
class QKeyEvent;

// Drop-downs whose entry is chosen from the list only: the supplier choices
// of the ledger and the quotation editor, the partner dialog's owner choice
// and the printer choice. A typed character does not jump to an entry (a
// supplier is never changed by a stray key); the keys that open and walk
// the list (the space bar, arrows, F4, Alt+Down), Tab, Esc, Enter and keys
// held with Ctrl or Alt work as elsewhere.

// True for a key press the list-only drop-down ignores: one that types a
// printable character other than the space, without Ctrl or Alt.
bool TypesListCharacter(const QKeyEvent& key);

// Makes combo list-only: an event filter, owned by combo, ignores the keys
// TypesListCharacter names.
void MakeListOnly(QComboBox* combo);
