#pragma once
#include <QString>
#include <QVector>
#include <array>

#include "common/money.h"
#include "common/outcome.h"
#include "documents/amounts.h"
#include "documents/document_codes.h"

// The tax invoice or transaction statement being written in the document
// editor, with all the arithmetic done on it. The editor holds one Document,
// binds its grid cells to cellText() and passes what the user typed to the
// operations below; storing, document files, printing and the workbooks read
// the same Document.
//
// Amount cells are held as Money and shown through their amount texts
// (AmountText of the column width); quantities keep the text the user typed.
// An operation that would put an amount into a cell whose width cannot show
// it whole, or would give totals with more digits than the digit boxes hold,
// or reads a text that is not a number, is refused: it returns an EditResult
// that is not ok and carries the Korean notice, and the Document is
// unchanged, so the editor puts the previous cell text back. The Document
// shows nothing and asks nothing itself: an entry that needs the tax
// question returns the question unanswered, and the editor asks it and runs
// the entry again with the answer (editors/document_prompts.h).

// One side of the document (공급자 or 공급받는자).
struct PartyBlock {
  // Business registration number "###-##-#####" or, for an individual
  // receiver, resident registration number "######-#######", as shown.
  QString number;
  QString tradeName;       // 상호
  QString representative;  // 대표
  QString address;         // 주소
  QString businessType;    // 업태
  QString businessItem;    // 종목
  QString telephone;       // 전화, display form
  QString email;           // Mail

  void clear() { *this = PartyBlock(); }
  bool operator==(const PartyBlock&) const = default;
};

// What an edit did: ok (taken), or refused with its notice; also ok with a
// notice when a part was not taken. With a question nothing was done: the
// edit is to run again with the answer.
struct EditResult : Outcome {
  QString question;
};

// The answer to the tax question of a price or supply entry.
enum class TaxAnswer {
  Unasked,  // not asked yet: an entry that needs it returns the question
  Replace,  // Yes: the tax becomes 10 % of the supply
  Keep,     // No: the typed tax stays
};

inline const QString kTaxQuestion = QStringLiteral("현재 입력된 세액이 공급가의 10%가 아닙니다. 변경할 까요??");

// The fields of a line, independent of the grid column they sit in.
enum class LineField { Date, Item, Standard, Unit, Quantity, UnitPrice, Supply, Tax, Remark };

// The grid column of a field on a page (TaxInvoice or Statement), and back.
// Tax invoice: date, item, standard, quantity, unit price, supply, tax,
// remark, unit (hidden column 8). Statement: date, item, standard, unit,
// quantity, unit price, supply, tax, remark.
int LineColumn(DocumentKind page, LineField field);
LineField LineFieldAt(DocumentKind page, int column);
inline constexpr int kLineColumnCount = 9;

struct DocumentLine {
  QString date;                           // month "/" day, may be empty
  QString item;                           // 품명
  QString standard;                       // 규격
  QString unit;                           // 단위
  QString quantity = ZeroQuantityText();  // as typed
  Money unitPrice;                        // whole won
  Money supply;                           // whole won
  Money tax;                              // whole won
  QString remark;                         // 비고

  // The quantity's value (0 for an empty text or one that is not a number;
  // a stored quantity with more than four decimals is rounded to four).
  Money quantityValue() const;
  QString unitPriceText(int width = kUnitPriceWidth) const { return AmountCellText(unitPrice, width); }
  QString supplyText(int width = kSupplyWidth) const { return AmountCellText(supply, width); }
  QString taxText(int width = kTaxWidth) const { return AmountCellText(tax, width); }
  QString text(LineField field) const;

  // Counts as filled when its supply value is not zero.
  bool isFilled() const { return !supply.isZero(); }
  bool operator==(const DocumentLine&) const = default;
};

// 현금, 수표, 어음, 외상미수금 beside the grand total.
struct PaymentSplit {
  enum Part { Cash, Cheque, Note, Credit };
  Money cash;
  Money cheque;
  Money note;
  Money credit;

  Money sum() const { return cash + cheque + note + credit; }
  Money& operator[](Part p);
  const Money& operator[](Part p) const;
  bool operator==(const PaymentSplit&) const = default;
};

// The payment parts as stored (HMNY, SMNY, AMNY, MISU) for a grand total:
// nothing typed puts the whole total on cash (영수) or credit (청구); parts that
// add up are kept; otherwise one part absorbs the difference: cash when not 0,
// else credit when not 0, else the cheque when note <= cheque, else the note.
PaymentSplit NormalizedPayment(const PaymentSplit& typed, const Money& grandTotal, bool receipt);

// The digit boxes of the supply and tax totals. Index 0 is the rightmost box
// (일); an unused position is an empty text.
struct DigitBoxes {
  std::array<QString, kSupplyBoxCount> supply;  // [0] 일 … [10] 백억
  QString blankCount;                           // 공란: "0", "①" … "⑮"
  std::array<QString, kTaxBoxCount> tax;        // [0] 일 … [9] 십억
  // False when a total has more characters than its boxes; every box then
  // shows "#" so that no cut number is ever printed. Entry refuses such
  // totals, so only data that bypassed the checks can get here.
  bool fits = true;

  static DigitBoxes Of(const Money& supplyTotal, const Money& taxTotal);
};

// The single line shown instead of a stored tax invoice's five or more lines:
// date of the first stored line, quantity "1", unit price and supply equal to
// the supply total, tax equal to the tax total; the item is the first item F
// + " -외 N종-", or F alone with " -외 N종-" as standard when F without
// trailing blanks is longer than 17 bytes. The unit price is the supply total
// even when it is wider than the unit-price cell (the grid draws it whole).
DocumentLine SummaryLine(const QString& firstDate, const QString& firstItem, int lineCount, const Money& supplyTotal,
                         const Money& taxTotal);

class Document {
 public:
  // An empty document of the editor page (TaxInvoice: 4 lines, Statement:
  // 30 lines), dated today, 영수, totals computed.
  explicit Document(DocumentKind page = DocumentKind::TaxInvoice);

  static int LineCountOf(DocumentKind page) { return page == DocumentKind::Statement ? 30 : 4; }

  // ---- header -----------------------------------------------------------
  TradeDirection direction = TradeDirection::Sales;
  QString date;         // 작성일 "yyyy.mm.dd"
  QString title;        // 제목
  PartyBlock supplier;  // 공급자
  PartyBlock receiver;  // 공급받는자
  PartyType partnerType = PartyType::Business;
  int partnerCode = 0;           // CUSTOMER.MCD, 0 when typed in
  int bookNumber = 0;            // 권, 0..999
  int issueNumber = 0;           // 호, 0..999
  QString serial;                // 일련번호 "##-####"
  QString remark;                // 비고
  bool receipt = true;           // true 영수, false 청구
  bool electronicIssue = false;  // e-세로 전자세금계산서 발행
  bool issuedTogether = false;   // 거래명세서와/세금계산서와 동시발행
  bool documentChanged = false;  // set by every successful edit below
  // Non-zero while line 1 is the summary of that many stored lines (a stored
  // tax invoice with five or more lines); storing must then keep the stored
  // lines instead of writing the summary line.
  int summarizedLineCount = 0;

  DocumentKind page() const { return page_; }
  // TaxInvoiceWithStatement while the issued-together mark is set, else the page.
  DocumentKind kind() const { return issuedTogether ? DocumentKind::TaxInvoiceWithStatement : page_; }
  // The partner's block: the receiver in 매출, the supplier in 매입.
  PartyBlock& partnerBlock() { return direction == TradeDirection::Sales ? receiver : supplier; }
  const PartyBlock& partnerBlock() const { return direction == TradeDirection::Sales ? receiver : supplier; }
  PartyBlock& ownBlock() { return direction == TradeDirection::Sales ? supplier : receiver; }
  const PartyBlock& ownBlock() const { return direction == TradeDirection::Sales ? supplier : receiver; }

  // ---- lines (row is 0-based) -------------------------------------------
  int lineCount() const { return int(lines_.size()); }
  const DocumentLine& line(int row) const { return lines_.at(row); }
  // Texts of a grid cell of this page (the amount columns in their widths).
  QString cellText(int row, int column) const;

  // Enter in a cell of this page's grid: the quantity, unit-price, supply and
  // tax cells run their computation (below), the other columns take the text.
  [[nodiscard]] EditResult enterCell(int row, int column, const QString& typed, TaxAnswer answer = TaxAnswer::Unasked);
  // A cell left without Enter (the cursor moved or the grid lost the focus):
  // the text is taken as it is, amounts formatted, totals recalculated;
  // nothing is computed from it.
  [[nodiscard]] EditResult setCell(int row, int column, const QString& typed);
  [[nodiscard]] EditResult setCell(int row, LineField field, const QString& typed);
  // Double-click: the date cell takes the document date's month "/" day, the
  // unit-price cell splits a tax-inclusive price, the supply cell a
  // tax-inclusive amount; cellText is what the clicked cell holds. Other
  // columns do nothing (not ok, no notice).
  [[nodiscard]] EditResult doubleClickCell(int row, int column, const QString& cellText);

  // Enter in the quantity cell: when quantity and unit price are not both
  // zero, supply = the nudged product and tax = 10 % of it, without question.
  [[nodiscard]] EditResult enterQuantity(int row, const QString& typed);
  // Enter in the unit-price cell: the price is rounded to whole won; when
  // quantity and price are not both zero the supply is the nudged product;
  // then the tax rule: a tax of 0 becomes 10 % of the supply, another tax
  // that differs from it is replaced or kept by the answer to kTaxQuestion.
  [[nodiscard]] EditResult enterUnitPrice(int row, const QString& typed, TaxAnswer answer = TaxAnswer::Unasked);
  // Enter in the supply cell: the supply as typed, then the tax rule.
  [[nodiscard]] EditResult enterSupply(int row, const QString& typed, TaxAnswer answer = TaxAnswer::Unasked);
  // Enter in the tax cell: the tax as typed; the supply is never changed.
  [[nodiscard]] EditResult enterTax(int row, const QString& typed);
  // Double-click on the supply cell holding a tax-inclusive amount.
  [[nodiscard]] EditResult splitSupply(int row, const QString& amountText);
  // Double-click on the unit-price cell holding a tax-inclusive price; the
  // totals are then recalculated with recompute.
  [[nodiscard]] EditResult splitUnitPrice(int row, const QString& priceText);
  // Double-click on the date cell: month "/" day of the document date.
  void fillLineDate(int row);
  // Alt+D: the line is removed, the lines below move up, an empty line is
  // appended at the end.
  void deleteLine(int row);
  // Every line empty: texts empty, amounts 0, the quantity the formatted "0".
  void clearLines();
  // Puts a line in place as it is (a stored row, a file record, the summary
  // line); the caller recalculates afterwards. amountProblem() tells whether
  // the loaded amounts fit their cells and the digit boxes.
  void setLine(int row, const DocumentLine& line);

  // Empty quantity texts become "0"; with recompute, every line whose
  // quantity x unit price is not zero gets its supply recomputed (its tax is
  // kept); then totals, digit boxes and the availability of the
  // issued-together mark. A recomputed supply that its cell or the digit
  // boxes cannot show is not taken: the line keeps its supply and the result
  // is refused with a notice saying so. Without recompute it is always ok.
  EditResult recalculate(bool recompute);

  // ---- totals -------------------------------------------------------------
  Money supplyTotal() const { return supplyTotal_; }
  Money taxTotal() const { return taxTotal_; }
  Money grandTotal() const { return supplyTotal_ + taxTotal_; }
  const DigitBoxes& digitBoxes() const { return boxes_; }
  // Statement page: the issued-together mark may be set only while lines 5 to
  // 8 are empty (no non-zero supply, no item text). Always true on the tax
  // invoice page.
  bool issuedTogetherAvailable() const { return issuedTogetherAvailable_; }
  // Empty when every amount shows whole in its cell and the totals fit the
  // digit boxes; otherwise a Korean text naming the first problem (for
  // readers of stored rows and files that want to refuse such data).
  QString amountProblem() const;

  // ---- payment parts (tax invoice) -----------------------------------------
  const PaymentSplit& payment() const { return payment_; }
  QString paymentText(PaymentSplit::Part part) const { return AmountCellText(payment_[part], kTotalWidth); }
  // A payment box confirmed or left: the typed amount, whole won.
  [[nodiscard]] EditResult setPayment(PaymentSplit::Part part, const QString& typed);
  // Double-click on a payment box: grand total minus the other three parts.
  void fillPayment(PaymentSplit::Part part);
  // Entering a payment box: fills it as above when it holds 0.
  void fillPaymentIfZero(PaymentSplit::Part part);
  // Puts stored or read parts in place as they are.
  void setPaymentSplit(const PaymentSplit& parts) { payment_ = parts; }
  void clearPayment() { payment_ = PaymentSplit(); }
  // What storing writes to HMNY, SMNY, AMNY, MISU: the normalised parts on
  // the tax invoice page, all 0 on the statement page.
  PaymentSplit storedPayment() const;

  // ---- titles ---------------------------------------------------------------
  // Item of line 1, followed by "외 " + (n - 1) + "종" when n > 1 lines have a
  // supply value; cut to 20 bytes at a character boundary.
  QString defaultTitle() const;
  // At storing time: an empty title becomes the default title.
  void applyDefaultTitle();

  // Newfile: lines, payment parts and the partner's block (the receiver in
  // 매출, the supplier in 매입) cleared, partner code 0, numbering, serial,
  // title and remark empty, dated today, 영수/청구 as given, recalculated
  // with recompute, not changed. The own block, the direction and the marks
  // stay.
  void startNew(bool receiptChoice);

 private:
  // Checks a candidate line against the cell widths and the digit boxes:
  // refused, or taken and recalculated.
  EditResult commitLine(int row, const DocumentLine& candidate);
  // The Korean refusal for a line whose amounts do not fit their cells, or
  // whose totals together with the other lines do not fit the digit boxes.
  QString lineProblem(int row, const DocumentLine& candidate) const;
  // The same for the unit price, the supply value and the supply total only.
  QString priceAndSupplyProblem(int row, const DocumentLine& candidate) const;
  // The tax rule after a price or supply entry: a tax of 0 becomes 10 % of
  // the supply; another tax different from it is replaced when the answer
  // says so. False when the question is still to be asked.
  static bool applyTaxRule(DocumentLine& line, TaxAnswer answer);
  // Supply value of quantity x unit price; false when too large.
  bool supplyFromQuantityAndPrice(const Money& quantity, DocumentLine& line) const;
  // After a price or supply entry: refuse what cannot be shown, else the tax
  // rule with its question, then commit.
  EditResult commitWithTaxRule(int row, DocumentLine line, TaxAnswer answer);
  // Reads a whole-won amount typed into a cell; the refusal text when it is
  // not one, else empty.
  static QString readAmount(const QString& typed, const QString& what, Money* value);
  void totalUp();

  DocumentKind page_;
  QVector<DocumentLine> lines_;
  PaymentSplit payment_;
  Money supplyTotal_;
  Money taxTotal_;
  DigitBoxes boxes_;
  bool issuedTogetherAvailable_ = true;
};
