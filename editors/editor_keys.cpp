/*
 * Answers F1 and F11 for an editor: F1 opens its help page, F11 runs the editor's own
 * special-character callback. ChooseSpecialCharacter reads the table's choice back from the
 * clipboard.
 */
#include "editors/editor_keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "widgets/components_loader.h"
#include "widgets/web_help.h"

EditorKeys::EditorKeys(QString helpPage, std::function<void()> specialCharacter)
    : helpPage_(std::move(helpPage)), specialCharacter_(std::move(specialCharacter)) {}

bool EditorKeys::answer(const QKeyEvent* e) const {
  switch (e->key()) {
    case Qt::Key_F1: ShowContextHelp(helpPage_); return true;
    case Qt::Key_F11: specialCharacter_(); return true;
    default: return false;
  }
}

QString ChooseSpecialCharacter() {
  ShowSpecialCharacters();
  const QString text = QGuiApplication::clipboard()->text();
  // kNoSpecialCharacter left on the clipboard means nothing was chosen.
  return text == kNoSpecialCharacter ? QString() : text;
}
