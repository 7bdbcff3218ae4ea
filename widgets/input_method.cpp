#include "widgets/input_method.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "widgets/interaction.h"

namespace {

bool FcitxInUse() {
  const QByteArray module = qgetenv("QT_IM_MODULE");
  return module == "fcitx" || module == "fcitx5";
}

QDBusMessage FcitxCall(const char* method) {
  QDBusMessage m =
      QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                     QStringLiteral("org.fcitx.Fcitx.Controller1"), QString::fromLatin1(method));
  m.setAutoStartService(false);
  return m;
}

bool IsHangul(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F) || (u >= 0xA960 && u <= 0xA97F) ||
         (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xFFA0 && u <= 0xFFDC);
}

int HangulCount(const QString& text) { return int(std::count_if(text.begin(), text.end(), IsHangul)); }

// Refuses Hangul in an e-mail address, then lets the box's own validator
// (its byte limit) judge. The refusal is said once, after the edit is undone.
class NoHangulValidator : public QValidator {
 public:
  // inner: the box's validator before (owned by the box, as this one).
  NoHangulValidator(QLineEdit* box, const QValidator* inner)
      : QValidator(box), box_(box), inner_(inner), held_(box->text()) {
    // The text before an edit (while validating, the box already shows the
    // edited text): set by the program or accepted as typed.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { held_ = t; });
  }
  State validate(QString& input, int& pos) const override {
    // Only Hangul coming in is refused: an address read with Hangul from
    // older data can still be mended letter by letter.
    if (HangulCount(input) > HangulCount(held_)) {
      if (!pending_) {
        pending_ = true;
        QTimer::singleShot(0, box_, [this] {
          pending_ = false;
          ShowInfo(kHangulInEmailText);
          if (box_) box_->setFocus();
        });
      }
      return Invalid;
    }
    return inner_ ? inner_->validate(input, pos) : Acceptable;
  }

 private:
  QPointer<QLineEdit> box_;
  const QValidator* inner_;
  QString held_;
  mutable bool pending_ = false;
};

// Switches to Latin while the box has the focus and back as it leaves.
class LatinWhileFocused : public QObject {
 public:
  explicit LatinWhileFocused(QWidget* box) : QObject(box) { box->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) entered(static_cast<QFocusEvent*>(e)->reason());
    if (e->type() == QEvent::FocusOut) left(static_cast<QFocusEvent*>(e)->reason());
    return false;
  }

 private:
  // Another window (a message box, a popup) coming between is no leaving:
  // the box gets the focus back as it was.
  static bool passing(Qt::FocusReason r) { return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason; }

  void entered(Qt::FocusReason reason) {
    if (!FcitxInUse()) return;
    if (inside_ && passing(reason)) {
      SwitchInputMethodToLatin();
      return;
    }
    inside_ = true;
    restore_ = false;
    // The state is asked before the switch; the bus keeps the order, so the
    // answer is the state as the focus came in.
    QDBusPendingCall state = QDBusConnection::sessionBus().asyncCall(FcitxCall("State"), 2000);
    auto* watcher = new QDBusPendingCallWatcher(state, this);
    const int round = ++round_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, round](QDBusPendingCallWatcher* w) {
      const QDBusPendingReply<int> reply = *w;
      if (round == round_ && !reply.isError() && reply.value() == 2) restore_ = true;
      w->deleteLater();
    });
    SwitchInputMethodToLatin();
  }

  void left(Qt::FocusReason reason) {
    if (!inside_ || passing(reason)) return;
    inside_ = false;
    ++round_;
    if (restore_) SwitchInputMethodToHangul();
    restore_ = false;
  }

  bool inside_ = false;
  bool restore_ = false;
  int round_ = 0;
};

// Switches to Hangul as the focus comes in from another widget.
class HangulOnEntry : public QObject {
 public:
  explicit HangulOnEntry(QWidget* box) : QObject(box) { box->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
      if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) SwitchInputMethodToHangul();
    }
    return false;
  }
};

}  // namespace

void SwitchInputMethodToHangul() {
  if (!FcitxInUse()) return;
  QDBusConnection::sessionBus().send(FcitxCall("Activate"));
}

void SwitchInputMethodToLatin() {
  if (!FcitxInUse()) return;
  QDBusConnection::sessionBus().send(FcitxCall("Deactivate"));
}

void CommitComposition() {
  // Input methods differ in which of the two hands the composition over
  // (ibus on commit, fcitx5 on reset); the other then finds nothing left.
  QGuiApplication::inputMethod()->commit();
  QGuiApplication::inputMethod()->reset();
}

bool ContainsHangul(const QString& text) { return std::any_of(text.begin(), text.end(), IsHangul); }

void MakeLatinBox(QLineEdit* box, LatinText kind) {
  Qt::InputMethodHints hints = Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
  if (kind == LatinText::Email) hints |= Qt::ImhEmailCharactersOnly;
  if (kind == LatinText::Address) hints |= Qt::ImhUrlCharactersOnly;
  box->setInputMethodHints(hints);
  // The input method stays on for the box: it is told to type letters.
  box->setAttribute(Qt::WA_InputMethodEnabled, true);
  new LatinWhileFocused(box);
  if (kind == LatinText::Email) box->setValidator(new NoHangulValidator(box, box->validator()));
}

void MakeHangulBox(QWidget* box) { new HangulOnEntry(box); }
