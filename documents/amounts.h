#pragma once
#include <QString>

#include "common/money.h"

// Amount arithmetic of the tax invoice and transaction statement lines.
// Values are Money; unit prices, supply values and taxes are whole won,
// quantities may carry up to four decimals.

// Widths of the amount texts in the document grids (FormatNumberText type 1:
// the text shown is width - 3 characters long).
inline constexpr int kQuantityWidth = 10;  // only the initial zero is formatted
inline constexpr int kUnitPriceWidth = 15;
inline constexpr int kSupplyWidth = 16;
inline constexpr int kTaxWidth = 15;
// Grand total and payment parts (up to twelve digits).
inline constexpr int kTotalWidth = 19;

// The digit boxes hold this many characters of the totals' plain decimal
// text (a minus sign takes a box).
inline constexpr int kSupplyBoxCount = 11;
inline constexpr int kTaxBoxCount = 10;

// Quantities carry at most this many decimals (the precision of Money).
inline constexpr int kQuantityDecimals = 4;

// The amount text of the width, as the grids show it. A value whose text
// does not fit the width is shown whole (wider than the width), never cut.
QString AmountCellText(const Money& value, int width);

// The initial quantity text: "0" formatted with the quantity width.
QString ZeroQuantityText();

// Reads a quantity as typed (blanks and commas ignored, "" and "-" read 0).
// False, with a Korean message in *error, for a text that is not a number or
// has more than four decimals.
bool ParseQuantity(const QString& text, Money* value, QString* error);

// Line supply value from quantity and unit price: the product P nudged by
// 0.0001 away from zero and cut toward zero, trunc(P + 0.0001) for P > 0 and
// trunc(P - 0.0001) otherwise. Exact in fixed point for quantities of up to
// four decimals and whole prices. False when the result does not fit Money.
bool LineSupplyValue(const Money& quantity, const Money& unitPrice, Money* supply);

// quantity x unit price cut toward zero to whole won (no nudge). False when the
// result does not fit Money.
bool TruncatedProduct(const Money& quantity, const Money& unitPrice, Money* product);

// 10 % of the supply value, cut toward zero to whole won.
Money TaxOf(const Money& supply);

// A tax-inclusive amount A split into supply value and tax:
// tax = A / 11 rounded to the nearest won, supply = A - tax.
struct TaxInclusiveSplit {
  Money supply;
  Money tax;
};
TaxInclusiveSplit SplitTaxInclusiveAmount(const Money& amount);

// A tax-inclusive unit price R with quantity Q: price R' = R - round(R / 11),
// supply = trunc(R' x Q), tax = trunc(R x Q) - supply. False when a product
// does not fit Money.
struct TaxInclusivePriceSplit {
  Money unitPrice;
  Money supply;
  Money tax;
};
bool SplitTaxInclusivePrice(const Money& price, const Money& quantity, TaxInclusivePriceSplit* out);

// The whole won of an amount as plain decimal text ("-12345").
QString PlainWonText(const Money& value);

// The blank count of the supply digit boxes: "0" for 0, "①" … "⑮" for 1 to 15.
QString BlankCountText(int blanks);
