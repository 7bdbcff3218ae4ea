// A real Firebird server (Debian's firebird3.0-server): with the database
// location "this machine's server" the main window starts it, the database
// start-up connects through it, and the exit sequence stops it when
// [등록] FirebirdClose asks for it; with "this computer" the program starts
// none, uses one that runs and leaves it running; two copies of the program
// storing documents through it at the same moment get distinct numbers; books
// on the server are what the batch commands read, and what backup and
// restore refuse to work on.
//
// The server is a private one: a copy of Debian's executable under a name of
// its own, with a configuration root of the test process's own (loopback
// only, a free port) and each test's own security database holding SYSDBA's
// password, so the test neither needs nor touches a server this machine may
// run. A restore refuses while another client is attached and lets none in
// while it swaps the file.
#include <firebird/Interface.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstring>
#include <memory>
#include <thread>

#include "app/batch_commands.h"
#include "app/mainf.h"
#include "common/settings_keys.h"
#include "exchange/backup_restore.h"
#include "registers/input_f.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "store/fb_database.h"
#include "store/server_control.h"
#include "store/session.h"
#include "tests/support/batch_run.h"
#include "tests/support/etax_documents.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "tests/support/xlsx_reader.h"

namespace {

const QString kDebianServer = QStringLiteral("/usr/sbin/firebird");

// Debian's Firebird root: /usr/lib/<architecture>/firebird/3.0.
QString DebianFirebirdRoot() {
  const QStringList arches = QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& arch : arches) {
    const QString root = QStringLiteral("/usr/lib/") + arch + QStringLiteral("/firebird/3.0");
    if (QFileInfo(root + QStringLiteral("/plugins")).isDir()) return root;
  }
  return {};
}

quint16 FreeLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

QByteArray BytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Listening(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(200);
}

// The Firebird client library and its embedded engine read their root
// (configuration, plugins) and their lock folder once, at their first use in
// a process: a root or lock folder removed with the test that made it would
// leave every later test of the process without them, and a later server on
// another port unreachable through "localhost:". So the private servers of
// one test process share one root, lock folder and port, made by the first
// one and kept until the process ends; each test has its own security
// database, starts its own server and kills it, and leaves the rest as it
// found it.
struct SharedServerRoot {
  QTemporaryDir dir;
  quint16 port = 0;
};
SharedServerRoot& sharedServerRoot() {
  static SharedServerRoot root;
  return root;
}

class PrivateServer {
 public:
  // Empty when ready, else why not. SYSDBA's password is the program's
  // unless another is given (as Debian's own server has).
  QString prepare(const QString& password = QStringLiteral("dbkeyword")) {
    if (!QFileInfo(kDebianServer).isFile())
      return QStringLiteral(
          "Debian's firebird3.0-server is not installed (scripts/install-deps.sh firebird3.0-server)");
    const QString debianRoot = DebianFirebirdRoot();
    if (debianRoot.isEmpty()) return QStringLiteral("no Firebird root under /usr/lib");
    SharedServerRoot& shared = sharedServerRoot();
    if (!shared.dir.isValid()) return QStringLiteral("no temporary folder");
    const QString r = shared.dir.path() + QLatin1Char('/');
    if (shared.port == 0) {
      if (!(shared.port = FreeLoopbackPort())) return QStringLiteral("no free port");
      // Everything of Debian's root but the two configuration files.
      for (const QString& entry : QDir(debianRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (entry == QStringLiteral("firebird.conf") || entry == QStringLiteral("databases.conf")) continue;
        QFile::link(debianRoot + QLatin1Char('/') + entry, r + entry);
      }
      QDir().mkpath(r + QStringLiteral("lock"));
      writeFile(r + QStringLiteral("databases.conf"), {});
      writeFile(r + QStringLiteral("firebird.conf"),
                QStringLiteral("RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\nSecurityDatabase = %2\n")
                    .arg(shared.port)
                    .arg(r + QStringLiteral("security3.fdb"))
                    .toUtf8());
    }
    port_ = shared.port;
    // This process (the client) and the server it starts read the same root.
    qputenv("FIREBIRD", QFile::encodeName(shared.dir.path()));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(r + QStringLiteral("lock")));
    // An earlier test of this process (not one of these) used the client
    // library first, with the machine's own root: it cannot reach the
    // private server through "localhost:" then. Such a run (every test of
    // the executable in one process) skips these tests; alone, or as ctest
    // runs them, they run.
    const QString clientRoot =
        QFile::decodeName(Firebird::fb_get_master_interface()->getConfigManager()->getRootDirectory());
    if (QDir(clientRoot).canonicalPath() != QDir(shared.dir.path()).canonicalPath()) {
      elsewhere_ = true;
      return QStringLiteral("the Firebird client library of this process was set up by an earlier test with root ") +
             clientRoot + QStringLiteral("; run the RealServer tests in a process of their own");
    }
    // This test's own security database, with the password it asks for.
    QFile::remove(r + QStringLiteral("security3.fdb"));

    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    if (!isql.waitForStarted(10000)) return QStringLiteral("isql-fb does not start");
    isql.write(QStringLiteral("create database '%1security3.fdb' user SYSDBA;\n"
                              "create user SYSDBA password '%2';\ncommit;\nquit;\n")
                   .arg(r, password)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0)
      return QStringLiteral("security database: ") + QString::fromLocal8Bit(isql.readAllStandardError());

    // Processes are found by a name contained in their executable's name:
    // the dashes keep one test process's server name out of another's.
    exe_ = r + QStringLiteral("vfbsrv-%1-").arg(QCoreApplication::applicationPid());
    if (!QFileInfo::exists(exe_) && !QFile::copy(kDebianServer, exe_))
      return QStringLiteral("cannot copy the server executable");
    QFile::setPermissions(exe_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetDatabaseServerPath(exe_);
    return {};
  }
  ~PrivateServer() {
    for (qint64 pid : FindProcessesByExe(exe_)) ::kill(pid_t(pid), SIGKILL);
    SetDatabaseServerPath(QString());
  }
  // Starts the server and waits until it listens; empty when it does, else why not.
  QString start() {
    if (!QProcess::startDetached(exe_, {})) return QStringLiteral("the server does not start");
    for (int i = 0; i < 300; ++i) {
      if (Listening(port_)) return {};
      QThread::msleep(100);
    }
    return QStringLiteral("the server never listened");
  }
  quint16 port() const { return port_; }
  // The client library of this process was set up with another root (see prepare()).
  bool clientSetUpElsewhere() const { return elsewhere_; }
  const QString& executable() const { return exe_; }
  bool running() const { return !exe_.isEmpty() && IsProcessRunning(exe_); }

 private:
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  }
  quint16 port_ = 0;
  QString exe_;
  bool elsewhere_ = false;
};

// Each test has a private server prepared with the program's SYSDBA password.
// Where the client library of this process was set up elsewhere the test is
// skipped (see PrivateServer::prepare).
class RealServer : public ::testing::Test {
 protected:
  void SetUp() override { prepare(); }
  void prepare(const QString& password = QStringLiteral("dbkeyword")) {
    const QString why = server.prepare(password);
    if (server.clientSetUpElsewhere()) GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
  }
  // The books at path as the private server on loopback serves them.
  DatabaseLocation served(const QString& path) const {
    DatabaseLocation location;
    location.onServer = true;
    location.host = QStringLiteral("127.0.0.1");
    location.port = server.port();
    location.path = path;
    return location;
  }
  PrivateServer server;
};

}  // namespace

TEST_F(RealServer, MainWindowStartsTheServerConnectsThroughItAndStopsItAtExitOnRequest) {
  QApplication::setQuitOnLastWindowClosed(false);

  for (const bool stopAtExit : {true, false}) {
    SCOPED_TRACE(stopAtExit ? "FirebirdClose=1" : "FirebirdClose=0");
    TempProgramFolder folder;
    FakeInteraction ui;
    ASSERT_TRUE(cfg::Write(cfg::FirebirdClose, stopAtExit));
    ASSERT_TRUE(cfg::Write(cfg::DbLocalServer, true));
    ASSERT_FALSE(server.running());
    TBsf bsf;
    Tmainf w;
    w.show();  // starts the server; the connection follows 700 ms later,
               // once the server accepts connections
    QTRY_VERIFY_WITH_TIMEOUT(bsf.isConnected(), 20000);
    EXPECT_EQ(FindProcessesByExe(server.executable()).size(), 1);
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
    Database& db = *bsf.iDatabase;
    if (db.isEmbedded()) {
      // The start-up goes on embedded without a word when the server refuses:
      // ask the server again to say why.
      Database probe;
      probe.connectServer(folder.file(QStringLiteral("DbData/vistrel.gdb")));
      ADD_FAILURE() << "connected on the embedded engine; the server says: " << probe.lastError().toStdString();
    }
    const DbResult me =
        db.query(QStringLiteral("select trim(MON$REMOTE_PROTOCOL), MON$SERVER_PID from MON$ATTACHMENTS "
                                "where MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    ASSERT_EQ(me.rows.size(), 1u);
    EXPECT_EQ(me.rows[0][0].toString(), QStringLiteral("TCPv4"));
    EXPECT_EQ(me.rows[0][1].toLongLong(), FindProcessesByExe(server.executable()).value(0));
    // Data goes both ways through the server.
    db.execute(QStringLiteral("update PUSER set SANGHO = :S where HCD = 1"),
               {{QStringLiteral("S"), QStringLiteral("서버상사")}});
    db.commit();
    EXPECT_EQ(db.scalar(QStringLiteral("select SANGHO from PUSER where HCD = 1")).toString(),
              QStringLiteral("서버상사"));

    w.close();
    EXPECT_FALSE(bsf.isConnected());
    EXPECT_EQ(server.running(), !stopAtExit);
    EXPECT_EQ(Listening(server.port()), !stopAtExit);
    if (!stopAtExit) {
      EXPECT_TRUE(KillProcessByExe(server.executable()));
    }
  }
}

// Debian's own server has a SYSDBA password of its own: chosen as this
// machine's server, it refuses the program, which opens the books on the
// embedded engine, says so once with the server's words, and stops the
// server it started in vain.
TEST_F(RealServer, AServerThatRefusesTheProgramIsNamedWithItsReasonAndStopped) {
  QApplication::setQuitOnLastWindowClosed(false);
  // SYSDBA's password is another than the program's (as Debian's own server has).
  prepare(QStringLiteral("notours"));
  if (IsSkipped() || HasFatalFailure()) return;
  TempProgramFolder folder;
  FakeInteraction ui;
  ASSERT_TRUE(cfg::Write(cfg::DbLocalServer, true));
  TBsf bsf;
  Tmainf w;
  w.show();
  QTRY_VERIFY_WITH_TIMEOUT(bsf.isConnected(), 20000);
  EXPECT_TRUE(bsf.iDatabase->isEmbedded());
  const QStringList said = ui.messageTexts();
  ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(said[0].startsWith(
      QStringLiteral("이 컴퓨터의 Firebird 서버를 사용할 수 없어 데이타베이스를 서버 없이 열었습니다.\n\n")));
  // The engine's words, not those of a server that did not listen yet.
  EXPECT_TRUE(said[0].contains(QStringLiteral("password"))) << said[0].toStdString();
  EXPECT_TRUE(said[0].endsWith(QStringLiteral("다른 PC에서는 이 컴퓨터의 데이타베이스에 연결할 수 없습니다.")));
  EXPECT_FALSE(server.running());
  w.close();
}

TEST_F(RealServer, TwoCopiesStoringAtOnceThroughOneServerGetDistinctNumbers) {
  TempProgramFolder folder;
  const QString books = folder.file(QStringLiteral("DbData/vistrel.gdb"));
  const QString started = server.start();
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();

  // Two copies of the program, each connected through the server.
  constexpr int kEach = 200;
  QProcess writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w].setProgram(QStringLiteral(VISTREL_TEST_STORE_WRITER));
    writers[w].setArguments({QStringLiteral("127.0.0.1"), QString::number(server.port()), books, QString::number(kEach),
                             QStringLiteral("W%1").arg(w + 1)});
    writers[w].start();
    ASSERT_TRUE(writers[w].waitForStarted(30000));
  }
  for (QProcess& p : writers) {
    // "ready" once connected; a failed connection says why and ends.
    while (!p.canReadLine() && p.state() == QProcess::Running) p.waitForReadyRead(1000);
    ASSERT_EQ(p.readLine().trimmed(), QByteArray("ready")) << p.readAllStandardError().toStdString();
  }
  // Both at once: the line leaves each pipe now, not when its writer is waited for.
  for (QProcess& p : writers) p.write("go\n");
  for (QProcess& p : writers) ASSERT_TRUE(p.waitForBytesWritten(10000));
  for (QProcess& p : writers) {
    ASSERT_TRUE(p.waitForFinished(240000)) << "a writer never finished";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }

  Database db;
  ASSERT_TRUE(db.connectServer(books, QStringLiteral("127.0.0.1"), server.port())) << db.lastError().toStdString();
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from DUTYFLST")).toInt(), 2 * kEach);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(distinct FCD) from DUTYFLST")).toInt(), 2 * kEach);
  EXPECT_EQ(db.scalar(QStringLiteral("select max(FCD) from DUTYFLST")).toInt(), 2 * kEach);
  // Every document with its own three lines.
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from DUTYSLST")).toInt(), 3 * 2 * kEach);
  EXPECT_EQ(
      db.scalar(QStringLiteral("select count(*) from (select SCD from DUTYSLST group by SCD having count(*) = 3)"))
          .toInt(),
      2 * kEach);
  // Partners registered by both: distinct codes.
  EXPECT_EQ(db.scalar(QStringLiteral("select count(distinct MCD) from CUSTOMER")).toInt(), 2 * kEach / 4);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from CUSTOMER")).toInt(), 2 * kEach / 4);
  db.disconnect();
}

// The registration dialog numbers a new partner or supplier inside its
// write: another copy of the program on the same server that took the same
// number a moment earlier (its write not yet committed) makes the dialog's
// write start again with the next number; both rows are kept and nobody is
// told of a failure.
TEST_F(RealServer, TheRegistrationDialogNumbersInsideItsWriteBesideAnotherCopyTakingTheSameNumber) {
  TempProgramFolder folder;
  FakeInteraction ui;
  const QString books = folder.file(QStringLiteral("DbData/vistrel.gdb"));
  const QString started = server.start();
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  DatabaseLocation location = served(books);
  TBsf bsf;
  Session session(bsf);
  ASSERT_TRUE(bsf.connectServerDatabase(location)) << bsf.lastError().toStdString();
  Database other;
  ASSERT_TRUE(other.connectServer(books, QStringLiteral("127.0.0.1"), server.port()))
      << other.lastError().toStdString();

  struct Case {
    const char* what;
    int page;
    const char* next;     // the number the other copy takes
    const char* insert;   // its row, :N the number
    const char* nameSql;  // the name stored under :N
  } cases[] = {
      {"partner", 1, "select coalesce(max(MCD), 0) + 1 from CUSTOMER",
       "insert into CUSTOMER (HCD, MCD, NSANGHO, TAG, CTG) values (0, :N, 'other', 'C', 2)",
       "select NSANGHO from CUSTOMER where MCD = :N"},
      {"supplier", 0, "select coalesce(max(HCD), 0) + 1 from PUSER",
       "insert into PUSER (HCD, SANGHO) values (:N, 'other')", "select SANGHO from PUSER where HCD = :N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    other.startTransaction();
    const int taken = other.scalar(QString::fromLatin1(c.next)).toInt();
    other.execute(QString::fromLatin1(c.insert), {{QStringLiteral("N"), taken}});
    // The other copy commits while this one's write waits on its number.
    std::thread committer([&other] {
      QThread::msleep(700);
      other.commit();
    });
    std::unique_ptr<TInPutf> dialog;
    const QString typed = QStringLiteral("이쪽 %1").arg(QString::fromLatin1(c.what));
    if (c.page == 1) {
      dialog = std::make_unique<TInPutf>(session, TInPutf::Mode::Add, TInPutf::PartnerPlace::List, PartnerInput{});
      dialog->cSangHo->setText(typed);
      dialog->mOk1Click();
    } else {
      dialog = std::make_unique<TInPutf>(session, TInPutf::Mode::Add, SupplierInput{});
      dialog->SanghoEdit->setText(typed);
      dialog->Ok0Click();
    }
    committer.join();
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->storedKey(), taken + 1);
    Database check;
    ASSERT_TRUE(check.connectServer(books, QStringLiteral("127.0.0.1"), server.port()));
    EXPECT_EQ(check.scalar(QString::fromLatin1(c.nameSql), {{QStringLiteral("N"), taken}}).toString(),
              QStringLiteral("other"));
    EXPECT_EQ(check.scalar(QString::fromLatin1(c.nameSql), {{QStringLiteral("N"), taken + 1}}).toString(), typed);
    check.disconnect();
  }
  other.disconnect();
  bsf.disconnectDatabase();
}

TEST_F(RealServer, ThisComputerStartsNoServerUsesOneThatRunsAndLeavesItRunning) {
  QApplication::setQuitOnLastWindowClosed(false);
  TempProgramFolder folder;
  FakeInteraction ui;
  ASSERT_TRUE(cfg::Write(cfg::FirebirdClose, true));  // not the program's server: no effect
  {
    // Installed, not running: nothing is started, the books open embedded.
    TBsf bsf;
    Tmainf w;
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(bsf.isConnected(), 10000);
    EXPECT_TRUE(bsf.iDatabase->isEmbedded());
    EXPECT_FALSE(server.running());
    EXPECT_FALSE(Listening(server.port()));
    w.close();
    EXPECT_FALSE(server.running());
  }
  {
    // Running already: the books open through it, and it outlives the exit.
    const QString started = server.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    const QList<qint64> before = FindProcessesByExe(server.executable());
    TBsf bsf;
    Tmainf w;
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(bsf.isConnected(), 10000);
    EXPECT_FALSE(bsf.iDatabase->isEmbedded());
    EXPECT_EQ(bsf.iDatabase->host(), QStringLiteral("localhost"));
    w.close();
    EXPECT_FALSE(bsf.isConnected());
    EXPECT_EQ(FindProcessesByExe(server.executable()), before);
    EXPECT_TRUE(Listening(server.port()));
  }
  EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(RealServer, BooksOnAnOfficeServerAreWhatBatchCommandsReadAndWhatBackupAndRestoreRefuse) {
  TempProgramFolder folder;
  FakeInteraction ui;
  for (const char* module : {"NorvaneZip.so", "BakUpDir.so"})
    QFile::link(BuiltProgramFolder() + QLatin1String(module), folder.file(QLatin1String(module)));
  const QString local = folder.file(QStringLiteral("DbData/vistrel.gdb"));
  const QString backupFolder = folder.file(QStringLiteral("BakUp/"));
  QDir().mkpath(backupFolder);
  // A backup of this machine's books, to restore from.
  {
    TBsf bsf;
    ASSERT_TRUE(bsf.connectDatabase(local)) << bsf.lastError().toStdString();
    const Outcome backedUp = BackupWorkData(&bsf, backupFolder);
    ASSERT_TRUE(backedUp) << backedUp.notice.text.toStdString();
  }
  // The office's books: another file, served by the server, with a quarter of
  // marked tax invoices this machine's books do not have.
  QTemporaryDir office;
  const QString books = office.path() + QStringLiteral("/vistrel.gdb");
  ASSERT_TRUE(QFile::copy(local, books));
  const QString started = server.start();
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  {
    Database db;
    ASSERT_TRUE(db.connectServer(books, QStringLiteral("127.0.0.1"), server.port())) << db.lastError().toStdString();
    AddEtaxQuarter(db);
    db.commit();
  }
  DatabaseLocation location = served(books);
  {
    IniDocument settings(kSettingsFile);
    ASSERT_TRUE(WriteDatabaseLocation(settings, location));
    ASSERT_TRUE(cfg::Write(settings, cfg::fSangho, QStringLiteral("(주)한빛문구")));
    ASSERT_TRUE(cfg::Write(settings, cfg::fSaNo, QStringLiteral("123-45-67890")));
    ASSERT_TRUE(settings.save());
  }

  // A batch command reads the server's books.
  const QString exe = CopyBuiltProgram(folder);
  ASSERT_FALSE(exe.isEmpty());
  const QString out = folder.file(QStringLiteral("WorkData/upload.xlsx"));
  const BatchRun r = RunBatch(exe, {QStringLiteral("--etax-workbook"), QStringLiteral("2024:1/4"), out});
  ASSERT_EQ(r.status, kBatchOk) << r.stderrText.toStdString();
  XlsxFile workbook;
  ASSERT_TRUE(workbook.open(out)) << workbook.error().toStdString();
  ExpectCells(workbook, {{"M7", XlsxCell::Text, "받는상사1"}, {"M9", XlsxCell::Text, "받는상사7"}});

  // Backup and restore would work on this machine's file, not on the books
  // in use: both are refused, and nothing changes.
  const QByteArray localBytes = BytesOf(local);
  const QByteArray archive = BytesOf(backupFolder + kArchiveName);
  TBsf bsf;
  ASSERT_TRUE(bsf.connectServerDatabase(location)) << bsf.lastError().toStdString();
  const QString countSql = QStringLiteral("select count(*) from DUTYFLST");
  const int inOffice = bsf.iDatabase->scalar(countSql).toInt();
  ASSERT_GT(inOffice, 0);
  for (const bool restoring : {false, true}) {
    SCOPED_TRACE(restoring ? "restore" : "backup");
    const Outcome refused =
        restoring ? RestoreWorkData(&bsf, backupFolder + kArchiveName) : BackupWorkData(&bsf, backupFolder);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.notice.caption, restoring ? QStringLiteral("복구실패") : QStringLiteral("백업실패"));
    EXPECT_TRUE(refused.notice.text.startsWith(QStringLiteral("데이타베이스가 사무실 서버에 있어")))
        << refused.notice.text.toStdString();
    EXPECT_TRUE(refused.notice.text.contains(books)) << refused.notice.text.toStdString();
    EXPECT_TRUE(bsf.isConnected());
    EXPECT_EQ(bsf.iDatabase->host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(bsf.iDatabase->path(), books);
    EXPECT_EQ(bsf.iDatabase->scalar(countSql).toInt(), inOffice);
    bsf.iDatabase->rollback();
  }
  bsf.disconnectDatabase();
  EXPECT_EQ(BytesOf(local), localBytes);
  EXPECT_EQ(BytesOf(backupFolder + kArchiveName), archive);
}

// A restore replaces the books only when no other client is attached, and
// none comes in while the file is swapped: another PC storing documents
// meanwhile would have them land in the kept file, out of sight.
TEST_F(RealServer, ARestoreWaitsForNobodyElseAndLetsNobodyInDuringTheSwap) {
  TempProgramFolder folder;
  FakeInteraction ui;
  for (const char* module : {"NorvaneZip.so", "BakUpDir.so"})
    QFile::link(BuiltProgramFolder() + QLatin1String(module), folder.file(QLatin1String(module)));
  const QString local = folder.file(QStringLiteral("DbData/vistrel.gdb"));
  const QString backupFolder = folder.file(QStringLiteral("BakUp/"));
  const QString started = server.start();
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  // This machine's books, served by its server to the other PCs.
  DatabaseLocation location = served(local);
  {
    IniDocument settings(kSettingsFile);
    ASSERT_TRUE(WriteDatabaseLocation(settings, location));
    ASSERT_TRUE(settings.save());
  }
  auto connect = [&](Database& d, const QString& path) {
    return d.connectServer(path, QStringLiteral("127.0.0.1"), server.port());
  };
  auto store = [](Database& d, int fcd) {
    d.execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, TG, GCD) "
                             "values (1, :FCD, '2024.05.01', '다른PC', 2, 3)"),
              {{QStringLiteral("FCD"), fcd}});
    d.commit();
  };
  auto documents = [](Database& d) {
    const int n = d.scalar(QStringLiteral("select count(*) from DUTYFLST")).toInt();
    d.rollback();
    return n;
  };
  TBsf bsf;
  ASSERT_TRUE(bsf.connectServerDatabase(location)) << bsf.lastError().toStdString();
  store(*bsf.iDatabase, 1);
  const Outcome backedUp = BackupWorkData(&bsf, backupFolder);
  ASSERT_TRUE(backedUp) << backedUp.notice.text.toStdString();
  const QString archive = backupFolder + kArchiveName;

  // Another PC is attached: refused, with how many; it goes on storing.
  {
    Database other;
    ASSERT_TRUE(connect(other, local)) << other.lastError().toStdString();
    store(other, 2);
    const Outcome refused = RestoreWorkData(&bsf, archive);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.notice.text, restore_text::OthersAttached(1) + QStringLiteral("\n\n") + restore_text::kUnchanged);
    EXPECT_TRUE(bsf.isConnected());
    store(other, 3);
    EXPECT_EQ(documents(*bsf.iDatabase), 3);
  }
  // One comes in after the check: the engine will not shut the database
  // down under it, and the restore stops there; its connection goes on.
  {
    Database late;
    SetRestoreStepHookForTests([&](const char* step) {
      if (std::strcmp(step, "checked") == 0) connect(late, local);
    });
    const Outcome refused = RestoreWorkData(&bsf, archive);
    SetRestoreStepHookForTests(nullptr);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.notice.text.startsWith(restore_text::kOthersCameIn)) << refused.notice.text.toStdString();
    ASSERT_TRUE(late.isConnected());
    store(late, 4);
    ASSERT_TRUE(bsf.isConnected());
    EXPECT_EQ(documents(*bsf.iDatabase), 4);
  }
  // Nobody else: while the file is swapped nobody can attach; afterwards
  // everybody sees the restored books, and the kept file holds all four.
  bool cameIn = true;
  QString turnedAway;
  SetRestoreStepHookForTests([&](const char* step) {
    if (std::strcmp(step, "shut-down") != 0) return;
    Database probe;
    cameIn = connect(probe, local);
    turnedAway = probe.lastError();
  });
  const Outcome restored = RestoreWorkData(&bsf, archive);
  SetRestoreStepHookForTests(nullptr);
  ASSERT_TRUE(restored) << restored.notice.text.toStdString();
  EXPECT_FALSE(cameIn);
  EXPECT_TRUE(turnedAway.contains(QStringLiteral("shutdown"), Qt::CaseInsensitive)) << turnedAway.toStdString();
  EXPECT_FALSE(bsf.iDatabase->isEmbedded());
  EXPECT_EQ(documents(*bsf.iDatabase), 1);
  bsf.disconnectDatabase();
  Database after;
  ASSERT_TRUE(connect(after, local)) << after.lastError().toStdString();
  EXPECT_EQ(documents(after), 1);
  after.disconnect();
  const QStringList kept = QDir(folder.file(QStringLiteral("DbData")))
                               .entryList({QStringLiteral("vistrel-before-restore-*.gdb")}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  Database old;
  ASSERT_TRUE(connect(old, folder.file(QStringLiteral("DbData/")) + kept[0])) << old.lastError().toStdString();
  EXPECT_EQ(documents(old), 4);
  old.disconnect();
}
