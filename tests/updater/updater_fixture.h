#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "common/settings.h"
#include "tests/support/program_fixture.h"
#include "tests/support/update_fixture.h"
#include "updater/update_handover.h"

// A program folder as an installed program leaves it: the program, its
// updater and modules, the user's database, settings, documents and backups.
// The programs are small shell scripts that say when they were started.
class UpdaterTest : public ::testing::Test {
 protected:
  static QByteArray script(const QString& body) { return "#!/bin/sh\n" + body.toUtf8() + "\n"; }
  // A program that leaves the file `mark` in its folder when it runs.
  static QByteArray programLeaving(const QString& mark) {
    return script(QStringLiteral("echo started > \"$(dirname \"$0\")/%1\"").arg(mark));
  }

  void SetUp() override {
    ASSERT_TRUE(QFile::exists(folder.file(QStringLiteral("DbData/vistrel.gdb"))));
    put(QStringLiteral("Vistrel"), programLeaving(QStringLiteral("old-started")), 0755);
    put(QStringLiteral("ZidCalc.so"), "old module", 0644);
    put(QStringLiteral("VistrelCfg.ini"), "[등록]\r\nfSangho=우리상사\r\n", 0644);
    put(QStringLiteral("WorkData/2024-001.Dy5"), "a stored document", 0644);
    put(QStringLiteral("BakUp/Vistrel7.Zip"), "a backup", 0644);
    put(QStringLiteral("dojang.bmp"), "BM seal", 0644);
  }

  void put(const QString& name, const QByteArray& bytes, int mode) {
    folder.writeBytes(name, bytes);
    QFile::setPermissions(folder.file(name), QFileDevice::Permissions(permissionsOf(mode)));
  }
  static int permissionsOf(int mode) {
    int p = 0;
    if (mode & 0400) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0100) p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & 0040) p |= QFileDevice::ReadGroup;
    if (mode & 0010) p |= QFileDevice::ExeGroup;
    if (mode & 0004) p |= QFileDevice::ReadOther;
    if (mode & 0001) p |= QFileDevice::ExeOther;
    return p;
  }

  // The archive and its signature where the program leaves them, and the
  // hand-over values it writes.
  void handOver(const QByteArray& archive, const QByteArray& signature) {
    folder.writeBytes(kUpdateArchiveName, archive);
    folder.writeBytes(kUpdateArchiveName + kSignatureSuffix, signature);
    IniDocument settings(kSettingsFile);
    settings.writeString(QStringLiteral("ZipList"), QStringLiteral("ZipName"), kUpdateArchiveName);
    settings.writeString(QStringLiteral("ZipList"), QStringLiteral("ExeName"), kProgramExeName);
    settings.writeString(QStringLiteral("ZipList"), QStringLiteral("Tempday"), QStringLiteral("2024.05.01"));
    ASSERT_TRUE(settings.save());
    ASSERT_TRUE(WriteRegistryValue(kRegIniFile, kSettingsFile));
    ASSERT_TRUE(WriteRegistryValue(kRegExeFile, folder.file(kProgramExeName)));
  }
  void handOver(const QByteArray& archive) { handOver(archive, TestSign(archive)); }

  QMap<QString, QByteArray> snapshot() const { return FolderSnapshot(folder.path()); }

  TempProgramFolder folder;
};
