#include "app/open_files.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "common/interaction.h"
#include "documents/document_file.h"
#include "documents/quotation_file.h"
#include "registers/ledger_page.h"
#include "registers/quotation_editor.h"

namespace {

void tell(const QString& text, const QString& file) { ShowInfo(text + QStringLiteral("\n\n") + file); }

}  // namespace

FileOpener::FileOpener(QWidget* mainWindow, QObject* parent) : QObject(parent), main_(mainWindow) {}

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
    DocumentKind kind;
    if (DocumentFilePageOf(file, &kind)) {
      OpenDocumentLedger(main_, kind, file);
    } else if (IsQuotationFileName(file)) {
      OpenQuotationEditor(main_, file);
    } else {
      tell(kFileKindUnknownText, file);
    }
  }
  opening_ = false;
}
