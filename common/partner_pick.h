#pragma once
#include <QString>

#include <functional>

class QWidget;

// The hand-over between the document editors and the partner picker of the
// partner register. The register installs the picker at start-up; the editors
// call PickPartner and copy the result into their supplier-side (mode 20),
// receiver-side (mode 80) or quotation (mode 10) fields.
struct PickedPartner {
  int mcd = 0;        // CUSTOMER.MCD
  QString bsinsNo;    // BSINSNO
  QString sangho;     // NSANGHO
  QString name;       // NNAME
  QString addr;       // ADDR
  QString uptea;      // NUPTEA
  QString upjong;     // NUPJNG
  QString tel;        // MTEL as stored
  QString email;      // EMAIL
};

// Opens the picker over `editor` in the given mode; true with *out filled
// (and PartnerCode set) when a partner was picked, false when the picker was
// closed without a pick.
using PartnerPicker = std::function<bool(QWidget* editor, int mode, PickedPartner* out)>;

void SetPartnerPicker(PartnerPicker picker);
// False when no picker is installed.
bool PickPartner(QWidget* editor, int mode, PickedPartner* out);
