#include "documents/quotation.h"

#include "common/amount_words.h"
#include "common/format.h"
#include "documents/amounts.h"

bool QuotationLine::isBlank() const {
  Money q;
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
