#pragma once
#include "widgets/interaction.h"

// The interaction of a run with nobody at the screen: a program started by
// another program (the tests' and benchmarks' writers and restorers) or a
// session that is ending. No dialog opens, file dialogs are cancelled,
// nothing is opened on the desktop; messages go to standard error or
// nowhere, and every question gets the one answer given.
class Unattended : public Interaction {
 public:
  enum class Messages { ToStandardError, Dropped };
  explicit Unattended(Messages messages = Messages::ToStandardError, bool answer = false)
      : messages_(messages), answer_(answer) {}
  void message(const QString& caption, const QString& text, MessageIcon icon) override;
  bool question(const QString&, const QString&) override { return answer_; }
  void beep() override {}
  QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString folderName(const QString&, const QString&) override { return {}; }
  bool openUrl(const QUrl&) override { return false; }
  bool openFile(const QString&) override { return false; }
  // Whether a message was given (with nobody there, a message means
  // something went wrong).
  bool told() const { return told_; }

 private:
  Messages messages_;
  bool answer_;
  bool told_ = false;
};
