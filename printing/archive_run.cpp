/*
 * Runs one period archive from a window. It asks for the PDF path with the Ui save dialog, shows a
 * window-modal progress dialog while WritePeriodArchive writes, then reports the outcome. The
 * progress callback is the only link between the writer and the dialog: it moves the bar,
 * processes events so the cancel button can be pressed, and returns false to stop once the run is
 * cancelled.
 */
#include "printing/archive_run.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

#include "common/work_folder.h"
#include "printing/print_run.h"
#include "widgets/child_window.h"
#include "widgets/interaction.h"

ArchiveOutcome RunPeriodArchive(const Session& session, QWidget* over, const PeriodArchiveRequest& request) {
  const QFileInfo suggested(SuggestedPdfPath(request.title));
  FileDialogRequest dialog;
  dialog.caption = QStringLiteral("PDF보관");
  dialog.folder = suggested.absolutePath();
  dialog.fileName = suggested.fileName();
  dialog.filters = {QStringLiteral("PDF 파일 (*.pdf)")};
  dialog.defaultSuffix = QStringLiteral("pdf");
  const QString path = Ui().saveFileDialog(dialog);
  // An empty path from the dialog counts as cancelled, and no progress window is shown.
  if (path.isEmpty()) return ArchiveOutcome::Cancelled;
  const int total = int(request.fcds.size());
  QProgressDialog progress(QStringLiteral("PDF로 보관하는 중입니다..."), QStringLiteral("취소"), 0, total, over);
  progress.setObjectName(kArchiveProgressName);
  progress.setWindowTitle(QStringLiteral("PDF보관"));
  progress.setWindowModality(Qt::WindowModal);
  // A minimum duration of 0 shows the dialog at once instead of after Qt's usual delay.
  progress.setMinimumDuration(0);
  progress.setValue(0);
  QString error;
  const ArchiveOutcome outcome = WritePeriodArchive(
      session, request, path,
      [&progress](int done, int) {
        progress.setValue(done);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
      },
      &error);
  // The progress window is closed before any notice or warning appears over the window.
  progress.reset();
  switch (outcome) {
    case ArchiveOutcome::Written:
      RememberWorkFolder(path);
      // Without a window given, the notice goes over the active window.
      ShowSavedNotice(over ? over->window() : QApplication::activeWindow(), PdfSavedText(path));
      break;
    case ArchiveOutcome::Failed: ShowMessage(QStringLiteral("저장실패"), error, MessageIcon::Warning); break;
    case ArchiveOutcome::Cancelled: break;
  }
  return outcome;
}
