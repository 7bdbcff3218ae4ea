// UpDate: installs the update archive the program has fetched and checked,
// once the program has ended, and starts the new program (updater_run.h).
#include <QCoreApplication>

#include "updater/maker_key.h"
#include "updater/updater_run.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  UpdaterOptions options;
  options.trustedKey = UpdaterTrustedKey();
  return RunUpdater(options);
}
