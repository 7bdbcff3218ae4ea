#include "app/termination.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <ibase.h>

namespace {

QPointer<QWidget>& target() {
  static QPointer<QWidget> window;
  return window;
}

// On the interface thread: the windows open over the main window are closed
// first (as their close buttons would), then the main window.
void closeProgram() {
  QWidget* window = target();
  if (!window) return;
  for (int i = 0; i < 16; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window) break;
    modal->close();
    if (modal->isVisible()) break;  // it keeps itself open: the main window closes anyway
  }
  window->close();
}

// Runs on the client library's own shutdown thread: the close is queued to
// the interface thread.
int onShutdown(const int reason, const int /*mask*/, void* /*arg*/) {
  if (reason != fb_shutrsn_signal) return 0;
  QWidget* window = target();
  if (!window) return 0;  // no main window any more
  QMetaObject::invokeMethod(window, &closeProgram, Qt::QueuedConnection);
  // The library goes on with its own shutdown: refusing it leaves its engine
  // half stopped, and closing the connection then never returns.
  return 0;
}

}  // namespace

void CloseMainWindowOnTermination(QWidget* mainWindow) {
  target() = mainWindow;
  static bool registered = false;
  if (registered) return;
  ISC_STATUS_ARRAY status = {};
  fb_shutdown_callback(status, onShutdown, fb_shut_confirmation, nullptr);
  registered = status[1] == 0;
}
