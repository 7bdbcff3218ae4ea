#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

#include "common/money.h"
#include "common/outcome.h"
#include "documents/document.h"
#include "store/fb_database.h"

// Storing a tax invoice or transaction statement in the database and reading
// a stored one back: one DUTYFLST header row and one DUTYSLST row per written
// line. The editor window calls these; they need no window and show nothing:
// storing and registering hand back what happened with the notice to show,
// which the editor passes to Reported() (widgets/interaction.h).

// ---- reading ---------------------------------------------------------------

// A DUTYFLST row as stored.
struct StoredHeader {
  int hcd = 0;
  int fcd = 0;
  QString mday;
  QString etc;  // title
  TradeDirection gcd = TradeDirection::Sales;
  DocumentKind tg = DocumentKind::TaxInvoice;
  PartyType nnew = PartyType::Business;
  int mcd = 0;
  int rnchk = 1;
  int dtyfno = 0;
  int dtyeno = 0;
  QString dtysno;
  QString dtyetc;
  QString nsangho, nname, naddr, nuptea, nupjong, nbsinsno, mtel, email;
  Money cost, vat, hmny, smny, amny, misu;
  int etax = 0;
};

// A DUTYSLST row as stored, in the form the grids show.
struct StoredLine {
  QString mday;       // "yyyy.mm.dd" or "yyyy."
  DocumentLine line;  // the date as month "/" day (empty when MDAY is not a full date)
  int orderf = 0;
  // The amounts as stored, decimals kept (the line holds them cut to whole
  // won, as the editor shows them): COST, MMNY, VAT.
  Money cost, supply, tax;
};

// The header of document fcd; false when there is none. Throws DbError, also
// when its GCD, TG or NNEW holds a value that is no code of its enum.
bool ReadStoredHeader(Database& db, int fcd, StoredHeader* out);
// The lines of document fcd in the order they were stored (ORDERF). Throws DbError.
QList<StoredLine> ReadStoredLines(Database& db, int fcd);

// The stored partner as the editor's party block shows it: the number as
// stored (an individual's "P" + 13 digits as "######-#######"), the
// telephone in its dashed display form.
PartyBlock StoredPartner(const StoredHeader& h);

// Puts stored lines into the document's grid rows. A tax invoice with five or
// more lines shows the one summary line instead (and remembers how many
// lines it stands for); otherwise each line fills one row, as many as the
// page has. The caller recalculates.
void PutStoredLines(Document& doc, const StoredHeader& h, const QList<StoredLine>& lines);

// ---- storing -----------------------------------------------------------------

inline const QString kNothingToStoreText = QStringLiteral("품명과 공급가액이 정상적으로 입력된 것이 없습니다");
inline const QString kNoDocumentDateText =
    QStringLiteral("작성일자가 바르지 않아 저장할 수 없습니다.\n작성일자를 입력하세요. 예)2007.05.27");

// True for a date written "yyyy.mm.dd" with month 1-12 and day 1-31 (the
// ledger periods run from day 1 to day 31); an empty or partial date, or one
// outside those, would fall outside every period.
bool IsDocumentDate(const QString& date);

// The header statements, parameters named as the columns.
QString InsertHeaderSql();
QString UpdateHeaderSql();
QString InsertLineSql();

// A grid row is written when its item, standard (statement: also unit)
// have a non-blank character or any of quantity, unit price, supply and tax is
// not zero.
bool LineIsWritten(const Document& doc, int row);

// Header parameters of the document for supplier hcd and number fcd; texts
// cut to their column widths.
SqlParams HeaderParams(const Document& doc, int hcd, int fcd);
// DUTYSLST rows of the written lines, ORDERF the 1-based grid row.
QList<SqlParams> LineParams(const Document& doc, int hcd, int fcd);

// What storing does with the editor's document.
enum class StoreMode {
  New = 1,     // a new document under a new number
  Change = 2,  // the stored document the editor was opened on, changed
  AsNew = 3,   // the stored document stored again under a new number ("따로저장")
};

struct StoreRequest {
  StoreMode mode = StoreMode::New;
  int storedFcd = 0;    // Change and AsNew: the document the editor was opened on
  int supplierHcd = 1;  // CurrentSupplierHcd
};

enum class StoreOutcome { Stored, NothingToStore, Refused, Failed };

struct StoreResult {
  StoreOutcome outcome = StoreOutcome::Failed;
  int fcd = 0;    // the stored document's number; 0 unless stored
  Notice notice;  // the refusal or failure to show; empty once stored

  operator Outcome() const { return {outcome == StoreOutcome::Stored, notice}; }
};

// The refusal (a Korean text naming the field and the character) of a
// document whose stored texts hold a character code page 949 cannot hold;
// empty when it can be stored.
QString DocumentRefusal(const Document& doc);

// The store command: refuses a document without a valid date (Refused), one
// without a non-zero supply value (NothingToStore) or with a text the code
// page cannot hold (Refused), each
// with its notice, recalculates without recompute, gives an empty title the
// default title, then in one transaction inserts (New, AsNew: number
// Max(fCd) + 1) or updates the header and replaces the lines (Change; a
// header row that is no longer there fails it, and nothing is written). A
// failure rolls everything back with the notice "저장실패" (insert) or
// "수정실패" (update); a number that was never committed is not handed back.
//
// While line 1 is the summary of a stored tax invoice's many lines the
// stored lines are kept: Change rewrites the header and gives the kept lines
// the header's supplier, partner code, kind and year, AsNew copies the stored
// lines to the new number (with the header's year). No stored line is lost
// that way.
//
// Change on the statement page of a stored tax invoice issued together with a
// statement (TG 0) keeps the stored 권, 호, 일련번호, remark and payment
// split, and ETAX while the document stays issued together.
StoreResult StoreDocument(Document& doc, const StoreRequest& request);

// Next document number inside the current transaction: Max(fCd) + 1.
int NextDocumentNumber(Database& db);

// ---- registering the partner -------------------------------------------------

enum class RegisterOutcome { Registered, Refused, Failed };

struct RegisterResult {
  RegisterOutcome outcome = RegisterOutcome::Failed;
  Notice notice;  // the refusal, the failure or the success notice to show

  operator Outcome() const { return {outcome == RegisterOutcome::Registered, notice}; }
};

// Adds the document's partner (receiver in 매출, supplier in 매입) to CUSTOMER
// with MCD = Max(mCd) + 1, after the checks (individual, missing number or
// name, a text the code page cannot hold, the number as it will be stored
// already registered), each refusal with its notice. Success
// has the notice "거래업체관리에 자료등록을 완료했습니다." (caption "등록완료").
RegisterResult RegisterDocumentPartner(const Document& doc, int supplierHcd);
