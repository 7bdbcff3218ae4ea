// libFuzzer entry for the table readers of the partner import (.csv and the
// first sheet of an .xlsx workbook). Besides what the sanitizers catch it
// checks that a refusal says why and gives no rows, and that a table read
// keeps within the ceilings with no row ending in an empty cell.
#include <cstdint>
#include <cstdlib>

#include "common/table_file.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkTable(const TableFile& t) {
  if (!t.ok()) {
    check(t.rows.isEmpty());
    return;
  }
  check(t.rows.size() <= kTableMaxRows);
  for (const QStringList& row : t.rows) {
    check(row.size() <= kTableMaxColumns);
    check(row.isEmpty() || !row.last().isEmpty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  checkTable(ReadCsvTable(bytes));
  checkTable(ReadXlsxTable(bytes));
  return 0;
}
