// Settings and seal files on a disk that is full, or whose writes fail: the
// write says so and the old file stays byte for byte.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "common/atomic_file.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "registers/bas_untf.h"
#include "registers/input_f.h"
#include "registers/supplier_sql.h"
#include "tests/registers/register_fixture.h"

namespace {

// A 20×12 BMP in a single colour; different colours give different bytes, so a file's content
// shows which picture it holds.
QByteArray bitmap(QColor colour) {
  QImage image(20, 12, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads as empty bytes, so a missing file also fails a comparison
  // with the old content.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small tmpfs of its own, mounted for the test (root only).
class SmallFileSystem {
 public:
  // Without root, or if mounting fails, the reason is kept and the test skips instead of failing.
  SmallFileSystem() {
    if (geteuid() != 0) {
      why_ = "mounting a small file system needs root";
      return;
    }
    // Mounts a 256 KiB tmpfs over the temporary directory, so it can be filled quickly.
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=256k,mode=0755") != 0) {
      why_ = std::string("cannot mount tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallFileSystem() {
    // The destructor body runs before the QTemporaryDir member is destroyed, so the tmpfs is
    // detached before the directory is removed.
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  QString path() const { return dir_.path() + QLatin1Char('/'); }
  // Writes a filler file until the file system has no room left.
  void fill() const {
    // Writes 4 KiB chunks until a write fails, then single bytes to use up any room smaller than a
    // chunk.
    const int fd = ::open(QFile::encodeName(path() + QStringLiteral("filler")).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray chunk(4096, 'f');
    while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {
    }
    const QByteArray byte(1, 'f');
    while (::write(fd, byte.constData(), 1) > 0) {
    }
    ::close(fd);
  }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
  std::string why_;
};

TEST(FullDisk, SettingsAndSealFilesStayAsTheyWereAndTheWriteFails) {
  SmallFileSystem disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  // Points the program folder at the small file system; the settings and seal files are written
  // there before it is filled.
  SetProgramFolder(disk.path());
  const QString seal = SealFileName(QStringLiteral("가나상회"));
  ASSERT_TRUE(cfg::Write(cfg::fSangho, QStringLiteral("가나상회")));
  ASSERT_TRUE(WriteSealFile(bitmap(Qt::red), seal));
  const QByteArray settingsBefore = readAll(ProgramPath(kSettingsFile));
  const QByteArray sealBefore = readAll(seal);
  disk.fill();

  const QString full = QStringLiteral("디스크에 남은 공간이 없습니다.");
  QString error;
  // The repeated text makes the new settings differ from the old ones, so the write needs room
  // that is no longer there.
  EXPECT_FALSE(cfg::Write(cfg::fAddr, QStringLiteral("서울특별시 중구 세종대로 110").repeated(20), &error));
  EXPECT_TRUE(error.contains(ProgramPath(kSettingsFile)) && error.contains(full)) << error.toStdString();
  error.clear();
  EXPECT_FALSE(WriteSealFile(bitmap(Qt::blue), seal, &error));
  EXPECT_TRUE(error.contains(seal) && error.contains(full)) << error.toStdString();

  EXPECT_EQ(readAll(ProgramPath(kSettingsFile)), settingsBefore);
  EXPECT_EQ(readAll(seal), sealBefore);
  EXPECT_EQ(cfg::Read(cfg::fSangho), QStringLiteral("가나상회"));
  // The settings file, the seal and the filler make three; a temporary left behind by a failed
  // write would raise the count.
  EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no temporary left
  // Resets the program folder, so later tests do not use the detached mount.
  SetProgramFolder(QString());
}

struct FailingWrites {
  // Turns write failure on for the object's scope and off on destruction, even if the scope is
  // left early.
  FailingWrites() { SetAtomicWriteFailureForTests(1); }
  ~FailingWrites() { SetAtomicWriteFailureForTests(0); }
};

class SealWrites : public RegisterTest {};

TEST_F(SealWrites, ASealFileThatCannotBeMadeIsReportedAndNothingIsStoredFromIt) {
  // The stored seal is blue and the file is red, so a rewrite of the file would show in its bytes.
  db().execute(QStringLiteral("update PUSER set SANGHO=:S, DJUSER=1, DJIMG=:IMG where HCD=1"),
               {{QStringLiteral("S"), QStringLiteral("가나상회")}, {QStringLiteral("IMG"), bitmap(Qt::blue)}});
  db().commit();
  const QString seal = SealFileName(QStringLiteral("가나상회"));
  folder.writeBytes(QStringLiteral("가나상회.bmp"), bitmap(Qt::red));  // an older seal
  TbasUntf win(session);
  win.setPage(0);
  win.supplierPage()->FormShow();
  {
    FailingWrites failing;
    // The dialog would store the picture the old file shows: it does not open.
    win.supplierPage()->EdtBtn0Click();
  }
  // One message, naming the seal file, and the red file left unchanged.
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts().first().contains(seal)) << ui.messageTexts().first().toStdString();
  EXPECT_EQ(readAll(seal), bitmap(Qt::red));

  // A pasted seal that cannot be written is reported and not taken.
  TInPutf dlg(session, TInPutf::Mode::Add, SupplierInput{});
  dlg.SanghoEdit->setText(QStringLiteral("가나상회"));
  QApplication::clipboard()->setImage(QImage::fromData(bitmap(Qt::green)));
  {
    FailingWrites failing;
    // The paste happens while writes fail, so the seal file cannot be written.
    dlg.imgPasteClick();
  }
  EXPECT_EQ(ui.messageTexts().size(), 2);
  // The path field stays empty, so nothing refers to the seal that failed to write.
  EXPECT_TRUE(dlg.imgDir->text().isEmpty());
  EXPECT_EQ(readAll(seal), bitmap(Qt::red));
}

}  // namespace
