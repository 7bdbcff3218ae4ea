#pragma once
#include <QChar>
#include <QString>

// Text and number formatting for screens, prints and fixed-width files.
// Lengths and widths are CP949 byte counts (a Hangul syllable counts 2).

// n copies of ch (empty when ch is NUL or n <= 0).
QString StringOfChars(QChar ch, int n);
// Trim, then prefix ch until the byte length is width (never cut).
QString PadLeft(QChar ch, const QString& text, int width);
// Trim, then append ch until the byte length is width (never cut).
QString PadRight(QChar ch, const QString& text, int width);
// Prefix (width - byte length) div 2 blanks.
QString CenterText(const QString& text, int width);
// Delete every blank.
QString RemoveBlanks(const QString& text);
// Trim, then delete every occurrence of ch.
QString RemoveChar(QChar ch, const QString& text);
// Replace every occurrence, scanning left to right.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);

// Trim; if empty or longer than width use "0"; the value in the Korean currency
// format ("₩1,234", negative "-₩1,234", no decimals); mode 1 drops the won sign;
// left-padded with blanks to width. A text that is not a number counts as "0".
QString FormatCurrencyText(int mode, const QString& text, int width);
// Trim; if empty or longer than width use "0"; thousands separators and two
// decimals; left-padded with blanks to width; then type 1 keeps the first
// width - 3 characters (drops ".00"), type 2 keeps width, type 3 width - 1.
// A text that is not a number counts as "0".
QString FormatNumberText(int type, const QString& text, int width);
// The amount text of width w: FormatNumberText(1, value, w).
class Money;
QString AmountText(const Money& value, int width);
// True when the amount text of width w shows the whole value (its formatted
// text, without the decimals, fits in width - 3 characters).
bool AmountFits(const Money& value, int width);

// "-1230" -> "123}", "-45" -> "4N"; texts not starting with "-" unchanged.
QString NegativeOverpunch(const QString& text);
// "(02)123-4567" -> " 02- 123-4567"; a number without brackets as it is
// (without blanks).
QString PhoneToDashed(const QString& text);
// "02-123-4567" -> "(" + area padded to width + ")" + number padded to 9.
// A number typed without dashes is split first: "0212345678" -> 02 /
// 1234-5678, "01012345678" -> 010 / 1234-5678 (02 is the one two-digit area
// code); 15xx/16xx/18xx service numbers have no area: "(    )1588-1234".
QString PhoneToBracketed(int width, const QString& text);
// True when the bracketed form (area width 4) of the typed telephone fits in
// a column of that many bytes, so that no digit is lost; an empty one fits.
bool PhoneFits(const QString& text, int column);
inline const QString kPhoneTooLongText =
    QStringLiteral("전화번호가 너무 길어 저장할 수 없습니다. 지역번호-국번-번호 형식으로 입력하세요. 예)02-123-4567");

// After deleting every sep character and blank the text is 8 characters or empty.
bool IsDateText(QChar sep, const QString& text);
// Both dates valid, non-zero (above 19,900,000 without separators) and from <= to.
bool IsDateRange(QChar sep, const QString& from, const QString& to);
bool IsLeapYear(int year);
int DaysInMonth(int month, int year);
// Spreadsheet rows framing an n-row list on 28-row pages (2 heading rows on
// the first page): 28 when n <= 26, else n + 2 rounded up to a multiple of 28.
int SpreadsheetFrameRows(int n);
