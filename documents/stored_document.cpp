/*
 * Builds a whole Document from a stored header and its lines without a window, and builds the own
 * company's block from the settings. LoadStoredDocument puts OwnCompanyBlock on the side opposite
 * the stored partner, chosen by the stored direction, and fills the numbering and payment fields
 * only on a tax invoice page.
 */
#include "documents/stored_document.h"

#include "common/format.h"
#include "common/settings_keys.h"
#include "documents/document_store.h"

PartyBlock OwnCompanyBlock() {
  PartyBlock p;
  p.number = cfg::Read(cfg::fSaNo, cfg::defaults::kSaNo);
  p.tradeName = cfg::Read(cfg::fSangho, cfg::defaults::kSangho);
  p.representative = cfg::Read(cfg::fName, cfg::defaults::kName);
  p.address = cfg::Read(cfg::fAddr, cfg::defaults::kAddr);
  p.businessType = cfg::Read(cfg::fUptea, cfg::defaults::kUptea);
  p.businessItem = cfg::Read(cfg::fUpjong, cfg::defaults::kUpjong);
  const QString tel = cfg::Read(cfg::fTel, QString());
  // A telephone holding "(" is turned into its dashed form; any other is only trimmed.
  p.telephone = tel.contains(QLatin1Char('(')) ? PhoneToDashed(tel).trimmed() : tel.trimmed();
  p.email = cfg::Read(cfg::fMail, QString());
  // A number field that holds no digit reads as empty.
  bool digits = false;
  for (QChar c : p.number) digits = digits || c.isDigit();
  if (!digits) p.number.clear();
  return p;
}

bool LoadStoredDocument(Database& db, int fcd, DocumentKind page, Document* out) {
  StoredHeader h;
  if (!ReadStoredHeader(db, fcd, &h)) return false;
  const QList<StoredLine> lines = ReadStoredLines(db, fcd);
  // Any page other than Statement opens as a tax invoice.
  Document doc(page == DocumentKind::Statement ? DocumentKind::Statement : DocumentKind::TaxInvoice);
  PutStoredLines(doc, h, lines);
  // A direction other than Purchase reads as Sales; a purchase partner is always a business, so
  // only a sales receiver can be an individual.
  doc.direction = h.gcd == TradeDirection::Purchase ? TradeDirection::Purchase : TradeDirection::Sales;
  doc.partnerCode = h.mcd;
  doc.date = h.mday;
  doc.title = h.etc;
  doc.issuedTogether = h.tg == DocumentKind::TaxInvoiceWithStatement;
  const PartyBlock partner = StoredPartner(h);
  if (doc.direction == TradeDirection::Sales) {
    doc.supplier = OwnCompanyBlock();
    doc.receiver = partner;
    doc.partnerType = h.nnew == PartyType::Individual ? PartyType::Individual : PartyType::Business;
  } else {
    doc.supplier = partner;
    doc.receiver = OwnCompanyBlock();
    doc.partnerType = PartyType::Business;
  }
  doc.receipt = h.rnchk == 1;
  if (doc.page() == DocumentKind::TaxInvoice) {
    doc.bookNumber = h.dtyfno;
    doc.issueNumber = h.dtyeno;
    doc.serial = h.dtysno;
    doc.remark = h.dtyetc;
    PaymentSplit parts;
    parts.cash = h.hmny;
    parts.cheque = h.smny;
    parts.note = h.amny;
    parts.credit = h.misu;
    doc.setPaymentSplit(parts);
    doc.electronicIssue = h.etax == 1;
  } else {
    // On a statement page the electronic-issue mark comes from the settings, not from the stored
    // header.
    doc.electronicIssue = cfg::Read(cfg::etax);
  }
  doc.recalculate(false);
  // Cleared after recalculating, so a freshly loaded document counts as unedited.
  doc.documentChanged = false;
  *out = doc;
  return true;
}
