#include "store/server_control.h"

#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <utility>

#include "store/shared_engine.h"

namespace {

const QString kDebianServer = QStringLiteral("/usr/sbin/firebird");

QString& serverPathOverride() {
  static QString path;
  return path;
}
QStringList& serverArguments() {
  static QStringList args;
  return args;
}
// The server process this run started, 0 when it started none.
qint64& startedServer() {
  static qint64 pid = 0;
  return pid;
}

QByteArray readProcFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// A zombie has finished; it only waits for its parent to collect it.
bool isZombie(const QString& dir) {
  const QByteArray stat = readProcFile(dir + QStringLiteral("/stat"));
  const int close = stat.lastIndexOf(')');
  return close >= 0 && stat.size() > close + 2 && stat.at(close + 2) == 'Z';
}

// The executable's file name; for processes whose executable link cannot be
// read (another user's), the name it was started with.
QString executableName(const QString& dir) {
  const QString exe = QFile::symLinkTarget(dir + QStringLiteral("/exe"));
  if (!exe.isEmpty()) {
    QString name = QFileInfo(exe).fileName();
    if (name.endsWith(QStringLiteral(" (deleted)"))) name.chop(10);
    return name;
  }
  const QByteArray cmdline = readProcFile(dir + QStringLiteral("/cmdline"));
  const QByteArray argv0 = cmdline.left(cmdline.indexOf('\0'));
  if (!argv0.isEmpty()) return QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
  return QString::fromLocal8Bit(readProcFile(dir + QStringLiteral("/comm"))).trimmed();
}

bool isAlive(qint64 pid) {
  const QString dir = QStringLiteral("/proc/%1").arg(pid);
  return QFileInfo::exists(dir) && !isZombie(dir);
}

constexpr int kTermWaitMs = 12000;
constexpr int kKillWaitMs = 5000;

// True when the process has ended within the time given.
bool waitForEnd(qint64 pid, int ms) {
  QElapsedTimer waited;
  waited.start();
  while (isAlive(pid) && waited.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return !isAlive(pid);
}

// Ends the process; true when it has ended.
bool endProcess(qint64 pid) {
  if (::kill(static_cast<pid_t>(pid), SIGTERM) != 0 && errno != ESRCH) return false;
  // Give it time to end, keeping the interface responsive meanwhile; the
  // database server closes its files first, which takes a second or two,
  // and gives the attachments it still has ten seconds to end.
  if (waitForEnd(pid, kTermWaitMs)) return true;
  // Firebird 3's server now and then never finishes its own shutdown
  // after SIGTERM (its threads wait on each other). By now it has ended
  // its attachments and its files are consistent on disk, so it is killed.
  if (::kill(static_cast<pid_t>(pid), SIGKILL) != 0 && errno != ESRCH) return false;
  return waitForEnd(pid, kKillWaitMs);
}

}  // namespace

QList<qint64> FindProcessesByExe(const QString& path) {
  QList<qint64> found;
  const QString wanted = QFileInfo(path).fileName().toUpper();
  if (wanted.isEmpty()) return found;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool ok = false;
    const qint64 pid = entry.toLongLong(&ok);
    if (!ok) continue;
    const QString dir = QStringLiteral("/proc/") + entry;
    if (isZombie(dir)) continue;
    if (executableName(dir).toUpper().contains(wanted)) found.append(pid);
  }
  std::sort(found.begin(), found.end());
  return found;
}

bool IsProcessRunning(const QString& path) { return !FindProcessesByExe(path).isEmpty(); }

bool KillProcessByExe(const QString& path) {
  const qint64 self = QCoreApplication::applicationPid();
  for (;;) {
    QList<qint64> pids = FindProcessesByExe(path);
    pids.removeAll(self);
    if (pids.isEmpty()) return true;
    if (!endProcess(pids.first())) return false;
  }
}

QString DatabaseServerPath() {
  if (!serverPathOverride().isEmpty()) return serverPathOverride();
  // A server installed elsewhere, or none at all (an empty value), is named
  // in the environment.
  if (qEnvironmentVariableIsSet("VISTREL_DB_SERVER")) return qEnvironmentVariable("VISTREL_DB_SERVER");
  return kDebianServer;
}

void SetDatabaseServerPath(const QString& path, const QStringList& arguments) {
  serverPathOverride() = path;
  serverArguments() = path.isEmpty() ? QStringList() : arguments;
}

void StartDatabaseServer() {
  const QString server = DatabaseServerPath();
  if (!QFileInfo(server).isFile() || IsProcessRunning(server)) return;
  QProcess process;
  process.setProgram(server);
  process.setArguments(serverArguments());
  // The server runs on its own configuration, not the one this program
  // gives its embedded engine.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (env.value(QStringLiteral("FIREBIRD")) == EngineConfigurationFolder()) env.remove(QStringLiteral("FIREBIRD"));
  process.setProcessEnvironment(env);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  qint64 pid = 0;
  if (process.startDetached(&pid)) startedServer() = pid;
}

bool StopServerStartedInVain() {
  const qint64 pid = std::exchange(startedServer(), 0);
  if (pid == 0 || !isAlive(pid)) return true;
  // Only the process this run started, and only while it still is that
  // executable (its number may have been given to another process since).
  if (!FindProcessesByExe(DatabaseServerPath()).contains(pid)) return true;
  return endProcess(pid);
}

bool StartedServerRunning() {
  const qint64 pid = startedServer();
  return pid != 0 && isAlive(pid) && FindProcessesByExe(DatabaseServerPath()).contains(pid);
}

void StopDatabaseServer() {
  const QString server = DatabaseServerPath();
  if (!IsProcessRunning(server)) return;
  KillProcessByExe(server);
}

bool IsWow64() { return false; }
int WindowsVersionCode() { return 0; }
bool IsVistaOrSeven() { return false; }
