#pragma once
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <list>

#include "tests/support/update_test_key.h"
#include "tests/support/zip_maker.h"
#include "updater/program_replace.h"
#include "updater/signature.h"
#include "updater/update_archive.h"

// Update archives for tests: zip files made member by member
// (tests/support/zip_maker.h) with the version member, signed with the test
// key; and a snapshot of a program folder to see that nothing in it changed.

// The installed version the tests set, and an update's version newer than
// it (the member every update archive carries).
inline const QString kTestInstalledVersion = QStringLiteral("8.0.1");
inline const QString kTestNewVersion = QStringLiteral("8.0.2");
inline ZipEntry VersionEntry(const QString& version) {
  return {QStringLiteral("Vistrel.version"), version.toLatin1() + "\n"};
}
// An update archive: the entries and the version member.
inline QByteArray MakeUpdate(QList<ZipEntry> entries, const QString& version = kTestNewVersion) {
  entries << VersionEntry(version);
  return MakeZip(entries);
}

inline QByteArray TestSign(const QByteArray& bytes) { return SignEd25519(TestOnlyUpdateSigningSeed(), bytes); }

// Every file and folder under root (hidden ones too) with its bytes and mode.
inline QMap<QString, QByteArray> FolderSnapshot(const QString& root) {
  QMap<QString, QByteArray> out;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    const QString relative = QDir(root).relativeFilePath(path);
    QByteArray value = QByteArray::number(uint(info.permissions()), 16) + ':';
    if (info.isDir()) {
      value += "<folder>";
    } else {
      QFile f(path);
      if (f.open(QIODevice::ReadOnly)) value += f.readAll();
    }
    out.insert(relative, value);
  }
  return out;
}

// The names that differ between two snapshots, for failure messages.
inline QString SnapshotDifference(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after) {
  QStringList out;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (!after.contains(it.key()))
      out << QStringLiteral("-") + it.key();
    else if (after.value(it.key()) != it.value())
      out << QStringLiteral("~") + it.key();
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (!before.contains(it.key())) out << QStringLiteral("+") + it.key();
  return out.join(QLatin1Char(' '));
}

// An updater killed (SIGKILL) while it installs archive into programFolder:
// after `replaced` files (0: once the journal is written, before the first
// file), or with -1 once the update is installed, before the previous files
// go. True when the updating process died by the kill.
inline bool KillUpdaterAt(const QString& programFolder, const QByteArray& archive, int replaced) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    UpdateArchive zip(archive);
    QList<UpdateMember> members;
    QString error;
    if (!zip.members(&members, &error)) ::_exit(2);
    ProgramReplacement replacement(programFolder);
    replacement.afterFileForTests = [replaced](int n) {
      if (n == replaced) ::raise(SIGKILL);
    };
    if (!replacement.apply(zip, members, &error)) ::_exit(3);
    ::raise(SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
