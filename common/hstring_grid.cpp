#include "common/hstring_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QFontMetrics>
#include <QPainter>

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
      if (grid_->swallowsInput(static_cast<QInputMethodEvent*>(event), true)) return true;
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

bool THStringGrid::runKeyHook(QKeyEvent* event, bool inEditor) {
  return keyHook_ && keyHook_(event, inEditor);
}

void THStringGrid::editorCreated(QLineEdit* editor) { editor_ = editor; }

bool THStringGrid::swallowsInput(const QInputMethodEvent* event, bool inEditor) {
  // The input method's text is judged like the typed character it stands
  // for, so a cell that refuses letters refuses Hangul too.
  const QString text = event->commitString().isEmpty() ? event->preeditString() : event->commitString();
  if (text.isEmpty()) return false;
  QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text.left(1));
  return runKeyHook(&typed, inEditor);
}

void THStringGrid::keyPressEvent(QKeyEvent* event) {
  if (runKeyHook(event, false)) return;
  QTableWidget::keyPressEvent(event);
}

void THStringGrid::inputMethodEvent(QInputMethodEvent* event) {
  const bool typing = !event->preeditString().isEmpty() || !event->commitString().isEmpty();
  if (!typing || isEditing() || !currentIndex().isValid()) {
    QTableWidget::inputMethodEvent(event);
    return;
  }
  if (swallowsInput(event, false)) {
    event->accept();
    return;
  }
  // A syllable is being composed in a cell that is not edited: open the
  // editor empty, as typing a letter would, and let it take the event; the
  // input method then talks to the editor.
  if (!(currentItem() && (currentItem()->flags() & Qt::ItemIsEditable)) && currentItem()) {
    event->ignore();
    return;
  }
  if (!currentItem()) setCellText(currentRow(), currentColumn(), QString());
  if (!edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr) || !editor_) {
    event->ignore();
    return;
  }
  editor_->setText(QString());
  editor_->setFocus();
  QInputMethodEvent copy(event->preeditString(), event->attributes());
  copy.setCommitString(event->commitString(), event->replacementStart(), event->replacementLength());
  QCoreApplication::sendEvent(editor_, &copy);
  event->accept();
}
