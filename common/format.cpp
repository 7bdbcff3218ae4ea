/*
 * Builds fixed-width column texts: padded and centred text, currency and two-decimal amounts,
 * telephone numbers and date checks. Widths count CP949 bytes through cp949::ByteLength, so a
 * Hangul syllable takes two columns. Number texts are read into Money by numberOf, rounded by
 * withTwoDecimals or currency, grouped by thousands, and then padded and possibly cut. Both
 * telephone forms build the local part with phoneNumberPart, which pads through PadLeft.
 */
#include "common/format.h"

#include "common/cp949.h"
#include "common/money.h"

namespace {

// Reads a number text for the formatting operations; a text that is not a
// number counts as 0.
Money numberOf(const QString& text) {
  bool ok = false;
  Money m = ParseAmount(text, &ok);
  return ok ? m : Money();
}

// Groups the digits of a non-negative whole number with ",".
QString grouped(quint64 whole) {
  QString digits = QString::number(whole);
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  const int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes before each digit that is followed by a multiple of three digits: 1234567 gets
    // commas before indexes 1 and 4, giving "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
    out += digits[i];
  }
  return out;
}

// Unsigned negation also gives the magnitude of the most negative qint64, without signed overflow.
quint64 magnitude(qint64 v) { return v < 0 ? quint64(0) - quint64(v) : quint64(v); }

// "#,##0.00": rounded to two decimals, halves away from zero.
QString withTwoDecimals(const Money& value) {
  const qint64 raw = value.raw();
  quint64 mag = magnitude(raw);
  quint64 cents = (mag + 50) / 100;  // ten-thousandths -> hundredths
  QString text =
      grouped(cents / 100) + QLatin1Char('.') + QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));
  // The sign follows the rounded value: raw -40 gives cents 0 and "0.00", while raw -12345678
  // gives cents 123457 and "-1,234.57".
  return (raw < 0 && cents != 0) ? QLatin1Char('-') + text : text;
}

// Korean currency format: "₩1,234", negative "-₩1,234", no decimals
// (rounded, halves away from zero).
QString currency(const Money& value) {
  const qint64 raw = value.raw();
  // Adding half of kScale before dividing the magnitude rounds halves away from zero; a won of 0
  // gets no minus.
  quint64 won = (magnitude(raw) + quint64(Money::kScale / 2)) / quint64(Money::kScale);
  QString text = QChar(0x20A9) + grouped(won);
  return (raw < 0 && won != 0) ? QLatin1Char('-') + text : text;
}

QString padBlanksLeft(const QString& text, int width) {
  const int len = cp949::ByteLength(text);
  return len >= width ? text : QString(width - len, QLatin1Char(' ')) + text;
}

// The number part of a telephone: dashes removed, the last four digits split
// off with "-", left-padded with blanks to 9.
QString phoneNumberPart(QString number) {
  number.remove(QLatin1Char('-'));
  const int n = int(number.size());
  QString head = n > 4 ? number.left(n - 4) : QString();
  QString tail = n > 4 ? number.mid(n - 4) : number;
  // "12345678" gives "1234-5678", which is already 9 bytes; "5678" gives "-5678", padded to "
  // -5678".
  return PadLeft(QLatin1Char(' '), head + QLatin1Char('-') + tail, 9);
}

}  // namespace

QString StringOfChars(QChar ch, int n) {
  if (ch.isNull() || n <= 0) return QString();
  return QString(n, ch);
}

QString PadLeft(QChar ch, const QString& text, int width) {
  QString s = text.trimmed();
  int len = cp949::ByteLength(s);
  const int chWidth = qMax(1, cp949::ByteLength(QString(ch)));
  QString prefix;
  // Only whole fill characters are added, so a two-byte fill may stop short: "ab" at width 5 with
  // a Hangul fill ends at 4 bytes. A text that is already wider is never cut.
  while (len + chWidth <= width) {
    prefix += ch;
    len += chWidth;
  }
  return prefix + s;
}

QString PadRight(QChar ch, const QString& text, int width) {
  QString s = text.trimmed();
  int len = cp949::ByteLength(s);
  const int chWidth = qMax(1, cp949::ByteLength(QString(ch)));
  while (len + chWidth <= width) {
    s += ch;
    len += chWidth;
  }
  return s;
}

QString CenterText(const QString& text, int width) {
  // Blanks go only on the left, half the free width rounded down: "abc" at width 8 gets 2.
  const int blanks = (width - cp949::ByteLength(text)) / 2;
  return blanks > 0 ? QString(blanks, QLatin1Char(' ')) + text : text;
}

QString RemoveBlanks(const QString& text) {
  QString s = text;
  s.remove(QLatin1Char(' '));
  return s;
}

QString RemoveChar(QChar ch, const QString& text) {
  QString s = text.trimmed();
  s.remove(ch);
  return s;
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement) {
  if (find.isEmpty()) return text;
  QString s = text;
  s.replace(find, replacement);
  return s;
}

QString FormatCurrencyText(int mode, const QString& text, int width) {
  QString s = text.trimmed();
  // An empty text, a text wider than width, or a text that does not parse is shown as zero.
  if (s.isEmpty() || cp949::ByteLength(s) > width) s = QStringLiteral("0");
  QString formatted = currency(numberOf(s));
  if (mode == 1) formatted.remove(QChar(0x20A9));
  return padBlanksLeft(formatted, width);
}

QString FormatNumberText(int type, const QString& text, int width) {
  QString s = text.trimmed();
  if (s.isEmpty() || cp949::ByteLength(s) > width) s = QStringLiteral("0");
  const QString padded = padBlanksLeft(withTwoDecimals(numberOf(s)), width);
  switch (type) {
    // The cut counts characters: "1,234.50" padded to width 12 is "    1,234.50"; type 1 keeps "
    // 1,234", type 3 keeps "    1,234.5", and type 2 cuts only an overlong text.
    case 1: return padded.left(qMax(0, width - 3));
    case 2: return padded.left(qMax(0, width));
    case 3: return padded.left(qMax(0, width - 1));
    default: return padded;
  }
}

QString AmountText(const Money& value, int width) { return FormatNumberText(1, value.toPlainText(), width); }

bool AmountFits(const Money& value, int width) {
  // The shown part is the text before the decimal point of "#,##0.00".
  QString formatted = withTwoDecimals(value);
  formatted.chop(3);
  // The second test mirrors the type 1 cut made by AmountText: the whole part must fit in width -
  // 3.
  return value.toPlainText().size() <= width && formatted.size() <= width - 3;
}

QString NegativeOverpunch(const QString& text) {
  if (!text.startsWith(QLatin1Char('-')) || text.size() < 2) return text;
  const QChar last = text.back();
  if (last.unicode() < '0' || last.unicode() > '9') return text;
  // '0' becomes '}' and other digits move 25 code points up, so "-123" gives "12L" and "-9" gives
  // "R".
  const QChar punch = last == QLatin1Char('0') ? QLatin1Char('}') : QChar(last.unicode() + 25);
  return text.mid(1, text.size() - 2) + punch;
}

QString PhoneToDashed(const QString& text) {
  const QString s = RemoveBlanks(text);
  const int open = int(s.indexOf(QLatin1Char('(')));
  const int close = int(s.indexOf(QLatin1Char(')')));
  // A number stored without brackets (as typed) is shown as it is.
  if (open < 0 || close < open) return s;
  // "(02)1234-5678" gives " 02-1234-5678"; empty brackets give an area of three blanks.
  const QString area = PadLeft(QLatin1Char(' '), close > open ? s.mid(open + 1, close - open - 1) : QString(), 3);
  const QString rest = s.mid(close + 1);
  if (rest.isEmpty()) return area;
  return area + QLatin1Char('-') + phoneNumberPart(rest);
}

namespace {

bool AllDigits(const QString& s) {
  for (QChar ch : s)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
  return true;
}

// 15xx, 16xx and 18xx service numbers: eight digits, no area code.
bool IsServiceNumber(const QString& digits) {
  return digits.size() == 8 && AllDigits(digits) &&
         (digits.startsWith(QLatin1String("15")) || digits.startsWith(QLatin1String("16")) ||
          digits.startsWith(QLatin1String("18")));
}

}  // namespace

QString PhoneToBracketed(int width, const QString& text) {
  const QString s = RemoveBlanks(text);
  int dash = int(s.indexOf(QLatin1Char('-')));
  QString area = dash > 0 ? s.left(dash) : QString();
  QString rest = s.mid(dash + 1);
  // The test runs with dashes removed, so "1588-1234" keeps the whole text as the local part, with
  // no area.
  if (IsServiceNumber(QString(s).remove(QLatin1Char('-')))) {
    area.clear();
    rest = s;
  } else if (dash < 0 && s.size() > 4 && AllDigits(s) && s.startsWith(QLatin1Char('0'))) {
    // Typed without dashes: Seoul's 02 has two digits, the other area codes
    // and the mobile prefixes three.
    const int areaDigits = s.startsWith(QLatin1String("02")) ? 2 : 3;
    area = s.left(areaDigits);
    rest = s.mid(areaDigits);
  }
  if (rest.isEmpty()) return PadLeft(QLatin1Char(' '), area, 3);
  // At width 4, "02-1234-5678" gives "(  02)1234-5678"; with no area, the brackets hold width
  // blanks.
  return QLatin1Char('(') + PadLeft(QLatin1Char(' '), area, width) + QLatin1Char(')') + phoneNumberPart(rest);
}

bool PhoneFits(const QString& text, int column) {
  // A blank text always fits; otherwise the bracketed form is measured in bytes against column.
  return RemoveBlanks(text).isEmpty() || cp949::ByteLength(PhoneToBracketed(4, text)) <= column;
}

namespace {
QString dateDigits(QChar sep, const QString& text) {
  QString s = text;
  s.remove(sep);
  s.remove(QLatin1Char(' '));
  return s;
}
}  // namespace

bool IsDateText(QChar sep, const QString& text) {
  const int n = int(dateDigits(sep, text).size());
  // Only the count is checked: eight characters or none after removing sep and blanks, whether
  // digits or not.
  return n == 8 || n == 0;
}

bool IsDateRange(QChar sep, const QString& from, const QString& to) {
  if (!IsDateText(sep, from) || !IsDateText(sep, to)) return false;
  auto value = [sep](const QString& t) {
    bool ok = false;
    int v = dateDigits(sep, t).toInt(&ok);
    // A non-number, or a value not above 19900000, counts as 0 and fails the range, so an empty
    // end fails here.
    return (ok && v > 19900000) ? v : 0;
  };
  const int a = value(from);
  const int b = value(to);
  return a != 0 && b != 0 && a <= b;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return (month == 2 && IsLeapYear(year)) ? 29 : days[month - 1];
}

int SpreadsheetFrameRows(int n) {
  if (n <= 26) return 28;
  // The result is n plus two rows, rounded up to a multiple of 28: 27 gives 56, 55 gives 84, and
  // 26 or fewer gives 28.
  return (n + 2 + 27) / 28 * 28;
}
