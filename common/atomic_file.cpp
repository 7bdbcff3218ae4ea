#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/system_error.h"

namespace {

int g_failAt = 0;
int g_writeCalls = 0;
bool g_failFlush = false;
std::function<void(AtomicStep)> g_stepWatcher;

QString SystemReason(int err) { return SystemErrorText(err); }

void Watch(AtomicStep step) {
  if (g_stepWatcher) g_stepWatcher(step);
}

// Flushes the temporary's bytes to the disk before it takes the target's name.
int FlushFile(int fd) {
  Watch(AtomicStep::FileFlush);
  if (g_failFlush) {
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}

ssize_t CheckedWrite(int fd, const char* data, size_t size) {
  if (g_failAt > 0 && ++g_writeCalls >= g_failAt) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, size);
}

// Writes all of data; false with errno set on any short or failed write.
bool WriteAll(int fd, const QByteArray& data) {
  const char* p = data.constData();
  size_t left = size_t(data.size());
  while (left > 0) {
    ssize_t n = CheckedWrite(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

mode_t ModeFor(const QString& path, AtomicWriteOptions options) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) return st.st_mode & 07777;
  return options.privateFile ? 0600 : 0644;
}

// A file that is there and may not be written: its mode has no write
// permission at all (also for the super-user, who could write it anyway), or
// this user may not write it.
bool IsReadOnlyFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st;
  if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0;
}

// The file the bytes really go to: a symbolic link (a settings file kept
// elsewhere) is followed, so the link stays and its target is replaced. A
// link that leads nowhere (a drive that is not mounted) is no place to write,
// and a read-only file is never replaced (the rename would ignore its mode).
QString RealTarget(const QString& path, QString* reason) {
  const QFileInfo info(path);
  QString target = path;
  if (info.isSymLink()) {
    target = info.canonicalFilePath();
    if (target.isEmpty()) {
      *reason = QStringLiteral("연결된 대상(%1)이 없습니다.").arg(info.symLinkTarget());
      return {};
    }
  }
  if (IsReadOnlyFile(target)) {
    *reason = QStringLiteral("읽기 전용 파일이라 덮어쓸 수 없습니다.");
    return {};
  }
  return target;
}

// Makes an empty temporary beside path; returns its name and an open descriptor.
QString MakeTemp(const QString& path, int* fd, QString* reason) {
  QFileInfo info(path);
  QByteArray pattern =
      QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
  *fd = ::mkstemp(pattern.data());
  if (*fd < 0) {
    *reason = SystemReason(errno);
    return {};
  }
  return QFile::decodeName(pattern);
}

void SyncFolderOf(const QString& path) {
  Watch(AtomicStep::FolderFlush);
  int dfd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Renames temp to path; with noReplace only when path does not exist (the
// check and the rename are one step where the file system allows it).
bool RenameOver(const QString& temp, const QString& path, AtomicWriteOptions options) {
  const QByteArray from = QFile::encodeName(temp);
  const QByteArray to = QFile::encodeName(path);
  Watch(AtomicStep::Rename);
  if (!options.noReplace) return ::rename(from.constData(), to.constData()) == 0;
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename: a hard link fails the same way when
  // the name is taken.
  if (::link(from.constData(), to.constData()) == 0) {
    ::unlink(from.constData());
    return true;
  }
  if (errno != EPERM && errno != ENOSYS) return false;
  struct stat st;
  if (::stat(to.constData(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.constData(), to.constData()) == 0;
}

// Flushes and renames an already written temporary; removes it on failure.
bool Finish(int fd, const QString& temp, const QString& path, AtomicWriteOptions options, QString* reason) {
  bool ok = true;
  int err = 0;
  if (::fchmod(fd, ModeFor(path, options)) != 0) {
    ok = false;
    err = errno;
  }
  if (ok && FlushFile(fd) != 0) {
    ok = false;
    err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && !RenameOver(temp, path, options)) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(QFile::encodeName(temp).constData());
    *reason = SystemReason(err);
    return false;
  }
  SyncFolderOf(path);
  return true;
}

}  // namespace

QString AtomicWriteFailureText(const QString& path, const QString& reason) {
  return QStringLiteral("파일을 저장하지 못했습니다.\n%1\n%2").arg(QDir::toNativeSeparators(path), reason);
}

void SetAtomicWriteFailureForTests(int failAtWriteCall) {
  g_failAt = failAtWriteCall;
  g_writeCalls = 0;
}

void SetAtomicFlushFailureForTests(bool fail) { g_failFlush = fail; }

void SetAtomicStepWatcherForTests(std::function<void(AtomicStep)> watcher) { g_stepWatcher = std::move(watcher); }

bool WriteFileAtomically(const QString& name, const QByteArray& bytes, QString* error, AtomicWriteOptions options) {
  QString reason;
  const QString path = RealTarget(name, &reason);
  int fd = -1;
  const QString temp = path.isEmpty() ? QString() : MakeTemp(path, &fd, &reason);
  if (temp.isEmpty()) {
    if (error) *error = AtomicWriteFailureText(name, reason);
    return false;
  }
  if (!WriteAll(fd, bytes)) {
    reason = SystemReason(errno);
    ::close(fd);
    ::unlink(QFile::encodeName(temp).constData());
    if (error) *error = AtomicWriteFailureText(name, reason);
    return false;
  }
  if (!Finish(fd, temp, path, options, &reason)) {
    if (error) *error = AtomicWriteFailureText(name, reason);
    return false;
  }
  return true;
}

AtomicFile::AtomicFile(const QString& path, AtomicWriteOptions options) : path_(path), options_(options) {
  QString reason;
  target_ = RealTarget(path, &reason);
  int fd = -1;
  if (!target_.isEmpty()) temp_ = MakeTemp(target_, &fd, &reason);
  if (temp_.isEmpty()) {
    error_ = AtomicWriteFailureText(path, reason);
    return;
  }
  ::close(fd);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.isEmpty()) ::unlink(QFile::encodeName(temp_).constData());
}

bool AtomicFile::write(const QByteArray& bytes) {
  if (temp_.isEmpty() || failed_) return false;
  if (fd_ < 0) fd_ = ::open(QFile::encodeName(temp_).constData(), O_WRONLY | O_APPEND);
  if (fd_ < 0 || !WriteAll(fd_, bytes)) {
    failed_ = true;
    error_ = AtomicWriteFailureText(path_, SystemReason(errno));
    return false;
  }
  return true;
}

bool AtomicFile::commit(QString* error) {
  QString reason;
  if (temp_.isEmpty() || failed_) {
    if (error) *error = error_;
    return false;
  }
  // The library that wrote the temporary may have replaced it: open what is
  // there now, flush it and rename it. A temporary this object streamed into
  // is still open.
  int fd = fd_ >= 0 ? fd_ : ::open(QFile::encodeName(temp_).constData(), O_RDWR);
  fd_ = -1;
  if (fd < 0) {
    reason = SystemReason(errno);
    ::unlink(QFile::encodeName(temp_).constData());
  } else if (Finish(fd, temp_, target_, options_, &reason)) {
    committed_ = true;
    return true;
  }
  error_ = AtomicWriteFailureText(path_, reason);
  temp_.clear();
  if (error) *error = error_;
  return false;
}
