#include <QApplication>
#include <cstdio>

#include "app/batch_commands.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/program.h"
#include "widgets/interaction.h"

namespace {

// A batch command's stderr carries only its own one-line message: Qt's
// notes about the session (no runtime folder, no display) are dropped.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::abort();
  }
}

void PrintLine(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
  if (!text.endsWith(QLatin1Char('\n'))) std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (arguments.value(0) == kVersionOption || arguments.value(0) == kHelpOption) {
    PrintLine(stdout, arguments.first() == kVersionOption ? VersionText() : HelpText());
    return 0;
  }
  if (IsBatchCommand(arguments)) {
    // A batch command shows no window and runs on a machine without a display.
    qInstallMessageHandler(QuietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const QString problem = PrepareDataFolder(CurrentProgramFolders()); !problem.isEmpty()) {
      PrintLine(stderr, problem.simplified());
      return kBatchFailed;
    }
    return RunBatchCommand(arguments);
  }
  QApplication app(argc, argv);
  if (const QString problem = PrepareDataFolder(CurrentProgramFolders()); !problem.isEmpty()) {
    ShowMessage(kDataFolderCaption, problem, MessageIcon::Warning);
    return 1;
  }
  // "Vistrel FILE ...": the desktop hands over document files. Qt's own
  // options are gone from the arguments by now; other options are ignored.
  QStringList files;
  for (const QString& arg : QCoreApplication::arguments().mid(1))
    if (!arg.startsWith(QLatin1Char('-'))) files << arg;
  return RunProgram(files);
}
