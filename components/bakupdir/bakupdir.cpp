// BakUpDir: the folder picker. Entry BakUpFoldr(top, left, height, width,
// folder) shows a folder dialog at that place and size, opened on the given
// folder (or the nearest folder above it that exists). The caller leaves a
// text on the clipboard that says what the folder is for ("자료백업"); it
// becomes the dialog's title. Afterwards the clipboard holds the chosen folder
// with a trailing "/", or "NonDir" when the person chose none.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

extern "C" Q_DECL_EXPORT void BakUpFoldr(int top, int left, int height, int width, const char* folder) {
  QClipboard* clipboard = QApplication::clipboard();
  const QString purpose = clipboard->text();
  QString start = QString::fromUtf8(folder ? folder : "").trimmed();
  while (!start.isEmpty() && !QFileInfo(start).isDir()) {
    const QString up = QFileInfo(QDir::cleanPath(start)).path();
    start = up == start ? QString() : up;
  }
  if (start.isEmpty()) start = QDir::homePath();

  QFileDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QString::fromUtf8("BakUpDir"));
  dialog.setWindowTitle(purpose.isEmpty() ? QString::fromUtf8("폴더 선택") : purpose);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setDirectory(start);
  dialog.setGeometry(left, top, width, height);

  QString chosen;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    chosen = QDir(dialog.selectedFiles().constFirst()).absolutePath();
    if (!chosen.endsWith(QLatin1Char('/'))) chosen += QLatin1Char('/');
  }
  clipboard->setText(chosen.isEmpty() ? QString::fromUtf8("NonDir") : chosen);
}
