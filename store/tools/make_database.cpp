// Makes the delivered empty database from the schema script, only when the
// database file is absent:  make_database SCRIPT DATABASE
// The file is built under a temporary name and renamed when complete, so an
// interrupted build never leaves a half-made database behind.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include "common/private_folder.h"
#include "store/schema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream err(stderr);
  if (args.size() != 3) {
    err << "usage: make_database SCRIPT DATABASE\n";
    return 2;
  }
  const QString scriptPath = args.at(1);
  const QString target = QFileInfo(args.at(2)).absoluteFilePath();
  if (QFileInfo::exists(target)) return 0;
  QFile file(scriptPath);
  if (!file.open(QIODevice::ReadOnly)) {
    err << "cannot read " << scriptPath << "\n";
    return 1;
  }
  const QString script = QString::fromUtf8(file.readAll());
  // A build may run where the user's runtime and cache folders are not
  // there or not writable: the engine's lock files then go to a private
  // temporary folder of this run (a name nobody can take first).
  QTemporaryDir lockFolder;
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && !EngineLockFolderRefusal().isEmpty() && lockFolder.isValid())
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder.path()));
  const QString temporary = target + QStringLiteral(".part") + QString::number(getpid());
  QFile::remove(temporary);
  QString error;
  if (!CreateDatabaseFromScript(temporary, script, &error)) {
    err << "cannot create the database: " << error << "\n";
    return 1;
  }
  if (!QFile::rename(temporary, target)) {
    QFile::remove(temporary);
    if (QFileInfo::exists(target)) return 0;  // made meanwhile by a parallel build
    err << "cannot rename " << temporary << " to " << target << "\n";
    return 1;
  }
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  return 0;
}
