#pragma once
#include <QPointer>
#include <QTableWidget>
#include <functional>

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

// The editable string grid of the document editors. Cells are edited in
// place with a line editor.
//
// Typing Hangul into a cell that is not being edited opens the cell editor
// without taking the focus from the grid: moving the focus while the input
// method composes the first syllable would make it give the syllable up
// half-made. Until the input method lets a key through (the syllable is
// then committed), the grid keeps the focus and hands the input method's
// events and queries to the editor, which shows the composition inline (no
// separate composition window); that key moves the focus into the editor.
// A click or a focus change meanwhile makes the input method commit the
// syllable into the cell first.
//
// The window owning the grid sees every key press, in the grid or in the cell
// editor, through keyHook before the grid handles it; returning true
// swallows the key. Text from the input method is offered to keyHook as the
// key press of its first character, so it is refused where that key would be.
class THStringGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit THStringGrid(QWidget* parent = nullptr);
  THStringGrid(int rows, int columns, QWidget* parent = nullptr);

  // Texts of the grid as a whole (rows and columns of items, created on demand).
  QString cellText(int row, int column) const;
  void setCellText(int row, int column, const QString& text);

  // The cell editor while a cell is edited, else nullptr.
  QLineEdit* cellEditor() const;
  bool isEditing() const { return cellEditor() != nullptr; }
  // True while an editor opened by the input method waits, with the focus on
  // the grid, for the first composition to be committed.
  bool isHandingOver() const { return handingOver_ && isEditing(); }
  // The text of the current cell as the user sees it (the editor's text
  // while editing).
  QString currentText() const;
  // Commits the editor's text, with what the input method still composes in
  // it, into the cell and closes the editor; the focus stays on the grid.
  void commitEditor();
  // Closes the editor without taking its text.
  void cancelEditor();

 signals:
  // A double-click inside the open cell editor (the grid's own
  // cellDoubleClicked only comes while no editor is open).
  void editorDoubleClicked(int row, int column);

 public:
  // Opens the editor on the current cell.
  bool editCurrent();

  using KeyHook = std::function<bool(QKeyEvent* event, bool inEditor)>;
  void setKeyHook(KeyHook hook) { keyHook_ = std::move(hook); }

  // Called whenever the focus comes into the grid (or its editor) from
  // another widget of the window; focus moves between the grid and its own
  // editor do not count.
  void setOnFocusEntered(std::function<void()> entered) { focusEntered_ = std::move(entered); }

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class THStringGridDelegate;
  void setUp();
  bool runKeyHook(QKeyEvent* event, bool inEditor);
  // True when keyHook swallows the character an input method event brings.
  bool swallowsInput(const QInputMethodEvent* event, bool inEditor);
  void editorCreated(QLineEdit* editor);
  // The editor takes the focus (and the input method with it).
  void finishHandOver();
  // Asks the input method to commit what it composes in the editor.
  void commitComposition();
  void focusChanged(QWidget* from, QWidget* to);
  bool owns(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

  KeyHook keyHook_;
  std::function<void()> focusEntered_;
  QPointer<QLineEdit> editor_;
  bool handingOver_ = false;
  bool forwarding_ = false;
  // The composition the editor shows (empty when none).
  QString composition_;
};
