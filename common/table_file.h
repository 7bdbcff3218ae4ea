#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A table of texts brought in from a spreadsheet file of the user's: a .csv
// file (UTF-8, with or without its mark, or code page 949, told apart by the
// bytes; commas, or tabs when the first line has tabs and no comma) or the
// first sheet of an .xlsx workbook, read from its XML parts with libzip and
// Qt's XML reader (shared strings, inline strings, numbers as written, a
// whole number in exponent form written out in digits). The partner import
// reads its rows from here; nothing here writes or shows anything.
//
// A file that cannot be read safely is refused with a Korean reason and no
// rows: a part that unpacks beyond its ceiling (a zip bomb), a missing part,
// a shared string that is not there, XML that is not well formed, a file,
// row count or column count beyond what a register can hold. Row k of the
// table is row k+1 of the sheet (empty rows kept, trailing ones dropped), so
// a report can name the row the person sees.

struct TableFile {
  QList<QStringList> rows;  // each row as long as its last cell with a value
  QString error;            // Korean; empty when the file was read
  bool ok() const { return error.isEmpty(); }
};

// Ceilings: the file itself, an unpacked part of a workbook, the rows and
// the columns of the table.
inline constexpr qint64 kTableFileMaxBytes = 32LL << 20;
inline constexpr qint64 kTablePartMaxBytes = 64LL << 20;
inline constexpr int kTableMaxRows = 100000;
inline constexpr int kTableMaxColumns = 64;

// By the file's extension (.csv or .xlsx, any case); any other is refused.
// The error names the file.
TableFile ReadTableFile(const QString& path);

TableFile ReadCsvTable(const QByteArray& bytes);
TableFile ReadXlsxTable(const QByteArray& bytes);
