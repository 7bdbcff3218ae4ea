#include "updater/program_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "common/atomic_file.h"

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool lstatOf(const QString& path, struct stat* st) { return ::lstat(native(path).constData(), st) == 0; }

}  // namespace

ProgramReplacement::ProgramReplacement(const QString& programFolder) : folder_(programFolder) {
  if (!folder_.endsWith(QLatin1Char('/'))) folder_ += QLatin1Char('/');
}

QString ProgramReplacement::previousFolder() const { return folder_ + QStringLiteral("UpDate.old"); }

bool ProgramReplacement::ensureFolder(const QString& relative, QString* error) {
  // Every folder on the way must be a real folder of the program folder (a
  // link could lead out of it); missing ones are made and remembered.
  QString path = folder_;
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    path += part;
    struct stat st;
    if (lstatOf(path, &st)) {
      if (!S_ISDIR(st.st_mode)) {
        *error = kReplaceFailedText.arg(relative, QStringLiteral("폴더가 아닙니다"));
        return false;
      }
    } else {
      if (::mkdir(native(path).constData(), 0755) != 0) {
        *error = kReplaceFailedText.arg(relative, reason(errno));
        return false;
      }
      createdFolders_ << path;
    }
    path += QLatin1Char('/');
  }
  return true;
}

bool ProgramReplacement::installFile(const UpdateArchive& archive, const UpdateMember& member, QString* error) {
  const QString name = member.name;
  const int slash = name.lastIndexOf(QLatin1Char('/'));
  if (slash > 0 && !ensureFolder(name.left(slash), error)) return false;

  Step step;
  step.target = folder_ + name;
  step.kept = previousFolder() + QLatin1Char('/') + name;
  struct stat st;
  if (lstatOf(step.target, &st)) {
    if (!S_ISREG(st.st_mode)) {
      *error = kReplaceFailedText.arg(name, QStringLiteral("파일이 아닙니다"));
      return false;
    }
    step.hadPrevious = true;
    step.mode = st.st_mode & 07777;
  }

  QByteArray content;
  if (!archive.read(member, &content)) {
    *error = kDamagedArchiveText.arg(name);
    return false;
  }

  if (step.hadPrevious) {
    if (!QDir().mkpath(QFileInfo(step.kept).absolutePath())) {
      *error = kReplaceFailedText.arg(name, QStringLiteral("이전 파일을 보관할 수 없습니다"));
      return false;
    }
    // A second name for the previous file; where the file system has no
    // hard links, a copy.
    if (::link(native(step.target).constData(), native(step.kept).constData()) != 0) {
      QFile previous(step.target);
      QString copyError;
      if (!previous.open(QIODevice::ReadOnly) || !WriteFileAtomically(step.kept, previous.readAll(), &copyError)) {
        *error = kReplaceFailedText.arg(name, QStringLiteral("이전 파일을 보관할 수 없습니다"));
        return false;
      }
      step.copied = true;
    }
  }
  steps_ << step;

  QString writeError;
  if (!WriteFileAtomically(step.target, content, &writeError)) {
    *error = kReplaceFailedText.arg(name, writeError.section(QLatin1Char('\n'), -1));
    return false;
  }
  if (!step.hadPrevious && member.executable) ::chmod(native(step.target).constData(), 0755);
  return true;
}

bool ProgramReplacement::apply(const UpdateArchive& archive, const QList<UpdateMember>& members, QString* error) {
  steps_.clear();
  createdFolders_.clear();
  // Previous files left by an update that was never finished belong to a
  // program older than the one that is running: they go.
  QDir stale(previousFolder());
  if (QFileInfo(previousFolder()).isSymLink()) QFile::remove(previousFolder());
  if (stale.exists()) stale.removeRecursively();
  if (QFileInfo::exists(previousFolder()) || !QDir().mkpath(previousFolder())) {
    *error = kReplaceFailedText.arg(QStringLiteral("UpDate.old"), QStringLiteral("이전 파일을 보관할 수 없습니다"));
    return false;
  }
  for (const UpdateMember& m : members) {
    const bool ok = m.folder ? ensureFolder(m.name, error) : installFile(archive, m, error);
    if (!ok) {
      restore();
      return false;
    }
  }
  return true;
}

bool ProgramReplacement::restore(QString* error) {
  QStringList failed;
  for (auto it = steps_.crbegin(); it != steps_.crend(); ++it) {
    const Step& s = *it;
    if (s.hadPrevious) {
      if (::rename(native(s.kept).constData(), native(s.target).constData()) != 0) {
        failed << s.target;
        continue;
      }
      if (s.copied) ::chmod(native(s.target).constData(), mode_t(s.mode));
    } else if (::unlink(native(s.target).constData()) != 0 && errno != ENOENT) {
      failed << s.target;
    }
  }
  for (auto it = createdFolders_.crbegin(); it != createdFolders_.crend(); ++it) ::rmdir(native(*it).constData());
  steps_.clear();
  createdFolders_.clear();
  // Whatever could not be put back stays in the kept folder.
  if (failed.isEmpty()) QDir(previousFolder()).removeRecursively();
  if (!failed.isEmpty() && error)
    *error = QStringLiteral("이전 파일을 되돌리지 못했습니다 (%1에 보관되어 있습니다): %2")
                 .arg(previousFolder(), failed.join(QStringLiteral(", ")));
  return failed.isEmpty();
}

void ProgramReplacement::discardPrevious() {
  steps_.clear();
  createdFolders_.clear();
  QDir(previousFolder()).removeRecursively();
}
