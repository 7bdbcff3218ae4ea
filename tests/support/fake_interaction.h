#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>
#include <vector>

#include "tests/support/qt_printers.h"
#include "widgets/interaction.h"

// A scripted stand-in for the person at the screen. Questions are answered
// from a queue in order; every message, question, beep and opened address is
// recorded. A question or dialog the script did not expect fails the test,
// and so does a scripted answer, file or window still unused when the fake
// is destroyed.
class FakeInteraction : public Interaction {
 public:
  struct Event {
    enum Kind { Message, Question, Beep, OpenUrl, OpenFile } kind;
    QString caption;
    QString text;
  };

  FakeInteraction();            // installs itself
  ~FakeInteraction() override;  // restores the real dialogs and modal runner

  // Script.
  void answer(bool yes) { answers_.push_back(yes); }
  void answers(std::initializer_list<bool> all) { answers_.insert(answers_.end(), all); }
  void chooseFile(const QString& path) { files_.push_back(path); }
  // The answer to the next Yes/No/Cancel question.
  void reply(QuestionReply r) { replies_.push_back(r); }
  // The next modal window is worked by this function; its return is the
  // dialog's result.
  void onModal(std::function<int(QDialog*)> work) { modals_.push_back(std::move(work)); }
  // The next modal window, which must be a Window, is shown, made active and
  // worked by work; its result is the window's own.
  template <class Window>
  void onModalWindow(std::function<void(Window&)> work) {
    onModal([work](QDialog* d) {
      auto* w = qobject_cast<Window*>(d);
      EXPECT_NE(w, nullptr) << "another window than expected";
      if (!w) return 0;
      w->show();
      QApplication::setActiveWindow(w);
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      work(*w);
      return w->result();
    });
  }

  // Record.
  const std::vector<Event>& events() const { return events_; }
  std::vector<Event> messages() const;  // message boxes only
  QStringList questionTexts() const;
  QStringList messageTexts() const;
  int beeps() const;
  // The open and save dialogs described in full, in the order shown.
  struct FileDialog {
    bool save;
    FileDialogRequest request;
  };
  const std::vector<FileDialog>& fileDialogs() const { return fileDialogs_; }
  bool scriptUsedUp() const { return answers_.empty() && replies_.empty() && files_.empty() && modals_.empty(); }
  void clear() { events_.clear(); }

  void message(const QString& caption, const QString& text, MessageIcon icon) override;
  bool question(const QString& caption, const QString& text) override;
  QuestionReply questionWithCancel(const QString& caption, const QString& text) override;
  void beep() override;
  QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& suggested, const QString& filter) override;
  QString folderName(const QString& caption, const QString& folder) override;
  QString openFileDialog(const FileDialogRequest& request) override;
  QString saveFileDialog(const FileDialogRequest& request) override;
  bool openUrl(const QUrl& url) override;
  bool openFile(const QString& path) override;

 private:
  QString nextFile(const QString& what);
  std::deque<bool> answers_;
  std::deque<QuestionReply> replies_;
  std::deque<QString> files_;
  std::deque<std::function<int(QDialog*)>> modals_;
  std::vector<Event> events_;
  std::vector<FileDialog> fileDialogs_;
};
