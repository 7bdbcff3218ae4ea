#include "app/termination.h"

#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>

#include "widgets/unattended.h"

namespace {

QPointer<QWidget>& target() {
  static QPointer<QWidget> window;
  return window;
}

// On the interface thread: the window open on top is closed (as its close
// button would close it), and the next one only once the code that opened it
// has gone on from there (the ledger re-reads its list after the editor), so
// every window finishes its work before the one below it closes. The main
// window, with the exit sequence, closes last.
void closeProgram() {
  QWidget* window = target();
  if (!window) return;
  // The database connection is gone with the signal and the session is
  // ending: what the windows have to say on their way out (a list they can
  // no longer read) would wait for a click that never comes.
  static Unattended nobody(Unattended::Messages::Dropped);
  SetUi(&nobody);
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != window) {
    modal->close();
    // A window that keeps itself open: the main window closes anyway.
    if (!modal->isVisible()) {
      QTimer::singleShot(0, window, &closeProgram);
      return;
    }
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

// The program's own word of a signal, beside the client library's: the
// library does not always pass the signal on to its shutdown (under load a
// SIGTERM was caught and nothing followed, the program ran on with its
// database open). The handler only writes a byte to a pipe; the main
// thread reads it and closes the windows.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

void watchSignals() {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    closeProgram();
  });
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

void CloseMainWindowOnTermination(QWidget* mainWindow) {
  target() = mainWindow;
  static bool registered = false;
  if (registered) return;
  // Before the client library is loaded: it keeps a handler it finds and
  // calls it with its own.
  watchSignals();
  ISC_STATUS_ARRAY status = {};
  fb_shutdown_callback(status, onShutdown, fb_shut_confirmation, nullptr);
  registered = status[1] == 0;
}
