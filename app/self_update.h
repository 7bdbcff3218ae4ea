#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

#include "updater/program_version.h"
#include "updater/updater_run.h"

class Tmainf;

// The self-update (menu "최신파일로패치", tool button PrtFrm):
//  question → is the maker's server reachable → the busy strip with a gauge
//  → the signature "Vistrelv.zip.sig" and the archive "Vistrelv.zip" are
//  downloaded → the archive is checked (signature, zip, members;
//  updater/update_archive.h) and only then saved in the program folder →
//  the hand-over values for the updater ([ZipList] ZipName, ExeName, Tempday
//  in the settings file; fInifile and exefile in the registry file) →
//  "UpDate" is started, waiting for this program to end → the window shrinks
//  away and closes (the exit sequence runs) → the updater installs the
//  archive and starts the new program.
// A packaged program (common/program_folder.h) only says that its updates
// come with the system's package updates (kPackagedUpdateText): no question,
// no server, no file written.
// Every failure before the window closes is reported in Korean and leaves the
// program folder as it was and the program running. What the updater undoes
// later is reported by the program at its next start (FinishUpdateAtStart).

struct SelfUpdateHooks {
  QByteArray trustedKey;                       // whose archives are accepted: the maker's
  QString installedVersion = kProgramVersion;  // only a newer version is accepted
  // Starts the updater so that it waits for this program to end; false with
  // a Korean reason.
  std::function<bool(const QString& updaterPath, QString* error)> startUpdater;
};

// The hooks in force (tests replace them).
SelfUpdateHooks& SelfUpdate();
SelfUpdateHooks ProgramSelfUpdateHooks();

// The whole command, run from the main window.
void RunSelfUpdate(Tmainf* main);

// Starts the updater with its standard input on a pipe whose other end stays
// open in this process until it ends (so the updater knows when it has
// ended). The writing end's descriptor, or -1 with a Korean reason.
int StartUpdaterAwaitingExit(const QString& updaterPath, QString* error = nullptr);

// At start, once the main window is up: finishes or rolls back an update
// that was interrupted (updater/program_replace.h), tells a waiting updater
// that the program has started, and shows once what an updater had to undo.
// A packaged program does none of it.
void FinishUpdateAtStart();

inline const QString kUpdateQuestion = QStringLiteral("실행 파일을 Norvane 서브에 있는 최신 파일로 패치합니다.");
inline const QString kNotConnectedText = QStringLiteral("Norvane 서브로 연결되지 않았습니다.");
inline const QString kDownloadingText = QStringLiteral("업그레이드 파일을 다운받고 있습니다. 잠시만...");
inline const QString kClosingForPatchText = QStringLiteral("파일 패치를 위해 프로그램을 잠시 종료합니다...");
inline const QString kPatchFailedCaption = QStringLiteral("패치실패");
inline const QString kUpdaterMissingText = QStringLiteral("%1 파일을 찾을 수 없어 패치할 수 없습니다.");
inline const QString kDownloadFailedText = QStringLiteral("업그레이드 파일을 받지 못했습니다.");
inline const QString kProgramUnchangedText = QStringLiteral("프로그램은 바뀌지 않았습니다.");
