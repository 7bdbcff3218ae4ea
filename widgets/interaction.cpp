/*
 * Implements the Interaction interface with real Qt dialogs, along with the free functions through
 * which messages, questions, file dialogs and modal windows are routed. Ui returns the interaction
 * installed with SetUi, or a function-local DesktopInteraction when none is set. ShowInfo,
 * ShowMessage, AskYesNo, AskYesNoCancel, Beep and Reported all call through Ui, so a replacement
 * takes effect on their next call. runModal likewise calls the installed ModalRunner when it is
 * non-empty, and QDialog::exec otherwise. OpenWithDesktop starts xdg-open and waits a bounded time
 * for it to end.
 */
#include "widgets/interaction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace {

// The interaction used when none is installed; each dialog is parented to the active window, which
// is null when no window of the program is active, giving a top-level dialog.
class DesktopInteraction final : public Interaction {
 public:
  void message(const QString& caption, const QString& text, MessageIcon icon) override {
    QMessageBox box(toIcon(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }
  // Yes and No are custom buttons so their captions are Korean; anything but a click on Yes,
  // including closing the box, makes clickedButton differ from yes and gives false.
  bool question(const QString& caption, const QString& text) override {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("예(&Y)"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("아니오(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
  }
  void beep() override { QApplication::beep(); }
  QString openFileName(const QString& caption, const QString& folder, const QString& filter) override {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
  }
  QString saveFileName(const QString& caption, const QString& suggested, const QString& filter) override {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
  }
  QString folderName(const QString& caption, const QString& folder) override {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
  }
  // Overrides the base fallbacks so the whole request, including the preselected filter, default
  // suffix and file name, reaches one QFileDialog.
  QString openFileDialog(const FileDialogRequest& request) override {
    return runFileDialog(request, QFileDialog::AcceptOpen);
  }
  QString saveFileDialog(const FileDialogRequest& request) override {
    return runFileDialog(request, QFileDialog::AcceptSave);
  }
  bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
  bool openFile(const QString& path) override { return OpenWithDesktop(path); }

 private:
  // Open mode accepts only an existing file, save mode any name; an out-of-range selectedFilter
  // falls back to the first filter through QStringList::value, and a cancelled dialog or an empty
  // selection yields an empty string.
  static QString runFileDialog(const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), r.caption, r.folder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.filters.isEmpty()) {
      dialog.setNameFilters(r.filters);
      dialog.selectNameFilter(r.filters.value(r.selectedFilter, r.filters.first()));
    }
    if (!r.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
  }
  // MessageIcon::None maps to NoIcon; Error becomes Qt's Critical icon.
  static QMessageBox::Icon toIcon(MessageIcon icon) {
    switch (icon) {
      case MessageIcon::Information: return QMessageBox::Information;
      case MessageIcon::Warning: return QMessageBox::Warning;
      case MessageIcon::Error: return QMessageBox::Critical;
      case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
  }
};

}  // namespace

// Without xdg-open on the path, Qt's own opener decides the result; otherwise a local loop waits
// at most settleMs, ignoring user input, and only a normal exit with code 0 within that time is
// reported as success.
bool OpenWithDesktop(const QString& path, int settleMs) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  // The process lives on its own when it outlasts the wait (an opener that
  // runs the application in the foreground).
  auto* process = new QProcess(qApp);
  // Shared with the handlers by shared_ptr because they can run after this function has returned,
  // when the opener outlives the wait.
  struct Ended {
    bool done = false;
    bool ok = false;
  };
  auto ended = std::make_shared<Ended>();
  QEventLoop wait;
  // The QPointer becomes null once the stack loop is destroyed, so a late finished or error signal
  // skips quit instead of touching a dead object.
  QPointer<QEventLoop> waiting(&wait);
  QObject::connect(process, &QProcess::finished, process, [process, ended, waiting](int code, QProcess::ExitStatus st) {
    ended->done = true;
    ended->ok = st == QProcess::NormalExit && code == 0;
    if (waiting) waiting->quit();
    process->deleteLater();
  });
  // Only a failure to start ends the wait here, leaving ok false; other errors are left to the
  // finished handler.
  QObject::connect(process, &QProcess::errorOccurred, process, [process, ended, waiting](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    ended->done = true;
    if (waiting) waiting->quit();
    process->deleteLater();
  });
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(opener, {path});
  // The timeout uses the loop as its context, so it is dropped once the loop is gone.
  QTimer::singleShot(settleMs, &wait, &QEventLoop::quit);
  // If a handler already ran, its quit came before exec and would be lost, so the loop would
  // otherwise sit out the full settleMs.
  if (!ended->done) wait.exec(QEventLoop::ExcludeUserInputEvents);
  // done still false means the opener outlived the wait, which counts as success.
  return ended->done ? ended->ok : true;
}

// Cancel has RejectRole, so Esc or closing the box, as well as the Cancel button, leaves
// clickedButton equal to neither yes nor no and gives Cancel.
QuestionReply Interaction::questionWithCancel(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* yes = box.addButton(QStringLiteral("예(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("아니오(&N)"), QMessageBox::NoRole);
  box.addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.exec();
  if (box.clickedButton() == yes) return QuestionReply::Yes;
  if (box.clickedButton() == no) return QuestionReply::No;
  return QuestionReply::Cancel;
}

// Fallback: the filters are joined with ";;" into Qt's single filter string; selectedFilter,
// defaultSuffix and fileName are dropped.
QString Interaction::openFileDialog(const FileDialogRequest& r) {
  return openFileName(r.caption, r.folder, r.filters.join(QStringLiteral(";;")));
}

QString Interaction::saveFileDialog(const FileDialogRequest& r) {
  // With a file name the suggestion is the folder joined with it, e.g. "/tmp" and "a.Dy5" give
  // "/tmp/a.Dy5"; without one, just the folder.
  const QString suggested = r.fileName.isEmpty() ? r.folder : QDir(r.folder).filePath(r.fileName);
  return saveFileName(r.caption, suggested, r.filters.join(QStringLiteral(";;")));
}

// Splits on '|' into description/pattern pairs, ignoring an unpaired last part; each extension
// after the last dot is added as written, lowercased and uppercased, without duplicates.
// "Data|*.Dy5;*.txt" gives "Data (*.Dy5 *.dy5 *.DY5 *.txt *.TXT)". A pattern without a dot has dot
// -1, so the whole pattern counts as the extension.
QStringList NameFilters(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const int dot = pattern.lastIndexOf(QLatin1Char('.'));
      const QString stem = pattern.left(dot + 1);
      const QString extension = pattern.mid(dot + 1);
      for (const QString& e : {extension, extension.toLower(), extension.toUpper()})
        if (!patterns.contains(stem + e)) patterns << stem + e;
    }
    filters << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(QLatin1Char(' ')));
  }
  return filters;
}

namespace {

// The interaction installed by SetUi; not owned here, null when none is installed.
Interaction*& current() {
  static Interaction* ui = nullptr;
  return ui;
}

// Empty until SetModalRunner installs a function.
ModalRunner& modalRunner() {
  static ModalRunner runner;
  return runner;
}

}  // namespace

// The desktop interaction is built on the first call and lives until the program exits.
Interaction& Ui() {
  static DesktopInteraction desktop;
  return current() ? *current() : desktop;
}

void SetUi(Interaction* ui) { current() = ui; }

void ShowInfo(const QString& text) { Ui().message(kInfoCaption, text, MessageIcon::Information); }

void ShowMessage(const QString& caption, const QString& text, MessageIcon icon) { Ui().message(caption, text, icon); }

bool AskYesNo(const QString& text) { return Ui().question(kQuestionCaption, text); }

// An empty notice shows nothing; the result is outcome.ok either way.
bool Reported(const Outcome& outcome) {
  if (!outcome.notice.isEmpty()) ShowMessage(outcome.notice.caption, outcome.notice.text, outcome.notice.icon);
  return outcome.ok;
}

void ReportDatabaseError(const QString& message) { Reported(Outcome::Refused(DatabaseErrorNotice(message))); }

bool AskYesNo(const QString& caption, const QString& text) { return Ui().question(caption, text); }

QuestionReply AskYesNoCancel(const QString& text) { return Ui().questionWithCancel(kQuestionCaption, text); }

void Beep() { Ui().beep(); }

// Callers receive whatever code the runner returns in place of exec.
int runModal(QDialog* dialog) {
  if (modalRunner()) return modalRunner()(dialog);
  return dialog->exec();
}

// An empty function restores plain exec, because runModal tests the runner for emptiness.
void SetModalRunner(ModalRunner runner) { modalRunner() = std::move(runner); }
