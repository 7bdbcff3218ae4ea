/*
 * Writes a query's result as a tab-separated CP949 text file. The file holds a header with the
 * query and each field's name, SQL type and NOT NULL mark, then one line per row, then an end line
 * with the row count. Output builds up in a buffer that is handed to an AtomicFile about every
 * megabyte, and the file is committed only when the query and every write succeeded.
 */
#include "exchange/table_copy.h"

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "store/fb_database.h"

namespace {

// Scaled integers become NUMERIC, with a precision of 4, 9 or 18 set by the storage type and the
// column's negative scale turned positive. For example, SQL_LONG with scale -2 gives NUMERIC(9,2).
QString typeName(const DbColumn& c) {
  switch (c.sqlType) {
    case SQL_TEXT: return QStringLiteral("CHAR(%1)").arg(c.length);
    case SQL_VARYING: return QStringLiteral("VARCHAR(%1)").arg(c.length);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
      const char* base = c.sqlType == SQL_SHORT ? "SMALLINT" : c.sqlType == SQL_LONG ? "INTEGER" : "BIGINT";
      if (c.scale == 0) return QString::fromLatin1(base);
      return QStringLiteral("NUMERIC(%1,%2)")
          .arg(c.sqlType == SQL_SHORT  ? 4
               : c.sqlType == SQL_LONG ? 9
                                       : 18)
          .arg(-c.scale);
    }
    case SQL_FLOAT: return QStringLiteral("FLOAT");
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return QStringLiteral("DOUBLE PRECISION");
    case SQL_TYPE_DATE: return QStringLiteral("DATE");
    case SQL_TYPE_TIME: return QStringLiteral("TIME");
    case SQL_TIMESTAMP: return QStringLiteral("TIMESTAMP");
    case SQL_BOOLEAN: return QStringLiteral("BOOLEAN");
    case SQL_BLOB: return QStringLiteral("BLOB SUB_TYPE %1").arg(c.subType);
    default: return QStringLiteral("UNKNOWN(%1)").arg(c.sqlType);
  }
}

void appendEscaped(QByteArray& out, QByteArrayView bytes) {
  qsizetype from = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    const char* escape = ch == '\\' ? "\\\\" : ch == '\t' ? "\\t" : ch == '\n' ? "\\n" : ch == '\r' ? "\\r" : nullptr;
    if (!escape) continue;
    out.append(bytes.data() + from, i - from);
    out.append(escape, 2);
    from = i + 1;
  }
  out.append(bytes.data() + from, bytes.size() - from);
}

template <typename T>
void appendNumber(QByteArray& out, T value) {
  char buffer[32];
  // Without a precision argument, to_chars writes the shortest form of a floating value that reads
  // back to the same value.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end - buffer);
}

void appendValue(QByteArray& out, const RawRow& row, int c) {
  // A null is written as \N, so it stays distinct from empty text, which writes nothing between
  // the tabs.
  if (row.isNull(c)) {
    out += "\\N";
    return;
  }
  const DbColumn& column = row.column(c);
  if (column.isText()) {
    appendEscaped(out, row.text(c));
  } else if (column.isInteger()) {
    appendNumber(out, row.integer(c));
  } else if (column.isFloat()) {
    appendNumber(out, row.number(c));
  } else {
    // Types that are not text or numbers go through QVariant. Timestamps are written to the
    // second, so any fraction is dropped. Byte arrays become \x followed by hex, and anything else
    // is encoded as CP949 text and escaped.
    const QVariant v = row.value(c);
    switch (v.metaType().id()) {
      case QMetaType::Bool: out += v.toBool() ? "true" : "false"; break;
      case QMetaType::QDate: out += v.toDate().toString(Qt::ISODate).toLatin1(); break;
      case QMetaType::QTime: out += v.toTime().toString(Qt::ISODate).toLatin1(); break;
      case QMetaType::QDateTime:
        out += v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        break;
      case QMetaType::QByteArray: out += "\\x" + v.toByteArray().toHex(); break;
      default: appendEscaped(out, cp949::Encode(v.toString()));
    }
  }
}

}  // namespace

bool WriteTableCopy(Database& db, const QString& sql, const QString& path, QString* error) {
  AtomicWriteOptions options;
  options.privateFile = true;  // registration numbers: the user's alone
  AtomicFile file(path, options);
  // An empty temporary path means the file could not be opened, so its error is passed on.
  if (file.tempPath().isEmpty()) {
    if (error) *error = file.error();
    return false;
  }
  constexpr qsizetype kChunk = 1 << 20;
  QByteArray out;
  out.reserve(kChunk + 4096);
  qint64 rows = 0;
  bool written = true;
  // written is sticky: after the first failed write, later chunks are dropped but the buffer is
  // still cleared, so memory stays bounded. The failure is reported after the loop.
  auto flush = [&](bool always) {
    if (!always && out.size() < kChunk) return;
    if (written) written = file.write(out);
    out.clear();
  };
  try {
    PreparedStatement st(db, sql, false);
    out += "VISTREL TABLE COPY\t1\nencoding\tCP949\nquery\t";
    appendEscaped(out, cp949::Encode(sql));
    out += "\nfields\t" + QByteArray::number(st.columns().size()) + '\n';
    for (const DbColumn& c : st.columns()) {
      appendEscaped(out, cp949::Encode(c.name));
      out += '\t' + typeName(c).toLatin1();
      if (!c.nullable) out += "\tNOT NULL";
      out += '\n';
    }
    out += "rows\n";
    st.forEachRawRow({}, [&](const RawRow& row) {
      for (int i = 0; i < row.size(); ++i) {
        if (i > 0) out += '\t';
        appendValue(out, row, i);
      }
      out += '\n';
      ++rows;
      flush(false);
    });
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
  // The end line repeats the row count; a file whose end line is missing or does not match the
  // rows is not whole.
  out += "end\t" + QByteArray::number(rows) + '\n';
  flush(true);
  if (!written || !file.commit()) {
    if (error) *error = file.error();
    return false;
  }
  return true;
}
