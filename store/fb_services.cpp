#include "store/fb_services.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "store/fb_database.h"

namespace {

// Runs one of Debian's Firebird tools to its end, without input (a tool
// that would ask a question gives up instead). False with the tool's last
// lines of output in *error.
bool runTool(const QString& name, const QStringList& arguments, QString* error) {
  // The tool shares the program's lock folder, and is not run without it.
  QString refusal;
  if (!PrepareEmbeddedEngine(&refusal)) {
    if (error) *error = refusal;
    return false;
  }
  const QString tool = QStandardPaths::findExecutable(name);
  if (tool.isEmpty()) {
    if (error)
      *error =
          QStringLiteral("%1 프로그램을 찾을 수 없습니다. firebird3.0-utils 꾸러미를 설치하시기 바랍니다.").arg(name);
    return false;
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(tool, arguments);
  if (!process.waitForStarted() || !process.waitForFinished(-1)) {
    if (error) *error = process.errorString();
    return false;
  }
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return true;
  if (error) {
    QStringList lines = QString::fromLocal8Bit(process.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (lines.size() > 6) lines.removeFirst();
    *error = lines.join(QLatin1Char('\n')).trimmed();
    if (error->isEmpty()) *error = QStringLiteral("%1: %2").arg(name).arg(process.exitCode());
  }
  return false;
}

}  // namespace

bool RestoreFromBackupFile(const QString& backupFile, const QString& target, QString* error) {
  // A backup file that ends early makes gbak ask for the next volume; without
  // input it gives up with an error.
  return runTool(QStringLiteral("gbak"),
                 {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"),
                  QStringLiteral("dbkeyword"), backupFile, target},
                 error);
}

bool FixUpLockedCopy(const QString& copy, QString* error) {
  return runTool(QStringLiteral("nbackup"), {QStringLiteral("-F"), copy}, error);
}
