#include "updater/program_replace.h"

#include <gtest/gtest.h>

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
  explicit Opened(const QList<ZipEntry>& entries) : bytes(MakeZip(entries)), archive(bytes) {
    EXPECT_EQ(VerifyUpdateArchive(bytes, TestSign(bytes), TestOnlyUpdatePublicKey(), &members), QString());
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
  // The third file's write fails as on a full disk; two are replaced by then.
  SetAtomicWriteFailureForTests(3);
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

}  // namespace
