#include "app/self_update.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDate>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/internet.h"
#include "app/mainf.h"
#include "common/atomic_file.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "common/system_error.h"
#include "common/today.h"
#include "updater/maker_key.h"
#include "updater/program_replace.h"
#include "updater/update_archive.h"
#include "updater/update_handover.h"
#include "updater/updater_run.h"
#include "widgets/interaction.h"
#include "widgets/splash.h"
#include "widgets/web_help.h"

namespace {

const QColor kNavy(0, 0, 128);
constexpr qint64 kMaxSignatureBytes = 4096;

void fail(const QString& reason) {
  CloseSplash();
  ShowMessage(kPatchFailedCaption, reason + QLatin1Char('\n') + kProgramUnchangedText, MessageIcon::Warning);
}

// The download strip gets a gauge under its message.
void showDownloadGauge(qint64 received, qint64 total) {
  TSprSfm* strip = CurrentSplash();
  if (!strip) return;
  QProgressBar* gauge = strip->GaugeBar;
  if (!gauge->isVisible()) {
    gauge->setGeometry(8, kStripHeight + 5, 352, 11);
    gauge->setValue(0);
    gauge->show();
    const int grow = 23;
    strip->setFixedHeight(kStripHeight + grow);
    strip->move(strip->x(), strip->y() - grow / 2);
  }
  if (total > 0)
    gauge->setValue(int(std::clamp<qint64>(received * 100 / total, 0, 100)));
  else if (received > 0)
    gauge->setValue((gauge->value() + 1) % 100);  // no size given: it shows that bytes arrive
}

// The values the updater reads: the two registry values (skipped when the
// file cannot be written: the updater then uses the same names by default)
// and [ZipList] in the settings file. False when the settings file cannot be
// written.
bool writeHandOver() {
  IniDocument registry(kRegistryFile);
  registry.writeString(kRegistrySection, kRegIniFile, kSettingsFile);
  registry.writeString(kRegistrySection, kRegExeFile, ProgramPath(kProgramExeName));
  registry.save();
  IniDocument settings(kSettingsFile);
  cfg::Write(settings, cfg::ZipName, kUpdateArchiveName);
  cfg::Write(settings, cfg::ExeName, kProgramExeName);
  cfg::Write(settings, cfg::Tempday, Today().toString(QStringLiteral("yyyy.MM.dd")));
  return settings.save();
}

}  // namespace

SelfUpdateHooks ProgramSelfUpdateHooks() {
  SelfUpdateHooks hooks;
  hooks.trustedKey = MakerUpdateKey();
  hooks.startUpdater = [](const QString& path, QString* error) {
    // The writing end stays open until this process ends.
    return StartUpdaterAwaitingExit(path, error) >= 0;
  };
  return hooks;
}

SelfUpdateHooks& SelfUpdate() {
  static SelfUpdateHooks hooks = ProgramSelfUpdateHooks();
  return hooks;
}

int StartUpdaterAwaitingExit(const QString& updaterPath, QString* error) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    if (error) *error = SystemErrorText(errno);
    return -1;
  }
  const qint64 pid = StartProgramAlone(updaterPath, ends[0]);
  const int spawnError = errno;
  ::close(ends[0]);
  if (pid < 0) {
    ::close(ends[1]);
    if (error) *error = SystemErrorText(spawnError);
    return -1;
  }
  return ends[1];
}

void RunSelfUpdate(Tmainf* main) {
  // A packaged program never replaces its own files: nothing is asked or
  // downloaded.
  if (IsPackagedProgram()) {
    ShowInfo(kPackagedUpdateText);
    return;
  }
  if (!AskYesNo(kUpdateQuestion)) return;
  const QString updater = ProgramPath(kUpdaterExeName);
  if (!QFileInfo(updater).isExecutable()) {
    ShowMessage(kPatchFailedCaption, kUpdaterMissingText.arg(kUpdaterExeName), MessageIcon::Warning);
    return;
  }
  const QUrl server = UpdateServer();
  if (!InternetReachable(server.resolved(QUrl(kHomePagePath)))) {
    ShowInfo(kNotConnectedText);
    return;
  }

  ShowMessageStrip(kNavy, kDownloadingText);
  showDownloadGauge(0, -1);
  const QUrl archiveAddress = server.resolved(QUrl(kUpdateArchivePath));
  const QUrl signatureAddress = server.resolved(QUrl(kUpdateArchivePath + kSignatureSuffix));
  QByteArray signature;
  QString error;
  DownloadOptions signatureOptions;
  signatureOptions.maxBytes = kMaxSignatureBytes;
  if (!DownloadBytes(signatureAddress, &signature, signatureOptions, &error)) {
    fail(kDownloadFailedText + QLatin1Char(' ') + error);
    return;
  }
  // The archive is saved only when it is the maker's and holds program files
  // only; an archive of an earlier update stays until then.
  DownloadOptions archiveOptions;
  archiveOptions.maxBytes = kMaxUpdateArchiveBytes;
  archiveOptions.progress = showDownloadGauge;
  bool refused = false;
  archiveOptions.check = [&](const QByteArray& bytes) {
    const QString why = VerifyUpdateArchive(bytes, signature, SelfUpdate().trustedKey, SelfUpdate().installedVersion);
    refused = !why.isEmpty();
    return why;
  };
  QByteArray archive;
  if (!DownloadBytes(archiveAddress, &archive, archiveOptions, &error)) {
    fail(refused ? error : kDownloadFailedText + QLatin1Char(' ') + error);
    return;
  }
  // A window closed meanwhile ends the update.
  if (!main->isVisible()) {
    CloseSplash();
    return;
  }
  if (!WriteFileAtomically(ProgramPath(kUpdateArchiveName), archive, &error) ||
      !WriteFileAtomically(ProgramPath(kUpdateArchiveName + kSignatureSuffix), signature, &error)) {
    fail(error);
    return;
  }
  if (!writeHandOver()) {
    fail(AtomicWriteFailureText(ProgramPath(kSettingsFile), QStringLiteral("설정 파일에 쓸 수 없습니다.")));
    return;
  }
  if (!SelfUpdate().startUpdater(updater, &error)) {
    fail(kUpdaterMissingText.arg(kUpdaterExeName) + QLatin1Char(' ') + error);
    return;
  }

  CloseSplash();
  ShowMessageStrip(kNavy, kClosingForPatchText);
  main->shrinkAway();
  CloseSplash();
  main->close();
}

void FinishUpdateAtStart() {
  // A packaged program has no update of its own to finish; an update
  // journal in its data folder belongs to a copy installed there and is left
  // to that copy.
  if (IsPackagedProgram()) return;
  // An update the updater could not finish (killed, power failure) is
  // completed or rolled back now, unless an updater still works on it.
  RecoverUnfinishedUpdate(ProgramFolder());
  MarkProgramStarted();
  const QString report = TakeUpdateReport();
  if (!report.isEmpty())
    QTimer::singleShot(0, [report] { ShowMessage(kPatchFailedCaption, report, MessageIcon::Warning); });
}
