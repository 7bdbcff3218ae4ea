#pragma once
#include <QString>
#include <QtGlobal>
#include <compare>
#include <limits>

// A fixed-point amount: a 64-bit count of ten-thousandths of a won.
// Amounts never pass through double between parsing and storing.
class Money {
 public:
  static constexpr qint64 kScale = 10000;
  // The largest whole amount the type holds: 922,337,203,685,477 won.
  static constexpr qint64 kMaxWon = std::numeric_limits<qint64>::max() / kScale;

  constexpr Money() = default;
  static constexpr Money FromRaw(qint64 raw) { return Money(raw); }
  static constexpr Money FromWon(qint64 won) { return Money(won * kScale); }

  constexpr qint64 raw() const { return raw_; }
  constexpr bool isZero() const { return raw_ == 0; }
  constexpr bool isNegative() const { return raw_ < 0; }

  // The whole won, the fraction dropped toward zero.
  constexpr qint64 wholeWon() const { return raw_ / kScale; }
  // Toward zero to a whole won.
  constexpr Money truncated() const { return Money(raw_ / kScale * kScale); }
  // To the nearest whole won, halves away from zero.
  Money rounded() const;

  constexpr Money operator-() const { return Money(-raw_); }
  constexpr Money operator+(Money o) const { return Money(raw_ + o.raw_); }
  constexpr Money operator-(Money o) const { return Money(raw_ - o.raw_); }
  Money& operator+=(Money o) {
    raw_ += o.raw_;
    return *this;
  }
  Money& operator-=(Money o) {
    raw_ -= o.raw_;
    return *this;
  }
  constexpr Money operator*(qint64 n) const { return Money(raw_ * n); }
  constexpr auto operator<=>(const Money&) const = default;

  // Exact product of two fixed-point values, cut to four decimals toward zero
  // (the digits beyond the fourth decimal are dropped). Overflow-safe in the
  // intermediate; the result must fit the type.
  Money times(Money other) const;
  // Quotient by a whole number, cut to four decimals toward zero.
  Money dividedBy(qint64 n) const;

  // Plain decimal text: "-1234", "1234.5", "0.0001"; no separators,
  // no trailing zeros after the point.
  QString toPlainText() const;
  // Whole won as plain decimal text (fraction dropped toward zero).
  QString toWonText() const { return QString::number(wholeWon()); }

  // Reads a plain decimal text ("-1234.56", "+7", ".5"); no separators or
  // blanks. Digits beyond the fourth decimal are rounded half away from zero.
  // False for anything that is not a number or does not fit the type.
  static bool tryParsePlain(const QString& text, Money* out);

 private:
  constexpr explicit Money(qint64 raw) : raw_(raw) {}
  qint64 raw_ = 0;
};

// Reading an amount text: blanks and commas are removed; when nothing but a
// minus sign (or nothing at all) is left the value is 0, otherwise the number.
// ok (when given) is false for a text that is not a number; the result is
// then 0.
Money ParseAmount(const QString& text, bool* ok = nullptr);
