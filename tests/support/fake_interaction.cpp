/*
 * Stands in for the user interface in tests: messages, questions, beeps and opened URLs or files
 * are recorded in one ordered event list, and questions, file dialogs and modal windows are
 * answered from queues the test fills beforehand, each taken from the front. The constructor
 * installs the object as the interface and as the runner of modal windows, and the destructor
 * removes both. A request whose queue is empty fails the test and gets a refusal; an entry left
 * unused fails it at destruction.
 */
#include "tests/support/fake_interaction.h"

#include <gtest/gtest.h>

FakeInteraction::FakeInteraction() {
  SetUi(this);
  SetModalRunner([this](QDialog* dialog) -> int {
    if (modals_.empty()) {
      ADD_FAILURE() << "unexpected modal window: " << dialog->metaObject()->className();
      return QDialog::Rejected;
    }
    // The script is moved out and popped before it runs, so a window it opens in turn takes the
    // next script rather than this one.
    auto work = std::move(modals_.front());
    modals_.pop_front();
    return work(dialog);
  });
}

FakeInteraction::~FakeInteraction() {
  SetUi(nullptr);
  SetModalRunner({});
  // A scripted answer, file or window that was never asked for means the
  // flow under test did not happen; assertions inside an unused window's
  // script never ran.
  if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " scripted answer(s) never asked for";
  if (!replies_.empty()) ADD_FAILURE() << replies_.size() << " scripted reply(ies) never asked for";
  if (!files_.empty()) ADD_FAILURE() << files_.size() << " scripted file choice(s) never asked for";
  if (!modals_.empty()) ADD_FAILURE() << modals_.size() << " scripted window(s) never opened";
}

std::vector<FakeInteraction::Event> FakeInteraction::messages() const {
  std::vector<Event> out;
  for (const Event& e : events_)
    if (e.kind == Event::Message) out.push_back(e);
  return out;
}

QStringList FakeInteraction::questionTexts() const {
  QStringList out;
  for (const Event& e : events_)
    if (e.kind == Event::Question) out << e.text;
  return out;
}

QStringList FakeInteraction::messageTexts() const {
  QStringList out;
  for (const Event& e : events_)
    if (e.kind == Event::Message) out << e.text;
  return out;
}

int FakeInteraction::beeps() const {
  int n = 0;
  // Each beep event adds one, as the comparison converts to 0 or 1.
  for (const Event& e : events_) n += e.kind == Event::Beep;
  return n;
}

void FakeInteraction::message(const QString& caption, const QString& text, MessageIcon) {
  events_.push_back({Event::Message, caption, text});
}

bool FakeInteraction::question(const QString& caption, const QString& text) {
  events_.push_back({Event::Question, caption, text});
  // The question is recorded before the queue is checked, so an unexpected one still appears in
  // questionTexts.
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return false;
  }
  bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

QuestionReply FakeInteraction::questionWithCancel(const QString& caption, const QString& text) {
  events_.push_back({Event::Question, caption, text});
  // Questions with a cancel choice take their replies from a queue of their own, apart from the
  // yes/no answers.
  if (replies_.empty()) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return QuestionReply::Cancel;
  }
  const QuestionReply r = replies_.front();
  replies_.pop_front();
  return r;
}

void FakeInteraction::beep() { events_.push_back({Event::Beep, {}, {}}); }

QString FakeInteraction::nextFile(const QString& what) {
  // Open, save and folder dialogs share this one queue, so the test lists its choices in the order
  // the dialogs appear.
  if (files_.empty()) {
    ADD_FAILURE() << "unexpected " << what.toStdString();
    return {};
  }
  QString f = files_.front();
  files_.pop_front();
  return f;
}

QString FakeInteraction::openFileName(const QString&, const QString&, const QString&) {
  return nextFile(QStringLiteral("open-file dialog"));
}

QString FakeInteraction::saveFileName(const QString&, const QString&, const QString&) {
  return nextFile(QStringLiteral("save-file dialog"));
}

QString FakeInteraction::openFileDialog(const FileDialogRequest& request) {
  // The request is kept with a flag, true for saving, so a test can check what the dialog was
  // asked for.
  fileDialogs_.push_back({false, request});
  return nextFile(QStringLiteral("open-file dialog"));
}

QString FakeInteraction::saveFileDialog(const FileDialogRequest& request) {
  fileDialogs_.push_back({true, request});
  return nextFile(QStringLiteral("save-file dialog"));
}

QString FakeInteraction::folderName(const QString&, const QString&) {
  return nextFile(QStringLiteral("folder dialog"));
}

bool FakeInteraction::openUrl(const QUrl& url) {
  events_.push_back({Event::OpenUrl, {}, url.toString()});
  return true;
}

bool FakeInteraction::openFile(const QString& path) {
  events_.push_back({Event::OpenFile, {}, path});
  return true;
}
