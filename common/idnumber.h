#pragma once
#include <QString>

// Identification numbers: the business registration number (사업자등록번호,
// ten digits, shown 123-45-67890) and the resident registration number
// (주민등록번호, thirteen digits, shown 123456-1234567). Pure checks, usable
// without a widget; the masked edit TChkEdit (widgets/chkedit.h) wraps them.

// Which number a field holds.
enum TChkKind { ceCitizen = 0, ceBussiness = 1 };

// The verdict of one check: ok and the message in the words of the masked
// edit ("부정확한 수", "숫자만 됩니다", "틀려요 ! 가짜 <월>", …, "맞아요 <맞음>",
// "맞아요 !").
struct IdCheck {
  bool ok = false;
  QString message;
};

// Checks the text of a number field. Leading and trailing blanks are ignored;
// the number may be typed with its dashes in their places (123456-1234567,
// 123-45-67890) or without them. Then: length, digits only, and
// - resident number: month, century digit (1/2 -> 1900s, 3/4 -> 2000s), day of
//   the month (29 February only in a leap year), check digit;
// - business number: check digit.
IdCheck CheckIdNumber(TChkKind kind, const QString& text);
IdCheck CheckResidentNumber(const QString& text);
IdCheck CheckBusinessNumber(const QString& text);

// True when a number field holds nothing to check: after removing every
// blank, every dash and the mask's blank character "_" nothing is left.
bool IsBlankIdText(const QString& text);

// The question asked when a field is left with an invalid number.
QString InvalidIdQuestion(TChkKind kind);
