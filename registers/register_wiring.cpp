/*
 * Connects the main window's two register menu items and its partner button to the register
 * openers, skipping any that is null, and then installs the partner picker.
 */
#include "registers/register_wiring.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>

#include "registers/bas_untf.h"
#include "registers/sub_untf.h"

void ConnectRegisterWindows(Session& session, QWidget* mainWindow, QAction* pusermnu, QAction* custmnu,
                            QAbstractButton* custmBtn) {
  // If the main window is gone when a handler runs, this guarded pointer hands the opener null.
  QPointer<QWidget> main(mainWindow);
  if (pusermnu)
    QObject::connect(pusermnu, &QAction::triggered, mainWindow,
                     [&session, main] { OpenSupplierRegister(session, main); });
  if (custmnu)
    QObject::connect(custmnu, &QAction::triggered, mainWindow,
                     [&session, main] { OpenPartnerRegister(session, main); });
  if (custmBtn)
    QObject::connect(custmBtn, &QAbstractButton::clicked, mainWindow,
                     [&session, main] { OpenPartnerRegister(session, main); });
  InstallPartnerPicker();
}
