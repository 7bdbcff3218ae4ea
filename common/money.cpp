/*
 * Implements the arithmetic and text conversions of Money, whose raw value counts ten-thousandths
 * of a won, and ParseAmount, which strips blanks and commas before handing the text to
 * tryParsePlain.
 */
#include "common/money.h"

#include <limits>

Money Money::rounded() const {
  // Division truncates toward zero, so rest keeps the sign of raw: 25000 gives whole 2 and rest
  // 5000, rounded to 3 won; -25000 gives -2 and -5000, rounded to -3.
  qint64 whole = raw_ / kScale;
  qint64 rest = raw_ % kScale;
  if (rest >= kScale / 2)
    ++whole;
  else if (rest <= -kScale / 2)
    --whole;
  return FromWon(whole);
}

Money Money::times(Money other) const {
  // 1.5 times 2.5 is 15000 × 25000 = 375,000,000 in 128 bits, divided to 37500, that is 3.75.
  __int128 p = static_cast<__int128>(raw_) * other.raw_;
  return Money(static_cast<qint64>(p / kScale));
}

Money Money::dividedBy(qint64 n) const { return Money(raw_ / n); }

QString Money::toPlainText() const {
  const bool neg = raw_ < 0;
  // Work on the magnitude as unsigned so the smallest value is safe.
  quint64 mag = neg ? quint64(0) - quint64(raw_) : quint64(raw_);
  QString text = QString::number(mag / quint64(kScale));
  quint64 frac = mag % quint64(kScale);
  if (frac != 0) {
    // Raw 10500 leaves frac 500, padded to "0500" and cut to "05", giving "1.05".
    QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
    while (f.endsWith(QLatin1Char('0'))) f.chop(1);
    text += QLatin1Char('.') + f;
  }
  return neg ? QLatin1Char('-') + text : text;
}

bool Money::tryParsePlain(const QString& text, Money* out) {
  int i = 0;
  const int n = text.size();
  bool neg = false;
  if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
    neg = text[i] == QLatin1Char('-');
    ++i;
  }
  unsigned __int128 whole = 0;
  int digits = 0;
  while (i < n && text[i].isDigit() && text[i].unicode() < 0x80) {
    whole = whole * 10 + unsigned(text[i].unicode() - '0');
    // Checked after each digit, whole stays within the 64-bit range, so the later multiplication
    // by kScale cannot overflow 128 bits.
    if (whole > (unsigned __int128)std::numeric_limits<qint64>::max()) return false;
    ++i;
    ++digits;
  }
  unsigned __int128 frac = 0;
  int fracDigits = 0;
  bool roundUp = false;
  if (i < n && text[i] == QLatin1Char('.')) {
    ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 0x80) {
      int d = text[i].unicode() - '0';
      if (fracDigits < 4) {
        frac = frac * 10 + unsigned(d);
        ++fracDigits;
      } else if (fracDigits == 4) {
        roundUp = d >= 5;
        ++fracDigits;
      }
      ++i;
      ++digits;
    }
  }
  // digits counts both parts, so ".5" is accepted while "." and "-" are not.
  if (i != n || digits == 0) return false;
  // Fewer than four decimals are scaled up: ".5" gives frac 5000.
  for (int k = qMin(fracDigits, 4); k < 4; ++k) frac *= 10;
  // roundUp raises the magnitude, so negative amounts round away from zero too.
  unsigned __int128 raw = whole * kScale + frac + (roundUp ? 1 : 0);
  if (raw > (unsigned __int128)std::numeric_limits<qint64>::max()) return false;
  if (out) *out = Money(neg ? -qint64(raw) : qint64(raw));
  return true;
}

Money ParseAmount(const QString& text, bool* ok) {
  QString s;
  s.reserve(text.size());
  for (QChar ch : text) {
    if (ch != QLatin1Char(' ') && ch != QLatin1Char(',')) s += ch;
  }
  if (ok) *ok = true;
  // Nothing, or a lone minus sign still being typed, is zero; "--" and the like are not numbers.
  if (s.isEmpty() || s == QLatin1String("-")) return Money();
  Money m;
  if (!Money::tryParsePlain(s, &m)) {
    if (ok) *ok = false;
    return Money();
  }
  return m;
}
