#include "common/input_method.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QInputMethod>

void SwitchInputMethodToHangul() {
  const QByteArray module = qgetenv("QT_IM_MODULE");
  if (module != "fcitx" && module != "fcitx5") return;
  QDBusMessage activate =
      QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                     QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("Activate"));
  activate.setAutoStartService(false);
  QDBusConnection::sessionBus().send(activate);
}

void CommitComposition() {
  // Input methods differ in which of the two hands the composition over
  // (ibus on commit, fcitx5 on reset); the other then finds nothing left.
  QGuiApplication::inputMethod()->commit();
  QGuiApplication::inputMethod()->reset();
}
