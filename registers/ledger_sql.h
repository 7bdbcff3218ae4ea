#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/money.h"
#include "documents/document_codes.h"
#include "registers/partner_sql.h"
#include "store/write_discipline.h"

class Dataset;

// Statements and rules of the document ledger (tables DUTYFLST and
// DUTYSLST), kept apart from the window so they can be checked without one.
//
// A ledger of a kind (DocumentKind::Statement or DocumentKind::TaxInvoice)
// lists the documents whose TG is that kind or TaxInvoiceWithStatement (0):
// a tax invoice issued together with a statement is listed in both ledgers.

// The document filter `CmGbn`, in list order.
QStringList LedgerFilterTexts();  // "전체", "매출", "매입", "면세", "개인", "수정"
// The sort key `IndexCmbo`, in list order.
QStringList LedgerSortTexts();  // "구분", "일자", "상호"

// The ledger's chosen period: a year and one of the 19 period items.
struct LedgerPeriod {
  int year = 0;
  int item = 0;
  bool operator==(const LedgerPeriod&) const = default;
};

struct LedgerSelection {
  DocumentKind kind = DocumentKind::TaxInvoice;  // Statement or TaxInvoice
  int hcd = 0;                                   // 0: no supplier condition
  QString filter;                                // a LedgerFilterTexts() item
  LedgerPeriod period;
  QString sortKey;         // a LedgerSortTexts() item
  bool descending = true;  // `indexDec`
};

// The ledger query. Kind, supplier and period bounds are bound as
// parameters (:TG, :HCD, :DFROM, :DTO). The filter "수정" lists the
// documents whose date is malformed, whatever the period.
SqlText LedgerSql(const LedgerSelection& s);

// The latest document date of a kind and supplier: up to the bound upTo
// ("yyyy.mm.31") or, with an empty upTo, of all.
SqlText LatestDocumentDaySql(DocumentKind kind, int hcd, const QString& upTo);

// Deleting a document: its lines, then its header (one transaction).
QList<SqlStep> LedgerDeleteSteps(int fcd);

// The period the ledger opens on: the quarter of the latest document's month
// in its year; today's month when there is no document (or its date is not
// a readable "yyyy.mm" date).
LedgerPeriod InitialLedgerPeriod(const QString& latestDay, const QDate& today);
// The period after a new document or a deletion: follows the latest
// document. A month becomes that document's month; a quarter, half-year or
// year stays when the month lies inside it, else becomes the quarter of the
// month; the year is the document's year. No document: today's month.
LedgerPeriod FollowUpLedgerPeriod(const LedgerPeriod& current, const QString& latestDay, const QDate& today);

// The totals of the listed documents.
struct LedgerTotals {
  Money taxFreeSales;  // sales amounts with VAT 0
  Money taxedSales;    // sales amounts with VAT
  Money salesVat;
  Money purchase;
  Money purchaseVat;
  int count = 0;
};
// Purchases are the rows of GCD TradeDirection::Purchase; every other row
// counts as a sale.
LedgerTotals ComputeLedgerTotals(const Dataset& ledger);

// The texts of the total labels, each right-aligned in its width and
// followed by one blank.
struct LedgerTotalTexts {
  QString vMny;   // width 14: tax-free sales (tax-invoice ledger), 0 in the statement ledger
  QString pMny;   // 14: taxed sales; the statement ledger adds the tax-free sales
  QString pVat;   // 13: sales tax
  QString mMny;   // 14: purchases
  QString mVat;   // 13: purchase tax
  QString pmCal;  // 12: sales tax - purchase tax; the statement ledger adds the tax-free sales
  QString count;  // the number right-aligned in 4 characters, then "건"
};
LedgerTotalTexts FormatLedgerTotals(const LedgerTotals& t, DocumentKind kind);

// After deleting row `index`, the FCD to select: the following row's, or the
// preceding row's when the last row went; empty when none is left.
QString LedgerNeighbourFcd(const Dataset& ledger, int index);

inline const QString kAskDeleteDocument = QStringLiteral("정말로 삭제하시겠습니까 ?");
