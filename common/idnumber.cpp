/*
 * Validates resident and business registration numbers from typed text. Each check trims, drops
 * dashes found in their expected places, then tests length, digits and a weighted check digit, and
 * returns a verdict with its message. The resident check also tests month, century digit and day
 * before the checksum.
 */
#include "common/idnumber.h"

namespace {

const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

IdCheck verdict(bool ok, const char* message) { return {ok, QString::fromUtf8(message)}; }

bool allDigits(const QString& s) {
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

int digit(const QString& s, int i) { return s.at(i).unicode() - '0'; }

}  // namespace

IdCheck CheckResidentNumber(const QString& text) {
  QString s = text.trimmed();
  // A dash anywhere but at index 6 stays, so such a text fails the length or digit test.
  if (s.size() >= 7 && s.at(6) == QLatin1Char('-')) s.remove(6, 1);
  if (s.size() != 13) return verdict(false, "부정확한 수");
  if (!allDigits(s)) return verdict(false, "숫자만 됩니다");

  const int month = digit(s, 2) * 10 + digit(s, 3);
  if (month < 1 || month > 12) return verdict(false, "틀려요 ! 가짜 <월>");

  const int yy = digit(s, 0) * 10 + digit(s, 1);
  int year = 0;
  // Any century digit other than 1 to 4 is refused before the day is looked at.
  switch (digit(s, 6)) {
    case 1:
    case 2: year = 1900 + yy; break;
    case 3:
    case 4: year = 2000 + yy; break;
    default: return verdict(false, "틀려요 ! 가짜 <성별 부정확>");
  }

  const int day = digit(s, 4) * 10 + digit(s, 5);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (leap && month == 2) {
    if (day < 1 || day > 29) return verdict(false, "틀려요 ! 가짜 <2월 날짜>");
  } else if (day < 1 || day > kDaysInMonth[month - 1]) {
    return verdict(false, "틀려요 ! 가짜 <날짜>");
  }

  static const int kWeights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += digit(s, i) * kWeights[i];
  // A remainder of 0 gives 11 and one of 1 gives 10; these fold to 1 and 0.
  int check = 11 - sum % 11;
  if (check >= 10) check -= 10;
  return check == digit(s, 12) ? verdict(true, "맞아요 <맞음>") : verdict(false, "틀려요 <가짜!!>");
}

IdCheck CheckBusinessNumber(const QString& text) {
  QString s = text.trimmed();
  // Dashes are removed only when both sit at indexes 3 and 6; index 6 goes first so index 3 still
  // points at the first dash.
  if (s.size() >= 7 && s.at(3) == QLatin1Char('-') && s.at(6) == QLatin1Char('-')) {
    s.remove(6, 1);
    s.remove(3, 1);
  }
  if (s.size() != 10) return verdict(false, "부정확한 수");
  if (!allDigits(s)) return verdict(false, "숫자만 됩니다");

  static const int kWeights[8] = {1, 3, 7, 1, 3, 7, 1, 3};
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += digit(s, i) * kWeights[i];
  const int ninth = digit(s, 8) * 5;
  // The ninth digit counts five times its value with its two digits added: 7 gives 35, which adds
  // 8.
  sum += ninth / 10 + ninth % 10;
  // A sum of 40 gives check 0, a sum of 43 gives 7.
  const int check = (10 - sum % 10) % 10;
  return check == digit(s, 9) ? verdict(true, "맞아요 !") : verdict(false, "틀려요 !  가짜!!");
}

IdCheck CheckIdNumber(TChkKind kind, const QString& text) {
  // Any kind other than ceBussiness is checked as a resident number.
  return kind == ceBussiness ? CheckBusinessNumber(text) : CheckResidentNumber(text);
}

// An empty text counts as blank.
bool IsBlankIdText(const QString& text) {
  for (QChar c : text)
    if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('_')) return false;
  return true;
}

QString InvalidIdQuestion(TChkKind kind) {
  return kind == ceBussiness ? QStringLiteral("올바르지 못한 사업자번호입니다. 허용하시겠습니까?")
                             : QStringLiteral("올바르지 못한 주민등록번호입니다. 허용하시겠습니까?");
}
