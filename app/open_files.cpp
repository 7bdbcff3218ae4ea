#include "app/open_files.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "common/today.h"
#include "documents/document_file.h"
#include "documents/quotation_file.h"
#include "editors/quotation_editor.h"
#include "registers/ledger_page.h"
#include "store/session.h"
#include "widgets/interaction.h"

namespace {

void tell(const QString& text, const QString& file) { ShowInfo(text + QStringLiteral("\n\n") + file); }

// A file the readers refuse, in the editors' words.
void refuse(const QString& refusal) { ShowMessage(QStringLiteral("열기실패"), refusal, MessageIcon::Warning); }

}  // namespace

FileOpener::FileOpener(Session& session, QWidget* mainWindow, QObject* parent)
    : QObject(parent), session_(session), main_(mainWindow) {}

void FileOpener::open(const QStringList& files) {
  for (const QString& file : files)
    if (!file.isEmpty()) pending_ << QFileInfo(file).absoluteFilePath();
  // Out of the caller's handler (a socket's, the start-up's) first.
  if (ready_) QTimer::singleShot(0, this, &FileOpener::openPending);
}

void FileOpener::ready() {
  ready_ = true;
  QTimer::singleShot(0, this, &FileOpener::openPending);
}

void FileOpener::openPending() {
  if (opening_) return;  // the files follow the one open now
  opening_ = true;
  while (!pending_.isEmpty()) {
    const QString file = pending_.takeFirst();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != main_) {
      tell(kWindowOpenText, file);
      continue;
    }
    if (!QFileInfo(file).isFile()) {
      tell(kFileNotFoundText, file);
      continue;
    }
    // A file the editor would refuse opens nothing: the refusal is shown
    // over the main window, with no empty editor or ledger behind it.
    DocumentKind kind;
    QString refusal;
    if (DocumentFilePageOf(file, &kind)) {
      OpenedDocumentFile opened;
      if (LoadDocumentFile(file, kind, &opened, &refusal))
        OpenDocumentLedger(session_, main_, kind, file);
      else
        refuse(refusal);
    } else if (IsQuotationFileName(file)) {
      Quotation quotation;
      if (ReadQuotationFile(file, Today(), &quotation, &refusal))
        OpenQuotationEditor(session_, main_, file);
      else
        refuse(refusal);
    } else {
      tell(kFileKindUnknownText, file);
    }
  }
  opening_ = false;
}
