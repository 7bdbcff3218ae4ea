#include "store/fb_services.h"

#include <ibase.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "store/fb_database.h"

namespace {

using Status = ISC_STATUS[ISC_STATUS_LENGTH];

QString statusMessage(const ISC_STATUS* status) { return EngineStatusMessage(status); }

bool failed(const ISC_STATUS* status) { return status[0] == 1 && status[1]; }

// A service parameter block. Attachment items carry a one-byte length,
// action items a two-byte one.
class Spb {
 public:
  void addByte(char b) { bytes_.append(b); }
  void addShortString(char tag, const QByteArray& value) {
    bytes_.append(tag);
    bytes_.append(char(value.size()));
    bytes_.append(value);
  }
  void addString(char tag, const QByteArray& value) {
    bytes_.append(tag);
    bytes_.append(char(value.size() & 0xff));
    bytes_.append(char((value.size() >> 8) & 0xff));
    bytes_.append(value);
  }
  void addInt(char tag, int value) {
    bytes_.append(tag);
    for (int i = 0; i < 4; ++i) bytes_.append(char((value >> (8 * i)) & 0xff));
  }
  unsigned short size() const { return static_cast<unsigned short>(bytes_.size()); }
  const char* data() const { return bytes_.constData(); }

 private:
  QByteArray bytes_;
};

// Attaches to the embedded engine's service manager, starts the action and
// waits until the service has ended. The service reports a failure through
// the status of the query that finds it ended.
bool runService(const Spb& action, QString* error) {
  PrepareEmbeddedEngine();
  Spb attach;
  attach.addByte(isc_spb_version);
  attach.addByte(isc_spb_current_version);
  attach.addShortString(isc_spb_user_name, "SYSDBA");
  attach.addShortString(isc_spb_password, "dbkeyword");
  attach.addShortString(isc_spb_config, "Providers=Engine12");
  Status status;
  isc_svc_handle service = 0;
  char name[] = "service_mgr";
  isc_service_attach(status, 0, name, &service, attach.size(), attach.data());
  if (failed(status)) {
    if (error) *error = statusMessage(status);
    return false;
  }
  bool ok = true;
  isc_service_start(status, &service, nullptr, action.size(), action.data());
  if (failed(status)) {
    ok = false;
    if (error) *error = statusMessage(status);
  }
  // Read the service's output to its end; the service has then finished.
  const char items[] = {isc_info_svc_to_eof};
  char buffer[16384];
  while (ok) {
    isc_service_query(status, &service, nullptr, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
    if (failed(status)) {
      ok = false;
      if (error) *error = statusMessage(status);
      break;
    }
    if (buffer[0] != isc_info_svc_to_eof) break;
    const int length = int(isc_vax_integer(buffer + 1, 2));
    const char next = buffer[3 + length];
    if (length == 0 && next != isc_info_truncated) break;
  }
  Status closing;
  isc_service_detach(closing, &service);
  return ok;
}

}  // namespace

bool RestoreFromBackupFile(const QString& backupFile, const QString& target, QString* error) {
  PrepareEmbeddedEngine();   // gbak shares the program's lock folder
  const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
  if (gbak.isEmpty()) {
    if (error) *error = QStringLiteral("gbak 프로그램을 찾을 수 없습니다. firebird3.0-utils 꾸러미를 설치하시기 바랍니다.");
    return false;
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  // No input: a backup file that ends early makes gbak ask for the next
  // volume; without input it gives up with an error.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(gbak, {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"),
                       QStringLiteral("dbkeyword"), backupFile, target});
  if (!process.waitForStarted() || !process.waitForFinished(-1)) {
    if (error) *error = process.errorString();
    return false;
  }
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return true;
  if (error) {
    // gbak's last lines say what went wrong.
    QStringList lines = QString::fromLocal8Bit(process.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (lines.size() > 6) lines.removeFirst();
    *error = lines.join(QLatin1Char('\n')).trimmed();
  }
  return false;
}

bool RestoreFromLockedCopy(const QString& copy, const QString& target, QString* error) {
  Spb action;
  action.addByte(isc_action_svc_nrest);
  action.addString(isc_spb_dbname, QFile::encodeName(target));
  action.addString(isc_spb_nbk_file, QFile::encodeName(copy));
  return runService(action, error);
}
