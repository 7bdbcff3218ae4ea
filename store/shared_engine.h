#pragma once
#include <QString>

// Several processes of this user (the window, batch commands) on one set of
// books with the embedded engine. The engine runs in Firebird's
// shared-access mode (ServerMode SuperClassic): each process keeps its own
// page cache and they coordinate through one lock folder. The mode is set by
// the program's own engine configuration, EngineConfigurationFolder() (the
// installed engine's files by link and its firebird.conf with the mode),
// named to the client library by FIREBIRD before its first use; a FIREBIRD
// the user set is used as given.
//
// Every process that opens a file keeps its locks for it in the same lock
// folder: the first one names its folder in the mark beside the file
// (EngineMarkPath), held with a shared lock while the file is open; a later
// one whose engine has not started yet takes that folder over (a batch
// command from a timer job without the desktop session's runtime folder), or
// is refused with kBooksOpenElsewhereText. Implemented with the connection
// layer (store/fb_database.cpp), which prepares all of it before every
// attachment.

// True when the program's configuration is in force.
bool PrepareEngineConfiguration();
QString EngineConfigurationFolder();

// "<file>.engine".
QString EngineMarkPath(const QString& databasePath);

// Database::lastErrorCode() when the books could not be opened because
// another process holds them (lastError() says which and what to do).
inline constexpr long kBooksOpenElsewhere = -2;

// Another process of this user has the file (%1) open with the lock folder
// %2, which this one cannot use.
inline const QString kBooksOpenElsewhereText = QStringLiteral(
    "장부(%1)를 다른 곳에서 실행한 Vistrel이 열고 있어 함께 열 수 없습니다 (잠금 폴더 %2).\n"
    "열려 있는 Vistrel 창과 명령을 모두 닫은 뒤 다시 실행하시기 바랍니다.");

// Another program holds the file (%1) for itself alone; %2 the engine's
// message.
inline const QString kBooksHeldAloneText = QStringLiteral(
    "장부(%1)를 다른 프로그램이 혼자 쓰도록 열고 있어 열 수 없습니다.\n"
    "열려 있는 Vistrel 창(이전 버전 포함)이나 이 장부를 직접 연 Firebird 서버를 닫은 뒤 다시 실행하시기 바랍니다.\n"
    "(%2)");
