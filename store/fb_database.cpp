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
#include "store/server_control.h"
#include "store/shared_engine.h"

static_assert(sizeof(isc_db_handle) == sizeof(unsigned int), "Firebird handles are 32-bit");

namespace {

const char kUser[] = "SYSDBA";
const char kPassword[] = "dbkeyword";

using Status = ISC_STATUS[ISC_STATUS_LENGTH];

QString statusMessage(const ISC_STATUS* status) {
  QByteArray all;
  const ISC_STATUS* vector = status;
  char buffer[1024];
  while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
    if (!all.isEmpty()) all += '\n';
    all += buffer;
  }
  return cp949::Decode(all);
}

// The status holds the error code (the engine's codes, not the words its
// arguments carry).
bool StatusHasCode(const ISC_STATUS* status, ISC_STATUS code) {
  for (const ISC_STATUS* v = status; *v != isc_arg_end;) {
    const ISC_STATUS kind = *v++;
    if (kind == isc_arg_gds && *v == code) return true;
    v += kind == isc_arg_cstring ? 2 : 1;
  }
  return false;
}

[[noreturn]] void raise(const ISC_STATUS* status) {
  throw DbError(statusMessage(status), isc_sqlcode(status), status[1]);
}

void check(const ISC_STATUS* status) {
  if (status[0] == 1 && status[1]) raise(status);
}

// Database parameter block.
class Dpb {
 public:
  Dpb() { bytes_.append(char(isc_dpb_version1)); }
  void add(int tag, const QByteArray& value) {
    bytes_.append(char(tag));
    bytes_.append(char(value.size()));
    bytes_.append(value);
  }
  void addInt(int tag, int value) {
    bytes_.append(char(tag));
    bytes_.append(char(4));
    for (int i = 0; i < 4; ++i) bytes_.append(char((value >> (8 * i)) & 0xff));
  }
  short size() const { return short(bytes_.size()); }
  const char* data() const { return bytes_.constData(); }

 private:
  QByteArray bytes_;
};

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

XSQLDA* allocSqlda(int n) {
  n = std::max(n, 1);
  auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
  da->version = SQLDA_VERSION1;
  da->sqln = short(n);
  return da;
}

struct SqldaDeleter {
  void operator()(XSQLDA* da) const { std::free(da); }
};
using SqldaPtr = std::unique_ptr<XSQLDA, SqldaDeleter>;

int bufferSize(const XSQLVAR& v) {
  switch (v.sqltype & ~1) {
    case SQL_VARYING: return v.sqllen + 2;
    case SQL_TEXT: return v.sqllen;
    case SQL_SHORT: return 2;
    case SQL_LONG:
    case SQL_FLOAT:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME: return 4;
    case SQL_BOOLEAN: return 1;
    case SQL_NULL: return 0;
    default: return std::max(8, int(v.sqllen));
  }
}

DbColumn describeColumn(const XSQLVAR& v) {
  DbColumn c;
  c.name = cp949::Decode(QByteArray(v.aliasname, v.aliasname_length));
  if (c.name.isEmpty()) c.name = cp949::Decode(QByteArray(v.sqlname, v.sqlname_length));
  c.relation = cp949::Decode(QByteArray(v.relname, v.relname_length));
  c.sqlType = v.sqltype & ~1;
  c.subType = v.sqlsubtype;
  c.scale = v.sqlscale;
  c.length = v.sqllen;
  c.nullable = (v.sqltype & 1) != 0;
  return c;
}

// Most stored texts are plain ASCII (dates, numbers, codes); they need no
// code page conversion.
QString decodeText(const char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return cp949::Decode(QByteArray(p, n));
  return QString::fromLatin1(p, n);
}

double scaled(qint64 value, int scale) { return double(value) / std::pow(10.0, -scale); }

QByteArray readBlob(Database& db, ISC_QUAD id) {
  Status status;
  isc_blob_handle blob = 0;
  isc_open_blob2(status, static_cast<isc_db_handle*>(db.dbHandle()), static_cast<isc_tr_handle*>(db.trHandle()), &blob,
                 &id, 0, nullptr);
  check(status);
  QByteArray data;
  char segment[32768];
  for (;;) {
    unsigned short got = 0;
    const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof segment, segment);
    if (rc == 0 || status[1] == isc_segment) {
      data.append(segment, got);
      continue;
    }
    if (status[1] == isc_segstr_eof) break;
    Status closing;
    isc_close_blob(closing, &blob);
    raise(status);
  }
  isc_close_blob(status, &blob);
  check(status);
  return data;
}

ISC_QUAD writeBlob(Database& db, const QByteArray& data) {
  Status status;
  isc_blob_handle blob = 0;
  ISC_QUAD id{};
  isc_create_blob2(status, static_cast<isc_db_handle*>(db.dbHandle()), static_cast<isc_tr_handle*>(db.trHandle()),
                   &blob, &id, 0, nullptr);
  check(status);
  for (qsizetype at = 0; at < data.size(); at += 32768) {
    const auto n = static_cast<unsigned short>(std::min<qsizetype>(32768, data.size() - at));
    isc_put_segment(status, &blob, n, data.constData() + at);
    if (status[0] == 1 && status[1]) {
      Status closing;
      isc_cancel_blob(closing, &blob);
      raise(status);
    }
  }
  isc_close_blob(status, &blob);
  check(status);
  return id;
}

QVariant readValue(Database& db, const XSQLVAR& v) {
  if ((v.sqltype & 1) && *v.sqlind < 0) return QVariant();
  const char* p = v.sqldata;
  switch (v.sqltype & ~1) {
    case SQL_TEXT: {
      if (v.sqlsubtype == 1) return QByteArray(p, v.sqllen);  // OCTETS
      int n = v.sqllen;
      while (n > 0 && p[n - 1] == ' ') --n;  // the padding of CHAR
      return decodeText(p, n);
    }
    case SQL_VARYING: {
      short len;
      std::memcpy(&len, p, 2);
      if (v.sqlsubtype == 1) return QByteArray(p + 2, len);
      return decodeText(p + 2, len);
    }
    case SQL_SHORT: {
      short x;
      std::memcpy(&x, p, 2);
      return v.sqlscale < 0 ? QVariant(scaled(x, v.sqlscale)) : QVariant(int(x));
    }
    case SQL_LONG: {
      ISC_LONG x;
      std::memcpy(&x, p, 4);
      return v.sqlscale < 0 ? QVariant(scaled(x, v.sqlscale)) : QVariant(int(x));
    }
    case SQL_INT64: {
      ISC_INT64 x;
      std::memcpy(&x, p, 8);
      return v.sqlscale < 0 ? QVariant(scaled(x, v.sqlscale)) : QVariant(qint64(x));
    }
    case SQL_FLOAT: {
      float x;
      std::memcpy(&x, p, 4);
      return double(x);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double x;
      std::memcpy(&x, p, 8);
      return x;
    }
    case SQL_BOOLEAN: return *p != 0;
    case SQL_TYPE_DATE: {
      struct tm t {};
      isc_decode_sql_date(reinterpret_cast<const ISC_DATE*>(p), &t);
      return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    }
    case SQL_TYPE_TIME: {
      struct tm t {};
      isc_decode_sql_time(reinterpret_cast<const ISC_TIME*>(p), &t);
      return QTime(t.tm_hour, t.tm_min, t.tm_sec);
    }
    case SQL_TIMESTAMP: {
      struct tm t {};
      isc_decode_timestamp(reinterpret_cast<const ISC_TIMESTAMP*>(p), &t);
      return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec));
    }
    case SQL_BLOB: {
      ISC_QUAD id;
      std::memcpy(&id, p, sizeof id);
      const QByteArray data = readBlob(db, id);
      if (v.sqlsubtype == 1) return cp949::Decode(data);
      return data;
    }
    case SQL_NULL: return QVariant();
    default: return QVariant();
  }
}

// The bytes of bound parameters, kept until the statement has run.
using ParamStorage = std::vector<std::unique_ptr<char[]>>;

// A zeroed buffer of size bytes for v's value.
char* allocateValue(XSQLVAR& v, ParamStorage& storage, int size) {
  storage.emplace_back(new char[std::max(1, size)]());
  v.sqldata = storage.back().get();
  return v.sqldata;
}

// Binds one input parameter. A null value keeps the described type; a text
// or bytes for a blob column is written as a blob first; a boolean goes as
// one where the column is boolean; integers travel as 64-bit integers,
// floating values as doubles, dates and timestamps encoded; anything else
// as its code page 949 bytes with character set NONE.
void bindParameter(Database& db, XSQLVAR& v, const QVariant& value, short* null, ParamStorage& storage,
                   const QString& name) {
  const int described = v.sqltype & ~1;
  v.sqlind = null;
  if (!value.isValid() || value.isNull()) {
    *null = -1;
    v.sqltype = short(described | 1);
    allocateValue(v, storage, bufferSize(v));
    return;
  }
  const auto type = value.metaType().id();
  if (described == SQL_BLOB && (type == QMetaType::QString || type == QMetaType::QByteArray)) {
    const QByteArray data = type == QMetaType::QString ? cp949::Encode(value.toString()) : value.toByteArray();
    const ISC_QUAD id = writeBlob(db, data);
    v.sqltype = SQL_BLOB | 1;
    std::memcpy(allocateValue(v, storage, sizeof id), &id, sizeof id);
  } else if (type == QMetaType::Bool && described == SQL_BOOLEAN) {
    v.sqltype = SQL_BOOLEAN | 1;
    *allocateValue(v, storage, 1) = value.toBool() ? 1 : 0;
  } else if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
             type == QMetaType::ULongLong || type == QMetaType::Bool || type == QMetaType::Short ||
             type == QMetaType::UShort) {
    const ISC_INT64 x = value.toLongLong();
    v.sqltype = SQL_INT64 | 1;
    v.sqlscale = 0;
    v.sqllen = 8;
    std::memcpy(allocateValue(v, storage, 8), &x, 8);
  } else if (type == QMetaType::Double || type == QMetaType::Float) {
    const double x = value.toDouble();
    v.sqltype = SQL_DOUBLE | 1;
    v.sqlscale = 0;
    v.sqllen = 8;
    std::memcpy(allocateValue(v, storage, 8), &x, 8);
  } else if (type == QMetaType::QDate) {
    const QDate d = value.toDate();
    struct tm t {};
    t.tm_year = d.year() - 1900;
    t.tm_mon = d.month() - 1;
    t.tm_mday = d.day();
    ISC_DATE x;
    isc_encode_sql_date(&t, &x);
    v.sqltype = SQL_TYPE_DATE | 1;
    v.sqllen = 4;
    std::memcpy(allocateValue(v, storage, 4), &x, 4);
  } else if (type == QMetaType::QDateTime) {
    const QDateTime dt = value.toDateTime();
    struct tm t {};
    t.tm_year = dt.date().year() - 1900;
    t.tm_mon = dt.date().month() - 1;
    t.tm_mday = dt.date().day();
    t.tm_hour = dt.time().hour();
    t.tm_min = dt.time().minute();
    t.tm_sec = dt.time().second();
    ISC_TIMESTAMP x;
    isc_encode_timestamp(&t, &x);
    v.sqltype = SQL_TIMESTAMP | 1;
    v.sqllen = 8;
    std::memcpy(allocateValue(v, storage, 8), &x, 8);
  } else {
    const QByteArray bytes = type == QMetaType::QByteArray ? value.toByteArray() : cp949::Encode(value.toString());
    if (bytes.size() > 32767) throw DbError(QStringLiteral("매개변수 %1의 값이 너무 깁니다.").arg(name));
    v.sqltype = SQL_TEXT | 1;
    v.sqlsubtype = 0;  // character set NONE: the bytes as they are
    v.sqlscale = 0;
    v.sqllen = short(bytes.size());
    std::memcpy(allocateValue(v, storage, int(bytes.size())), bytes.constData(), size_t(bytes.size()));
  }
}

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

}  // namespace

// ---------------------------------------------------------------- values

double MoneyToDouble(const Money& m) { return double(m.raw()) / double(Money::kScale); }

Money MoneyFromDouble(double d) { return Money::FromRaw(std::llround(d * double(Money::kScale))); }

bool DbColumn::isText() const { return sqlType == SQL_TEXT || sqlType == SQL_VARYING; }
bool DbColumn::isInteger() const {
  return (sqlType == SQL_SHORT || sqlType == SQL_LONG || sqlType == SQL_INT64) && scale == 0;
}
bool DbColumn::isFloat() const {
  return sqlType == SQL_FLOAT || sqlType == SQL_DOUBLE || sqlType == SQL_D_FLOAT ||
         ((sqlType == SQL_SHORT || sqlType == SQL_LONG || sqlType == SQL_INT64) && scale < 0);
}
bool DbColumn::isBlob() const { return sqlType == SQL_BLOB; }

int DbResult::columnIndex(const QString& name) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString ServerAttachmentName(const QString& host, int port, const QString& path) {
  QString name = host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))
                     ? QLatin1Char('[') + host + QLatin1Char(']')
                     : host;
  if (port > 0) name += QLatin1Char('/') + QString::number(port);
  return name + QLatin1Char(':') + path;
}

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
      out += sql.mid(i, std::min(j + 1, n) - i);
      i = j + 1;
    } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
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
  if (!given.isEmpty() && given != ours) return true;
  // The engine's default lock folder under /tmp belongs to whoever made it
  // first; a private folder of the user's own works for every user, root
  // included.
  const QString problem = EngineLockFolderRefusal();
  if (!problem.isEmpty()) {
    if (refusal) *refusal = problem;
    return false;
  }
  ours = QFile::encodeName(EngineLockFolder());
  qputenv("FIREBIRD_LOCK", ours);
  return true;
}

// ---------------------------------------------------------------- Database

Database::Database() = default;

Database::~Database() { disconnect(); }

bool Database::isConnected() const { return db_ != 0; }

bool Database::attach(const QString& name, bool embedded) {
  // Before the client library reads its configuration, whichever connection
  // comes first.
  PrepareEngineConfiguration();
  Status status;
  const Dpb dpb = connectionDpb(embedded);
  const QByteArray file = QFile::encodeName(name);
  isc_db_handle handle = 0;
  isc_attach_database(status, short(file.size()), file.constData(), &handle, dpb.size(), dpb.data());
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
  ++serial_;
}

void Database::rollback() {
  if (!tr_) return;
  Status status;
  isc_tr_handle handle = tr_;
  isc_rollback_transaction(status, &handle);
  // A transaction that cannot be rolled back (a lost connection) is given
  // up; the engine rolls it back when the attachment ends.
  tr_ = 0;
  ++serial_;
}

void Database::execute(const QString& sql, const SqlParams& params) {
  PreparedStatement st(*this, sql, !params.isEmpty());
  st.run(params);
}

DbResult Database::query(const QString& sql, const SqlParams& params) { return query(sql, params, 0); }

DbResult Database::query(const QString& sql, const SqlParams& params, int spareColumns) {
  PreparedStatement st(*this, sql, !params.isEmpty());
  return st.run(params, spareColumns);
}

QVariant Database::scalar(const QString& sql, const SqlParams& params) {
  const DbResult r = query(sql, params);
  if (r.rows.empty() || r.rows.front().isEmpty()) return QVariant();
  return r.rows.front().front();
}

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
  db.ensureTransaction();
  const QString text = namedParams ? TranslateNamedParams(sql, &names_) : sql;
  const QByteArray bytes = cp949::Encode(text);
  Status status;
  auto* dbh = static_cast<isc_db_handle*>(db.dbHandle());
  auto* trh = static_cast<isc_tr_handle*>(db.trHandle());
  isc_dsql_allocate_statement(status, dbh, &d_->stmt);
  check(status);
  d_->out.reset(allocSqlda(20));
  isc_dsql_prepare(status, trh, &d_->stmt, 0, bytes.constData(), 3, d_->out.get());
  if (status[0] == 1 && status[1]) {
    const DbError error(statusMessage(status), isc_sqlcode(status), status[1]);
    isc_dsql_free_statement(status, &d_->stmt, DSQL_drop);
    throw error;
  }
  if (d_->out->sqld > d_->out->sqln) {
    d_->out.reset(allocSqlda(d_->out->sqld));
    isc_dsql_describe(status, &d_->stmt, 1, d_->out.get());
    check(status);
  }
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
  if (info[0] == isc_info_sql_stmt_type) {
    const short len = short(isc_vax_integer(info + 1, 2));
    d_->type = int(isc_vax_integer(info + 3, len));
  }
  // Output buffers.
  XSQLDA* out = d_->out.get();
  d_->outNulls.assign(std::max<int>(1, out->sqld), 0);
  for (int i = 0; i < out->sqld; ++i) {
    XSQLVAR& v = out->sqlvar[i];
    columns_.append(describeColumn(v));
    d_->outBuffers.emplace_back(new char[std::max(1, bufferSize(v))]());
    v.sqldata = d_->outBuffers.back().get();
    v.sqlind = &d_->outNulls[i];
    v.sqltype |= 1;  // always ask for the null flag
  }
}

PreparedStatement::~PreparedStatement() {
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
  const RawRow row(db_, d_->out.get(), columns_);
  runRows(params, [&] { onRow(row); });
}

bool RawRow::isNull(int c) const {
  const XSQLVAR& v = static_cast<const XSQLDA*>(da_)->sqlvar[c];
  return (v.sqltype & 1) && *v.sqlind < 0;
}

QByteArrayView RawRow::text(int c) const {
  const XSQLVAR& v = static_cast<const XSQLDA*>(da_)->sqlvar[c];
  if ((v.sqltype & ~1) == SQL_VARYING) {
    short len;
    std::memcpy(&len, v.sqldata, 2);
    return QByteArrayView(v.sqldata + 2, len);
  }
  int n = v.sqllen;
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
    default: return v.sqlscale < 0 ? scaled(integer(c), v.sqlscale) : double(integer(c));
  }
}

QVariant RawRow::value(int c) const { return readValue(db_, static_cast<const XSQLDA*>(da_)->sqlvar[c]); }

void PreparedStatement::runRows(const SqlParams& params, const std::function<void()>& onRow) {
  db_.ensureTransaction();
  auto* trh = static_cast<isc_tr_handle*>(db_.trHandle());
  // The values by upper-cased name.
  QVariantMap byName;
  for (auto it = params.begin(); it != params.end(); ++it) byName.insert(it.key().toUpper(), it.value());

  XSQLDA* in = d_->in.get();
  const int count = in->sqld;
  ParamStorage storage;
  std::vector<short> nulls(std::max(1, count), 0);
  for (int i = 0; i < count; ++i) {
    const QVariant value = i < names_.size() ? byName.value(names_.at(i)) : QVariant();
    bindParameter(db_, in->sqlvar[i], value, &nulls[i], storage, names_.value(i));
  }

  Status status;
  XSQLDA* inDa = count > 0 ? in : nullptr;
  XSQLDA* out = d_->out.get();
  if (isSelect()) {
    isc_dsql_execute(status, trh, &d_->stmt, 3, inDa);
    check(status);
    for (;;) {
      const ISC_STATUS rc = isc_dsql_fetch(status, &d_->stmt, 3, out);
      if (rc == 100) break;
      if (rc != 0) {
        const DbError error(statusMessage(status), isc_sqlcode(status), status[1]);
        Status closing;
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
