// Server control over /proc: a stand-in server executable is started once,
// found and stopped; a process that will not end is reported.
#include "store/server_control.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "store/fb_database.h"
#include "tests/support/program_fixture.h"

namespace {

bool waitFor(const std::function<bool()>& condition) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > 5000) return false;
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
  return true;
}

// A copy of a system program under a name no other process has.
class StandIn {
 public:
  StandIn(const char* program, const char* prefix) {
    path_ =
        dir_.path() + QLatin1Char('/') + QLatin1String(prefix) + QString::number(QCoreApplication::applicationPid());
    EXPECT_TRUE(QFile::copy(QLatin1String(program), path_));
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  ~StandIn() {
    for (qint64 pid : FindProcessesByExe(path_)) ::kill(pid_t(pid), SIGKILL);
    SetDatabaseServerPath(QString());
  }
  const QString& path() const { return path_; }

 private:
  QTemporaryDir dir_;
  QString path_;
};

}  // namespace

TEST(ServerControl, StartsTheServerOnceAndStopsIt) {
  StandIn server("/bin/sleep", "vfbsrv");
  SetDatabaseServerPath(server.path(), {QStringLiteral("60")});
  EXPECT_EQ(DatabaseServerPath(), server.path());
  EXPECT_FALSE(IsProcessRunning(server.path()));

  StartDatabaseServer();
  ASSERT_TRUE(waitFor([&] { return IsProcessRunning(server.path()); }));
  // Matching ignores the folder and the case of the name.
  EXPECT_TRUE(IsProcessRunning(QStringLiteral("/elsewhere/") + QFileInfo(server.path()).fileName().toUpper()));

  // Already running: not started again. A start would be in the process
  // list when StartDatabaseServer returns (the start waits for the exec).
  StartDatabaseServer();
  EXPECT_EQ(FindProcessesByExe(server.path()).size(), 1);

  StopDatabaseServer();
  EXPECT_FALSE(IsProcessRunning(server.path()));
  StopDatabaseServer();  // nothing to stop
}

TEST(ServerControl, MissingServerIsNotStartedAndNothingIsSaid) {
  SetDatabaseServerPath(QStringLiteral("/nonexistent/vfbmissing"));
  StartDatabaseServer();
  EXPECT_FALSE(IsProcessRunning(QStringLiteral("/nonexistent/vfbmissing")));
  SetDatabaseServerPath(QString());
}

TEST(ServerControl, TheServerExecutableComesFromTheTestTheEnvironmentOrDebian) {
  const QByteArray saved = qgetenv("VISTREL_DB_SERVER");
  const bool wasSet = qEnvironmentVariableIsSet("VISTREL_DB_SERVER");
  struct Case {
    const char* env;  // nullptr: not set
    const char* named;
    const char* expected;
  } cases[] = {
      {nullptr, "", "/usr/sbin/firebird"},
      {"/opt/firebird/bin/firebird", "", "/opt/firebird/bin/firebird"},
      {"", "", ""},  // no server: nothing started, nothing found
      {"/opt/firebird/bin/firebird", "/tmp/vfbnamed", "/tmp/vfbnamed"},
  };
  for (const Case& c : cases) {
    if (c.env)
      qputenv("VISTREL_DB_SERVER", c.env);
    else
      qunsetenv("VISTREL_DB_SERVER");
    SetDatabaseServerPath(QString::fromLatin1(c.named));
    EXPECT_EQ(DatabaseServerPath(), QString::fromLatin1(c.expected)) << (c.env ? c.env : "(unset)");
  }
  SetDatabaseServerPath(QString());
  if (wasSet)
    qputenv("VISTREL_DB_SERVER", saved);
  else
    qunsetenv("VISTREL_DB_SERVER");
  // With no server named nothing is found running, whatever runs here.
  qputenv("VISTREL_DB_SERVER", "");
  EXPECT_FALSE(IsProcessRunning(DatabaseServerPath()));
  StartDatabaseServer();
  StopDatabaseServer();
  if (wasSet)
    qputenv("VISTREL_DB_SERVER", saved);
  else
    qunsetenv("VISTREL_DB_SERVER");
}

TEST(ServerControl, KillEndsEveryMatchingProcess) {
  StandIn program("/bin/sleep", "vfbkill");
  for (int i = 0; i < 2; ++i) QProcess::startDetached(program.path(), {QStringLiteral("60")});
  ASSERT_TRUE(waitFor([&] { return FindProcessesByExe(program.path()).size() == 2; }));
  EXPECT_TRUE(KillProcessByExe(program.path()));
  EXPECT_FALSE(IsProcessRunning(program.path()));
  EXPECT_TRUE(KillProcessByExe(program.path())) << "nothing left to end";
}

// True once the process ignores SIGTERM (bit 15 of SigIgn in its status).
static bool IgnoresTerm(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("SigIgn:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

TEST(ServerControl, KillEndsAProcessThatIgnoresTheRequestToEnd) {
  StandIn stubborn("/bin/sh", "vfbhard");
  QProcess::startDetached(stubborn.path(),
                          {QStringLiteral("-c"), QStringLiteral("trap '' TERM; while :; do sleep 1; done")});
  ASSERT_TRUE(waitFor([&] {
    const QList<qint64> pids = FindProcessesByExe(stubborn.path());
    return pids.size() == 1 && IgnoresTerm(pids.first());
  }));
  EXPECT_TRUE(KillProcessByExe(stubborn.path()));
  EXPECT_FALSE(IsProcessRunning(stubborn.path()));
}

TEST(ServerControl, ConnectionFallsBackToTheEmbeddedEngine) {
  // A "server" runs but does not serve: the connection goes embedded.
  StandIn server("/bin/sleep", "vfbdeaf");
  SetDatabaseServerPath(server.path(), {QStringLiteral("60")});
  StartDatabaseServer();
  ASSERT_TRUE(waitFor([&] { return IsProcessRunning(server.path()); }));
  TempProgramFolder folder;
  Database db;
  ASSERT_TRUE(db.connect(folder.file(QStringLiteral("DbData/vistrel.gdb")))) << db.lastError().toStdString();
  EXPECT_TRUE(db.isEmbedded());
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from PUSER")).toInt(), 1);
}
