#pragma once
#include <QString>

// The books held by another process for itself alone. The program's own
// processes share the books (store/shared_engine.h), but an engine without
// the shared-access mode (a program of an earlier version, a server that
// opened the file directly, a FIREBIRD configuration the user named) keeps
// every other process out, and the engine says so with an English I/O
// error. The connection layer (store/fb_database.cpp) says it in Korean
// instead, with what to close.

// Database::lastErrorCode() when the books could not be opened because
// another process holds them (lastError() says which file and what to do).
inline constexpr long kBooksOpenElsewhere = -2;

// Another program holds the file (%1) for itself alone; %2 the engine's
// message.
inline const QString kBooksHeldAloneText = QStringLiteral(
    "장부(%1)를 다른 프로그램이 혼자 쓰도록 열고 있어 열 수 없습니다.\n"
    "열려 있는 Vistrel 창이나 이 장부를 직접 연 Firebird 서버를 닫은 뒤 다시 실행하시기 바랍니다.\n"
    "(%2)");
