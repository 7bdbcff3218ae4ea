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
    ShowInfo(IsOlderEngineFile(bsf->iDatabase->lastErrorCode()) ? kOlderEngineFileText : kDatabaseNotWorking);
    StopDatabaseServer();
    return;
  }
  Database* db = bsf->iDatabase;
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
