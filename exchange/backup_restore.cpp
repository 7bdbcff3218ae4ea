#include "exchange/backup_restore.h"

#include <fcntl.h>
#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/components_loader.h"
#include "common/cp949.h"
#include "common/interaction.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "common/splash.h"
#include "common/system_error.h"
#include "exchange/archive_listing.h"
#include "exchange/table_copy.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "store/database_startup.h"
#include "store/fb_database.h"
#include "store/fb_services.h"

namespace restore_text {
const QString kUnchanged = QStringLiteral("현재자료는 바뀌지 않았습니다.");
const QString kNotReadable = QStringLiteral("백업파일을 읽을 수 없습니다. 압축파일이 아니거나 손상된 파일입니다.");
const QString kNoDatabase = QStringLiteral("백업파일에 데이타베이스 파일이 없습니다.");
const QString kSeveralDatabases =
    QStringLiteral("백업파일에 데이타베이스 파일이 여러 개 있어 어느 것을 복구할지 알 수 없습니다.");
const QString kNotUnpacked =
    QStringLiteral("백업파일을 풀지 못했습니다. 백업파일이 손상되었거나 저장공간이 부족합니다.");
const QString kDatabaseDamaged = QStringLiteral("백업파일의 데이타베이스를 열 수 없습니다. 손상된 파일입니다.");
const QString kBackupFileFailed = QStringLiteral("Firebird 백업파일을 복구하지 못했습니다.");
}  // namespace restore_text

namespace {

const QString kBackupFailed = QStringLiteral("백업실패");
const QString kRestoreFailed = QStringLiteral("복구실패");

Outcome backupFailed(const QString& text) {
  return Outcome::Refused(Notice{kBackupFailed, text, MessageIcon::Warning});
}

std::function<void()>& steadyHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void(const QString&)>& swapHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

QString dataFolder() { return ProgramPath(QStringLiteral("DbData/")); }

QString settingsPath() { return ProgramPath(kSettingsFile); }

QString systemReason() { return SystemErrorText(errno); }

// Renames with the system's rename; false with *reason set.
bool renameFile(const QString& from, const QString& to, QString* reason) {
  if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
  if (reason) *reason = systemReason();
  return false;
}

void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The identity of a file (device and inode), to tell a replaced file from the old one.
QString fileIdentity(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();
  return QStringLiteral("%1:%2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}

// The archiver reads its folders and files from the settings file, in code
// page 949: a path the file cannot hold as it is would reach it as another
// path, or not at all, and the archiver would work on the one written there
// the time before. Empty when every path can be handed over; otherwise the
// refusal naming the path and, when there is one, the character.
QString handOverRefusal(const QStringList& paths) {
  for (const QString& path : paths) {
    if (cp949::HoldsAsIs(path)) continue;
    const QString character = cp949::FirstUnheld(path);
    const QString why = character.isEmpty()
                            ? QStringLiteral("경로의 한글이 자모로 나뉘어 있어 압축 모듈에 그대로 넘길 수 없습니다.")
                            : cp949::RefusalText(QStringLiteral("경로"), character).section(QLatin1Char('\n'), 0, 0);
    return why + QStringLiteral("\n%1\n\n").arg(QDir::toNativeSeparators(path)) +
           QStringLiteral("다른 이름의 폴더를 쓰시기 바랍니다.");
  }
  return QString();
}

bool writeZipList(const QString& zipsDir, const QString& ziptDir, const QString& zipFiles) {
  IniDocument ini(kSettingsFile);
  bool written = true;
  auto put = [&](cfg::StringKey key, const QString& value) {
    written = ini.writeString(cfg::section(key.section), QString::fromUtf8(key.key), value) && written;
  };
  if (!zipsDir.isNull()) put(cfg::ZipsDir, zipsDir);
  put(cfg::ZiptDir, ziptDir);
  put(cfg::ZipName, kArchiveName);
  put(cfg::ZipFiles, zipFiles);
  // A value left out would leave the archiver with the one of the time before.
  return written && ini.save();
}

QString settingsNotWritten() {
  return QStringLiteral("설정파일(%1)에 쓸 수 없어 작업을 할 수 없습니다.")
      .arg(QDir::toNativeSeparators(settingsPath()));
}

// ---------------------------------------------------------------- backup

// The engine's physical backup mode, in which the database file on disk
// stays as it is and new work goes to a side file ("<file>.delta").
int backupState(Database* db) {
  return db->scalar(QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE")).toInt();
}

Outcome beginBackupMode(Database* db) {
  try {
    db->commit();
    if (backupState(db) != 0) {
      // A backup mode left behind by an interrupted backup. With the embedded
      // engine nobody else can hold it, so it is ended first; through a
      // server another program may be taking its own copy right now.
      db->commit();
      if (!db->isEmbedded()) {
        return backupFailed(
            QStringLiteral("다른 곳에서 데이타베이스를 백업하고 있습니다.\n\n"
                           "잠시 후에 다시 백업하시기 바랍니다."));
      }
      db->execute(QStringLiteral("ALTER DATABASE END BACKUP"));
      db->commit();
    }
    db->execute(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
    db->commit();
    return Outcome::Done();
  } catch (const DbError& e) {
    db->rollback();
    return backupFailed(QStringLiteral("데이타베이스를 백업할 수 있는 상태로 만들지 못했습니다.\n\n") + e.message());
  }
}

Outcome endBackupMode(Database* db) {
  try {
    db->execute(QStringLiteral("ALTER DATABASE END BACKUP"));
    db->commit();
    return Outcome::Done();
  } catch (const DbError& e) {
    db->rollback();
    return backupFailed(QStringLiteral("데이타베이스의 백업 상태를 끝내지 못했습니다.\n\n") + e.message() +
                        QStringLiteral("\n\n프로그램을 다시 시작하시기 바랍니다."));
  }
}

// The three table copies, read in one snapshot of the data.
Outcome writeTableCopies(Database* db, const QString& folder) {
  try {
    db->commit();  // a fresh snapshot: what every earlier write has committed
  } catch (const DbError& e) {
    return backupFailed(e.message());
  }
  for (const TableCopySpec& copy : kTableCopies) {
    QString error;
    if (!WriteTableCopy(*db, QString::fromLatin1(copy.sql), folder + QString::fromLatin1(copy.file), &error)) {
      db->rollback();
      return backupFailed(error);
    }
  }
  db->rollback();  // the copies only read
  return Outcome::Done();
}

}  // namespace

// ---------------------------------------------------------------- folders

QString BackupFolderSetting() { return cfg::Read(cfg::fbPath, cfg::BackupFolderDefault()); }

QString BackupFolderPath(const QString& folderText) {
  QString folder = folderText.trimmed();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

void EnsureFolderExists(const QString& folderText) {
  QString folder = folderText.trimmed();
  if (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  if (folder.isEmpty() || QFileInfo(folder).isDir()) return;
  QDir().mkpath(folder);
}

QString RestoreSourceIn(const QString& folderText) {
  const QString folder = BackupFolderPath(folderText);
  if (QFileInfo(folder + kArchiveName).isFile()) return folder + kArchiveName;
  const QFileInfoList backups =
      QDir(folder).entryInfoList(QStringList{QStringLiteral("*.fbk")}, QDir::Files, QDir::Time);
  return backups.isEmpty() ? QString() : backups.first().absoluteFilePath();
}

Outcome BooksOnThisMachine(TBsf* bsf, bool restoring) {
  QString books;
  if (bsf && bsf->isConnected()) {
    const Database& db = *bsf->iDatabase;
    if (ConnectedToThisMachinesFile(db)) return Outcome::Done();
    books = ServerAttachmentName(db.host(), 0, db.path());
  } else {
    const DatabaseLocation location = ReadDatabaseLocation();
    if (location.holdsThisMachinesFile(DatabaseFilePath())) return Outcome::Done();
    books = location.attachmentName();
  }
  const QString work = restoring ? QStringLiteral("복구") : QStringLiteral("백업");
  QString text =
      QStringLiteral("데이타베이스가 사무실 서버에 있어 이 컴퓨터에서는 %1할 수 없습니다.\n%2\n\n").arg(work, books) +
      QStringLiteral("서버의 데이타베이스는 서버 컴퓨터에서 Firebird의 gbak으로 %1하시기 바랍니다.").arg(work);
  if (restoring) text += QStringLiteral("\n\n") + restore_text::kUnchanged;
  return Outcome::Refused(Notice{restoring ? kRestoreFailed : kBackupFailed, text, MessageIcon::Warning});
}

// ---------------------------------------------------------------- backup

Outcome BackupWorkData(TBsf* bsf, const QString& folderText) {
  if (const Outcome here = BooksOnThisMachine(bsf, false); !here) return here;
  if (!bsf || !bsf->isConnected()) {
    return backupFailed(QStringLiteral("데이타베이스에 연결되어 있지 않아 백업할 수 없습니다."));
  }
  Database* db = bsf->iDatabase;
  const QString folder = BackupFolderPath(folderText);
  const QString archive = folder + kArchiveName;
  const QString databasePath = db->path();

  if (const QString refusal = handOverRefusal({folder, databasePath}); !refusal.isEmpty()) return backupFailed(refusal);
  if (const Outcome copied = writeTableCopies(db, folder); !copied) return copied;

  // Only the database file itself: the data folder also keeps the files that
  // earlier restores replaced, which must not ride along.
  if (!writeZipList(QString(), folder, databasePath + QLatin1Char(';') + folder + QStringLiteral("*.cds;"))) {
    return backupFailed(settingsNotWritten());
  }

  const QString before = fileIdentity(archive);
  if (const Outcome begun = beginBackupMode(db); !begun) return begun;
  const qint64 databaseSize = QFileInfo(databasePath).size();
  if (steadyHook()) steadyHook()();
  Beep();
  const bool packed = RunArchiver(0, settingsPath());
  const Outcome ended = endBackupMode(db);
  if (!ended) return ended;
  if (!packed) return Outcome::Refused(Notice{});  // the component loader has said why

  // The archive must be a new file holding what was packed.
  const ArchiveListing listing = ListArchive(archive);
  const QString after = fileIdentity(archive);
  bool complete = !after.isEmpty() && after != before && listing.readable;
  const ArchiveMember* database = listing.find(QFileInfo(databasePath).fileName());
  complete = complete && database && database->size == databaseSize && listing.databases().size() == 1;
  for (const TableCopySpec& copy : kTableCopies) {
    const ArchiveMember* m = listing.find(QString::fromLatin1(copy.file));
    complete = complete && m && m->size == QFileInfo(folder + QString::fromLatin1(copy.file)).size();
  }
  if (!complete) {
    return backupFailed(
        QStringLiteral("백업파일을 만들지 못했습니다.\n%1\n\n백업폴더에 쓸 수 있는지, 남은 공간이 충분한지 "
                       "확인하시기 바랍니다.")
            .arg(QDir::toNativeSeparators(archive)));
  }
  return Outcome::Done();
}

// ---------------------------------------------------------------- restore

namespace {

Outcome refused(const QString& text) {
  return Outcome::Refused(
      Notice{kRestoreFailed, text + QStringLiteral("\n\n") + restore_text::kUnchanged, MessageIcon::Warning});
}

struct CheckResult {
  bool ok = false;
  QString message;
  long code = 0;
};

// Opens the file on a connection of its own and reads what the program
// needs of it: the version table and the four tables of work data.
CheckResult checkDatabaseFile(const QString& path) {
  CheckResult result;
  Database db;
  if (!db.connectEmbedded(path)) {
    result.message = db.lastError();
    result.code = db.lastErrorCode();
    return result;
  }
  try {
    db.query(QStringLiteral("select VERGBN, V_DATE from PRGM_VER"));
    for (const char* table : {"PUSER", "CUSTOMER", "DUTYFLST", "DUTYSLST"})
      db.query(QStringLiteral("select first 1 * from %1").arg(QString::fromLatin1(table)));
    db.rollback();
    result.ok = true;
  } catch (const DbError& e) {
    result.message = e.message();
    result.code = e.gdsCode();
  }
  db.disconnect();
  return result;
}

// A file unpacked from one of our archives carries the mark of the backup
// mode it was copied in, which is cleared before the engine opens it again.
// Refused, with why, when the file is not usable.
Outcome usableDatabase(const QString& candidate) {
  CheckResult check = checkDatabaseFile(candidate);
  if (check.ok) return Outcome::Done();
  if (check.code == isc_io_error && FixUpLockedCopy(candidate, nullptr)) {
    check = checkDatabaseFile(candidate);
    if (check.ok) return Outcome::Done();
  }
  if (IsOlderEngineFile(check.code)) return refused(kOlderEngineFileText);
  return refused(restore_text::kDatabaseDamaged + QStringLiteral("\n\n") + check.message);
}

QString keptName(const QString& folder) {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString name = folder + QStringLiteral("vistrel-before-restore-%1.gdb").arg(stamp);
  for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral(".delta")); ++n)
    name = folder + QStringLiteral("vistrel-before-restore-%1-%2.gdb").arg(stamp).arg(n);
  return name;
}

}  // namespace

Outcome RestoreWorkData(TBsf* bsf, const QString& source) {
  if (const Outcome here = BooksOnThisMachine(bsf, true); !here) return here;
  // The user's database may be a link to a file kept elsewhere (another
  // drive): the restore takes place where that file is, and the link stays.
  const QFileInfo named(dataFolder() + kDatabaseFileName);
  const QString databasePath = named.isSymLink() ? named.canonicalFilePath() : named.filePath();
  if (databasePath.isEmpty())
    return refused(QStringLiteral("데이타베이스 파일의 링크가 없는 곳(%1)을 가리킵니다.\n%2")
                       .arg(named.symLinkTarget(), QDir::toNativeSeparators(named.filePath())));
  const QString data = QFileInfo(databasePath).absolutePath() + QLatin1Char('/');
  QTemporaryDir stagingDir(data + QStringLiteral(".vistrel-restore-XXXXXX"));
  if (!stagingDir.isValid())
    return refused(QStringLiteral("복구할 자료를 풀어 놓을 폴더를 만들지 못했습니다.\n%1\n%2")
                       .arg(QDir::toNativeSeparators(data), stagingDir.errorString()));
  const QString staging = stagingDir.path() + QLatin1Char('/');

  // The new database file, unpacked or rebuilt beside the current one.
  QString candidate;
  if (source.endsWith(QLatin1String(".fbk"), Qt::CaseInsensitive)) {
    candidate = staging + kDatabaseFileName;
    QString error;
    if (!RestoreFromBackupFile(source, candidate, &error))
      return refused(restore_text::kBackupFileFailed +
                     QStringLiteral("\n%1\n\n%2").arg(QDir::toNativeSeparators(source), error));
  } else {
    const ArchiveListing listing = ListArchive(source);
    if (!listing.readable) return refused(restore_text::kNotReadable);
    const QList<ArchiveMember> databases = listing.databases();
    if (databases.isEmpty()) return refused(restore_text::kNoDatabase);
    if (databases.size() > 1) return refused(restore_text::kSeveralDatabases);
    const ArchiveMember member = databases.first();
    if (const QString refusal = handOverRefusal({staging, QFileInfo(source).absolutePath(), member.name});
        !refusal.isEmpty())
      return refused(refusal);
    if (!writeZipList(staging, QFileInfo(source).absolutePath() + QLatin1Char('/'), staging + member.name))
      return refused(settingsNotWritten());
    Beep();
    if (!RunArchiver(1, settingsPath())) return Outcome::Refused(Notice{});  // the component loader has said why
    candidate = staging + member.name;
    if (QFileInfo(candidate).size() != member.size || !QFileInfo(candidate).isFile())
      return refused(restore_text::kNotUnpacked);
  }
  if (const Outcome usable = usableDatabase(candidate); !usable) return usable;
  const QString restored = candidate;
  // The restored file is the user's database as the replaced one was: its
  // mode, or the user's alone when there was none (the unpacked copy was
  // made with the mode of any new file).
  {
    struct stat st;
    const bool had = ::stat(QFile::encodeName(databasePath).constData(), &st) == 0;
    ::chmod(QFile::encodeName(restored).constData(), had ? (st.st_mode & 07777) : 0600);
  }

  // The swap: the current file is kept under a name of its own (with the
  // side file of an unfinished backup mode, which belongs to it), the
  // restored one takes its place.
  bsf->disconnectDatabase();
  WaitWithMessages(100);
  const QString kept = keptName(data);
  const QString delta = databasePath + QStringLiteral(".delta");
  QString reason;
  const bool hadDatabase = QFileInfo::exists(databasePath);
  const bool hadDelta = QFileInfo::exists(delta);
  bool moved = (!hadDatabase || renameFile(databasePath, kept, &reason)) &&
               (!hadDelta || renameFile(delta, kept + QStringLiteral(".delta"), &reason));
  if (moved && !renameFile(restored, databasePath, &reason)) moved = false;
  if (!moved) {
    // Undo whatever of the keeping was done; the current file was never touched otherwise.
    if (hadDelta && !QFileInfo::exists(delta)) renameFile(kept + QStringLiteral(".delta"), delta, nullptr);
    if (hadDatabase && !QFileInfo::exists(databasePath)) renameFile(kept, databasePath, nullptr);
    bsf->connectDatabase(databasePath);
    return refused(QStringLiteral("복구한 자료를 제자리에 옮기지 못했습니다.\n%1\n%2")
                       .arg(QDir::toNativeSeparators(databasePath), reason));
  }
  syncFolder(data);
  if (swapHook()) swapHook()(databasePath);

  if (!bsf->connectDatabase(databasePath)) {
    const QString error = bsf->lastError();
    // Put the kept file back.
    renameFile(databasePath, staging + QStringLiteral("refused.gdb"), nullptr);
    bool back = !hadDatabase || renameFile(kept, databasePath, &reason);
    if (back && hadDelta) back = renameFile(kept + QStringLiteral(".delta"), delta, &reason);
    syncFolder(data);
    if (!back) {
      return Outcome::Refused(
          Notice{kRestoreFailed,
                 QStringLiteral("복구한 데이타베이스에 연결하지 못했고, 이전 자료도 제자리에 돌려놓지 못했습니다.\n\n"
                                "이전 자료는 다음 파일에 있습니다.\n%1\n\n%2")
                     .arg(QDir::toNativeSeparators(kept), reason),
                 MessageIcon::Error});
    }
    QString text = QStringLiteral("복구한 데이타베이스에 연결하지 못해 이전 자료로 되돌렸습니다.\n\n") + error +
                   QStringLiteral("\n\n") + restore_text::kUnchanged;
    if (hadDatabase && !bsf->connectDatabase(databasePath)) text += QStringLiteral("\n\n") + bsf->lastError();
    return Outcome::Refused(Notice{kRestoreFailed, text, MessageIcon::Warning});
  }
  // An older layout gains the newer columns; should that fail, the program
  // goes on with the old layout, as at start-up, and says so.
  const Outcome layout = BringLayoutUpToDate(bsf->iDatabase);
  Outcome done = Outcome::Done();
  done.notice =
      !layout ? layout.notice
      : hadDatabase
          ? Info(QStringLiteral("백업자료를 복구했습니다.\n\n복구하기 전의 자료는 다음 파일로 보관했습니다.\n%1")
                     .arg(QDir::toNativeSeparators(kept)))
          : Info(QStringLiteral("백업자료를 복구했습니다."));
  return done;
}

void SetBackupSteadyHookForTests(std::function<void()> hook) { steadyHook() = std::move(hook); }

void SetRestoreSwapHookForTests(std::function<void(const QString& databasePath)> hook) { swapHook() = std::move(hook); }
