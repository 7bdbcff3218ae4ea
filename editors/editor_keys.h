#pragma once
#include <QString>
#include <functional>

class QKeyEvent;

// F1 and F11 as both editors (the document editor and the quotation editor)
// answer them wherever the focus is, a field, the grid or the window: F1
// opens the editor's help page in the help window, F11 the special-character
// table, whose choice the editor puts where the focus is.
//
//   keys_(QStringLiteral("dtyprce.htm"), [this] { insertSpecialCharacter(); })
//   if (keys_.answer(event)) return true;   // in each key handler

class EditorKeys {
 public:
  EditorKeys(QString helpPage, std::function<void()> specialCharacter);

  // True when the key was F1 or F11 and has been answered.
  bool answer(const QKeyEvent* e) const;

 private:
  QString helpPage_;
  std::function<void()> specialCharacter_;
};

// The special-character table shown; the character chosen there (the table
// leaves it on the clipboard), empty when none was chosen.
QString ChooseSpecialCharacter();
