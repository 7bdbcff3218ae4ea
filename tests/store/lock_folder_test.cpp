// The embedded engine's lock folder: made private in the user's cache
// folder, the same with or without a session runtime folder (the window and
// a timer job's batch command share it), and refused (the database left unopened) when someone else
// made it first, or made it a link, or left it open to others.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/private_folder.h"
#include "store/fb_database.h"
#include "tests/support/private_runtime.h"
#include "tests/support/program_fixture.h"

namespace {

// Reads the mode bits of the path itself with lstat, so a link reports its own bits and not its
// target's. A path that cannot be read gives 0, which never equals 0700, so a missing folder fails
// the mode checks.
mode_t modeOf(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The program's private folder as the program makes it.
bool makePrivate(const QString& folder) {
  // mkpath also succeeds when the folder already exists, and chmod then forces 0700 whatever the
  // umask gave. Each case therefore starts from a parent the program would accept.
  return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), 0700) == 0;
}

// lchown changes the owner of a link itself rather than its target. The call returns false when
// the account is missing or the caller may not change owners, and the case that uses it then fails
// its setup assertion.
bool chownToNobody(const QString& path) {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody && ::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

}  // namespace

TEST(LockFolder, MadePrivateInTheCacheFolderWithOrWithoutARuntimeFolder) {
  PrivateRuntimeForTest env;
  const QString lock = env.home() + QStringLiteral("/.cache/vistrel/firebird");
  // Both passes run in one environment, the runtime-folder pass first. The second pass therefore
  // also shows that preparing again over folders left by the first succeeds and keeps them at
  // 0700.
  for (const bool session : {true, false}) {
    SCOPED_TRACE(session ? "with a runtime folder" : "without a runtime folder (a timer job)");
    if (!session) qunsetenv("XDG_RUNTIME_DIR");
    // The folder is the same path in both passes: it comes from the home folder, never from the
    // runtime folder.
    EXPECT_EQ(EngineLockFolder(), lock);
    QString refusal;
    ASSERT_TRUE(PrepareEmbeddedEngine(&refusal)) << refusal.toStdString();
    // The engine is pointed at the folder through this variable, so it must hold the encoded cache
    // path exactly.
    EXPECT_EQ(qgetenv("FIREBIRD_LOCK"), QFile::encodeName(lock));
    // The parent must be private too, not only the lock folder under it.
    EXPECT_EQ(modeOf(env.home() + QStringLiteral("/.cache/vistrel")), mode_t(0700));
    EXPECT_EQ(modeOf(lock), mode_t(0700));
  }
}

TEST(LockFolder, AFolderThatIsNotTheUsersOwnIsRefusedAndTheDatabaseStaysClosed) {
  TempProgramFolder program;
  const QString database = program.file(QStringLiteral("DbData/vistrel.gdb"));
  // Each case builds one bad state with make. named chooses which path the refusal must name: the
  // lock folder, or the private parent when the parent itself is the link.
  struct Case {
    const char* name;
    const char* what;  // part of the refusal saying what is wrong
    bool needsRoot;
    QString (*named)(const QString& vistrel, const QString& lock);
    std::function<bool(const QString& vistrel, const QString& lock, const QString& elsewhere)> make;
  };
  const auto lockNamed = [](const QString&, const QString& lock) { return lock; };
  const auto privateNamed = [](const QString& vistrel, const QString&) { return vistrel; };
  const Case cases[] = {
      {"made first by another user", "다른 사용자(nobody)", true, lockNamed,
       [](const QString& vistrel, const QString& lock, const QString&) {
         // The folder keeps mode 0700, so the owner is the only thing that differs from a folder
         // the program accepts.
         return makePrivate(vistrel) && makePrivate(lock) && chownToNobody(lock);
       }},
      {"a link to a folder of the user's", "심볼릭 링크", false, lockNamed,
       [](const QString& vistrel, const QString& lock, const QString& elsewhere) {
         // elsewhere is a 0700 folder of the same user, so the link is the only fault. After the
         // refusal it must still be empty.
         return makePrivate(vistrel) && QFile::link(elsewhere, lock);
       }},
      {"the private folder itself a link", "심볼릭 링크", false, privateNamed,
       [](const QString& vistrel, const QString&, const QString& elsewhere) {
         // Here the parent is the link and the lock folder is never made, so the refusal must name
         // the parent.
         return QFile::link(elsewhere, vistrel);
       }},
      {"open to others", "권한 755", false, lockNamed,
       [](const QString& vistrel, const QString& lock, const QString&) {
         // The folder is the user's own, but others can read and enter it (0755).
         return makePrivate(vistrel) && QDir().mkpath(lock) && ::chmod(QFile::encodeName(lock).constData(), 0755) == 0;
       }},
      {"a file", "파일입니다", false, lockNamed,
       [](const QString& vistrel, const QString& lock, const QString&) {
         // Opening for writing creates an empty regular file where the folder should be.
         QFile f(lock);
         return makePrivate(vistrel) && f.open(QIODevice::WriteOnly);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Giving a folder to another account needs root, so without it the case is reported and
    // skipped instead of failed.
    if (c.needsRoot && ::geteuid() != 0) {
      std::printf("skipped \"%s\": changing a folder's owner needs root\n", c.name);
      continue;
    }
    // Each case gets a fresh environment, so no case sees the folders or variables the one before
    // left.
    PrivateRuntimeForTest env;
    const QString vistrel = env.home() + QStringLiteral("/.cache/vistrel");
    const QString lock = vistrel + QStringLiteral("/firebird");
    const QString elsewhere = env.home() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Only .cache is made beforehand, so each make starts at the level of the private folder.
    ASSERT_TRUE(QDir().mkpath(env.home() + QStringLiteral("/.cache")));
    // Because elsewhere is 0700, a link to it points at a folder that would pass the mode check on
    // its own.
    ASSERT_TRUE(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(c.make(vistrel, lock, elsewhere));

    Database db;
    // The refusal comes before any open: connectEmbedded fails with the lock-folder code, not with
    // a database error.
    EXPECT_FALSE(db.connectEmbedded(database));
    EXPECT_FALSE(db.isConnected());
    EXPECT_EQ(db.lastErrorCode(), Database::kLockFolderRefused);
    const QString text = db.lastError();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.what))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("폴더: ") + c.named(vistrel, lock))) << text.toStdString();
    // The variable stays unset, so the engine is never given a refused folder.
    EXPECT_TRUE(qgetenv("FIREBIRD_LOCK").isEmpty());
    // Nothing was made through the link.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    // A new database is not made either.
    EXPECT_FALSE(db.create(program.file(QStringLiteral("DbData/new.gdb"))));
    // After the refused connect, create fails as well and leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("DbData/new.gdb"))));
  }
}

TEST(LockFolder, ALockFolderTheUserNamesIsUsedAsGiven) {
  PrivateRuntimeForTest env;
  ASSERT_TRUE(QDir().mkpath(env.home() + QStringLiteral("/.cache/vistrel/firebird")));
  // The default folder is made 0777, a state the previous test refuses. Here it must not stop
  // preparation, because the user's own FIREBIRD_LOCK is kept unchanged.
  ASSERT_EQ(::chmod(QFile::encodeName(env.home() + QStringLiteral("/.cache/vistrel/firebird")).constData(), 0777), 0);
  qputenv("FIREBIRD_LOCK", "/var/tmp/firebird-of-my-choice");
  EXPECT_TRUE(PrepareEmbeddedEngine());
  EXPECT_EQ(qgetenv("FIREBIRD_LOCK"), QByteArray("/var/tmp/firebird-of-my-choice"));
}
