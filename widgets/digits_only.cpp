#include "widgets/digits_only.h"

#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

class DigitsOnlyFilter : public QValidator {
 public:
  DigitsOnlyFilter(QLineEdit* box, const QString& marks) : QValidator(box), marks_(marks), shown_(box->text()) {
    box->installEventFilter(this);
    box->setInputMethodHints(box->inputMethodHints() | Qt::ImhPreferNumbers);
    if (!box->inputMask().isEmpty() || box->validator()) return;
    // The text the box shows, whichever way it got there, is what the next
    // edit is compared with.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    box->setValidator(this);
  }

  State validate(QString& input, int&) const override {
    return strangers(input) <= strangers(shown_) ? Acceptable : Invalid;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::InputMethod) return true;
    if (event->type() == QEvent::InputMethodQuery) {
      auto* query = static_cast<QInputMethodQueryEvent*>(event);
      if (!(query->queries() & Qt::ImEnabled)) return false;
      // The box answers the rest of the question; the input method stays out.
      watched->event(event);
      query->setValue(Qt::ImEnabled, false);
      return true;
    }
    return false;
  }

 private:
  int strangers(const QString& text) const {
    int n = 0;
    for (QChar c : text)
      if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !marks_.contains(c)) ++n;
    return n;
  }

  QString marks_;
  QString shown_;
};

}  // namespace

void MakeDigitsOnly(QLineEdit* box, const QString& marks) { new DigitsOnlyFilter(box, marks); }
