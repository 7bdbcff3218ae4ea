#pragma once
#include <QByteArray>
#include <QString>

#include "updater/program_version.h"

// The updater's run ("UpDate" in the program folder, started by the program
// with no arguments just before it ends):
//  1. waits until the program has ended: the program holds the other end of
//     the updater's standard input, which closes with it (an updater started
//     by hand, without such a pipe, does not wait);
//  2. finds the settings file through the registry value "fInifile", the
//     archive through [ZipList] ZipName and the program to restart through
//     "exefile" / [ZipList] ExeName (names only inside the program folder);
//  3. finishes or undoes an update that was interrupted before
//     (program_replace.h), holding the folder's update lock for the whole run;
//  4. checks the archive again (signature, zip, members; update_archive.h);
//  5. replaces the program files, keeping the previous ones and a journal;
//  6. starts the new program and waits until it says it has started; then
//     the previous files go. If it ends first or does not say so in time, it
//     is stopped and the previous files are put back.
// An updater of a package installation (common/program_folder.h) refuses at
// once with kPackagedUpdateText and changes nothing.
// Whenever the update is refused or undone, the previous program is started
// again and the reason is left for it to show (update_handover.h).

struct UpdaterOptions {
  QByteArray trustedKey;                       // the only key whose archives are installed
  QString installedVersion = kProgramVersion;  // only newer archives are installed
  int programEndFd = 0;                        // readable end of the pipe the program holds; < 0: do not wait
  int programEndWaitMs = 120000;               // how long the program may take to end
  int startWaitMs = 60000;                     // how long the new program may take to start
};

// What a packaged program says of its updates (the update command too).
inline const QString kPackagedUpdateText = QStringLiteral(
    "이 프로그램은 시스템의 패키지로 설치되어 있습니다.\n"
    "새 버전은 시스템의 패키지 업데이트(소프트웨어 업데이트, apt)로 설치됩니다.");

// Exit codes.
inline constexpr int kUpdateInstalled = 0;
inline constexpr int kUpdateRefused = 1;     // nothing changed (or all put back); previous program started
inline constexpr int kProgramDidNotEnd = 2;  // the program still runs; nothing changed

int RunUpdater(const UpdaterOptions& options);

// Starts a program on its own: its own session, the program folder as
// working folder, standard input from `input` (/dev/null when < 0), standard
// output and error shared, no other descriptor of this process, signals as in
// a fresh process. The process id, or -1 with errno set.
qint64 StartProgramAlone(const QString& path, int input = -1);

inline const QString kProgramDidNotEndText = QStringLiteral("프로그램이 끝나지 않아 패치하지 못했습니다.");
inline const QString kUpdateRefusedText = QStringLiteral("패치하지 못했습니다. 프로그램은 바뀌지 않았습니다. %1");
inline const QString kNewProgramFailedText =
    QStringLiteral("새 프로그램이 시작되지 않아 이전 프로그램으로 되돌렸습니다.");
