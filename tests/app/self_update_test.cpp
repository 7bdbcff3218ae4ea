/*
 * Tests the program's self-update from start to finish. The window's update action asks first,
 * then probes a loopback test server, fetches the signature and then the archive, and checks them.
 * It then saves both into the program folder, records settings, starts the updater and closes
 * itself. Every bad download must leave the folder byte-for-byte unchanged. Other tests cover
 * packaged installs, the rules for overriding the server address, how the updater process is
 * started, and finishing or rolling back an update when the program next starts. The fixture swaps
 * the global SelfUpdate() hooks and the VISTREL_UPDATE_SERVER variable for each test and restores
 * both afterwards.
 */
#include "app/self_update.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDate>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/internet.h"
#include "app/mainf.h"
#include "common/cp949.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/update_fixture.h"
#include "updater/update_archive.h"
#include "updater/update_handover.h"
#include "updater/updater_run.h"
#include "widgets/splash.h"
#include "widgets/web_help.h"

namespace {

// A web server on loopback for one test: answers each request from a table
// of paths (404 for anything else) and records what was asked.
class TestServer : public QObject {
 public:
  // Port 0 lets the system pick a free port, and the result is kept in listening so SetUp can fail
  // early. Each accepted socket is answered from its readyRead handler and deletes itself once the
  // peer disconnects.
  TestServer() {
    listening = server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      // One newConnection signal can stand for several waiting connections, so the loop drains
      // them all.
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  // The address is built from the port actually bound, so it is only meaningful once listening is
  // true.
  QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  // Clearing any raw answer lets a later serve() for the same path win; the table test relies on
  // this between cases.
  void serve(const QString& path, const QByteArray& body, int status = 200) {
    files_[path] = {status, body};
    raw_.remove(path);
  }
  // An answer sent byte for byte as given, then the connection closed.
  void serveRaw(const QString& path, const QByteArray& answer) { raw_[path] = answer; }
  void stop() { server_.close(); }

  bool listening = false;
  QStringList requests;  // "GET /DTZIP/Vistrelv.zip"
  // Called with the path before any reply is written, so a test can inspect the user interface
  // while the program waits for that download.
  std::function<void(const QString&)> onRequest;

 private:
  // Request bytes are collected per socket until the blank line ending the headers, and only the
  // request line is used. For example, "GET /DTZIP/Vistrelv.zip HTTP/1.1" splits into three parts,
  // with the path at index 1. A line with fewer than two parts is dropped without any reply.
  void answer(QTcpSocket* s) {
    QByteArray& in = pending_[s];
    in += s->readAll();
    // The headers are incomplete, so the method waits for the next readyRead.
    if (!in.contains("\r\n\r\n")) return;
    const QList<QByteArray> line = in.left(in.indexOf("\r\n")).split(' ');
    // The buffer is dropped before replying, so a later socket allocated at the same address does
    // not start with stale bytes.
    pending_.remove(s);
    if (line.size() < 2) return s->disconnectFromHost();
    const QString method = QString::fromLatin1(line[0]);
    const QString path = QString::fromLatin1(line[1]);
    requests << method + QLatin1Char(' ') + path;
    if (onRequest) onRequest(path);
    // A raw answer takes precedence over the status table, which lets a test send malformed or
    // cut-off responses.
    if (raw_.contains(path)) {
      s->write(raw_.value(path));
      return s->disconnectFromHost();
    }
    // Any path not in the table gets a 404 with a short body.
    const auto [status, body] = files_.value(path, {404, QByteArray("not found")});
    // Every status other than 200 is given the reason phrase "Not Found". Content-Length is always
    // the full body size, even for HEAD.
    QByteArray reply =
        "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found") +
        "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nConnection: close\r\n\r\n";
    // A HEAD request gets the headers alone; the first test expects the program to probe "/" this
    // way.
    if (method != QLatin1String("HEAD")) reply += body;
    s->write(reply);
    s->disconnectFromHost();
  }
  QTcpServer server_;
  // Maps each path to its status and body.
  QMap<QString, std::pair<int, QByteArray>> files_;
  QMap<QString, QByteArray> raw_;
  // Holds the partial request bytes of each socket until its headers are complete.
  QMap<QTcpSocket*, QByteArray> pending_;
};

// These paths are requested relative to the server address.
const QString kArchivePath = QStringLiteral("/DTZIP/Vistrelv.zip");
const QString kSignaturePath = QStringLiteral("/DTZIP/Vistrelv.zip.sig");

class SelfUpdateTest : public ShellTest {
 protected:
  // The saved hooks must be copied before any are replaced. The updater hook only records the path
  // and reports success, so no process is ever launched.
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(server.listening);
    saved_ = SelfUpdate();
    SelfUpdate().trustedKey = TestOnlyUpdatePublicKey();
    SelfUpdate().installedVersion = kTestInstalledVersion;
    SelfUpdate().startUpdater = [this](const QString& path, QString*) {
      started << path;
      return true;
    };
    qputenv("VISTREL_UPDATE_SERVER", server.address().toUtf8());
    // Serving "/" makes the reachability probe succeed.
    server.serve(QStringLiteral("/"), "home page");
    // An installed program: its files, an archive of an earlier update and
    // the user's data.
    folder.writeBytes(QStringLiteral("UpDate"), "#!/bin/sh\n");
    // The updater must exist and be executable by its owner; the unreachable-server test removes
    // it to produce the missing-updater case.
    QFile::setPermissions(folder.file(QStringLiteral("UpDate")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    folder.writeBytes(QStringLiteral("Vistrel"), "the running program");
    folder.writeBytes(QStringLiteral("Vistrelv.zip"), "an earlier update");
    // The settings are stored in CP949 with a Korean section name. The first test reads the
    // company name back to check that it survives the update.
    folder.writeBytes(QStringLiteral("VistrelCfg.ini"),
                      cp949::Encode(QStringLiteral("[등록]\r\nfSangho=우리상사\r\n")));
    folder.writeBytes(QStringLiteral("WorkData/2024-001.Dy5"), "a stored document");
  }
  // Restores the hooks saved in SetUp, so no test's key, version or updater recorder leaks into
  // the next.
  void TearDown() override {
    SelfUpdate() = saved_;
    qunsetenv("VISTREL_UPDATE_SERVER");
    CloseSplash();
  }
  void serveUpdate(const QByteArray& archive, const QByteArray& signature) {
    server.serve(kArchivePath, archive);
    server.serve(kSignaturePath, signature);
  }

  TestServer server;
  QStringList started;

 private:
  SelfUpdateHooks saved_;
};

// Only the program entry is given a mode, owner-executable 0755; the module entry uses the archive
// builder's default.
const QList<ZipEntry> kNewProgram = {{"Vistrel", "the new program", S_IFREG | 0755}, {"ZidCalc.so", "new module"}};

TEST_F(SelfUpdateTest, ACheckedArchiveIsSavedHandedOverAndTheProgramClosesForTheUpdater) {
  // The fixed date is what lets Tempday be expected as "2024.01.31".
  const FixedToday today(QDate(2024, 1, 31));
  const QByteArray archive = MakeUpdate(kNewProgram);
  serveUpdate(archive, TestSign(archive));
  QStringList stripWhileDownloading;
  // When the archive request arrives, this records the splash text and whether the gauge is
  // visible; the expectation is the downloading text plus "gauge".
  server.onRequest = [&](const QString& path) {
    if (path == kArchivePath && CurrentSplash())
      stripWhileDownloading << CurrentSplash()->MessageLabel->text()
                            << (CurrentSplash()->GaugeBar->isVisible() ? QStringLiteral("gauge") : QString());
  };
  shell.connected = true;
  Tmainf w;
  w.show();
  // Answers yes to the update question.
  ui.answer(true);
  w.Prtfrmnu->trigger();

  EXPECT_EQ(ui.questionTexts(), QStringList{kUpdateQuestion});
  EXPECT_EQ(ui.messageTexts(), QStringList());
  // The order is fixed: the probe, then the signature, then the archive.
  EXPECT_EQ(server.requests, QStringList({QStringLiteral("HEAD /"), QStringLiteral("GET ") + kSignaturePath,
                                          QStringLiteral("GET ") + kArchivePath}));
  EXPECT_EQ(stripWhileDownloading, QStringList({kDownloadingText, QStringLiteral("gauge")}));
  // Saved only now, with its signature, in place of the earlier one.
  EXPECT_EQ(folder.readBytes(QStringLiteral("Vistrelv.zip")), archive);
  EXPECT_EQ(folder.readBytes(QStringLiteral("Vistrelv.zip.sig")), TestSign(archive));
  EXPECT_EQ(cfg::Read(cfg::ZipName), QStringLiteral("Vistrelv.zip"));
  EXPECT_EQ(cfg::Read(cfg::ExeName), QStringLiteral("Vistrel"));
  EXPECT_EQ(cfg::Read(cfg::Tempday), QStringLiteral("2024.01.31"));
  EXPECT_EQ(ReadRegistryValue(kRegIniFile), QStringLiteral("VistrelCfg.ini"));
  EXPECT_EQ(ReadRegistryValue(kRegExeFile), folder.file(QStringLiteral("Vistrel")));
  EXPECT_EQ(IniReadString(kSettingsFile, QStringLiteral("등록"), QStringLiteral("fSangho"), QString()),
            QStringLiteral("우리상사"));
  // The updater was started; the window shrank away and closed through the
  // exit sequence; the program itself is not touched here.
  EXPECT_EQ(started, QStringList{folder.file(QStringLiteral("UpDate"))});
  // A width of at most one pixel shows the window was shrunk away before it closed.
  EXPECT_LE(w.width(), 1);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(shell.count(QStringLiteral("disconnect")), 1);
  EXPECT_EQ(CurrentSplash(), nullptr);
  // The running program and the user's documents are untouched; replacing program files is left to
  // the updater.
  EXPECT_EQ(folder.readBytes(QStringLiteral("Vistrel")), QByteArray("the running program"));
  EXPECT_EQ(folder.readBytes(QStringLiteral("WorkData/2024-001.Dy5")), QByteArray("a stored document"));
}

// Each case serves one kind of bad download. It then expects exactly one failure message that
// begins with the case's text and ends with kProgramUnchangedText, an unchanged folder, a window
// still shown at its normal size, no splash, no disconnect and no updater start.
TEST_F(SelfUpdateTest, EveryBadDownloadIsRefusedWithNothingChangedAndTheProgramRunningOn) {
  const QByteArray good = MakeUpdate(kNewProgram);
  // The first half of a good archive, used both as a damaged archive and as the wrong data to
  // sign.
  const QByteArray truncated = good.left(good.size() / 2);
  const QByteArray escape = MakeUpdate({{"Vistrel", "x", S_IFREG | 0755}, {"../outside/.profile", "evil"}});
  const QByteArray userData = MakeUpdate({{"Vistrel", "x", S_IFREG | 0755}, {"DbData/vistrel.gdb", "empty"}});
  const QByteArray sameVersion = MakeUpdate(kNewProgram, kTestInstalledVersion);
  const QByteArray older = MakeUpdate(kNewProgram, QStringLiteral("7.5"));
  const QByteArray unversioned = MakeZip(kNewProgram);
  // The server stops after a fifth of the archive it announced.
  const QByteArray cut = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                         QByteArray::number(good.size()) + "\r\nConnection: close\r\n\r\n" + good.left(good.size() / 5);
  // A redirect to an address that the update check does not allow.
  const QByteArray elsewhere =
      "HTTP/1.1 302 Found\r\nLocation: http://192.0.2.7/DTZIP/Vistrelv.zip\r\nContent-Length: 0\r\n"
      "Connection: close\r\n\r\n";
  struct Case {
    const char* what;
    QByteArray archive;                // empty: the server has none (404)
    QByteArray signature;              // empty: the server has none (404)
    QString message;                   // the start of the message
    // When set, this whole answer replaces the tabled archive reply for the case.
    QByteArray rawArchiveAnswer = {};  // the server's whole answer for the archive
  } cases[] = {
      {"same version", sameVersion, TestSign(sameVersion),
       kNotNewerText.arg(kTestInstalledVersion, kTestInstalledVersion)},
      {"older version", older, TestSign(older), kNotNewerText.arg(QStringLiteral("7.5"), kTestInstalledVersion)},
      {"no version", unversioned, TestSign(unversioned), kNoVersionText},
      {"cut off midway", good, TestSign(good),
       kDownloadFailedText + QStringLiteral(" 받는 도중 연결이 끊겼습니다 (%1 바이트 중 %2 바이트 받음).")
                                 .arg(good.size())
                                 .arg(good.size() / 5),
       cut},
      {"redirect elsewhere", good, TestSign(good),
       kDownloadFailedText +
           QStringLiteral(
               " 서버가 허용되지 않는 다른 주소(http://192.0.2.7/DTZIP/Vistrelv.zip)로 보내려 하여 받지 않았습니다."),
       elsewhere},
      {"wrong signature", good, TestSign(truncated), kBadSignatureText},
      {"another key", good, SignEd25519(QByteArray(32, '\x05'), good), kBadSignatureText},
      {"truncated archive", truncated, TestSign(truncated), kNotAnArchiveText},
      {"path escape", escape, TestSign(escape),
       QStringLiteral("업그레이드 파일에 허용되지 않는 항목이 있습니다: ../outside/.profile")},
      {"user data", userData, TestSign(userData),
       QStringLiteral("업그레이드 파일에 허용되지 않는 항목이 있습니다: DbData/vistrel.gdb")},
      {"archive 404", {}, TestSign(good), kDownloadFailedText + QStringLiteral(" 서버가 404 응답을 보냈습니다.")},
      {"signature 404", good, {}, kDownloadFailedText + QStringLiteral(" 서버가 404 응답을 보냈습니다.")},
  };
  // One server serves every case. Because serve() clears earlier raw answers, a raw answer applies
  // only in its own case.
  for (const Case& c : cases) {
    server.serve(kArchivePath, c.archive.isEmpty() ? QByteArray("not found") : c.archive,
                 c.archive.isEmpty() ? 404 : 200);
    server.serve(kSignaturePath, c.signature.isEmpty() ? QByteArray("not found") : c.signature,
                 c.signature.isEmpty() ? 404 : 200);
    if (!c.rawArchiveAnswer.isEmpty()) server.serveRaw(kArchivePath, c.rawArchiveAnswer);
    // Clearing the request log and the recorded dialogs keeps each case's assertions to that case
    // alone.
    server.requests.clear();
    ui.clear();
    const auto before = FolderSnapshot(folder.path());
    Tmainf w;
    w.show();
    ui.answer(true);
    w.PrtfrmnuClick();

    const auto messages = ui.messages();
    ASSERT_EQ(messages.size(), 1u) << c.what;
    EXPECT_EQ(messages[0].caption, kPatchFailedCaption) << c.what;
    EXPECT_TRUE(messages[0].text.startsWith(c.message)) << c.what << ": " << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.endsWith(kProgramUnchangedText)) << c.what;
    const auto after = FolderSnapshot(folder.path());
    EXPECT_EQ(after, before) << c.what << ": " << SnapshotDifference(before, after).toStdString();
    EXPECT_TRUE(w.isVisible()) << c.what;
    // kMainWidth and kMainHeight are outer sizes, so the frame margins are subtracted to compare
    // client sizes.
    EXPECT_EQ(w.size(), QSize(kMainWidth, kMainHeight) - (w.frameGeometry().size() - w.size())) << c.what;
    EXPECT_EQ(CurrentSplash(), nullptr) << c.what;
    EXPECT_EQ(shell.count(QStringLiteral("disconnect")), 0) << c.what;
    EXPECT_TRUE(started.isEmpty()) << c.what;
  }
}

TEST_F(SelfUpdateTest, NoToTheQuestionContactsNoServer) {
  const QByteArray archive = MakeUpdate(kNewProgram);
  serveUpdate(archive, TestSign(archive));
  const auto before = FolderSnapshot(folder.path());
  Tmainf w;
  w.show();
  // Answers no to the update question.
  ui.answer(false);
  w.PrtFrm->click();
  // Fifty milliseconds gives a request time to reach the server, so an empty log means none was
  // sent.
  QTest::qWait(50);  // a request would have reached the server's queue by now
  EXPECT_EQ(ui.questionTexts(), QStringList{kUpdateQuestion});
  EXPECT_TRUE(ui.messageTexts().isEmpty());
  EXPECT_TRUE(server.requests.isEmpty());
  EXPECT_EQ(FolderSnapshot(folder.path()), before);
  EXPECT_TRUE(w.isVisible());
}

// Installed from a package, the program says where its updates come from:
// nothing asked, no server contacted, no file written, no updater started,
// though a newer signed archive waits on the server.
TEST_F(SelfUpdateTest, APackagedProgramLeavesItsUpdatesToThePackageManager) {
  const QByteArray archive = MakeUpdate(kNewProgram);
  serveUpdate(archive, TestSign(archive));
  // A separate install folder stands in for the packaged program's folder.
  QTemporaryDir install;
  ASSERT_TRUE(install.isValid());
  QFile updater(install.filePath(QStringLiteral("UpDate")));
  ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
  updater.close();
  // The updater is readable and executable but not writable, as in a package install.
  updater.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  // Makes the install folder the program folder and the test folder the data folder.
  SetProgramFolders({install.path(), folder.path(), true});
  const auto data = FolderSnapshot(folder.path());
  const auto program = FolderSnapshot(install.path());
  shell.connected = true;
  Tmainf w;
  w.show();
  w.Prtfrmnu->trigger();

  // The packaged-update message appears without the update question ever being asked.
  EXPECT_EQ(ui.messageTexts(), QStringList{kPackagedUpdateText});
  EXPECT_EQ(ui.questionTexts(), QStringList());
  EXPECT_EQ(server.requests, QStringList());
  EXPECT_EQ(started, QStringList());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(FolderSnapshot(folder.path()), data)
      << SnapshotDifference(data, FolderSnapshot(folder.path())).toStdString();
  EXPECT_EQ(FolderSnapshot(install.path()), program);
}

TEST_F(SelfUpdateTest, AnUnreachableServerOrAMissingUpdaterStopsBeforeAnyDownload) {
  const auto before = FolderSnapshot(folder.path());
  {
    // Stopping the server makes the connection check fail, producing the informational
    // not-connected message.
    server.stop();
    Tmainf w;
    w.show();
    ui.answer(true);
    w.PrtfrmnuClick();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, kInfoCaption);
    EXPECT_EQ(ui.messages()[0].text, kNotConnectedText);
    EXPECT_TRUE(w.isVisible());
  }
  {
    ui.clear();
    // The server is still stopped here, so receiving the missing-updater message shows that the
    // updater check runs before the connection check.
    QFile::remove(folder.file(QStringLiteral("UpDate")));
    const auto withoutUpdater = FolderSnapshot(folder.path());
    Tmainf w;
    w.show();
    ui.answer(true);
    w.PrtfrmnuClick();
    EXPECT_EQ(ui.messageTexts(), QStringList{kUpdaterMissingText.arg(QStringLiteral("UpDate"))});
    EXPECT_EQ(FolderSnapshot(folder.path()), withoutUpdater);
  }
  EXPECT_TRUE(server.requests.isEmpty());
  EXPECT_TRUE(started.isEmpty());
}

// Only an http address with a literal loopback IP and an optional port and trailing slash is
// accepted; "localhost", https, any path, user part or query is refused. UpdateServer falls back
// to kMakerServer when the variable is refused or unset.
TEST(UpdateServerAddress, OnlyALoopbackHttpServerReplacesTheMakersServer) {
  struct Case {
    const char* text;
    const char* server;  // "" = refused
  } cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
      {"http://127.1.2.3", "http://127.1.2.3"},
      {"http://[::1]:9000", "http://[::1]:9000"},
      {"https://127.0.0.1:8080", ""},
      {"http://localhost:8080", ""},
      {"http://10.0.0.1:8080", ""},
      {"http://www.norvane.example", ""},
      {"http://127.0.0.1:8080/DTZIP", ""},
      {"http://user@127.0.0.1:8080", ""},
      {"http://127.0.0.1:8080/?x=1", ""},
      {"ftp://127.0.0.1", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoopbackServerAddress(QString::fromUtf8(c.text)).toString(), QString::fromUtf8(c.server)) << c.text;
    qputenv("VISTREL_UPDATE_SERVER", c.text);
    // A refused text leaves the maker's server in use.
    EXPECT_EQ(UpdateServer().toString(), *c.server ? QString::fromUtf8(c.server) : kMakerServer) << c.text;
  }
  qunsetenv("VISTREL_UPDATE_SERVER");
  EXPECT_EQ(UpdateServer().toString(), kMakerServer);
  // The maker's archive address passes the network check while another host fails it.
  EXPECT_TRUE(IsAllowedNetworkAddress(QUrl(kMakerServer + kUpdateArchivePath)));
  EXPECT_FALSE(IsAllowedNetworkAddress(QUrl(QStringLiteral("http://www.norvane.example/DTZIP/Vistrelv.zip"))));
}

// Polls every 20 ms until the file exists or the deadline passes, then reports whether it exists;
// the default deadline is 20 seconds.
bool waitForFile(const QString& path, int ms = 20000) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired() && !QFileInfo::exists(path)) QTest::qWait(20);
  return QFileInfo::exists(path);
}

TEST(UpdaterStart, TheUpdaterRunsFromTheProgramFolderAndSeesTheProgramEndWhenItsPipeCloses) {
  TempProgramFolder folder;
  // The script lists its own descriptors and marks itself running. It then blocks reading standard
  // input until end of file, and only then writes program-ended. Closing the returned descriptor
  // is what ends that wait.
  folder.writeBytes(QStringLiteral("UpDate"),
                    "#!/bin/sh\nls /proc/$$/fd > descriptors\necho waiting > running\ncat > /dev/null\n"
                    "echo ended > program-ended\n");
  QFile::setPermissions(folder.file(QStringLiteral("UpDate")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // A descriptor of this process that an updater must not keep open (as the
  // database engine's lock files, whose locks would outlive the program).
  const int lockFile = ::open("/dev/null", O_RDONLY);
  ASSERT_EQ(::dup2(lockFile, 77), 77);
  QString error;
  const int programEnd = StartUpdaterAwaitingExit(folder.file(QStringLiteral("UpDate")), &error);
  ::close(77);
  ::close(lockFile);
  ASSERT_GE(programEnd, 0) << error.toStdString();
  ASSERT_TRUE(waitForFile(folder.file(QStringLiteral("running"))));
  EXPECT_FALSE(folder.readBytes(QStringLiteral("descriptors")).split('\n').contains("77"));
  // After 100 ms with the pipe still open, the updater must still be waiting.
  QTest::qWait(100);
  EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("program-ended"))));
  ::close(programEnd);  // as at this program's end
  EXPECT_TRUE(waitForFile(folder.file(QStringLiteral("program-ended"))));

  // An updater path that does not exist gives a negative result and a non-empty error.
  EXPECT_LT(StartUpdaterAwaitingExit(folder.file(QStringLiteral("missing")), &error), 0);
  EXPECT_FALSE(error.isEmpty());
}

TEST(UpdateAtStart, TheProgramSaysItStartedAndShowsWhatTheUpdaterUndidOnce) {
  TempProgramFolder folder;
  FakeInteraction ui;
  // With no previous folder, nothing is marked and nothing is said. Each short wait gives queued
  // events a chance to run.
  FinishUpdateAtStart();
  QTest::qWait(10);
  EXPECT_FALSE(QFileInfo::exists(folder.file(kStartedMark))) << "no updater waits";
  EXPECT_TRUE(ui.messageTexts().isEmpty());

  // A previous folder plus a written report make FinishUpdateAtStart write the started mark and
  // show the report. A third call shows nothing more.
  ASSERT_TRUE(QDir().mkpath(folder.file(kPreviousFolder)));
  ASSERT_TRUE(WriteUpdateReport(kNewProgramFailedText));
  FinishUpdateAtStart();
  QTest::qWait(10);
  EXPECT_TRUE(QFileInfo::exists(folder.file(kStartedMark)));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, kPatchFailedCaption);
  EXPECT_EQ(ui.messages()[0].text, kNewProgramFailedText);
  FinishUpdateAtStart();
  QTest::qWait(10);
  EXPECT_EQ(ui.messages().size(), 1u) << "shown once";
}

// The program started after its updater was killed half-way: the old files
// are back and the program says so once.
TEST(UpdateAtStart, AnUpdateKilledHalfWayIsRolledBackWhenTheProgramStartsAndSaidOnce) {
  TempProgramFolder folder;
  FakeInteraction ui;
  folder.writeBytes(QStringLiteral("Vistrel"), "the old program");
  folder.writeBytes(QStringLiteral("help/readme.txt"), "old help");
  const auto before = FolderSnapshot(folder.path());
  const QByteArray archive =
      MakeUpdate({{"Vistrel", "the new program", S_IFREG | 0755}, {"help/readme.txt", "new help"}});
  // The updater is stopped at step 1 with the new program already in place, as the next assertion
  // confirms.
  ASSERT_TRUE(KillUpdaterAt(folder.path(), archive, 1));
  ASSERT_EQ(folder.readBytes(QStringLiteral("Vistrel")), QByteArray("the new program"));
  FinishUpdateAtStart();
  QTest::qWait(10);
  auto after = FolderSnapshot(folder.path());
  // The registry file is left out of the comparison. Only the program files must match their state
  // before the update.
  after.remove(kRegistryFile);
  EXPECT_EQ(after, before) << SnapshotDifference(before, after).toStdString();
  EXPECT_EQ(ui.messageTexts(), QStringList{kInterruptedUpdateText});
  FinishUpdateAtStart();
  QTest::qWait(10);
  EXPECT_EQ(ui.messageTexts().size(), 1) << "said once";
}

// The data folder a packaged program shares with a copy installed there
// by the run command: the copy's unfinished update is the copy's to finish.
TEST(UpdateAtStart, APackagedProgramLeavesAnUpdateOfACopyInItsDataFolderAlone) {
  TempProgramFolder folder;
  FakeInteraction ui;
  folder.writeBytes(QStringLiteral("Vistrel"), "the old program");
  const QByteArray archive = MakeUpdate({{"Vistrel", "the new program", S_IFREG | 0755}});
  // The interrupted update is left in the data folder, and the snapshot is taken afterwards. The
  // packaged program must then change nothing and say nothing.
  ASSERT_TRUE(KillUpdaterAt(folder.path(), archive, 1));
  const auto before = FolderSnapshot(folder.path());
  QTemporaryDir install;
  ASSERT_TRUE(install.isValid());
  SetProgramFolders({install.path(), folder.path(), true});
  FinishUpdateAtStart();
  QTest::qWait(10);
  EXPECT_EQ(FolderSnapshot(folder.path()), before)
      << SnapshotDifference(before, FolderSnapshot(folder.path())).toStdString();
  EXPECT_EQ(ui.messageTexts(), QStringList());
}

}  // namespace
