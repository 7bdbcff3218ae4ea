/*
 * Gives the program and the updater their shared hand-over: registry values are read and written
 * in one section of the key-value file, the started mark is written only while the previous-files
 * folder exists, and the update report is read once and then blanked.
 */
#include "updater/update_handover.h"

#include <QFileInfo>

#include "common/atomic_file.h"
#include "common/program_folder.h"
#include "common/settings.h"

QString ReadRegistryValue(const QString& name) {
  return IniReadString(kRegistryFile, kRegistrySection, name, QString());
}

bool WriteRegistryValue(const QString& name, const QString& value) {
  return IniWriteString(kRegistryFile, kRegistrySection, name, value);
}

// Refuses empty, ".", "..", either slash and NUL, so a name read from a file can only point at an
// entry directly inside the program folder.
bool IsBareFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

void MarkProgramStarted() {
  const QFileInfo folder(ProgramPath(kPreviousFolder));
  // The mark is written only when the previous-files folder is a real folder and not a symbolic
  // link.
  if (folder.isDir() && !folder.isSymLink()) WriteFileAtomically(ProgramPath(kStartedMark), QByteArray());
}

bool WriteUpdateReport(const QString& text) {
  // One line of the file: line breaks become blanks.
  QString line = text;
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // simplified() also trims and collapses runs of blanks, so "a\n\nb " is stored as "a b".
  return WriteRegistryValue(kRegUpdateResult, line.simplified());
}

QString TakeUpdateReport() {
  IniDocument registry(kRegistryFile);
  if (!registry.hasKey(kRegistrySection, kRegUpdateResult)) return {};
  const QString text = registry.readString(kRegistrySection, kRegUpdateResult, QString());
  // An empty value counts as no report.
  if (text.isEmpty()) return {};
  // The key is blanked rather than removed, so the next call finds it empty and returns nothing.
  registry.writeString(kRegistrySection, kRegUpdateResult, QString());
  registry.save();
  return text;
}
