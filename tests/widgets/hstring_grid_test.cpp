// The editor grid (THStringGrid) and the input method: a first syllable
// composed while the grid keeps the focus, focus changes while it waits.

#include "widgets/hstring_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The input method's events as it sends them to the focus object.
void SendPreedit(QObject* to, const QString& preedit) {
  QInputMethodEvent e(preedit, {});
  QApplication::sendEvent(to, &e);
}
void SendCommit(QObject* to, const QString& commit) {
  QInputMethodEvent e(QString(), {});
  e.setCommitString(commit);
  QApplication::sendEvent(to, &e);
}

class HStringGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(g);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    g->setFocus();
    g->setCurrentCell(1, 1);
    ASSERT_FALSE(g->isEditing());
  }
  QWidget window;
  QLineEdit* field = new QLineEdit;
  THStringGrid* g = new THStringGrid(2, 2);
};

// The first syllable composed in a cell that is not edited opens the editor
// while the focus (the input method's partner) stays on the grid: the grid
// hands the composition and the input method's questions to the editor. The
// first key the input method lets through moves the focus into the editor.
TEST_F(HStringGrid, FirstSyllableIsComposedInTheEditorWhileTheGridKeepsTheFocus) {
  SendPreedit(g, QStringLiteral("ㅎ"));
  ASSERT_TRUE(g->isEditing());
  QLineEdit* editor = g->cellEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(g->isHandingOver());
  EXPECT_EQ(QApplication::focusWidget(), g);
  SendPreedit(g, QStringLiteral("하"));
  SendCommit(g, QStringLiteral("한"));
  SendPreedit(g, QStringLiteral("ㄱ"));
  EXPECT_EQ(editor->text(), QStringLiteral("한"));
  EXPECT_EQ(QApplication::focusWidget(), g);

  // The input method asks the grid about the editor's text and caret.
  QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImSurroundingText | Qt::ImCursorRectangle);
  QApplication::sendEvent(g, &query);
  EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
  EXPECT_EQ(query.value(Qt::ImSurroundingText).toString(), QStringLiteral("한"));
  const QRect caret = query.value(Qt::ImCursorRectangle).toRect();
  EXPECT_TRUE(editor->geometry().translated(g->viewport()->pos()).intersects(caret)) << caret.x() << "," << caret.y();

  SendCommit(g, QStringLiteral("글"));
  QTest::keyClick(g, Qt::Key_1);  // let through: the editor takes the focus and the key
  EXPECT_FALSE(g->isHandingOver());
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(editor->text(), QStringLiteral("한글1"));
  SendCommit(editor, QStringLiteral("개"));
  g->commitEditor();
  EXPECT_EQ(g->cellText(1, 1), QStringLiteral("한글1개"));

  // A syllable committed at once into a cell that is not edited replaces it.
  SendCommit(g, QStringLiteral("가"));
  ASSERT_TRUE(g->isEditing());
  EXPECT_EQ(g->cellEditor()->text(), QStringLiteral("가"));
}

// The focus leaving the grid before the editor took it: the editor closes
// and the cell keeps what was committed, as when the editor itself loses the
// focus.
TEST_F(HStringGrid, FocusLeavingWhileTheEditorWaitsKeepsTheText) {
  SendPreedit(g, QStringLiteral("한"));
  ASSERT_TRUE(g->isHandingOver());
  field->setFocus();
  SendCommit(g, QStringLiteral("한"));  // the input method commits to the object it leaves
  EXPECT_TRUE(QTest::qWaitFor([&] { return !g->isEditing(); }, 5000));
  EXPECT_EQ(g->cellText(1, 1), QStringLiteral("한"));
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(field->text(), QString());
}

// The window hears of the focus coming into the grid from another of its
// widgets; moves between the grid and its editor, and the window coming back
// to the front, are no entry.
TEST_F(HStringGrid, FocusEntryIsReportedFromOtherWidgetsOnly) {
  int entries = 0;
  g->setOnFocusEntered([&] { ++entries; });
  field->setFocus();
  g->setFocus();
  EXPECT_EQ(entries, 1);
  QTest::keyClick(g, Qt::Key_A);  // the editor opens and takes the focus
  ASSERT_TRUE(g->isEditing());
  g->commitEditor();  // and gives it back
  EXPECT_EQ(QApplication::focusWidget(), g);
  EXPECT_EQ(entries, 1);
  QTest::keyClick(g, Qt::Key_B);
  field->setFocus();  // from the editor out, then in again
  g->setFocus();
  EXPECT_EQ(entries, 2);
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(QApplication::focusWidget(), g);
  EXPECT_EQ(entries, 2);
}

}  // namespace
