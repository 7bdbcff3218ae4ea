/*
 * Holds the byte widths of the database's text columns and builds a new database file from an
 * isql-style script. ColumnWidth looks a table and column up in a fixed table, and FitColumn cuts
 * text to that many CP949 bytes. SplitSqlScript walks the script one character at a time, keeping
 * quoted text whole, dropping comments and splitting at the current terminator.
 * CreateDatabaseFromScript executes and commits each resulting statement on a freshly created
 * file.
 */
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/cp949.h"
#include "store/fb_database.h"

namespace {

struct Width {
  const char* table;
  const char* column;
  int bytes;
};

// Byte widths of the text columns, as store/schema.sql declares them.
constexpr Width kWidths[] = {
    {"PUSER", "SANGHO", 30},     {"PUSER", "MNAME", 20},       {"PUSER", "MTEL", 15},      {"PUSER", "UPTEA", 15},
    {"PUSER", "UPJOG", 25},      {"PUSER", "BSNO", 12},        {"PUSER", "ADDR", 90},      {"PUSER", "EMAIL", 40},

    {"CUSTOMER", "NSANGHO", 35}, {"CUSTOMER", "NNAME", 20},    {"CUSTOMER", "NUPTEA", 25}, {"CUSTOMER", "NUPJNG", 25},
    {"CUSTOMER", "BSINSNO", 12}, {"CUSTOMER", "EMAIL", 35},    {"CUSTOMER", "MTEL", 15},   {"CUSTOMER", "ADDR", 70},
    {"CUSTOMER", "METC", 50},    {"CUSTOMER", "ZIP", 6},       {"CUSTOMER", "TAG", 1},     {"CUSTOMER", "GUBN", 4},

    {"DUTYFLST", "MDAY", 10},    {"DUTYFLST", "NSANGHO", 35},  {"DUTYFLST", "NNAME", 20},  {"DUTYFLST", "NUPTEA", 25},
    {"DUTYFLST", "NUPJONG", 25}, {"DUTYFLST", "NBSINSNO", 14}, {"DUTYFLST", "NADDR", 70},  {"DUTYFLST", "ETC", 30},
    {"DUTYFLST", "TAG", 1},      {"DUTYFLST", "DTYSNO", 7},    {"DUTYFLST", "DTYETC", 25}, {"DUTYFLST", "MTEL", 15},
    {"DUTYFLST", "EMAIL", 40},

    {"DUTYSLST", "MDAY", 10},    {"DUTYSLST", "NAME", 25},     {"DUTYSLST", "STAN", 17},   {"DUTYSLST", "UNIT", 4},
    {"DUTYSLST", "ETC", 15},     {"DUTYSLST", "TAG", 1},

    {"PRGM_VER", "V_DATE", 10},
};

// Compiles each pattern once and keeps it in a static cache keyed by the pattern text. The match
// is anchored at the start after any leading whitespace and ignores case, so "  commit work"
// matches the COMMIT pattern.
bool startsWithWords(const QString& statement, const QString& pattern) {
  static QHash<QString, QRegularExpression> cache;
  auto it = cache.find(pattern);
  if (it == cache.end())
    it = cache.insert(pattern,
                      QRegularExpression(QStringLiteral("^\\s*") + pattern, QRegularExpression::CaseInsensitiveOption));
  return it->match(statement).hasMatch();
}

}  // namespace

// A linear scan of kWidths that compares both names without regard to case; a column missing from
// the list gives 0, which FitColumn takes as no limit.
int ColumnWidth(const QString& table, const QString& column) {
  for (const Width& w : kWidths) {
    if (table.compare(QLatin1String(w.table), Qt::CaseInsensitive) == 0 &&
        column.compare(QLatin1String(w.column), Qt::CaseInsensitive) == 0)
      return w.bytes;
  }
  return 0;
}

QString FitColumn(const QString& table, const QString& column, const QString& text) {
  const int width = ColumnWidth(table, column);
  return width > 0 ? cp949::CutToBytes(text, width) : text;
}

QStringList SplitSqlScript(const QString& script) {
  QStringList statements;
  QString terminator = QStringLiteral(";");
  QString current;
  const int n = int(script.size());
  int i = 0;
  auto finish = [&] {
    const QString s = current.trimmed();
    current.clear();
    if (s.isEmpty()) return;
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = setTerm.match(s);
    if (m.hasMatch()) {
      // Example: "SET TERM ^ ;" ends at the semicolon and makes "^" the terminator. Procedure
      // bodies with inner semicolons then stay whole until "SET TERM ; ^" ends at "^" and restores
      // the semicolon.
      terminator = m.captured(1);
      return;
    }
    // These statements are dropped because the caller has already created and connected to the
    // file and commits after every statement.
    if (startsWithWords(s, QStringLiteral("SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL)\\b")) ||
        startsWithWords(s, QStringLiteral("(COMMIT|CONNECT)\\b")) ||
        startsWithWords(s, QStringLiteral("CREATE\\s+(DATABASE|SCHEMA)\\b")))
      return;
    statements.append(s);
  };
  while (i < n) {
    const QChar c = script.at(i);
    // A doubled quote character inside a literal is an escaped quote and does not end the literal;
    // an unclosed literal runs to the end of the script.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      int j = i + 1;
      while (j < n) {
        if (script.at(j) == c) {
          if (j + 1 < n && script.at(j + 1) == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      current += script.mid(i, std::min(j + 1, n) - i);
      i = j + 1;
    } else if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
      const int j = int(script.indexOf(QLatin1Char('\n'), i));
      // Skips up to the newline but not past it, so the newline is kept and still separates the
      // words on either side of the comment.
      i = j < 0 ? n : j;
    } else if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
      const int j = int(script.indexOf(QStringLiteral("*/"), i + 2));
      i = j < 0 ? n : j + 2;
      // The block comment becomes one blank, so the text on either side does not run together into
      // one word.
      current += QLatin1Char(' ');
    } else if (script.mid(i, terminator.size()) == terminator) {
      i += int(terminator.size());
      finish();
    } else {
      current += c;
      ++i;
    }
  }
  // Text after the last terminator still becomes a statement.
  finish();
  return statements;
}

bool CreateDatabaseFromScript(const QString& path, const QString& script, QString* error) {
  if (QFileInfo::exists(path)) {
    if (error) *error = QStringLiteral("%1 already exists").arg(path);
    return false;
  }
  // The parent folder is made first; if the create fails, whatever file it may have left is
  // removed.
  QDir().mkpath(QFileInfo(path).absolutePath());
  Database db;
  if (!db.create(path)) {
    if (error) *error = db.lastError();
    QFile::remove(path);
    return false;
  }
  QString failed;
  for (const QString& statement : SplitSqlScript(script)) {
    try {
      // Table definitions must be committed before rows can go in.
      db.execute(statement);
      db.commit();
    } catch (const DbError& e) {
      failed = e.message() + QStringLiteral("\n") + statement;
      // The first failing statement is rolled back and ends the run, and its message and text
      // become the error. The connection is closed before the partly built file is removed.
      db.rollback();
      break;
    }
  }
  db.disconnect();
  if (!failed.isEmpty()) {
    if (error) *error = failed;
    QFile::remove(path);
    return false;
  }
  return true;
}
