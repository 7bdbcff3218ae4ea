#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

// Works the next modal window that a component shows by itself (components
// run their own dialogs, outside the program's runModal seam). The work
// function must close the window; if it does not, it is rejected afterwards.
// A window that never appears fails the test after five seconds.
inline void WhenModalAppears(std::function<void(QDialog*)> work) {
  auto* timer = new QTimer;
  auto ticks = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, work] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (++*ticks > 500) {
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "no modal window appeared";
      }
      return;
    }
    timer->stop();
    timer->deleteLater();
    work(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  timer->start();
}

// True while a module of that file name is mapped into this process.
inline bool ModuleMapped(const QString& fileName) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return QString::fromLocal8Bit(maps.readAll()).contains(QLatin1Char('/') + fileName);
}
