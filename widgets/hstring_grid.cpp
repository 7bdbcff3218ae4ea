#include "widgets/hstring_grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTimer>

#include "widgets/input_method.h"

// Creates plain line editors and lets the grid see their keys first.
class THStringGridDelegate : public QStyledItemDelegate {
  // What the style keeps free left and right of a cell's text.
  static constexpr int kTextMargins = 8;
  static constexpr qreal kSmallestPointSize = 5.0;

 public:
  explicit THStringGridDelegate(THStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask);
    // The composition is shown inline in the editor itself.
    editor->setAttribute(Qt::WA_InputMethodEnabled, true);
    grid_->editorCreated(editor);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
  }

  // A right-aligned text (an amount) wider than its cell is drawn in a
  // smaller font until it fits: clipped on the left it would show a smaller
  // number than the one the cell holds.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const int room = opt.rect.width() - kTextMargins;
    if (!opt.text.isEmpty() && (opt.displayAlignment & Qt::AlignRight) && room > 0) {
      QFont f = opt.font;
      qreal size = f.pointSizeF();
      while (size > kSmallestPointSize && QFontMetrics(f).horizontalAdvance(opt.text) > room) {
        size -= 0.5;
        f.setPointSizeF(size);
      }
      opt.font = f;
      opt.fontMetrics = QFontMetrics(f);
    }
    const QWidget* w = opt.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      if (grid_->runKeyHook(static_cast<QKeyEvent*>(event), true)) return true;
    }
    if (event->type() == QEvent::InputMethod) {
      auto* im = static_cast<QInputMethodEvent*>(event);
      if (grid_->swallowsInput(im, true)) return true;
      if (object == grid_->editor_) grid_->composition_ = im->preeditString();
    }
    if (event->type() == QEvent::MouseButtonDblClick && object == grid_->editor_) {
      const QModelIndex at = grid_->currentIndex();
      emit grid_->editorDoubleClicked(at.row(), at.column());
      // The window may have closed the editor to act on the cell.
      if (!grid_->isEditing()) return true;
    }
    if (event->type() == QEvent::MouseButtonPress && object == grid_->editor_ && grid_->isHandingOver()) {
      // A click into the editor itself: the syllable stays where it is
      // composed, and the editor takes the focus as a typed key would give it.
      grid_->commitComposition();
      grid_->finishHandOver();
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  THStringGrid* grid_;
};

THStringGrid::THStringGrid(QWidget* parent) : QTableWidget(parent) { setUp(); }

THStringGrid::THStringGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) { setUp(); }

void THStringGrid::setUp() {
  setItemDelegate(new THStringGridDelegate(this));
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(true);
  connect(qApp, &QApplication::focusChanged, this, &THStringGrid::focusChanged);
}

QString THStringGrid::cellText(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

void THStringGrid::setCellText(int row, int column, const QString& text) {
  QTableWidgetItem* it = item(row, column);
  if (!it) {
    it = new QTableWidgetItem(text);
    setItem(row, column, it);
  } else if (it->text() != text) {
    it->setText(text);
  }
}

QLineEdit* THStringGrid::cellEditor() const {
  return state() == QAbstractItemView::EditingState ? editor_.data() : nullptr;
}

QString THStringGrid::currentText() const {
  if (QLineEdit* e = cellEditor()) return e->text();
  return cellText(currentRow(), currentColumn());
}

void THStringGrid::commitEditor() {
  // A syllable still being composed in the cell goes with it (a command run
  // by a click on a button that leaves the focus here).
  if (cellEditor()) commitComposition();
  if (QLineEdit* e = cellEditor()) {
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
    setFocus();
  }
}

void THStringGrid::cancelEditor() {
  if (QLineEdit* e = cellEditor()) {
    closeEditor(e, QAbstractItemDelegate::RevertModelCache);
    setFocus();
  }
}

bool THStringGrid::editCurrent() {
  if (isEditing()) return true;
  return edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr);
}

bool THStringGrid::runKeyHook(QKeyEvent* event, bool inEditor) { return keyHook_ && keyHook_(event, inEditor); }

void THStringGrid::editorCreated(QLineEdit* editor) {
  editor_ = editor;
  composition_.clear();
  if (handingOver_) {
    // The editor opens without taking the focus from the grid.
    editor->setFocusProxy(this);
    // The input method places its windows at the editor's caret.
    connect(editor, &QLineEdit::cursorPositionChanged, this, [this] {
      if (isHandingOver()) updateMicroFocus();
    });
  }
}

bool THStringGrid::swallowsInput(const QInputMethodEvent* event, bool inEditor) {
  // The input method's text is judged like the typed character it stands
  // for, so a cell that refuses letters refuses Hangul too.
  const QString text = event->commitString().isEmpty() ? event->preeditString() : event->commitString();
  if (text.isEmpty()) return false;
  QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text.left(1));
  return runKeyHook(&typed, inEditor);
}

void THStringGrid::finishHandOver() {
  if (!handingOver_) return;
  handingOver_ = false;
  if (!editor_) return;
  editor_->setFocusProxy(nullptr);
  if (hasFocus() && state() == QAbstractItemView::EditingState) editor_->setFocus(Qt::OtherFocusReason);
}

void THStringGrid::commitComposition() {
  if (!composition_.isEmpty()) CommitComposition();
}

void THStringGrid::focusChanged(QWidget* from, QWidget* to) {
  if (!focusEntered_ || !owns(to) || owns(from)) return;
  // Only a move from another widget of the window: the window coming back
  // to the front, or a message box closing, finds the grid as it was.
  if (!from || from->window() != window()) return;
  focusEntered_();
}

QVariant THStringGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (!isHandingOver()) return QTableWidget::inputMethodQuery(query);
  // The input method talks to the grid about the editor's text and caret.
  QVariant v = editor_->inputMethodQuery(query);
  if (v.typeId() == QMetaType::QRect) return QRect(editor_->mapTo(this, v.toRect().topLeft()), v.toRect().size());
  if (v.typeId() == QMetaType::QRectF) return QRectF(editor_->mapTo(this, v.toRectF().topLeft()), v.toRectF().size());
  return v;
}

bool THStringGrid::event(QEvent* event) {
  // Editing keys are the editor's, not shortcuts, while it waits for the
  // focus (a key the editor leaves comes back up to the grid).
  if (event->type() == QEvent::ShortcutOverride && isHandingOver() && !forwarding_) {
    const QScopedValueRollback<bool> once(forwarding_, true);
    QCoreApplication::sendEvent(editor_, event);
    return true;
  }
  return QTableWidget::event(event);
}

namespace {

// Keys that only change what the next key types (Shift for ㄲ, ㅆ, ㅒ, ㅖ ...):
// the input method lets them through while it composes, and they type nothing.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
  }
}

}  // namespace

void THStringGrid::keyPressEvent(QKeyEvent* event) {
  if (isHandingOver() && IsModifierKey(event->key())) {
    // Shift on its way to a syllable's second letter (계: ㄱ then Shift+ㅖ):
    // the composition goes on where it is, the editor waits for a key that
    // types or moves.
    event->accept();
    return;
  }
  if (isHandingOver()) {
    // The input method let this key through: the composition is committed
    // and the editor takes the focus and the key.
    QPointer<QLineEdit> editor = editor_;
    finishHandOver();
    if (editor) {
      QCoreApplication::sendEvent(editor, event);
      return;
    }
  }
  if (runKeyHook(event, false)) return;
  QTableWidget::keyPressEvent(event);
}

void THStringGrid::inputMethodEvent(QInputMethodEvent* event) {
  if (QLineEdit* editor = cellEditor()) {
    // The input method talks to the grid (it has the focus, or had it when
    // the composition began): what it says is the editor's.
    if (!forwarding_) {
      const QScopedValueRollback<bool> once(forwarding_, true);
      QCoreApplication::sendEvent(editor, event);
    }
    return;
  }
  const bool typing = !event->preeditString().isEmpty() || !event->commitString().isEmpty();
  if (!typing || !currentIndex().isValid()) {
    QTableWidget::inputMethodEvent(event);
    return;
  }
  if (swallowsInput(event, false)) {
    event->accept();
    return;
  }
  if (currentItem() && !(currentItem()->flags() & Qt::ItemIsEditable)) {
    event->ignore();
    return;
  }
  // A syllable is being composed in a cell that is not edited: open the
  // editor empty, as typing a letter would, keep the focus here and let the
  // editor show the composition.
  if (!currentItem()) setCellText(currentRow(), currentColumn(), QString());
  handingOver_ = true;
  if (!edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr) || !cellEditor()) {
    handingOver_ = false;
    event->ignore();
    return;
  }
  editor_->setText(QString());
  QCoreApplication::sendEvent(editor_, event);
  event->accept();
}

void THStringGrid::mousePressEvent(QMouseEvent* event) {
  // A click on another cell closes the editor: what is being composed goes
  // into it first.
  if (isHandingOver()) commitComposition();
  QTableWidget::mousePressEvent(event);
}

void THStringGrid::focusOutEvent(QFocusEvent* event) {
  QTableWidget::focusOutEvent(event);
  if (!isHandingOver()) return;
  // The focus went elsewhere before the editor took it. The input method
  // commits the composition to the grid as the focus leaves (before or
  // after this event, by input method); then the cell takes the editor's
  // text, as it does when the editor itself loses the focus.
  QTimer::singleShot(0, this, [this, editor = editor_] {
    if (!editor || editor != cellEditor() || !handingOver_ || hasFocus()) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  });
}

void THStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == editor_) {
    if (handingOver_) editor->setFocusProxy(nullptr);
    handingOver_ = false;
    composition_.clear();
  }
  QTableWidget::closeEditor(editor, hint);
}
