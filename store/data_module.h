#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "store/database_location.h"
#include "store/dataset.h"
#include "store/fb_database.h"
#include "store/list_datasets.h"

// The data module: the one connection and transaction of the program and the
// datasets the windows share. Windows close a dataset, replace its SQL text
// and reopen it; the initial texts below are where each starts. A query only
// one function needs is that function's own Dataset on iDatabase.
class TBsf : public QObject {
  Q_OBJECT
 public:
  // Creates the module and registers it as the one instance; does not connect.
  explicit TBsf(QObject* parent = nullptr);
  ~TBsf() override;

  // The connection (iTransaction is its one transaction: inTransaction(),
  // startTransaction(), commit(), rollback()).
  Database* iDatabase;

  bool connectDatabase(const QString& path);  // false with lastError() set
  // Only the embedded engine; false with lastError() set.
  bool connectEmbeddedDatabase(const QString& path);
  // The database on a Firebird server of the office network; false with
  // lastError() set (the engine's message).
  bool connectServerDatabase(const DatabaseLocation& location);
  bool isConnected() const;
  void disconnectDatabase();  // closes every dataset first
  QString lastError() const { return iDatabase->lastError(); }
  void closeAllDatasets();

  // Datasets (all on iDatabase).
  Dataset* TDtyBilFt;  // document headers: "Select * from DutyFlst Order By mDay, nSangho, fCd"
                       //   + mSumMny, gTg, mTg, mTax
  Dataset* qCustm;     // partners: "select * from customer order by nSangho, MCD"
  Dataset* cDtySum;    // in-memory summary (MakeSummaryDataset, store/list_datasets.h)

 private:
  void setUpDatasets();
  // The ledger's header query TDtyBilFt with its calculated fields.
  void setUpLedgerQuery();
  std::unique_ptr<Database> database_;
};

// The one instance; nullptr before it is created and after it is destroyed.
TBsf* Bsf();
