#pragma once
#include <QString>

class QLineEdit;

// Boxes that hold digits and a few marks only: telephones, registration and
// document numbers, dates, amounts.
//
// MakeDigitsOnly(box, marks) installs on a line editor the one filter every
// such box uses:
// - the input method is told the box takes no composed text, and whatever it
//   still sends (a syllable committed as the focus arrives) is dropped. Qt's
//   line editor answers the input method's "enabled" question itself, so the
//   widget attribute for it alone has no effect: the filter answers "no".
//   In Hangul mode the keys then arrive as plain keys: digits go in, letters
//   are refused.
// - a box without an input mask or a validator of its own (those keep their
//   rule) refuses typed or pasted text that adds a character other than the
//   digits 0-9 and marks.
//   Characters the box already holds (a telephone shown back from its stored
//   form with blanks) stay and remain editable.
void MakeDigitsOnly(QLineEdit* box, const QString& marks = QStringLiteral("-"));
