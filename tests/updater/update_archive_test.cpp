#include "updater/update_archive.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "tests/support/update_fixture.h"
#include "updater/maker_key.h"
#include "updater/signature.h"

namespace {

TEST(UpdateSignature, TheTestKeyPairSignsAndVerifiesAndAnyChangeIsRefused) {
  ASSERT_EQ(Ed25519PublicKey(TestOnlyUpdateSigningSeed()), TestOnlyUpdatePublicKey());
  const QByteArray message("Vistrelv.zip bytes");
  const QByteArray signature = TestSign(message);
  ASSERT_EQ(signature.size(), kEd25519SignatureSize);
  EXPECT_TRUE(VerifyEd25519(TestOnlyUpdatePublicKey(), message, signature));

  QByteArray otherMessage = message;
  otherMessage[0] = 'v';
  QByteArray otherSignature = signature;
  otherSignature[10] = char(otherSignature[10] ^ 1);
  EXPECT_FALSE(VerifyEd25519(TestOnlyUpdatePublicKey(), otherMessage, signature));
  EXPECT_FALSE(VerifyEd25519(TestOnlyUpdatePublicKey(), message, otherSignature));
  EXPECT_FALSE(VerifyEd25519(MakerUpdateKey(), message, signature)) << "the maker's key never accepts a test signature";
  EXPECT_FALSE(VerifyEd25519(TestOnlyUpdatePublicKey(), message, signature.left(63)));
  EXPECT_FALSE(VerifyEd25519(TestOnlyUpdatePublicKey(), message, QByteArray()));
  EXPECT_FALSE(VerifyEd25519(QByteArray(), message, signature));
}

struct NameCase {
  const char* name;
  bool allowed;
};

TEST(UpdateMembers, OnlyProgramFilesWithPlainRelativeNamesMayBeInstalled) {
  const NameCase cases[] = {
      {"Vistrel", true},
      {"UpDate", true},
      {"ZidCalc.so", true},
      {"help/readme.txt", true},
      {"plugins/", true},
      {"도움말.txt", true},
      {"", false},
      {"/etc/passwd", false},
      {"../Vistrel", false},
      {"help/../../x", false},
      {"help/./x", false},
      {"help//x", false},
      {"./Vistrel", false},
      {"UpDate.journal", false},
      {"..", false},
      {"C:/Windows/x", false},
      {"help\\..\\x", false},
      {"a\x01"
       "b",
       false},
      {"DbData/vistrel.gdb", false},
      {"dbdata/x", false},
      {"DbData/", false},
      {"WorkData/a.Dy5", false},
      {"BakUp/Vistrel7.Zip", false},
      {"UpDate.old/Vistrel", false},
      {"VistrelCfg.ini", false},
      {"vistrelcfg.INI", false},
      {"Norvane.reg", false},
      {"Vistrelv.zip", false},
      {"Vistrelv.zip.sig", false},
      {"DtyBSum.cds", false},
      {"dojang.bmp", false},
      {"상사.bmp", false},
      {"sub/copy.gdb", false},
  };
  for (const NameCase& c : cases) {
    const QString why = RefusedMemberReason(QString::fromUtf8(c.name));
    EXPECT_EQ(why.isEmpty(), c.allowed) << c.name << " " << why.toStdString();
  }
}

const QList<ZipEntry> kProgram = {
    {"Vistrel", "new program", S_IFREG | 0755},
    {"plugins/", {}, S_IFDIR | 0755},
    {"plugins/ZidCalc.so", "new module"},
};

// The reason an archive is refused, or an empty text.
QString check(const QByteArray& archive, const QByteArray& signature, QList<UpdateMember>* members = nullptr) {
  return VerifyUpdateArchive(archive, signature, TestOnlyUpdatePublicKey(), kTestInstalledVersion, members);
}

TEST(UpdateArchive, ASignedArchiveOfProgramFilesIsAcceptedWithItsMembers) {
  const QByteArray zip = MakeUpdate(kProgram);
  ASSERT_FALSE(zip.isEmpty());
  QList<UpdateMember> members;
  ASSERT_EQ(check(zip, TestSign(zip), &members), QString());
  ASSERT_EQ(members.size(), 4);
  EXPECT_EQ(members[0].name, QStringLiteral("Vistrel"));
  EXPECT_EQ(members[3].name, QStringLiteral("Vistrel.version"));
  EXPECT_TRUE(members[0].executable);
  EXPECT_TRUE(members[1].folder);
  EXPECT_FALSE(members[2].executable);
  UpdateArchive archive(zip);
  QByteArray content;
  ASSERT_TRUE(archive.read(members[2], &content));
  EXPECT_EQ(content, QByteArray("new module"));
}

TEST(UpdateArchive, EveryFaultOfSignatureStructureOrContentIsRefused) {
  const QByteArray good = MakeUpdate(kProgram);
  QByteArray flipped = good;
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x20);
  const QByteArray truncated = good.left(good.size() - 30);

  // A stored member whose bytes were changed after packing: the archive is
  // signed as it is, so only the member's checksum tells.
  QByteArray damaged = MakeUpdate({{"Vistrel", "PROGRAM-BYTES-0123456789", S_IFREG | 0755, true}});
  const int at = damaged.indexOf("PROGRAM-BYTES");
  ASSERT_GE(at, 0);
  damaged[at] = 'X';

  const QByteArray escape = MakeUpdate({{"Vistrel", "x"}, {"../../home/user/.profile", "evil"}});
  const QByteArray data = MakeUpdate({{"Vistrel", "x"}, {"DbData/vistrel.gdb", "empty database"}});
  const QByteArray settings = MakeUpdate({{"VistrelCfg.ini", "[등록]"}});
  const QByteArray link = MakeUpdate({{"Vistrel", "x"}, {"plugins", "/etc", S_IFLNK | 0777}});
  const QByteArray onlyFolders = MakeUpdate({{"plugins/", {}, S_IFDIR | 0755}});
  const QByteArray notZip("this is not an archive at all");

  struct Case {
    const char* what;
    QByteArray archive;
    QByteArray signature;
    QString reason;  // the start of the reason
  } cases[] = {
      {"signature of other bytes", flipped, TestSign(good), kBadSignatureText},
      {"no signature", good, QByteArray(), kBadSignatureText},
      {"signed by another key", good, SignEd25519(QByteArray(32, '\x07'), good), kBadSignatureText},
      {"truncated", truncated, TestSign(truncated), kNotAnArchiveText},
      {"not a zip", notZip, TestSign(notZip), kNotAnArchiveText},
      {"damaged member", damaged, TestSign(damaged), kDamagedArchiveText.arg(QStringLiteral("Vistrel"))},
      {"path escape", escape, TestSign(escape),
       QStringLiteral("업그레이드 파일에 허용되지 않는 항목이 있습니다: ../../home/user/.profile")},
      {"user data", data, TestSign(data),
       QStringLiteral("업그레이드 파일에 허용되지 않는 항목이 있습니다: DbData/vistrel.gdb")},
      {"settings file", settings, TestSign(settings),
       QStringLiteral("업그레이드 파일에 허용되지 않는 항목이 있습니다: VistrelCfg.ini")},
      {"link", link, TestSign(link), QStringLiteral("업그레이드 파일에 허용되지 않는 항목이 있습니다: plugins (링크")},
      {"no files", onlyFolders, TestSign(onlyFolders), kEmptyArchiveText},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.archive.isEmpty()) << c.what;
    QList<UpdateMember> members;
    const QString why = check(c.archive, c.signature, &members);
    EXPECT_TRUE(why.startsWith(c.reason)) << c.what << ": " << why.toStdString();
    EXPECT_TRUE(members.isEmpty()) << c.what;
  }
}

// The version rides in the signed archive: only a newer one is installed,
// compared number by number.
TEST(UpdateArchive, OnlyAnArchiveWhoseSignedVersionIsNewerThanTheInstalledOneIsAccepted) {
  const QList<ZipEntry> program = {{"Vistrel", "new program", S_IFREG | 0755}};
  struct Case {
    const char* offered;  // nullptr: no version member
    const char* installed;
    QString reason;  // empty: accepted
  } cases[] = {
      {"8.0.2", "8.0.1", {}},
      {"8.0.10", "8.0.9", {}},
      {"8.1", "8.0.5", {}},
      {"9", "8.99.99", {}},
      {" 8.0.2\r\n", "8.0.1", {}},
      {"8.0.1", "8.0.1", kNotNewerText.arg(QStringLiteral("8.0.1"), QStringLiteral("8.0.1"))},
      {"8.0.1.0", "8.0.1", kNotNewerText.arg(QStringLiteral("8.0.1.0"), QStringLiteral("8.0.1"))},
      {"8.0", "8.0.1", kNotNewerText.arg(QStringLiteral("8.0"), QStringLiteral("8.0.1"))},
      {"7.9.99", "8.0.1", kNotNewerText.arg(QStringLiteral("7.9.99"), QStringLiteral("8.0.1"))},
      {"8.0.9", "8.0.10", kNotNewerText.arg(QStringLiteral("8.0.9"), QStringLiteral("8.0.10"))},
      {nullptr, "8.0.1", kNoVersionText},
      {"", "8.0.1", kNoVersionText},
      {"8.0.x", "8.0.1", kNoVersionText},
      {"8..1", "8.0.1", kNoVersionText},
      {"1.2.3.4.5", "8.0.1", kNoVersionText},
  };
  for (const Case& c : cases) {
    QList<ZipEntry> entries = program;
    if (c.offered) entries << VersionEntry(QString::fromLatin1(c.offered));
    const QByteArray zip = MakeZip(entries);
    QList<UpdateMember> members;
    const QString why =
        VerifyUpdateArchive(zip, TestSign(zip), TestOnlyUpdatePublicKey(), QString::fromLatin1(c.installed), &members);
    EXPECT_EQ(why, c.reason) << c.offered << " over " << c.installed;
    EXPECT_EQ(members.isEmpty(), !c.reason.isEmpty()) << c.offered;
  }
}

TEST(UpdateArchive, AnArchiveBeyondTheSizeLimitIsRefusedBeforeAnythingElse) {
  const QByteArray huge(int(kMaxUpdateArchiveBytes) + 1, 'x');
  EXPECT_EQ(check(huge, QByteArray()), kArchiveTooLargeText);
}

}  // namespace

namespace {

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The maker's script packs a built program folder (as the build lays it out,
// with a user's data beside it) and signs it; the program accepts what it
// makes: a zip written as a stream, with the test key standing in for the
// maker's.
TEST(MakerScript, PacksTheProgramFilesOnlyAndSignsThemSoThatTheProgramAcceptsTheArchive) {
  QTemporaryDir dir;
  const QString program = dir.path() + QStringLiteral("/program/");
  const QString out = dir.path() + QStringLiteral("/out/");
  for (const char* sub : {"program/DbData", "program/WorkData", "program/BakUp", "out"})
    ASSERT_TRUE(QDir().mkpath(dir.path() + QLatin1Char('/') + QString::fromLatin1(sub)));
  auto put = [&](const QString& name, const QByteArray& bytes) {
    QFile f(program + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  put(QStringLiteral("Vistrel"), QByteArray(300000, 'P'));
  QFile::setPermissions(program + QStringLiteral("Vistrel"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  put(QStringLiteral("ZidCalc.so"), "module");
  put(QStringLiteral("DbData/vistrel.gdb"), "database");
  put(QStringLiteral("WorkData/a.Dy5"), "document");
  put(QStringLiteral("BakUp/Vistrel7.Zip"), "backup");
  put(QStringLiteral("VistrelCfg.ini"), "[등록]");
  put(QStringLiteral("Norvane.reg"), "[ZipList]");
  put(QStringLiteral("상사.bmp"), "seal");
  put(QStringLiteral("DtyBSum.cds"), "summary");

  // The test seed as a private key file (PKCS#8).
  const QByteArray der = QByteArray::fromHex("302e020100300506032b657004220420") + TestOnlyUpdateSigningSeed();
  const QString key = dir.path() + QStringLiteral("/test-only-key.pem");
  {
    QFile f(key);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("-----BEGIN PRIVATE KEY-----\n" + der.toBase64() + "\n-----END PRIVATE KEY-----\n");
  }
  // Without the version the program folder says it holds, nothing is made.
  {
    QProcess script;
    script.start(QStringLiteral(VISTREL_SOURCE_DIR "/scripts/make-update.sh"), {key, program, out});
    ASSERT_TRUE(script.waitForFinished(60000));
    EXPECT_NE(script.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("Vistrelv.zip")));
  }
  put(QStringLiteral("Vistrel.version"), "8.0.2\n");
  QProcess script;
  script.start(QStringLiteral(VISTREL_SOURCE_DIR "/scripts/make-update.sh"), {key, program, out});
  ASSERT_TRUE(script.waitForFinished(60000));
  ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

  QList<UpdateMember> members;
  ASSERT_EQ(check(fileBytes(out + QStringLiteral("Vistrelv.zip")), fileBytes(out + QStringLiteral("Vistrelv.zip.sig")),
                  &members),
            QString());
  QStringList names;
  for (const UpdateMember& m : members) names << m.name;
  names.sort();
  EXPECT_EQ(names,
            QStringList({QStringLiteral("Vistrel"), QStringLiteral("Vistrel.version"), QStringLiteral("ZidCalc.so")}));
  for (const UpdateMember& m : members)
    EXPECT_EQ(m.executable, m.name == QLatin1String("Vistrel")) << m.name.toStdString();
}

}  // namespace
