/*
 * Keeps a line edit's kind and input mask in step and checks the number with CheckIdNumber, both
 * on request (Validate) and when a field is left.
 */
#include "widgets/chkedit.h"

#include "widgets/interaction.h"

TChkEdit::TChkEdit(QWidget* parent) : QLineEdit(parent) { SetKind(ceCitizen); }

QString TChkEdit::MaskOf(TChkKind kind) {
  return kind == ceBussiness ? QStringLiteral("000-00-00000;_") : QStringLiteral("000000-0000000;_");
}

void TChkEdit::SetKind(TChkKind kind) {
  kind_ = kind;
  setInputMask(MaskOf(kind));
}

bool TChkEdit::Validate() {
  const IdCheck check = CheckIdNumber(kind_, text());
  checkMessage_ = check.message;
  return check.ok;
}

bool AcceptIdNumberOnLeave(TChkKind kind, const QString& text) {
  if (IsBlankIdText(text)) return true;
  if (CheckIdNumber(kind, text).ok) return true;
  // Only a non-blank, invalid number reaches the question; the answer decides whether the text
  // stays.
  return AskYesNo(InvalidIdQuestion(kind));
}
