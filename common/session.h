#pragma once

// Process-wide state of the run. Data between windows does not live here: it
// travels as arguments, return values and signals.

// Subtracted from the height of every child window: 6 when the system caption
// is at most 20 pixels high, otherwise 0. Set once when the main window is
// first shown.
int CaptionAdjust();
void SetCaptionAdjust(int value);
