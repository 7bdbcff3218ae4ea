#include "app/database_startup.h"

#include <QFileInfo>

#include "common/interaction.h"
#include "store/data_module.h"
#include "store/database_startup.h"
#include "store/server_control.h"

void DatabaseStartup() {
  TBsf* bsf = Bsf();
  if (!bsf) return;
  const QString path = DatabaseFilePath();
  if (!QFileInfo::exists(path)) return;
  if (!bsf->connectDatabase(path)) {
    Beep();
    const long code = bsf->iDatabase->lastErrorCode();
    // A lock folder that is not the user's own is named, with what is wrong.
    ShowInfo(IsOlderEngineFile(code)                ? kOlderEngineFileText
             : code == Database::kLockFolderRefused ? bsf->iDatabase->lastError()
                                                    : kDatabaseNotWorking);
    StopDatabaseServer();
    return;
  }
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
