// The run command's install step (scripts/install.sh) against a temporary
// home: the user's database is never replaced, a link to it that leads
// nowhere stops the installation, and the user's data is private.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Returns the permission and special bits (mask 07777) of the path itself, because lstat does not
// follow a link. A path that cannot be read gives 0, so a missing file fails any mode check; for
// example, a file made 0600 gives exactly 0600, with its file type bits dropped.
mode_t modeOf(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A file that cannot be opened yields an empty array, so a missing file fails every comparison
// with content that is not empty.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are created first, so tests can write deep paths into an empty home. An empty
// permission set converts to false, which leaves the file at the mode it was created with. A
// failed ASSERT here ends only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions = {}) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
  f.close();
  if (permissions) f.setPermissions(permissions);
}

class InstallScript : public ::testing::Test {
 protected:
  // Each test gets a fresh QTemporaryDir. Its "home" folder becomes the script's HOME,
  // "build/program" is the folder installed from, and "home/Vistrel" is the install target. The
  // program is written 0705 here, and the first test expects 0755 after installation, so the
  // script itself must set the program's mode.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    home = dir.path() + QStringLiteral("/home");
    source = dir.path() + QStringLiteral("/build/program");
    target = home + QStringLiteral("/Vistrel");
    ASSERT_TRUE(QDir().mkpath(home));
    // A built program folder: the program, a module and the delivered empty database.
    writeFile(source + QStringLiteral("/Vistrel"), "program 2",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    writeFile(source + QStringLiteral("/libRiruvaz.so"), "module 2");
    writeFile(source + QStringLiteral("/DbData/vistrel.gdb"), "empty database");
    // The data folders are shipped empty; after a first installation each must exist in the target
    // at 0700.
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/WorkData")));
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/BakUp")));
  }

  struct Run {
    int status = -1;
    QString errors;
  };
  // Runs the install script with the source and the target as its two arguments, and with HOME
  // pointed at the temporary home. The status is the script's exit code, or -1 when it did not end
  // by a normal exit. Standard error is kept so a failing check can print the script's own
  // message.
  Run install() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    p.setProcessEnvironment(env);
    // VISTREL_SOURCE_DIR must expand to a string literal, since it is joined to the script path at
    // compile time.
    p.start(QStringLiteral(VISTREL_SOURCE_DIR "/scripts/install.sh"), {source, target});
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
  }

  QTemporaryDir dir;
  QString home, source, target;
};

TEST_F(InstallScript, AFirstInstallationKeepsTheUsersDataPrivate) {
  const Run r = install();
  ASSERT_EQ(r.status, 0) << r.errors.toStdString();
  EXPECT_EQ(readAll(target + QStringLiteral("/Vistrel")), QByteArray("program 2"));
  EXPECT_EQ(modeOf(target + QStringLiteral("/Vistrel")), mode_t(0755));
  EXPECT_EQ(readAll(target + QStringLiteral("/DbData/vistrel.gdb")), QByteArray("empty database"));
  EXPECT_EQ(modeOf(target + QStringLiteral("/DbData/vistrel.gdb")), mode_t(0600));
  for (const char* folder : {"/DbData", "/WorkData", "/BakUp"})
    EXPECT_EQ(modeOf(target + QLatin1String(folder)), mode_t(0700)) << folder;
}

TEST_F(InstallScript, AnInstallationAgainReplacesProgramFilesOnly) {
  // The user's database is a link to a file on another drive; the settings
  // file and a folder were left open to others by an older installation.
  const QString elsewhere = dir.path() + QStringLiteral("/usb/vistrel.gdb");
  // The owner's and others' read bits are set here (0604). The later check that this mode is
  // unchanged shows the script tightens files inside the target but does not change a file it
  // reaches through a link.
  writeFile(elsewhere, "the user's books", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  writeFile(target + QStringLiteral("/Vistrel"), "program 1");
  ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/DbData")));
  // On Unix QFile::link makes a symbolic link; the installation must keep it a link rather than
  // copy the delivered empty database over it.
  ASSERT_TRUE(QFile::link(elsewhere, target + QStringLiteral("/DbData/vistrel.gdb")));
  // The bytes include non-ASCII text and CRLF line ends; comparing them unchanged after
  // installation shows the file is neither rewritten nor converted, only narrowed to 0600.
  writeFile(target + QStringLiteral("/VistrelCfg.ini"), "[등록]\r\nPUSERCD=2\r\n",
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  writeFile(target + QStringLiteral("/WorkData/a.Dy5"), "a document");
  // The mode is set explicitly so the starting state does not depend on the umask; the script must
  // narrow it to 0700 and keep the document inside.
  ASSERT_EQ(::chmod(QFile::encodeName(target + QStringLiteral("/WorkData")).constData(), 0755), 0);

  const Run r = install();
  ASSERT_EQ(r.status, 0) << r.errors.toStdString();
  EXPECT_EQ(readAll(target + QStringLiteral("/Vistrel")), QByteArray("program 2"));
  EXPECT_TRUE(QFileInfo(target + QStringLiteral("/DbData/vistrel.gdb")).isSymLink());
  EXPECT_EQ(readAll(elsewhere), QByteArray("the user's books"));
  EXPECT_EQ(modeOf(elsewhere), mode_t(0604)) << "a linked file is left as the user made it";
  EXPECT_EQ(readAll(target + QStringLiteral("/VistrelCfg.ini")), QByteArray("[등록]\r\nPUSERCD=2\r\n"));
  EXPECT_EQ(modeOf(target + QStringLiteral("/VistrelCfg.ini")), mode_t(0600));
  EXPECT_EQ(readAll(target + QStringLiteral("/WorkData/a.Dy5")), QByteArray("a document"));
  EXPECT_EQ(modeOf(target + QStringLiteral("/WorkData")), mode_t(0700));
}

TEST_F(InstallScript, ADatabaseLinkThatLeadsNowhereStopsTheInstallation) {
  writeFile(target + QStringLiteral("/Vistrel"), "program 1");
  ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/DbData")));
  const QString unmounted = QStringLiteral("/media/usb-not-mounted/vistrel.gdb");
  // The target path does not exist, so the link dangles; the installation must refuse rather than
  // treat the database as missing and put the empty one in its place.
  ASSERT_TRUE(QFile::link(unmounted, target + QStringLiteral("/DbData/vistrel.gdb")));

  const Run r = install();
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(r.errors.contains(target + QStringLiteral("/DbData/vistrel.gdb")) && r.errors.contains(unmounted))
      << r.errors.toStdString();
  // Nothing changed: the link is still the link, the program is the old one.
  EXPECT_EQ(QFileInfo(target + QStringLiteral("/DbData/vistrel.gdb")).symLinkTarget(), unmounted);
  EXPECT_EQ(readAll(target + QStringLiteral("/Vistrel")), QByteArray("program 1"));
}

// The database is missing, but what a restore leaves shows that books
// existed: the delivered empty database does not take their place.
TEST_F(InstallScript, TracesOfARestoreWithoutADatabaseStopTheInstallation) {
  struct Case {
    const char* trace;
    bool folder;
  };
  // One case is a file left beside the database, the other a hidden folder; each stands alone in
  // DbData with no vistrel.gdb present.
  for (const Case& c : {Case{"DbData/vistrel-before-restore-20240302-101500.gdb", false},
                        Case{"DbData/.vistrel-restore-a1B2c3", true}}) {
    SCOPED_TRACE(c.trace);
    // The first case finds no target yet, and the second finds the first case's target; the "or"
    // accepts both situations.
    ASSERT_TRUE(QDir(target).removeRecursively() || !QFileInfo::exists(target));
    writeFile(target + QStringLiteral("/Vistrel"), "program 1");
    const QString trace = target + QLatin1Char('/') + QLatin1String(c.trace);
    if (c.folder)
      ASSERT_TRUE(QDir().mkpath(trace));
    else
      writeFile(trace, "the user's books");

    const Run r = install();
    EXPECT_EQ(r.status, 1);
    // The check looks for a fixed phrase of the script's refusal message plus the trace's full
    // path, so the user learns which leftover stopped the installation.
    EXPECT_TRUE(r.errors.contains(QStringLiteral("설치를 멈춥니다")) && r.errors.contains(trace))
        << r.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/DbData/vistrel.gdb")));
    EXPECT_EQ(readAll(target + QStringLiteral("/Vistrel")), QByteArray("program 1"));
  }
  // An older kept file beside a database is no reason to stop.
  writeFile(target + QStringLiteral("/DbData/vistrel.gdb"), "the user's books");
  const Run r = install();
  EXPECT_EQ(r.status, 0) << r.errors.toStdString();
  EXPECT_EQ(readAll(target + QStringLiteral("/DbData/vistrel.gdb")), QByteArray("the user's books"));
}

}  // namespace
