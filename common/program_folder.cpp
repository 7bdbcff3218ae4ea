/*
 * Works out the install and data folders, and caches the result once the application object
 * exists. A test override wins over everything else. Every accessor goes through
 * CurrentProgramFolders, so they all see the same folders.
 */
#include "common/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {
std::optional<ProgramFolders>& overrideFolders() {
  static std::optional<ProgramFolders> folders;
  return folders;
}

QString withSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}
}  // namespace

ProgramFolders ResolveProgramFolders(const QString& executableFolder, const QString& homeFolder) {
  ProgramFolders folders;
  folders.install = withSlash(QDir(executableFolder).absolutePath());
  // Only a regular file marks the package; a folder or a stray name does not.
  folders.packaged = QFileInfo(folders.install + kPackagedMark).isFile();
  // A package keeps its data below the home folder, for example "/home/u/Vistrel/". A copied
  // program uses its install folder for both roles.
  folders.data = folders.packaged ? withSlash(QDir(homeFolder).absoluteFilePath(kUserDataFolderName)) : folders.install;
  return folders;
}

ProgramFolders CurrentProgramFolders() {
  if (overrideFolders()) return *overrideFolders();
  // Resolved once the application object exists (its folder is known then).
  static std::optional<ProgramFolders> resolved;
  if (resolved) return *resolved;
  const ProgramFolders folders = ResolveProgramFolders(QCoreApplication::applicationDirPath(), QDir::homePath());
  // A result computed before the application object exists is returned but not cached, so a later
  // call resolves the folders again.
  if (QCoreApplication::instance()) resolved = folders;
  return folders;
}

QString ProgramFolder() { return CurrentProgramFolders().data; }
QString ProgramPath(const QString& relative) { return ProgramFolder() + relative; }
QString InstallFolder() { return CurrentProgramFolders().install; }
QString InstallPath(const QString& relative) { return InstallFolder() + relative; }
bool IsPackagedProgram() { return CurrentProgramFolders().packaged; }

void SetProgramFolder(const QString& folder) {
  if (folder.isEmpty()) {
    overrideFolders().reset();
    return;
  }
  const QString path = withSlash(QDir(folder).absolutePath());
  // One folder serves both roles and is marked not packaged, as for a copied program.
  overrideFolders() = ProgramFolders{path, path, false};
}

void SetProgramFolders(const ProgramFolders& folders) {
  // Slashes are added here so that the stored folders keep the trailing-slash rule.
  overrideFolders() = ProgramFolders{withSlash(folders.install), withSlash(folders.data), folders.packaged};
}
