/*
 * Translates between the settings file and DatabaseLocation, decides whether a location points at
 * this machine, and checks the server fields as typed. ReadDatabaseLocation normalizes what it
 * reads: texts are trimmed, an out-of-range port becomes 0, and server mode holds only with both a
 * host and a path. WriteDatabaseLocation works on a copy, so a failed key leaves the caller's
 * settings untouched.
 */
#include "store/database_location.h"

#include <unistd.h>

#include <QFileInfo>

#include "common/settings_keys.h"
#include "store/fb_database.h"

QString DatabaseLocation::attachmentName() const { return ServerAttachmentName(host, port, path); }

bool DatabaseLocation::namesThisMachine() const {
  if (!onServer) return false;
  const QString h = host.trimmed();
  // "localhost" counts as this machine in any letter case.
  if (h.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  // Loopback addresses: 127.0.0.0/8 and ::1.
  if (h.startsWith(QStringLiteral("127.")) || h == QStringLiteral("::1") || h == QStringLiteral("[::1]")) return true;
  // The buffer is zeroed and gethostname gets one byte less than its size, so the name stays
  // terminated even when it is cut short.
  char own[256] = {};
  if (gethostname(own, sizeof own - 1) != 0) return false;
  // The host is matched only against the name gethostname reports; a fully qualified form of that
  // name, or an address of this machine's network card, is not matched.
  return h.compare(QString::fromLocal8Bit(own), Qt::CaseInsensitive) == 0;
}

bool DatabaseLocation::holdsThisMachinesFile(const QString& dataFile) const {
  // Without onServer the books are this machine's file by definition, so dataFile is not looked
  // at.
  if (!onServer) return true;
  if (!namesThisMachine()) return false;
  // The same file however named (a link, "..", a second slash).
  const QString served = QFileInfo(path).canonicalFilePath();
  // canonicalFilePath is empty for a file that does not exist, so a missing served file never
  // counts as equal, even when dataFile is missing too.
  return !served.isEmpty() && served == QFileInfo(dataFile).canonicalFilePath();
}

DatabaseLocation ReadDatabaseLocation() { return ReadDatabaseLocation(IniDocument(kSettingsFile)); }

DatabaseLocation ReadDatabaseLocation(const IniDocument& settings) {
  DatabaseLocation location;
  location.host = cfg::Read(settings, cfg::DbHost).trimmed();
  location.port = cfg::Read(settings, cfg::DbPort);
  location.path = cfg::Read(settings, cfg::DbPath).trimmed();
  // A port outside 0–65535 falls back to 0, the standard port.
  if (location.port < 0 || location.port > 65535) location.port = 0;
  // A server without its host or file names nothing usable.
  location.onServer = cfg::Read(settings, cfg::DbServer) && !location.host.isEmpty() && !location.path.isEmpty();
  // localServer is kept only when no office server is named, so the two modes never both hold
  // after reading.
  location.localServer = !location.onServer && cfg::Read(settings, cfg::DbLocalServer);
  return location;
}

bool WriteDatabaseLocation(IniDocument& settings, const DatabaseLocation& location) {
  // All writes go to a copy; settings is replaced only when every key succeeded, and the && chain
  // stops at the first failing write.
  IniDocument changed = settings;
  const bool ok = cfg::Write(changed, cfg::DbServer, location.onServer) &&
                  cfg::Write(changed, cfg::DbLocalServer, !location.onServer && location.localServer) &&
                  cfg::Write(changed, cfg::DbHost, location.host) && cfg::Write(changed, cfg::DbPort, location.port) &&
                  cfg::Write(changed, cfg::DbPath, location.path);
  if (ok) settings = changed;
  return ok;
}

QString ServerLocationRefusal(const QString& host, const QString& portText, const QString& path,
                              DatabaseLocation* location) {
  const QString h = host.trimmed();
  if (h.isEmpty()) return QStringLiteral("서버 주소를 입력하시기 바랍니다.");
  for (const QChar c : h)
    if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('\\'))
      return QStringLiteral("서버 주소에는 빈칸이나 '/' 기호를 쓸 수 없습니다.");
  int port = 0;
  const QString p = portText.trimmed();
  // An empty port box is allowed and leaves the port at 0.
  if (!p.isEmpty()) {
    bool ok = false;
    port = p.toInt(&ok);
    if (!ok || port < 1 || port > 65535) return QStringLiteral("포트는 1에서 65535 사이의 숫자로 입력하시기 바랍니다.");
  }
  if (path.trimmed().isEmpty()) return QStringLiteral("서버의 데이타베이스 파일 경로를 입력하시기 바랍니다.");
  // Filled only after every check has passed, so a refused input leaves *location unchanged;
  // localServer is not touched.
  if (location) {
    location->onServer = true;
    location->host = h;
    location->port = port;
    location->path = path.trimmed();
  }
  return QString();
}
