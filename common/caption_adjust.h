#pragma once

// The one piece of process-wide window state: how much shorter child windows
// are made for the system's caption. Data between windows does not live
// here: it travels as arguments, return values and signals (what the person
// works with is the Session, store/session.h).

// Subtracted from the height of every child window: 6 when the system caption
// is at most 20 pixels high, otherwise 0. Set once when the main window is
// first shown.
int CaptionAdjust();
void SetCaptionAdjust(int value);
