/*
 * Tests how WorkFolder resolves the work folder from the cfg::wPath setting, and how
 * RememberWorkFolder stores a new one. When the setting is empty or its folder cannot be made,
 * WorkFolder falls back to WorkData/ under the program folder. The fallback is written back only
 * when it was empty and the settings file can hold the name. RememberWorkFolder takes a file path,
 * creates the file's folder and stores it, unless that folder cannot be made or would not survive
 * a round trip through the settings file. Each test builds paths with TempProgramFolder::file.
 */
#include "common/work_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/settings_keys.h"
#include "tests/support/program_fixture.h"

namespace {

TEST(WorkFolder, EmptySettingFallsBackAndIsWrittenBack) {
  TempProgramFolder program;
  // Removing WorkData first means the fallback folder has to be created by WorkFolder, not just
  // found.
  QDir(program.file(QStringLiteral("WorkData"))).removeRecursively();
  const QString expected = program.file(QStringLiteral("WorkData/"));
  EXPECT_EQ(WorkFolder(), expected);
  EXPECT_TRUE(QFileInfo(expected).isDir());
  // An empty setting is replaced by the fallback, trailing slash included.
  EXPECT_EQ(cfg::Read(cfg::wPath, QString()), expected);
}

TEST(WorkFolder, MissingFolderIsCreatedWithItsParents) {
  TempProgramFolder program;
  const QString deep = program.file(QStringLiteral("a/b/c"));
  cfg::Write(cfg::wPath, deep);
  // The returned folder gains a trailing slash that the stored setting does not have.
  EXPECT_EQ(WorkFolder(), deep + QLatin1Char('/'));
  EXPECT_TRUE(QFileInfo(deep).isDir());
  EXPECT_EQ(cfg::Read(cfg::wPath, QString()), deep);  // setting untouched
}

TEST(WorkFolder, UncreatableFolderFallsBackWithoutWriting) {
  TempProgramFolder program;
  // A plain file named blocker makes any folder below it impossible to create.
  program.writeBytes(QStringLiteral("blocker"), "x");  // a file where a folder should be
  const QString bad = program.file(QStringLiteral("blocker/sub/"));
  cfg::Write(cfg::wPath, bad);
  // Neither the bad folder nor its parents can be made, so the result is the fallback while the
  // setting keeps the bad value.
  EXPECT_EQ(WorkFolder(), program.file(QStringLiteral("WorkData/")));
  EXPECT_EQ(cfg::Read(cfg::wPath, QString()), bad);
}

TEST(WorkFolder, RememberWritesTheFileFolder) {
  TempProgramFolder program;
  const QString file = program.file(QStringLiteral("docs/2009/invoice.Dy5"));
  // The file itself is never created; only its folder docs/2009/ is made and stored.
  EXPECT_TRUE(RememberWorkFolder(file));
  const QString folder = program.file(QStringLiteral("docs/2009/"));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(cfg::Read(cfg::wPath, QString()), folder);
  EXPECT_EQ(WorkFolder(), folder);

  // A relative name counts from the program folder, never the current directory.
  EXPECT_TRUE(RememberWorkFolder(QStringLiteral("rel/x.Gy5")));
  // rel/x.Gy5 resolves against the program folder, so the stored folder is <program>/rel/.
  EXPECT_EQ(WorkFolder(), program.file(QStringLiteral("rel/")));
}

TEST(WorkFolder, RememberRefusesWhatCannotBeAFolder) {
  TempProgramFolder program;
  const QString before = program.file(QStringLiteral("WorkData/"));
  cfg::Write(cfg::wPath, before);
  program.writeBytes(QStringLiteral("blocker"), "x");
  // The folder would sit under a regular file, so it is refused.
  EXPECT_FALSE(RememberWorkFolder(program.file(QStringLiteral("blocker/x.Dy5"))));
  EXPECT_FALSE(RememberWorkFolder(QString()));
  // Neither refused call touched the setting.
  EXPECT_EQ(cfg::Read(cfg::wPath, QString()), before);
}

TEST(WorkFolder, AFolderTheSettingsFileCannotHoldIsNeverRemembered) {
  TempProgramFolder program;
  const QString before = program.file(QStringLiteral("WorkData/"));
  cfg::Write(cfg::wPath, before);
  // A precomposed é, which the settings file cannot store so that it reads back the same.
  const QString cafe = program.file(QString::fromUtf16(u"Caf\u00E9/"));
  ASSERT_TRUE(QDir().mkpath(cafe));
  EXPECT_FALSE(RememberWorkFolder(cafe + QStringLiteral("invoice.Dy5")));
  EXPECT_EQ(cfg::Read(cfg::wPath, QString()), before);
  EXPECT_EQ(WorkFolder(), before);

  // A folder named in decomposed Hangul would come back as the syllables,
  // another folder: not remembered either.
  const QString decomposed = program.file(QString::fromUtf16(u"\u1112\u1161\u11AB/"));
  // Three conjoining jamo: reading them back would name the composed syllable, which is a
  // different folder from the one created.
  EXPECT_FALSE(RememberWorkFolder(decomposed + QStringLiteral("a.Dy5")));
  EXPECT_EQ(cfg::Read(cfg::wPath, QString()), before);
  // The same syllable written precomposed survives the settings file and is accepted.
  EXPECT_TRUE(RememberWorkFolder(program.file(QStringLiteral("한/a.Dy5"))));
}

TEST(WorkFolder, AProgramFolderTheSettingsFileCannotHoldIsNotWrittenAsTheDefault) {
  TempProgramFolder program;
  const QString cafe = program.file(QString::fromUtf16(u"Caf\u00E9/"));
  ASSERT_TRUE(QDir().mkpath(cafe));
  // From here on the program folder itself has a name the settings file cannot hold.
  SetProgramFolder(cafe);
  EXPECT_EQ(WorkFolder(), cafe + QStringLiteral("WorkData/"));
  // A second call also returns the fallback, and it still writes no setting.
  EXPECT_EQ(WorkFolder(), cafe + QStringLiteral("WorkData/"));
  EXPECT_EQ(cfg::Read(cfg::wPath, QString()), QString());
  // Exactly one Caf… folder exists, so no look-alike folder was created under a changed spelling
  // of the name.
  EXPECT_EQ(QDir(program.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral("Caf")),
            QStringList{QString::fromUtf16(u"Caf\u00E9")});
}

}  // namespace
