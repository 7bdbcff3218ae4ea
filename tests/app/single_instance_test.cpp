// The single-instance guard with real processes: the built program, and this
// test executable running the program's start-up as a later or as the running
// copy (the two DISABLED_ cases below, started only by the tests here).

#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "app/mainf.h"
#include "app/program.h"
#include "common/interaction.h"
#include "common/splash.h"
#include "documents/dutyt_untf.h"
#include "registers/ledger_page.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/private_runtime.h"
#include "tests/support/program_fixture.h"

namespace {

void report(const QString& line) {
  std::printf("@@ %s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

Tmainf* mainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<Tmainf*>(w)) return m;
  return nullptr;
}

// A copy started while another runs: it says so and returns without a window.
TEST(InstanceChild, DISABLED_LaterCopy) {
  FakeInteraction ui;
  RecordedShell shell;
  QTimer::singleShot(0, [] {
    if (mainWindow()) report(QStringLiteral("WINDOW"));
  });
  const int rc = RunProgram();
  for (const auto& m : ui.messages()) report(QStringLiteral("MESSAGE ") + m.caption + QLatin1Char('|') + m.text);
  report(QStringLiteral("RETURNED %1 splash %2 calls %3")
             .arg(rc)
             .arg(CurrentSplash() ? 1 : 0)
             .arg(shell.calls.join(QLatin1Char(','))));
}

// The running copy: minimises its window, reports READY, and reports RESTORED
// once a later copy has brought it back; then it closes.
TEST(InstanceChild, DISABLED_RunningCopy) {
  FakeInteraction ui;
  RecordedShell shell;
  QTimer poll;
  int phase = 0, ticks = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Tmainf* w = mainWindow();
    if (++ticks > 1000) {
      report(QStringLiteral("TIMEOUT"));
      if (w) w->close();
      poll.stop();
      return;
    }
    if (!w || !w->isVisible()) return;
    if (phase == 0) {
      w->showMinimized();
      phase = 1;
      report(QStringLiteral("READY"));
    } else if (phase == 1 && !w->isMinimized()) {
      phase = 2;
      report(QStringLiteral("RESTORED"));
      poll.stop();
      w->close();
    }
  });
  poll.start(20);
  report(QStringLiteral("RETURNED %1").arg(RunProgram()));
}

// The program with a database (a copy of the delivered one), the tax invoice
// ledger and a new tax invoice open over it, each modal as a person has
// them; reports EDITOR once the editor is up, then every message a person
// would have been shown, and what RunProgram returned.
TEST(InstanceChild, DISABLED_EditorOpen) {
  TempProgramFolder folder;
  FakeInteraction ui;
  SetModalRunner({});
  QTimer poll;
  int phase = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Tmainf* w = mainWindow();
    if (!w || !w->isVisible() || !Shell().isConnected || !Shell().isConnected()) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (phase == 0 && !modal) {
      phase = 1;
      QTimer::singleShot(0, w->dutybil, &QAction::trigger);
    } else if (phase == 1 && modal) {
      if (auto* ledger = modal->findChild<TLedgerPage*>()) {
        phase = 2;
        QTimer::singleShot(0, ledger, &TLedgerPage::AppBtnClick);
      }
    } else if (phase == 2 && qobject_cast<TdutytUntf*>(modal)) {
      phase = 3;
      poll.stop();
      report(QStringLiteral("EDITOR"));
    }
  });
  poll.start(20);
  const int rc = RunProgram();
  for (const QString& m : ui.messageTexts()) report(QStringLiteral("MESSAGE ") + m);
  report(QStringLiteral("RETURNED %1").arg(rc));
}

// A private desktop session for the processes of one test.
class TwoCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = dir.path() + QLatin1Char('/');
    for (const char* sub : {"run", "home", "program"}) ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(sub)));
    QFile::setPermissions(root + QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("home"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("run"));
    socket = root + QStringLiteral("run/") + SingleInstance::socketFileName(kApplicationTitle);
  }
  void TearDown() override {
    for (QProcess* p : processes) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
  }

  QProcess* start(const QString& program, const QStringList& args) {
    auto* p = new QProcess;
    processes.push_back(p);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(program, args);
    EXPECT_TRUE(p->waitForStarted(10000)) << program.toStdString();
    return p;
  }
  // This test executable, running one of the child cases above.
  QProcess* startChild(const char* role) {
    return start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=InstanceChild.DISABLED_") + QString::fromLatin1(role)});
  }
  // The built program, from a program folder of its own (no database unless
  // asked for: then a copy of the delivered empty one).
  QProcess* startProgram(bool withDatabase = false) {
    const QString exe = root + QStringLiteral("program/Vistrel");
    EXPECT_TRUE(QFile::copy(BuiltProgramFolder() + QStringLiteral("Vistrel"), exe));
    if (withDatabase) {
      EXPECT_TRUE(QDir().mkpath(root + QStringLiteral("program/DbData")));
      EXPECT_TRUE(QFile::copy(BuiltProgramFolder() + QStringLiteral("DbData/vistrel.gdb"),
                              root + QStringLiteral("program/DbData/vistrel.gdb")));
    }
    return start(exe, {});
  }
  // True once the process catches SIGTERM (the database client library is in
  // use) and has the database file open; through a database server the file
  // is not open in the process: then a few seconds after the start.
  static bool waitForOpenDatabase(QProcess* p, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    const QString proc = QStringLiteral("/proc/%1/").arg(p->processId());
    auto catchesTerm = [&] {
      QFile status(proc + QStringLiteral("status"));
      if (!status.open(QIODevice::ReadOnly)) return false;
      for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
          return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
      return false;
    };
    auto fileOpen = [&] {
      for (const QFileInfo& fd : QDir(proc + QStringLiteral("fd")).entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget().endsWith(QLatin1String("/vistrel.gdb"))) return true;
      return false;
    };
    while (clock.elapsed() < ms && p->state() == QProcess::Running) {
      if (catchesTerm() && (fileOpen() || clock.elapsed() > 5000)) return true;
      QThread::msleep(50);
    }
    return false;
  }

  static QStringList reports(QProcess* p) {
    QStringList out;
    for (const QString& line : QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("@@ "))) out << line.mid(3);
    return out;
  }
  static bool waitForReport(QProcess* p, const QString& what, QStringList& seen, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      p->waitForReadyRead(100);
      seen << reports(p);
      if (seen.contains(what)) return true;
      if (p->state() == QProcess::NotRunning) {
        seen << reports(p);
        return seen.contains(what);
      }
    }
    return false;
  }
  static bool waitForSocket(const QString& path, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      if (QFileInfo::exists(path)) return true;
      QThread::msleep(50);
    }
    return false;
  }

  QTemporaryDir dir;
  QString root, socket;
  QProcessEnvironment env;
  std::vector<QProcess*> processes;
};

const QString kMessage = QStringLiteral("MESSAGE  확인!!| 프로그램이 이미 실행중입니다.");

TEST_F(TwoCopies, ALaterCopyOfTheBuiltProgramEndsWithTheMessage) {
  QProcess* first = startProgram();
  ASSERT_TRUE(waitForSocket(socket)) << "the running program claims the title";

  QProcess* later = startChild("LaterCopy");
  ASSERT_TRUE(later->waitForFinished(20000));
  EXPECT_EQ(later->exitCode(), 0);
  const QStringList said = reports(later);
  EXPECT_EQ(said, QStringList({kMessage, QStringLiteral("RETURNED 0 splash 0 calls ")}))
      << "no start-up strip, no window, no server start";
  EXPECT_EQ(first->state(), QProcess::Running) << "the first copy runs on";
}

TEST_F(TwoCopies, TheRunningCopyIsRestoredAndALeftOverSocketIsTakenOver) {
  // A program that ended abnormally leaves its socket behind.
  QProcess* crashed = startProgram();
  ASSERT_TRUE(waitForSocket(socket));
  crashed->kill();
  ASSERT_TRUE(crashed->waitForFinished(10000));
  ASSERT_TRUE(QFileInfo::exists(socket));

  QProcess* running = startChild("RunningCopy");
  QStringList runningSaid;
  ASSERT_TRUE(waitForReport(running, QStringLiteral("READY"), runningSaid))
      << runningSaid.join(QLatin1Char('\n')).toStdString();

  QProcess* later = startChild("LaterCopy");
  ASSERT_TRUE(later->waitForFinished(20000));
  EXPECT_TRUE(reports(later).contains(kMessage));

  ASSERT_TRUE(waitForReport(running, QStringLiteral("RESTORED"), runningSaid))
      << runningSaid.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(running->waitForFinished(20000));
  runningSaid << reports(running);
  EXPECT_TRUE(runningSaid.contains(QStringLiteral("RETURNED 0")));
  EXPECT_EQ(running->exitCode(), 0);
}

// A log-out or shut-down ends the program with SIGTERM: the main window closes
// through its exit sequence and the process ends by itself, also once the
// database client library (which catches the signal) is in use.
TEST_F(TwoCopies, TerminationClosesTheProgramThroughItsExitSequence) {
  QProcess* program = startProgram(true);
  ASSERT_TRUE(waitForOpenDatabase(program)) << "the program opens its database";
  program->terminate();
  ASSERT_TRUE(program->waitForFinished(20000)) << "the program runs on after SIGTERM";
  EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program->exitCode(), 0);
}

// SIGTERM while the tax invoice editor is open over its ledger: the windows
// close one after the other, the exit sequence runs, nobody is asked or told
// anything and the process ends by itself.
TEST_F(TwoCopies, TerminationWithTheEditorOpenClosesEveryWindowWithoutMessages) {
  QProcess* program = startChild("EditorOpen");
  QStringList said;
  ASSERT_TRUE(waitForReport(program, QStringLiteral("EDITOR"), said, 60000))
      << said.join(QLatin1Char('\n')).toStdString();
  program->terminate();
  ASSERT_TRUE(program->waitForFinished(30000)) << "the program waits for something after SIGTERM";
  said << reports(program);
  EXPECT_EQ(said, QStringList({QStringLiteral("EDITOR"), QStringLiteral("RETURNED 0")}));
  EXPECT_EQ(program->exitCode(), 0);
}

}  // namespace

// Without a runtime folder the socket lives in the user's private folder,
// never under a name in /tmp that another user could take first; when that
// folder is not the user's own, the copy runs without a socket.
TEST(SingleInstanceFolder, WithoutARuntimeFolderTheSocketIsInTheUsersPrivateFolder) {
  PrivateRuntimeForTest env;
  qunsetenv("XDG_RUNTIME_DIR");
  const QString folder = env.home() + QStringLiteral("/.cache/vistrel");
  {
    SingleInstance first(kApplicationTitle);
    EXPECT_EQ(first.socketPath(), folder + QLatin1Char('/') + SingleInstance::socketFileName(kApplicationTitle));
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(QFileInfo(first.socketPath()).exists());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    SingleInstance later(kApplicationTitle);
    EXPECT_FALSE(later.claim());
  }
  // The folder made open to others (or by another user, or as a link): no
  // socket in it.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
  SingleInstance copy(kApplicationTitle);
  EXPECT_TRUE(copy.socketPath().isEmpty());
  EXPECT_TRUE(copy.claim());
  EXPECT_FALSE(copy.askRunningToRaise());
}
