/*
 * Exercises the atomic replacement of files: WriteFileAtomically writes whole contents at once,
 * and AtomicFile either lends a temporary path to a library that writes by name or takes streamed
 * pieces, with only commit putting the result in place. Failures are forced through hooks that
 * fail a write or a flush, and a watcher records the order of flushes and the rename; each hook is
 * switched back off before its test ends so that later tests write normally. After every failure
 * the tests check three things: the old bytes remain, no temporary is left in the folder, and the
 * error names the path and gives the reason in Korean.
 */
#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings_keys.h"
#include "common/system_error.h"
#include "tests/support/program_fixture.h"

namespace {

// A file that cannot be opened reads as an empty array, so a missing file compares equal to empty
// contents.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files in the folder besides the expected ones (a temporary left behind).
QStringList strayFiles(const QString& folder, const QStringList& expected) {
  // Hidden and system entries are listed too, so a leftover temporary is counted whatever its name
  // looks like; removeAll drops every copy of an expected name.
  QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& e : expected) found.removeAll(e);
  return found;
}

// Only the permission and special bits are kept, so the comparisons ignore the file-type bits. A
// failed stat gives 0, which no expected mode equals.
mode_t modeOf(const QString& path) {
  struct stat st;
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Arms the write-failure hook with the given value for one scope and sets it back to 0 in the
// destructor. The reset also runs when an ASSERT returns early from the test.
struct FailureSeam {
  explicit FailureSeam(int at) { SetAtomicWriteFailureForTests(at); }
  ~FailureSeam() { SetAtomicWriteFailureForTests(0); }
};

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  TempProgramFolder folder;
  const QString target = folder.file(QStringLiteral("WorkData/문서.Dy5"));
  ASSERT_TRUE(WriteFileAtomically(target, QByteArray("old contents")));
  {
    // With failure 1 armed, the test expects the error to carry both the target path and the
    // full-disk sentence.
    FailureSeam seam(1);
    QString error;
    EXPECT_FALSE(WriteFileAtomically(target, QByteArray(100000, 'x'), &error));
    EXPECT_TRUE(error.contains(target)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("디스크에 남은 공간이 없습니다."))) << error.toStdString();
  }
  EXPECT_EQ(readAll(target), QByteArray("old contents"));
  // Any temporary made for the failed write must be gone, so the folder holds only the original
  // file.
  EXPECT_EQ(strayFiles(folder.file(QStringLiteral("WorkData")), {QStringLiteral("문서.Dy5")}), QStringList());

  // A folder that does not exist: the reason, nothing made.
  QString error;
  // When the parent folder is missing the write fails, and the error still names the relative path
  // that was asked for.
  EXPECT_FALSE(WriteFileAtomically(folder.file(QStringLiteral("없는폴더/a.txt")), "x", &error));
  EXPECT_TRUE(error.contains(QStringLiteral("없는폴더/a.txt")));
}

TEST(AtomicFile, ModesAndLinks) {
  TempProgramFolder folder;
  const QString plain = folder.file(QStringLiteral("a.txt"));
  const QString secret = folder.file(QStringLiteral("b.txt"));
  ASSERT_TRUE(WriteFileAtomically(plain, "1"));
  // privateFile gives the new file owner-only permissions, 0600, where a plain new file gets 0644.
  ASSERT_TRUE(WriteFileAtomically(secret, "1", nullptr, {.privateFile = true}));
  EXPECT_EQ(modeOf(plain), mode_t(0644));
  EXPECT_EQ(modeOf(secret), mode_t(0600));
  // A replaced file keeps its mode.
  ASSERT_EQ(::chmod(QFile::encodeName(plain).constData(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(plain, "2"));
  // The replacement takes over the existing file's 0640 instead of the default 0644 a new file
  // would get.
  EXPECT_EQ(modeOf(plain), mode_t(0640));
  EXPECT_EQ(readAll(plain), QByteArray("2"));

  // A link is followed: the target gets the bytes, the link stays a link.
  const QString link = folder.file(QStringLiteral("link.txt"));
  // The write goes through the link: the link's target receives "3", and the link itself is not
  // replaced by a regular file.
  ASSERT_TRUE(QFile::link(plain, link));
  ASSERT_TRUE(WriteFileAtomically(link, "3"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(readAll(plain), QByteArray("3"));
  // A link that leads nowhere is not replaced by a file.
  const QString dangling = folder.file(QStringLiteral("dangling.txt"));
  // The link points into a folder that does not exist. The write must fail, the link must stay a
  // link, and the error must name the path the link points to.
  ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("gone/x.txt")), dangling));
  QString error;
  EXPECT_FALSE(WriteFileAtomically(dangling, "4", &error));
  EXPECT_TRUE(QFileInfo(dangling).isSymLink());
  EXPECT_TRUE(error.contains(QStringLiteral("gone/x.txt"))) << error.toStdString();
}

TEST(AtomicFile, ALibraryWritesTheTemporaryAndCommitRenamesIt) {
  TempProgramFolder folder;
  const QString target = folder.file(QStringLiteral("book.xlsx"));
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  {
    // tempPath is where a library writing by name puts its bytes; the target keeps its old
    // contents until commit.
    AtomicFile file(target);
    ASSERT_FALSE(file.tempPath().isEmpty());
    QFile lib(file.tempPath());
    ASSERT_TRUE(lib.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lib.write("new");
    lib.close();
    EXPECT_EQ(readAll(target), QByteArray("old"));  // nothing seen before commit
    ASSERT_TRUE(file.commit());
  }
  EXPECT_EQ(readAll(target), QByteArray("new"));
  {
    // Not committed (the library failed): the temporary goes, the file stays.
    AtomicFile file(target);
    QFile lib(file.tempPath());
    ASSERT_TRUE(lib.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lib.write("half");
  }
  // Leaving the scope without commit throws away the temporary holding "half", so the target keeps
  // "new" and the folder holds only book.xlsx.
  EXPECT_EQ(readAll(target), QByteArray("new"));
  EXPECT_EQ(strayFiles(folder.path(), {QStringLiteral("book.xlsx")}), QStringList());
}

TEST(AtomicFile, ASettingsWriteThatFailsKeepsTheFileAndReportsIt) {
  TempProgramFolder folder;
  ASSERT_TRUE(cfg::Write(cfg::fSangho, QStringLiteral("가나상회")));
  ASSERT_TRUE(cfg::Write(cfg::PUSERCD, 3));
  // The raw bytes of the settings file are taken before the failing write, so afterwards it can be
  // compared byte for byte.
  const QByteArray before = folder.readBytes(QStringLiteral("VistrelCfg.ini"));
  {
    FailureSeam seam(1);
    QString error;
    // Both ways of writing settings must fail under the same seam: the single-key cfg::Write,
    // which names the settings file in its error, and an IniDocument save.
    EXPECT_FALSE(cfg::Write(cfg::fAddr, QStringLiteral("서울시 중구"), &error));
    EXPECT_TRUE(error.contains(folder.settingsFile())) << error.toStdString();
    IniDocument doc(kSettingsFile);
    cfg::Write(doc, cfg::PUSERCD, 4);
    EXPECT_FALSE(doc.save());
  }
  EXPECT_EQ(folder.readBytes(QStringLiteral("VistrelCfg.ini")), before);
  // Reading back still gives 3, so neither the single write nor the document save reached the
  // file.
  EXPECT_EQ(cfg::Read(cfg::PUSERCD), 3);
}

}  // namespace

// Streaming into an AtomicFile: the target is replaced only by a complete
// file; a failed write leaves it as it was and no temporary behind.
TEST(AtomicFileStreaming, PiecesBecomeTheFileOnlyAtCommit) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("copy.cds"));
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  {
    AtomicFile file(target);
    // Pieces are appended in order to a temporary; the large middle piece makes the content span
    // more than one small buffer.
    ASSERT_TRUE(file.write("first "));
    ASSERT_TRUE(file.write(QByteArray(100000, 'x')));
    ASSERT_TRUE(file.write(" last"));
    EXPECT_EQ(readAll(target), QByteArray("old"));  // not before commit
    ASSERT_TRUE(file.commit());
  }
  EXPECT_EQ(readAll(target), QByteArray("first ") + QByteArray(100000, 'x') + " last");
  // Only the target remains after commit, so no temporary outlives it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(AtomicFileStreaming, FailedWriteKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("copy.cds"));
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  {
    AtomicFile file(target);
    ASSERT_TRUE(file.write("first"));
    // Only the write of "second" is failed; the hook is cleared at once, yet "third" still fails,
    // and commit refuses and names the file.
    SetAtomicWriteFailureForTests(1);
    EXPECT_FALSE(file.write("second"));
    SetAtomicWriteFailureForTests(0);
    EXPECT_FALSE(file.write("third"));  // stays failed
    QString error;
    EXPECT_FALSE(file.commit(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("copy.cds"))) << error.toStdString();
  }
  EXPECT_EQ(readAll(target), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

namespace {

// Does for the flush hook what FailureSeam does for writes: it arms failure for one scope and
// clears it on leaving.
struct FlushSeam {
  FlushSeam() { SetAtomicFlushFailureForTests(true); }
  ~FlushSeam() { SetAtomicFlushFailureForTests(false); }
};

// The messages are Korean whatever the locale: the tests run in the C locale,
// where the system's own texts are English.
struct CLocale {
  // The current locale name is copied into a string before switching, because the pointer
  // setlocale returns may be overwritten by the next call.
  CLocale() : before_(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "C"); }
  ~CLocale() { std::setlocale(LC_ALL, before_.c_str()); }
  std::string before_;
};

// Only ASCII letters count here. Finding one means English system text has leaked into a sentence
// that should be Korean.
bool hasLatinLetter(const QString& text) {
  for (QChar c : text)
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
      return true;
  return false;
}

}  // namespace

TEST(SystemErrorText, CommonReasonsAreKoreanSentencesAndTheRestKeepTheSystemsTextInBrackets) {
  CLocale c;
  struct Case {
    int error;
    const char* korean;  // a piece of the sentence
  };
  const Case cases[] = {
      {ENOENT, "없습니다"},
      {EACCES, "권한"},
      {EPERM, "권한"},
      {EROFS, "읽기 전용"},
      {ENOSPC, "공간이 없습니다"},
      {EISDIR, "폴더입니다"},
      {ENOTDIR, "폴더가 아닌"},
      {EMLINK, "링크가 너무"},
      {ELOOP, "링크가 너무"},
      {ENAMETOOLONG, "너무 깁니다"},
      {EIO, "입출력 오류"},
  };
  // For each listed errno the expected text is a Korean sentence that contains the given piece,
  // has no Latin letter and ends with a period.
  for (const Case& k : cases) {
    const QString text = SystemErrorText(k.error);
    EXPECT_TRUE(text.contains(QString::fromUtf8(k.korean))) << k.error << " " << text.toStdString();
    EXPECT_FALSE(hasLatinLetter(text)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1Char('.'))) << text.toStdString();
  }
  // Another reason: a Korean sentence, the system's English text in brackets.
  const QString other = SystemErrorText(ETXTBSY);
  // ETXTBSY has no sentence of its own, so a general Korean sentence comes first. Under the C
  // locale, the system's bracketed text is expected to read "Text file busy".
  EXPECT_TRUE(other.startsWith(QStringLiteral("시스템 오류가 났습니다."))) << other.toStdString();
  EXPECT_TRUE(other.contains(QStringLiteral("(Text file busy)"))) << other.toStdString();
}

TEST(AtomicFile, AReadOnlyFileIsNeverReplaced) {
  CLocale c;
  TempProgramFolder folder;
  const QString target = folder.file(QStringLiteral("WorkData/보관.Dy5"));
  ASSERT_TRUE(WriteFileAtomically(target, "kept"));
  // Only the file's mode changes and the folder stays writable, so a rename could still replace
  // the file; the test expects a refusal that says the file is read-only.
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
  QString error;
  EXPECT_FALSE(WriteFileAtomically(target, "new", &error));
  EXPECT_TRUE(error.contains(target) && error.contains(QStringLiteral("읽기 전용 파일"))) << error.toStdString();
  {
    // A library writing by name is stopped before it writes anything.
    AtomicFile file(target);
    // A read-only target gets no temporary path, so a library has nowhere to write, and commit
    // repeats the same refusal.
    EXPECT_TRUE(file.tempPath().isEmpty());
    EXPECT_FALSE(file.commit(&error));
    EXPECT_TRUE(error.contains(target) && error.contains(QStringLiteral("읽기 전용 파일"))) << error.toStdString();
  }
  // Through a link the same.
  const QString link = folder.file(QStringLiteral("WorkData/link.Dy5"));
  ASSERT_TRUE(QFile::link(target, link));
  // Going through the link, the target keeps its bytes and its 0444 mode, and no temporary is left
  // beside either name.
  EXPECT_FALSE(WriteFileAtomically(link, "new", &error));
  EXPECT_EQ(readAll(target), QByteArray("kept"));
  EXPECT_EQ(modeOf(target), mode_t(0444));
  EXPECT_EQ(
      strayFiles(folder.file(QStringLiteral("WorkData")), {QStringLiteral("보관.Dy5"), QStringLiteral("link.Dy5")}),
      QStringList());
  // Writable again, it is replaced as any other file.
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
  // Once the mode is 0644 again, the same write succeeds.
  EXPECT_TRUE(WriteFileAtomically(target, "new"));
  EXPECT_EQ(readAll(target), QByteArray("new"));
}

TEST(AtomicFile, AFlushThatFailsLeavesTheOldFileAndSaysWhy) {
  CLocale c;
  TempProgramFolder folder;
  const QString target = folder.file(QStringLiteral("WorkData/견적.Prc"));
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  {
    // With flushes failing, both the one-shot write and a streamed commit report the I/O error
    // sentence with the target path.
    FlushSeam failing;
    QString error;
    EXPECT_FALSE(WriteFileAtomically(target, "new", &error));
    EXPECT_TRUE(error.contains(target) && error.contains(QStringLiteral("입출력 오류"))) << error.toStdString();
    AtomicFile file(target);
    ASSERT_TRUE(file.write("streamed"));
    EXPECT_FALSE(file.commit(&error));
    EXPECT_TRUE(error.contains(target) && error.contains(QStringLiteral("입출력 오류"))) << error.toStdString();
  }
  EXPECT_EQ(readAll(target), QByteArray("old"));
  EXPECT_EQ(strayFiles(folder.file(QStringLiteral("WorkData")), {QStringLiteral("견적.Prc")}), QStringList());
}

TEST(AtomicFile, TheFileIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
  TempProgramFolder folder;
  const QString target = folder.file(QStringLiteral("a.txt"));
  std::vector<AtomicStep> steps;
  // The watcher captures a local vector by reference. It is cleared before any ASSERT below so
  // that an early return cannot leave it pointing at a destroyed vector.
  SetAtomicStepWatcherForTests([&](AtomicStep s) { steps.push_back(s); });
  const bool written = WriteFileAtomically(target, "1");
  // The steps of the one-shot write are copied out and then cleared, so the streamed commit is
  // recorded on its own.
  const std::vector<AtomicStep> direct = steps;
  steps.clear();
  {
    AtomicFile file(target);
    file.write("2");
    EXPECT_TRUE(file.commit());
  }
  SetAtomicStepWatcherForTests({});
  ASSERT_TRUE(written);
  // Both ways must flush the file, rename it, and then flush the folder, in that order.
  const std::vector<AtomicStep> expected{AtomicStep::FileFlush, AtomicStep::Rename, AtomicStep::FolderFlush};
  EXPECT_EQ(direct, expected);
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(readAll(target), QByteArray("2"));
}
