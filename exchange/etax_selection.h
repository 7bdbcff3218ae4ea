#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "common/money.h"
#include "registers/partner_sql.h"
#include "store/document_codes.h"
#include "store/write_discipline.h"

class Database;
class Dataset;

// The e-tax selection list, without its window: the sales tax invoices of
// one supplier that may go to the national e-tax service's upload workbook,
// their upload marks (DUTYFLST.ETAX) and the totals of the marked ones.
// Used by the selection window (exchange/etax_page.h), its workbook page
// and the command line's --etax-workbook.
//
// Listed: documents of the supplier with GCD 3 (sales) and TG other than 1
// (transaction statements never), dated within the typed period when the
// period is valid (IsDateRange), all of them otherwise. Ordered by the mark,
// highest first (● 2, then √ 1, then unmarked), then by date and number.
//
// The mark (EtaxMark, store/document_codes.h): 0 (or none) unmarked, 1
// marked for the upload (√), 2 shown "●" and never changed here. Marks are
// handled as the stored integers, so a value no EtaxMark names stays as it
// is.

// The list query; supplier and dates are bound (:HCD, :DFROM, :DTO).
SqlText EtaxSelectionSql(int hcd, const QString& from, const QString& to);

// The mark of a stored ETAX value (none counts as unmarked).
int EtaxMarkOf(const QVariant& etax);
// The mark after a double-click on a row: unmarked becomes marked, marked
// becomes unmarked, anything else (● 2) stays as it is.
int ToggledEtaxMark(int mark);
// What the list's ⓔ column shows: "√" marked, "●" 2, nothing otherwise.
QString EtaxMarkSign(int mark);
// Writing a row's new mark; a row that holds 2 meanwhile keeps it.
SqlStep EtaxMarkWrite(int fcd, int mark);

// The FCDs of the marked rows of the open list, in list order.
QList<int> MarkedEtaxFcds(const Dataset& list);
// The marked documents of a supplier and period, in list order, straight
// from the database (the command line). Throws DbError.
QList<int> MarkedEtaxFcds(Database& db, int hcd, const QString& from, const QString& to);

// The count and sums of the marked rows.
struct EtaxTotals {
  int count = 0;
  Money cost;
  Money vat;
  Money sum() const { return cost + vat; }
};
EtaxTotals ComputeEtaxTotals(const Dataset& list);

// The footer texts: amounts without the won sign, right-aligned in 15, 14
// and 15 characters and followed by a blank; the count right-aligned in 4.
struct EtaxTotalTexts {
  QString cost;   // LmMny
  QString vat;    // LmVat
  QString sum;    // LmSum
  QString count;  // CntLbe
};
EtaxTotalTexts FormatEtaxTotals(const EtaxTotals& t);

inline const QString kNoEtaxDocumentsText = QStringLiteral("변환 할 전자세금계산서 자료가 없습니다.");
