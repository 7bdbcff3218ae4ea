#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

// Works the next modal window that a component shows by itself (components
// run their own dialogs, outside the program's runModal seam). Made before
// the call that shows the window, it watches for the window while the call
// runs its event loop; the work function must close the window (if it does
// not, the window is rejected afterwards). The watch lives as long as the
// object: when it goes out of scope its work must have run, or the test
// fails ("no modal window appeared"), and its timer goes with it, so that
// nothing it holds is called after the test's locals are gone.
//
//   const WhenModalAppears picker([&](QDialog* d) { ...; d->accept(); });
//   ShowSpecialCharacters();
class [[nodiscard]] WhenModalAppears {
 public:
  [[nodiscard]] explicit WhenModalAppears(std::function<void(QDialog*)> work) : work_(std::move(work)) {
    timer_->setInterval(10);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { poll(); });
    timer_->start();
  }
  WhenModalAppears(const WhenModalAppears&) = delete;
  WhenModalAppears& operator=(const WhenModalAppears&) = delete;
  ~WhenModalAppears() {
    timer_->stop();
    if (!ran_) ADD_FAILURE() << "no modal window appeared";
  }

  // Whether a window appeared and was worked.
  bool ran() const { return ran_; }

 private:
  void poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || ran_) return;
    timer_->stop();
    ran_ = true;
    const QPointer<QDialog> alive(dialog);
    work_(dialog);
    if (alive && alive->isVisible()) alive->reject();
  }

  std::function<void(QDialog*)> work_;
  std::unique_ptr<QTimer> timer_ = std::make_unique<QTimer>();
  bool ran_ = false;
};

// True while a module of that file name is mapped into this process.
inline bool ModuleMapped(const QString& fileName) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return QString::fromLocal8Bit(maps.readAll()).contains(QLatin1Char('/') + fileName);
}
