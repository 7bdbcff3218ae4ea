// Where the program finds its files and where it keeps the books: a program
// folder installed by copying is both; a package installation (the mark in
// its folder) keeps each user's data in ~/Vistrel.
#include "common/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/settings.h"
#include "common/settings_keys.h"
#include "common/work_folder.h"
#include "widgets/web_help.h"

namespace {

TEST(ProgramFolders, ThePackageMarkAloneMovesTheDataIntoTheHome) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString exe = root.path() + QStringLiteral("/lib/vistrel");
  const QString home = root.path() + QStringLiteral("/home/kim");
  enum class Mark { None, File, Folder };
  struct Case {
    const char* what;
    Mark mark;
    QString executableFolder;
    QString homeFolder;
    ProgramFolders expected;
  } cases[] = {
      {"copied program folder", Mark::None, exe, home, {exe + "/", exe + "/", false}},
      {"package", Mark::File, exe, home, {exe + "/", home + "/Vistrel/", true}},
      {"package, folders given with a slash", Mark::File, exe + "/", home + "/", {exe + "/", home + "/Vistrel/", true}},
      {"a folder of the mark's name is no mark", Mark::Folder, exe, home, {exe + "/", exe + "/", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(exe).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(exe));
    if (c.mark == Mark::File) {
      QFile mark(exe + QLatin1Char('/') + kPackagedMark);
      ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    } else if (c.mark == Mark::Folder) {
      ASSERT_TRUE(QDir().mkpath(exe + QLatin1Char('/') + kPackagedMark));
    }
    const ProgramFolders got = ResolveProgramFolders(c.executableFolder, c.homeFolder);
    EXPECT_EQ(got.install, c.expected.install);
    EXPECT_EQ(got.data, c.expected.data);
    EXPECT_EQ(got.packaged, c.expected.packaged);
  }
}

// Of a package installation, the program files come from the install folder
// and everything the user keeps goes to the data folder.
TEST(ProgramFolders, ProgramFilesFromTheInstallFolderDataToTheDataFolder) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString install = root.path() + QStringLiteral("/usr/lib/vistrel/");
  const QString data = root.path() + QStringLiteral("/home/kim/Vistrel/");
  ASSERT_TRUE(QDir().mkpath(install) && QDir().mkpath(data));
  SetProgramFolders({install, data, true});
  struct Case {
    const char* what;
    QString path;
    QString folder;
  } cases[] = {
      {"help page", MainHelpAddress().toLocalFile(), install},
      {"work folder", WorkFolder(), data},
      {"backup folder", cfg::BackupFolderDefault(), data},
      {"data file", ProgramPath(QStringLiteral("DbData/vistrel.gdb")), data},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.path.startsWith(c.folder)) << c.what << ": " << c.path.toStdString();
  ASSERT_TRUE(
      IniWriteString(kSettingsFile, QStringLiteral("등록"), QStringLiteral("fSangho"), QStringLiteral("우리상사")));
  EXPECT_TRUE(QFile::exists(data + kSettingsFile));
  EXPECT_FALSE(QFile::exists(install + kSettingsFile));
  EXPECT_TRUE(IsPackagedProgram());
  SetProgramFolder(QString());
}

}  // namespace
