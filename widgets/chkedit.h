#pragma once
#include <QLineEdit>
#include <QString>

#include "common/idnumber.h"

// A masked single-line edit for a resident or business registration number.
//
// Input masks. The number fields are described in the classic masked-edit
// notation as "999999\-9999999;0;_" (resident) and "999\-99\-99999;0;_"
// (business): "9" an optional digit, "\-" a literal dash, ";0" literals not
// kept in the text, ";_" the character shown for an empty position. In Qt's
// mask language "0" is the optional digit (Qt's "9" would make every digit
// required) and "-" is a literal, so the equivalent Qt masks are
//   ceCitizen    "000000-0000000;_"   (14 positions)
//   ceBussiness  "000-00-00000;_"     (12 positions)
// The mask fixes the maximum length (14 and 12). Qt has no "literals not
// kept": text() keeps the dashes and drops the empty positions (an empty
// business field reads "--", a complete one "123-45-67890"). Validate
// accepts the number with or without its dashes, so the verdict is the same.
// setText places the digits of "1234567890" or "123-45-67890" alike.
class TChkEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TChkEdit(QWidget* parent = nullptr);

  TChkKind Kind() const { return kind_; }
  // Applies the kind's mask at once.
  void SetKind(TChkKind kind);

  // Checks the current text and sets CheckMessage.
  bool Validate();
  // The verdict of the last Validate.
  QString CheckMessage() const { return checkMessage_; }

  static QString MaskOf(TChkKind kind);

 private:
  TChkKind kind_ = ceCitizen;
  QString checkMessage_;
};

// The check made when the user leaves a number field (document editor,
// partner entry). A field holding nothing but blanks, dashes and the mask's
// "_" is accepted without a question. Otherwise the number is checked as
// typed (CheckIdNumber; never re-fitted to a mask, so "123-4567891" with one
// dash only stays invalid); an invalid one gives the question
// "올바르지 못한 주민등록번호입니다. 허용하시겠습니까?" or
// "올바르지 못한 사업자번호입니다. 허용하시겠습니까?" (AskYesNo). Returns true when the
// field keeps its text (blank, valid, or the user answered Yes); on false
// (No) the window puts the focus back on the field.
bool AcceptIdNumberOnLeave(TChkKind kind, const QString& text);
