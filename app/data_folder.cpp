#include "app/data_folder.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "common/atomic_file.h"
#include "common/system_error.h"

namespace {

bool isDanglingLink(const QString& path) {
  const QFileInfo info(path);
  return info.isSymLink() && !info.exists();
}

// The folder made private when missing; a folder (or a link to one) that is
// there already is left as it is.
QString makeFolder(const QString& path) {
  if (isDanglingLink(path)) return kDanglingLinkText.arg(path, QFileInfo(path).symLinkTarget());
  const QFileInfo info(path);
  if (info.exists()) return info.isDir() ? QString() : kNotAFolderText.arg(path);
  if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
    return kFolderNotMadeText.arg(path, SystemErrorText(errno));
  return QString();
}

// A kept database of a restore or a restore's work folder.
bool restoreTracesIn(const QString& folder) {
  const QDir dir(folder);
  const QStringList kept =
      dir.entryList({QStringLiteral("vistrel-before-restore-*.gdb")}, QDir::Files | QDir::Hidden | QDir::System);
  const QStringList work = dir.entryList({QStringLiteral(".vistrel-restore-*")},
                                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  return !kept.isEmpty() || !work.isEmpty();
}

}  // namespace

QString PrepareDataFolder(const ProgramFolders& folders) {
  if (!folders.packaged) return QString();
  const QString data = QDir::cleanPath(folders.data);
  // Every name is checked before the first one is made.
  for (const QString& name :
       {QString(), QStringLiteral("/DbData"), QStringLiteral("/WorkData"), QStringLiteral("/BakUp"),
        QStringLiteral("/DbData/vistrel.gdb"), QStringLiteral("/VistrelCfg.ini")}) {
    const QString path = data + name;
    if (isDanglingLink(path)) return kDanglingLinkText.arg(path, QFileInfo(path).symLinkTarget());
  }
  const QString database = data + QStringLiteral("/DbData/vistrel.gdb");
  const QFileInfo databaseInfo(database);
  const bool databaseThere = databaseInfo.exists() || databaseInfo.isSymLink();
  if (!databaseThere && restoreTracesIn(data + QStringLiteral("/DbData"))) return kRestoreTracesText.arg(database);

  // The template is read before anything is made.
  QByteArray bytes;
  if (!databaseThere) {
    const QString source = folders.install + kDatabaseTemplate;
    QFile templateFile(source);
    if (!templateFile.open(QIODevice::ReadOnly)) return kTemplateMissingText.arg(source);
    bytes = templateFile.readAll();
    if (bytes.isEmpty() || templateFile.error() != QFileDevice::NoError) return kTemplateMissingText.arg(source);
  }
  for (const QString& name :
       {QString(), QStringLiteral("/DbData"), QStringLiteral("/WorkData"), QStringLiteral("/BakUp")}) {
    const QString problem = makeFolder(data + name);
    if (!problem.isEmpty()) return problem;
  }
  if (databaseThere) return QString();
  // Never over a database that appeared meanwhile (a second start at the
  // same moment): the one there is kept.
  QString error;
  if (!WriteFileAtomically(database, bytes, &error, AtomicWriteOptions{.privateFile = true, .noReplace = true}) &&
      !QFileInfo::exists(database))
    return error;
  return QString();
}
