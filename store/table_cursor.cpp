/*
 * Collects a row in a map keyed by upper-case field name, then inserts it through one statement
 * naming every described column. setDatabase() or a changed attachment handle makes the next
 * post() rebuild the statement and the column list.
 */
#include "store/table_cursor.h"

#include "common/cp949.h"

TableCursor::TableCursor(const QString& table, Database* db) : table_(table), db_(db) {}

TableCursor::~TableCursor() = default;

void TableCursor::setDatabase(Database* db) {
  db_ = db;
  insert_.reset();
  columns_.clear();
  preparedFor_ = nullptr;
}

const QList<DbColumn>& TableCursor::columns() {
  if (columns_.isEmpty()) {
    if (!db_ || !db_->isConnected()) throw DbError(QStringLiteral("데이타베이스에 연결되어 있지 않습니다."));
    // Describing select * gives every column in table order; the list is kept until setDatabase()
    // or prepare() clears it.
    columns_ = db_->describe(QStringLiteral("select * from ") + table_);
  }
  return columns_;
}

void TableCursor::prepare() {
  if (!db_ || !db_->isConnected()) throw DbError(QStringLiteral("데이타베이스에 연결되어 있지 않습니다."));
  // A statement belongs to one attachment; after a reconnect prepare again.
  if (insert_ && preparedFor_ == db_->dbHandle() && db_->isConnected()) return;
  // Columns are described afresh so the new attachment's table layout matches the statement.
  columns_.clear();
  columns();
  QStringList names, marks;
  for (const DbColumn& c : columns_) {
    names.append(c.name);
    marks.append(QLatin1Char(':') + c.name);
  }
  insert_ = db_->prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table_, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
  preparedFor_ = db_->dbHandle();
}

void TableCursor::append() { record_.clear(); }

void TableCursor::setField(const QString& name, const QVariant& value) { record_.insert(name.toUpper(), value); }

void TableCursor::post() {
  prepare();
  SqlParams values;
  for (const DbColumn& c : columns_) {
    QVariant v = record_.value(c.name.toUpper());
    // Only strings bound for text columns are cut, to c.length bytes in CP949.
    if (c.isText() && v.metaType().id() == QMetaType::QString) v = cp949::CutToBytes(v.toString(), c.length);
    values.insert(c.name, v);
  }
  insert_->execute(values);
  record_.clear();
}
