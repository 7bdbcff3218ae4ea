#pragma once

// The desktop's input method, as far as the program steers it.
//
// SwitchInputMethodToHangul puts the input method into Hangul (composing)
// mode and leaves it alone when it is in that mode already. Only fcitx5 can
// be asked (the input method module Qt uses is "fcitx" or "fcitx5"): its
// controller on the session bus is told to activate, without waiting for an
// answer and without starting fcitx5 when it does not run. With any other
// input method, or none, nothing happens and the user switches as usual.
void SwitchInputMethodToHangul();

// Commits what the input method is still composing (the last syllable typed)
// into the field that has the focus. Commands started by a click on a button
// that takes no focus (a toolbar button) call it before reading the fields:
// otherwise they would read the field without that syllable, which the input
// method hands over only later, when the focus moves.
void CommitComposition();
