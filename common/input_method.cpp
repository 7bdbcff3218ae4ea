#include "common/input_method.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>

void SwitchInputMethodToHangul() {
  const QByteArray module = qgetenv("QT_IM_MODULE");
  if (module != "fcitx" && module != "fcitx5") return;
  QDBusMessage activate =
      QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                     QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("Activate"));
  activate.setAutoStartService(false);
  QDBusConnection::sessionBus().send(activate);
}
