#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "common/system_error.h"

// Opens without blocking and refuses anything that fstat does not report as a regular file. It
// then reads in 8 KB chunks, retries on EINTR and stops once more than maxBytes have arrived.
// Every exit closes the descriptor, and *bytes is set only on success.
bool ReadRegularFileBytes(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason) {
  auto fail = [&](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  // Not blocking on a pipe or device named like a file: only regular files are read.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(SystemErrorText(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // errno is saved before close, which may overwrite it.
    const int err = errno;
    ::close(fd);
    return fail(SystemErrorText(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(QStringLiteral("보통 파일이 아닙니다."));
  }
  QByteArray read;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return fail(SystemErrorText(err));
    }
    if (n == 0) break;
    read.append(buffer, int(n));
    // The limit is checked after each chunk, so at most one chunk beyond maxBytes is ever held.
    if (read.size() > maxBytes) {
      ::close(fd);
      return fail(QStringLiteral("파일이 너무 큽니다."));
    }
  }
  ::close(fd);
  *bytes = read;
  return true;
}
