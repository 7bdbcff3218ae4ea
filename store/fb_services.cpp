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
    if (error) *error = MissingFirebirdTool(name);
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

// The user and password on a server; the embedded engine needs the user only.
QStringList credentials(const QString& name) {
  QStringList args{QStringLiteral("-user"), QStringLiteral("SYSDBA")};
  if (name.contains(QLatin1Char(':')) && !name.startsWith(QLatin1Char('/')))
    args << QStringLiteral("-password") << QStringLiteral("dbkeyword");
  return args;
}

}  // namespace

QString MissingFirebirdTool(const QString& name) {
  if (!QStandardPaths::findExecutable(name).isEmpty()) return QString();
  return QStringLiteral("Firebird의 %1 프로그램을 찾을 수 없습니다. firebird3.0-utils 꾸러미를 설치하시기 바랍니다.")
      .arg(name);
}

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

bool ShutDownDatabase(const QString& name, QString* error) {
  // -attach: wait for attachments to end and give up when some remain,
  // rather than -force, which would break them off.
  return runTool(
      QStringLiteral("gfix"),
      QStringList{QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-attach"), QStringLiteral("1")} +
          credentials(name) + QStringList{name},
      error);
}

bool BringDatabaseOnline(const QString& name, QString* error) {
  QString said;
  if (runTool(QStringLiteral("gfix"), QStringList{QStringLiteral("-online")} + credentials(name) + QStringList{name},
              &said))
    return true;
  // gfix's answer for a database that is not shut down.
  if (said.contains(QLatin1String("shutdown mode is invalid"), Qt::CaseInsensitive)) return true;
  if (error) *error = said;
  return false;
}
