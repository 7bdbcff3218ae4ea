#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "registers/partner_sql.h"
#include "store/write_discipline.h"

// Trading partners brought in from a table file (a shop moving to this
// program keeps its partners in a workbook) and the register written out as
// a workbook the import reads back. Window-free: the partner list's import
// preview binds its grid and column choices to these functions.
//
// The columns are matched to the register's fields by their headings
// (GuessColumns, the person may change the choice); every row is checked as
// the register checks a typed partner: a trade name, the number by its rule
// (a business number of ten digits; a resident number cannot be kept in the
// register's 12-character column and is refused rather than cut), texts
// within their column's bytes and characters code page 949 holds, the side
// one of 매출/매입/공통, the number not held by a stored partner or an earlier
// row. ImportPartners stores the good rows in one write, numbered inside it,
// and says what it stored and what it skipped and why.

enum class ImportField { None, Gubn, Sangho, BsinsNo, Name, Uptea, Upjng, Addr, Tel, Email };

struct ImportFieldInfo {
  ImportField field;
  QString label;         // as the preview's column choice shows it
  QStringList headings;  // headings that name it, spaces removed
};
// In the order the choice lists them (None first: "사용안함").
const QList<ImportFieldInfo>& ImportFields();

// The row of the table holding the headings (the first of the first ten
// rows that names a trade-name column) and the field of each column; -1
// when no row does.
struct ColumnGuess {
  int headingRow = -1;
  QList<ImportField> columns;
};
ColumnGuess GuessColumns(const QList<QStringList>& rows);

// One row of the table as the import sees it.
struct ImportRow {
  int sheetRow = 0;  // 1-based, as the spreadsheet shows it
  PartnerInput partner;
  QString problem;  // why it is skipped; empty for a row to store
};

// What the import would store: every row under the heading row but the
// empty ones, checked against the register and the rows before it. hcd is
// the owner of the new partners (0: shared by all suppliers);
// defaultSide the side of a row without one. Raises DbError when the
// register cannot be read.
QList<ImportRow> CheckImportRows(Database& db, const QList<QStringList>& rows, const ColumnGuess& columns, int hcd,
                                 const QString& defaultSide);

// Stores the rows without a problem in one write: all of them or none. A
// number another copy of the program stored meanwhile turns its row into a
// skipped one. *stored and *skipped (when given) get the rows as they ended.
WriteResult ImportPartners(const QList<ImportRow>& rows, QList<ImportRow>* stored, QList<ImportRow>* skipped);

// The report after an import: how many were stored, then each skipped row
// with its reason ("5행 (주)대한상사: 이미 등록되어있는 사업자번호입니다.").
QString ImportReport(const QList<ImportRow>& stored, const QList<ImportRow>& skipped);

// The register as a workbook the import reads back: one heading row, one
// row per partner in name order, every field the import knows. False with
// the Korean reason when the register cannot be read or the file written.
bool ExportPartners(Database& db, const QString& path, QString* error);
