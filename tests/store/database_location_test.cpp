// Where the books are: the settings of the database location, the check of a
// server location as typed, the name the client attaches by.
#include "store/database_location.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/cp949.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "tests/support/program_fixture.h"

// With no settings, the location is the default one. A server location that is written and saved
// reads back equal, and its attachment name is host/port:path.
TEST(DatabaseLocation, ThisMachineUnlessTheSettingsNameAWholeServer) {
  TempProgramFolder folder;
  EXPECT_EQ(ReadDatabaseLocation(), DatabaseLocation{});

  DatabaseLocation office;
  office.onServer = true;
  office.host = QStringLiteral("사무실-pc");
  office.port = 3051;
  office.path = QStringLiteral("/srv/장부/vistrel.gdb");
  IniDocument settings(kSettingsFile);
  ASSERT_TRUE(WriteDatabaseLocation(settings, office));
  ASSERT_TRUE(settings.save());
  EXPECT_EQ(ReadDatabaseLocation(), office);
  EXPECT_EQ(office.attachmentName(), QStringLiteral("사무실-pc/3051:/srv/장부/vistrel.gdb"));

  // A server without its file (a settings file edited by hand) names nothing.
  ASSERT_TRUE(cfg::Write(cfg::DbPath, QString()));
  EXPECT_FALSE(ReadDatabaseLocation().onServer);

  // A text the settings file cannot hold changes nothing.
  DatabaseLocation odd = office;
  // The settings file is written in CP949, which has no form for this emoji, so the whole write
  // fails: the host stays the office's and DbPath stays as cleared above.
  odd.path = QStringLiteral("/srv/😀/vistrel.gdb");
  IniDocument again(kSettingsFile);
  EXPECT_FALSE(WriteDatabaseLocation(again, odd));
  EXPECT_EQ(ReadDatabaseLocation(again).host, office.host);
  EXPECT_EQ(cfg::Read(again, cfg::DbPath), QString());
}

// Host, port and path are trimmed and checked in that order, and the first failing box gives the
// refusal. An empty port is accepted and parsed as 0; any other port must be digits from 1 to
// 65535.
TEST(DatabaseLocation, ServerAsTypedIsCheckedBoxByBox) {
  struct Case {
    const char* host;
    const char* port;
    const char* path;
    const char* refusal;  // empty: usable
    int parsedPort;
  } cases[] = {
      {"192.168.0.10", "", "C:\\Vistrel\\DbData\\vistrel.gdb", "", 0},
      {" server ", " 3050 ", " /srv/vistrel.gdb ", "", 3050},
      {"", "", "/srv/vistrel.gdb", "서버 주소를 입력하시기 바랍니다.", 0},
      {"my server", "", "/srv/vistrel.gdb", "서버 주소에는 빈칸이나 '/' 기호를 쓸 수 없습니다.", 0},
      {"server/3050", "", "/srv/vistrel.gdb", "서버 주소에는 빈칸이나 '/' 기호를 쓸 수 없습니다.", 0},
      {"server", "0", "/srv/vistrel.gdb", "포트는 1에서 65535 사이의 숫자로 입력하시기 바랍니다.", 0},
      {"server", "65536", "/srv/vistrel.gdb", "포트는 1에서 65535 사이의 숫자로 입력하시기 바랍니다.", 0},
      {"server", "30a", "/srv/vistrel.gdb", "포트는 1에서 65535 사이의 숫자로 입력하시기 바랍니다.", 0},
      {"server", "65535", "  ", "서버의 데이타베이스 파일 경로를 입력하시기 바랍니다.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    DatabaseLocation parsed;
    EXPECT_EQ(
        ServerLocationRefusal(QString::fromUtf8(c.host), QString::fromUtf8(c.port), QString::fromUtf8(c.path), &parsed),
        QString::fromUtf8(c.refusal));
    // parsed is compared only when the text was accepted.
    if (*c.refusal) continue;
    EXPECT_TRUE(parsed.onServer);
    EXPECT_EQ(parsed.host, QString::fromUtf8(c.host).trimmed());
    EXPECT_EQ(parsed.port, c.parsedPort);
    EXPECT_EQ(parsed.path, QString::fromUtf8(c.path).trimmed());
  }
}

// localhost in any case, any address in the IPv4 loopback block and the IPv6 loopback all name
// this machine; an address with 127 in a later part does not. An IPv6 host is bracketed in the
// attachment name, and with no port set no /port part is written.
TEST(DatabaseLocation, ServerOnThisMachine) {
  const auto at = [](const char* host) {
    DatabaseLocation l;
    l.onServer = true;
    l.host = QString::fromUtf8(host);
    l.path = QStringLiteral("/srv/vistrel.gdb");
    return l;
  };
  for (const char* local : {"localhost", "LOCALHOST", "127.0.0.1", "127.1.2.3", "::1"})
    EXPECT_TRUE(at(local).namesThisMachine()) << local;
  for (const char* other : {"192.168.0.10", "office-server", "10.127.0.1"})
    EXPECT_FALSE(at(other).namesThisMachine()) << other;
  EXPECT_FALSE(DatabaseLocation{}.namesThisMachine());
  EXPECT_EQ(at("::1").attachmentName(), QStringLiteral("[::1]:/srv/vistrel.gdb"));
}

// Which locations put the program in charge of this machine's server (it
// starts it, and stops it at exit on request), and which hold this
// machine's own database file (backup and restore work on that file).
TEST(DatabaseLocation, TheLocalServerIsTheProgramsOnlyWhenTheLocationNamesIt) {
  TempProgramFolder folder;
  const QString file = folder.file(QStringLiteral("DbData/vistrel.gdb"));
  QDir().mkpath(folder.file(QStringLiteral("linked")));
  // The link gives a second path to the same database file, which holdsThisMachinesFile must still
  // recognise.
  ASSERT_TRUE(QFile::link(file, folder.file(QStringLiteral("linked/books.gdb"))));
  struct Case {
    const char* name;
    const char* settings;  // the [데이타베이스] section as stored
    bool startsServer;
    bool holdsThisFile;
  };
  const QString loopbackToThisFile = QStringLiteral("Server=1\r\nHost=127.0.0.1\r\nPath=%1\r\n").arg(file);
  const QString throughALink =
      QStringLiteral("Server=1\r\nHost=localhost\r\nPath=%1\r\n").arg(folder.file(QStringLiteral("linked/books.gdb")));
  const QString otherMachineSamePath = QStringLiteral("Server=1\r\nHost=office-pc\r\nPath=%1\r\n").arg(file);
  const QByteArray loopback = loopbackToThisFile.toUtf8(), link = throughALink.toUtf8(),
                   other = otherMachineSamePath.toUtf8();
  // clang-format off
  const Case cases[] = {
      {"no section (files of earlier versions)", "",                                        false, true},
      {"this computer as stored before",        "Server=0\r\n",                             false, true},
      {"this computer's server",                "Server=0\r\nLocalServer=1\r\n",            true,  true},
      {"office server elsewhere",               "Server=1\r\nLocalServer=1\r\nHost=office-pc\r\nPath=/srv/v.gdb\r\n",
                                                                                             false, false},
      {"office server on this machine",         "Server=1\r\nHost=localhost\r\nPath=/srv/v.gdb\r\n",
                                                                                             true,  false},
      {"loopback to this very file",            loopback.constData(),                       true,  true},
      {"the same file through a link",          link.constData(),                           true,  true},
      {"another machine, the same path",        other.constData(),                          false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // LocalServer counts only for this machine: with Server=0 it starts the server, and for a host
    // elsewhere it is ignored, while a loopback host starts it even without LocalServer. The file
    // is this machine's when no server is named, or when a loopback host names that file directly
    // or through the link.
    SCOPED_TRACE(c.name);
    // Each case writes only the section, CP949-encoded with CRLF line ends, and reads it back.
    folder.writeBytes(kSettingsFile,
                      cp949::Encode(QStringLiteral("[데이타베이스]\r\n") + QString::fromUtf8(c.settings)));
    const DatabaseLocation location = ReadDatabaseLocation();
    EXPECT_EQ(location.startsLocalServer(), c.startsServer);
    EXPECT_EQ(location.holdsThisMachinesFile(file), c.holdsThisFile);
  }
  // The choice survives a round trip; an office server drops it.
  DatabaseLocation local;
  local.localServer = true;
  IniDocument settings(kSettingsFile);
  ASSERT_TRUE(WriteDatabaseLocation(settings, local));
  ASSERT_TRUE(settings.save());
  EXPECT_EQ(ReadDatabaseLocation(), local);
  local.onServer = true;
  local.host = QStringLiteral("office-pc");
  local.path = QStringLiteral("/srv/v.gdb");
  ASSERT_TRUE(WriteDatabaseLocation(settings, local));
  // Writing a location on another host stores DbLocalServer as false.
  EXPECT_FALSE(cfg::Read(settings, cfg::DbLocalServer));
}
