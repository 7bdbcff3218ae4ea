/*
 * Keeps a tax invoice or a transaction statement: a fixed number of lines, header fields, a
 * payment split, and totals and digit boxes cached from the lines. Grid edits arrive by column and
 * are mapped to a LineField through the page's column order. Each edit builds a candidate copy of
 * the line; lineProblem checks that its amounts and the totals still fit their cells and boxes,
 * and commitLine then stores it and retotals. An EditResult is taken, refused with a notice, or
 * asks the tax question, which the caller answers by repeating the edit with a TaxAnswer. totalUp
 * must follow every change to the lines.
 */
#include "documents/document.h"

#include <QDate>

#include "common/cp949.h"
#include "common/format.h"
#include "common/today.h"

namespace {

// Where each field sits on the two pages.
// clang-format off
constexpr std::array<LineField, kLineColumnCount> kTaxInvoiceColumns = {
    LineField::Date,      LineField::Item,   LineField::Standard,
    LineField::Quantity,  LineField::UnitPrice, LineField::Supply,
    LineField::Tax,       LineField::Remark, LineField::Unit};
// The statement puts Unit fourth; the tax invoice has the same nine fields with Unit last.
constexpr std::array<LineField, kLineColumnCount> kStatementColumns = {
    LineField::Date,      LineField::Item,      LineField::Standard,
    LineField::Unit,      LineField::Quantity,  LineField::UnitPrice,
    LineField::Supply,    LineField::Tax,       LineField::Remark};

// Any kind other than Statement uses the tax invoice order.
const std::array<LineField, kLineColumnCount>& columnsOf(DocumentKind page) {
  return page == DocumentKind::Statement ? kStatementColumns : kTaxInvoiceColumns;
}
// clang-format on

QString wholeText(const Money& value) { return AmountCellText(value, kTotalWidth).trimmed(); }

// The value is shown whole and trimmed, even where it is too wide for its cell.
QString notFitting(const QString& what, const Money& value) {
  return QStringLiteral("%1 칸에 다 표시할 수 없는 금액입니다. (%2)").arg(what, wholeText(value));
}

// A total fits when its plain won text, minus sign included, is no longer than the boxes:
// 12345678901 takes all 11 supply boxes, while -12345678901 would need 12.
bool supplyTotalFits(const Money& total) { return PlainWonText(total).size() <= kSupplyBoxCount; }
bool taxTotalFits(const Money& total) { return PlainWonText(total).size() <= kTaxBoxCount; }

// Only the first problem is told, supply before tax; an empty result means both totals fit.
QString totalsProblem(const Money& supplyTotal, const Money& taxTotal) {
  if (!supplyTotalFits(supplyTotal))
    return QStringLiteral("공급가액 합계가 공급가액란 %1칸을 넘습니다. (%2)")
        .arg(kSupplyBoxCount)
        .arg(wholeText(supplyTotal));
  if (!taxTotalFits(taxTotal))
    return QStringLiteral("세액 합계가 세액란 %1칸을 넘습니다. (%2)").arg(kTaxBoxCount).arg(wholeText(taxTotal));
  return {};
}

// Month "/" day of a "yyyy.mm.dd" date.
QString monthSlashDay(const QString& date) { return date.mid(5, 2) + QLatin1Char('/') + date.mid(8, 2); }

QString today() { return Today().toString(QStringLiteral("yyyy.MM.dd")); }

EditResult taken() { return {}; }

EditResult refused(const QString& notice) {
  EditResult r;
  r.ok = false;
  r.notice = Info(notice);
  return r;
}

// Unlike refused, no notice is set, so the caller can tell a question from a refusal.
EditResult asking(const QString& question) {
  EditResult r;
  r.ok = false;
  r.question = question;
  return r;
}

const QString kSupplyTooLarge = QStringLiteral("수량과 단가를 곱한 공급가액이 너무 큽니다.");

}  // namespace

// ---------------------------------------------------------------------------
// Columns and lines

int LineColumn(DocumentKind page, LineField field) {
  const auto& cols = columnsOf(page);
  for (int c = 0; c < kLineColumnCount; ++c)
    if (cols[c] == field) return c;
  // Returns -1 for a field that is absent from the page.
  return -1;
}

LineField LineFieldAt(DocumentKind page, int column) {
  // Out-of-range columns are clamped to the first or last column instead of failing in at().
  return columnsOf(page).at(qBound(0, column, kLineColumnCount - 1));
}

// An unreadable quantity counts as zero.
Money DocumentLine::quantityValue() const {
  bool ok = false;
  Money q = ParseAmount(quantity, &ok);
  return ok ? q : Money();
}

QString DocumentLine::text(LineField field) const {
  switch (field) {
    case LineField::Date: return date;
    case LineField::Item: return item;
    case LineField::Standard: return standard;
    case LineField::Unit: return unit;
    case LineField::Quantity: return quantity;
    case LineField::UnitPrice: return unitPriceText();
    case LineField::Supply: return supplyText();
    case LineField::Tax: return taxText();
    case LineField::Remark: return remark;
  }
  return {};
}

// ---------------------------------------------------------------------------
// Payment parts

Money& PaymentSplit::operator[](Part p) {
  // Credit, and any value outside the switch, maps to credit.
  switch (p) {
    case Cash: return cash;
    case Cheque: return cheque;
    case Note: return note;
    case Credit: break;
  }
  return credit;
}

// Reuses the non-const lookup, which only returns a reference and changes nothing.
const Money& PaymentSplit::operator[](Part p) const { return const_cast<PaymentSplit&>(*this)[p]; }

// Makes the parts add up to the grand total. With nothing typed, all of it goes to cash for a
// receipt and to credit otherwise, and a matching sum is kept. Otherwise one part takes the
// difference: cash if nonzero, then credit, then cheque or note. Total 1000 with cheque 300 and
// note 500 makes note 700.
PaymentSplit NormalizedPayment(const PaymentSplit& typed, const Money& grandTotal, bool receipt) {
  PaymentSplit out = typed;
  const Money& c = typed.cash;
  const Money& k = typed.cheque;
  const Money& b = typed.note;
  const Money& m = typed.credit;
  if ((c + k + b + m).isZero()) {
    out = PaymentSplit();
    (receipt ? out.cash : out.credit) = grandTotal;
  } else if (c + k + b + m == grandTotal) {
    // stored as entered
  } else if (!c.isZero()) {
    out.cash = grandTotal - (k + b + m);
  } else if (!m.isZero()) {
    out.credit = grandTotal - (c + k + b);
  } else if (b <= k) {
    out.cheque = grandTotal - (c + b + m);
  } else {
    out.note = grandTotal - (c + k + m);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Digit boxes and the summary line

DigitBoxes DigitBoxes::Of(const Money& supplyTotal, const Money& taxTotal) {
  DigitBoxes boxes;
  const QString supply = PlainWonText(supplyTotal);
  const QString tax = PlainWonText(taxTotal);
  // If either total is too long, every box and the blank count show "#" and fits is false.
  if (supply.size() > kSupplyBoxCount || tax.size() > kTaxBoxCount) {
    boxes.fits = false;
    boxes.supply.fill(QStringLiteral("#"));
    boxes.tax.fill(QStringLiteral("#"));
    boxes.blankCount = QStringLiteral("#");
    return boxes;
  }
  // Box k (0 = the rightmost) takes the k-th character from the right.
  for (int k = 0; k < kSupplyBoxCount; ++k)
    boxes.supply[k] = k < supply.size() ? QString(supply.at(supply.size() - 1 - k)) : QString();
  for (int k = 0; k < kTaxBoxCount; ++k)
    boxes.tax[k] = k < tax.size() ? QString(tax.at(tax.size() - 1 - k)) : QString();
  // Supply "12345" fills boxes 0 to 4 with "5" to "1", leaving 6 blank, which shows as "⑥".
  boxes.blankCount = BlankCountText(kSupplyBoxCount - int(supply.size()));
  return boxes;
}

// Builds one line that stands for lineCount lines: quantity 1, unit price and supply both equal to
// the supply total, and tax equal to the tax total. The count suffix follows the item unless the
// item, with trailing blanks ignored, is over 17 CP949 bytes; in that case the suffix goes to the
// standard column.
DocumentLine SummaryLine(const QString& firstDate, const QString& firstItem, int lineCount, const Money& supplyTotal,
                         const Money& taxTotal) {
  DocumentLine line;
  line.date = firstDate;
  line.quantity = QStringLiteral("1");
  line.unitPrice = supplyTotal;
  line.supply = supplyTotal;
  line.tax = taxTotal;
  const QString suffix = QStringLiteral(" -외 %1종-").arg(lineCount);
  QString trimmed = firstItem;
  while (!trimmed.isEmpty() && trimmed.back().isSpace()) trimmed.chop(1);
  if (cp949::ByteLength(trimmed) > 17) {
    line.item = firstItem;
    line.standard = suffix;
  } else {
    line.item = firstItem + suffix;
  }
  return line;
}

// ---------------------------------------------------------------------------
// Document

Document::Document(DocumentKind page)
    : page_(page == DocumentKind::Statement ? DocumentKind::Statement : DocumentKind::TaxInvoice),
      lines_(LineCountOf(page_)) {
  // page_ is either Statement or TaxInvoice and sizes lines_; totals and boxes are computed before
  // any edit.
  date = today();
  totalUp();
}

QString Document::cellText(int row, int column) const { return line(row).text(LineFieldAt(page_, column)); }

// Returns the message, or an empty string on success; *value is written only when the text parses.
QString Document::readAmount(const QString& typed, const QString& what, Money* value) {
  bool ok = false;
  Money m = ParseAmount(typed, &ok);
  if (!ok) return QStringLiteral("%1 칸에는 숫자만 입력할 수 있습니다. (\"%2\")").arg(what, typed.trimmed());
  *value = m;
  return {};
}

// Checks the candidate's price and supply cells, then the supply total with the candidate in place
// of the row's current line. The tax total is passed as zero, so only the supply boxes are tested
// here.
QString Document::priceAndSupplyProblem(int row, const DocumentLine& candidate) const {
  if (!AmountFits(candidate.unitPrice, kUnitPriceWidth)) return notFitting(QStringLiteral("단가"), candidate.unitPrice);
  if (!AmountFits(candidate.supply, kSupplyWidth)) return notFitting(QStringLiteral("공급가액"), candidate.supply);
  const Money supplyTotal = supplyTotal_ - lines_.at(row).supply + candidate.supply;
  return totalsProblem(supplyTotal, Money());
}

QString Document::lineProblem(int row, const DocumentLine& candidate) const {
  const QString p = priceAndSupplyProblem(row, candidate);
  if (!p.isEmpty()) return p;
  if (!AmountFits(candidate.tax, kTaxWidth)) return notFitting(QStringLiteral("세액"), candidate.tax);
  const DocumentLine& old = lines_.at(row);
  return totalsProblem(supplyTotal_ - old.supply + candidate.supply, taxTotal_ - old.tax + candidate.tax);
}

// recalculate(false) only turns blank quantities into "0" and retotals.
EditResult Document::commitLine(int row, const DocumentLine& candidate) {
  const QString problem = lineProblem(row, candidate);
  if (!problem.isEmpty()) return refused(problem);
  lines_[row] = candidate;
  documentChanged = true;
  recalculate(false);
  return taken();
}

// A zero tax takes 10 % of the supply. A different nonzero tax stays unless Replace is answered,
// and Unasked returns false so the caller asks first.
bool Document::applyTaxRule(DocumentLine& line, TaxAnswer answer) {
  const Money t = TaxOf(line.supply);
  if (line.tax.isZero()) {
    line.tax = t;
  } else if (line.tax != t) {
    if (answer == TaxAnswer::Unasked) return false;
    if (answer == TaxAnswer::Replace) line.tax = t;
  }
  return true;
}

EditResult Document::enterCell(int row, int column, const QString& typed, TaxAnswer answer) {
  switch (LineFieldAt(page_, column)) {
    case LineField::Quantity: return enterQuantity(row, typed);
    case LineField::UnitPrice: return enterUnitPrice(row, typed, answer);
    case LineField::Supply: return enterSupply(row, typed, answer);
    case LineField::Tax: return enterTax(row, typed);
    // Text columns are stored without touching any amount.
    default: return setCell(row, column, typed);
  }
}

EditResult Document::setCell(int row, int column, const QString& typed) {
  return setCell(row, LineFieldAt(page_, column), typed);
}

// Stores the value with no derived amounts: the quantity as typed once it is valid, and amounts
// cut to whole won. An unchanged line is taken without marking the document changed.
EditResult Document::setCell(int row, LineField field, const QString& typed) {
  DocumentLine c = lines_.at(row);
  Money value;
  QString problem;
  switch (field) {
    case LineField::Date: c.date = typed; break;
    case LineField::Item: c.item = typed; break;
    case LineField::Standard: c.standard = typed; break;
    case LineField::Unit: c.unit = typed; break;
    case LineField::Remark: c.remark = typed; break;
    case LineField::Quantity:
      if (!ParseQuantity(typed, nullptr, &problem)) return refused(problem);
      c.quantity = typed;
      break;
    case LineField::UnitPrice:
      problem = readAmount(typed, QStringLiteral("단가"), &value);
      if (!problem.isEmpty()) return refused(problem);
      c.unitPrice = value.truncated();
      break;
    case LineField::Supply:
      problem = readAmount(typed, QStringLiteral("공급가액"), &value);
      if (!problem.isEmpty()) return refused(problem);
      c.supply = value.truncated();
      break;
    case LineField::Tax:
      problem = readAmount(typed, QStringLiteral("세액"), &value);
      if (!problem.isEmpty()) return refused(problem);
      c.tax = value.truncated();
      break;
  }
  if (c == lines_.at(row)) return taken();
  return commitLine(row, c);
}

// On unit price and supply the cell text is read as tax-inclusive and split; other columns return
// ok false with neither a notice nor a question.
EditResult Document::doubleClickCell(int row, int column, const QString& cellText) {
  switch (LineFieldAt(page_, column)) {
    case LineField::Date: fillLineDate(row); return taken();
    case LineField::UnitPrice: return splitUnitPrice(row, cellText);
    case LineField::Supply: return splitSupply(row, cellText);
    default: {
      EditResult nothing;
      nothing.ok = false;
      return nothing;
    }
  }
}

bool Document::supplyFromQuantityAndPrice(const Money& quantity, DocumentLine& line) const {
  return LineSupplyValue(quantity, line.unitPrice, &line.supply);
}

EditResult Document::commitWithTaxRule(int row, DocumentLine line, TaxAnswer answer) {
  // Refuse before the question when price or supply cannot be taken anyway.
  const QString problem = priceAndSupplyProblem(row, line);
  if (!problem.isEmpty()) return refused(problem);
  // line is a copy, so asking the question leaves the document unchanged.
  if (!applyTaxRule(line, answer)) return asking(kTaxQuestion);
  return commitLine(row, line);
}

EditResult Document::enterQuantity(int row, const QString& typed) {
  Money q;
  QString problem;
  if (!ParseQuantity(typed, &q, &problem)) return refused(problem);
  DocumentLine c = lines_.at(row);
  c.quantity = typed;
  // Supply is derived unless quantity and price are both zero. The tax is then replaced by 10 %
  // without asking, unlike price and supply entries.
  if (!(q.isZero() && c.unitPrice.isZero())) {
    if (!supplyFromQuantityAndPrice(q, c)) return refused(kSupplyTooLarge);
    c.tax = TaxOf(c.supply);
  }
  return commitLine(row, c);
}

EditResult Document::enterUnitPrice(int row, const QString& typed, TaxAnswer answer) {
  Money price;
  const QString problem = readAmount(typed, QStringLiteral("단가"), &price);
  if (!problem.isEmpty()) return refused(problem);
  DocumentLine c = lines_.at(row);
  // The price is rounded to whole won here, whereas setCell truncates it.
  c.unitPrice = price.rounded();
  const Money q = c.quantityValue();
  if (!(q.isZero() && c.unitPrice.isZero()) && !supplyFromQuantityAndPrice(q, c)) return refused(kSupplyTooLarge);
  return commitWithTaxRule(row, c, answer);
}

EditResult Document::enterSupply(int row, const QString& typed, TaxAnswer answer) {
  Money supply;
  const QString problem = readAmount(typed, QStringLiteral("공급가액"), &supply);
  if (!problem.isEmpty()) return refused(problem);
  DocumentLine c = lines_.at(row);
  // Quantity and unit price stay as they were.
  c.supply = supply.truncated();
  return commitWithTaxRule(row, c, answer);
}

EditResult Document::enterTax(int row, const QString& typed) {
  Money tax;
  const QString problem = readAmount(typed, QStringLiteral("세액"), &tax);
  if (!problem.isEmpty()) return refused(problem);
  DocumentLine c = lines_.at(row);
  c.tax = tax.truncated();
  return commitLine(row, c);
}

EditResult Document::splitSupply(int row, const QString& amountText) {
  Money amount;
  const QString problem = readAmount(amountText, QStringLiteral("공급가액"), &amount);
  if (!problem.isEmpty()) return refused(problem);
  // A typed 11000 gives supply 10000 and tax 1000.
  const TaxInclusiveSplit s = SplitTaxInclusiveAmount(amount.truncated());
  DocumentLine c = lines_.at(row);
  c.supply = s.supply;
  c.tax = s.tax;
  return commitLine(row, c);
}

EditResult Document::splitUnitPrice(int row, const QString& priceText) {
  Money price;
  const QString problem = readAmount(priceText, QStringLiteral("단가"), &price);
  if (!problem.isEmpty()) return refused(problem);
  DocumentLine c = lines_.at(row);
  TaxInclusivePriceSplit s;
  if (!SplitTaxInclusivePrice(price.truncated(), c.quantityValue(), &s)) return refused(kSupplyTooLarge);
  c.unitPrice = s.unitPrice;
  c.supply = s.supply;
  c.tax = s.tax;
  // The line is checked and stored first, and a refusal ends the edit here.
  const EditResult committed = commitLine(row, c);
  if (!committed) return committed;
  // The split is taken; a recomputed line that cannot be shown is told.
  EditResult r = recalculate(true);
  r.ok = true;
  return r;
}

void Document::fillLineDate(int row) {
  // Only the date changes, so no retotal is needed.
  lines_[row].date = monthSlashDay(date);
  documentChanged = true;
}

void Document::deleteLine(int row) {
  // Later lines move up and a blank one is appended, which keeps the line count.
  lines_.remove(row);
  lines_.append(DocumentLine());
  documentChanged = true;
  recalculate(false);
}

void Document::clearLines() {
  // Nothing is retotaled or marked changed here; startNew recalculates afterwards.
  for (DocumentLine& l : lines_) l = DocumentLine();
  summarizedLineCount = 0;
}

// The line is stored as given, with no checks; totals stay as they were until something totals the
// lines again.
void Document::setLine(int row, const DocumentLine& line) { lines_[row] = line; }

// Blank quantities always become "0". With recompute, each line with a nonzero quantity and price
// gets its supply from LineSupplyValue, and a line whose new supply would not fit its cell keeps
// the old one. If the supply total fitted the boxes before but not after, every line goes back to
// its earlier state. Taxes are not recomputed.
EditResult Document::recalculate(bool recompute) {
  for (DocumentLine& l : lines_)
    if (RemoveBlanks(l.quantity).isEmpty()) l.quantity = QStringLiteral("0");

  bool allTaken = true;
  if (recompute) {
    const QVector<DocumentLine> before = lines_;
    totalUp();
    const bool fittedBefore = supplyTotalFits(supplyTotal_);
    for (DocumentLine& l : lines_) {
      // With at most four decimals in the quantity and a whole price the
      // product is zero exactly when one of them is.
      const Money q = l.quantityValue();
      if (q.isZero() || l.unitPrice.isZero()) continue;
      Money s;
      if (!LineSupplyValue(q, l.unitPrice, &s) || !AmountFits(s, kSupplyWidth)) {
        allTaken = false;
        continue;
      }
      l.supply = s;
    }
    totalUp();
    if (fittedBefore && !supplyTotalFits(supplyTotal_)) {
      lines_ = before;
      allTaken = false;
    }
  }
  // Totals again so that they match the lines after a rollback or when recompute is off.
  totalUp();
  if (!allTaken)
    return refused(
        QStringLiteral("다시 계산한 공급가액을 금액란에 다 표시할 수 없어 그 공급가액은 바꾸지 않았습니다."));
  return taken();
}

// Besides the sums and boxes, decides whether the statement can be issued together with a tax
// invoice. Rows 5 to 8 need zero supply and a blank item, and a flag already set is cleared when
// they do not qualify.
void Document::totalUp() {
  supplyTotal_ = Money();
  taxTotal_ = Money();
  for (const DocumentLine& l : lines_) {
    supplyTotal_ += l.supply;
    taxTotal_ += l.tax;
  }
  boxes_ = DigitBoxes::Of(supplyTotal_, taxTotal_);

  if (page_ == DocumentKind::Statement) {
    // Lines 5 to 8 must be empty for a tax invoice issued together with the
    // statement, which shows only four lines.
    bool empty = true;
    for (int row = 4; row < 8 && row < lines_.size(); ++row) {
      const DocumentLine& l = lines_.at(row);
      if (!l.supply.isZero() || !RemoveBlanks(l.item).isEmpty()) empty = false;
    }
    issuedTogetherAvailable_ = empty;
    if (!empty) issuedTogether = false;
  } else {
    issuedTogetherAvailable_ = true;
  }
}

// Tells the first problem found: each line's problem prefixed with its 1-based number, then each
// payment part, then the totals summed afresh from the lines.
QString Document::amountProblem() const {
  for (int row = 0; row < lines_.size(); ++row) {
    const DocumentLine& l = lines_.at(row);
    QString p;
    QString error;
    if (!ParseQuantity(l.quantity, nullptr, &error))
      p = error;
    else if (!(row == 0 && summarizedLineCount > 0) && !AmountFits(l.unitPrice, kUnitPriceWidth))
      // The summary line's unit price is the supply total, drawn whole even when wider than the cell.
      p = notFitting(QStringLiteral("단가"), l.unitPrice);
    else if (!AmountFits(l.supply, kSupplyWidth))
      p = notFitting(QStringLiteral("공급가액"), l.supply);
    else if (!AmountFits(l.tax, kTaxWidth))
      p = notFitting(QStringLiteral("세액"), l.tax);
    if (!p.isEmpty()) return QStringLiteral("%1번째 줄: %2").arg(row + 1).arg(p);
  }
  for (PaymentSplit::Part part : {PaymentSplit::Cash, PaymentSplit::Cheque, PaymentSplit::Note, PaymentSplit::Credit})
    if (!AmountFits(payment_[part], kTotalWidth)) return notFitting(QStringLiteral("결제 금액"), payment_[part]);
  Money s, t;
  for (const DocumentLine& l : lines_) {
    s += l.supply;
    t += l.tax;
  }
  return totalsProblem(s, t);
}

// The value is cut to whole won and must fit the total width; the document counts as changed only
// when the part differs.
EditResult Document::setPayment(PaymentSplit::Part part, const QString& typed) {
  Money value;
  const QString problem = readAmount(typed, QStringLiteral("결제 금액"), &value);
  if (!problem.isEmpty()) return refused(problem);
  value = value.truncated();
  if (!AmountFits(value, kTotalWidth)) return refused(notFitting(QStringLiteral("결제 금액"), value));
  if (payment_[part] != value) {
    payment_[part] = value;
    documentChanged = true;
  }
  return taken();
}

// The part gets the grand total less the other parts: a total of 1000 with cash 200 and cheque 300
// fills credit with 500.
void Document::fillPayment(PaymentSplit::Part part) {
  PaymentSplit others = payment_;
  others[part] = Money();
  payment_[part] = grandTotal() - others.sum();
  documentChanged = true;
}

void Document::fillPaymentIfZero(PaymentSplit::Part part) {
  if (payment_[part].isZero()) fillPayment(part);
}

PaymentSplit Document::storedPayment() const {
  // Statements store an empty payment split, and invoices store the normalized one.
  if (page_ == DocumentKind::Statement) return PaymentSplit();
  return NormalizedPayment(payment_, grandTotal(), receipt);
}

// Counts the filled lines and names the first line's item with the count of the others: item "A"
// with three filled lines gives "A외 2종", cut to 20 CP949 bytes.
QString Document::defaultTitle() const {
  int n = 0;
  for (const DocumentLine& l : lines_) n += l.isFilled();
  const QString first = lines_.isEmpty() ? QString() : lines_.first().item;
  const QString t = n > 1 ? first + QStringLiteral("외 ") + QString::number(n - 1) + QStringLiteral("종") : first;
  return cp949::CutToBytes(t, 20);
}

void Document::applyDefaultTitle() {
  // A title the user typed is kept; only a blank one is replaced.
  if (title.trimmed().isEmpty()) title = defaultTitle();
}

void Document::startNew(bool receiptChoice) {
  receipt = receiptChoice;
  clearLines();
  clearPayment();
  partnerBlock().clear();
  partnerCode = 0;
  bookNumber = 0;
  issueNumber = 0;
  serial.clear();
  title.clear();
  remark.clear();
  date = today();
  // Every line is empty: nothing can fail to be recomputed.
  (void)recalculate(true);
  // Cleared last, so the reset itself does not count as a change.
  documentChanged = false;
}
