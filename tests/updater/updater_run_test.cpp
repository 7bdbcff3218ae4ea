#include "updater/updater_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "common/program_folder.h"
#include "tests/updater/updater_fixture.h"
#include "updater/update_archive.h"

namespace {

bool waitForFile(const QString& path, int ms = 20000) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    if (QFileInfo::exists(path)) return true;
    QThread::msleep(20);
  }
  return QFileInfo::exists(path);
}

class UpdaterRunTest : public UpdaterTest {
 protected:
  int run(int startWaitMs = 20000) {
    UpdaterOptions options;
    options.trustedKey = TestOnlyUpdatePublicKey();
    options.installedVersion = kTestInstalledVersion;
    options.programEndFd = -1;
    options.startWaitMs = startWaitMs;
    return RunUpdater(options);
  }
  // Everything but what the run itself leaves: the report and the marks of
  // started programs.
  QMap<QString, QByteArray> filesOfTheProgram() const {
    auto all = snapshot();
    all.remove(kRegistryFile);
    all.remove(QStringLiteral("old-started"));
    return all;
  }
};

// A new program that says it has started, as the program does once its
// main window is up. It leaves its own mark first: the updater ends as soon
// as the program has said so, and a mark written after that could still be
// on its way when the test looks.
const QByteArray kConfirmingProgram =
    "#!/bin/sh\necho new > \"$(dirname \"$0\")/new-started\"\n: > \"$(dirname \"$0\")/UpDate.old/started\"\n";

TEST_F(UpdaterRunTest, AnUpdateWhoseProgramStartsIsKeptAndThePreviousFilesGo) {
  handOver(MakeUpdate({{"Vistrel", kConfirmingProgram, S_IFREG | 0755}, {"ZidCalc.so", "new module"}}));
  const auto before = snapshot();
  EXPECT_EQ(run(), kUpdateInstalled);
  EXPECT_EQ(folder.readBytes("Vistrel"), kConfirmingProgram);
  EXPECT_EQ(folder.readBytes("ZidCalc.so"), QByteArray("new module"));
  EXPECT_TRUE(QFileInfo::exists(folder.file("new-started")));
  EXPECT_FALSE(QFileInfo::exists(folder.file("old-started")));
  EXPECT_FALSE(QFileInfo::exists(folder.file("UpDate.old")));
  EXPECT_EQ(TakeUpdateReport(), QString());
  const auto after = snapshot();
  for (const char* data : {"DbData/vistrel.gdb", "VistrelCfg.ini", "WorkData/2024-001.Dy5", "BakUp/Vistrel7.Zip",
                           "dojang.bmp", "Vistrelv.zip"})
    EXPECT_EQ(after.value(data), before.value(data)) << data;
}

TEST_F(UpdaterRunTest, ANewProgramThatDoesNotStartIsUndoneAndThePreviousProgramRunsAgain) {
  struct Case {
    const char* what;
    QByteArray program;
    int startWaitMs;
  } cases[] = {
      {"ends at once", "#!/bin/sh\nexit 3\n", 20000},
      {"never says it started", "#!/bin/sh\nexec sleep 600\n", 1000},
  };
  for (const Case& c : cases) {
    handOver(MakeUpdate({{"Vistrel", c.program, S_IFREG | 0755}, {"help/readme.txt", "new help"}}));
    const auto before = filesOfTheProgram();
    EXPECT_EQ(run(c.startWaitMs), kUpdateRefused) << c.what;
    const auto after = filesOfTheProgram();
    EXPECT_EQ(after, before) << c.what << ": " << SnapshotDifference(before, after).toStdString();
    EXPECT_TRUE(waitForFile(folder.file("old-started"))) << c.what << ": the previous program runs again";
    EXPECT_EQ(TakeUpdateReport(), kNewProgramFailedText) << c.what;
    QFile::remove(folder.file("old-started"));
  }
}

TEST_F(UpdaterRunTest, AnArchiveChangedAfterTheProgramCheckedItIsNotInstalled) {
  const QByteArray good = MakeUpdate({{"Vistrel", kConfirmingProgram, S_IFREG | 0755}});
  const QByteArray other = MakeUpdate({{"Vistrel", "#!/bin/sh\necho other\n", S_IFREG | 0755}});
  handOver(other, TestSign(good));
  const auto before = filesOfTheProgram();
  EXPECT_EQ(run(), kUpdateRefused);
  const auto after = filesOfTheProgram();
  EXPECT_EQ(after, before) << SnapshotDifference(before, after).toStdString();
  EXPECT_EQ(TakeUpdateReport(), kUpdateRefusedText.arg(kBadSignatureText));
  EXPECT_TRUE(waitForFile(folder.file("old-started")));
}

// Of a package installation, the updater touches nothing: not the data
// folder (where a copied program's update may wait), not the program.
TEST_F(UpdaterRunTest, ThePackagedUpdaterRefusesAndChangesNothing) {
  handOver(MakeUpdate({{"Vistrel", kConfirmingProgram, S_IFREG | 0755}}));
  const auto before = snapshot();
  QTemporaryDir install;
  ASSERT_TRUE(install.isValid());
  SetProgramFolders({install.path(), folder.path(), true});
  EXPECT_EQ(run(), kUpdateRefused);
  QThread::msleep(300);
  const auto after = snapshot();
  EXPECT_EQ(after, before) << SnapshotDifference(before, after).toStdString();
  EXPECT_TRUE(QDir(install.path()).isEmpty());
}

TEST_F(UpdaterRunTest, TheUpdaterWaitsUntilTheProgramHasEnded) {
  handOver(MakeUpdate({{"Vistrel", kConfirmingProgram, S_IFREG | 0755}}));
  const auto before = filesOfTheProgram();
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  UpdaterOptions options;
  options.trustedKey = TestOnlyUpdatePublicKey();
  options.installedVersion = kTestInstalledVersion;
  options.programEndFd = ends[0];
  options.programEndWaitMs = 300;
  // The program still holds its end: nothing happens.
  EXPECT_EQ(RunUpdater(options), kProgramDidNotEnd);
  EXPECT_EQ(filesOfTheProgram(), before);
  EXPECT_EQ(TakeUpdateReport(), kProgramDidNotEndText);
  // The program has ended.
  ::close(ends[1]);
  options.programEndWaitMs = 20000;
  EXPECT_EQ(RunUpdater(options), kUpdateInstalled);
  ::close(ends[0]);
  EXPECT_EQ(folder.readBytes("Vistrel"), kConfirmingProgram);
}

// The updater built for tests (it trusts the test key), started as the
// program starts it, installs the built program over an old one and the new
// program starts from the program folder.
class UpdaterProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = dir.path() + QLatin1Char('/');
    program = root + QStringLiteral("program/");
    for (const char* sub : {"run", "home", "program/DbData", "program/WorkData", "program/BakUp"})
      ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(sub)));
    QFile::setPermissions(root + QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("home"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("run"));
  }
  void TearDown() override {
    if (updater.state() != QProcess::NotRunning) {
      updater.kill();
      updater.waitForFinished(5000);
    }
    for (pid_t pid : runningFrom(program + QStringLiteral("Vistrel"))) stop(pid);
  }
  // Processes whose executable is path.
  static QList<pid_t> runningFrom(const QString& path) {
    QList<pid_t> out;
    for (const QFileInfo& p : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      bool number = false;
      const pid_t pid = pid_t(p.fileName().toInt(&number));
      if (number && QFileInfo(p.filePath() + QStringLiteral("/exe")).symLinkTarget() == path && alive(pid)) out << pid;
    }
    return out;
  }
  static bool alive(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
  }
  static void stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    QDeadlineTimer deadline(20000);
    while (alive(pid) && !deadline.hasExpired()) QThread::msleep(50);
    if (alive(pid)) ::kill(pid, SIGKILL);
  }
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void put(const QString& name, const QByteArray& bytes, bool executable = false) {
    QFile f(program + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
  }

  QTemporaryDir dir;
  QString root, program;
  QProcessEnvironment env;
  QProcess updater;
};

TEST_F(UpdaterProcess, InstallsTheNewProgramAndTheNewProgramStarts) {
  const QByteArray builtProgram = bytesOf(BuiltProgramFolder() + QStringLiteral("Vistrel"));
  ASSERT_FALSE(builtProgram.isEmpty());
  put(QStringLiteral("Vistrel"), "#!/bin/sh\necho old > \"$(dirname \"$0\")/old-started\"\n", true);
  put(QStringLiteral("UpDate"), bytesOf(QStringLiteral(VISTREL_TEST_UPDATER)), true);
  put(QStringLiteral("DbData/vistrel.gdb"), bytesOf(BuiltProgramFolder() + QStringLiteral("DbData/vistrel.gdb")));
  put(QStringLiteral("VistrelCfg.ini"), "[ZipList]\r\nZipName=Vistrelv.zip\r\nExeName=Vistrel\r\n");
  put(QStringLiteral("Norvane.reg"),
      "[ZipList]\r\nfInifile=VistrelCfg.ini\r\nexefile=" + QFile::encodeName(program) + "Vistrel\r\n");
  put(QStringLiteral("WorkData/2024-001.Dy5"), "a stored document");
  const QByteArray archive =
      MakeUpdate({{"Vistrel", builtProgram, S_IFREG | 0755, true}, {"help/readme.txt", "new help"}},
                 QStringLiteral("9999.0"));  // newer than the built updater's own version
  put(QStringLiteral("Vistrelv.zip"), archive);
  put(QStringLiteral("Vistrelv.zip.sig"), TestSign(archive));

  // Started as the program starts it: its input is a pipe the program holds
  // until it ends.
  updater.setProcessEnvironment(env);
  updater.setWorkingDirectory(program);
  updater.start(program + QStringLiteral("UpDate"), {});
  ASSERT_TRUE(updater.waitForStarted(10000));
  EXPECT_FALSE(updater.waitForFinished(300));
  EXPECT_NE(bytesOf(program + QStringLiteral("Vistrel")), builtProgram) << "the updater waits while the program runs";
  updater.closeWriteChannel();  // the program has ended
  ASSERT_TRUE(updater.waitForFinished(120000)) << "the updater ends once the new program has started";
  EXPECT_EQ(updater.exitCode(), kUpdateInstalled) << updater.readAllStandardError().toStdString();

  EXPECT_EQ(bytesOf(program + QStringLiteral("Vistrel")), builtProgram);
  EXPECT_EQ(bytesOf(program + QStringLiteral("help/readme.txt")), QByteArray("new help"));
  EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("UpDate.old")));
  EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("old-started")));
  // The user's data stays where it was (the new program, which already runs,
  // may write its own database and settings; the tests with programs that
  // write nothing compare them byte for byte).
  EXPECT_EQ(bytesOf(program + QStringLiteral("WorkData/2024-001.Dy5")), QByteArray("a stored document"));
  EXPECT_TRUE(QFileInfo::exists(program + QStringLiteral("DbData/vistrel.gdb")));
  EXPECT_EQ(runningFrom(program + QStringLiteral("Vistrel")).size(), 1) << "the new program runs";
}

}  // namespace
