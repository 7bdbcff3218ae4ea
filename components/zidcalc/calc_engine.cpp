/*
 * Runs an immediate-execution calculator over shared state: entry_ holds the plain text typed or
 * shown, acc_ the running result, pending_ the waiting operator. Digit and point keys edit entry_;
 * op and equals fold the entry into acc_ through apply, and equals keeps lastOp_ and lastRhs_ so
 * that later presses can repeat it. A division by zero or a non-finite result sets error_, which
 * most keys then ignore until something calls clearAll.
 */
#include "calc_engine.h"

#include <cmath>

namespace {
constexpr int kMaxDigits = 15;

int digitCount(const QString& s) {
  int n = 0;
  for (QChar c : s) n += c.isDigit();
  return n;
}
}  // namespace

QString CalcEngine::formatNumber(double value, bool separators) {
  if (value == 0) value = 0;  // no "-0"
  QString text = QString::number(value, 'g', kMaxDigits);
  if (text.contains(QLatin1Char('e'))) return text;
  if (!separators) return text;
  // The sign is set aside before grouping, or "-123" would become "-,123".
  const bool negative = text.startsWith(QLatin1Char('-'));
  if (negative) text.remove(0, 1);
  const int dot = text.indexOf(QLatin1Char('.'));
  QString whole = dot < 0 ? text : text.left(dot);
  const QString rest = dot < 0 ? QString() : text.mid(dot);
  // Commas go in every three digits from the right, and i > 0 keeps one off the front: "1234567"
  // gives "1,234,567".
  for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
  return (negative ? QString::fromUtf8("-") : QString()) + whole + rest;
}

double CalcEngine::entryValue() const { return entry_.toDouble(); }

// A non-finite result shows the error text, while finite values stay ungrouped so that entryValue
// can parse them back.
void CalcEngine::showValue(double v) {
  if (!std::isfinite(v)) {
    error_ = true;
    errorText_ = QString::fromUtf8("계산 범위를 벗어났습니다");
    return;
  }
  entry_ = formatNumber(v, false);
}

void CalcEngine::digit(int d) {
  if (error_) clearAll();
  if (fresh_) {
    entry_ = QString::number(d);
    fresh_ = false;
  } else if (digitCount(entry_) >= kMaxDigits) {
    return;
  } else if (entry_ == QLatin1String("0")) {
    entry_ = QString::number(d);
  } else if (entry_ == QLatin1String("-0")) {
    entry_ = QString::fromUtf8("-") + QString::number(d);
  } else {
    entry_ += QString::number(d);
  }
  typed_ = true;
}

void CalcEngine::point() {
  if (error_) clearAll();
  if (fresh_) {
    entry_ = QString::fromUtf8("0.");
    fresh_ = false;
  } else if (!entry_.contains(QLatin1Char('.'))) {
    entry_ += QLatin1Char('.');
  }
  typed_ = true;
}

// With no pending operator r stays rhs. The result is false after a division by zero, which leaves
// acc_ untouched, or when showValue flags the result.
bool CalcEngine::apply(double rhs) {
  double r = rhs;
  switch (pending_.unicode()) {
    case '+': r = acc_ + rhs; break;
    case '-': r = acc_ - rhs; break;
    case '*': r = acc_ * rhs; break;
    case '/':
      if (rhs == 0) {
        error_ = true;
        errorText_ = kDivideByZeroText;
        return false;
      }
      r = acc_ / rhs;
      break;
    default: break;
  }
  // Rounded to the digits shown, so that 0.1 + 0.2 gives 0.3.
  acc_ = QString::number(r, 'g', kMaxDigits).toDouble();
  showValue(acc_);
  return !error_;
}

void CalcEngine::op(QChar o) {
  if (error_) return;
  // A second operator in a row only replaces the first, so "2 + ×" multiplies; a typed operand
  // runs the pending operator first, so "2 + 3 ×" shows 5.
  if (pending_.isNull()) {
    acc_ = entryValue();
  } else if (typed_) {
    if (!apply(entryValue())) return;
  }
  pending_ = o;
  fresh_ = true;
  typed_ = false;
}

void CalcEngine::equals() {
  if (error_) return;
  if (!pending_.isNull()) {
    // "5 + =" adds the shown value to itself.
    const double rhs = typed_ ? entryValue() : acc_;
    lastOp_ = pending_;
    lastRhs_ = rhs;
    apply(rhs);
    pending_ = QChar();
  } else if (!lastOp_.isNull()) {
    // Each further "=" repeats the last operation on the result.
    acc_ = entryValue();
    pending_ = lastOp_;
    apply(lastRhs_);
    pending_ = QChar();
  }
  fresh_ = true;
  typed_ = false;
}

void CalcEngine::percent() {
  if (error_) return;
  // "200 + 10 %" shows 20 and "=" then gives 220; "200 × 10 %" shows 0.1 and "=" then gives 20.
  const double b = entryValue();
  const bool share = pending_ == QLatin1Char('+') || pending_ == QLatin1Char('-');
  showValue(share ? acc_ * b / 100 : b / 100);
  fresh_ = true;
  typed_ = true;
}

void CalcEngine::negate() {
  if (error_) return;
  // A plain "0" is never negated. With an operator waiting, the negated entry becomes the operand,
  // so "5 + ± =" gives 0.
  if (entry_.startsWith(QLatin1Char('-')))
    entry_.remove(0, 1);
  else if (entryValue() != 0 || entry_.contains(QLatin1Char('.')))
    entry_.prepend(QLatin1Char('-'));
  if (pending_.isNull())
    acc_ = entryValue();
  else
    typed_ = true;
}

void CalcEngine::backspace() {
  if (error_) {
    clearAll();
    return;
  }
  if (fresh_) return;
  entry_.chop(1);
  if (entry_.isEmpty() || entry_ == QLatin1String("-")) entry_ = QString::fromUtf8("0");
}

void CalcEngine::clearEntry() {
  if (error_) {
    clearAll();
    return;
  }
  // acc_ and pending_ stay, and the zero becomes the operand, so "5 + CE =" gives 5.
  entry_ = QString::fromUtf8("0");
  fresh_ = false;
  typed_ = true;
}

void CalcEngine::clearAll() { *this = CalcEngine(); }

QString CalcEngine::display() const {
  if (error_) return errorText_;
  if (entry_.endsWith(QLatin1Char('.'))) return formatNumber(entryValue(), true) + QLatin1Char('.');
  const int dot = entry_.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    // Keep the fraction as typed ("1.50" while typing).
    return formatNumber(entry_.left(dot).toDouble(), true)
               .prepend(entry_.startsWith(QLatin1String("-0")) ? QString::fromUtf8("-") : QString()) +
           entry_.mid(dot);
  }
  return formatNumber(entryValue(), true);
}

QString CalcEngine::plainValue() const { return error_ ? QString() : formatNumber(entryValue(), false); }
