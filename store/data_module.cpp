/*
 * Builds the program's single data module. The constructor creates the owned Database, creates
 * each shared Dataset on it, and only then publishes the instance through Bsf(). Every connect
 * method first goes through disconnectDatabase, so the datasets are closed before the old
 * attachment is dropped; the destructor does the same. TDtyBilFt gets calculated fields here,
 * which Dataset computes per row from the stored columns COST, VAT, GCD, TG and ETAX.
 */
#include "store/data_module.h"

#include "store/document_codes.h"

namespace {

// Set last in the constructor. The destructor clears it only while it still points at that object,
// so destroying an older module leaves a newer registration in place.
TBsf* gInstance = nullptr;

}  // namespace

TBsf* Bsf() { return gInstance; }

TBsf::TBsf(QObject* parent) : QObject(parent), database_(std::make_unique<Database>()) {
  setObjectName(QStringLiteral("Bsf"));
  // A plain alias of the owned database_. The datasets and callers use this pointer, not the
  // unique_ptr.
  iDatabase = database_.get();
  setUpDatasets();
  // Published only after the datasets exist, so Bsf() never hands out a module whose dataset
  // pointers are still unset.
  gInstance = this;
}

TBsf::~TBsf() {
  if (gInstance == this) gInstance = nullptr;
  disconnectDatabase();
}

void TBsf::setUpDatasets() {
  Database* db = iDatabase;
  setUpLedgerQuery();

  qCustm = new Dataset(QStringLiteral("qCustm"), db, this);
  qCustm->setSql(QStringLiteral("select * from customer order by nSangho, MCD"));

  cDtySum = MakeSummaryDataset(this);
}

void TBsf::setUpLedgerQuery() {
  TDtyBilFt = new Dataset(QStringLiteral("TDtyBilFt"), iDatabase, this);
  TDtyBilFt->setSql(QStringLiteral("Select * from DutyFlst Order By mDay, nSangho, fCd"));
  TDtyBilFt->setDisplayFormat(QStringLiteral("COST"), kMoneyDisplayFormat);
  TDtyBilFt->setDisplayFormat(QStringLiteral("VAT"), kMoneyDisplayFormat);
  TDtyBilFt->addCalculatedField(NumberFieldDef("mSumMny", FieldType::Currency, kMoneyDisplayFormat),
                                [](const DatasetRow& r) {
                                  // COST and VAT each pass through MoneyFromDouble before they are
                                  // added, and the sum goes back through MoneyToDouble for the
                                  // Currency field.
                                  return MoneyToDouble(MoneyFromDouble(r.number(QStringLiteral("COST"))) +
                                                       MoneyFromDouble(r.number(QStringLiteral("VAT"))));
                                });
  TDtyBilFt->addCalculatedField(TextFieldDef("gTg", 4), [](const DatasetRow& r) {
    const QVariant g = r.value(QStringLiteral("GCD"));
    if (g.isNull()) return QString();
    // A null GCD, or a code StoredCode does not map to a direction, shows as empty text.
    const std::optional<TradeDirection> direction = StoredCode<TradeDirection>(g.toInt());
    if (direction == TradeDirection::Purchase) return QStringLiteral("매입");
    if (direction == TradeDirection::Sales) return QStringLiteral("매출");
    return QString();
  });
  TDtyBilFt->addCalculatedField(TextFieldDef("mTg", 2), [](const DatasetRow& r) {
    const QVariant t = r.value(QStringLiteral("TG"));
    return !t.isNull() && StoredCode<DocumentKind>(t.toInt()) == DocumentKind::TaxInvoiceWithStatement
               ? QStringLiteral("◎")
               : QString();
  });
  TDtyBilFt->addCalculatedField(TextFieldDef("mTax", 2), [](const DatasetRow& r) {
    const QVariant e = r.value(QStringLiteral("ETAX"));
    if (e.isNull()) return QString();
    const std::optional<EtaxMark> mark = StoredCode<EtaxMark>(e.toInt());
    if (mark == EtaxMark::Marked) return QStringLiteral("√");
    if (mark == EtaxMark::Locked) return QStringLiteral("●");
    return QString();
  });
}

bool TBsf::connectDatabase(const QString& path) {
  disconnectDatabase();
  return iDatabase->connect(path);
}

bool TBsf::connectEmbeddedDatabase(const QString& path) {
  disconnectDatabase();
  return iDatabase->connectEmbedded(path);
}

bool TBsf::connectServerDatabase(const DatabaseLocation& location) {
  disconnectDatabase();
  return iDatabase->connectServer(location.path, location.host, location.port);
}

bool TBsf::isConnected() const { return iDatabase->isConnected(); }

void TBsf::closeAllDatasets() {
  // The list is fixed to the three datasets made in setUpDatasets. A dataset added to the module
  // must be added here too, or it stays open across a reconnect.
  for (Dataset* ds : {TDtyBilFt, qCustm, cDtySum}) ds->close();
}

void TBsf::disconnectDatabase() {
  closeAllDatasets();
  iDatabase->disconnect();
}
