/*
 * Whole-won and quantity arithmetic for document lines, done on Money's fixed-point raw values.
 * Products are formed in 128-bit integers so they cannot overflow; they are cut to whole won and
 * checked against the qint64 range before going back into Money. A false return leaves the output
 * untouched.
 */
#include "documents/amounts.h"

#include <limits>

#include "common/format.h"

namespace {

constexpr qint64 kScale = Money::kScale;

// The range is symmetric, so the lowest qint64 is rejected.
bool fitsMoney(__int128 raw) {
  return raw <= std::numeric_limits<qint64>::max() && raw >= -std::numeric_limits<qint64>::max();
}

// The exact product of two fixed-point values in ten-thousandths, the digits
// beyond the fourth decimal cut toward zero.
__int128 productRaw(const Money& a, const Money& b) { return static_cast<__int128>(a.raw()) * b.raw() / kScale; }

}  // namespace

QString AmountCellText(const Money& value, int width) {
  if (AmountFits(value, width)) return AmountText(value, width);
  // Wide enough for any Money value; the padding is dropped again.
  return AmountText(value, 40).trimmed();
}

QString ZeroQuantityText() { return AmountText(Money(), kQuantityWidth); }

bool ParseQuantity(const QString& text, Money* value, QString* error) {
  QString plain;
  plain.reserve(text.size());
  for (QChar ch : text)
    if (ch != QLatin1Char(' ') && ch != QLatin1Char(',')) plain += ch;
  const int point = int(plain.indexOf(QLatin1Char('.')));
  // Decimals are counted after blanks and commas are dropped, so "1.23456" has five and is
  // refused.
  if (point >= 0 && plain.size() - point - 1 > kQuantityDecimals) {
    if (error) *error = QStringLiteral("수량은 소수점 아래 %1자리까지 입력할 수 있습니다.").arg(kQuantityDecimals);
    return false;
  }
  bool ok = false;
  Money m = ParseAmount(text, &ok);
  if (!ok) {
    if (error) *error = QStringLiteral("수량 \"%1\"은(는) 숫자가 아닙니다. 숫자로 입력하세요.").arg(text.trimmed());
    return false;
  }
  if (value) *value = m;
  return true;
}

bool LineSupplyValue(const Money& quantity, const Money& unitPrice, Money* supply) {
  const __int128 p = productRaw(quantity, unitPrice);
  // Nudge by one ten-thousandth away from zero, then cut to whole won.
  const __int128 nudged = p > 0 ? p + 1 : p - 1;
  const __int128 won = nudged / kScale;
  // FromRaw takes raw units, so the range is checked on won × kScale.
  if (!fitsMoney(won * kScale)) return false;
  if (supply) *supply = Money::FromRaw(static_cast<qint64>(won * kScale));
  return true;
}

bool TruncatedProduct(const Money& quantity, const Money& unitPrice, Money* product) {
  const __int128 won = productRaw(quantity, unitPrice) / kScale;
  if (!fitsMoney(won * kScale)) return false;
  if (product) *product = Money::FromRaw(static_cast<qint64>(won * kScale));
  return true;
}

Money TaxOf(const Money& supply) { return supply.dividedBy(10).truncated(); }

TaxInclusiveSplit SplitTaxInclusiveAmount(const Money& amount) {
  // 11000 splits into supply 10000 and tax 1000.
  const Money tax = amount.dividedBy(11).rounded();
  return {amount - tax, tax};
}

bool SplitTaxInclusivePrice(const Money& price, const Money& quantity, TaxInclusivePriceSplit* out) {
  TaxInclusivePriceSplit s;
  // Price 1100 with quantity 3 gives unit price 1000, supply 3000, gross 3300 and tax 300, so
  // supply plus tax equals the truncated gross.
  s.unitPrice = price - price.dividedBy(11).rounded();
  Money gross;
  if (!TruncatedProduct(s.unitPrice, quantity, &s.supply)) return false;
  if (!TruncatedProduct(price, quantity, &gross)) return false;
  s.tax = gross - s.supply;
  if (out) *out = s;
  return true;
}

QString PlainWonText(const Money& value) { return value.toWonText(); }

QString BlankCountText(int blanks) {
  if (blanks == 0) return QStringLiteral("0");
  if (blanks >= 1 && blanks <= 15) return QString(QChar(0x2460 + blanks - 1));  // ① … ⑮
  return QString::number(blanks);
}
