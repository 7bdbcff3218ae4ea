#pragma once
#include <QString>

// The database start-up, run once by the main window's start-up timer on
// Bsf(), at the database location of this run (store/database_location.h;
// without one, the settings' location). When it names a Firebird server of
// the office network, the program connects to it; a server that cannot be
// reached is reported with the engine's message and the program offers to
// start on this machine's database instead (No: it goes on without a
// database). Otherwise, or on Yes, against the program folder's
// "DbData/vistrel.gdb" (store/database_startup.h, ConnectBooks):
//  1. a missing file: nothing happens, nothing is said;
//  2./3. connect; on failure: beep, the message kDatabaseNotWorking (for a
//     file of the Windows program's older engine, kOlderEngineFileText; for
//     a lock folder of the embedded engine that is not the user's own, the
//     refusal naming it), server stop when the location puts the program in
//     charge of this machine's server (DatabaseLocation::startsLocalServer),
//     and the program goes on without a database;
//  a server this run started is given a few seconds to listen before the
//     program gives up on it (ConnectBooks);
//  with this machine's server chosen and the books opened on the embedded
//     engine all the same, the person is told once why
//     (LocalServerNotUsedText), and the start-up goes on;
//  without a connection, or connected on the embedded engine, a server this
//     run started in vain is stopped;
//  5./6. an older file (DUTYFLST without EMAIL) gains the new columns of
//     DUTYFLST and PUSER in one transaction; on failure the file stays as it
//     was and " 수정실패" / "필드수정 작업이 실패했습니다." is shown;
//  then, for a file of the current layout, the missing indexes are made and
//     kStatisticsRefreshDelayMs later (the start-up done, the books'
//     commands enabled) the index statistics are brought up to date (the
//     optimizer's choice of indexes depends on them);
//  7. with "DbData/Customer.DB" present and the PRGM_VER mark "1963.04.27",
//     the one-time conversion of version-6.1 data is offered.
// The steps themselves are window-free (store/database_startup.h).
struct DatabaseLocation;
inline constexpr int kStatisticsRefreshDelayMs = 50;
void DatabaseStartup();
void DatabaseStartup(const DatabaseLocation& location);

// What the person is told when the location names this machine's server and
// the books were opened on the embedded engine instead (other PCs cannot
// reach them): serverRefusal is the engine's message, or why no server ran.
QString LocalServerNotUsedText(const QString& serverRefusal);

// The question asked when the office server cannot be reached.
QString OfficeServerUnreachableQuestion(const DatabaseLocation& location, const QString& engineMessage);

inline const QString kDatabaseNotWorking = QStringLiteral(" 데이타베이스가 정상적으로 작동하지 않습니다.") +
                                           QStringLiteral("\n\n") +
                                           QStringLiteral(" 종료 후 다시 실행해 보시기 바랍니다.  확인 !!! ");
