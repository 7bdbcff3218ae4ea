#include "app/database_startup.h"

#include <QFileInfo>

#include "common/interaction.h"
#include "store/data_module.h"
#include "store/database_startup.h"
#include "store/server_control.h"

QString OfficeServerUnreachableQuestion(const DatabaseLocation& location, const QString& engineMessage) {
  return QStringLiteral("사무실 서버의 데이타베이스에 연결할 수 없습니다.") + QStringLiteral("\n\n") +
         location.attachmentName() + QStringLiteral("\n") + engineMessage + QStringLiteral("\n\n") +
         QStringLiteral("이 컴퓨터의 데이타베이스로 시작하시겠습니까?");
}

namespace {

// This machine's database file; false when the program goes on without one.
bool ConnectThisMachine(TBsf* bsf) {
  const QString path = DatabaseFilePath();
  if (!QFileInfo::exists(path)) return false;
  if (!bsf->connectDatabase(path)) {
    Beep();
    const long code = bsf->iDatabase->lastErrorCode();
    // A lock folder that is not the user's own is named, with what is wrong.
    ShowInfo(IsOlderEngineFile(code)                ? kOlderEngineFileText
             : code == Database::kLockFolderRefused ? bsf->iDatabase->lastError()
                                                    : kDatabaseNotWorking);
    StopDatabaseServer();
    return false;
  }
  return true;
}

}  // namespace

void DatabaseStartup() {
  TBsf* bsf = Bsf();
  if (!bsf) return;
  const DatabaseLocation location = ReadDatabaseLocation();
  bool connected = false;
  if (location.onServer) {
    connected = bsf->connectServerDatabase(location);
    if (!connected) {
      // This run only: the next start tries the server again.
      Beep();
      if (!AskYesNo(OfficeServerUnreachableQuestion(location, bsf->lastError()))) return;
    }
  }
  if (!connected && !ConnectThisMachine(bsf)) return;
  Database* db = bsf->iDatabase;
  // A server this run started and could not log in to (Debian's server has
  // a SYSDBA password of its own) is not left running.
  if (db->isEmbedded()) StopServerStartedInVain();
  bool current = false;
  try {
    current = HasCurrentLayout(db);
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return;
  }
  if (!current) current = Reported(UpgradeOlderLayout(db));
  if (current) {
    CreateMissingIndexes(db);
    RefreshIndexStatistics(db);
  }
  bool due = false;
  if (!Reported(Version61ConversionDue(bsf, &due)) || !due) return;
  if (AskYesNo(kVersion61ConversionOffer)) Reported(ConvertVersion61Data(db));
}
