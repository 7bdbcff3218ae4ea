#include <QApplication>
#include <cstdio>

#include "app/batch_commands.h"
#include "app/program.h"

namespace {

// A batch command's stderr carries only its own one-line message: Qt's
// notes about the session (no runtime folder, no display) are dropped.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::abort();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (IsBatchCommand(arguments)) {
    // A batch command shows no window and runs on a machine without a display.
    qInstallMessageHandler(QuietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBatchCommand(arguments);
  }
  QApplication app(argc, argv);
  // "Vistrel FILE ...": the desktop hands over document files. Qt's own
  // options are gone from the arguments by now; other options are ignored.
  QStringList files;
  for (const QString& arg : QCoreApplication::arguments().mid(1))
    if (!arg.startsWith(QLatin1Char('-'))) files << arg;
  return RunProgram(files);
}
