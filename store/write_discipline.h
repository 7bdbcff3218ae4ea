#pragma once
#include <QList>
#include <QString>

#include <functional>

#include "store/fb_database.h"

// Every insert, update and delete runs alone in the shared transaction: an
// active transaction is rolled back first, a fresh one started, the work
// done and committed, with the wait cursor meanwhile. On failure the
// transaction is rolled back and the user is told, e.g. caption "저장실패",
// text "저장에 실패했습니다. 다시 시도해 주세요."; the caller then re-queries.

enum class WriteKind { Save, Update, Delete };

QString WriteFailureCaption(WriteKind kind);   // "저장실패", "수정실패", "삭제실패"
QString WriteFailureText(WriteKind kind);      // "저장에 실패했습니다. 다시 시도해 주세요." ...

// One statement.
bool ExecuteWrite(const QString& sql, const SqlParams& params, WriteKind kind);

// Several statements in one transaction (a document's header and lines):
// all or nothing.
struct SqlStep {
  QString sql;
  SqlParams params;
};
bool ExecuteWrites(const QList<SqlStep>& steps, WriteKind kind);

// Any work on the shared database in one transaction (statements, table
// cursor appends); the work raises DbError to fail.
bool RunWrite(WriteKind kind, const std::function<void(Database&)>& work);

// The engine's message of the last failed write (for diagnosis; the user
// sees the fixed texts).
QString LastWriteError();

// The next key of a table: the value of a "Select Max(fCd) from DutyFlst"
// style statement plus 1; 1 when the table is empty. Raises DbError.
int NextNumber(Database& db, const QString& maxStatement);
