/*
 * Builds one temporary program folder per test: the constructor makes DbData, WorkData and BakUp,
 * copies the delivered database when the build produced one, then points the program folder at it.
 * The destructor body clears the program folder setting before the member QTemporaryDir removes
 * the folder. Every file path is built from path(), which ends in a slash.
 */
#include "tests/support/program_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/program_folder.h"

QString BuiltProgramFolder() { return QStringLiteral(VISTREL_PROGRAM_DIR "/"); }

TempProgramFolder::TempProgramFolder() : dir_(QDir::tempPath() + QStringLiteral("/vistrel-test-XXXXXX")) {
  QDir root(dir_.path());
  for (const char* sub : {"DbData", "WorkData", "BakUp"}) root.mkpath(QString::fromLatin1(sub));
  const QString delivered = BuiltProgramFolder() + QStringLiteral("DbData/vistrel.gdb");
  if (QFile::exists(delivered)) {
    const QString copy = path() + QStringLiteral("DbData/vistrel.gdb");
    QFile::copy(delivered, copy);
    // The copy is given owner read/write and read for group and others, whatever mode it came
    // with.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  SetProgramFolder(dir_.path());
}

TempProgramFolder::~TempProgramFolder() { SetProgramFolder(QString()); }

QString TempProgramFolder::path() const { return dir_.path() + QLatin1Char('/'); }

void TempProgramFolder::writeBytes(const QString& relative, const QByteArray& bytes) const {
  QFile f(file(relative));
  QDir().mkpath(QFileInfo(f).absolutePath());
  // Parent folders are made first, so a path such as "WorkData/a/b.bin" works; if the file cannot
  // be opened, nothing is written and nothing is reported.
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray TempProgramFolder::readBytes(const QString& relative) const {
  QFile f(file(relative));
  // A missing or unreadable file gives an empty array, just as an empty file does.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
