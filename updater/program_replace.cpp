#include "updater/program_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <memory>

#include "common/atomic_file.h"
#include "common/system_error.h"
#include "updater/update_handover.h"

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString reason(int err) { return SystemErrorText(err); }

bool lstatOf(const QString& path, struct stat* st) { return ::lstat(native(path).constData(), st) == 0; }

// The journal: a first line naming it, the state, then one line a file or a
// folder, fields separated by tabs, the name last (names hold no control
// characters; update_archive.cpp refuses them).
const QByteArray kJournalHead = "Vistrel update journal 1";
const QString kInstalling = QStringLiteral("installing");
const QString kInstalled = QStringLiteral("installed");
const QString kUndoing = QStringLiteral("undoing");

}  // namespace

ProgramReplacement::ProgramReplacement(const QString& programFolder) : folder_(programFolder) {
  if (!folder_.endsWith(QLatin1Char('/'))) folder_ += QLatin1Char('/');
}

QString ProgramReplacement::previousFolder() const { return folder_ + kPreviousFolder; }
QString ProgramReplacement::journalPath() const { return folder_ + kUpdateJournalName; }

bool ProgramReplacement::writeJournal(const QString& state, QString* error) {
  QByteArray text = kJournalHead + "\nstate\t" + state.toUtf8() + '\n';
  for (const QString& f : createdFolders_) text += "folder\t" + f.toUtf8() + '\n';
  for (const Step& s : steps_)
    text += "file\t" + QByteArray(s.hadPrevious ? "1" : "0") + '\t' + QByteArray(s.copied ? "1" : "0") + '\t' +
            QByteArray::number(s.mode, 8) + '\t' + s.name.toUtf8() + '\n';
  QString writeError;
  if (WriteFileAtomically(journalPath(), text, &writeError)) return true;
  if (error) *error = kReplaceFailedText.arg(kUpdateJournalName, writeError.section(QLatin1Char('\n'), -1));
  return false;
}

bool ProgramReplacement::loadJournal(QString* state, QString* error) {
  steps_.clear();
  createdFolders_.clear();
  QFile f(journalPath());
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QString();
    return false;
  }
  const QList<QByteArray> lines = f.readAll().split('\n');
  auto bad = [&] {
    steps_.clear();
    createdFolders_.clear();
    if (error) *error = kReplaceFailedText.arg(kUpdateJournalName, QStringLiteral("읽을 수 없는 내용"));
    return false;
  };
  if (lines.size() < 2 || lines[0] != kJournalHead || !lines[1].startsWith("state\t")) return bad();
  *state = QString::fromUtf8(lines[1].mid(6));
  if (*state != kInstalling && *state != kInstalled && *state != kUndoing) return bad();
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    if (line.isEmpty()) continue;
    const QList<QByteArray> fields = line.split('\t');
    QString name = QString::fromUtf8(fields.last());
    // Only names an archive may hold: nothing outside the program folder.
    if (!RefusedMemberReason(name).isEmpty()) return bad();
    if (fields[0] == "folder" && fields.size() == 2) {
      createdFolders_ << name;
    } else if (fields[0] == "file" && fields.size() == 5) {
      Step s;
      s.name = name;
      s.hadPrevious = fields[1] == "1";
      s.copied = fields[2] == "1";
      bool ok = false;
      s.mode = fields[3].toUInt(&ok, 8);
      if (!ok) return bad();
      steps_ << s;
    } else {
      return bad();
    }
  }
  return true;
}

bool ProgramReplacement::planFolder(const QString& relative, QString* error) {
  // Every folder on the way must be a real folder of the program folder (a
  // link could lead out of it); missing ones are made later and remembered.
  QString path;
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    path += part;
    struct stat st;
    if (lstatOf(folder_ + path, &st)) {
      if (!S_ISDIR(st.st_mode)) {
        *error = kReplaceFailedText.arg(relative, QStringLiteral("폴더가 아닙니다"));
        return false;
      }
    } else if (!createdFolders_.contains(path)) {
      createdFolders_ << path;
    }
    path += QLatin1Char('/');
  }
  return true;
}

bool ProgramReplacement::keepPrevious(const UpdateMember& member, QString* error) {
  const QString name = member.name;
  const int slash = name.lastIndexOf(QLatin1Char('/'));
  if (slash > 0 && !planFolder(name.left(slash), error)) return false;

  Step step;
  step.name = name;
  const QString target = folder_ + name;
  const QString kept = previousFolder() + QLatin1Char('/') + name;
  struct stat st;
  if (lstatOf(target, &st)) {
    if (!S_ISREG(st.st_mode)) {
      *error = kReplaceFailedText.arg(name, QStringLiteral("파일이 아닙니다"));
      return false;
    }
    step.hadPrevious = true;
    step.mode = st.st_mode & 07777;
  }
  if (step.hadPrevious) {
    if (!QDir().mkpath(QFileInfo(kept).absolutePath())) {
      *error = kReplaceFailedText.arg(name, QStringLiteral("이전 파일을 보관할 수 없습니다"));
      return false;
    }
    // A second name for the previous file; where the file system has no
    // hard links, a copy.
    if (::link(native(target).constData(), native(kept).constData()) != 0) {
      QFile previous(target);
      QString copyError;
      if (!previous.open(QIODevice::ReadOnly) || !WriteFileAtomically(kept, previous.readAll(), &copyError)) {
        *error = kReplaceFailedText.arg(name, QStringLiteral("이전 파일을 보관할 수 없습니다"));
        return false;
      }
      step.copied = true;
    }
  }
  steps_ << step;
  return true;
}

bool ProgramReplacement::installFile(const UpdateArchive& archive, const UpdateMember& member, QString* error) {
  QByteArray content;
  if (!archive.read(member, &content)) {
    *error = kDamagedArchiveText.arg(member.name);
    return false;
  }
  const QString target = folder_ + member.name;
  const bool existed = QFileInfo::exists(target);
  QString writeError;
  if (!WriteFileAtomically(target, content, &writeError)) {
    *error = kReplaceFailedText.arg(member.name, writeError.section(QLatin1Char('\n'), -1));
    return false;
  }
  if (!existed && member.executable) ::chmod(native(target).constData(), 0755);
  return true;
}

bool ProgramReplacement::apply(const UpdateArchive& archive, const QList<UpdateMember>& members, QString* error) {
  steps_.clear();
  createdFolders_.clear();
  // Kept files without a journal belong to an update that was finished (or
  // never replaced a file): they go. With a journal, the interrupted update
  // is finished or undone first.
  if (QFileInfo::exists(journalPath())) {
    const UpdateRecovery r = RecoverUnfinishedUpdate(folder_, true);
    if (r == UpdateRecovery::Failed) {
      *error = TakeUpdateReport();
      return false;
    }
    // This update goes on over the previous files: the program that starts
    // afterwards need not be started again.
    if (r == UpdateRecovery::RolledBack) TakeUpdateReport();
    steps_.clear();
    createdFolders_.clear();
  }
  QDir stale(previousFolder());
  if (QFileInfo(previousFolder()).isSymLink()) QFile::remove(previousFolder());
  if (stale.exists()) stale.removeRecursively();
  if (QFileInfo::exists(previousFolder()) || !QDir().mkpath(previousFolder())) {
    *error = kReplaceFailedText.arg(kPreviousFolder, QStringLiteral("이전 파일을 보관할 수 없습니다"));
    return false;
  }
  // First every previous file is kept and every folder to make named; nothing
  // of the program has changed yet.
  for (const UpdateMember& m : members) {
    const bool ok = m.folder ? planFolder(m.name, error) : keepPrevious(m, error);
    if (!ok) {
      steps_.clear();
      createdFolders_.clear();
      QDir(previousFolder()).removeRecursively();
      return false;
    }
  }
  // The journal before the first change.
  if (!writeJournal(kInstalling, error)) {
    steps_.clear();
    createdFolders_.clear();
    QDir(previousFolder()).removeRecursively();
    return false;
  }
  for (const QString& f : createdFolders_) {
    if (::mkdir(native(folder_ + f).constData(), 0755) != 0 && errno != EEXIST) {
      *error = kReplaceFailedText.arg(f, reason(errno));
      restore();
      return false;
    }
  }
  int replaced = 0;
  if (afterFileForTests) afterFileForTests(replaced);
  for (const UpdateMember& m : members) {
    if (m.folder) continue;
    if (!installFile(archive, m, error)) {
      restore();
      return false;
    }
    ++replaced;
    if (afterFileForTests) afterFileForTests(replaced);
  }
  if (!writeJournal(kInstalled, error)) {
    restore();
    return false;
  }
  return true;
}

bool ProgramReplacement::restore(QString* error) {
  // Should this be interrupted, the next start goes on putting back.
  if (QFileInfo::exists(journalPath())) writeJournal(kUndoing, nullptr);
  QStringList failed;
  for (auto it = steps_.crbegin(); it != steps_.crend(); ++it) {
    const Step& s = *it;
    const QString target = folder_ + s.name;
    const QString kept = previousFolder() + QLatin1Char('/') + s.name;
    if (s.hadPrevious) {
      struct stat st;
      if (!lstatOf(kept, &st)) continue;  // put back already
      if (::rename(native(kept).constData(), native(target).constData()) != 0) {
        failed << target;
        continue;
      }
      if (s.copied) ::chmod(native(target).constData(), mode_t(s.mode));
    } else if (::unlink(native(target).constData()) != 0 && errno != ENOENT) {
      failed << target;
    }
  }
  for (auto it = createdFolders_.crbegin(); it != createdFolders_.crend(); ++it)
    ::rmdir(native(folder_ + *it).constData());
  steps_.clear();
  createdFolders_.clear();
  // Whatever could not be put back stays in the kept folder, and the journal
  // with it.
  if (failed.isEmpty()) {
    QFile::remove(journalPath());
    QDir(previousFolder()).removeRecursively();
  }
  if (!failed.isEmpty() && error)
    *error = QStringLiteral("이전 파일을 되돌리지 못했습니다 (%1에 보관되어 있습니다): %2")
                 .arg(previousFolder(), failed.join(QStringLiteral(", ")));
  return failed.isEmpty();
}

void ProgramReplacement::discardPrevious() {
  steps_.clear();
  createdFolders_.clear();
  // The journal first: kept files without it are a finished update's.
  QFile::remove(journalPath());
  QDir(previousFolder()).removeRecursively();
}

UpdateFolderLock::UpdateFolderLock(const QString& programFolder, bool wait) {
  fd_ = ::open(native(programFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB));
  } while (rc != 0 && errno == EINTR);
  held_ = rc == 0;
}

UpdateFolderLock::~UpdateFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

UpdateRecovery RecoverUnfinishedUpdate(const QString& programFolder, bool heldByCaller) {
  ProgramReplacement replacement(programFolder);
  if (!QFileInfo::exists(replacement.journalPath())) return UpdateRecovery::Nothing;
  std::unique_ptr<UpdateFolderLock> lock;
  if (!heldByCaller) {
    lock = std::make_unique<UpdateFolderLock>(programFolder, false);
    if (!lock->held()) return UpdateRecovery::Busy;
    // The updater that held it may have finished meanwhile.
    if (!QFileInfo::exists(replacement.journalPath())) return UpdateRecovery::Nothing;
  }
  QString state, error;
  if (!replacement.loadJournal(&state, &error)) {
    WriteUpdateReport(kUnrecoveredUpdateText.arg(error));
    return UpdateRecovery::Failed;
  }
  if (state == QLatin1String("installed")) {
    replacement.discardPrevious();
    return UpdateRecovery::Completed;
  }
  if (!replacement.restore(&error)) {
    WriteUpdateReport(kUnrecoveredUpdateText.arg(error));
    return UpdateRecovery::Failed;
  }
  WriteUpdateReport(kInterruptedUpdateText);
  return UpdateRecovery::RolledBack;
}
