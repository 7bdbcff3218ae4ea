// The database start-up: missing, broken and locked files, the layout test
// and the upgrade of older files, the conversion offer.
#include "app/database_startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <functional>

#include "app/shell_hooks.h"
#include "common/settings_keys.h"
#include "exchange/restore_safety.h"
#include "store/books_in_use.h"
#include "store/database_location.h"
#include "store/database_startup.h"
#include "store/server_control.h"
#include "tests/store/store_fixture.h"
#include "tests/support/private_runtime.h"

namespace {

const QString kFailureText =
    QStringLiteral(" 데이타베이스가 정상적으로 작동하지 않습니다.\n\n 종료 후 다시 실행해 보시기 바랍니다.  확인 !!! ");
const QString kOffer = QStringLiteral("Ver6.1 Pardox DB 파일을 Interbase Gdb 파일로 변경합니다.");

QStringList columnsOf(Database& db, const char* table) {
  QStringList names;
  const DbResult r = db.query(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                                             "where RDB$RELATION_NAME = :T order by RDB$FIELD_POSITION"),
                              {{QStringLiteral("T"), QString::fromLatin1(table)}});
  for (const auto& row : r.rows) names.append(row[0].toString());
  return names;
}

int formatOf(Database& db, const char* table) {
  return db
      .scalar(QStringLiteral("select RDB$FORMAT from RDB$RELATIONS where RDB$RELATION_NAME = :T"),
              {{QStringLiteral("T"), QString::fromLatin1(table)}})
      .toInt();
}

}  // namespace

class StartupTest : public StoreTest {
 public:
  // Turns the program folder's database into the previous layout: DUTYFLST
  // without its seven newer columns and, unless keepSupplierEmail, PUSER
  // without EMAIL. One document is left in it.
  void makeOlderFile(bool keepSupplierEmail) {
    Database old;
    ASSERT_TRUE(old.connectEmbedded(databasePath())) << old.lastError().toStdString();
    old.execute(
        QStringLiteral("ALTER TABLE DUTYFLST DROP MTEL, DROP EMAIL, DROP HMNY, DROP SMNY, DROP AMNY, "
                       "DROP MISU, DROP ETAX"));
    if (!keepSupplierEmail) old.execute(QStringLiteral("ALTER TABLE PUSER DROP EMAIL"));
    old.commit();
    old.execute(
        QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, COST, VAT, TG, GCD) "
                       "values (1, 1, '2008.03.02', '옛거래처', 1000, 100, 2, 3)"));
    old.commit();
    old.disconnect();
  }

  // A raw look at the file, beside the data module.
  QStringList columnsNow(const char* table) {
    Database look;
    EXPECT_TRUE(look.connectEmbedded(databasePath()));
    return columnsOf(look, table);
  }
};

TEST_F(StartupTest, MissingFileDoesNothingAndSaysNothing) {
  QFile::remove(databasePath());
  DatabaseStartup();
  EXPECT_FALSE(bsf->isConnected());
  EXPECT_TRUE(ui.events().empty());
}

// The index statistics are brought up to date just after the start-up (the
// longest step on a large file), not before the books' commands are enabled.
TEST_F(StartupTest, IndexStatisticsAreRefreshedJustAfterTheStartUp) {
  {
    Database raw;
    ASSERT_TRUE(raw.connectEmbedded(databasePath())) << raw.lastError().toStdString();
    for (int fcd = 1; fcd <= 300; ++fcd)
      raw.execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, TG, GCD, NNEW) values (:H, :F, :D, 2, 3, 0)"),
                  {{QStringLiteral("H"), 1 + fcd % 3},
                   {QStringLiteral("F"), fcd},
                   {QStringLiteral("D"), QStringLiteral("2024.01.%1").arg(1 + fcd % 28, 2, 10, QLatin1Char('0'))}});
    raw.commit();
    raw.disconnect();
  }
  auto selectivity = [&] {
    const double v = db().scalar(QStringLiteral("select RDB$STATISTICS from RDB$INDICES "
                                                "where RDB$INDEX_NAME = 'DUTYFLST_HCD_MDAY'"))
                         .toDouble();
    db().commit();
    return v;
  };
  DatabaseStartup();
  ASSERT_TRUE(bsf->isConnected());
  // As the file kept them (computed on the empty table) while the start-up runs ...
  EXPECT_EQ(selectivity(), 0.0);
  // ... then up to date.
  QTRY_VERIFY_WITH_TIMEOUT(selectivity() > 0.0, 10000);
  EXPECT_LT(selectivity(), 1.0);
}

TEST_F(StartupTest, ConnectionFailureBeepsWarnsAndGoesOnWithoutDatabase) {
  struct Case {
    const char* name;
    std::function<int(StartupTest&)> spoil;  // returns a descriptor to close afterwards, or -1
  } cases[] = {
      {"not a database",
       [](StartupTest& t) {
         t.folder.writeBytes(QStringLiteral("DbData/vistrel.gdb"),
                             QByteArray("this is not a database\n").repeated(500));
         return -1;
       }},
      {"empty file",
       [](StartupTest& t) {
         t.folder.writeBytes(QStringLiteral("DbData/vistrel.gdb"), QByteArray());
         return -1;
       }},
      {"locked by another program",
       [](StartupTest& t) {
         const int fd = ::open(QFile::encodeName(t.databasePath()).constData(), O_RDWR);
         EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
         return fd;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(databasePath());
    ASSERT_TRUE(QFile::copy(BuiltProgramFolder() + QStringLiteral("DbData/vistrel.gdb"), databasePath()));
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    const int fd = c.spoil(*this);
    ui.clear();
    DatabaseStartup();
    EXPECT_FALSE(bsf->isConnected());
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::Beep);
    EXPECT_EQ(ui.events()[1].kind, FakeInteraction::Event::Message);
    if (fd >= 0) {
      // A file another program holds for itself alone is named, with what
      // to close.
      EXPECT_TRUE(ui.events()[1].text.startsWith(
          kBooksHeldAloneText.arg(databasePath(), QString()).section(QLatin1Char('\n'), 0, 1)))
          << ui.events()[1].text.toStdString();
    } else {
      EXPECT_EQ(ui.events()[1].text, kFailureText);
    }
    if (fd >= 0) ::close(fd);
    // Later reads fail with a message instead of crashing.
    ui.clear();
    Dataset q(QStringLiteral("q"), bsf->iDatabase);
    EXPECT_FALSE(q.isOpen());
    q.setSql(QStringLiteral("select * from PUSER"));
    EXPECT_FALSE(Reported(q.open()));
    EXPECT_EQ(ui.messages().size(), 1u);
  }
}

TEST_F(StartupTest, FileOfTheWindowsProgramsEngineIsNamedWithWhatToDo) {
  // A file of Firebird 2: on-disk structure 11 in its header page.
  QByteArray bytes = folder.readBytes(QStringLiteral("DbData/vistrel.gdb"));
  ASSERT_EQ(bytes.at(18), char(12));
  bytes[18] = char(11);
  folder.writeBytes(QStringLiteral("DbData/vistrel.gdb"), bytes);
  DatabaseStartup();
  EXPECT_FALSE(bsf->isConnected());
  ASSERT_EQ(ui.events().size(), 2u);
  EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::Beep);
  EXPECT_EQ(ui.events()[1].text, kOlderEngineFileText);
  EXPECT_TRUE(kOlderEngineFileText.contains(QStringLiteral(".fbk")));
}

TEST_F(StartupTest, ALockFolderTakenByAnotherUserIsNamedAndTheDatabaseIsNotOpened) {
  PrivateRuntimeForTest env;
  // Another local user made the lock folder first (a link into the user's
  // files is refused the same way, see the lock folder's own tests).
  const QString vistrel = env.home() + QStringLiteral("/.cache/vistrel");
  ASSERT_TRUE(QDir().mkpath(vistrel + QStringLiteral("/firebird")));
  ASSERT_EQ(::chmod(QFile::encodeName(vistrel).constData(), 0777), 0);
  DatabaseStartup();
  EXPECT_FALSE(bsf->isConnected());
  ASSERT_EQ(ui.events().size(), 2u);
  EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::Beep);
  const QString text = ui.events()[1].text;
  EXPECT_TRUE(text.contains(QStringLiteral("폴더: ") + vistrel + QLatin1Char('\n'))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("권한 777"))) << text.toStdString();
}

TEST_F(StartupTest, AServerThisRunStartedAndCouldNotUseIsStoppedAgain) {
  // A stand-in server that runs but serves nobody, as Debian's server is to
  // a program that does not know its SYSDBA password.
  QTemporaryDir bin;
  const QString server = bin.path() + QStringLiteral("/vfbvain") + QString::number(QCoreApplication::applicationPid());
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), server));
  QFile::setPermissions(server, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetDatabaseServerPath(server, {QStringLiteral("60")});
  const auto running = [&] { return IsProcessRunning(server); };
  const auto waitUntil = [](const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000) QThread::msleep(20);
    return condition();
  };

  StartDatabaseServer();
  ASSERT_TRUE(waitUntil(running));
  DatabaseStartup();
  EXPECT_TRUE(bsf->isConnected());
  EXPECT_TRUE(db().isEmbedded());
  EXPECT_FALSE(running());
  bsf->disconnectDatabase();

  // A server that ran before the program started is not the program's to stop.
  QProcess::startDetached(server, {QStringLiteral("60")});
  ASSERT_TRUE(waitUntil(running));
  StartDatabaseServer();
  DatabaseStartup();
  EXPECT_TRUE(db().isEmbedded());
  EXPECT_TRUE(running());
  // "This computer" promises no server: going on embedded is said to nobody.
  EXPECT_TRUE(ui.events().empty());
  for (qint64 pid : FindProcessesByExe(server)) ::kill(pid_t(pid), SIGKILL);
  SetDatabaseServerPath(QString());
}

// The main window starts this machine's server when it is shown and connects
// 700 ms later; a server that listens only later than that is waited for,
// not given up as unreachable.
TEST_F(StartupTest, AServerThisRunStartedIsWaitedForUntilItAcceptsConnections) {
  QTemporaryDir bin;
  const QString server = bin.path() + QStringLiteral("/vfblate") + QString::number(QCoreApplication::applicationPid());
  ASSERT_TRUE(QFile::copy(QStringLiteral(VISTREL_TEST_LATE_SERVER), server));
  QFile::setPermissions(server, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const int port = probe.serverPort();
  probe.close();
  const QString note = bin.path() + QStringLiteral("/connections");
  // Listening two seconds after its start; then it answers every attachment
  // by closing the connection, as no Firebird server would.
  SetDatabaseServerPath(server, {QString::number(port), QStringLiteral("2000"), note});
  ASSERT_TRUE(cfg::Write(cfg::DbServer, true));
  ASSERT_TRUE(cfg::Write(cfg::DbHost, QStringLiteral("127.0.0.1")));
  ASSERT_TRUE(cfg::Write(cfg::DbPort, port));
  ASSERT_TRUE(cfg::Write(cfg::DbPath, QStringLiteral("/srv/books/vistrel.gdb")));

  ShellHooks hooks = StoreShellHooks();
  hooks.startServer();
  ASSERT_TRUE(IsProcessRunning(server));
  ui.answer(false);
  hooks.databaseStartup();
  // The attachment reached the server once it listened; it refused, so the
  // person was asked, and the server started in vain was stopped.
  QFile connections(note);
  ASSERT_TRUE(connections.open(QIODevice::ReadOnly)) << "the program never reached the server";
  EXPECT_TRUE(connections.readAll().startsWith("connected\n"));
  EXPECT_EQ(ui.questionTexts().size(), 1);
  EXPECT_FALSE(bsf->isConnected());
  EXPECT_FALSE(IsProcessRunning(server));
  for (qint64 pid : FindProcessesByExe(server)) ::kill(pid_t(pid), SIGKILL);
  SetDatabaseServerPath(QString());
}

// With this machine's server chosen the books are meant to be reachable from
// other PCs; when they are opened on the embedded engine instead, the person
// is told so once, with the reason, and the program goes on.
TEST_F(StartupTest, ThisMachinesServerNotUsedIsToldOnceWithTheReason) {
  QTemporaryDir bin;
  const QString server = bin.path() + QStringLiteral("/vfbgone") + QString::number(QCoreApplication::applicationPid());
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), server));
  QFile::setPermissions(server, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString missing = bin.path() + QStringLiteral("/vfbmissing");
  struct Case {
    const char* name;
    QString server;
    QStringList arguments;
    QString reason;  // empty: the engine's message
  } cases[] = {
      {"not installed", missing, {}, QStringLiteral("Firebird 서버가 설치되어 있지 않습니다: ") + missing},
      // Started, never listening, ended a moment later: the engine's words.
      {"ended before it listened", server, {QStringLiteral("1")}, QString()},
  };
  ASSERT_TRUE(cfg::Write(cfg::DbLocalServer, true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDatabaseServerPath(c.server, c.arguments);
    ui.clear();
    ShellHooks hooks = StoreShellHooks();
    hooks.startServer();
    hooks.databaseStartup();
    ASSERT_TRUE(bsf->isConnected());
    EXPECT_TRUE(db().isEmbedded());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from PUSER")).toInt(), 1);
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::Message);
    const QString text = ui.events()[0].text;
    const QString head =
        QStringLiteral("이 컴퓨터의 Firebird 서버를 사용할 수 없어 데이타베이스를 서버 없이 열었습니다.\n\n");
    const QString tail = QStringLiteral("\n\n다른 PC에서는 이 컴퓨터의 데이타베이스에 연결할 수 없습니다.");
    ASSERT_TRUE(text.startsWith(head) && text.endsWith(tail)) << text.toStdString();
    const QString reason = text.mid(head.size(), text.size() - head.size() - tail.size());
    if (!c.reason.isEmpty())
      EXPECT_EQ(reason, c.reason);
    else
      EXPECT_TRUE(reason.contains(QStringLiteral("localhost"))) << reason.toStdString();
    EXPECT_FALSE(IsProcessRunning(server));
    bsf->disconnectDatabase();
  }
  SetDatabaseServerPath(QString());
}

// The main window's server start and its stop at exit ([등록] FirebirdClose)
// follow the database location of the run: "this computer" starts no server
// even when one is installed, and leaves a running one alone at exit.
TEST_F(StartupTest, TheServerIsStartedAndStoppedOnlyWhenTheLocationNamesThisMachinesServer) {
  QTemporaryDir bin;
  const QString server = bin.path() + QStringLiteral("/vfbhook") + QString::number(QCoreApplication::applicationPid());
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), server));
  QFile::setPermissions(server, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetDatabaseServerPath(server, {QStringLiteral("60")});
  const auto running = [&] { return IsProcessRunning(server); };
  struct Case {
    const char* name;
    bool localServer, office;
    const char* host;
    bool inCharge;
  } cases[] = {
      {"this computer", false, false, "", false},
      {"this computer's server", true, false, "", true},
      {"office server on this machine", false, true, "127.0.0.1", true},
      {"office server elsewhere", false, true, "office-pc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(cfg::Write(cfg::DbLocalServer, c.localServer));
    ASSERT_TRUE(cfg::Write(cfg::DbServer, c.office));
    ASSERT_TRUE(cfg::Write(cfg::DbHost, QString::fromLatin1(c.host)));
    ASSERT_TRUE(cfg::Write(cfg::DbPath, QStringLiteral("/srv/books/vistrel.gdb")));
    ASSERT_FALSE(running());
    ShellHooks hooks = StoreShellHooks();
    hooks.startServer();  // returns once the started process runs
    EXPECT_EQ(running(), c.inCharge);
    // A server that runs by then, whoever started it, is stopped at exit
    // only when the program is in charge of it.
    if (!running()) QProcess::startDetached(server, {QStringLiteral("60")});
    QElapsedTimer clock;
    clock.start();
    while (!running() && clock.elapsed() < 10000) QThread::msleep(20);
    ASSERT_TRUE(running());
    // The setting changed meanwhile takes effect at the next start only.
    ASSERT_TRUE(cfg::Write(cfg::DbLocalServer, !c.localServer));
    hooks.stopServer();
    EXPECT_EQ(running(), !c.inCharge);
    for (qint64 pid : FindProcessesByExe(server)) ::kill(pid_t(pid), SIGKILL);
    clock.restart();
    while (running() && clock.elapsed() < 10000) QThread::msleep(20);
  }
  SetDatabaseServerPath(QString());
}

TEST_F(StartupTest, CurrentFileIsNeverAltered) {
  int before = 0;
  {
    Database look;
    ASSERT_TRUE(look.connectEmbedded(databasePath()));
    before = formatOf(look, "DUTYFLST") * 1000 + formatOf(look, "PUSER");
  }
  DatabaseStartup();
  EXPECT_TRUE(bsf->isConnected());
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(formatOf(db(), "DUTYFLST") * 1000 + formatOf(db(), "PUSER"), before);
}

TEST_F(StartupTest, OlderFileGainsTheNewColumnsInOneTransaction) {
  makeOlderFile(false);
  DatabaseStartup();
  EXPECT_TRUE(bsf->isConnected());
  EXPECT_TRUE(ui.events().empty());
  EXPECT_FALSE(db().inTransaction()) << "the upgrade is committed";
  bsf->disconnectDatabase();

  const QStringList duty = columnsNow("DUTYFLST");
  EXPECT_EQ(duty.mid(duty.size() - 7), (QStringList{"MTEL", "EMAIL", "HMNY", "SMNY", "AMNY", "MISU", "ETAX"}));
  EXPECT_EQ(columnsNow("PUSER").last(), QStringLiteral("EMAIL"));

  // The old document is kept; a new one gets 0 in the four payment parts.
  connect();
  db().execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, EMAIL) values (1, 2, '2024.01.02', 'a@b.kr')"));
  DbResult r = db().query(QStringLiteral("select NSANGHO, HMNY, SMNY, AMNY, MISU, EMAIL from DUTYFLST order by FCD"));
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("옛거래처"));
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(r.rows[1][c].toDouble(), 0.0);
  EXPECT_EQ(r.rows[1][5].toString(), QStringLiteral("a@b.kr"));

  // The next start finds the current layout and changes nothing.
  bsf->disconnectDatabase();
  const QStringList upgraded = columnsNow("DUTYFLST");
  DatabaseStartup();
  EXPECT_TRUE(ui.events().empty());
  bsf->disconnectDatabase();
  EXPECT_EQ(columnsNow("DUTYFLST"), upgraded);
}

TEST_F(StartupTest, FailedUpgradeLeavesTheFileAsItWas) {
  // PUSER already has EMAIL, so the second statement fails after the first
  // has run: both must be undone.
  makeOlderFile(true);
  const QStringList dutyBefore = columnsNow("DUTYFLST");
  const QStringList puserBefore = columnsNow("PUSER");
  DatabaseStartup();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, QStringLiteral(" 수정실패"));
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("필드수정 작업이 실패했습니다."));
  // The program goes on with the old layout.
  EXPECT_TRUE(bsf->isConnected());
  EXPECT_EQ(db().scalar(QStringLiteral("select NSANGHO from DUTYFLST where FCD = 1")).toString(),
            QStringLiteral("옛거래처"));
  bsf->disconnectDatabase();
  EXPECT_EQ(columnsNow("DUTYFLST"), dutyBefore);
  EXPECT_EQ(columnsNow("PUSER"), puserBefore);
}

TEST_F(StartupTest, ConversionIsOfferedOnlyForUnconvertedOlderData) {
  struct Case {
    const char* name;
    bool oldDataFile;
    const char* mark;
    bool offered;
  } cases[] = {
      {"no old data file", false, "1963.04.27", false},
      {"old data, not converted", true, "1963.04.27", true},
      {"old data, converted", true, "2009.01.15", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bsf->disconnectDatabase();
    {
      Database setup;
      ASSERT_TRUE(setup.connectEmbedded(databasePath()));
      setup.execute(QStringLiteral("update PRGM_VER set V_DATE = :D where VERGBN = 6.5"),
                    {{QStringLiteral("D"), QString::fromLatin1(c.mark)}});
      setup.commit();
    }
    QFile::remove(folder.file(QStringLiteral("DbData/Customer.DB")));
    if (c.oldDataFile) folder.writeBytes(QStringLiteral("DbData/Customer.DB"), "old");
    ui.clear();
    if (c.offered) ui.answer(true);  // Yes: the conversion module is not installed, nothing more happens
    DatabaseStartup();
    EXPECT_TRUE(bsf->isConnected());
    EXPECT_EQ(ui.questionTexts(), c.offered ? QStringList{kOffer} : QStringList{});
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.scriptUsedUp());
  }
}

TEST_F(StartupTest, UnreachableOfficeServerIsReportedAndThisMachinesDatabaseOffered) {
  // A loopback port nobody listens on.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const int port = probe.serverPort();
  probe.close();
  ASSERT_TRUE(cfg::Write(cfg::DbServer, true));
  ASSERT_TRUE(cfg::Write(cfg::DbHost, QStringLiteral("127.0.0.1")));
  ASSERT_TRUE(cfg::Write(cfg::DbPort, port));
  ASSERT_TRUE(cfg::Write(cfg::DbPath, QStringLiteral("/srv/books/vistrel.gdb")));
  const QString name = QStringLiteral("127.0.0.1/%1:/srv/books/vistrel.gdb").arg(port);

  for (const bool goLocal : {false, true}) {
    SCOPED_TRACE(goLocal ? "Yes: this machine" : "No: no database");
    ui.clear();
    ui.answer(goLocal);
    DatabaseStartup();
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::Beep);
    EXPECT_EQ(ui.events()[1].kind, FakeInteraction::Event::Question);
    const QString question = ui.events()[1].text;
    EXPECT_TRUE(
        question.startsWith(QStringLiteral("사무실 서버의 데이타베이스에 연결할 수 없습니다.\n\n") + name + '\n'))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith(QStringLiteral("\n\n이 컴퓨터의 데이타베이스로 시작하시겠습니까?")));
    // The engine's own words between the two.
    EXPECT_GT(question.size(), OfficeServerUnreachableQuestion(ReadDatabaseLocation(), QString()).size() + 10);
    EXPECT_EQ(bsf->isConnected(), goLocal);
    if (goLocal) {
      EXPECT_EQ(db().path(), databasePath());
      EXPECT_NE(db().host(), QStringLiteral("127.0.0.1"));
      EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from PUSER")).toInt(), 1);
    }
    bsf->disconnectDatabase();
  }
  // The next start tries the server again.
  EXPECT_TRUE(ReadDatabaseLocation().onServer);
}

// A restore cut off while the database was shut down for its swap left a
// note in its work folder: the start brings the database online again and
// opens it, and removes the work folder.
TEST_F(StartupTest, ADatabaseARestoreLeftShutDownIsBroughtOnlineAtTheStart) {
  QProcess gfix;
  gfix.setProcessChannelMode(QProcess::MergedChannels);
  ASSERT_TRUE(PrepareEmbeddedEngine());
  gfix.start(QStringLiteral("gfix"), {"-shut", "full", "-attach", "1", "-user", "SYSDBA", databasePath()});
  ASSERT_TRUE(gfix.waitForFinished(60000));
  ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAll().toStdString();
  {
    Database shut;
    ASSERT_FALSE(shut.connectEmbedded(databasePath()));
  }
  const QString work = folder.file(QStringLiteral("DbData/") + kRestoreWorkPrefix + QStringLiteral("Kx81Pq/"));
  ASSERT_TRUE(QDir().mkpath(work));
  QFile note(work + kOnlineNoteName);
  ASSERT_TRUE(note.open(QIODevice::WriteOnly));
  note.write(QFile::encodeName(databasePath()) + "\n");
  note.close();

  DatabaseStartup();
  EXPECT_TRUE(bsf->isConnected()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(QFileInfo::exists(work));
}
