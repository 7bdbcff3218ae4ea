/*
 * Connects to Firebird databases through the C client API, either through a running server or
 * through the embedded engine, and runs SQL on them. A Database holds one attachment and at most
 * one open transaction; ensureTransaction starts it on demand before any statement is prepared or
 * run, and commit and rollback end it. PreparedStatement turns ":NAME" parameters into positional
 * markers, prepares the CP949-encoded text, and describes the statement's inputs and outputs. It
 * keeps output buffers that every fetched row is written into. runRows binds parameters by name
 * and calls back once per row; run() copies each row into a DbResult, while forEachRawRow exposes
 * the buffers through RawRow without copying.
 */
#include "store/fb_database.h"

#include <ibase.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "common/cp949.h"
#include "common/private_folder.h"
#include "store/books_in_use.h"
#include "store/fb_values.h"
#include "store/server_control.h"
#include "store/shared_engine.h"

// The handle is copied into the class's fields and compared with 0, so the build stops if a handle
// is not the size of an unsigned int.
static_assert(sizeof(isc_db_handle) == sizeof(unsigned int), "Firebird handles are 32-bit");

using namespace fb_values;

namespace {

const char kUser[] = "SYSDBA";
const char kPassword[] = "dbkeyword";

// Database parameter block.
class Dpb {
 public:
  // The block starts with the version byte; each entry after it is a tag byte, one length byte,
  // then the value bytes.
  Dpb() { bytes_.append(char(isc_dpb_version1)); }
  void add(int tag, const QByteArray& value) {
    bytes_.append(char(tag));
    // The length travels in a single byte, so values added here are limited to 255 bytes.
    bytes_.append(char(value.size()));
    bytes_.append(value);
  }
  void addInt(int tag, int value) {
    bytes_.append(char(tag));
    bytes_.append(char(4));
    // The integer goes out as four bytes, least significant first: 4096 becomes 00 10 00 00.
    for (int i = 0; i < 4; ++i) bytes_.append(char((value >> (8 * i)) & 0xff));
  }
  short size() const { return short(bytes_.size()); }
  const char* data() const { return bytes_.constData(); }

 private:
  QByteArray bytes_;
};

// Every attachment, whether server, embedded or a newly created file, sends the same user,
// password and SQL dialect 3.
Dpb connectionDpb(bool embedded) {
  Dpb dpb;
  dpb.add(isc_dpb_user_name, kUser);
  dpb.add(isc_dpb_password, kPassword);
  dpb.addInt(isc_dpb_sql_dialect, 3);
  // A plain path is opened by the embedded engine only; without this the
  // client would also try a server over the network.
  if (embedded) dpb.add(isc_dpb_config, "Providers=Engine12");
  return dpb;
}

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
// A '$' may continue a parameter name but cannot start one, since isIdentStart does not accept it.
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

}  // namespace

// ---------------------------------------------------------------- values

double MoneyToDouble(const Money& m) { return double(m.raw()) / double(Money::kScale); }

// Multiplies by kScale and rounds to the nearest raw unit; std::llround sends halves away from
// zero.
Money MoneyFromDouble(double d) { return Money::FromRaw(std::llround(d * double(Money::kScale))); }

bool DbColumn::isText() const { return sqlType == SQL_TEXT || sqlType == SQL_VARYING; }
// Only unscaled integer columns count as integers; an INT64 column with scale -2 (a NUMERIC with
// two decimals) falls to isFloat instead.
bool DbColumn::isInteger() const {
  return (sqlType == SQL_SHORT || sqlType == SQL_LONG || sqlType == SQL_INT64) && scale == 0;
}
bool DbColumn::isFloat() const {
  return sqlType == SQL_FLOAT || sqlType == SQL_DOUBLE || sqlType == SQL_D_FLOAT ||
         ((sqlType == SQL_SHORT || sqlType == SQL_LONG || sqlType == SQL_INT64) && scale < 0);
}
bool DbColumn::isBlob() const { return sqlType == SQL_BLOB; }

// A linear search without regard to case; with duplicate names the first column wins.
int DbResult::columnIndex(const QString& name) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// A host holding colons (IPv6) is bracketed so its colons are not read as the path separator: host
// "::1", port 3050 and path "/a.fdb" give "[::1]/3050:/a.fdb"; without a port the result is
// "host:path".
QString ServerAttachmentName(const QString& host, int port, const QString& path) {
  QString name = host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))
                     ? QLatin1Char('[') + host + QLatin1Char(']')
                     : host;
  if (port > 0) name += QLatin1Char('/') + QString::number(port);
  return name + QLatin1Char(':') + path;
}

// Each ":NAME" outside quotes and comments becomes "?", and its upper-cased name is appended in
// order; a repeated name appears once per use. For example, "A = :mcd and B = :mcd" gives "A = ?
// and B = ?" with names MCD, MCD.
QString TranslateNamedParams(const QString& sql, QStringList* names) {
  QString out;
  out.reserve(sql.size());
  const int n = int(sql.size());
  int i = 0;
  while (i < n) {
    const QChar c = sql.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      // A quoted text or identifier; a doubled quote stays inside.
      int j = i + 1;
      for (;;) {
        // An unclosed quote runs to the end of the text and is copied as it stands.
        if (j >= n) break;
        if (sql.at(j) == c) {
          if (j + 1 < n && sql.at(j + 1) == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // The std::min keeps an unclosed quote, where j reaches n, from asking for one character
      // past the end.
      out += sql.mid(i, std::min(j + 1, n) - i);
      i = j + 1;
    } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
      // The line comment is copied up to its line break; the break itself is then copied by the
      // plain-character branch.
      int j = int(sql.indexOf(QLatin1Char('\n'), i));
      if (j < 0) j = n;
      out += sql.mid(i, j - i);
      i = j;
    } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
      int j = int(sql.indexOf(QStringLiteral("*/"), i + 2));
      j = j < 0 ? n : j + 2;
      out += sql.mid(i, j - i);
      i = j;
    } else if (c == QLatin1Char(':') && i + 1 < n && isIdentStart(sql.at(i + 1))) {
      int j = i + 1;
      while (j < n && isIdentPart(sql.at(j))) ++j;
      if (names) names->append(sql.mid(i + 1, j - i - 1).toUpper());
      out += QLatin1Char('?');
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

bool PrepareEmbeddedEngine(QString* refusal) {
  PrepareEngineConfiguration();
  // A lock folder the user named is used as given. The one this function
  // set is checked again on every use (it may have been removed or replaced
  // since).
  static QByteArray ours;
  const QByteArray given = qgetenv("FIREBIRD_LOCK");
  // A non-empty value other than ours belongs to the user and is left alone without any check.
  if (!given.isEmpty() && given != ours) return true;
  // The engine's default lock folder under /tmp belongs to whoever made it
  // first; a private folder of the user's own works for every user, root
  // included.
  const QString problem = EngineLockFolderRefusal();
  if (!problem.isEmpty()) {
    if (refusal) *refusal = problem;
    return false;
  }
  // Stored in the file-system encoding, the same form qgetenv returns on the next call for the
  // comparison above.
  ours = QFile::encodeName(EngineLockFolder());
  qputenv("FIREBIRD_LOCK", ours);
  return true;
}

// ---------------------------------------------------------------- Database

Database::Database() = default;

Database::~Database() { disconnect(); }

bool Database::isConnected() const { return db_ != 0; }

// On failure db_ and embedded_ stay as they were; callers disconnect first, so the database is
// left unattached.
bool Database::attach(const QString& name, bool embedded) {
  // Before the client library reads its configuration, whichever connection
  // comes first.
  PrepareEngineConfiguration();
  Status status;
  const Dpb dpb = connectionDpb(embedded);
  const QByteArray file = QFile::encodeName(name);
  isc_db_handle handle = 0;
  isc_attach_database(status, short(file.size()), file.constData(), &handle, dpb.size(), dpb.data());
  // A status vector signals an error with 1 in its first slot and a nonzero error code in its
  // second.
  if (status[0] == 1 && status[1]) {
    // "Failed to establish a connection": the address refused the
    // connection itself, before any word of the server's protocol.
    setError(statusMessage(status), status[1], StatusHasCode(status, isc_net_connect_err));
    return false;
  }
  db_ = handle;
  embedded_ = embedded;
  return true;
}

bool Database::connect(const QString& path) {
  // The server is tried only while its process runs; any failure there falls through to the
  // embedded engine, whose error then replaces the server's.
  if (IsProcessRunning(DatabaseServerPath()) && connectServer(path)) return true;
  return connectEmbedded(path);
}

bool Database::connectEmbedded(const QString& path) {
  disconnect();
  path_ = path;
  setError(QString());
  QString refusal;
  if (!PrepareEmbeddedEngine(&refusal)) {
    setError(refusal, kLockFolderRefused);
    return false;
  }
  if (attach(path, true)) return true;
  // Another process holds the file for itself alone (an engine without the
  // shared-access mode: an earlier program, or a server that opened the file
  // directly): said in Korean, with what to close.
  if (lastError_.contains(QLatin1String("opened with engine instance")) ||
      (lastError_.contains(QLatin1String("I/O error")) && lastError_.contains(QLatin1String("\"lock\""))))
    setError(kBooksHeldAloneText.arg(path, lastError_), kBooksOpenElsewhere);
  return false;
}

bool Database::connectServer(const QString& path, const QString& host, int port) {
  disconnect();
  path_ = path;
  host_ = host;
  setError(QString());
  return attach(ServerAttachmentName(host, port, path), false);
}

// Creates the file with the embedded engine only, with the given page size, dialect 3 and
// character set NONE; text is then stored as the CP949 bytes this code encodes.
bool Database::create(const QString& path, int pageSize) {
  disconnect();
  path_ = path;
  setError(QString());
  QString refusal;
  if (!PrepareEmbeddedEngine(&refusal)) {
    setError(refusal, kLockFolderRefused);
    return false;
  }
  Dpb dpb = connectionDpb(true);
  dpb.addInt(isc_dpb_page_size, pageSize);
  dpb.addInt(isc_dpb_set_db_sql_dialect, 3);
  dpb.add(isc_dpb_set_db_charset, "NONE");
  Status status;
  const QByteArray file = QFile::encodeName(path);
  isc_db_handle handle = 0;
  isc_create_database(status, short(file.size()), file.constData(), &handle, dpb.size(), dpb.data(), 0);
  if (status[0] == 1 && status[1]) {
    setError(statusMessage(status), status[1]);
    return false;
  }
  db_ = handle;
  embedded_ = true;
  return true;
}

// Uncommitted work is rolled back before the detach; a failing detach is ignored and db_ is
// cleared anyway.
void Database::disconnect() {
  if (!db_) return;
  rollback();
  Status status;
  isc_db_handle handle = db_;
  isc_detach_database(status, &handle);
  db_ = 0;
}

bool Database::inTransaction() const { return tr_ != 0; }

void Database::startTransaction() { ensureTransaction(); }

void Database::ensureTransaction() {
  if (tr_) return;
  // With no attachment it throws instead of starting anything; if the engine refuses to start,
  // check throws and tr_ stays 0.
  if (!db_) throw DbError(QStringLiteral("데이타베이스에 연결되어 있지 않습니다."));
  // The server's defaults: concurrency, wait, read-write.
  static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
  Status status;
  isc_tr_handle handle = 0;
  isc_db_handle db = db_;
  isc_start_transaction(status, &handle, 1, &db, short(sizeof tpb), tpb);
  check(status);
  tr_ = handle;
}

void Database::commit() {
  if (!tr_) return;
  Status status;
  isc_tr_handle handle = tr_;
  isc_commit_transaction(status, &handle);
  check(status);
  tr_ = 0;
  // serial_ rises by one each time a transaction ends, by commit or by rollback.
  ++serial_;
}

void Database::rollback() {
  if (!tr_) return;
  Status status;
  isc_tr_handle handle = tr_;
  // The status is not checked here, so rollback never throws.
  isc_rollback_transaction(status, &handle);
  // A transaction that cannot be rolled back (a lost connection) is given
  // up; the engine rolls it back when the attachment ends.
  tr_ = 0;
  ++serial_;
}

void Database::execute(const QString& sql, const SqlParams& params) {
  // Named parameters are translated only when values are given; without them the text is prepared
  // as it stands.
  PreparedStatement st(*this, sql, !params.isEmpty());
  st.run(params);
}

DbResult Database::query(const QString& sql, const SqlParams& params) { return query(sql, params, 0); }

// Each row gets spareColumns extra empty slots after the selected columns, for the caller to fill.
DbResult Database::query(const QString& sql, const SqlParams& params, int spareColumns) {
  PreparedStatement st(*this, sql, !params.isEmpty());
  return st.run(params, spareColumns);
}

QVariant Database::scalar(const QString& sql, const SqlParams& params) {
  const DbResult r = query(sql, params);
  // Gives the first column of the first row, or an invalid QVariant when there are no rows or no
  // columns.
  if (r.rows.empty() || r.rows.front().isEmpty()) return QVariant();
  return r.rows.front().front();
}

// Prepares without running; like every statement, this still starts a transaction if none is open.
QList<DbColumn> Database::describe(const QString& sql) {
  PreparedStatement st(*this, sql, false);
  return st.columns();
}

QString Database::plan(const QString& sql) {
  PreparedStatement st(*this, sql);
  return st.plan();
}

std::unique_ptr<PreparedStatement> Database::prepare(const QString& sql) {
  return std::make_unique<PreparedStatement>(*this, sql);
}

// ---------------------------------------------------------------- PreparedStatement

struct PreparedStatement::Impl {
  isc_stmt_handle stmt = 0;
  SqldaPtr in;
  SqldaPtr out;
  std::vector<std::unique_ptr<char[]>> outBuffers;
  std::vector<short> outNulls;
  int type = 0;
};

PreparedStatement::PreparedStatement(Database& db, const QString& sql, bool namedParams)
    : d_(std::make_unique<Impl>()), db_(db) {
  // The transaction must exist first, because isc_dsql_prepare takes its handle.
  db.ensureTransaction();
  const QString text = namedParams ? TranslateNamedParams(sql, &names_) : sql;
  const QByteArray bytes = cp949::Encode(text);
  Status status;
  auto* dbh = static_cast<isc_db_handle*>(db.dbHandle());
  auto* trh = static_cast<isc_tr_handle*>(db.trHandle());
  isc_dsql_allocate_statement(status, dbh, &d_->stmt);
  check(status);
  // Starts with room for 20 output columns; a statement with more is described again into an area
  // of its exact size.
  d_->out.reset(allocSqlda(20));
  isc_dsql_prepare(status, trh, &d_->stmt, 0, bytes.constData(), 3, d_->out.get());
  if (status[0] == 1 && status[1]) {
    // The error is built before freeing, since the free call writes into the same status vector.
    const DbError error(statusMessage(status), isc_sqlcode(status), status[1]);
    isc_dsql_free_statement(status, &d_->stmt, DSQL_drop);
    throw error;
  }
  if (d_->out->sqld > d_->out->sqln) {
    d_->out.reset(allocSqlda(d_->out->sqld));
    isc_dsql_describe(status, &d_->stmt, 1, d_->out.get());
    check(status);
  }
  // The input area has at least one slot even for a statement with no named parameters.
  d_->in.reset(allocSqlda(std::max<int>(1, int(names_.size()))));
  isc_dsql_describe_bind(status, &d_->stmt, 1, d_->in.get());
  check(status);
  if (d_->in->sqld > d_->in->sqln) {
    d_->in.reset(allocSqlda(d_->in->sqld));
    isc_dsql_describe_bind(status, &d_->stmt, 1, d_->in.get());
    check(status);
  }
  // Statement type.
  const char item = isc_info_sql_stmt_type;
  char info[16] = {};
  isc_dsql_sql_info(status, &d_->stmt, 1, &item, sizeof info, info);
  check(status);
  // The info reply is the item byte, a two-byte little-endian length, then the value in that many
  // bytes.
  if (info[0] == isc_info_sql_stmt_type) {
    const short len = short(isc_vax_integer(info + 1, 2));
    d_->type = int(isc_vax_integer(info + 3, len));
  }
  // Output buffers.
  XSQLDA* out = d_->out.get();
  // outNulls is sized once and not resized afterwards, so the sqlind pointers into it stay valid
  // for the statement's life.
  d_->outNulls.assign(std::max<int>(1, out->sqld), 0);
  for (int i = 0; i < out->sqld; ++i) {
    XSQLVAR& v = out->sqlvar[i];
    columns_.append(describeColumn(v));
    d_->outBuffers.emplace_back(new char[std::max(1, bufferSize(v))]());
    v.sqldata = d_->outBuffers.back().get();
    v.sqlind = &d_->outNulls[i];
    // Setting the low bit makes the engine fill sqlind for every column, nullable or not;
    // RawRow::isNull depends on this.
    v.sqltype |= 1;  // always ask for the null flag
  }
}

PreparedStatement::~PreparedStatement() {
  // When the attachment is already gone, the statement handle is no longer valid and is not freed.
  if (d_->stmt && db_.isConnected()) {
    Status status;
    isc_dsql_free_statement(status, &d_->stmt, DSQL_drop);
  }
}

bool PreparedStatement::isSelect() const {
  return d_->type == isc_info_sql_stmt_select || d_->type == isc_info_sql_stmt_select_for_upd;
}

QString PreparedStatement::plan() const {
  const char item = isc_info_sql_get_plan;
  QByteArray info(32000, '\0');
  Status status;
  // The reply follows the same layout: the item byte, a two-byte length, then the plan as CP949
  // text.
  isc_dsql_sql_info(status, &d_->stmt, 1, &item, short(info.size() - 1), info.data());
  check(status);
  if (info.at(0) != isc_info_sql_get_plan) return QString();
  const int len = int(isc_vax_integer(info.constData() + 1, 2));
  return cp949::Decode(info.mid(3, len)).trimmed();
}

DbResult PreparedStatement::run(const SqlParams& params, int spareColumns) {
  DbResult result;
  result.columns = columns_;
  spareColumns = std::max(0, spareColumns);
  XSQLDA* out = d_->out.get();
  runRows(params, [&] {
    QVector<QVariant> row(out->sqld + spareColumns);
    for (int c = 0; c < out->sqld; ++c) row[c] = readValue(db_, out->sqlvar[c]);
    result.rows.push_back(std::move(row));
  });
  return result;
}

void PreparedStatement::forEachRawRow(const SqlParams& params, const std::function<void(const RawRow&)>& onRow) {
  // A single RawRow views the shared output buffers; its values hold only during one callback,
  // because the next fetch overwrites them.
  const RawRow row(db_, d_->out.get(), columns_);
  runRows(params, [&] { onRow(row); });
}

bool RawRow::isNull(int c) const {
  const XSQLVAR& v = static_cast<const XSQLDA*>(da_)->sqlvar[c];
  return (v.sqltype & 1) && *v.sqlind < 0;
}

QByteArrayView RawRow::text(int c) const {
  const XSQLVAR& v = static_cast<const XSQLDA*>(da_)->sqlvar[c];
  // VARCHAR data is a two-byte length followed by that many bytes.
  if ((v.sqltype & ~1) == SQL_VARYING) {
    short len;
    std::memcpy(&len, v.sqldata, 2);
    return QByteArrayView(v.sqldata + 2, len);
  }
  int n = v.sqllen;
  // Trailing spaces are CHAR padding and are cut, except for subtype 1 (binary octets), whose
  // bytes are kept whole.
  if (v.sqlsubtype != 1)
    while (n > 0 && v.sqldata[n - 1] == ' ') --n;  // the padding of CHAR
  return QByteArrayView(v.sqldata, n);
}

qint64 RawRow::integer(int c) const {
  const XSQLVAR& v = static_cast<const XSQLDA*>(da_)->sqlvar[c];
  switch (v.sqltype & ~1) {
    case SQL_SHORT: {
      short x;
      std::memcpy(&x, v.sqldata, 2);
      return x;
    }
    case SQL_LONG: {
      ISC_LONG x;
      std::memcpy(&x, v.sqldata, 4);
      return x;
    }
    case SQL_INT64: {
      ISC_INT64 x;
      std::memcpy(&x, v.sqldata, 8);
      return x;
    }
    // Any non-integer type reads as 0.
    default: return 0;
  }
}

double RawRow::number(int c) const {
  const XSQLVAR& v = static_cast<const XSQLDA*>(da_)->sqlvar[c];
  switch (v.sqltype & ~1) {
    case SQL_FLOAT: {
      float x;
      std::memcpy(&x, v.sqldata, 4);
      return x;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double x;
      std::memcpy(&x, v.sqldata, 8);
      return x;
    }
    // An integer column with a negative scale goes through scaled; for example, raw 12345 at scale
    // -2 stands for 123.45.
    default: return v.sqlscale < 0 ? scaled(integer(c), v.sqlscale) : double(integer(c));
  }
}

QVariant RawRow::value(int c) const { return readValue(db_, static_cast<const XSQLDA*>(da_)->sqlvar[c]); }

void PreparedStatement::runRows(const SqlParams& params, const std::function<void()>& onRow) {
  db_.ensureTransaction();
  auto* trh = static_cast<isc_tr_handle*>(db_.trHandle());
  // The values by upper-cased name.
  QVariantMap byName;
  // Keys are upper-cased to match names_, so parameter names match without regard to case.
  for (auto it = params.begin(); it != params.end(); ++it) byName.insert(it.key().toUpper(), it.value());

  XSQLDA* in = d_->in.get();
  const int count = in->sqld;
  ParamStorage storage;
  // storage and nulls live until runRows returns, so the bound values stay in place through the
  // execute and all fetches.
  std::vector<short> nulls(std::max(1, count), 0);
  for (int i = 0; i < count; ++i) {
    // A name with no value, and any marker beyond the named ones, is bound from an invalid
    // QVariant.
    const QVariant value = i < names_.size() ? byName.value(names_.at(i)) : QVariant();
    bindParameter(db_, in->sqlvar[i], value, &nulls[i], storage, names_.value(i));
  }

  Status status;
  XSQLDA* inDa = count > 0 ? in : nullptr;
  XSQLDA* out = d_->out.get();
  // A select is executed, fetched until status 100 (no more rows), and its cursor closed so the
  // statement can run again.
  if (isSelect()) {
    isc_dsql_execute(status, trh, &d_->stmt, 3, inDa);
    check(status);
    for (;;) {
      const ISC_STATUS rc = isc_dsql_fetch(status, &d_->stmt, 3, out);
      if (rc == 100) break;
      if (rc != 0) {
        const DbError error(statusMessage(status), isc_sqlcode(status), status[1]);
        Status closing;
        // The cursor is closed with a separate status vector, so the fetch error that is thrown
        // stays intact.
        isc_dsql_free_statement(closing, &d_->stmt, DSQL_close);
        throw error;
      }
      onRow();
    }
    isc_dsql_free_statement(status, &d_->stmt, DSQL_close);
    check(status);
  } else if (out->sqld > 0) {
    isc_dsql_execute2(status, trh, &d_->stmt, 3, inDa, out);
    check(status);
    onRow();
  } else {
    isc_dsql_execute(status, trh, &d_->stmt, 3, inDa);
    check(status);
  }
}
