// libFuzzer entry for the quotation-file reader. Besides what the sanitizers
// catch it checks that a refusal always says why, that what is read is a
// quotation the editor can show (every amount worked out), and that a file
// written from it reads back to the same quotation, memo cut to seven lines.
#include <cstdint>
#include <cstdlib>

#include "documents/quotation_file.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

const QDate kToday(2026, 3, 15);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  Quotation q;
  QString error;
  if (!ReadQuotationBytes(bytes, QStringLiteral("/w/fuzz.Prc"), kToday, &q, &error)) {
    check(!error.isEmpty());
    return 0;
  }
  Quotation again = q;
  check(again.recalculate().isEmpty() && again == q);

  QByteArray written;
  QString why;
  if (!QuotationFileBytes(q, &written, &why)) {
    check(!why.isEmpty());
    return 0;
  }
  check(written.size() == kQuotationFileRecords * kQuotationRecordSize);
  Quotation back;
  check(ReadQuotationBytes(written, QStringLiteral("/w/again.Prc"), kToday, &back, &error));
  check(back.total == q.total && back.customer == q.customer && back.memo.size() == kQuotationMemoLines);
  return 0;
}
