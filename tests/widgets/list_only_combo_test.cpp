/*
 * Tests that a list-only drop-down ignores typed characters. It first checks the predicate
 * TypesListCharacter against a table of key events, then checks a real QComboBox after
 * MakeListOnly. In the table only plain characters, with or without Shift, expect true; space,
 * tab, return, arrows and Ctrl or Alt chords expect false.
 */
#include "widgets/list_only_combo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace {

// A typed character never moves a list-only drop-down to an entry; the keys
// that walk the list still do.
TEST(ListOnlyCombo, TypedCharactersAreIgnoredAndListKeysWork) {
  // A row holds a trace label, the Qt key code (0 for the Hangul syllable, which has none), the
  // modifiers, the event's text and the expected result of TypesListCharacter.
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool ignored;
  };
  const Case cases[] = {
      {"a letter", Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), true},
      {"a capital", Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"), true},
      {"a digit", Qt::Key_2, Qt::NoModifier, QStringLiteral("2"), true},
      {"a Hangul syllable", 0, Qt::NoModifier, QStringLiteral("둘"), true},
      {"the space bar", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false},
      {"down", Qt::Key_Down, Qt::NoModifier, QString(), false},
      {"tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), false},
      {"return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false},
      {"ctrl+b", Qt::Key_B, Qt::ControlModifier, QStringLiteral("b"), false},
      {"alt+b", Qt::Key_B, Qt::AltModifier, QStringLiteral("b"), false},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE tags any failing expectation with the row's label, so a failure names its case.
    SCOPED_TRACE(c.what);
    const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, c.text);
    EXPECT_EQ(TypesListCharacter(key), c.ignored);
  }

  // On the drop-down itself: "b" would jump to "beta"; Down still moves on.
  QComboBox combo;
  combo.addItems({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")});
  MakeListOnly(&combo);
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  QApplication::sendEvent(&combo, &typed);
  // The current item stays at alpha, so the letter event did not reach keyboard search.
  EXPECT_EQ(combo.currentText(), QStringLiteral("alpha"));
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(&combo, &down);
  // Down moves one item from alpha to beta, so navigation keys still reach the combo.
  EXPECT_EQ(combo.currentText(), QStringLiteral("beta"));
}

}  // namespace
