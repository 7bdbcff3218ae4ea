#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// The desktop's input method, as far as the program steers it.
//
// SwitchInputMethodToHangul puts the input method into Hangul (composing)
// mode and leaves it alone when it is in that mode already. Only fcitx5 can
// be asked (the input method module Qt uses is "fcitx" or "fcitx5"): its
// controller on the session bus is told to activate, without waiting for an
// answer and without starting fcitx5 when it does not run. With any other
// input method, or none, nothing happens and the user switches as usual.
void SwitchInputMethodToHangul();
// The other way round: letters pass as typed (fcitx5 deactivated).
void SwitchInputMethodToLatin();

// Commits what the input method is still composing (the last syllable typed)
// into the field that has the focus. Commands started by a click on a button
// that takes no focus (a toolbar button) call it before reading the fields:
// otherwise they would read the field without that syllable, which the input
// method hands over only later, when the focus moves.
void CommitComposition();

// Boxes whose text is Latin by nature. While such a box has the focus the
// input method types letters (fcitx5 is switched to Latin as the focus comes
// in and back to Hangul as it leaves, when it was in Hangul before); Qt's
// input-method hints say the same to any other input method.
//   E-mail   an e-mail address: a Hangul character typed or pasted into it
//            is refused with kHangulInEmailText (the box's own validator, a
//            byte limit, still applies; Hangul the box already holds can be
//            deleted);
//   Address  a server's name or web address;
//   FileName a file or folder name typed where Latin is expected.
enum class LatinText { Email, Address, FileName };
void MakeLatinBox(QLineEdit* box, LatinText kind);

// Boxes whose text is Korean (a trade name, a representative, the search box
// of the partner list): the input method is put into Hangul as the focus
// comes in from another widget, as the document grids do.
void MakeHangulBox(QWidget* box);

// True when text holds a Hangul character (syllable or letter).
bool ContainsHangul(const QString& text);

inline const QString kHangulInEmailText =
    QStringLiteral("전자우편(E-mail) 주소에는 한글을 쓸 수 없습니다.\n영문으로 입력해 주세요.");
