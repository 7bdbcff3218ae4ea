#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QTest>

#include "widgets/hstring_grid.h"

// Keys go where a person's keys go: to the widget that has the focus.
inline QWidget* FocusedWidget() { return QApplication::focusWidget(); }

// Types text into the focused widget. Characters beyond ASCII (Hangul) arrive
// as key events carrying their text, as a desktop input method commits them.
inline void TypeIntoFocus(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(FocusedWidget(), c.toLatin1());
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(FocusedWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(FocusedWidget(), &release);
  }
}

// Types one row of an editor grid from its item column (column 1): each
// text typed (an empty one skips the cell), Enter in each cell.
inline void TypeGridRow(THStringGrid* grid, int row, const QStringList& cells) {
  grid->setFocus();
  grid->setCurrentCell(row, 1);
  for (const QString& c : cells) {
    if (!c.isEmpty()) TypeIntoFocus(c);
    QTest::keyClick(FocusedWidget(), Qt::Key_Return);
  }
}
