#pragma once
#include <QString>
#include <optional>

class Database;
class TBsf;

// The run as the person works in it: the books (the data module: the one
// connection and the datasets the Parts share), the supplier company they
// work for and the printer they chose last. The shell makes one at start-up
// and hands it to every window that lists, stores or prints a supplier's
// documents, which keep it by reference; a batch command makes its own.
// Nothing reads it through a global.
//
// The supplier (PUSER.HCD) survives runs in [등록] PUSERCD (default 1): it is
// read the first time it is asked and kept; setSupplierHcd() changes it in
// memory and in the setting at once. The printer lives for the run only:
// empty until a print page chose one (the system's default printer).
class Session {
 public:
  explicit Session(TBsf& module) : module_(&module) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  TBsf& module() const { return *module_; }
  Database& books() const;

  int supplierHcd() const;
  void setSupplierHcd(int hcd);
  // Forgets the supplier kept in memory, so the setting is read again (a
  // window that reads PUSERCD when it opens); returns it.
  int reloadSupplierHcd();

  // The printer a print page chose ("PDF 파일로 저장" for the PDF file).
  QString printerName() const { return printer_; }
  void setPrinterName(const QString& name) { printer_ = name; }

 private:
  TBsf* module_;
  mutable std::optional<int> supplier_;
  QString printer_;
};
