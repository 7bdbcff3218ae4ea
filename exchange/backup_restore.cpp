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

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "common/system_error.h"
#include "exchange/archive_listing.h"
#include "exchange/restore_safety.h"
#include "exchange/table_copy.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "store/database_startup.h"
#include "store/fb_database.h"
#include "store/fb_services.h"
#include "widgets/components_loader.h"
#include "widgets/interaction.h"
#include "widgets/splash.h"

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
QString OthersAttached(int count) {
  return QStringLiteral(
             "다른 PC나 프로그램 %1곳이 데이타베이스에 연결되어 있어 복구할 수 없습니다.\n\n"
             "그곳에서 세금계산서 프로그램을 모두 닫은 뒤 다시 복구하시기 바랍니다.")
      .arg(count);
}
const QString kOthersCameIn = QStringLiteral(
    "복구하는 사이에 다른 PC나 프로그램이 데이타베이스에 연결하여 복구를 멈췄습니다.\n\n"
    "그곳에서 세금계산서 프로그램을 모두 닫은 뒤 다시 복구하시기 바랍니다.");
}  // namespace restore_text

namespace {

const QString kBackupFailed = QStringLiteral("백업실패");
const QString kRestoreFailed = QStringLiteral("복구실패");

QString dataFolder() { return ProgramPath(QStringLiteral("DbData/")); }

QString settingsPath() { return ProgramPath(kSettingsFile); }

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

std::function<void(const char*)>& stepHook() {
  static std::function<void(const char*)> hook;
  return hook;
}

void step(const char* name) {
  if (stepHook()) stepHook()(name);
}

std::function<bool(int, const QString&)>& archiverSeam() {
  static std::function<bool(int, const QString&)> seam;
  return seam;
}

bool runArchiver(int mode) {
  return archiverSeam() ? archiverSeam()(mode, settingsPath()) : RunArchiver(mode, settingsPath());
}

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

bool writeZipList(const QString& zipsDir, const QString& ziptDir, const QString& zipFiles,
                  const QString& zipName = kArchiveName) {
  IniDocument ini(kSettingsFile);
  bool written = true;
  auto put = [&](cfg::StringKey key, const QString& value) {
    written = ini.writeString(cfg::section(key.section), QString::fromUtf8(key.key), value) && written;
  };
  if (!zipsDir.isNull()) put(cfg::ZipsDir, zipsDir);
  put(cfg::ZiptDir, ziptDir);
  put(cfg::ZipName, zipName);
  put(cfg::ZipFiles, zipFiles);
  // A value left out would leave the archiver with the one of the time before.
  return written && ini.save();
}

QString settingsNotWritten() {
  return QStringLiteral("설정파일(%1)에 쓸 수 없어 작업을 할 수 없습니다.")
      .arg(QDir::toNativeSeparators(settingsPath()));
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
    // The copies hold registration numbers: the user's alone, also where an
    // older copy was readable by others (a replaced file keeps its mode).
    const QString path = folder + QString::fromLatin1(copy.file);
    if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink()) ::chmod(QFile::encodeName(path).constData(), 0600);
    if (!WriteTableCopy(*db, QString::fromLatin1(copy.sql), path, &error)) {
      db->rollback();
      return backupFailed(error);
    }
  }
  db->rollback();  // the copies only read
  return Outcome::Done();
}

// Copies the database file byte for byte into a new file of mode 0600;
// false with *reason (naming the file that failed).
bool copyFile(const QString& from, const QString& to, QString* reason) {
  const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    *reason = QDir::toNativeSeparators(from) + QStringLiteral("\n") + SystemErrorText(errno);
    return false;
  }
  const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    *reason = QDir::toNativeSeparators(to) + QStringLiteral("\n") + SystemErrorText(errno);
    ::close(in);
    return false;
  }
  QByteArray buffer(4 << 20, Qt::Uninitialized);
  bool ok = true;
  while (ok) {
    const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *reason = QDir::toNativeSeparators(from) + QStringLiteral("\n") + SystemErrorText(errno);
      ok = false;
    }
    if (n <= 0) break;
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buffer.constData() + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        *reason = QDir::toNativeSeparators(to) + QStringLiteral("\n") + SystemErrorText(errno);
        ok = false;
      } else {
        done += w;
      }
    }
  }
  ::close(in);
  if (::close(out) != 0 && ok) {
    *reason = QDir::toNativeSeparators(to) + QStringLiteral("\n") + SystemErrorText(errno);
    ok = false;
  }
  return ok;
}

QString archiveNotMade(const QString& archive, const QString& why) {
  return QStringLiteral("백업파일을 만들지 못했습니다.\n%1\n\n").arg(QDir::toNativeSeparators(archive)) + why +
         QStringLiteral("\n\n이전 백업파일은 그대로 있습니다.");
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
  MakeBackupFolder(folder);
}

QString RestoreSourceIn(const QString& folderText) {
  const QString folder = BackupFolderPath(folderText);
  if (QFileInfo(folder + kArchiveName).isFile()) return folder + kArchiveName;
  // An archive copied from other media may come in capitals ("VISTREL7.ZIP").
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
    if (name.compare(kArchiveName, Qt::CaseInsensitive) == 0) return folder + name;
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
  const QString databaseFolder = QFileInfo(databasePath).absolutePath() + QLatin1Char('/');

  // A folder typed that is not there yet is made before anything is written.
  if (const QString refusal = MakeBackupFolder(folder); !refusal.isEmpty()) return backupFailed(refusal);
  if (const QString refusal = handOverRefusal({folder, databaseFolder}); !refusal.isEmpty())
    return backupFailed(refusal);
  RemoveLeftovers(folder);
  RemoveLeftovers(databaseFolder);
  // The copy of the database beside it; the archive made in a folder of its
  // own in the backup folder, moved over the older archive once checked.
  const WorkFolder copyWork(databaseFolder, kBackupWorkPrefix);
  const WorkFolder packWork(folder, kBackupWorkPrefix);
  for (const WorkFolder* work : {&copyWork, &packWork}) {
    if (!work->isValid()) return backupFailed(archiveNotMade(archive, work->error()));
  }
  if (const QString refusal = handOverRefusal({copyWork.path(), packWork.path()}); !refusal.isEmpty())
    return backupFailed(refusal);
  if (const Outcome copied = writeTableCopies(db, folder); !copied) return copied;

  // The database is copied while the engine holds the file steady.
  const QString copy = copyWork.path() + kDatabaseFileName;
  if (const Outcome begun = beginBackupMode(db); !begun) return begun;
  if (steadyHook()) steadyHook()();
  QString reason;
  const bool copied = copyFile(databasePath, copy, &reason);
  const Outcome ended = endBackupMode(db);
  if (!ended) return ended;
  if (!copied) return backupFailed(archiveNotMade(archive, reason));
  // The copy still carries the mark of the backup mode it was taken in, with
  // which no engine opens it without the side file: cleared on the copy, so
  // that the archived database opens as it is anywhere.
  if (!FixUpLockedCopy(copy, &reason)) return backupFailed(archiveNotMade(archive, reason));
  const qint64 databaseSize = QFileInfo(copy).size();

  const QString masks =
      ArchiverMask(copyWork.path(), kDatabaseFileName) + ArchiverMask(folder, QStringLiteral("*.cds"));
  if (!writeZipList(QString(), packWork.path(), masks)) return backupFailed(settingsNotWritten());
  Beep();
  const bool packed = runArchiver(0);
  // The settings name the backup folder again, as the person knows it.
  writeZipList(QString(), folder,
               ArchiverMask(databaseFolder, kDatabaseFileName) + ArchiverMask(folder, QStringLiteral("*.cds")));
  if (!packed) return Outcome::Refused(Notice{});  // the component loader has said why

  // The new archive must hold what was packed, and its database must open.
  const QString made = packWork.path() + kArchiveName;
  const ArchiveListing listing = ListArchive(made);
  QString missing;
  const ArchiveMember* database = listing.find(kDatabaseFileName);
  if (!QFileInfo(made).isFile() || !listing.readable) {
    missing = QStringLiteral("백업파일을 읽을 수 없습니다.");
  } else if (!database || database->size != databaseSize || listing.databases().size() != 1) {
    missing = QStringLiteral("백업파일의 데이타베이스가 온전하지 않습니다.");
  } else {
    for (const TableCopySpec& tableCopy : kTableCopies) {
      const ArchiveMember* m = listing.find(QString::fromLatin1(tableCopy.file));
      if (!m || m->size != QFileInfo(folder + QString::fromLatin1(tableCopy.file)).size())
        missing = QStringLiteral("백업파일에 %1 파일이 온전하게 들어가지 않았습니다.")
                      .arg(QString::fromLatin1(tableCopy.file));
    }
  }
  if (missing.isEmpty()) {
    const QString unpacked = copyWork.path() + QStringLiteral("check.gdb");
    QFile::remove(copy);  // room for the check
    if (!ExtractMember(made, kDatabaseFileName, unpacked, &reason)) {
      missing = QStringLiteral("백업파일의 데이타베이스를 다시 풀어 보지 못했습니다.\n") + reason;
    } else if (const CheckResult check = checkDatabaseFile(unpacked); !check.ok) {
      missing = QStringLiteral("백업파일의 데이타베이스가 열리지 않습니다.\n") + check.message;
    }
  }
  if (missing.isEmpty() && !renameFile(made, archive, &reason)) missing = reason;
  if (!missing.isEmpty()) return backupFailed(archiveNotMade(archive, missing));
  syncFolder(folder);
  return Outcome::Done();
}

// ---------------------------------------------------------------- restore

namespace {

Outcome refused(const QString& text) {
  return Outcome::Refused(
      Notice{kRestoreFailed, text + QStringLiteral("\n\n") + restore_text::kUnchanged, MessageIcon::Warning});
}

// A file unpacked from one of our archives carries the mark of the backup
// mode it was copied in, which is cleared before the engine opens it again.
// Refused, with why, when the file is not usable.
Outcome usableDatabase(const QString& candidate) {
  CheckResult check = checkDatabaseFile(candidate);
  if (check.ok) return Outcome::Done();
  if (check.code == isc_io_error) {
    QString error;
    if (FixUpLockedCopy(candidate, &error)) {
      check = checkDatabaseFile(candidate);
      if (check.ok) return Outcome::Done();
    } else if (const QString missing = MissingFirebirdTool(QStringLiteral("nbackup")); !missing.isEmpty()) {
      // Not the archive's fault: the tool that would make the file usable is missing.
      return refused(missing);
    }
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
  RemoveLeftovers(data);
  const WorkFolder stagingDir(data, kRestoreWorkPrefix);
  if (!stagingDir.isValid())
    return refused(QStringLiteral("복구할 자료를 풀어 놓을 폴더를 만들지 못했습니다.\n%1\n%2")
                       .arg(QDir::toNativeSeparators(data), stagingDir.error()));
  const QString staging = stagingDir.path();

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
    // What the archive says it holds is checked before a byte is unpacked.
    if (const QString room = UnpackRoomRefusal(member.size, member.packedSize, member.stored, data); !room.isEmpty())
      return refused(room);
    const QString sourceFolder = QFileInfo(source).absolutePath() + QLatin1Char('/');
    if (const QString refusal = handOverRefusal({staging, sourceFolder, member.name, QFileInfo(source).fileName()});
        !refusal.isEmpty())
      return refused(refusal);
    if (!writeZipList(staging, sourceFolder, ArchiverMask(staging, member.name), QFileInfo(source).fileName()))
      return refused(settingsNotWritten());
    Beep();
    if (!runArchiver(1)) return Outcome::Refused(Notice{});  // the component loader has said why
    candidate = staging + member.name;
    if (QFileInfo(candidate).size() != member.size || !QFileInfo(candidate).isFile())
      return refused(restore_text::kNotUnpacked);
  }
  if (const Outcome usable = usableDatabase(candidate); !usable) return usable;
  // The restored file is the user's database as the replaced one was: its
  // mode, or the user's alone when there was none.
  {
    struct stat st;
    const bool had = ::stat(QFile::encodeName(databasePath).constData(), &st) == 0;
    ::chmod(QFile::encodeName(candidate).constData(), had ? (st.st_mode & 0700) : 0600);
  }

  // Nobody else may be attached: a document another PC stores while the
  // file is replaced would land in the kept file, out of sight.
  const bool hadDatabase = QFileInfo::exists(databasePath);
  QString serverPrefix;  // "host:" when the engine's tools reach the files through a server
  if (hadDatabase) {
    int others = 0;
    try {
      if (bsf->isConnected()) {
        Database* db = bsf->iDatabase;
        others = OtherAttachments(*db);
        if (!db->isEmbedded()) {
          const DatabaseLocation location = ReadDatabaseLocation();
          const int port = location.onServer && location.host == db->host() ? location.port : 0;
          const QString name = ServerAttachmentName(db->host(), port, db->path());
          serverPrefix = name.left(name.size() - db->path().size());
        }
      } else {
        Database probe;
        if (probe.connectEmbedded(databasePath)) {
          others = OtherAttachments(probe);
          probe.disconnect();
        }
      }
    } catch (const DbError& e) {
      return refused(QStringLiteral("데이타베이스에 연결된 곳을 알아보지 못했습니다.\n\n") + e.message());
    }
    if (others > 0) return refused(restore_text::OthersAttached(others));
  }
  step("checked");

  bsf->disconnectDatabase();
  WaitWithMessages(100);
  const QString kept = keptName(data);
  const QString delta = databasePath + QStringLiteral(".delta");
  const bool hadDelta = QFileInfo::exists(delta);
  QString reason;
  // While the file is swapped no attachment may come in: the engine shuts
  // the database down (refused when someone came in meanwhile). A note in
  // the work folder names what to bring online should the program be cut
  // off before it does so itself; the next start reads it.
  const QString onlineNote = staging + kOnlineNoteName;
  const QString toolName = serverPrefix + databasePath;
  if (hadDatabase) {
    if (!WriteFileAtomically(onlineNote, (toolName + QLatin1Char('\n') + serverPrefix + kept).toUtf8(), &reason)) {
      bsf->connectDatabase(databasePath);
      return refused(reason);
    }
    if (!ShutDownDatabase(toolName, &reason)) {
      QFile::remove(onlineNote);
      const bool back = bsf->connectDatabase(databasePath);
      QString text = restore_text::kOthersCameIn + QStringLiteral("\n\n") + reason;
      if (!back) text += QStringLiteral("\n\n") + bsf->lastError();
      return refused(text);
    }
  }
  step("shut-down");
  const bool moved = SwapIntoPlace(candidate, databasePath, kept, &reason, [] { step("kept-named"); });
  if (moved) {
    step("exchanged");
    // The side file of an unfinished backup mode belongs to the kept file.
    if (hadDelta) renameFile(delta, kept + QStringLiteral(".delta"), nullptr);
    syncFolder(data);
  }
  if (hadDatabase) {
    // The restored file never was shut down; the kept one (or, when nothing
    // was swapped, the current one) is brought back.
    BringDatabaseOnline(moved ? serverPrefix + kept : toolName, nullptr);
    QFile::remove(onlineNote);
  }
  step("online");
  if (!moved) {
    bsf->connectDatabase(databasePath);
    return refused(QStringLiteral("복구한 자료를 제자리에 옮기지 못했습니다.\n%1\n%2")
                       .arg(QDir::toNativeSeparators(databasePath), reason));
  }
  if (swapHook()) swapHook()(databasePath);

  if (!bsf->connectDatabase(databasePath)) {
    const QString error = bsf->lastError();
    // Put the kept file back, in one step again.
    bool back = true;
    if (hadDatabase) {
      back = ::renameat2(AT_FDCWD, QFile::encodeName(kept).constData(), AT_FDCWD,
                         QFile::encodeName(databasePath).constData(), RENAME_EXCHANGE) == 0 ||
             (::rename(QFile::encodeName(kept).constData(), QFile::encodeName(databasePath).constData()) == 0);
      if (!back) reason = systemReason();
      if (back) renameFile(kept, staging + QStringLiteral("refused.gdb"), nullptr);
      if (back && hadDelta) renameFile(kept + QStringLiteral(".delta"), delta, nullptr);
    } else {
      renameFile(databasePath, staging + QStringLiteral("refused.gdb"), nullptr);
    }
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
  // Only the newest few of the files earlier restores replaced are kept.
  LimitKeptBeforeRestore(data);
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

void FinishInterruptedWork() {
  QStringList folders{dataFolder(), BackupFolderPath(BackupFolderSetting())};
  const QFileInfo named(dataFolder() + kDatabaseFileName);
  if (named.isSymLink() && !named.canonicalFilePath().isEmpty())
    folders << QFileInfo(named.canonicalFilePath()).absolutePath();
  for (const QString& folder : folders) {
    // A restore cut off while the database was shut down: brought online
    // before its work folder goes.
    for (const QString& name : QDir(folder).entryList({kRestoreWorkPrefix + QStringLiteral("*")},
                                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
      const QString work = QDir(folder).absoluteFilePath(name) + QLatin1Char('/');
      QFile note(work + kOnlineNoteName);
      if (!note.exists() || !WorkFolderAbandoned(work) || !note.open(QIODevice::ReadOnly)) continue;
      bool all = true;
      for (const QString& line : QString::fromUtf8(note.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Through the server named when it runs, else on this machine's engine.
        const QString file = line.mid(line.indexOf(QLatin1Char('/')) < 0 ? 0 : line.indexOf(QLatin1Char('/')));
        if (!QFileInfo::exists(file)) continue;
        if (!BringDatabaseOnline(line, nullptr) && (line == file || !BringDatabaseOnline(file, nullptr))) all = false;
      }
      note.close();
      if (all) note.remove();
    }
    RemoveLeftovers(folder);
  }
}

void SetBackupSteadyHookForTests(std::function<void()> hook) { steadyHook() = std::move(hook); }

void SetRestoreSwapHookForTests(std::function<void(const QString& databasePath)> hook) { swapHook() = std::move(hook); }

void SetRestoreStepHookForTests(std::function<void(const char* step)> hook) { stepHook() = std::move(hook); }

void SetArchiverForTests(std::function<bool(int mode, const QString& settingsFile)> archiver) {
  archiverSeam() = std::move(archiver);
}
