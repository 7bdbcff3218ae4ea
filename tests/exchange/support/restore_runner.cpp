// A copy of the program that restores the work data and is killed at a
// chosen step of the swap, for the tests of a restore cut off by a power cut:
// it connects the data module to the program folder's database, restores
// from the archive and, when the restore reaches STEP, kills itself with
// SIGKILL. Exits 0 when the restore was done (STEP never reached), 1 when it
// was refused (the notice on stderr), 64 on wrong arguments.
//
//   RestoreRunnerForTests PROGRAM_FOLDER ARCHIVE STEP
#include <QApplication>
#include <csignal>
#include <cstring>
#include <iostream>

#include "common/program_folder.h"
#include "exchange/backup_restore.h"
#include "store/data_module.h"
#include "widgets/unattended.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::cerr << "usage: RestoreRunnerForTests PROGRAM_FOLDER ARCHIVE STEP\n";
    return 64;
  }
  Unattended unattended;
  SetUi(&unattended);
  SetProgramFolder(args.at(1));
  TBsf bsf;
  if (!bsf.connectDatabase(ProgramPath(QStringLiteral("DbData/vistrel.gdb")))) {
    std::cerr << bsf.lastError().toStdString() << '\n';
    return 1;
  }
  const QByteArray killAt = args.at(3).toUtf8();
  SetRestoreStepHookForTests([killAt](const char* step) {
    if (killAt == step) ::raise(SIGKILL);
  });
  const Outcome outcome = RestoreWorkData(&bsf, args.at(2));
  if (!outcome) {
    std::cerr << outcome.notice.text.toStdString() << '\n';
    return 1;
  }
  return 0;
}
