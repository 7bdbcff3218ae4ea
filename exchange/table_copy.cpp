#include "exchange/table_copy.h"

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include "common/atomic_file.h"
#include "store/fb_database.h"

namespace {

QString typeName(const DbColumn& c) {
  switch (c.sqlType) {
    case SQL_TEXT: return QStringLiteral("CHAR(%1)").arg(c.length);
    case SQL_VARYING: return QStringLiteral("VARCHAR(%1)").arg(c.length);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
      const char* base = c.sqlType == SQL_SHORT ? "SMALLINT" : c.sqlType == SQL_LONG ? "INTEGER" : "BIGINT";
      if (c.scale == 0) return QString::fromLatin1(base);
      return QStringLiteral("NUMERIC(%1,%2)").arg(c.sqlType == SQL_SHORT ? 4 : c.sqlType == SQL_LONG ? 9 : 18).arg(-c.scale);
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

void appendEscaped(QByteArray& out, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  for (char ch : bytes) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += ch;
    }
  }
}

void appendValue(QByteArray& out, const QVariant& v) {
  if (!v.isValid() || v.isNull()) {
    out += "\\N";
    return;
  }
  switch (v.metaType().id()) {
    case QMetaType::Int: out += QByteArray::number(v.toInt()); break;
    case QMetaType::LongLong: out += QByteArray::number(v.toLongLong()); break;
    case QMetaType::Double: out += QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest); break;
    case QMetaType::Bool: out += v.toBool() ? "true" : "false"; break;
    case QMetaType::QDate: out += v.toDate().toString(Qt::ISODate).toLatin1(); break;
    case QMetaType::QTime: out += v.toTime().toString(Qt::ISODate).toLatin1(); break;
    case QMetaType::QDateTime: out += v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(); break;
    case QMetaType::QByteArray: out += "\\x" + v.toByteArray().toHex(); break;
    default: appendEscaped(out, v.toString());
  }
}

}  // namespace

bool WriteTableCopy(Database& db, const QString& sql, const QString& path, QString* error) {
  AtomicFile file(path);
  if (file.tempPath().isEmpty()) {
    if (error) *error = file.error();
    return false;
  }
  constexpr qsizetype kChunk = 1 << 20;
  QByteArray out;
  out.reserve(kChunk + 4096);
  qint64 rows = 0;
  bool written = true;
  auto flush = [&](bool always) {
    if (!always && out.size() < kChunk) return;
    if (written) written = file.write(out);
    out.clear();
  };
  try {
    PreparedStatement st(db, sql, false);
    out += "VISTREL TABLE COPY\t1\n";
    out += "query\t";
    appendEscaped(out, sql);
    out += "\nfields\t" + QByteArray::number(st.columns().size()) + '\n';
    for (const DbColumn& c : st.columns()) {
      appendEscaped(out, c.name);
      out += '\t' + typeName(c).toLatin1();
      if (!c.nullable) out += "\tNOT NULL";
      out += '\n';
    }
    out += "rows\n";
    st.forEachRow({}, [&](const QVector<QVariant>& row) {
      for (int i = 0; i < row.size(); ++i) {
        if (i > 0) out += '\t';
        appendValue(out, row[i]);
      }
      out += '\n';
      ++rows;
      flush(false);
    });
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
  out += "end\t" + QByteArray::number(rows) + '\n';
  flush(true);
  if (!written || !file.commit()) {
    if (error) *error = file.error();
    return false;
  }
  return true;
}
