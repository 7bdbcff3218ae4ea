#pragma once
#include <QString>
#include <QVector>

#include "common/money.h"
#include "store/document_codes.h"
#include "store/fb_database.h"

// The summary by partner (집계표): one supplier's tax invoices (kinds 0 and 2,
// never statements) of a quarter or VAT half-year, totalled per partner
// number and direction, and the figures of the partner summary tables
// (매출처별/매입처별 세금계산서 합계표). Computed without any window by
// ComputeSummaryFigures, for the summary window, its print, the command line
// and the filing file alike. Also the hand-over file "DtyBSum.cds" that
// carries the per-partner rows from the summary window to the print.
//
// Counted: documents of the supplier dated inside the period that are no
// statement (TG other than 1). Business-number documents (NNEW 0) make the
// per-partner rows, one per partner number and direction; sales to resident
// numbers (GCD 3, NNEW 1, VAT not 0) make one group of their own, each receiver number counted once.
// A resident-number sale with VAT 0 is counted nowhere.

// Which directions the summary takes: the ledger's filter "매출" gives Sales,
// "매입" Purchases, every other filter Both.
enum class SummaryScope { Both, Sales, Purchases };
SummaryScope SummaryScopeOfLedgerFilter(const QString& filter);

// Directions as stored in DUTYFLST.GCD (SummaryRow::gcd).
inline constexpr int kSalesGcd = int(TradeDirection::Sales);
inline constexpr int kPurchaseGcd = int(TradeDirection::Purchase);

// A quarter or half-year: the items "1/4" … "4/4", "1기", "2기" of the period
// list (12 … 17) in a year, from its first day to its real last day.
struct SummaryPeriod {
  int year = 0;
  int item = 0;
  QString firstDay;  // fDay "yyyy.mm.01"
  QString lastDay;   // eDay "yyyy.mm.dd", the month's real last day
  bool operator==(const SummaryPeriod&) const = default;
};
// False for an item that is not a quarter or half-year, or a year outside
// 1 … 9999.
bool SummaryPeriodOf(int year, int item, SummaryPeriod* out);
// From the command line's "2024:1/4" or "2024:1기"; false when it is none.
bool ParseSummaryPeriod(const QString& text, SummaryPeriod* out);
// The window's title after its five blanks: "세금계산서합계표  (2024년 1/4분기)",
// "세금계산서합계표  (2024년 1기 확정)".
QString SummaryWindowTitle(const SummaryPeriod& period);
// The period line of the printed sheets: "(  2024년 1/4분기  )",
// "( 2024년 1 기 확정 )", "( 2024년  2기 확정 )".
QString SummaryPeriodLine(const SummaryPeriod& period);

// One per-partner row (a row of the summary dataset cDtySum and of the
// hand-over file). The name, business type and item are the register's
// (CUSTOMER) when the number is registered there and the value is not
// empty, else the documents'.
struct SummaryRow {
  int cnt = 0;       // documents
  Money cost;        // supply values
  Money vat;         // tax
  QString nsangho;   // name, at most 35 bytes
  QString nbsinsno;  // the number as written on the documents, at most 14 bytes
  int gcd = 0;       // direction; the print renumbers it (see the print)
  QString nuptea;    // business type, at most 25 bytes
  QString nupjong;   // business item, at most 25 bytes
  bool operator==(const SummaryRow&) const = default;
};

// One row of the window's figures: partners, documents, amount, tax.
struct SummaryCount {
  int partners = 0;
  int documents = 0;
  Money amount;
  Money tax;
  bool operator==(const SummaryCount&) const = default;
};

struct SummaryFigures {
  int hcd = 0;
  SummaryPeriod period;
  SummaryScope scope = SummaryScope::Both;
  // Sales rows first, then purchases; each by partner number.
  QVector<SummaryRow> rows;
  SummaryCount business;   // "사업자발행분" 매출처: nCtm, nCunt, nMny, nVAt
  SummaryCount resident;   // "주민번호발행" 매출처: CtmEdt, CutEdt, MnyEdt, VatEdt (the window may change it)
  SummaryCount purchases;  // "사업자발행분" 매입처: oCtm, oCunt, oMny, oVat
  // " 매출집계>>": business + resident (mCtm, mCunt, mMny, mVAt).
  SummaryCount salesTotal() const;
};

// The statements the summary runs, every value bound as a parameter
// (:HCD, :DFROM, :DTO, the document codes and, for a one-direction summary,
// :GCD).
struct SummaryStatement {
  QString sql;
  SqlParams params;
};
struct SummaryStatements {
  SummaryStatement totals;         // per number and direction (qDtySum)
  SummaryStatement documentNames;  // names as written on the documents (wstmlist)
  SummaryStatement registerNames;  // names in the register (cstmlist)
  SummaryStatement resident;       // resident-number sales, per receiver
};
SummaryStatements SummarySql(int hcd, const SummaryPeriod& period, SummaryScope scope);

// Reads the figures of supplier hcd for the period. Raises DbError.
SummaryFigures ComputeSummaryFigures(Database& db, int hcd, const SummaryPeriod& period, SummaryScope scope);

// ---- the hand-over file "DtyBSum.cds" -----------------------------------------
//
// Code page 949 text, lines ending in CR LF:
//   line 1   "VISTREL-DTYBSUM<TAB>1<TAB>" + the number of rows
//   then one line per row, in order, eight fields separated by TAB:
//            CNT, COST, VAT, NSANGHO, NBSINSNO, GCD, NUPTEA, NUPJONG
// Counts and GCD are whole numbers, amounts plain decimals ("1500000",
// "-20", "12.5"); a TAB, CR or LF inside a text is written as a blank. The
// file is replaced whole through the atomic writer; a reader refuses any
// other version, a short or long file and any field that does not read.

inline const QString kSummaryHandOverFile = QStringLiteral("DtyBSum.cds");
// The program folder's hand-over file.
QString SummaryHandOverPath();
// False with a Korean reason naming the file; the old file stays as it was.
bool WriteSummaryHandOver(const QString& path, const QVector<SummaryRow>& rows, QString* error);
// False with a Korean reason naming the file; *rows is then unchanged.
bool ReadSummaryHandOver(const QString& path, QVector<SummaryRow>* rows, QString* error);
