// Several processes of one user on the same books with the embedded engine:
// the program's window holds them open while batch commands read them, two
// batch commands run at once, an older file is brought up to date by the
// batch command that finds it, and an engine that holds the file for itself
// alone is said in Korean with what to do (instead of the engine's English
// I/O error). The window is the built program started headless in its own
// program folder, as a person leaves it open while a timer job prints.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "app/batch_commands.h"
#include "common/settings_keys.h"
#include "store/books_in_use.h"
#include "store/data_module.h"
#include "tests/support/batch_run.h"
#include "tests/support/etax_documents.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "tests/support/xlsx_reader.h"

namespace {

// Debian's Firebird root, whose own configuration runs the engine for one
// process alone (as a program of an earlier version does).
QString InstalledEngineRoot() {
  for (const QString& arch : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString root = QStringLiteral("/usr/lib/") + arch + QStringLiteral("/firebird/3.0");
    if (QFileInfo(root + QStringLiteral("/plugins")).isDir()) return root;
  }
  return {};
}

// Some process has the books open (the engine locks the file it opens,
// shared in the shared-access mode, exclusively otherwise).
bool BooksHeldByAnother(const QString& database) {
  const int fd = ::open(QFile::encodeName(database).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!held) ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
}

class SharedBooks : public BatchProgramTest {
 protected:
  void SetUp() override {
    // The program's processes here run on the program's own engine
    // configuration and lock folder, whatever an earlier test of this
    // process named for its private server (kept until the process ends).
    for (const char* name : {"FIREBIRD", "FIREBIRD_LOCK"}) {
      saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
      qunsetenv(name);
    }
    ASSERT_NO_FATAL_FAILURE(setUpProgram(AddEtaxQuarter));
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void TearDown() override {
    for (const Saved& s : saved) {
      if (s.set)
        qputenv(s.name, s.value);
      else
        qunsetenv(s.name);
    }
    if (window.state() != QProcess::NotRunning) {
      window.terminate();
      if (!window.waitForFinished(20000)) {
        window.kill();
        window.waitForFinished(5000);
      }
    }
  }
  QString books() const { return folder.file(QStringLiteral("DbData/vistrel.gdb")); }

  // The program's window, headless, with a session runtime folder of its own
  // (the batch commands run without one); engineRoot names another engine
  // configuration.
  void openWindow(const QString& engineRoot = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    if (engineRoot.isEmpty())
      env.remove(QStringLiteral("FIREBIRD"));
    else
      env.insert(QStringLiteral("FIREBIRD"), engineRoot);
    window.setProcessEnvironment(env);
    window.setProgram(exe);
    window.setWorkingDirectory(folder.path());
    window.start();
    ASSERT_TRUE(window.waitForStarted(30000));
    QDeadlineTimer deadline(60000);
    while (!BooksHeldByAnother(books()) && !deadline.hasExpired() && window.state() == QProcess::Running)
      QThread::msleep(100);
    ASSERT_TRUE(BooksHeldByAnother(books()))
        << "the window never opened the books: " << window.readAllStandardError().toStdString();
  }

  void expectUploadWorkbook(const QString& path) {
    XlsxFile f;
    ASSERT_TRUE(f.open(path)) << f.error().toStdString();
    ExpectCells(f, {{"B4", XlsxCell::Text, "2024.01.01 ~ 2024.03.31   자료:    3건"},
                    {"M7", XlsxCell::Text, "받는상사1"},
                    {"M9", XlsxCell::Text, "받는상사7"}});
  }

  QTemporaryDir runtime;
  QProcess window;
  struct Saved {
    const char* name;
    bool set;
    QByteArray value;
  };
  QList<Saved> saved;
};

}  // namespace

TEST_F(SharedBooks, BatchCommandsReadTheBooksWhileTheWindowHasThemOpenAndBesideEachOther) {
  ASSERT_NO_FATAL_FAILURE(openWindow());
  // One command while the window is open.
  const QString out = folder.file(QStringLiteral("WorkData/upload.xlsx"));
  const BatchRun r = RunBatch(exe, {QStringLiteral("--etax-workbook"), QStringLiteral("2024:1/4"), out});
  ASSERT_EQ(r.status, kBatchOk) << r.stderrText.toStdString();
  expectUploadWorkbook(out);

  // Two at once, beside the window.
  QProcess batch[2];
  const QString outs[2] = {folder.file(QStringLiteral("WorkData/a.xlsx")),
                           folder.file(QStringLiteral("WorkData/b.xlsx"))};
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  for (int i = 0; i < 2; ++i) {
    batch[i].setProcessEnvironment(env);
    batch[i].start(exe, {QStringLiteral("--etax-workbook"), QStringLiteral("2024:1/4"), outs[i]});
  }
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(batch[i].waitForFinished(120000));
    EXPECT_EQ(batch[i].exitCode(), kBatchOk) << batch[i].readAllStandardError().toStdString();
    expectUploadWorkbook(outs[i]);
  }
  EXPECT_EQ(window.state(), QProcess::Running) << "the window goes on";
}

TEST_F(SharedBooks, BooksHeldAloneByAnotherEngineAreSaidInKoreanWithWhatToDo) {
  const QString installed = InstalledEngineRoot();
  ASSERT_FALSE(installed.isEmpty());
  ASSERT_NO_FATAL_FAILURE(openWindow(installed));
  const QString out = folder.file(QStringLiteral("WorkData/upload.xlsx"));
  const BatchRun r = RunBatch(exe, {QStringLiteral("--etax-workbook"), QStringLiteral("2024:1/4"), out});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains(kBooksHeldAloneText.section(QLatin1Char('\n'), 1, 1)))
      << r.stderrText.toStdString();
  EXPECT_TRUE(r.stderrText.contains(books())) << r.stderrText.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out));
  EXPECT_EQ(r.stderrText.count(QLatin1Char('\n')), 1) << "one line";
  EXPECT_EQ(window.state(), QProcess::Running) << "the window goes on";
}

// A batch command that finds a file of the older layout upgrades it first as
// the window does; when the upgrade cannot be made it says so in Korean and
// reads nothing, the file left as it was.
TEST_F(SharedBooks, ABatchCommandUpgradesAnOlderFileFirstOrRefusesInKorean) {
  struct Case {
    const char* what;
    QStringList drops;  // the columns taken away
    bool upgraded;
  } cases[] = {
      {"older layout",
       {QStringLiteral("ALTER TABLE DUTYFLST DROP MTEL, DROP EMAIL, DROP HMNY, DROP SMNY, DROP AMNY, DROP MISU, "
                       "DROP ETAX"),
        QStringLiteral("ALTER TABLE PUSER DROP EMAIL")},
       true},
      // Only EMAIL missing: the upgrade's ADD of MTEL fails and nothing is
      // changed.
      {"half an older layout", {QStringLiteral("ALTER TABLE DUTYFLST DROP EMAIL")}, false},
  };
  const auto columns = [this] {
    QStringList names;
    FakeInteraction ui;
    Database look;
    if (!look.connectEmbedded(books())) return names;
    for (const QVariantList& row :
         look.query(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                   "'DUTYFLST' order by RDB$FIELD_NAME"))
             .rows)
      names << row.value(0).toString();
    look.disconnect();
    return names;
  };
  const QStringList current = columns();
  ASSERT_TRUE(current.contains(QStringLiteral("EMAIL")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(FillBooks(folder, [&](Database& db) {
      for (const QString& drop : c.drops) {
        db.execute(drop);
        db.commit();
      }
    }));
    const QStringList before = columns();
    ASSERT_FALSE(before.contains(QStringLiteral("EMAIL")));
    const QString out = folder.file(QStringLiteral("WorkData/first.pdf"));
    QFile::remove(out);
    const BatchRun r = RunBatch(exe, {QStringLiteral("--print-pdf"), QStringLiteral("db:1"), out});
    if (c.upgraded) {
      ASSERT_EQ(r.status, kBatchOk) << r.stderrText.toStdString();
      EXPECT_TRUE(QFileInfo::exists(out));
      EXPECT_EQ(columns(), current);
    } else {
      EXPECT_EQ(r.status, kBatchFailed);
      EXPECT_EQ(r.stderrText.trimmed(), kBatchLayoutRefusedText.arg(QStringLiteral("필드수정 작업이 실패했습니다.")));
      EXPECT_FALSE(QFileInfo::exists(out));
      EXPECT_EQ(columns(), before);
    }
  }
}
