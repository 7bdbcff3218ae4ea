/*
 * Asks Qt for the default printer; a null printer, a blank name or a thrown exception all count as
 * none.
 */
#include "widgets/system_checks.h"

#include <QPrinterInfo>
#include <exception>

bool HasDefaultPrinter() {
  try {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return !printer.isNull() && !printer.printerName().trimmed().isEmpty();
  } catch (const std::exception&) {
    return false;
  }
}
