#include "registers/register_wiring.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>

#include "registers/bas_untf.h"
#include "registers/sub_untf.h"

void ConnectRegisterWindows(QWidget* mainWindow, QAction* pusermnu, QAction* custmnu, QAbstractButton* custmBtn) {
  QPointer<QWidget> main(mainWindow);
  if (pusermnu) QObject::connect(pusermnu, &QAction::triggered, mainWindow, [main] { OpenSupplierRegister(main); });
  if (custmnu) QObject::connect(custmnu, &QAction::triggered, mainWindow, [main] { OpenPartnerRegister(main); });
  if (custmBtn)
    QObject::connect(custmBtn, &QAbstractButton::clicked, mainWindow, [main] { OpenPartnerRegister(main); });
  InstallPartnerPicker();
}
