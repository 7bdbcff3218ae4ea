/*
 * Keeps the session's current supplier in step with the supplier drop-down and with the setting
 * PUSERCD. On opening it either hides the drop-down and takes the largest HCD, or fills the
 * drop-down and selects the remembered supplier. Selecting a name looks up its HCD and loads that
 * supplier's identity. Database errors are reported and stop the step.
 */
#include "registers/supplier_choice.h"

#include <QComboBox>
#include <QLabel>

#include "common/settings_keys.h"
#include "registers/partner_sql.h"
#include "store/session.h"
#include "store/supplier.h"
#include "widgets/interaction.h"

void SelectSupplierByName(Session& session, const QString& sangho) {
  int hcd = 0;
  try {
    hcd = SupplierHcdByName(session.books(), sangho);
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return;
  }
  session.setSupplierHcd(hcd);
  Reported(LoadSupplierIdentity(session.books(), hcd));
}

void OpenSupplierChoice(Session& session, QComboBox* choice, QLabel* label) {
  Database& db = session.books();
  QStringList names;
  try {
    names = SupplierNames(db);
    // With no supplier at all, MAX(HCD) is NULL and toInt gives 0.
    if (names.size() < 2) {
      choice->hide();
      if (label) label->hide();
      const int hcd = db.scalar(QStringLiteral("select MAX(HCD) from PUSER")).toInt();
      session.setSupplierHcd(hcd);
      Reported(LoadSupplierIdentity(session.books(), hcd));
      return;
    }
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return;
  }
  choice->show();
  if (label) label->show();
  // The blocker keeps clear and addItems from emitting change signals.
  const int hcd = session.reloadSupplierHcd();
  const QSignalBlocker block(choice);
  choice->clear();
  choice->addItems(names);
  QString current;
  try {
    current = SupplierNameByHcd(db, hcd);
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
  }
  // When the remembered HCD has no name, or its lookup failed, findText gives -1 and the drop-down
  // shows nothing selected.
  choice->setCurrentIndex(choice->findText(current));
  // Called directly, because setting the index in code does not emit activated.
  SelectSupplierByName(session, choice->currentText());
}

void CloseSupplierChoice(const Session& session) { cfg::Write(cfg::PUSERCD, session.supplierHcd()); }
