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
// and hands it the input method's event, so the syllable being composed is
// not lost: the editor shows the composition inline (no separate composition
// window) and receives the input method's following events itself.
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
  // The text of the current cell as the user sees it (the editor's text
  // while editing).
  QString currentText() const;
  // Commits the editor's text into the cell and closes the editor; the focus
  // stays on the grid.
  void commitEditor();
  // Closes the editor without taking its text.
  void cancelEditor();
  // Opens the editor on the current cell.
  bool editCurrent();

  using KeyHook = std::function<bool(QKeyEvent* event, bool inEditor)>;
  void setKeyHook(KeyHook hook) { keyHook_ = std::move(hook); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  friend class THStringGridDelegate;
  void setUp();
  bool runKeyHook(QKeyEvent* event, bool inEditor);
  // True when keyHook swallows the character an input method event brings.
  bool swallowsInput(const QInputMethodEvent* event, bool inEditor);
  void editorCreated(QLineEdit* editor);

  KeyHook keyHook_;
  QPointer<QLineEdit> editor_;
};
