/*
 * Turns the keys, focus changes and double-clicks of the grid and the header fields into calls on
 * doc_, then redraws with showLines, showTotals and showPayments. Field events come through
 * eventFilter to fieldKey, the payment handlers and validateOnLeave; grid keys come through the
 * key hook to gridKey and gridEnter. syncing_ is set around editor commits and cancels so that
 * gridItemChanged ignores the itemChanged they raise. accepted_ keeps, per field, the last text
 * that passed its check, so an unchanged field is not checked twice; leavingPayment_ blocks
 * re-entry into paymentLeft.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "common/format.h"
#include "editors/document_prompts.h"
#include "editors/dutyt_untf.h"
#include "editors/editor_keys.h"
#include "widgets/chkedit.h"
#include "widgets/hstring_grid.h"
#include "widgets/interaction.h"

// The document editor's entry: keys and focus changes in the grid and the
// fields, the checks on leaving a field, the payment boxes, the Enter order
// followed, special characters and help.

namespace {

const QString kDateMessage = QStringLiteral("날짜입력 형식이 틀렸습니다. 예)2007.05.27");

// Both the main Return key and the keypad Enter key count.
bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Gives the first character of the key's text only when it is printable and no Ctrl or Alt is
// held; on false, *c is left untouched.
bool typedCharacter(const QKeyEvent* e, QChar* c) {
  if (e->text().isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QChar ch = e->text().at(0);
  if (!ch.isPrint()) return false;
  *c = ch;
  return true;
}

}  // namespace

// Returns true to swallow the key. keys_ gets the first look, then Alt+D and Enter are always
// swallowed, even in a read-only grid. A printable character is swallowed in a read-only grid, and
// in a numeric column when it is not allowed: typing "a" in Quantity returns true and is dropped,
// while "5" returns false and reaches the editor.
bool TdutytUntf::gridKey(THStringGrid* g, QKeyEvent* e, bool /*inEditor*/) {
  const int row = g->currentRow();
  const int col = g->currentColumn();
  if (keys_.answer(e)) return true;
  if (e->key() == Qt::Key_D && (e->modifiers() & Qt::AltModifier)) {
    if (!gridReadOnly()) gridDeleteLine(g);
    return true;
  }
  if (isEnter(e)) {
    gridEnter(g);
    return true;
  }
  // With no current cell, other keys go on to the grid unchanged.
  if (row < 0 || col < 0) return false;
  QChar c;
  if (!typedCharacter(e, &c)) return false;
  if (gridReadOnly()) return true;
  switch (LineFieldAt(page_, col)) {
    // Quantity also takes a decimal point; the money columns take only digits and a minus sign.
    case LineField::Quantity: return !(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'));
    case LineField::UnitPrice:
    case LineField::Supply:
    case LineField::Tax: return !(c.isDigit() || c == QLatin1Char('-'));
    default: return false;
  }
}

// The text is read before the commit. The commit runs under syncing_ so that the itemChanged it
// raises does not apply the same text again through setCell. enterCell then gets the text.
void TdutytUntf::gridEnter(THStringGrid* g) {
  const int row = g->currentRow();
  const int col = g->currentColumn();
  if (row < 0 || col < 0) return;
  const QString text = g->currentText();
  syncing_ = true;
  g->commitEditor();
  syncing_ = false;
  if (!gridReadOnly()) CarryOut([&](TaxAnswer answer) { return doc_.enterCell(row, col, text, answer); });
  doc_.documentChanged = true;
  showLines();
  showTotals();
  const LineField f = LineFieldAt(page_, col);
  // After Remark, or after Unit on a page other than the statement, the cursor goes back to column
  // 1 of the same row; otherwise it moves one column right.
  const bool back = f == LineField::Remark || (page_ != DocumentKind::Statement && f == LineField::Unit);
  g->setCurrentCell(row, back ? 1 : col + 1);
}

// Applies changes that do not come through Enter. It ignores changes made while syncing_ is set,
// changes in the grid not shown, and any change while the grid is read-only.
void TdutytUntf::gridItemChanged(THStringGrid* g, int row, int column) {
  if (syncing_ || g != grid() || gridReadOnly()) return;
  Reported(doc_.setCell(row, column, g->cellText(row, column)));
  showLines();
  showTotals();
}

// Only Date, UnitPrice and Supply cells act on a double-click; the others just open the editor.
// typed, when given, is the editor's text and is used instead of the cell's.
void TdutytUntf::gridDoubleClick(THStringGrid* g, int row, int column, const QString* typed) {
  if (g != grid() || gridReadOnly()) return;
  const LineField f = LineFieldAt(page_, column);
  if (f != LineField::Date && f != LineField::UnitPrice && f != LineField::Supply) {
    g->editCurrent();
    return;
  }
  // The header date is copied in first, so that the cell action sees the date now typed in grDay.
  doc_.date = grDay->text();
  // When Reported returns false, only the lines are redrawn and the cursor stays where it is.
  if (!Reported(doc_.doubleClickCell(row, column, typed ? *typed : g->cellText(row, column)))) {
    showLines();
    return;
  }
  doc_.documentChanged = true;
  showLines();
  showTotals();
  int next = column;
  // Date moves to the Item column on the tax invoice and stays in place on the statement;
  // UnitPrice skips two columns right; Supply moves one.
  if (f == LineField::Date)
    next = page_ == DocumentKind::Statement ? column : LineColumn(page_, LineField::Item);
  else if (f == LineField::UnitPrice)
    next = column + 2;
  else
    next = column + 1;
  g->setCurrentCell(row, next);
}

void TdutytUntf::gridDeleteLine(THStringGrid* g) {
  const int row = g->currentRow();
  const int col = g->currentColumn();
  if (row < 0) return;
  syncing_ = true;
  // The editor is cancelled under syncing_, so its unfinished text is not written into the row
  // being deleted.
  g->cancelEditor();
  syncing_ = false;
  doc_.deleteLine(row);
  showLines();
  showTotals();
  // The cursor stays on the same row and column, or goes to column 1 when no column was current.
  g->setCurrentCell(row, col < 0 ? 1 : col);
}

// A linear search over paymentBoxes_; it returns null for a widget that is not a payment box.
const TdutytUntf::PaymentBox* TdutytUntf::paymentBoxOf(const QWidget* w) const {
  for (const PaymentBox& p : paymentBoxes_)
    if (p.box == w) return &p;
  return nullptr;
}

void TdutytUntf::paymentEntered(QLineEdit* box) {
  // Called only for boxes that paymentBoxOf recognised, so the result is not null here.
  doc_.fillPaymentIfZero(paymentBoxOf(box)->part);
  showPayments();
}

void TdutytUntf::paymentLeft(QLineEdit* box) {
  // The refusal notice of a bad amount takes the focus from the box; that
  // must not read the box a second time.
  if (leavingPayment_) return;
  leavingPayment_ = true;
  Reported(doc_.setPayment(paymentBoxOf(box)->part, box->text()));
  showPayments();
  leavingPayment_ = false;
}

void TdutytUntf::paymentDoubleClicked(QLineEdit* box) {
  // Unlike paymentEntered, this fills the part even when it already holds an amount.
  doc_.fillPayment(paymentBoxOf(box)->part);
  showPayments();
}

// Returns true for widgets that are not line edits and for fields without a check.
bool TdutytUntf::validateOnLeave(QWidget* w) {
  auto* e = qobject_cast<QLineEdit*>(w);
  if (!e) return true;
  const QString text = e->text();
  // A field with no accepted text compares against a default marker, so it is always checked the
  // first time; an unchanged accepted text passes with no second message.
  if (accepted_.value(w, QStringLiteral("\x01")) == text) return true;
  bool ok = true;
  if (w == grDay || w == DayEdt) {
    ok = IsDateText(QLatin1Char('.'), text);
    if (!ok) ShowInfo(kDateMessage);
  } else if (w == aSaNo || w == bSaNo) {
    ok = AcceptIdNumberOnLeave(ceBussiness, text);
  } else if (w == JuMinNo) {
    ok = AcceptIdNumberOnLeave(ceCitizen, text);
  } else if (w == DtyfNo || w == DtyeNo) {
    // Stored as whole numbers: a text that is none ("1-2") is refused, not
    // stored as 0.
    const QString number = text.trimmed();
    // An empty 권 or 호 passes, because ok stays true.
    if (!number.isEmpty()) number.toInt(&ok);
    if (!ok)
      ShowInfo(QStringLiteral("%1 칸에는 숫자만 입력할 수 있습니다. (\"%2\")")
                   .arg(w == DtyfNo ? QStringLiteral("권") : QStringLiteral("호"), number));
  } else {
    return true;
  }
  // Only texts that pass are cached, so a refused text is checked again on the next leave.
  if (ok) accepted_.insert(w, text);
  return ok;
}

void TdutytUntf::focusNextAfter(QWidget* w) {
  // enterOrder_ maps a field to its next stop; a field with no entry keeps the focus.
  const auto stop = enterOrder_.constFind(w);
  if (stop == enterOrder_.cend()) return;
  QWidget* next = resolve(*stop);
  next->setFocus();
  // Entering the grid with no current cell puts the cursor on row 0, column 1.
  if (next == grid() && grid()->currentRow() < 0) grid()->setCurrentCell(0, 1);
}

bool TdutytUntf::fieldKey(QWidget* w, QKeyEvent* e) {
  if (keys_.answer(e)) return true;
  // PageDown in either trade-name box opens the partner picker for that side.
  if (e->key() == Qt::Key_PageDown && (w == aSangho || w == bSangho)) {
    PickPartnerFor(w == aSangho);
    return true;
  }
  if (isEnter(e)) {
    // A payment box stores its amount before the check, as leaving it would.
    if (paymentBoxOf(w)) paymentLeft(static_cast<QLineEdit*>(w));
    if (!validateOnLeave(w)) {
      w->setFocus();
      return true;
    }
    doc_.documentChanged = true;
    focusNextAfter(w);
    return true;
  }
  return false;
}

bool TdutytUntf::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return TChildWindow::eventFilter(watched, event);
  auto* box = qobject_cast<QLineEdit*>(w);
  const bool payment = box && paymentBoxOf(box);
  switch (event->type()) {
    case QEvent::KeyPress:
      if (fieldKey(w, static_cast<QKeyEvent*>(event))) return true;
      break;
    case QEvent::FocusIn: {
      // Only a real entry fills an empty payment box, not the focus coming
      // back after a message box or another window.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (payment && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) paymentEntered(box);
      break;
    }
    case QEvent::FocusOut: {
      if (payment) paymentLeft(box);
      // A message box or question taking the focus (the window deactivates)
      // or a popup does not leave the field: no check then, or the check's
      // own message box would ask a second time.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      // The refocus is queued until the current focus change has finished, so the field ends up
      // with the focus instead of the widget the focus was moving to.
      if (!validateOnLeave(w)) QTimer::singleShot(0, w, [w] { w->setFocus(); });
      break;
    }
    case QEvent::MouseButtonDblClick:
      // Swallowed, so the box does its fill and does not also select a word.
      if (payment) {
        paymentDoubleClicked(box);
        return true;
      }
      break;
    default: break;
  }
  return TChildWindow::eventFilter(watched, event);
}

void TdutytUntf::keyPressEvent(QKeyEvent* event) {
  if (keys_.answer(event)) return;
  // Escape does not close the window: only the close and cancel buttons do.
  if (event->key() == Qt::Key_Escape || isEnter(event)) return;
  TChildWindow::keyPressEvent(event);
}

void TdutytUntf::insertSpecialCharacter() {
  // The focus widget and the grid cell are read before the chooser opens, because the chooser
  // takes the focus.
  QWidget* target = QApplication::focusWidget();
  THStringGrid* g = grid();
  const bool inGrid = target && (target == g || g->isAncestorOf(target));
  const int row = g->currentRow();
  const int col = g->currentColumn();
  const QString text = ChooseSpecialCharacter();
  if (text.isEmpty()) return;
  if (inGrid) {
    if (gridReadOnly() || row < 0 || col < 0) return;
    const LineField f = LineFieldAt(page_, col);
    // Only the free-text columns take a special character; numeric columns ignore it.
    const bool textColumn = f == LineField::Item || f == LineField::Standard || f == LineField::Remark ||
                            (page_ == DocumentKind::Statement && f == LineField::Unit);
    if (!textColumn) return;
    // With an editor open, the character goes in at the editor's end. Otherwise it is appended to
    // the cell's text through setCell.
    if (QLineEdit* editor = g->cellEditor()) {
      editor->end(false);
      editor->insert(text);
      return;
    }
    Reported(doc_.setCell(row, col, g->cellText(row, col) + text));
    showLines();
    return;
  }
  auto* e = qobject_cast<QLineEdit*>(target);
  if (e && takesSpecialCharacters(e)) {
    e->insert(text);
    doc_.documentChanged = true;
  }
}
