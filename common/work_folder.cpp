#include "common/work_folder.h"

#include <QDir>
#include <QFileInfo>

#include "common/cp949.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"

namespace {

QString withSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// A path as an absolute one; relative paths count from the program folder.
QString absoluteFromProgramFolder(const QString& path) {
  if (QDir::isAbsolutePath(path)) return QDir::cleanPath(path);
  return QDir::cleanPath(ProgramFolder() + path);
}

bool ensureFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return true;
  QDir().mkpath(folder);
  return QFileInfo(folder).isDir();
}

QString defaultWorkFolder() { return ProgramPath(QStringLiteral("WorkData/")); }

}  // namespace

QString WorkFolder() {
  QString folder = cfg::Read(cfg::wPath, QString()).trimmed();
  if (folder.isEmpty()) {
    folder = defaultWorkFolder();
    // A program folder the settings file cannot hold as it is would come
    // back as another folder: it is used without being remembered.
    if (cp949::HoldsAsIs(folder)) cfg::Write(cfg::wPath, folder);
  }
  folder = withSlash(absoluteFromProgramFolder(folder));
  if (ensureFolder(folder)) return folder;
  const QString fallback = defaultWorkFolder();
  ensureFolder(fallback);
  return fallback;
}

bool RememberWorkFolder(const QString& fileName) {
  if (fileName.trimmed().isEmpty()) return false;
  const QString folder = withSlash(QFileInfo(absoluteFromProgramFolder(fileName)).absolutePath());
  // Never "Caf?": a folder the settings file cannot hold as it is stays
  // unremembered and the previous one stays.
  if (!cp949::HoldsAsIs(folder)) return false;
  if (!ensureFolder(folder)) return false;
  return cfg::Write(cfg::wPath, folder);
}
