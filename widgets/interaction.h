#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "common/outcome.h"

class QDialog;

// Everything the program asks of the person at the screen goes through one
// Interaction: message boxes with their captions, Yes/No questions, the beep,
// file and folder dialogs, opening a web address or a file with the desktop's
// application. Tests install a scripted fake (tests/support/fake_interaction.h).

// A file dialog described in full: caption, the folder it opens in, the file
// name preselected, the name filters with the one preselected, and the
// extension a name typed without one receives.
struct FileDialogRequest {
  QString caption;
  QString folder;
  QString fileName;
  QStringList filters;     // Qt name filters, e.g. "세금계산서파일 (*.Dy5 *.dy5 *.DY5)"
  int selectedFilter = 0;  // index into filters
  QString defaultSuffix;   // without the dot, e.g. "Dy5"
};

// The filter text of the Windows dialogs, "설명|*.ext|설명|*.ext", as Qt name
// filters. Names on Linux are case-sensitive, so each pattern also matches
// its extension in lower and upper case.
QStringList NameFilters(const QString& descriptionPatternPairs);

// The answer to a question with Yes, No and Cancel.
enum class QuestionReply { Yes, No, Cancel };

class Interaction {
 public:
  virtual ~Interaction() = default;
  // A message box with an OK button.
  virtual void message(const QString& caption, const QString& text, MessageIcon icon) = 0;
  // A confirmation box with Yes and No; true on Yes.
  virtual bool question(const QString& caption, const QString& text) = 0;
  // A question box with Yes, No and Cancel (closing the box is Cancel).
  virtual QuestionReply questionWithCancel(const QString& caption, const QString& text);
  virtual void beep() = 0;
  // File dialogs; an empty text when the person cancels.
  virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
  virtual QString saveFileName(const QString& caption, const QString& suggested, const QString& filter) = 0;
  virtual QString folderName(const QString& caption, const QString& folder) = 0;
  // Open and save dialogs described in full; an empty text when the person
  // cancels. The save dialog asks before it replaces a file. By default they
  // fall back on openFileName and saveFileName.
  virtual QString openFileDialog(const FileDialogRequest& request);
  virtual QString saveFileDialog(const FileDialogRequest& request);
  // The desktop's browser or the application registered for the file.
  virtual bool openUrl(const QUrl& url) = 0;
  virtual bool openFile(const QString& path) = 0;
};

// Opens a file with the desktop's application for its type (xdg-open). False
// when the desktop has none, or says it failed, within settleMs (an opener
// still running then has started the application).
bool OpenWithDesktop(const QString& path, int settleMs = 5000);

// The interaction in force (the real dialogs unless a test replaced them).
Interaction& Ui();
// Installs another interaction; nullptr returns to the real dialogs. The
// caller keeps ownership.
void SetUi(Interaction* ui);

// Information box with OK.
void ShowInfo(const QString& text);
// Message box with a caption of its own (e.g. "저장실패"), OK button.
void ShowMessage(const QString& caption, const QString& text, MessageIcon icon = MessageIcon::Information);
// Yes/No confirmation; true on Yes.
bool AskYesNo(const QString& text);
bool AskYesNo(const QString& caption, const QString& text);
// Yes/No/Cancel question.
QuestionReply AskYesNoCancel(const QString& text);
// The short beep that precedes destructive questions.
void Beep();

// Shows the notice of what window-free code did (nothing when it has none)
// and passes on whether it succeeded.
bool Reported(const Outcome& outcome);
// Shows an error of the database layer with its own message (caption "오류").
void ReportDatabaseError(const QString& message);

// Every modal child window is shown through runModal, so tests can work the
// child window (fill fields, press buttons) instead of a person. Returns the
// dialog's result code.
int runModal(QDialog* dialog);
using ModalRunner = std::function<int(QDialog*)>;
// Replaces how modal windows run; an empty runner restores QDialog::exec.
void SetModalRunner(ModalRunner runner);
