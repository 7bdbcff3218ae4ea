// Times the start of the windows on a benchmark database, as the program
// starts: the main window made and shown, the 700 ms wait of its start-up
// timer, then the database start-up (connect, the checks of the file's
// layout, the index statistics refresh) until the commands of the books are
// enabled and a click made during the wait runs:
//   bench_startup DATABASE [steps]
// prints, in ms: from the process's start to the window shown, to the end of
// the wait, to the books open (commands enabled), and what comes after the
// wait (the database start-up and the commands released); with "steps", the
// database start-up's steps one by one instead. One start a
// process; run it several times (bench/README.md). Runs headless with
// QT_QPA_PLATFORM=offscreen.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <ctime>

#include "app/mainf.h"
#include "app/shell_hooks.h"
#include "bench/process_figures.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "store/database_startup.h"

namespace {

// ms since this process started (its start time in /proc is in clock ticks
// since boot).
double sinceProcessStart() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  const double startTicks = fields.value(19).toDouble();  // field 22 of the line
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  return (boot.tv_sec * 1e3 + boot.tv_nsec / 1e6) - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTextStream out(stdout);
  if (app.arguments().size() < 2) {
    out << "usage: bench_startup DATABASE\n";
    return 2;
  }
  const QString database = QFileInfo(app.arguments().at(1)).absoluteFilePath();
  // A program folder of its own whose books are the benchmark database.
  QTemporaryDir folder;
  QDir(folder.path()).mkpath(QStringLiteral("DbData"));
  if (!QFile::link(database, folder.filePath(QStringLiteral("DbData/vistrel.gdb")))) {
    out << "cannot link " << database << "\n";
    return 1;
  }
  SetProgramFolder(folder.path());
  cfg::Write(cfg::PUSERCD, 1);

  if (app.arguments().value(2) == QLatin1String("steps")) {
    TBsf bsf;
    QElapsedTimer t;
    t.start();
    auto lap = [&](const char* what) {
      out << what << " " << t.nsecsElapsed() / 1e6 << " ms  ";
      t.restart();
    };
    if (ConnectBooks(&bsf, ReadDatabaseLocation()) != BooksConnection::Connected) {
      out << "cannot connect: " << bsf.lastError() << "\n";
      return 1;
    }
    lap("connect");
    HasCurrentLayout(bsf.iDatabase);
    lap("layout");
    CreateMissingIndexes(bsf.iDatabase);
    lap("indexes");
    RefreshIndexStatistics(bsf.iDatabase);
    lap("statistics");
    bool due = false;
    Version61ConversionDue(&bsf, &due);
    lap("conversion check");
    out << "\n";
    return 0;
  }

  double waitEnded = 0, startupDone = 0, opened = 0, clickRan = 0;
  const auto startup = Shell().databaseStartup;
  Shell().databaseStartup = [&] {
    waitEnded = sinceProcessStart();
    startup();
    startupDone = sinceProcessStart();
  };

  Tmainf mainf;
  TBsf bsf;
  // A click on the tax-invoice button during the wait (the ledger itself is
  // another benchmark): it runs once the books are open.
  QObject::connect(mainf.Vistrel, &QToolButton::clicked, [&] { clickRan = sinceProcessStart(); });
  bool connected = false;
  QObject::connect(&mainf, &Tmainf::startedUp, [&] {
    opened = sinceProcessStart();
    connected = bsf.isConnected();
    QTimer::singleShot(0, &app, [&] { QTimer::singleShot(0, &app, &QApplication::quit); });
  });
  mainf.show();
  const double shown = sinceProcessStart();
  QTimer::singleShot(100, &mainf, [&] {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), mainf.Vistrel->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), mainf.Vistrel->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(mainf.Vistrel, &press);
    QApplication::sendEvent(mainf.Vistrel, &release);
  });
  app.exec();
  if (!connected) {
    out << "the books did not open: " << bsf.lastError() << "\n";
    return 1;
  }
  out << QStringLiteral(
             "shown %1  wait ended %2  books open %3  clicked command ran %4  after the wait %5 "
             "(database start-up %6)  peak %7 MB\n")
             .arg(shown, 0, 'f', 1)
             .arg(waitEnded, 0, 'f', 1)
             .arg(opened, 0, 'f', 1)
             .arg(clickRan, 0, 'f', 1)
             .arg((clickRan > 0 ? clickRan : opened) - waitEnded, 0, 'f', 1)
             .arg(startupDone - waitEnded, 0, 'f', 1)
             .arg(memoryMb("VmHWM"), 0, 'f', 0);
  return 0;
}
