/*
 * Refuses any edit whose code page 949 byte length exceeds the limit.
 */
#include "widgets/byte_limit.h"

#include "common/cp949.h"

QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
  return cp949::ByteLength(input) <= bytes_ ? Acceptable : Invalid;
}
