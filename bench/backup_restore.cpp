// Times one backup or one restore of the work data, as the backup page runs
// them, in a program folder prepared by bench/backup.sh (DbData/vistrel.gdb,
// BakUp/, the archiver module).
//   bench_backup_restore PROGRAM_FOLDER backup|restore
// Prints the milliseconds of the operation alone (connection excluded);
// a failure's message goes to stderr and the exit status is 1.
#include "exchange/backup_restore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "common/program_folder.h"
#include "store/data_module.h"
#include "widgets/unattended.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER backup|restore\n", argv[0]);
    return 2;
  }
  SetProgramFolder(QString::fromLocal8Bit(argv[1]));
  const QString mode = QString::fromLatin1(argv[2]);
  // Nobody at the screen: messages go to stderr, questions are answered Yes.
  Unattended console(Unattended::Messages::ToStandardError, true);
  SetUi(&console);
  TBsf bsf;
  if (!bsf.connectDatabase(ProgramPath(QStringLiteral("DbData/vistrel.gdb")))) {
    std::fprintf(stderr, "%s\n", qPrintable(bsf.lastError()));
    return 1;
  }
  const QString folder = ProgramPath(QStringLiteral("BakUp/"));
  QElapsedTimer timer;
  timer.start();
  Outcome outcome = Outcome::Refused(QStringLiteral("backup|restore"));
  if (mode == QLatin1String("backup"))
    outcome = BackupWorkData(&bsf, folder);
  else if (mode == QLatin1String("restore"))
    outcome = RestoreWorkData(&bsf, RestoreSourceIn(folder));
  const qint64 ms = timer.elapsed();
  bsf.disconnectDatabase();
  SetUi(nullptr);
  if (!outcome) {
    std::fprintf(stderr, "%s\n", qPrintable(outcome.notice.text));
    return 1;
  }
  if (console.told()) return 1;
  std::printf("%lld\n", static_cast<long long>(ms));
  return 0;
}
