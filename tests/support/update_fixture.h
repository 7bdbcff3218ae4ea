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
#include "updater/program_replace.h"
#include "updater/signature.h"
#include "updater/update_archive.h"

// Update archives for tests: zip files made member by member (names, modes,
// links, stored or compressed), signed with the test key; and a snapshot of a
// program folder to see that nothing in it changed.

struct ZipEntry {
  QString name;
  QByteArray content;
  unsigned mode = S_IFREG | 0644;  // S_IFLNK for a link (content = its target)
  bool stored = false;             // kept uncompressed
};

inline QByteArray MakeZip(const QList<ZipEntry>& entries) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.path() + QStringLiteral("/a.zip"));
  int error = 0;
  zip_t* zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return {};
  std::list<QByteArray> contents;  // libzip reads them when the archive is closed
  for (const ZipEntry& e : entries) {
    const QByteArray name = e.name.toUtf8();
    zip_int64_t index;
    if (e.name.endsWith(QLatin1Char('/'))) {
      index = zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      const QByteArray& copy = contents.emplace_back(e.content);
      zip_source_t* source = zip_source_buffer(zip, copy.constData(), zip_uint64_t(copy.size()), 0);
      index = zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8);
      if (index >= 0 && e.stored) zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (index >= 0)
      zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.mode) << 16);
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    return {};
  }
  QFile f(QFile::decodeName(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
