// ZidCalc: the calculator component. Entry dCalculate() shows the calculator
// window modally over the active window and returns when it is closed.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calc_engine.h"

namespace {

// A modal calculator window with a read-only display over a grid of buttons. Clicks and keys both
// become a button object name passed to press, which drives the CalcEngine and then redraws the
// display from engine_.display().
class CalcDialog : public QDialog {
 public:
  explicit CalcDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromUtf8("ZidCalc"));
    setWindowTitle(QString::fromUtf8("ZID 계산기"));
    setFont(QFont(QString::fromUtf8("굴림"), 9));

    display_ = new QLineEdit(this);
    display_->setObjectName(QString::fromUtf8("Display"));
    display_->setReadOnly(true);
    // The display never takes focus, so every key press reaches the dialog's keyPressEvent.
    display_->setFocusPolicy(Qt::NoFocus);
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setMinimumHeight(34);
    // An ignored width lets the button grid, not the text, set the window width.
    display_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QFont big(QString::fromUtf8("굴림"), 14);
    big.setBold(true);
    display_->setFont(big);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    struct Key {
      const char* text;
      const char* name;
      int row, col, span;
    };
    // clang-format off
    static const Key keys[] = {
        {"7", "Key7", 0, 0, 1}, {"8", "Key8", 0, 1, 1}, {"9", "Key9", 0, 2, 1}, {"÷", "KeyDiv", 0, 3, 1}, {"%", "KeyPercent", 0, 4, 1},
        {"4", "Key4", 1, 0, 1}, {"5", "Key5", 1, 1, 1}, {"6", "Key6", 1, 2, 1}, {"×", "KeyMul", 1, 3, 1}, {"←", "KeyBack", 1, 4, 1},
        {"1", "Key1", 2, 0, 1}, {"2", "Key2", 2, 1, 1}, {"3", "Key3", 2, 2, 1}, {"−", "KeySub", 2, 3, 1}, {"CE", "KeyCE", 2, 4, 1},
        {"±", "KeyNeg", 3, 0, 1}, {"0", "Key0", 3, 1, 1}, {".", "KeyPoint", 3, 2, 1}, {"+", "KeyAdd", 3, 3, 1}, {"C", "KeyC", 3, 4, 1},
        {"복사", "KeyCopy", 4, 0, 2}, {"=", "KeyEq", 4, 2, 3},
    };
    // clang-format on
    for (const Key& k : keys) {
      auto* b = new QPushButton(QString::fromUtf8(k.text), this);
      b->setObjectName(QString::fromLatin1(k.name));
      // No button takes focus or becomes the default, so Space cannot re-press a clicked button,
      // and Return and Enter reach keyPressEvent as "=".
      b->setFocusPolicy(Qt::NoFocus);
      b->setAutoDefault(false);
      // Wide keys also cover the 4-pixel gaps they span: "=" is 3 × 48 + 2 × 4 = 152 pixels, level
      // with three single keys plus their gaps.
      b->setFixedSize(k.span * 48 + (k.span - 1) * 4, 30);
      const QString name = b->objectName();
      // The name is copied into the lambda, and clicks go through the same press path as the
      // keyboard.
      connect(b, &QPushButton::clicked, this, [this, name] { press(name); });
      grid->addWidget(b, k.row, k.col, 1, k.span);
    }

    auto* box = new QVBoxLayout(this);
    box->addWidget(display_);
    box->addLayout(grid);
    // The window is fixed to its laid-out size, so it cannot be resized.
    setFixedSize(sizeHint());
    refresh();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // This is checked before the letter keys because Ctrl+C has key() Key_C and would otherwise
    // clear everything.
    if (e->matches(QKeySequence::Copy)) {
      press(QString::fromUtf8("KeyCopy"));
      return;
    }
    const int key = e->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
      // Qt::Key_0 to Key_9 are consecutive, giving the names "Key0" to "Key9".
      press(QString::fromUtf8("Key") + QChar('0' + (key - Qt::Key_0)));
      return;
    }
    switch (key) {
      case Qt::Key_Period:
      case Qt::Key_Comma: press(QString::fromUtf8("KeyPoint")); return;
      case Qt::Key_Plus: press(QString::fromUtf8("KeyAdd")); return;
      case Qt::Key_Minus: press(QString::fromUtf8("KeySub")); return;
      case Qt::Key_Asterisk: press(QString::fromUtf8("KeyMul")); return;
      case Qt::Key_Slash: press(QString::fromUtf8("KeyDiv")); return;
      case Qt::Key_Percent: press(QString::fromUtf8("KeyPercent")); return;
      case Qt::Key_Equal:
      case Qt::Key_Return:
      case Qt::Key_Enter: press(QString::fromUtf8("KeyEq")); return;
      case Qt::Key_Backspace: press(QString::fromUtf8("KeyBack")); return;
      case Qt::Key_Delete: press(QString::fromUtf8("KeyCE")); return;
      case Qt::Key_C: press(QString::fromUtf8("KeyC")); return;
      default: break;
    }
    QDialog::keyPressEvent(e);  // Escape closes the window
  }

 private:
  void press(const QString& name) {
    // "KeyC" is also four characters long; only the digit test at index 3 keeps it out of this
    // branch.
    if (name.size() == 4 && name[3].isDigit())
      engine_.digit(name[3].digitValue());
    else if (name == QLatin1String("KeyPoint"))
      engine_.point();
    else if (name == QLatin1String("KeyAdd"))
      engine_.op(QLatin1Char('+'));
    else if (name == QLatin1String("KeySub"))
      engine_.op(QLatin1Char('-'));
    else if (name == QLatin1String("KeyMul"))
      engine_.op(QLatin1Char('*'));
    else if (name == QLatin1String("KeyDiv"))
      engine_.op(QLatin1Char('/'));
    else if (name == QLatin1String("KeyEq"))
      engine_.equals();
    else if (name == QLatin1String("KeyPercent"))
      engine_.percent();
    else if (name == QLatin1String("KeyNeg"))
      engine_.negate();
    else if (name == QLatin1String("KeyBack"))
      engine_.backspace();
    else if (name == QLatin1String("KeyCE"))
      engine_.clearEntry();
    else if (name == QLatin1String("KeyC"))
      engine_.clearAll();
    else if (name == QLatin1String("KeyCopy") && !engine_.hasError())
      QApplication::clipboard()->setText(engine_.plainValue());
    // Every press, copy included, ends in a redraw; copy does nothing while an error is shown.
    refresh();
  }

  void refresh() { display_->setText(engine_.display()); }

  QLineEdit* display_;
  CalcEngine engine_;
};

}  // namespace

// Exported with C linkage. The dialog lives on the stack, parented to the active window (or to
// none if no window is active), and exec blocks until it closes, so each call starts a new engine.
extern "C" Q_DECL_EXPORT void dCalculate() {
  CalcDialog dialog(QApplication::activeWindow());
  dialog.exec();
}
