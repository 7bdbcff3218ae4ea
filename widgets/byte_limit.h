#pragma once
#include <QValidator>

// Keeps a field's text within a number of bytes of code page 949, the way
// the settings file and the database columns count (two bytes a Hangul
// syllable): a text that would grow beyond the limit is refused as typed.
class ByteLimitValidator : public QValidator {
  Q_OBJECT
 public:
  ByteLimitValidator(int bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}
  State validate(QString& input, int& pos) const override;

 private:
  int bytes_;
};
