#include "store/database_startup.h"

#include <QFileInfo>
#include <QLibrary>

#include "common/interaction.h"
#include "common/program_folder.h"
#include "store/data_module.h"
#include "store/server_control.h"

namespace {

bool hasEmailField(Database* db) {
  for (const DbColumn& c : db->describe(QStringLiteral("select * from DUTYFLST")))
    if (c.name == QLatin1String("EMAIL")) return true;
  return false;
}

// True when the file has the current layout afterwards.
bool upgradeOlderLayout(Database* db) {
  if (!db->inTransaction()) {
    ShowInfo(QStringLiteral("트랜잰션모드가 아닙니다."));
    return false;
  }
  try {
    db->execute(QStringList{QStringLiteral("ALTER TABLE DUTYFLST"), QStringLiteral("ADD mTEL VARCHAR(15),"),
                            QStringLiteral("ADD EMAIL VARCHAR(40),"),
                            QStringLiteral("ADD HMNY DOUBLE PRECISION DEFAULT 0,"),
                            QStringLiteral("ADD SMNY DOUBLE PRECISION DEFAULT 0,"),
                            QStringLiteral("ADD AMNY DOUBLE PRECISION DEFAULT 0,"),
                            QStringLiteral("ADD MISU DOUBLE PRECISION DEFAULT 0,"), QStringLiteral("ADD ETAX INTEGER")}
                    .join(QLatin1Char('\n')));
    db->execute(QStringLiteral("ALTER TABLE PUSER\nADD EMAIL VARCHAR(40)"));
    db->commit();
    return true;
  } catch (const DbError&) {
    db->rollback();
    ShowMessage(QStringLiteral(" 수정실패"), QStringLiteral("필드수정 작업이 실패했습니다."));
    return false;
  }
}

}  // namespace

void RefreshIndexStatistics(Database* db) {
  try {
    db->rollback();
    const DbResult indexes = db->query(QStringLiteral(
        "select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "and RDB$RELATION_NAME in ('PUSER', 'CUSTOMER', 'DUTYFLST', 'DUTYSLST')"));
    for (const auto& row : indexes.rows) {
      QString name = row.at(0).toString();
      name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
      db->execute(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(name));
    }
    db->commit();
  } catch (const DbError&) {
    db->rollback();
  }
}

namespace {

// The one-time conversion of version-6.1 data, by the component module when
// it is installed; without it there is nothing to do.
void convertVersion61Data(Database* db) {
  QLibrary library(ProgramPath(QStringLiteral("pdxgdb")));
  if (!library.load()) return;
  using Entry = void (*)();
  const auto entry = reinterpret_cast<Entry>(library.resolve("fromPxtogdb"));
  if (entry) {
    entry();
    try {
      db->commit();
    } catch (const DbError& e) {
      ReportDatabaseError(e.message());
    }
  }
  library.unload();
}

void offerConversion(TBsf* bsf) {
  if (!QFileInfo::exists(ProgramPath(QStringLiteral("DbData/Customer.DB")))) return;
  Dataset* q = bsf->QTmp;
  q->close();
  q->clearParams();
  q->setSql(QStringList{QStringLiteral("select V_DATE from PRGM_VER"), QStringLiteral("where VERGBN=6.5")});
  if (!q->open()) return;
  const bool unconverted = !q->isEmpty() && q->text(0, q->field(0).name) == QLatin1String("1963.04.27");
  q->close();
  if (unconverted && AskYesNo(QStringLiteral("Ver6.1 Pardox DB 파일을 Interbase Gdb 파일로 변경합니다.")))
    convertVersion61Data(bsf->iDatabase);
}

}  // namespace

void DatabaseStartup() {
  TBsf* bsf = Bsf();
  if (!bsf) return;
  const QString path = ProgramPath(QStringLiteral("DbData/vistrel.gdb"));
  if (!QFileInfo::exists(path)) return;
  if (!bsf->connectDatabase(path)) {
    Beep();
    ShowInfo(QStringLiteral(" 데이타베이스가 정상적으로 작동하지 않습니다.") + QStringLiteral("\n\n") +
             QStringLiteral(" 종료 후 다시 실행해 보시기 바랍니다.  확인 !!! "));
    StopDatabaseServer();
    return;
  }
  Database* db = bsf->iDatabase;
  bool current = false;
  try {
    current = hasEmailField(db);
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return;
  }
  if (!current) current = upgradeOlderLayout(db);
  if (current) RefreshIndexStatistics(db);
  offerConversion(bsf);
}
