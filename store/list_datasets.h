#pragma once
#include <QObject>

#include "store/dataset.h"

// Datasets of the lists, made with their calculated fields for whoever shows
// or fills them (the maker owns what it makes): the supplier list, and the
// summary by partner as datasets on the books - the partner identities from
// the register (cstmlist) and as written on documents (wstmlist), the
// grouping query qDtySum that looks each number up in both, and the
// in-memory summary dataset the summary window shows. Nothing here shows a
// window.

// The grouping query and the two identity lists it looks names up in, all
// on one database; the SQL texts are where each starts and are replaced
// before opening.
class PartnerSummaryQueries : public QObject {
  Q_OBJECT
 public:
  explicit PartnerSummaryQueries(Database* db, QObject* parent = nullptr);

  Dataset* cstmlist;  // partner identity from the register
  Dataset* wstmlist;  // partner identity as written on documents
  Dataset* qDtySum;   // per-partner totals
                      //   + oSANGHO/oUPTEA/oUPJOG (cstmlist), wSANGHO/wUPTEA/wUPJOG (wstmlist),
                      //   NSANGHO/NUPTEA/NUPJONG (register first, else documents)

  // Fills `summary` (made by MakeSummaryDataset) from the open qDtySum: the
  // eight stored fields of every row, in order; `summary` is emptied first.
  void FillDtySum(Dataset* summary) const;
};

// The in-memory summary dataset cDtySum: CNT, COST, VAT, NSANGHO, NBSINSNO,
// GCD, NUPTEA, NUPJONG + mEtc, mGbn, sNo.
Dataset* MakeSummaryDataset(QObject* parent);

// The supplier list qPUser: "select * from PUSER order by HCD" + OdrNo (the
// row's number in the list's order) and dOnOff (DJUSER is 1).
Dataset* MakeSupplierListDataset(Database* db, QObject* parent);
