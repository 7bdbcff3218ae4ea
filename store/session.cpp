/*
 * Keeps the supplier code cached after its first read from the PUSERCD setting, default 1.
 */
#include "store/session.h"

#include "common/settings_keys.h"
#include "store/data_module.h"

Database& Session::books() const { return *module_->iDatabase; }

int Session::supplierHcd() const {
  // Only an empty cache reads the setting; reloadSupplierHcd() empties it.
  if (!supplier_) supplier_ = cfg::Read(cfg::PUSERCD, 1);
  return *supplier_;
}

void Session::setSupplierHcd(int hcd) {
  supplier_ = hcd;
  cfg::Write(cfg::PUSERCD, hcd);
}

int Session::reloadSupplierHcd() {
  supplier_.reset();
  return supplierHcd();
}
