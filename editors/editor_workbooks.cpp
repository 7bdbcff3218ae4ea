#include "editors/editor_workbooks.h"

#include <functional>

#include "common/quotation_lines.h"
#include "common/settings_keys.h"
#include "documents/document_workbook.h"
#include "documents/seal_picture.h"
#include "store/session.h"
#include "widgets/interaction.h"
#include "widgets/workbook_writer.h"

namespace {

// The steps every worksheet button shares: the seal prepared for the
// session's supplier, the worksheet built with the seal to place, saved in
// the work folder, opened and announced, then a beep.
QString exportWorksheet(const Session& session, const QString& kind,
                        const std::function<Workbook(const QByteArray& seal)>& build) {
  if (!Reported(PrepareSealPicture(session.books(), session.supplierHcd()))) return {};
  const QString path = DeliverWorkbook(build(SealPictureForWorkbook()), kind);
  if (!path.isEmpty()) Beep();
  return path;
}

// The settings of the quotation worksheet (the seal left empty).
QuotationSheetOptions quotationSheetSettings() {
  QuotationSheetOptions o;
  o.supplierName = cfg::Read(cfg::fSangho);
  o.representative = cfg::Read(cfg::fName);
  o.telephone = cfg::Read(cfg::fTel, cfg::defaults::kTelPlaceholder);
  const QuotationLines lines = ReadQuotationLines();
  o.lineA = lines.upper;
  o.lineB = lines.lower;
  return o;
}

}  // namespace

QString ExportDocumentWorkbook(const Session& session, const Document& doc, const QString& receiverBusinessNumber) {
  const bool statement = doc.page() == DocumentKind::Statement;
  return exportWorksheet(
      session, statement ? QStringLiteral("거래명세서") : QStringLiteral("세금계산서"), [&](const QByteArray& seal) {
        DocumentSheetOptions options;
        options.seal = seal;
        options.receiverBusinessNumber = receiverBusinessNumber;
        options.footer =
            cfg::PrintMessageOf(cfg::Read(statement ? cfg::fMsg2 : cfg::fMsge, cfg::defaults::kMsgForSpreadsheet));
        return statement ? StatementWorkbook(doc, options) : TaxInvoiceWorkbook(doc, options);
      });
}

QString ExportQuotationWorkbook(const Session& session, const Quotation& quotation) {
  QuotationSheetOptions options = quotationSheetSettings();
  return exportWorksheet(session, QStringLiteral("견적서"), [&](const QByteArray& seal) {
    options.seal = seal;
    return QuotationWorkbook(quotation, options);
  });
}
