/*
 * Guards the steps around restoring a database file and packing or unpacking backups. `WorkFolder`
 * creates a private temporary folder and holds an exclusive flock on its .lock file while it
 * lives. `WorkFolderAbandoned` tests that lock, and `RemoveLeftovers` uses the test to clear
 * folders whose owner is gone, skipping temp files some process still has open. `SwapIntoPlace`
 * moves a restored file over the live one while keeping the previous file under a kept name.
 * `KeptBeforeRestore` and `LimitKeptBeforeRestore` list and prune those kept copies, newest first.
 * The other functions check other connections, backup folder creation and unpack space.
 */
#include "exchange/restore_safety.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/system_error.h"
#include "store/fb_database.h"

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Created inside each work folder by WorkFolder and tested by WorkFolderAbandoned.
const QString kLockName = QStringLiteral(".lock");

// Every file some process of this machine has open (as /proc shows the
// processes this user may see), by path.
QSet<QString> openFiles() {
  // Entries of /proc that are not numbers are skipped, as are processes whose fd folder cannot be
  // opened, so the set can miss files. readlink adds no terminator, so only its n bytes are used.
  QSet<QString> files;
  DIR* proc = ::opendir("/proc");
  if (!proc) return files;
  while (const dirent* entry = ::readdir(proc)) {
    const QByteArray pid(entry->d_name);
    bool number = false;
    pid.toLong(&number);
    if (!number) continue;
    const QByteArray fdFolder = "/proc/" + pid + "/fd";
    DIR* fds = ::opendir(fdFolder.constData());
    if (!fds) continue;
    while (const dirent* fd = ::readdir(fds)) {
      if (fd->d_name[0] == '.') continue;
      char target[4096];
      const ssize_t n = ::readlink((fdFolder + '/' + fd->d_name).constData(), target, sizeof target - 1);
      if (n > 0) files.insert(QFile::decodeName(QByteArray(target, n)));
    }
    ::closedir(fds);
  }
  ::closedir(proc);
  return files;
}

}  // namespace

// The folder text must end with '/'. If the lock can be taken, no live WorkFolder holds it;
// closing the descriptor releases the test lock at once.
bool WorkFolderAbandoned(const QString& folder) {
  const int fd = ::open(encoded(folder + kLockName).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // never locked: cut off before the lock was taken
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

namespace {

// The stamp and number of a kept file's name, to order them.
QString keptOrderKey(const QString& name) {
  // A stamp S with number 7 gives "S-000007", and a name without a number gives "S-000000". The
  // zero padding makes string order follow number order, so 10 sorts after 9. Names off the
  // pattern give an empty key.
  static const QRegularExpression re(QStringLiteral("^vistrel-before-restore-(\\d{8}-\\d{6})(?:-(\\d+))?\\.gdb$"));
  const QRegularExpressionMatch m = re.match(name);
  if (!m.hasMatch()) return QString();
  return m.captured(1) + QStringLiteral("-%1").arg(m.captured(2).toInt(), 6, 10, QLatin1Char('0'));
}

}  // namespace

// Zero means only this connection and the engine's own workers are attached.
int OtherAttachments(Database& db) {
  // MON$SYSTEM_FLAG marks the engine's own workers (garbage collector, cache
  // writer) of a server.
  const int count = db.scalar(QStringLiteral("select count(*) from MON$ATTACHMENTS "
                                             "where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                             "and MON$SYSTEM_FLAG = 0"))
                        .toInt();
  db.rollback();  // the monitoring snapshot belongs to the transaction
  return count;
}

// When no live file exists, the incoming one is renamed straight in, and NOREPLACE fails if one
// appears meanwhile. Otherwise, on success, the live name holds the incoming file and the kept
// name holds the previous live file. The between hook runs after the first rename and before the
// swap.
bool SwapIntoPlace(const QString& incoming, const QString& live, const QString& kept, QString* reason,
                   const std::function<void()>& between) {
  auto fail = [&](int error) {
    if (reason) *reason = SystemErrorText(error);
    return false;
  };
  const QByteArray in = encoded(incoming), to = encoded(live), keep = encoded(kept);
  struct stat st;
  if (::lstat(to.constData(), &st) != 0) {
    if (errno != ENOENT) return fail(errno);
    return ::renameat2(AT_FDCWD, in.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0 || fail(errno);
  }
  // First the incoming file takes the kept name (beside the live one, on
  // its file system), then the two trade places in one step. Cut off in
  // between, the live file is untouched and the kept name holds a verified
  // copy of the backup.
  if (::renameat2(AT_FDCWD, in.constData(), AT_FDCWD, keep.constData(), RENAME_NOREPLACE) != 0) return fail(errno);
  if (between) between();
  if (::renameat2(AT_FDCWD, keep.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) return true;
  // On any exchange failure the incoming file is first moved back to its own name. Only the three
  // errors that mean the file system lacks the exchange lead to the fallback.
  const int exchangeError = errno;
  ::rename(keep.constData(), in.constData());
  if (exchangeError != EINVAL && exchangeError != ENOSYS && exchangeError != EOPNOTSUPP) return fail(exchangeError);
  // A file system without the exchange: the live file gains the kept name as
  // a second name, then the incoming one replaces the live name in one step.
  if (::link(to.constData(), keep.constData()) != 0) return fail(errno);
  if (::rename(in.constData(), to.constData()) != 0) {
    const int error = errno;
    ::unlink(keep.constData());
    return fail(error);
  }
  return true;
}

// Names off the exact pattern are dropped. The sort is newest stamp first, and within one stamp
// the higher number first.
QStringList KeptBeforeRestore(const QString& dataFolder) {
  QList<QPair<QString, QString>> found;
  for (const QString& name :
       QDir(dataFolder).entryList({QStringLiteral("vistrel-before-restore-*.gdb")}, QDir::Files | QDir::System)) {
    const QString key = keptOrderKey(name);
    if (!key.isEmpty()) found.append({key, name});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QStringList names;
  for (const auto& f : found) names << f.second;
  return names;
}

// Keeps the keep newest copies and removes the rest together with their ".delta" files; keep 0
// removes them all.
void LimitKeptBeforeRestore(const QString& dataFolder, int keep) {
  const QString folder = QDir(dataFolder).absolutePath() + QLatin1Char('/');
  const QStringList kept = KeptBeforeRestore(folder);
  for (qsizetype i = keep; i < kept.size(); ++i) {
    QFile::remove(folder + kept[i]);
    QFile::remove(folder + kept[i] + QStringLiteral(".delta"));
  }
}

// mkdtemp replaces the six X's. On success the lock stays held for the object's life, so
// WorkFolderAbandoned reports false meanwhile. On any failure error_ is set, path_ stays empty and
// a folder already made is removed.
WorkFolder::WorkFolder(const QString& parent, const QString& prefix) {
  QByteArray pattern = encoded(QDir(parent).absolutePath() + QLatin1Char('/') + prefix + QStringLiteral("XXXXXX"));
  if (!::mkdtemp(pattern.data())) {  // mode 0700
    error_ = SystemErrorText(errno);
    return;
  }
  const QString path = QFile::decodeName(pattern) + QLatin1Char('/');
  lock_ = ::open(encoded(path + kLockName).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    error_ = SystemErrorText(errno);
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
    QDir(path).removeRecursively();
    return;
  }
  path_ = path;
}

WorkFolder::~WorkFolder() {
  if (path_.isEmpty()) return;
  // The folder goes while the lock is still held, so another process never finds it unlocked but
  // still filled.
  QDir(path_).removeRecursively();
  ::close(lock_);
}

// Symbolic links are never followed. A work folder is removed only when abandoned and without the
// online note. A temp file is removed only when no visible process has it open. /proc is scanned
// at most once, and only when a temp file candidate appears. Returns the paths removed.
QStringList RemoveLeftovers(const QString& folder) {
  QStringList removed;
  const QDir dir(folder);
  if (!dir.exists()) return removed;
  static const QRegularExpression workFolder(QStringLiteral("^\\.vistrel-(restore|backup)-[A-Za-z0-9]{6}$"));
  static const QRegularExpression tempFile(
      QStringLiteral("^\\.(70custm\\.cds|70DutyF\\.cds|70DutyS\\.cds|Vistrel7\\.Zip)\\.[A-Za-z0-9]{6}$"),
      QRegularExpression::CaseInsensitiveOption);
  const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  QSet<QString> open;
  bool openKnown = false;
  for (const QString& name : names) {
    const QString path = dir.absoluteFilePath(name);
    const QFileInfo info(path);
    if (info.isSymLink()) continue;
    if (info.isDir() && workFolder.match(name).hasMatch()) {
      if (!WorkFolderAbandoned(path + QLatin1Char('/')) || QFileInfo::exists(path + QLatin1Char('/') + kOnlineNoteName))
        continue;
      if (QDir(path).removeRecursively()) removed << path;
    } else if (info.isFile() && tempFile.match(name).hasMatch()) {
      if (!openKnown) {
        open = openFiles();
        openKnown = true;
      }
      if (open.contains(path)) continue;
      if (QFile::remove(path)) removed << path;
    }
  }
  return removed;
}

// An empty result means the folder exists or was made.
QString MakeBackupFolder(const QString& folderText) {
  QString folder = QDir::cleanPath(folderText.trimmed());
  if (folder.isEmpty()) return QStringLiteral("백업폴더를 입력하시기 바랍니다.");
  if (QFileInfo(folder).isDir()) return QString();
  // The missing levels, from the one nearest to an existing folder down.
  QStringList missing;
  QString at = QDir(folder).absolutePath();
  // With /a existing and /a/b/c asked for, missing becomes [/a/b, /a/b/c] and at stops at /a. The
  // loop also stops at the root, whose parent is itself.
  while (!QFileInfo::exists(at) && !QFileInfo(at).isSymLink()) {
    missing.prepend(at);
    const QString up = QFileInfo(at).path();
    if (up == at) break;
    at = up;
  }
  auto refusal = [&](const QString& why) {
    return QStringLiteral("백업폴더를 만들 수 없습니다.\n%1\n\n%2\n\n다른 백업폴더를 고르시기 바랍니다.")
        .arg(QDir::toNativeSeparators(folder), why);
  };
  // The nearest existing level may be a file or a symbolic link that is not a folder; then nothing
  // is created.
  if (!QFileInfo(at).isDir())
    return refusal(QStringLiteral("%1 은(는) 폴더가 아닙니다.").arg(QDir::toNativeSeparators(at)));
  for (qsizetype i = 0; i < missing.size(); ++i) {
    // Levels are created top down, each with mode 0700.
    if (::mkdir(encoded(missing[i]).constData(), 0700) == 0) continue;
    const int error = errno;
    // Nothing half made stays behind.
    for (qsizetype j = i - 1; j >= 0; --j) ::rmdir(encoded(missing[j]).constData());
    return refusal(SystemErrorText(error));
  }
  return QString();
}

// Returns an empty text when the size is plausible and the folder has room. For a deflated entry,
// packed 1000 allows at most 1000*1100 + 1048576 = 2148576 bytes, and a stored entry must match
// its packed size exactly.
QString UnpackRoomRefusal(qint64 declared, qint64 packed, bool stored, const QString& folder) {
  // Deflate packs at most about 1032 bytes into one.
  const bool impossible = declared < 0 || declared > kLargestDatabase ||
                          (stored ? declared != packed : declared > packed * 1100 + (qint64(1) << 20));
  if (impossible)
    return QStringLiteral(
               "백업파일에 적힌 데이타베이스의 크기(%1 바이트)가 있을 수 없는 크기입니다. "
               "손상되었거나 조작된 백업파일입니다.")
        .arg(declared);
  struct statvfs fs;
  if (::statvfs(encoded(folder).constData(), &fs) != 0) return SystemErrorText(errno);
  // f_bavail counts the blocks available to unprivileged users, so reserved space is not counted.
  const qint64 available = qint64(fs.f_bavail) * qint64(fs.f_frsize);
  if (available < declared + kSpareRoom)
    return QStringLiteral(
               "데이타베이스를 풀 공간이 모자랍니다.\n%1\n\n필요한 공간: %2 MB (여유 %3 MB 포함), 남은 공간: %4 MB")
        .arg(QDir::toNativeSeparators(folder))
        .arg((declared + kSpareRoom + (1 << 20) - 1) >> 20)
        .arg(kSpareRoom >> 20)
        .arg(available >> 20);
  return QString();
}

QString ArchiverMask(const QString& folder, const QString& pattern) {
  QString mask = folder + pattern;
  mask.replace(QLatin1Char(';'), QStringLiteral(";;"));
  return mask + QLatin1Char(';');
}
