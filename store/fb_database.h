#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "common/money.h"

// A thin layer of our own over the Firebird client library.
//
// One Database is one attachment with one transaction (the program keeps one
// for its whole run, owned by the data module). Texts travel as code page 949
// bytes: the connection asks for no character set, the columns are charset
// NONE, and this layer encodes every statement text and text parameter and
// decodes every text result. Results come back as QVariant:
//   SMALLINT/INTEGER -> int, BIGINT -> qint64, scaled NUMERIC and
//   FLOAT/DOUBLE -> double, CHAR/VARCHAR -> QString (CHAR without its padding
//   blanks), BLOB -> QByteArray (text BLOBs -> QString), BOOLEAN -> bool,
//   DATE/TIME/TIMESTAMP -> QDate/QTime/QDateTime, NULL -> a null QVariant.
// Parameters are named in the statement text (":MCD") and passed in a map
// whose keys match the names without regard to case; a name without a value
// is bound as NULL. A statement run without any values goes to the engine
// unchanged. Errors raise DbError carrying the engine's own message.

class DbError : public std::exception {
 public:
  DbError(QString message, long sqlCode = 0, long gdsCode = 0)
      : message_(std::move(message)), sqlCode_(sqlCode), gdsCode_(gdsCode), utf8_(message_.toUtf8()) {}
  const QString& message() const { return message_; }
  long sqlCode() const { return sqlCode_; }
  long gdsCode() const { return gdsCode_; }  // the engine's first error code
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  long sqlCode_;
  long gdsCode_;
  QByteArray utf8_;
};

using SqlParams = QVariantMap;

// Amounts and quantities are DOUBLE PRECISION columns.
double MoneyToDouble(const Money& m);
// The nearest fixed-point value (four decimals).
Money MoneyFromDouble(double d);

// One column of a result.
struct DbColumn {
  QString name;      // the alias (or column name) as the engine reports it
  QString relation;  // the table, when the column comes from one
  int sqlType = 0;   // SQL_TEXT, SQL_VARYING, SQL_LONG, ... (ibase.h), without the null flag
  int subType = 0;
  int scale = 0;
  int length = 0;  // bytes for texts
  bool nullable = true;
  bool isText() const;
  bool isInteger() const;  // SMALLINT/INTEGER/BIGINT with scale 0
  bool isFloat() const;    // FLOAT/DOUBLE and scaled NUMERIC
  bool isBlob() const;
};

struct DbResult {
  QList<DbColumn> columns;
  std::vector<QVector<QVariant>> rows;
  int columnIndex(const QString& name) const;  // without regard to case; -1 when absent
};

// The name the client library attaches by: "host:path", "host/port:path"
// (an IPv6 address in brackets).
QString ServerAttachmentName(const QString& host, int port, const QString& path);

// Translates ":NAME" placeholders outside quoted texts, quoted identifiers and
// comments to "?"; the names, upper-cased, in order of appearance.
QString TranslateNamedParams(const QString& sql, QStringList* names);

class Database;
class PreparedStatement;

// The current row of PreparedStatement::forEachRawRow, valid only during the
// call: values as the engine delivers them, without conversion.
class RawRow {
 public:
  int size() const { return int(columns_.size()); }
  const DbColumn& column(int c) const { return columns_.at(c); }
  bool isNull(int c) const;
  // CHAR (without its padding blanks) and VARCHAR: the stored bytes (CP949).
  QByteArrayView text(int c) const;
  // SMALLINT, INTEGER, BIGINT without their scale.
  qint64 integer(int c) const;
  // FLOAT, DOUBLE PRECISION, scaled NUMERIC.
  double number(int c) const;
  // Any column as Database::query would give it (BLOBs, dates, ...).
  QVariant value(int c) const;

 private:
  friend class PreparedStatement;
  RawRow(Database& db, const void* da, const QList<DbColumn>& columns) : db_(db), da_(da), columns_(columns) {}
  Database& db_;
  const void* da_;  // the statement's output XSQLDA
  const QList<DbColumn>& columns_;
};

class Database {
 public:
  static constexpr long kLockFolderRefused = -1;

  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Connects as "SYSDBA" / "dbkeyword", dialect 3, no character set.
  // Through the local server ("localhost:" + path) when one runs and accepts
  // the connection, else on the embedded engine. False with lastError() set
  // when neither works.
  bool connect(const QString& path);
  // Only the embedded engine; only a server: the local one ("localhost:" +
  // path), or the one on host (a name or address of the office network) at
  // port (0: Firebird's standard port), path then being the file on that
  // server.
  bool connectEmbedded(const QString& path);
  bool connectServer(const QString& path, const QString& host = QStringLiteral("localhost"), int port = 0);
  void disconnect();  // rolls back an open transaction first
  bool isConnected() const;
  bool isEmbedded() const { return embedded_; }
  // The server's host ("localhost" for the local server); empty on the
  // embedded engine.
  QString host() const { return embedded_ ? QString() : host_; }
  // The database file (on the server's machine when connected through one).
  QString path() const { return path_; }
  QString lastError() const { return lastError_; }
  // The engine's first error code of the last failed connect() or create()
  // (isc_wrong_ods for a file of an older engine; kLockFolderRefused when
  // the embedded engine's lock folder was refused, lastError() saying why);
  // 0 when none failed.
  long lastErrorCode() const { return lastErrorCode_; }
  // The last failed attachment through a server found nobody accepting
  // connections at its address (a server not running, or not listening yet).
  bool lastErrorNoListener() const { return noListener_; }

  // Creates a new, empty database file (dialect 3, charset NONE) on the
  // embedded engine and leaves this object connected to it.
  bool create(const QString& path, int pageSize = 8192);

  // The one transaction. Statements start it when it is not active.
  bool inTransaction() const;
  void startTransaction();  // throws DbError; an active one stays
  void commit();            // throws DbError; nothing when none is active
  void rollback();          // never throws; nothing when none is active

  // Statements (throw DbError).
  void execute(const QString& sql, const SqlParams& params = {});
  DbResult query(const QString& sql, const SqlParams& params = {});
  // The same, each row made with spareColumns more (null) values after the
  // result's columns, for values the caller adds to every row.
  DbResult query(const QString& sql, const SqlParams& params, int spareColumns);
  // The first column of the first row; a null QVariant when there is none.
  QVariant scalar(const QString& sql, const SqlParams& params = {});
  // The columns a statement would return, without running it.
  QList<DbColumn> describe(const QString& sql);
  // The engine's access plan of a statement, without running it.
  QString plan(const QString& sql);
  // A statement prepared once and executed many times.
  std::unique_ptr<PreparedStatement> prepare(const QString& sql);

  // Counts transactions ended (commit or rollback) so far; datasets use it
  // to know whether what they hold was read in an earlier transaction.
  quint64 transactionSerial() const { return serial_; }

  // Internal handles for PreparedStatement.
  void* dbHandle() { return &db_; }
  void* trHandle() { return &tr_; }
  void ensureTransaction();

 private:
  bool attach(const QString& name, bool embedded);
  void setError(const QString& message, long code = 0, bool noListener = false) {
    lastError_ = message;
    lastErrorCode_ = code;
    noListener_ = noListener;
  }
  unsigned int db_ = 0;  // isc_db_handle
  unsigned int tr_ = 0;  // isc_tr_handle
  bool embedded_ = true;
  QString host_;
  QString path_;
  QString lastError_;
  long lastErrorCode_ = 0;
  bool noListener_ = false;
  quint64 serial_ = 0;
};

class PreparedStatement {
 public:
  // namedParams false sends the text unchanged (statements without
  // parameters, procedure bodies whose ":name" are their own variables).
  PreparedStatement(Database& db, const QString& sql, bool namedParams = true);  // throws DbError
  ~PreparedStatement();
  PreparedStatement(const PreparedStatement&) = delete;
  PreparedStatement& operator=(const PreparedStatement&) = delete;

  const QStringList& parameterNames() const { return names_; }
  const QList<DbColumn>& columns() const { return columns_; }
  bool isSelect() const;
  // The engine's access plan ("PLAN (DUTYFLST INDEX (...))").
  QString plan() const;

  // Executes with these values; a select returns its rows, each with
  // spareColumns null values after the result's columns.
  DbResult run(const SqlParams& params = {}, int spareColumns = 0);
  void execute(const SqlParams& params = {}) { run(params); }
  // Executes a select and hands each row to onRow as it is fetched, read
  // without conversion and without keeping it (for results too large to
  // hold, such as a table dump).
  void forEachRawRow(const SqlParams& params, const std::function<void(const RawRow&)>& onRow);

 private:
  void runRows(const SqlParams& params, const std::function<void()>& onRow);
  struct Impl;
  std::unique_ptr<Impl> d_;
  Database& db_;
  QStringList names_;
  QList<DbColumn> columns_;
};

// Prepares the embedded engine's environment before every attachment: the
// lock folder is EngineLockFolder() (common/private_folder.h), made and
// checked each time, unless the user set FIREBIRD_LOCK (used as given).
// False, with *refusal (when given) set to the Korean text naming the folder
// and what is wrong, when the folder is not the user's own private folder:
// the engine must not be used then.
bool PrepareEmbeddedEngine(QString* refusal = nullptr);
