/*
 * Carries out the window-free start-up of the books. ConnectBooks picks the attachment: the office
 * server, this machine's running server, or else the embedded engine. BringLayoutUpToDate then
 * tests the layout, upgrades an older file, adds missing indexes, replaces an external SUBSTR with
 * the stored one and refreshes index statistics. The schema steps take their statements from
 * kSchemaScript as split by SplitSqlScript, so that script is where the indexes and the SUBSTR
 * function are defined. Most database steps roll back before reading and commit or roll back
 * before returning, so each leaves db without open work of its own.
 */
#include "store/database_startup.h"

#include <ibase.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "common/program_folder.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "store/schema.h"
#include "store/schema_script.h"
#include "store/server_control.h"

QString DatabaseFilePath() { return ProgramPath(QStringLiteral("DbData/vistrel.gdb")); }

namespace {

// Attaches through the server; when awaitStart, a server this run started
// that does not accept connections yet is given time (polled, bounded).
bool AttachThroughServer(TBsf* bsf, const DatabaseLocation& server, bool awaitStart) {
  QElapsedTimer waited;
  waited.start();
  // The loop ends on success, or once waiting cannot help: no waiting was asked for, the failure
  // was not a missing listener, the started server is gone, or kServerStartWaitMs has passed. With
  // 8000 ms and 100 ms pauses, that is at most about 80 further tries.
  for (;;) {
    if (bsf->connectServerDatabase(server)) return true;
    if (!awaitStart || !bsf->iDatabase->lastErrorNoListener() || !StartedServerRunning() ||
        waited.elapsed() >= kServerStartWaitMs)
      return false;
    // Blocks the calling thread between tries.
    QThread::msleep(100);
  }
}

// Why no server of this machine could be asked.
QString NoServerText() {
  const QString server = DatabaseServerPath();
  if (server.isEmpty()) return QStringLiteral("Firebird 서버가 설치되어 있지 않습니다.");
  // Separates a server path that is not a file from one that exists but whose process is not
  // running.
  if (!QFileInfo(server).isFile()) return QStringLiteral("Firebird 서버가 설치되어 있지 않습니다: ") + server;
  return QStringLiteral("Firebird 서버가 실행되고 있지 않습니다: ") + server;
}

}  // namespace

BooksConnection ConnectBooks(TBsf* bsf, const DatabaseLocation& location, QString* serverRefusal) {
  if (serverRefusal) serverRefusal->clear();
  // For an office location, startsLocalServer is true only when the host is this machine; for this
  // machine it follows localServer.
  const bool awaitStart = location.startsLocalServer() && StartedServerRunning();
  if (location.onServer)
    return AttachThroughServer(bsf, location, awaitStart) ? BooksConnection::Connected : BooksConnection::Failed;
  const QString path = DatabaseFilePath();
  if (!QFileInfo::exists(path)) return BooksConnection::NoFile;
  QString why;
  // This machine's server is asked only while its process runs; otherwise the file goes straight
  // to the embedded engine, and why records that no server was asked.
  if (IsProcessRunning(DatabaseServerPath())) {
    DatabaseLocation local;
    local.onServer = true;
    local.host = QStringLiteral("localhost");
    local.path = path;
    if (AttachThroughServer(bsf, local, awaitStart)) return BooksConnection::Connected;
    // Kept before the embedded attempt below, so the caller can be told why the server was not
    // used.
    why = bsf->lastError();
  } else {
    why = NoServerText();
  }
  // When the embedded engine fails too, *serverRefusal stays empty and the caller reads the
  // embedded engine's error from the module.
  if (!bsf->connectEmbeddedDatabase(path)) return BooksConnection::Failed;
  if (serverRefusal) *serverRefusal = why;
  return BooksConnection::Connected;
}

QString OfficeServerUnreachableText(const DatabaseLocation& location, const QString& engineMessage) {
  return QStringLiteral("사무실 서버의 데이타베이스에 연결할 수 없습니다.") + QStringLiteral("\n\n") +
         location.attachmentName() + QStringLiteral("\n") + engineMessage;
}

bool ConnectedToThisMachinesFile(const Database& db) {
  if (!db.isConnected()) return false;
  DatabaseLocation connected;
  // An embedded connection is described as this machine's location, so holdsThisMachinesFile
  // returns true for it whatever its path.
  connected.onServer = !db.isEmbedded();
  connected.host = db.host();
  connected.path = db.path();
  return connected.holdsThisMachinesFile(DatabaseFilePath());
}

bool HasCurrentLayout(Database* db) {
  // Only DUTYFLST's column list is read; EMAIL is one of the columns UpgradeOlderLayout adds, so
  // its presence marks a current file.
  for (const DbColumn& c : db->describe(QStringLiteral("select * from DUTYFLST")))
    if (c.name == QLatin1String("EMAIL")) return true;
  return false;
}

Outcome UpgradeOlderLayout(Database* db) {
  if (!db->inTransaction()) return Outcome::Refused(QStringLiteral("트랜잰션모드가 아닙니다."));
  try {
    // All new DUTYFLST columns go in one ALTER statement, and PUSER's column follows before the
    // single commit; a failure in either statement rolls back both.
    db->execute(QStringList{
        QStringLiteral("ALTER TABLE DUTYFLST"), QStringLiteral("ADD mTEL VARCHAR(15),"),
        QStringLiteral("ADD EMAIL VARCHAR(40),"), QStringLiteral("ADD HMNY DOUBLE PRECISION DEFAULT 0,"),
        QStringLiteral("ADD SMNY DOUBLE PRECISION DEFAULT 0,"), QStringLiteral("ADD AMNY DOUBLE PRECISION DEFAULT 0,"),
        QStringLiteral("ADD MISU DOUBLE PRECISION DEFAULT 0,"), QStringLiteral("ADD ETAX INTEGER")}
                    .join(QLatin1Char('\n')));
    db->execute(QStringLiteral("ALTER TABLE PUSER\nADD EMAIL VARCHAR(40)"));
    db->commit();
    return Outcome::Done();
  } catch (const DbError&) {
    db->rollback();
    return Outcome::Refused(Notice{QStringLiteral(" 수정실패"), QStringLiteral("필드수정 작업이 실패했습니다.")});
  }
}

QList<IndexDefinition> ProgramIndexes() {
  // Captures the name after CREATE, an optional ASCENDING or DESCENDING, and INDEX. UNIQUE indexes
  // do not match. For example, "create descending index ix_a on T (X)" yields the name IX_A.
  static const QRegularExpression re(QStringLiteral("^CREATE\\s+(?:(?:ASCENDING|DESCENDING)\\s+)?INDEX\\s+(\\w+)\\s"),
                                     QRegularExpression::CaseInsensitiveOption);
  QList<IndexDefinition> indexes;
  for (const QString& statement : SplitSqlScript(QString::fromUtf8(kSchemaScript))) {
    const auto m = re.match(statement);
    if (m.hasMatch()) indexes.append({m.captured(1).toUpper(), statement});
  }
  return indexes;
}

QStringList CreateMissingIndexes(Database* db) {
  QStringList made;
  QSet<QString> present;
  try {
    // Discards any open work, so the catalog is read in a fresh transaction.
    db->rollback();
    const DbResult existing = db->query(QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES"));
    // Names are uppercased like those from ProgramIndexes, so the comparison ignores case; trim in
    // the SQL drops the catalog's padding.
    for (const auto& row : existing.rows) present.insert(row.at(0).toString().toUpper());
    db->commit();
  } catch (const DbError&) {
    db->rollback();
    // If the catalog cannot be read, no index is attempted.
    return made;
  }
  for (const IndexDefinition& index : ProgramIndexes()) {
    if (present.contains(index.name)) continue;
    try {
      // Each index commits on its own, so one failing index does not undo those made before it.
      db->execute(index.statement);
      db->commit();
      made << index.name;
    } catch (const DbError&) {
      db->rollback();
    }
  }
  return made;
}

Outcome BringLayoutUpToDate(Database* db, bool refreshStatistics) {
  bool current = false;
  try {
    // HasCurrentLayout throws when DUTYFLST cannot be described.
    current = HasCurrentLayout(db);
  } catch (const DbError& e) {
    return Outcome::Refused(DatabaseErrorNotice(e.message()));
  }
  if (!current) {
    const Outcome upgraded = UpgradeOlderLayout(db);
    // A failed upgrade stops here, and the index, SUBSTR and statistics steps are skipped.
    if (!upgraded) return upgraded;
  }
  // These results are ignored: a missing index or an external SUBSTR left in place does not refuse
  // the start-up.
  CreateMissingIndexes(db);
  UseStoredSubstr(db);
  if (refreshStatistics) RefreshIndexStatistics(db);
  return Outcome::Done();
}

bool UseStoredSubstr(Database* db) {
  static const QRegularExpression create(QStringLiteral("^CREATE\\s+FUNCTION\\s+SUBSTR\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
  try {
    db->rollback();
    const QVariant legacy = db->scalar(QStringLiteral(
        "select RDB$LEGACY_FLAG from RDB$FUNCTIONS where RDB$FUNCTION_NAME = 'SUBSTR' and RDB$PACKAGE_NAME is null"));
    // A null flag means there is no SUBSTR function row, giving false. A flag other than 1 means
    // SUBSTR is already a stored function, giving true. Only the legacy external declaration, flag
    // 1, goes on to be replaced.
    if (legacy.toInt() != 1) {
      db->rollback();
      return !legacy.isNull();
    }
    for (const QString& statement : SplitSqlScript(QString::fromUtf8(kSchemaScript))) {
      if (!create.match(statement).hasMatch()) continue;
      // Drop and create run in one transaction and are committed together; if either fails, the
      // catch rolls back and the external declaration stays.
      db->execute(QStringLiteral("DROP EXTERNAL FUNCTION SUBSTR"));
      db->execute(statement);
      db->commit();
      return true;
    }
    // Reached only when the script has no CREATE FUNCTION SUBSTR statement; nothing is changed and
    // the result is false.
    db->rollback();
  } catch (const DbError&) {
    db->rollback();
  }
  return false;
}

const QString kOlderEngineFileText =
    QStringLiteral("이 데이타베이스 파일은 Windows용 프로그램의 Firebird 2 형식이라 바로 열 수 없습니다.") +
    QStringLiteral("\n\n") +
    QStringLiteral("Windows PC에서 Firebird의 gbak으로 백업파일(.fbk)을 만들어 백업폴더에 복사한 뒤\n") +
    QStringLiteral("[백업파일복구]로 복구하시기 바랍니다.") + QStringLiteral("\n\n") +
    QStringLiteral("예) gbak -b -user SYSDBA -password dbkeyword vistrel.gdb vistrel.fbk");

// isc_wrong_ods is the engine's code for an on-disk structure version it cannot open.
bool IsOlderEngineFile(long engineErrorCode) { return engineErrorCode == isc_wrong_ods; }

void RefreshIndexStatistics(Database* db) {
  try {
    db->rollback();
    const DbResult indexes =
        db->query(QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                 "and RDB$RELATION_NAME in ('PUSER', 'CUSTOMER', 'DUTYFLST', 'DUTYSLST')"));
    for (const auto& row : indexes.rows) {
      QString name = row.at(0).toString();
      // Embedded double quotes are doubled, so the name stays valid as a quoted identifier;
      // quoting also keeps its exact stored case.
      name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
      // One failing statement ends the loop, and the catch rolls back the transaction holding all
      // of them.
      db->execute(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(name));
    }
    db->commit();
  } catch (const DbError&) {
    db->rollback();
  }
}

Outcome Version61ConversionDue(TBsf* bsf, bool* due) {
  *due = false;
  // Without the old data file nothing is due, and no query runs.
  if (!QFileInfo::exists(ProgramPath(QStringLiteral("DbData/Customer.DB")))) return Outcome::Done();
  Dataset version(QStringLiteral("qVersion"), bsf->iDatabase);
  Dataset* q = &version;
  q->setSql(QStringList{QStringLiteral("select V_DATE from PRGM_VER"), QStringLiteral("where VERGBN=6.5")});
  const Outcome opened = q->open();
  if (!opened) return opened;
  *due = !q->isEmpty() && q->text(0, q->field(0).name) == QLatin1String("1963.04.27");
  q->close();
  return Outcome::Done();
}

Outcome ConvertVersion61Data(Database* db) {
  QLibrary library(InstallPath(QStringLiteral("pdxgdb")));
  // No module means there is nothing to convert, and that is reported as done.
  if (!library.load()) return Outcome::Done();
  Outcome result;
  using Entry = void (*)();
  // The entry takes and returns nothing; its work is committed on db afterwards. If the symbol is
  // absent, nothing runs and result stays default-constructed.
  const auto entry = reinterpret_cast<Entry>(library.resolve("fromPxtogdb"));
  if (entry) {
    entry();
    try {
      db->commit();
    } catch (const DbError& e) {
      result = Outcome::Refused(DatabaseErrorNotice(e.message()));
    }
  }
  library.unload();
  return result;
}
