#include "updater/program_replace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "common/atomic_file.h"
#include "tests/updater/updater_fixture.h"

namespace {

using ProgramReplacementTest = UpdaterTest;

const QList<ZipEntry> kUpdate = {
    {"Vistrel", "#!/bin/sh\necho new program\n", S_IFREG | 0755},
    {"ZidCalc.so", "new module"},
    {"UpDate", "new updater", S_IFREG | 0755},
    {"help/", {}, S_IFDIR | 0755},
    {"help/readme.txt", "new help"},
};

struct Opened {
  explicit Opened(const QList<ZipEntry>& entries) : bytes(MakeUpdate(entries)), archive(bytes) {
    EXPECT_EQ(VerifyUpdateArchive(bytes, TestSign(bytes), TestOnlyUpdatePublicKey(), kTestInstalledVersion, &members),
              QString());
  }
  QByteArray bytes;
  UpdateArchive archive;
  QList<UpdateMember> members;
};

TEST_F(ProgramReplacementTest, ReplacesProgramFilesKeepsThePreviousOnesAndNeverTouchesTheUsersData) {
  const auto before = snapshot();
  const QByteArray oldProgram = folder.readBytes("Vistrel");
  Opened update(kUpdate);
  ProgramReplacement replacement(folder.path());
  QString error;
  ASSERT_TRUE(replacement.apply(update.archive, update.members, &error)) << error.toStdString();

  EXPECT_EQ(folder.readBytes("Vistrel"), QByteArray("#!/bin/sh\necho new program\n"));
  EXPECT_TRUE(QFileInfo(folder.file("Vistrel")).isExecutable()) << "a replaced program keeps its mode";
  EXPECT_EQ(folder.readBytes("ZidCalc.so"), QByteArray("new module"));
  EXPECT_TRUE(QFileInfo(folder.file("UpDate")).isExecutable()) << "a new executable is executable";
  EXPECT_FALSE(QFileInfo(folder.file("help/readme.txt")).isExecutable());
  EXPECT_EQ(folder.readBytes("help/readme.txt"), QByteArray("new help"));
  // The previous files are kept; new ones have nothing to keep.
  EXPECT_EQ(folder.readBytes("UpDate.old/Vistrel"), oldProgram);
  EXPECT_EQ(folder.readBytes("UpDate.old/ZidCalc.so"), QByteArray("old module"));
  EXPECT_FALSE(QFileInfo::exists(folder.file("UpDate.old/UpDate")));
  // The user's data is as it was.
  const auto after = snapshot();
  for (const char* data :
       {"DbData/vistrel.gdb", "VistrelCfg.ini", "WorkData/2024-001.Dy5", "BakUp/Vistrel7.Zip", "dojang.bmp"})
    EXPECT_EQ(after.value(data), before.value(data)) << data;

  replacement.discardPrevious();
  EXPECT_FALSE(QFileInfo::exists(folder.file("UpDate.old")));
  EXPECT_EQ(folder.readBytes("Vistrel"), QByteArray("#!/bin/sh\necho new program\n"));
}

TEST_F(ProgramReplacementTest, RestorePutsTheFolderBackByteForByte) {
  const auto before = snapshot();
  Opened update(kUpdate);
  ProgramReplacement replacement(folder.path());
  QString error;
  ASSERT_TRUE(replacement.apply(update.archive, update.members, &error));
  ASSERT_NE(snapshot(), before);
  ASSERT_TRUE(replacement.restore(&error)) << error.toStdString();
  const auto after = snapshot();
  EXPECT_EQ(after, before) << SnapshotDifference(before, after).toStdString();
}

TEST_F(ProgramReplacementTest, AFailureHalfWayUndoesWhatWasDone) {
  const auto before = snapshot();
  Opened update(kUpdate);
  ProgramReplacement replacement(folder.path());
  QString error;
  // The third file's write fails as on a full disk; the journal is written
  // and two files are replaced by then.
  SetAtomicWriteFailureForTests(4);
  const bool applied = replacement.apply(update.archive, update.members, &error);
  SetAtomicWriteFailureForTests(0);
  EXPECT_FALSE(applied);
  EXPECT_TRUE(error.startsWith(QStringLiteral("프로그램 파일을 바꾸지 못했습니다: UpDate"))) << error.toStdString();
  const auto after = snapshot();
  EXPECT_EQ(after, before) << SnapshotDifference(before, after).toStdString();
}

TEST_F(ProgramReplacementTest, AFolderInThePlaceOfAFileOrALinkedFolderIsRefusedWithNothingChanged) {
  ASSERT_TRUE(QDir().mkpath(folder.file("ZidCalc.so.d")));
  QTemporaryDir outside;
  ASSERT_TRUE(QFile::link(outside.path(), folder.file("linked")));
  const auto before = snapshot();
  struct Case {
    const char* what;
    QList<ZipEntry> entries;
  } cases[] = {
      {"folder in the place of a file", {{"Vistrel", "new"}, {"ZidCalc.so.d", "a file"}}},
      {"a linked folder leads out", {{"Vistrel", "new"}, {"linked/evil.so", "outside"}}},
  };
  for (const Case& c : cases) {
    Opened update(c.entries);
    ProgramReplacement replacement(folder.path());
    QString error;
    EXPECT_FALSE(replacement.apply(update.archive, update.members, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    const auto after = snapshot();
    EXPECT_EQ(after, before) << c.what << ": " << SnapshotDifference(before, after).toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(outside.path() + QStringLiteral("/evil.so")));
}

// The updater killed at a chosen point while it replaces files (and, for
// the state without a journal, while it keeps the previous ones): the next
// start finds the journal and puts the folder back as it was when any file
// may still be old, or completes the update when every file is new. The
// kept previous files go only with a completed or undone update.
TEST_F(ProgramReplacementTest, AnUpdateKilledAtAnyPointIsRolledBackOrCompletedAtTheNextStart) {
  const QByteArray archive = MakeUpdate(kUpdate);
  QList<UpdateMember> members;
  ASSERT_EQ(VerifyUpdateArchive(archive, TestSign(archive), TestOnlyUpdatePublicKey(), kTestInstalledVersion, &members),
            QString());
  int files = 0;
  for (const UpdateMember& m : members) files += m.folder ? 0 : 1;
  ASSERT_EQ(files, 5);
  const auto programOf = [this] {
    auto all = snapshot();
    all.remove(kRegistryFile);  // where the report for the program is left
    return all;
  };
  const auto before = programOf();
  for (int killedAfter = -1; killedAfter <= files; ++killedAfter) {
    SCOPED_TRACE(killedAfter);
    ASSERT_TRUE(KillUpdaterAt(folder.path(), archive, killedAfter));
    ASSERT_TRUE(QFileInfo::exists(folder.file(kUpdateJournalName)));
    ASSERT_NE(programOf(), before) << "the kill left an unfinished update";
    // An updater that still runs (it holds the folder's lock) is left alone.
    {
      const UpdateFolderLock running(folder.path());
      ASSERT_TRUE(running.held());
      EXPECT_EQ(RecoverUnfinishedUpdate(folder.path()), UpdateRecovery::Busy);
      EXPECT_TRUE(QFileInfo::exists(folder.file(kUpdateJournalName)));
    }
    if (killedAfter == -1) {
      EXPECT_EQ(RecoverUnfinishedUpdate(folder.path()), UpdateRecovery::Completed);
      EXPECT_EQ(folder.readBytes("Vistrel"), QByteArray("#!/bin/sh\necho new program\n"));
      EXPECT_EQ(folder.readBytes("UpDate"), QByteArray("new updater"));
      EXPECT_EQ(folder.readBytes("help/readme.txt"), QByteArray("new help"));
      EXPECT_EQ(folder.readBytes("Vistrel.version"), kTestNewVersion.toLatin1() + "\n");
      EXPECT_FALSE(QFileInfo::exists(folder.file(kPreviousFolder)));
      EXPECT_FALSE(QFileInfo::exists(folder.file(kUpdateJournalName)));
      EXPECT_EQ(TakeUpdateReport(), QString());
      // Back to the old program for the next kill point.
      for (const char* name : {"Vistrel", "ZidCalc.so", "UpDate", "help/readme.txt", "Vistrel.version"})
        QFile::remove(folder.file(name));
      QDir(folder.file("help")).removeRecursively();
      put(QStringLiteral("Vistrel"), programLeaving(QStringLiteral("old-started")), 0755);
      put(QStringLiteral("ZidCalc.so"), "old module", 0644);
    } else {
      EXPECT_EQ(RecoverUnfinishedUpdate(folder.path()), UpdateRecovery::RolledBack);
      EXPECT_EQ(TakeUpdateReport(), kInterruptedUpdateText);
    }
    const auto after = programOf();
    EXPECT_EQ(after, before) << SnapshotDifference(before, after).toStdString();
    EXPECT_EQ(RecoverUnfinishedUpdate(folder.path()), UpdateRecovery::Nothing);
  }
}

// Stale previous files of a finished update go with the next update, but
// never while a journal says an update is unfinished: that update is rolled
// back first, then the new one installs over the old files.
TEST_F(ProgramReplacementTest, TheNextUpdateFinishesAnInterruptedOneBeforeItKeepsFilesOfItsOwn) {
  const auto before = snapshot();
  ASSERT_TRUE(KillUpdaterAt(folder.path(), MakeUpdate(kUpdate), 2));
  Opened second({{"Vistrel", "second program", S_IFREG | 0755}});
  ProgramReplacement replacement(folder.path());
  QString error;
  ASSERT_TRUE(replacement.apply(second.archive, second.members, &error)) << error.toStdString();
  EXPECT_EQ(folder.readBytes("UpDate.old/Vistrel"),
            before.value("Vistrel").mid(before.value("Vistrel").indexOf(':') + 1))
      << "the previous file kept is the old program, not the half-installed one";
  EXPECT_EQ(folder.readBytes("ZidCalc.so"), QByteArray("old module"));
  EXPECT_FALSE(QFileInfo::exists(folder.file("help/readme.txt")));
  EXPECT_EQ(TakeUpdateReport(), QString()) << "the program this update starts need not be started again";
  ASSERT_TRUE(replacement.restore(&error)) << error.toStdString();
  auto after = snapshot();
  after.remove(kRegistryFile);
  auto expected = before;
  expected.remove(kRegistryFile);
  EXPECT_EQ(after, expected) << SnapshotDifference(expected, after).toStdString();
}

}  // namespace
