#include "registers/supplier_choice.h"

#include <QComboBox>
#include <QLabel>

#include "common/settings_keys.h"
#include "registers/partner_sql.h"
#include "store/data_module.h"
#include "store/supplier.h"
#include "widgets/interaction.h"

void SelectSupplierByName(const QString& sangho) {
  int hcd = 0;
  try {
    hcd = SupplierHcdByName(*Bsf()->iDatabase, sangho);
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return;
  }
  SetCurrentSupplierHcd(hcd);
  Reported(LoadSupplierIdentity(hcd));
}

void OpenSupplierChoice(QComboBox* choice, QLabel* label) {
  Database& db = *Bsf()->iDatabase;
  QStringList names;
  try {
    names = SupplierNames(db);
    if (names.size() < 2) {
      choice->hide();
      if (label) label->hide();
      const int hcd = db.scalar(QStringLiteral("select MAX(HCD) from PUSER")).toInt();
      SetCurrentSupplierHcd(hcd);
      Reported(LoadSupplierIdentity(hcd));
      return;
    }
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return;
  }
  choice->show();
  if (label) label->show();
  const int hcd = ReloadCurrentSupplierHcd();
  const QSignalBlocker block(choice);
  choice->clear();
  choice->addItems(names);
  QString current;
  try {
    current = SupplierNameByHcd(db, hcd);
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
  }
  choice->setCurrentIndex(choice->findText(current));
  SelectSupplierByName(choice->currentText());
}

void CloseSupplierChoice() { cfg::Write(cfg::PUSERCD, CurrentSupplierHcd()); }
