/*
 * Blocks typed printable characters on a combo box through an event filter parented to the combo,
 * so the filter is deleted with it; all other keys reach the combo unchanged.
 */
#include "widgets/list_only_combo.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

class ListOnlyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true swallows the key before the combo's keyboard search sees it.
    if (event->type() == QEvent::KeyPress && TypesListCharacter(*static_cast<QKeyEvent*>(event))) return true;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

bool TypesListCharacter(const QKeyEvent& key) {
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint() && key.key() != Qt::Key_Space &&
         !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void MakeListOnly(QComboBox* combo) { combo->installEventFilter(new ListOnlyFilter(combo)); }
