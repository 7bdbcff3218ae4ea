/*
 * Provides the datasets behind the partner summary. PartnerSummaryQueries owns three queries: a
 * distinct list of partners from the CUSTOMER register, a distinct list from the DutyFlst
 * documents, and qDtySum, which counts and sums business-party documents per partner number and
 * gcd. Lookup fields on qDtySum fetch each number's name, type and item from both lists, and
 * calculated fields prefer the register's text. FillDtySum copies qDtySum into the in-memory table
 * built by MakeSummaryDataset, cutting texts to their byte widths. MakeSupplierListDataset builds
 * an independent PUSER listing.
 */
#include "store/list_datasets.h"

#include "common/cp949.h"
#include "common/money.h"
#include "store/document_codes.h"

namespace {

// An empty register text, whether from no match or a blank column, falls back to the documents'
// text, so the register wins only when it has something.
QString fromRegisterElseDocuments(const DatasetRow& row, const QString& reg, const QString& doc) {
  const QString fromRegister = row.text(reg);
  return fromRegister.isEmpty() ? row.text(doc) : fromRegister;
}

}  // namespace

PartnerSummaryQueries::PartnerSummaryQueries(Database* db, QObject* parent) : QObject(parent) {
  cstmlist = new Dataset(QStringLiteral("cstmlist"), db, this);
  // Grouping on all four columns makes a number with differing names or types appear once per
  // distinct combination.
  cstmlist->setSql(QStringList{QStringLiteral("Select NSANGHO, BSINSNO,  NUPTEA, NUPJNG from"),
                               QStringLiteral("CUSTOMER group by NSANGHO, BSINSNO,  NUPTEA, NUPJNG"),
                               QStringLiteral("order by BSINSNO, NSANGHO, NUPTEA, NUPJNG")});

  wstmlist = new Dataset(QStringLiteral("wstmlist"), db, this);
  wstmlist->setSql(QStringList{QStringLiteral("Select nSangho, nBsinsNo,  nUPtea, nUPjong from"),
                               QStringLiteral("DutyFlst group by nSangho, nBsinsNo,  nUPtea, nUPjong"),
                               QStringLiteral("order by nBsinsNo, nSangho, nUPtea, nUPjong")});

  qDtySum = new Dataset(QStringLiteral("qDtySum"), db, this);
  // The nNew filter excludes resident-number documents, so they never reach the summary rows.
  // Ordering by gCd descending puts one direction's block before the other, each sorted by number.
  qDtySum->setSql(QStringLiteral(
      "select count(*) cnt, sum(Cost) cost,sum(Vat) vat, nBsinsNo, gCd from DutyFlst where nNew=:BUSINESS group by  "
      "nBsinsNo, gCd order by gCd desc, nBsinsNo"));
  qDtySum->setParam(QStringLiteral("BUSINESS"), int(PartyType::Business));
  // The document number is the lookup key into both lists: BSINSNO in the register list and
  // NBSINSNO in the documents list.
  const QString key = QStringLiteral("NBSINSNO");
  qDtySum->addLookupField(TextFieldDef("oSANGHO", 35), key, cstmlist, QStringLiteral("BSINSNO"),
                          QStringLiteral("NSANGHO"));
  qDtySum->addLookupField(TextFieldDef("oUPTEA", 25), key, cstmlist, QStringLiteral("BSINSNO"),
                          QStringLiteral("NUPTEA"));
  qDtySum->addLookupField(TextFieldDef("oUPJOG", 25), key, cstmlist, QStringLiteral("BSINSNO"),
                          QStringLiteral("NUPJNG"));
  qDtySum->addLookupField(TextFieldDef("wSANGHO", 35), key, wstmlist, QStringLiteral("NBSINSNO"),
                          QStringLiteral("NSANGHO"));
  qDtySum->addLookupField(TextFieldDef("wUPTEA", 25), key, wstmlist, QStringLiteral("NBSINSNO"),
                          QStringLiteral("NUPTEA"));
  qDtySum->addLookupField(TextFieldDef("wUPJOG", 25), key, wstmlist, QStringLiteral("NBSINSNO"),
                          QStringLiteral("NUPJONG"));
  qDtySum->addCalculatedField(TextFieldDef("NSANGHO", 35), [](const DatasetRow& r) {
    return fromRegisterElseDocuments(r, QStringLiteral("oSANGHO"), QStringLiteral("wSANGHO"));
  });
  qDtySum->addCalculatedField(TextFieldDef("NUPTEA", 25), [](const DatasetRow& r) {
    return fromRegisterElseDocuments(r, QStringLiteral("oUPTEA"), QStringLiteral("wUPTEA"));
  });
  qDtySum->addCalculatedField(TextFieldDef("NUPJONG", 25), [](const DatasetRow& r) {
    return fromRegisterElseDocuments(r, QStringLiteral("oUPJOG"), QStringLiteral("wUPJOG"));
  });
}

Dataset* MakeSummaryDataset(QObject* parent) {
  // No database is passed, so this table lives only in memory and is filled by FillDtySum rather
  // than by SQL.
  auto* cDtySum = new Dataset(QStringLiteral("cDtySum"), nullptr, parent);
  FieldDef cnt = NumberFieldDef("CNT", FieldType::Integer);
  cnt.required = true;
  cDtySum->defineFields({cnt, NumberFieldDef("COST", FieldType::Float, kMoneyDisplayFormat),
                         NumberFieldDef("VAT", FieldType::Float, kMoneyDisplayFormat), TextFieldDef("NSANGHO", 35),
                         TextFieldDef("NBSINSNO", 14), NumberFieldDef("GCD", FieldType::Integer),
                         TextFieldDef("NUPTEA", 25), TextFieldDef("NUPJONG", 25)});
  // Always empty: a blank column for whatever displays the summary.
  cDtySum->addCalculatedField(TextFieldDef("mEtc", 10), [](const DatasetRow&) { return QString(); });
  cDtySum->addCalculatedField(TextFieldDef("mGbn", 4), [](const DatasetRow& r) {
    const QVariant g = r.value(QStringLiteral("GCD"));
    // A null GCD, or any code other than Purchase, shows as 매출.
    return !g.isNull() && StoredCode<TradeDirection>(g.toInt()) == TradeDirection::Purchase ? QStringLiteral("매입")
                                                                                            : QStringLiteral("매출");
  });
  cDtySum->addCalculatedField(NumberFieldDef("sNo", FieldType::Integer), [](const DatasetRow& r) { return r.recNo(); });
  return cDtySum;
}

void PartnerSummaryQueries::FillDtySum(Dataset* cDtySum) const {
  // The target is always created if needed and emptied, so a closed qDtySum leaves an empty but
  // usable table.
  if (!cDtySum->isOpen()) cDtySum->createDataSet();
  cDtySum->emptyDataSet();
  // The return comes before disableControls, so the disable/enable pair below is never left
  // unbalanced.
  if (!qDtySum->isOpen()) return;
  cDtySum->disableControls();
  for (int r = 0; r < qDtySum->rowCount(); ++r) {
    // Texts are cut by code-page-949 bytes to the same widths their fields are defined with (35,
    // 14, 25, 25), so a double-byte name cannot overflow its column.
    auto cut = [&](const char* field, int bytes) {
      return cp949::CutToBytes(qDtySum->text(r, QString::fromLatin1(field)), bytes);
    };
    QVariantMap row;
    row.insert(QStringLiteral("CNT"), qDtySum->value(r, QStringLiteral("CNT")));
    row.insert(QStringLiteral("COST"), qDtySum->value(r, QStringLiteral("COST")));
    row.insert(QStringLiteral("VAT"), qDtySum->value(r, QStringLiteral("VAT")));
    row.insert(QStringLiteral("NSANGHO"), cut("NSANGHO", 35));
    row.insert(QStringLiteral("NBSINSNO"), cut("NBSINSNO", 14));
    row.insert(QStringLiteral("GCD"), qDtySum->value(r, QStringLiteral("GCD")));
    row.insert(QStringLiteral("NUPTEA"), cut("NUPTEA", 25));
    row.insert(QStringLiteral("NUPJONG"), cut("NUPJONG", 25));
    cDtySum->appendRecord(row);
  }
  // Positions the cursor on the first copied row, once all rows are in and before controls are
  // re-enabled.
  cDtySum->first();
  cDtySum->enableControls();
}

Dataset* MakeSupplierListDataset(Database* db, QObject* parent) {
  auto* qPUser = new Dataset(QStringLiteral("qPUser"), db, parent);
  qPUser->setSql(QStringLiteral("select * from PUSER order by HCD"));
  qPUser->addCalculatedField(NumberFieldDef("OdrNo", FieldType::Integer),
                             [](const DatasetRow& r) { return r.recNo(); });
  qPUser->addCalculatedField(NumberFieldDef("dOnOff", FieldType::Boolean), [](const DatasetRow& r) {
    const QVariant d = r.value(QStringLiteral("DJUSER"));
    // Only a DJUSER of exactly 1 is on; null and every other value read as off.
    return !d.isNull() && d.toInt() == 1;
  });
  return qPUser;
}
