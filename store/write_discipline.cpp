#include "store/write_discipline.h"

#include <ibase.h>

#include <QRandomGenerator>
#include <QThread>

#include "store/data_module.h"

namespace {

QString& lastWriteError() {
  static QString text;
  return text;
}

// Keys numbered by the write now running (NextNumber).
int& numberedKeys() {
  static int n = 0;
  return n;
}

// How often a write that numbered a key is tried before it fails: with
// eight PCs storing at once a writer can lose the race many times in a row
// (each round one of them wins); the pauses grow to at most kMaxPauseMs, so
// this is several seconds at worst, never a failure a person is told of.
constexpr int kNumberingAttempts = 200;
constexpr int kMaxPauseMs = 40;

// Another writer stored the same key first (another copy of the program on
// the same server), or holds the row this write waits for.
bool IsKeyConflict(const DbError& e) {
  switch (e.gdsCode()) {
    case isc_unique_key_violation:
    case isc_no_dup:
    case isc_deadlock:
    case isc_update_conflict:
    case isc_lock_conflict: return true;
    default: return false;
  }
}

}  // namespace

QString WriteFailureCaption(WriteKind kind) {
  switch (kind) {
    case WriteKind::Save: return QStringLiteral("저장실패");
    case WriteKind::Update: return QStringLiteral("수정실패");
    case WriteKind::Delete: return QStringLiteral("삭제실패");
  }
  return QString();
}

QString WriteFailureText(WriteKind kind) {
  switch (kind) {
    case WriteKind::Save: return QStringLiteral("저장에 실패했습니다. 다시 시도해 주세요.");
    case WriteKind::Update: return QStringLiteral("수정에 실패했습니다. 다시 시도해 주세요.");
    case WriteKind::Delete: return QStringLiteral("삭제에 실패했습니다. 다시 시도해 주세요.");
  }
  return QString();
}

QString LastWriteError() { return lastWriteError(); }

WriteResult RunWrite(WriteKind kind, const std::function<void(Database&)>& work) {
  TBsf* module = Bsf();
  Database* db = module ? module->iDatabase : nullptr;
  WriteResult result;
  for (int attempt = 1;; ++attempt) {
    numberedKeys() = 0;
    try {
      if (!db || !db->isConnected()) throw DbError(QStringLiteral("데이타베이스에 연결되어 있지 않습니다."));
      // Never commit another window's pending work.
      db->rollback();
      db->startTransaction();
      work(*db);
      db->commit();
      lastWriteError().clear();
      return result;
    } catch (const DbError& e) {
      if (db) db->rollback();
      // Another copy of the program storing on the same server took the
      // number this write was given between its reading and its storing:
      // the whole write is done again, in a fresh transaction that sees the
      // other's row and numbers past it. A short pause of random length
      // keeps two writers from meeting again at once.
      if (numberedKeys() > 0 && IsKeyConflict(e) && attempt < kNumberingAttempts) {
        QThread::msleep(QRandomGenerator::global()->bounded(1, qMin(4 + 2 * attempt, kMaxPauseMs)));
        continue;
      }
      lastWriteError() = e.message();
      result.outcome = Outcome::Refused(Notice{WriteFailureCaption(kind), WriteFailureText(kind)});
      result.error = e.message();
      return result;
    }
  }
}

WriteResult ExecuteWrite(const QString& sql, const SqlParams& params, WriteKind kind) {
  return RunWrite(kind, [&](Database& db) { db.execute(sql, params); });
}

WriteResult ExecuteWrites(const QList<SqlStep>& steps, WriteKind kind) {
  return RunWrite(kind, [&](Database& db) {
    for (const SqlStep& step : steps) db.execute(step.sql, step.params);
  });
}

int NextNumber(Database& db, const QString& maxStatement) {
  ++numberedKeys();
  const QVariant max = db.scalar(maxStatement);
  return max.isNull() ? 1 : int(max.toLongLong()) + 1;
}

int NextNumber(Database& db, NumberedKey key) {
  switch (key) {
    case NumberedKey::DocumentFcd: return NextNumber(db, QStringLiteral("Select Max(fCd) from DutyFlst"));
    case NumberedKey::PartnerMcd: return NextNumber(db, QStringLiteral("Select Max(mCd) from customer"));
    case NumberedKey::SupplierHcd: return NextNumber(db, QStringLiteral("Select Max(HCD) from PUSER"));
  }
  return 1;
}
