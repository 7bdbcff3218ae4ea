#include "common/session.h"

namespace {
int gEditorMode = 0;
int gPartnerCode = 0;
int gCaptionAdjust = 0;
QString& ledgerReturnFcd() {
  static QString fcd;
  return fcd;
}
}  // namespace

int EditorMode() { return gEditorMode; }
void SetEditorMode(int mode) { gEditorMode = mode; }
int PartnerCode() { return gPartnerCode; }
void SetPartnerCode(int mcd) { gPartnerCode = mcd; }
QString LedgerReturnFcd() { return ledgerReturnFcd(); }
void SetLedgerReturnFcd(const QString& fcd) { ledgerReturnFcd() = fcd; }
int CaptionAdjust() { return gCaptionAdjust; }
void SetCaptionAdjust(int value) { gCaptionAdjust = value; }
