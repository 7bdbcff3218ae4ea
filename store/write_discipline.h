#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "common/outcome.h"
#include "store/fb_database.h"

// Every insert, update and delete runs alone in the shared transaction: an
// active transaction is rolled back first, a fresh one started, the work
// done and committed. The window that asks for the write shows the wait
// cursor meanwhile (Waiting, widgets/wait_cursor.h). On failure the
// transaction is rolled back and the result carries the notice for the user,
// e.g. caption "저장실패", text "저장에 실패했습니다. 다시 시도해 주세요."; the
// window shows it (Reported) and then re-queries.

enum class WriteKind { Save, Update, Delete };

QString WriteFailureCaption(WriteKind kind);  // "저장실패", "수정실패", "삭제실패"
QString WriteFailureText(WriteKind kind);     // "저장에 실패했습니다. 다시 시도해 주세요." ...

// What a write did. On purpose no truth value: a window hands it to
// Reported(), which shows the failure notice and returns ok().
struct WriteResult {
  Outcome outcome;  // ok, or the failure notice of the write's kind
  QString error;    // the engine's message of a failed write (for diagnosis)

  bool ok() const { return outcome.ok; }
  operator const Outcome&() const { return outcome; }
};

// One statement.
WriteResult ExecuteWrite(const QString& sql, const SqlParams& params, WriteKind kind);

// Several statements in one transaction (a document's header and lines):
// all or nothing.
struct SqlStep {
  QString sql;
  SqlParams params;
};
WriteResult ExecuteWrites(const QList<SqlStep>& steps, WriteKind kind);

// Any work on the shared database in one transaction (statements, table
// cursor appends); the work raises DbError to fail.
WriteResult RunWrite(WriteKind kind, const std::function<void(Database&)>& work);

// The engine's message of the last failed write (for diagnosis; the user
// sees the fixed texts).
QString LastWriteError();

// The next key of a table: the value of a "Select Max(fCd) from DutyFlst"
// style statement plus 1; 1 when the table is empty. Raises DbError.
// Every new key is numbered here, inside the write's transaction.
int NextNumber(Database& db, const QString& maxStatement);

// The keys the program numbers.
enum class NumberedKey {
  DocumentFcd,  // DUTYFLST.FCD, one sequence for every supplier
  PartnerMcd,   // CUSTOMER.MCD
  SupplierHcd,  // PUSER.HCD
};
int NextNumber(Database& db, NumberedKey key);
