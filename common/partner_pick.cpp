/*
 * Keeps one installed picker in a function-local static; PickPartner forwards to it and returns
 * false while none is set.
 */
#include "common/partner_pick.h"

namespace {
PartnerPicker& installed() {
  static PartnerPicker picker;
  return picker;
}
}  // namespace

void SetPartnerPicker(PartnerPicker picker) { installed() = std::move(picker); }

bool PickPartner(QWidget* editor, int mode, PickedPartner* out) {
  return installed() ? installed()(editor, mode, out) : false;
}
