#include "common/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overrideFolder() {
  static QString folder;
  return folder;
}

QString withSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}
}  // namespace

QString ProgramFolder() {
  if (!overrideFolder().isEmpty()) return overrideFolder();
  return withSlash(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder) {
  overrideFolder() = folder.isEmpty() ? QString() : withSlash(QDir(folder).absolutePath());
}

QString ProgramPath(const QString& relative) { return ProgramFolder() + relative; }
