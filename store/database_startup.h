#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "common/outcome.h"

class Database;
class TBsf;
struct DatabaseLocation;

// The window-free steps of the database start-up. The main window's start-up
// (DatabaseStartup, app/database_startup.h) runs them on Bsf() in order and
// tells the user what they report.

// The database file of the program folder, ProgramPath("DbData/vistrel.gdb").
QString DatabaseFilePath();

// How connecting to the books went.
enum class BooksConnection {
  Connected,
  NoFile,  // this machine's database file DatabaseFilePath() is missing
  Failed,  // the engine refused (TBsf::lastError(), Database::lastErrorCode())
};
// Connects bsf to the books the location names: the database on the office
// server; else this machine's file, through this machine's server when one
// runs and lets the program in, else on the embedded engine. The one way the
// program and its batch commands connect; starts and stops no server, shows
// and asks nothing.
// A server this run started (StartDatabaseServer) for a location that puts
// the program in charge of it (DatabaseLocation::startsLocalServer) needs a
// moment before it listens: while it runs and the attachment fails for the
// network only, the attachment is tried again, for up to kServerStartWaitMs.
// When this machine's file is opened on the embedded engine, *serverRefusal
// (when given) says why this machine's server was not used: the engine's
// message, or that the server is not installed or not running; otherwise it
// is emptied.
BooksConnection ConnectBooks(TBsf* bsf, const DatabaseLocation& location, QString* serverRefusal = nullptr);
inline constexpr int kServerStartWaitMs = 8000;

// Why the office server's database could not be opened: the attachment name
// and the engine's message, over several lines.
QString OfficeServerUnreachableText(const DatabaseLocation& location, const QString& engineMessage);

// The books the connection holds are this machine's database file
// (DatabaseLocation::holdsThisMachinesFile); false when not connected.
bool ConnectedToThisMachinesFile(const Database& db);

// The file has the current layout (DUTYFLST with EMAIL). Throws DbError.
bool HasCurrentLayout(Database* db);

// An older file gains the new columns of DUTYFLST and PUSER in one
// transaction. Refused with " 수정실패" / "필드수정 작업이 실패했습니다." when
// that fails (the file stays as it was), with "트랜잰션모드가 아닙니다." when db
// has no transaction.
Outcome UpgradeOlderLayout(Database* db);

// The plain indexes of the schema script (CREATE [ASCENDING|DESCENDING]
// INDEX): their names and statements, in the script's order.
struct IndexDefinition {
  QString name;
  QString statement;
};
QList<IndexDefinition> ProgramIndexes();

// Makes the indexes of the schema script that the file lacks, each in a
// transaction of its own (a file of an older program version has none of
// them, and every period and partner selection would read whole tables).
// Ends the transaction of db. Returns the names made; an index that cannot
// be made is left out (it only costs speed) and is not reported.
QStringList CreateMissingIndexes(Database* db);

// A file of the Windows program declares substr as an external function of
// Firebird's function library, which this engine does not load (Debian's
// UdfAccess is None); it is replaced by the stored function of the schema
// script, in one transaction. Nothing for a file whose substr is stored
// already. Ends the transaction of db; true when substr is the stored one
// afterwards (a failure leaves the declaration as it was).
bool UseStoredSubstr(Database* db);

// The layout test and, for an older file, the upgrade; then, for a file of
// the current layout, CreateMissingIndexes, UseStoredSubstr and (unless
// refreshStatistics is false, as for a batch command that only reads)
// RefreshIndexStatistics. Refused with the upgrade's notice, or the database
// layer's message when the layout cannot be read.
Outcome BringLayoutUpToDate(Database* db, bool refreshStatistics = true);

// What the program says of a database file written by the Windows program's
// Firebird 2 (an on-disk structure this engine does not open), and what to do.
extern const QString kOlderEngineFileText;
// True when the engine refused a file for its older on-disk structure
// (Database::lastErrorCode(), DbError::gdsCode()).
bool IsOlderEngineFile(long engineErrorCode);

// Brings the selectivity figures of the tables' indexes up to date (the
// engine works them out only when an index is made, on the empty tables of
// the delivered file; the optimizer chooses indexes by them). Ends the
// transaction of db; a failure only costs speed and is not reported.
void RefreshIndexStatistics(Database* db);

// The one-time conversion of version-6.1 data is due: "DbData/Customer.DB"
// is present and the PRGM_VER mark is "1963.04.27". Refused with the
// database layer's message when the mark cannot be read.
Outcome Version61ConversionDue(TBsf* bsf, bool* due);
inline const QString kVersion61ConversionOffer =
    QStringLiteral("Ver6.1 Pardox DB 파일을 Interbase Gdb 파일로 변경합니다.");

// The conversion by the component module when it is installed; without it
// there is nothing to do. Refused with the database layer's message when its
// work cannot be committed.
Outcome ConvertVersion61Data(Database* db);
