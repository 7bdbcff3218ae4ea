/*
 * Names the private runtime and cache folders and vets a folder before it is used. A missing
 * folder is created and then inspected with lstat, so a symbolic link is seen as itself and not
 * followed. The lock-folder refusal checks the cache folder first, then the lock folder inside it,
 * and stops at the first problem.
 */
#include "common/private_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

#include "common/system_error.h"

namespace {

// Falls back to the numeric id when the account has no password entry.
QString userName(uid_t uid) {
  const passwd* pw = ::getpwuid(uid);
  return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

}  // namespace

QString PrivateRuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // An empty or relative XDG_RUNTIME_DIR is ignored, and the cache folder is used instead.
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) return QDir::cleanPath(runtime + QStringLiteral("/vistrel"));
  return PrivateCacheFolder();
}

QString PrivateCacheFolder() {
  return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                         QStringLiteral("/vistrel"));
}

QString PrivateFolderProblem(const QString& folder) {
  const QByteArray name = QFile::encodeName(folder);
  struct stat st;
  if (::lstat(name.constData(), &st) != 0) {
    if (errno != ENOENT) return QStringLiteral("폴더를 확인할 수 없습니다: %1").arg(SystemErrorText(errno));
    // The parents are the user's own folders (the runtime or the cache
    // folder); only the last one is made private.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    // EEXIST is accepted because another process may create the folder between the first lstat and
    // this mkdir. The following lstat then checks whatever is there.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
      return QStringLiteral("폴더를 만들 수 없습니다: %1").arg(SystemErrorText(errno));
    if (::lstat(name.constData(), &st) != 0)
      return QStringLiteral("폴더를 확인할 수 없습니다: %1").arg(SystemErrorText(errno));
  }
  if (S_ISLNK(st.st_mode)) return QStringLiteral("폴더가 아니라 다른 곳을 가리키는 심볼릭 링크입니다.");
  if (!S_ISDIR(st.st_mode)) return QStringLiteral("폴더가 아니라 파일입니다.");
  if (st.st_uid != ::geteuid())
    return QStringLiteral("다른 사용자(%1)의 폴더입니다. 이 폴더는 사용자 %2의 것이어야 합니다.")
        .arg(userName(st.st_uid), userName(::geteuid()));
  // Any permission bit for group or others refuses the folder: mode 0750 is reported as 750.
  if ((st.st_mode & 077) != 0)
    return QStringLiteral("다른 사용자도 들어갈 수 있는 폴더입니다(권한 %1). 권한은 700이어야 합니다.")
        .arg(QString::number(st.st_mode & 0777, 8));
  return QString();
}

QString EngineLockFolder() { return PrivateCacheFolder() + QStringLiteral("/firebird"); }

QString EngineLockFolderRefusal() {
  // The parent comes first, so the lock folder is never created inside a folder that fails the
  // check.
  for (const QString& folder : {PrivateCacheFolder(), EngineLockFolder()}) {
    const QString problem = PrivateFolderProblem(folder);
    if (problem.isEmpty()) continue;
    return QStringLiteral("데이타베이스 잠금 폴더를 안전하게 쓸 수 없어 데이타베이스를 열지 않습니다.\n\n") +
           QStringLiteral("폴더: %1\n%2\n\n").arg(QDir::toNativeSeparators(folder), problem) +
           QStringLiteral("이 폴더를 지우거나 바로잡은 뒤 다시 실행하시기 바랍니다.");
  }
  return QString();
}
