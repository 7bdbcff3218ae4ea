#pragma once
#include <QString>
#include <QStringList>

// The five tables of the database and the byte widths of their text columns
// (CP949 bytes); store/schema.sql creates them.

// Byte width of a text column; 0 for other or unknown columns. Names match
// without regard to case.
int ColumnWidth(const QString& table, const QString& column);

// text cut to the column's byte width at a character boundary (unchanged for
// columns without a width).
QString FitColumn(const QString& table, const QString& column, const QString& text);

// The statements of an isql-style script: "--" and "/* */" comments
// dropped, "SET TERM" honoured, "SET SQL DIALECT", "COMMIT" and "CREATE
// DATABASE" left out (the caller creates the file and commits).
QStringList SplitSqlScript(const QString& script);

// Creates the delivered database at path from the script (a new file; an
// existing one is an error). False with error set on failure, leaving no
// file behind.
bool CreateDatabaseFromScript(const QString& path, const QString& script, QString* error);
