/*
 * Splits "short|long" hints at the first bar into tooltip and status tip, and builds the list
 * windows' buttons, none of which takes the focus.
 */
#include "widgets/hints.h"

#include <QPushButton>
#include <QToolButton>

QString ShortHint(const QString& hint) {
  // indexOf finds the first bar only: "Save|Writes|now" gives the tooltip "Save" and the status
  // tip "Writes|now".
  const int bar = int(hint.indexOf(QLatin1Char('|')));
  return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString& hint) {
  const int bar = int(hint.indexOf(QLatin1Char('|')));
  return bar < 0 ? hint : hint.mid(bar + 1);
}

void ApplyHint(QWidget* widget, const QString& hint) {
  widget->setToolTip(ShortHint(hint));
  widget->setStatusTip(LongHint(hint));
}

QPushButton* HintButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  ApplyHint(b, hint);
  b->setAutoDefault(false);
  // With NoFocus a click leaves the focus where it was, so the widget being edited keeps it.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QToolButton* NavButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setArrowType(arrow);
  b->setToolTip(tip);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}
