/*
 * Checks the settings file read and written through cfg keys and IniDocument. A missing file
 * yields each key's default and is created with owner-only permissions on the first write. Files
 * are written in code page 949 with CRLF lines, and UTF-8 or hand-edited files are still read.
 * Lines the program does not change go back byte for byte. An unreadable file is never replaced,
 * and every read goes back to the disk.
 */
#include "common/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/cp949.h"
#include "common/settings_keys.h"
#include "tests/support/program_fixture.h"

namespace {

// Each Read here passes its own default, and that value comes back while no file exists.
TEST(Settings, MissingFileReadsDefaultsAndFirstWriteCreatesIt) {
  TempProgramFolder folder;
  EXPECT_FALSE(QFile::exists(folder.settingsFile()));
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, 1), 1);
  EXPECT_TRUE(cfg::Read(cfg::Prvew, true));
  // The same key read with two different defaults returns each default, so the default comes from
  // the caller until a value is saved.
  EXPECT_EQ(cfg::Read(cfg::fMsge, cfg::defaults::kMsgeForPrint), cfg::defaults::kMsgeForPrint);
  EXPECT_EQ(cfg::Read(cfg::fMsge, cfg::defaults::kMsgForSpreadsheet), cfg::defaults::kMsgForSpreadsheet);
  EXPECT_FALSE(QFile::exists(folder.settingsFile()));  // reading never creates it

  ASSERT_TRUE(cfg::Write(cfg::fMsge, QStringLiteral("감사합니다")));
  EXPECT_TRUE(QFile::exists(folder.settingsFile()));
  // It holds the user's company identity: for the user's eyes only.
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(folder.settingsFile()).constData(), &st), 0);
  // Masking with 0777 keeps only the permission bits; 0600 means the owner may read and write, and
  // no one else has any access.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Once saved, readers with different defaults see the saved text.
  EXPECT_EQ(cfg::Read(cfg::fMsge, cfg::defaults::kMsgeForPrint), QStringLiteral("감사합니다"));
  EXPECT_EQ(cfg::Read(cfg::fMsge, cfg::defaults::kMsgForSpreadsheet), QStringLiteral("감사합니다"));
}

// ReadPrintMessage treats either sample message as unwritten, whichever key holds it, and
// PrintMessageHint supplies the sample text as a hint instead.
TEST(Settings, PrintMessagesAreEmptyUntilTheUserWritesOne) {
  TempProgramFolder folder;
  EXPECT_EQ(cfg::ReadPrintMessage(cfg::fMsge), QString());
  EXPECT_EQ(cfg::ReadPrintMessage(cfg::fMsg2), QString());
  EXPECT_EQ(cfg::PrintMessageHint(cfg::fMsge), QStringLiteral("계산서에 전달할 메시지 적는 부분...."));
  EXPECT_EQ(cfg::PrintMessageHint(cfg::fMsg2), QStringLiteral("명세서에 전달할 메시지 적는 부분...."));
  // What an older settings file holds, and what is read.
  const struct {
    cfg::StringKey key;
    const char* stored;
    const char* read;
  } cases[] = {
      {cfg::fMsge, "계산서에 전달할 메시지 적는 부분....", ""},  // the sample text saved unchanged
      {cfg::fMsg2, "명세서에 전달할 메시지 적는 부분....", ""},
      {cfg::fMsg2, "계산서에 전달할 메시지 적는 부분....", ""},
      {cfg::fMsge, "계산서에 전달할 메시지 적는 부분...", "계산서에 전달할 메시지 적는 부분..."},  // edited
      {cfg::fMsg2, "감사합니다", "감사합니다"},
      {cfg::fMsge, "", ""},
  };
  // Each case overwrites the previous stored value, so the cases run in order on one file.
  for (const auto& c : cases) {
    ASSERT_TRUE(cfg::Write(c.key, QString::fromUtf8(c.stored)));
    EXPECT_EQ(cfg::ReadPrintMessage(c.key), QString::fromUtf8(c.read)) << c.key.key << " " << c.stored;
    // The overload that takes an IniDocument must give the same answer as the one that opens the
    // file itself.
    EXPECT_EQ(cfg::ReadPrintMessage(IniDocument(kSettingsFile), c.key), QString::fromUtf8(c.read)) << c.stored;
  }
}

TEST(Settings, EveryKeyReadsItsDefaultWhenAbsent) {
  TempProgramFolder folder;
  struct S {
    cfg::StringKey k;
    const char* def;
  };
  const S strings[] = {
      {cfg::fSaNo, "000-00-00000"},
      {cfg::fSangho, "(주)샘플상사"},
      {cfg::fName, "홍길동"},
      {cfg::fMail, ""},
      {cfg::PUSER, "공통으로사용"},
      {cfg::wPath, ""},
      {cfg::Texta, "등록번호 : 000-00-00000  업태 : 도소매"},
      {cfg::Textb, "서울특별시 중구 세종대로 110"},
      {cfg::fkTop, "0"},
      {cfg::fkLft, "0"},
      {cfg::fdTop, "0"},
      {cfg::fdLft, "0"},
      {cfg::fgTop, "0"},
      {cfg::fgLft, "0"},
      {cfg::fpTop, "0"},
      {cfg::fpLft, "0"},
  };
  // c.k.key names the failing key in the test output.
  for (const S& c : strings) EXPECT_EQ(cfg::Read(c.k), QString::fromUtf8(c.def)) << c.k.key;
  EXPECT_EQ(cfg::Read(cfg::PUSERCD), 1);
  struct B {
    cfg::BoolKey k;
    bool def;
  };
  const B bools[] = {
      {cfg::dojuser, true},        {cfg::djnousr, true}, {cfg::PKind, false}, {cfg::misu, true},
      {cfg::FirebirdClose, false}, {cfg::Prvew, true},   {cfg::pFrm, false},  {cfg::dType, true},
      {cfg::gType, true},          {cfg::rBtn, true},    {cfg::etax, true},
  };
  for (const B& c : bools) EXPECT_EQ(cfg::Read(c.k), c.def) << c.k.key;
  // The backup default is the "BakUp/" subfolder of the program folder, joined without an added
  // slash.
  EXPECT_EQ(cfg::BackupFolderDefault(), folder.path() + QStringLiteral("BakUp/"));
  // Stored values win over the key's default.
  cfg::Write(cfg::misu, false);
  cfg::Write(cfg::fkTop, QStringLiteral("-3"));
  EXPECT_FALSE(cfg::Read(cfg::misu));
  EXPECT_EQ(cfg::Read(cfg::fkTop), QStringLiteral("-3"));
  // A stored false wins over misu's default of true, whether read directly or through a document.
  EXPECT_FALSE(cfg::Read(IniDocument(kSettingsFile), cfg::misu));
}

// Sections appear in the order of their first write, and the keys in each section follow in the
// same way. Booleans are stored as 1 and 0. Rewriting fSangho replaces its value where the line
// already stands, so it stays first under [등록].
TEST(Settings, KoreanRoundTripOnDiskInCp949) {
  TempProgramFolder folder;
  cfg::Write(cfg::fSangho, QStringLiteral("(주)한국상사 'A&B'"));
  cfg::Write(cfg::PUSERCD, 3);
  cfg::Write(cfg::FirebirdClose, true);
  cfg::Write(cfg::pFrm, false);
  cfg::Write(cfg::wPath, QStringLiteral("/home/사용자/작업/"));
  cfg::Write(cfg::fSangho, QStringLiteral("새상호"));  // rewrite in place

  EXPECT_EQ(cfg::Read(cfg::fSangho, QString()), QStringLiteral("새상호"));
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, 1), 3);
  EXPECT_TRUE(cfg::Read(cfg::FirebirdClose, false));
  EXPECT_FALSE(cfg::Read(cfg::pFrm, true));
  EXPECT_EQ(cfg::Read(cfg::wPath, QString()), QStringLiteral("/home/사용자/작업/"));

  const QByteArray bytes = folder.readBytes(QStringLiteral("VistrelCfg.ini"));
  // The whole file is compared byte for byte, so an extra line, a missing CRLF or any other
  // encoding would fail the test.
  const QByteArray expected =
      cp949::Encode(QStringLiteral("[등록]\r\nfSangho=새상호\r\nPUSERCD=3\r\nFirebirdClose=1\r\n"
                                   "[양식지]\r\npFrm=0\r\n[작업폴더]\r\nwPath=/home/사용자/작업/\r\n"));
  EXPECT_EQ(bytes, expected);
}

// Key names match without regard to case, blanks around "=" and around the value are trimmed, and
// surrounding double quotes are removed from a value.
TEST(Settings, ReadsAFileSavedByAWindowsEditor) {
  TempProgramFolder folder;
  // CP949, CRLF, keys in another case, blanks around "=", a quoted value,
  // comment and junk lines, a key before any section, a trailing blank line.
  folder.writeBytes(QStringLiteral("VistrelCfg.ini"), cp949::Encode(QStringLiteral("stray=1\r\n"
                                                                                   "; 설정 파일\r\n"
                                                                                   "[등록]\r\n"
                                                                                   "fsangho = 가나상회 \r\n"
                                                                                   "이 줄은 키가 아님\r\n"
                                                                                   "=값만\r\n"
                                                                                   "PUSERCD=abc\r\n"
                                                                                   "dojuser=0\r\n"
                                                                                   "fMail=\"a@b.kr\"\r\n"
                                                                                   "\r\n"
                                                                                   "[미리보기]\r\n"
                                                                                   "Prvew=2\r\n"
                                                                                   "\r\n")));
  EXPECT_EQ(cfg::Read(cfg::fSangho, QString()), QStringLiteral("가나상회"));
  // PUSERCD=abc does not parse as a number, so the caller's default 1 is returned.
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, 1), 1);  // not a number: default
  EXPECT_FALSE(cfg::Read(cfg::dojuser, true));
  // Prvew=2 is an integer other than 0, so it reads as true.
  EXPECT_TRUE(cfg::Read(cfg::Prvew, false));  // any integer but 0 is true
  EXPECT_EQ(cfg::Read(cfg::fMail, QString()), QStringLiteral("a@b.kr"));
  // "stray" stands before any section header, so it is not found under [등록] and the default "d"
  // comes back.
  EXPECT_EQ(IniReadString(kSettingsFile, QStringLiteral("등록"), QStringLiteral("stray"), QStringLiteral("d")),
            QStringLiteral("d"));  // a key before the first section belongs to none

  // A write keeps the other lines and puts a new key at the end of its section,
  // before the blank line that closes it.
  cfg::Write(cfg::fTel, QStringLiteral("02-123-4567"));
  const QString text = cp949::Decode(folder.readBytes(QStringLiteral("VistrelCfg.ini")));
  // fTel lands right after the last key of [등록], ahead of the blank line that precedes [미리보기].
  EXPECT_TRUE(text.contains(QStringLiteral("fMail=\"a@b.kr\"\r\nfTel=02-123-4567\r\n\r\n[미리보기]")));
  // The stray key and the comment at the top of the file survive the write unchanged.
  EXPECT_TRUE(text.startsWith(QStringLiteral("stray=1\r\n; 설정 파일\r\n")));
}

// The same UTF-8 body is tried both bare and led by the UTF-8 byte-order mark, and both must read
// the Korean sections and keys.
TEST(Settings, AFileSavedInUtf8ReadsItsKoreanKeysAndSurvivesAWrite) {
  const QByteArray comment = QStringLiteral("; 메모: 손으로 고친 파일 é").toUtf8();
  const QByteArray junk = QStringLiteral("이 줄은 키가 아님 😀").toUtf8();
  const QByteArray body = comment + "\r\n" + QStringLiteral("[등록]\r\nfSangho=가나상회\r\nPUSERCD=2\r\n").toUtf8() +
                          junk + "\n" + QStringLiteral("[작업폴더]\nwPath=/home/사용자/작업/\n").toUtf8();
  for (const QByteArray& start : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
    SCOPED_TRACE(start.isEmpty() ? "without byte-order mark" : "with byte-order mark");
    TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("VistrelCfg.ini"), start + body);
    EXPECT_EQ(cfg::Read(cfg::fSangho), QStringLiteral("가나상회"));
    EXPECT_EQ(cfg::Read(cfg::PUSERCD), 2);
    EXPECT_EQ(cfg::Read(cfg::wPath), QStringLiteral("/home/사용자/작업/"));

    // The write turns sections and keys into code page 949; the lines that
    // are no key go back byte for byte.
    ASSERT_TRUE(cfg::Write(cfg::fTel, QStringLiteral("02-123-4567")));
    // After the write the byte-order mark is gone, and every line ends in CRLF, the LF-only ones
    // included. The comment and the junk line keep their UTF-8 bytes, while sections and keys
    // become code page 949. fTel goes after the junk line because that line lies inside [등록].
    const QByteArray expected =
        comment + "\r\n" + cp949::Encode(QStringLiteral("[등록]\r\nfSangho=가나상회\r\nPUSERCD=2\r\n")) + junk +
        "\r\n" + cp949::Encode(QStringLiteral("fTel=02-123-4567\r\n[작업폴더]\r\nwPath=/home/사용자/작업/\r\n"));
    EXPECT_EQ(folder.readBytes(QStringLiteral("VistrelCfg.ini")), expected);
    EXPECT_EQ(cfg::Read(cfg::fSangho), QStringLiteral("가나상회"));
    EXPECT_EQ(cfg::Read(cfg::wPath), QStringLiteral("/home/사용자/작업/"));
    // A second write on the now mixed-encoding file must keep both earlier values readable.
    ASSERT_TRUE(cfg::Write(cfg::PUSERCD, 5));
    EXPECT_EQ(cfg::Read(cfg::PUSERCD), 5);
    EXPECT_EQ(cfg::Read(cfg::fTel), QStringLiteral("02-123-4567"));
  }
}

TEST(Settings, LinesTheProgramDoesNotChangeGoBackByteForByte) {
  TempProgramFolder folder;
  // A code page 949 file with a line of bytes that are no code page 949.
  const QByteArray broken("; \xFF\xFE\x80 ?");
  folder.writeBytes(QStringLiteral("VistrelCfg.ini"),
                    cp949::Encode(QStringLiteral("[등록]\r\nfSangho=가나\r\n")) + broken + "\r\n");
  ASSERT_TRUE(cfg::Write(cfg::fSangho, QStringLiteral("다라")));
  EXPECT_EQ(folder.readBytes(QStringLiteral("VistrelCfg.ini")),
            cp949::Encode(QStringLiteral("[등록]\r\nfSangho=다라\r\n")) + broken + "\r\n");
}

// A settings file this user cannot read is never replaced by a write: the
// write would lose every other setting. Root reads any file, so as root the
// case runs in a child process that has dropped root for nobody.
TEST(Settings, AnUnreadableFileIsNeverReplaced) {
  if (geteuid() == 0) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // Mode 0755 on the temporary folder lets nobody enter it and run the copied binary.
    QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString copy = bin.path() + QStringLiteral("/settings-as-nobody");
    // The test binary is copied into that folder so that nobody can reach and execute it.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets no XDG_RUNTIME_DIR, and its HOME points at the folder holding the copy, so
    // neither variable refers to a folder of root's.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("HOME"), bin.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                 copy, QStringLiteral("--gtest_filter=Settings.AnUnreadableFileIsNeverReplaced")});
    // The child is given 120000 ms, two minutes, to finish.
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray said = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    // googletest also exits with 0 when the filter matches no test, so the summary line confirms
    // that this test really ran and passed.
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test.")) << said.toStdString();
    return;
  }
  TempProgramFolder folder;
  cfg::Write(cfg::fSangho, QStringLiteral("가나상회"));
  cfg::Write(cfg::PUSERCD, 4);
  const QByteArray before = folder.readBytes(QStringLiteral("VistrelCfg.ini"));
  // The owner keeps only write permission, so the file can still be replaced but no longer read.
  ASSERT_TRUE(QFile::setPermissions(folder.settingsFile(), QFileDevice::WriteOwner));
  QFile probe(folder.settingsFile());
  ASSERT_FALSE(probe.open(QIODevice::ReadOnly)) << "this user reads a file it has no permission to read";
  // A read that cannot open the file returns the default 1, not the stored 4.
  EXPECT_EQ(cfg::Read(cfg::PUSERCD), 1);
  // Write reports false when it cannot read the existing file first.
  EXPECT_FALSE(cfg::Write(cfg::misu, false));
  ASSERT_TRUE(QFile::setPermissions(folder.settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  // Read permission is restored first, and then the bytes must equal the ones saved before.
  EXPECT_EQ(folder.readBytes(QStringLiteral("VistrelCfg.ini")), before);
}

TEST(Settings, NothingIsCached) {
  TempProgramFolder folder;
  cfg::Write(cfg::PUSERCD, 2);
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, 1), 2);
  // Another program changes the file behind our back.
  folder.writeBytes(QStringLiteral("VistrelCfg.ini"), cp949::Encode(QStringLiteral("[등록]\nPUSERCD=5\n")));
  // Each Read opens the file again, so a change made outside the program, even one with LF-only
  // lines, is seen at once.
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, 1), 5);
}

// Several keys are written into one IniDocument, and they reach the file only through save(),
// whose result is checked.
TEST(Settings, GroupAccessThroughOneDocument) {
  TempProgramFolder folder;
  IniDocument doc(kSettingsFile);
  cfg::Write(doc, cfg::fdTop, QStringLiteral("3"));
  cfg::Write(doc, cfg::fdLft, QStringLiteral("-2"));
  cfg::Write(doc, cfg::dType, false);
  ASSERT_TRUE(doc.save());
  EXPECT_EQ(cfg::Read(cfg::fdLft, cfg::defaults::kZero), QStringLiteral("-2"));
  EXPECT_FALSE(cfg::Read(cfg::dType, true));
}

}  // namespace
