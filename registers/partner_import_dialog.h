#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

#include "registers/partner_import.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The preview of a partner import (거래업체 → 가져오기): the table's rows
// under a choice of field per column (guessed from the headings, changeable),
// the side of rows without one, the owner of the new partners (shown while
// there are two or more suppliers, as in the partner dialog), and for every
// row what the import will do with it. "가져오기" stores the good rows in one
// write and reports what was stored and what was skipped; the dialog is then
// accepted. Made with the database and the table; binds its widgets to the
// window-free import (registers/partner_import.h).
class TPartnerImportDialog : public QDialog {
 public:
  TPartnerImportDialog(QWidget* parent, Database& db, QList<QStringList> rows, const QStringList& supplierNames);

  QList<QComboBox*> columnChoices;  // one per column of the table
  QComboBox* sideChoice;            // 구분이 없는 행: 매출, 매입, 공통
  QComboBox* ownerChoice;           // 사용업체 (hidden with fewer than two suppliers)
  QTableWidget* grid;               // the rows; the first column says what happens to each
  QLabel* summary;
  QPushButton* importBtn;
  QPushButton* cancelBtn;

  // The rows as last checked.
  const QList<ImportRow>& checkedRows() const { return checked_; }

 private:
  void recheck();
  void importRows();
  ColumnGuess columns() const;

  Database& db_;
  QList<QStringList> rows_;
  int headingRow_ = -1;
  QList<ImportRow> checked_;
};

// The rows the preview shows; the import takes every row.
inline constexpr int kImportPreviewRows = 500;
