#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class Session;

// The hand-over between the document editors and the partner picker of the
// partner register. The register installs the picker at start-up (the
// editors cannot depend on the registers); the editors call PickPartner and
// copy the partner it returns into their supplier-side, receiver-side or
// quotation fields.
struct PickedPartner {
  int mcd = 0;      // CUSTOMER.MCD
  QString bsinsNo;  // BSINSNO
  QString sangho;   // NSANGHO
  QString name;     // NNAME
  QString addr;     // ADDR
  QString uptea;    // NUPTEA
  QString upjong;   // NUPJNG
  QString tel;      // MTEL as stored
  QString email;    // EMAIL
};

// Which fields the picked partner goes to; the picker places itself by it.
enum class PickerMode {
  QuotationReceiver = 10,
  SupplierSide = 20,  // the editor's supplier-side fields (names beginning with a)
  ReceiverSide = 80,  // the receiver-side fields (names beginning with b)
};

// Opens the picker over `editor` on the editor's session (its books and
// supplier); the picked partner, or nothing when the picker was closed
// without a pick.
using PartnerPicker = std::function<std::optional<PickedPartner>(Session& session, QWidget* editor, PickerMode mode)>;

void SetPartnerPicker(PartnerPicker picker);
// Nothing when no picker is installed.
std::optional<PickedPartner> PickPartner(Session& session, QWidget* editor, PickerMode mode);
