#include "updater/updater_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstdio>

#include "common/program_folder.h"
#include "common/settings.h"
#include "updater/program_replace.h"
#include "updater/update_archive.h"
#include "updater/update_handover.h"

extern char** environ;

namespace {

constexpr int kPollMs = 50;

bool waitForProgramEnd(int fd, int ms) {
  if (fd < 0) return true;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return true;  // started by hand
  QDeadlineTimer deadline(ms);
  char buffer[256];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, int(qMin<qint64>(deadline.remainingTime(), 1000)));
    if (ready < 0 && errno != EINTR) return true;
    if (ready > 0) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return true;  // the program has ended
    }
    if (deadline.hasExpired()) return false;
  }
}

// What the program handed over (see update_handover.h).
struct HandOver {
  QString archive;
  QString signature;
  QString program;
};

HandOver readHandOver() {
  const QString folder = ProgramFolder();
  QString settingsName = ReadRegistryValue(kRegIniFile);
  if (!IsBareFileName(settingsName)) settingsName = kSettingsFile;
  const IniDocument settings(settingsName);
  QString zipName = settings.readString(QStringLiteral("ZipList"), QStringLiteral("ZipName"), kUpdateArchiveName);
  if (!IsBareFileName(zipName)) zipName = kUpdateArchiveName;
  QString exeName = settings.readString(QStringLiteral("ZipList"), QStringLiteral("ExeName"), kProgramExeName);
  if (!IsBareFileName(exeName)) exeName = kProgramExeName;
  HandOver h;
  h.archive = folder + zipName;
  h.signature = h.archive + kSignatureSuffix;
  // The program to restart is one of this folder's, nowhere else.
  const QFileInfo exeFile(ReadRegistryValue(kRegExeFile));
  h.program =
      exeFile.isAbsolute() && exeFile.absolutePath() + QLatin1Char('/') == folder && IsBareFileName(exeFile.fileName())
          ? exeFile.absoluteFilePath()
          : folder + exeName;
  return h;
}

QByteArray readAll(const QString& path, qint64 limit) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() > limit) return {};
  return f.readAll();
}

void say(const QString& text) { std::fprintf(stderr, "UpDate: %s\n", text.toLocal8Bit().constData()); }

// Refused or undone: the reason for the program, and the previous program
// runs again.
int giveUp(const QString& reason, const QString& program) {
  say(reason);
  WriteUpdateReport(reason);
  StartProgramAlone(program);
  return kUpdateRefused;
}

bool stopProcess(pid_t pid) {
  ::kill(pid, SIGTERM);
  QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
    QThread::msleep(kPollMs);
  }
  ::kill(pid, SIGKILL);
  return ::waitpid(pid, nullptr, 0) == pid;
}

// True once the new program has said it started; it is stopped when it ends
// first or takes too long.
bool waitForStart(pid_t pid, int ms) {
  const QString mark = ProgramPath(kStartedMark);
  QDeadlineTimer deadline(ms);
  for (;;) {
    if (QFileInfo::exists(mark)) return true;
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return QFileInfo::exists(mark);
    if (deadline.hasExpired()) {
      stopProcess(pid);
      return false;
    }
    QThread::msleep(kPollMs);
  }
}

}  // namespace

qint64 StartProgramAlone(const QString& path, int input) {
  const QByteArray program = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(ProgramFolder());
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  if (input >= 0)
    posix_spawn_file_actions_adddup2(&actions, input, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Nothing of this process but its output goes along: an inherited
  // descriptor of the database engine's lock files would keep their locks
  // after this process has ended.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
  // Its own session, every signal as a fresh process has it.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {const_cast<char*>(program.constData()), nullptr};
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.constData(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) errno = rc;
  return rc == 0 ? qint64(pid) : -1;
}

int RunUpdater(const UpdaterOptions& options) {
  // A package installation's files are replaced by the system's package
  // updates alone; its data folder holds no program of its own.
  if (IsPackagedProgram()) {
    say(kPackagedUpdateText);
    return kUpdateRefused;
  }
  if (!waitForProgramEnd(options.programEndFd, options.programEndWaitMs)) {
    say(kProgramDidNotEndText);
    WriteUpdateReport(kProgramDidNotEndText);
    return kProgramDidNotEnd;
  }
  // One updater at a time in this folder; the program leaves an unfinished
  // update to it while it runs.
  const UpdateFolderLock lock(ProgramFolder());
  // An update interrupted earlier (a kill, a power failure) is finished or
  // undone before anything else.
  // The updater starts a program afterwards in every case: nobody needs to
  // be asked to start it again.
  if (RecoverUnfinishedUpdate(ProgramFolder(), lock.held()) == UpdateRecovery::RolledBack) TakeUpdateReport();
  const HandOver h = readHandOver();

  const QByteArray archive = readAll(h.archive, kMaxUpdateArchiveBytes);
  const QByteArray signature = readAll(h.signature, 4096);
  QList<UpdateMember> members;
  if (const QString why =
          VerifyUpdateArchive(archive, signature, options.trustedKey, options.installedVersion, &members);
      !why.isEmpty())
    return giveUp(kUpdateRefusedText.arg(why), h.program);

  // The same bytes that were checked are installed.
  UpdateArchive zip(archive);
  ProgramReplacement replacement(ProgramFolder());
  QString error;
  if (!zip.isOpen() || !replacement.apply(zip, members, &error))
    return giveUp(kUpdateRefusedText.arg(error), h.program);

  const qint64 pid = StartProgramAlone(h.program);
  if (pid > 0 && waitForStart(pid_t(pid), options.startWaitMs)) {
    replacement.discardPrevious();
    return kUpdateInstalled;
  }
  QString reason = kNewProgramFailedText;
  if (!replacement.restore(&error)) reason += QLatin1Char(' ') + error;
  return giveUp(reason, h.program);
}
