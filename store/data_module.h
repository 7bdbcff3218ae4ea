#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "store/database_location.h"
#include "store/dataset.h"
#include "store/fb_database.h"
#include "store/table_cursor.h"

// The data module: the one connection and transaction of the program and the
// datasets the windows share. Windows close a dataset, replace its SQL text
// and reopen it; the initial texts below are where each starts.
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
  Dataset* TDtyBilFt;      // document headers: "Select * from DutyFlst Order By mDay, nSangho, fCd"
                           //   + mSumMny, gTg, mTg, mTax
  Dataset* qCustm;         // partners: "select * from customer order by nSangho, MCD"
  TableCursor* TDtyBilSt;  // appending document lines to DUTYSLST
  Dataset* qDtyBilSt;      // document lines: "Select * from DutySlst order by SCD, ORDERF"
  Dataset* qDtySum;        // per-partner totals (SQL replaced before opening)
                           //   + oSANGHO/oUPTEA/oUPJOG (cstmlist), wSANGHO/wUPTEA/wUPJOG (wstmlist),
                           //   NSANGHO/NUPTEA/NUPJONG (register first, else documents)
  Dataset* cDtySum;        // in-memory summary: CNT, COST, VAT, NSANGHO, NBSINSNO, GCD,
                           //   NUPTEA, NUPJONG + mEtc, mGbn, sNo
  Dataset* qPUser;         // suppliers: "select * from PUSER order by HCD" + OdrNo, dOnOff
  Dataset* qDimg;          // "SELECT DJIMG FROM PUSER order by HCD"
  Dataset* cstmlist;       // partner identity from the register
  Dataset* wstmlist;       // partner identity as written on documents
  Dataset* QTmp;           // scratch query

  // Grid views of the datasets with all their fields (windows choose their
  // columns with setColumns).
  DatasetModel* DtyBilFt;
  DatasetModel* dCustm;
  DatasetModel* dtySum;
  DatasetModel* dPUser;

  // Fills cDtySum from the open qDtySum (the provider): the eight stored
  // fields of every row, in order; cDtySum is emptied first.
  void FillDtySum();

 private:
  void setUpDatasets();
  // The ledger's header query TDtyBilFt with its calculated fields.
  void setUpLedgerQuery();
  // The summary by partner: the partner and document name lists, the
  // grouping query qDtySum and the in-memory cDtySum it fills.
  void setUpSummaryQueries();
  // The supplier register's qPUser and the seal picture query qDimg.
  void setUpSupplierQueries();
  std::unique_ptr<Database> database_;
};

// The one instance; nullptr before it is created and after it is destroyed.
TBsf* Bsf();
