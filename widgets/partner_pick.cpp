/*
 * Keeps one installed PartnerPicker; PickPartner calls it, or returns nothing while the stored
 * function is empty.
 */
#include "widgets/partner_pick.h"

namespace {
PartnerPicker& installed() {
  static PartnerPicker picker;
  return picker;
}
}  // namespace

void SetPartnerPicker(PartnerPicker picker) { installed() = std::move(picker); }

std::optional<PickedPartner> PickPartner(Session& session, QWidget* editor, PickerMode mode) {
  return installed() ? installed()(session, editor, mode) : std::nullopt;
}
