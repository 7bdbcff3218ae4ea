// The data folder of a package installation made at the first start, the
// books that existed never replaced, the install folder never written; and
// the command line the program, its help and its manual page agree on.
#include "app/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "app/batch_commands.h"
#include "app/command_line.h"
#include "tests/support/program_fixture.h"
#include "tests/support/update_fixture.h"

namespace {

mode_t ModeOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

bool Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An install folder with its template and a user's home, in a temporary
// folder.
class PackagedFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    folders = {root.path() + QStringLiteral("/usr/lib/vistrel/"), root.path() + QStringLiteral("/home/kim/Vistrel/"),
               true};
    ASSERT_TRUE(Write(folders.install + kDatabaseTemplate, "the delivered empty database"));
    ASSERT_TRUE(Write(folders.install + kPackagedMark, ""));
    ASSERT_TRUE(QDir().mkpath(home()));
  }
  QString home() const { return root.path() + QStringLiteral("/home/kim"); }
  QString data(const QString& relative) const { return folders.data + relative; }

  QTemporaryDir root;
  ProgramFolders folders;
};

TEST_F(PackagedFolders, TheFirstStartMakesThePrivateBooksFromTheTemplateAndLaterStartsKeepThem) {
  const auto install = FolderSnapshot(folders.install);
  ASSERT_EQ(PrepareDataFolder(folders), QString());
  for (const char* folder : {"", "DbData", "WorkData", "BakUp"}) {
    EXPECT_TRUE(QFileInfo(data(QString::fromLatin1(folder))).isDir()) << folder;
    EXPECT_EQ(ModeOf(data(QString::fromLatin1(folder))), mode_t(0700)) << folder;
  }
  QFile books(data(QStringLiteral("DbData/vistrel.gdb")));
  ASSERT_TRUE(books.open(QIODevice::ReadOnly));
  EXPECT_EQ(books.readAll(), QByteArray("the delivered empty database"));
  EXPECT_EQ(ModeOf(books.fileName()), mode_t(0600));
  EXPECT_EQ(FolderSnapshot(folders.install), install) << "the install folder is never written";

  // The user's books, settings and own choice of modes stay as they are.
  ASSERT_TRUE(Write(books.fileName(), "the user's books"));
  ASSERT_TRUE(Write(data(QStringLiteral("VistrelCfg.ini")), "[등록]"));
  ASSERT_TRUE(QFile::setPermissions(data(QStringLiteral("WorkData")), QFile::ReadOwner | QFile::WriteOwner |
                                                                          QFile::ExeOwner | QFile::ReadGroup |
                                                                          QFile::ExeGroup));
  const auto kept = FolderSnapshot(folders.data);
  ASSERT_EQ(PrepareDataFolder(folders), QString());
  EXPECT_EQ(FolderSnapshot(folders.data), kept) << SnapshotDifference(kept, FolderSnapshot(folders.data)).toStdString();
}

// Where books existed (or may exist on a drive that is not there), nothing
// is made and the start stops with the reason.
TEST_F(PackagedFolders, WhereBooksExistedTheEmptyDatabaseIsNeverPutInTheirPlace) {
  const QString books = data(QStringLiteral("DbData/vistrel.gdb"));
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QString reasonStart;
  } cases[] = {
      {"the books are a link to a drive that is not mounted",
       [&] {
         QDir().mkpath(data(QStringLiteral("DbData")));
         QFile::link(QStringLiteral("/media/usb-missing/vistrel.gdb"), books);
       },
       books},
      {"the data folder is a link that leads nowhere",
       [&] { QFile::link(QStringLiteral("/media/usb-missing/Vistrel"), QDir::cleanPath(folders.data)); },
       QDir::cleanPath(folders.data)},
      {"a database kept by a restore",
       [&] { Write(data(QStringLiteral("DbData/vistrel-before-restore-20240131-101500.gdb")), "books"); },
       kRestoreTracesText.arg(books).section(QLatin1Char('\n'), 0, 0)},
      {"a restore's work folder", [&] { QDir().mkpath(data(QStringLiteral("DbData/.vistrel-restore-ab12/new"))); },
       kRestoreTracesText.arg(books).section(QLatin1Char('\n'), 0, 0)},
      {"the data folder's name is a file", [&] { Write(QDir::cleanPath(folders.data), "a file"); },
       kNotAFolderText.arg(QDir::cleanPath(folders.data))},
      {"the template is gone", [&] { QFile::remove(folders.install + kDatabaseTemplate); },
       kTemplateMissingText.arg(folders.install + kDatabaseTemplate)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(home()).removeRecursively();
    QDir().mkpath(home());
    ASSERT_TRUE(Write(folders.install + kDatabaseTemplate, "the delivered empty database"));
    c.arrange();
    const auto before = FolderSnapshot(home());
    const QString reason = PrepareDataFolder(folders);
    EXPECT_TRUE(reason.startsWith(c.reasonStart)) << reason.toStdString();
    const QFileInfo made(books);
    EXPECT_FALSE(made.exists() && !made.isSymLink()) << "no database was put in place";
    EXPECT_EQ(FolderSnapshot(home()), before) << SnapshotDifference(before, FolderSnapshot(home())).toStdString();
  }
}

TEST_F(PackagedFolders, ACopiedProgramFolderIsLeftAsItIs) {
  const ProgramFolders copied{folders.data, folders.data, false};
  EXPECT_EQ(PrepareDataFolder(copied), QString());
  EXPECT_FALSE(QFileInfo::exists(folders.data)) << "nothing made";
}

// The built program laid out as the package lays it out, started by a user
// whose home has no books yet: a batch command finds them made; with the
// data folder a link to a drive that is not there, it stops with the
// reason in one line and makes nothing. (The document file is the one the
// package test prints.)
TEST_F(PackagedFolders, TheInstalledProgramMakesTheBooksOfAFreshHomeAtItsFirstCommand) {
  ASSERT_TRUE(
      QFile::copy(BuiltProgramFolder() + QStringLiteral("Vistrel"), folders.install + QStringLiteral("Vistrel")));
  QFile::remove(folders.install + kDatabaseTemplate);
  ASSERT_TRUE(
      QFile::copy(BuiltProgramFolder() + QStringLiteral("DbData/vistrel.gdb"), folders.install + kDatabaseTemplate));
  const auto install = FolderSnapshot(folders.install);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  env.remove(QStringLiteral("FIREBIRD_LOCK"));
  p.setProcessEnvironment(env);
  const QString out = root.path() + QStringLiteral("/kim.pdf");
  const QStringList print{QStringLiteral("--print-pdf"), QStringLiteral(VISTREL_SOURCE_DIR "/tests/package/kim.Dy5"),
                          out};
  const QString dataFolder = QDir::cleanPath(folders.data);
  ASSERT_TRUE(QFile::link(QStringLiteral("/media/usb-missing/Vistrel"), dataFolder));
  p.start(folders.install + QStringLiteral("Vistrel"), print);
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString refusal = QString::fromLocal8Bit(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), kBatchFailed);
  EXPECT_TRUE(refusal.startsWith(dataFolder)) << refusal.toStdString();
  EXPECT_EQ(refusal.count(QLatin1Char('\n')), 1) << refusal.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out));
  EXPECT_EQ(QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Vistrel")});

  ASSERT_TRUE(QFile::remove(dataFolder));
  p.start(folders.install + QStringLiteral("Vistrel"), print);
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), kBatchOk) << p.readAllStandardError().toStdString();
  EXPECT_TRUE(QFileInfo(out).size() > 0);
  EXPECT_EQ(ModeOf(data(QStringLiteral("DbData/vistrel.gdb"))), mode_t(0600));
  EXPECT_EQ(ModeOf(folders.data), mode_t(0700));
  EXPECT_EQ(FolderSnapshot(folders.install), install)
      << SnapshotDifference(install, FolderSnapshot(folders.install)).toStdString();
}

// The help and the manual page name every command and option the program
// takes.
TEST(CommandLine, HelpAndManualPageNameEveryCommandAndOption) {
  QFile manual(QStringLiteral(VISTREL_SOURCE_DIR "/docs/vistrel.1"));
  ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
  // roff writes a minus sign as "\-".
  const QString page = QString::fromUtf8(manual.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
  const QString help = HelpText();
  QStringList names{kVersionOption, kHelpOption};
  for (const BatchCommandSpec& command : BatchCommands()) {
    names << QString::fromLatin1(command.name);
    for (const BatchOptionSpec& option : command.options) names << QString::fromLatin1(option.name);
  }
  for (const QString& name : names) {
    EXPECT_TRUE(help.contains(name)) << "--help lacks " << name.toStdString();
    EXPECT_TRUE(page.contains(name)) << "the manual page lacks " << name.toStdString();
  }
}

}  // namespace
