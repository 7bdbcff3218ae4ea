#pragma once
#include <QString>
#include <QVariantMap>
#include <memory>

#include "store/fb_database.h"

// Appending rows to one table: append(), set the fields, post(). Fields not
// set are stored as NULL; a text longer than its column is cut to the
// column's byte width at a character boundary, as a sized field does.
// post() raises DbError when the engine refuses the row.
class TableCursor {
 public:
  TableCursor(const QString& table, Database* db);
  ~TableCursor();
  QString tableName() const { return table_; }
  void setDatabase(Database* db);

  void append();
  void setField(const QString& name, const QVariant& value);
  void post();
  // Drops the row being built.
  void cancel() { record_.clear(); }

  // The columns of the table in their order (read from the database once).
  const QList<DbColumn>& columns();

 private:
  void prepare();
  QString table_;
  Database* db_;
  QList<DbColumn> columns_;
  std::unique_ptr<PreparedStatement> insert_;
  const void* preparedFor_ = nullptr;
  QVariantMap record_;
};
