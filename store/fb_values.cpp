/*
 * Converts between the Firebird client library's descriptor buffers (XSQLDA/XSQLVAR) and Qt values
 * for the Database layer. Status vectors become DbError with the engine's decoded messages. Result
 * columns are described and read into QVariant, and parameters are bound from QVariant. BLOB
 * contents move in segments through the Database's attachment and transaction handles, so those
 * calls run inside its current transaction. Bound values live in buffers owned by the caller's
 * ParamStorage, which must outlive every use of the XSQLDA pointing into it.
 */
#include "store/fb_values.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "common/cp949.h"

namespace fb_values {

// Each fb_interpret call writes the next message of the vector into buffer and advances vector
// past it; the messages are joined one per line and decoded from code page 949.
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
  // Every entry is a kind word followed by one value word, except isc_arg_cstring, which carries a
  // length and a pointer.
  for (const ISC_STATUS* v = status; *v != isc_arg_end;) {
    const ISC_STATUS kind = *v++;
    if (kind == isc_arg_gds && *v == code) return true;
    // For example, {isc_arg_gds, code, isc_arg_cstring, len, ptr, isc_arg_end} steps by 2, then 3,
    // then stops at the end marker.
    v += kind == isc_arg_cstring ? 2 : 1;
  }
  return false;
}

// status[1] is the first error code after isc_arg_gds; isc_sqlcode derives the SQL code from the
// same vector.
[[noreturn]] void raise(const ISC_STATUS* status) {
  throw DbError(statusMessage(status), isc_sqlcode(status), status[1]);
}

// status[0] == 1 marks an error vector; a zero status[1] means the call succeeded.
void check(const ISC_STATUS* status) {
  if (status[0] == 1 && status[1]) raise(status);
}

// A negative scale divides by a power of ten: 12345 at scale -2 is 12345 / 100 = 123.45.
double scaled(qint64 value, int scale) { return double(value) / std::pow(10.0, -scale); }

namespace {

// Most stored texts are plain ASCII (dates, numbers, codes); they need no
// code page conversion.
QString decodeText(const char* p, int n) {
  // ASCII bytes read the same in Latin-1 and CP949, so any byte at 0x80 or above sends the whole
  // text through the CP949 decoder.
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return cp949::Decode(QByteArray(p, n));
  return QString::fromLatin1(p, n);
}

// Reads the whole BLOB into memory, 32768 bytes per call, and closes the handle on every path.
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
    // isc_segment reports a segment larger than the buffer: the bytes got so far are kept and the
    // rest comes in the next call.
    if (rc == 0 || status[1] == isc_segment) {
      data.append(segment, got);
      continue;
    }
    if (status[1] == isc_segstr_eof) break;
    // A separate status is used for closing so that the read error, not the close result, is
    // raised.
    Status closing;
    isc_close_blob(closing, &blob);
    raise(status);
  }
  isc_close_blob(status, &blob);
  check(status);
  return data;
}

// Creates a new BLOB in the current transaction and returns its id for binding as a parameter
// value.
ISC_QUAD writeBlob(Database& db, const QByteArray& data) {
  Status status;
  isc_blob_handle blob = 0;
  ISC_QUAD id{};
  isc_create_blob2(status, static_cast<isc_db_handle*>(db.dbHandle()), static_cast<isc_tr_handle*>(db.trHandle()),
                   &blob, &id, 0, nullptr);
  check(status);
  // Segments are at most 32768 bytes so their length fits the unsigned short; 70000 bytes go as
  // 32768, 32768 and 4464.
  for (qsizetype at = 0; at < data.size(); at += 32768) {
    const auto n = static_cast<unsigned short>(std::min<qsizetype>(32768, data.size() - at));
    isc_put_segment(status, &blob, n, data.constData() + at);
    if (status[0] == 1 && status[1]) {
      Status closing;
      // Cancelling discards the partly written BLOB before the error is raised.
      isc_cancel_blob(closing, &blob);
      raise(status);
    }
  }
  isc_close_blob(status, &blob);
  check(status);
  return id;
}

// A zeroed buffer of size bytes for v's value.
char* allocateValue(XSQLVAR& v, ParamStorage& storage, int size) {
  // At least one byte, zero-filled, so even a zero-size value such as SQL_NULL gets a valid
  // pointer; storage owns the buffer.
  storage.emplace_back(new char[std::max(1, size)]());
  v.sqldata = storage.back().get();
  return v.sqldata;
}

}  // namespace

// Room for at least one XSQLVAR; allocated with calloc, so it is released with free, and sqld is
// left at zero until the engine fills it.
XSQLDA* allocSqlda(int n) {
  n = std::max(n, 1);
  auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
  da->version = SQLDA_VERSION1;
  da->sqln = short(n);
  return da;
}

// The low bit of sqltype is the null flag and is masked off; VARYING carries a 2-byte length
// before its bytes, and the default covers 8-byte types such as BIGINT, DOUBLE, TIMESTAMP and BLOB
// ids.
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

// An empty alias falls back to the column's own name.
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

QVariant readValue(Database& db, const XSQLVAR& v) {
  // Only a nullable column has an indicator; a negative indicator means NULL.
  if ((v.sqltype & 1) && *v.sqlind < 0) return QVariant();
  const char* p = v.sqldata;
  switch (v.sqltype & ~1) {
    case SQL_TEXT: {
      // Subtype 1 of a text is OCTETS and is returned as bytes, undecoded.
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
      // A scaled NUMERIC stored as 12345 with scale -2 comes back as the double 123.45; scale 0
      // stays an integer.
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
      // struct tm counts years from 1900 and months from 0.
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
      // BLOB subtype 1 is text and is decoded; any other subtype stays bytes.
      if (v.sqlsubtype == 1) return cp949::Decode(data);
      return data;
    }
    case SQL_NULL: return QVariant();
    default: return QVariant();
  }
}

// Binds one input parameter. A null value keeps the described type; a text
// or bytes for a blob column is written as a blob first; a boolean goes as
// one where the column is boolean; integers travel as 64-bit integers,
// floating values as doubles, dates and timestamps encoded; anything else
// as its code page 949 bytes with character set NONE.
void bindParameter(Database& db, XSQLVAR& v, const QVariant& value, short* null, ParamStorage& storage,
                   const QString& name) {
  // The type the engine described for this parameter, without the null flag; the branches below
  // may replace it.
  const int described = v.sqltype & ~1;
  v.sqlind = null;
  // Null keeps the described type, with the null flag added, and still gets a buffer of that
  // type's size.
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
    // Every integer is widened to BIGINT with scale 0, and the engine converts it to the column's
    // type.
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
    // The length must fit the short sqllen, so anything over 32767 bytes is refused.
    if (bytes.size() > 32767) throw DbError(QStringLiteral("매개변수 %1의 값이 너무 깁니다.").arg(name));
    v.sqltype = SQL_TEXT | 1;
    v.sqlsubtype = 0;  // character set NONE: the bytes as they are
    v.sqlscale = 0;
    v.sqllen = short(bytes.size());
    std::memcpy(allocateValue(v, storage, int(bytes.size())), bytes.constData(), size_t(bytes.size()));
  }
}

}  // namespace fb_values
