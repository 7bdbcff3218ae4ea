/*
 * Turns the partner and ledger datasets into the row lists their list prints take, one entry per
 * dataset row in list order. A dataset that is not open gives no rows, and the partner list still
 * carries its side filter text.
 */
#include "registers/list_prints.h"

#include "store/dataset.h"

PartnerListPrint PartnerListPrintOf(const Dataset& partners, const QString& sideFilter) {
  PartnerListPrint list;
  list.sideFilter = sideFilter;
  if (!partners.isOpen()) return list;
  list.rows.reserve(partners.rowCount());
  for (int r = 0; r < partners.rowCount(); ++r) {
    const auto text = [&](const char* field) { return partners.text(r, QString::fromLatin1(field)); };
    list.rows.append(
        {text("GUBN"), text("NSANGHO"), text("BSINSNO"), text("NNAME"), text("NUPTEA"), text("NUPJNG"), text("ADDR")});
  }
  return list;
}

QVector<DocumentListRow> DocumentListRowsOf(const Dataset& ledger) {
  QVector<DocumentListRow> rows;
  if (!ledger.isOpen()) return rows;
  rows.reserve(ledger.rowCount());
  for (int r = 0; r < ledger.rowCount(); ++r) {
    const auto text = [&](const char* field) { return ledger.text(r, QString::fromLatin1(field)); };
    const auto money = [&](const char* field) {
      // Amounts are read as a double and converted with MoneyFromDouble, so a value that is not a
      // number reads as 0.
      return MoneyFromDouble(ledger.value(r, QString::fromLatin1(field)).toDouble());
    };
    rows.append({text("gTg"), text("MDAY"), text("ETC"), text("NSANGHO"), text("NBSINSNO"), money("COST"), money("VAT"),
                 money("mSumMny")});
  }
  return rows;
}
