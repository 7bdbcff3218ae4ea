/*
 * Works out a quotation's row amounts and total, and builds the texts the editor and printout
 * show: grid rows, the amount line and the spaced representative's name. recalculate is the only
 * place amounts are derived. deleteRow calls it, and file reading calls it, so that total always
 * equals the sum of the twenty line amounts.
 */
#include "documents/quotation.h"

#include "common/amount_words.h"
#include "common/cp949.h"
#include "common/format.h"
#include "documents/amounts.h"

bool QuotationLine::isBlank() const {
  Money q;
  // A quantity that is not a number counts as typed, so a row holding only such a quantity is not
  // blank.
  const bool zeroQuantity = !QuotationQuantityValue(quantity, &q) ? false : q.isZero();
  return RemoveBlanks(item).isEmpty() && RemoveBlanks(standard).isEmpty() && RemoveBlanks(unit).isEmpty() &&
         RemoveBlanks(remark).isEmpty() && zeroQuantity && unitPrice.isZero();
}

Quotation Quotation::New(const QDate& today) {
  Quotation q;
  q.quoteDate = today.toString(QStringLiteral("yyyy.MM.dd"));
  q.deliveryDate = q.quoteDate;
  return q;
}

QString Quotation::recalculate() {
  QString problem;
  // Reset before the loop so each call rebuilds the total from scratch, with failing rows adding
  // 0.
  total = Money();
  for (int row = 0; row < kQuotationRows; ++row) {
    QuotationLine& line = lines[size_t(row)];
    Money quantity;
    Money amount;
    QString what;
    if (!QuotationQuantityValue(line.quantity, &quantity))
      what = QStringLiteral("수량 \"%1\"은(는) 숫자가 아닙니다.").arg(line.quantity);
    else if (!TruncatedProduct(quantity, line.unitPrice.truncated(), &amount) ||
             !AmountFits(amount, kQuotationAmountWidth))
      what = QStringLiteral("수량과 단가를 곱한 공급가액이 칸에 다 표시할 수 없는 금액입니다.");
    // Only the first problem is kept, but every row is still worked out. If rows 3 and 5 fail, the
    // message names row 3 and both amounts become 0.
    if (!what.isEmpty()) {
      amount = Money();
      if (problem.isEmpty()) problem = QStringLiteral("%1번째 줄: %2").arg(row + 1).arg(what);
    }
    line.amount = amount;
    total += amount;
  }
  return problem;
}

void Quotation::deleteRow(int row) {
  if (row < 0 || row >= kQuotationRows) return;
  for (int r = row; r + 1 < kQuotationRows; ++r) lines[size_t(r)] = lines[size_t(r + 1)];
  lines[kQuotationRows - 1] = QuotationLine();
  // The problem text is dropped here. A later call to recalculate reports it again.
  recalculate();
}

QString Quotation::amountLine() const { return QuotationAmountLine(total); }

bool QuotationQuantityValue(const QString& typed, Money* value) {
  bool ok = false;
  const Money m = ParseAmount(typed, &ok);
  if (!ok) return false;
  *value = m;
  return true;
}

QString QuotationAmountLine(const Money& total) {
  return QStringLiteral(" 一金 : ") + AmountInWords(kWordsHangul, total) + QStringLiteral("整  ( ") +
         FormatCurrencyText(0, total.toWonText(), 16) + QStringLiteral(" )");
}

QString QuotationQuantityText(const Money& quantity) { return quantity.toPlainText(); }

QuotationRowTexts QuotationGridRow(const Quotation& quotation, int row) {
  const QuotationLine& l = quotation.lines[size_t(row)];
  QuotationRowTexts t;
  t.number = QString::number(row + 1).rightJustified(2, QLatin1Char(' '));
  t.item = l.item;
  t.standard = l.standard;
  t.unit = l.unit;
  // An empty quantity shows as "0", matching QuotationQuantityValue reading empty as 0.
  t.quantity = l.quantity.isEmpty() ? QStringLiteral("0") : l.quantity;
  t.price = AmountCellText(l.unitPrice, kQuotationPriceWidth).trimmed();
  t.amount = AmountCellText(l.amount, kQuotationAmountWidth).trimmed();
  t.remark = l.remark;
  return t;
}

QString SpacedRepresentativeName(const QString& typed) {
  const QString name = cp949::Normalize(RemoveBlanks(typed));
  int gap = 0;
  // For example, two Hangul syllables make 4 bytes, giving a gap of 7 between the two halves.
  switch (cp949::ByteLength(name)) {
    case 4: gap = 7; break;
    case 6: gap = 4; break;
    case 8: gap = 2; break;
    default: return name;
  }
  // Pieces of two bytes each, taken character by character.
  QStringList pieces;
  int bytes = 0;
  for (const QChar c : name) {
    if (bytes % 2 == 0) pieces << QString();
    pieces.last() += c;
    bytes += cp949::ByteLength(QString(c));
    // For "A" followed by a syllable: after 'A', bytes is 1 and one piece exists. The syllable
    // joins that piece and bytes becomes 3, so 3/2 = 1 ≥ 1 and the name comes back unchanged.
    if (bytes % 2 != 0 && bytes / 2 >= pieces.size()) return name;  // a character across two pieces
  }
  return pieces.join(QString(gap, QLatin1Char(' ')));
}
