#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class Database;

// The safeguards around backup and restore that are about files and other
// programs rather than about the books: who else is attached to the
// database, the one-step swap of the database file, the private folders the
// work is done in, the leftovers of work that was cut off, the room an
// archive needs before it is unpacked, and the archiver's file masks.
// Used by exchange/backup_restore.cpp and, for the leftovers, by the
// start-up; nothing here shows anything.

// Attachments to the connection's database other than its own (other PCs,
// other copies of the program, the program's own second connections), as
// the engine's monitoring tables list them; the engine's own workers are
// not counted. Throws DbError.
int OtherAttachments(Database& db);

// Puts the file `incoming` where `live` is, in one step: no moment exists in
// which `live` is missing, whatever happens to the process. The file that
// was at `live` ends up as `kept` (a name not taken yet). Without a file at
// `live`, incoming is moved there. False with *reason when nothing was
// changed; `incoming` is then where it was.
// between, when given, is called after the first of the two renames.
bool SwapIntoPlace(const QString& incoming, const QString& live, const QString& kept, QString* reason,
                   const std::function<void()>& between = {});

// The kept files of earlier restores ("vistrel-before-restore-<stamp>.gdb")
// in a data folder, newest first.
QStringList KeptBeforeRestore(const QString& dataFolder);
// How many of them a restore leaves.
inline constexpr int kKeptBeforeRestore = 3;
// Removes the kept files beyond the newest `keep` (with their side files).
void LimitKeptBeforeRestore(const QString& dataFolder, int keep = kKeptBeforeRestore);

// A folder for a backup's or a restore's work in progress, inside `parent`,
// named prefix + six random characters, mode 0700. It holds a lock for as
// long as the object lives, so that another process's cleaning leaves it
// alone; it is removed with all it holds when the object goes away.
class WorkFolder {
 public:
  WorkFolder(const QString& parent, const QString& prefix);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  bool isValid() const { return !path_.isEmpty(); }
  QString path() const { return path_; }  // ends with "/"
  QString error() const { return error_; }

 private:
  QString path_;
  QString error_;
  int lock_ = -1;
};
inline const QString kRestoreWorkPrefix = QStringLiteral(".vistrel-restore-");
inline const QString kBackupWorkPrefix = QStringLiteral(".vistrel-backup-");
// A restore's note, in its work folder, of the databases it shut down and
// must bring online: a work folder holding one is never removed as a leftover.
inline const QString kOnlineNoteName = QStringLiteral("bring-online");
// The work folder's process is gone (nobody holds its lock).
bool WorkFolderAbandoned(const QString& folder);

// Removes from `folder` what interrupted backups and restores left there
// and no running process holds: work folders (.vistrel-restore-XXXXXX/,
// .vistrel-backup-XXXXXX/) whose lock nobody has, and the temporary files of
// the table copies and the archive (".70DutyS.cds.XXXXXX",
// ".Vistrel7.Zip.XXXXXX") that no process has open. Returns what it removed.
QStringList RemoveLeftovers(const QString& folder);

// Makes the backup folder (with its missing parents, each 0700) when it is
// missing. Empty when the folder is there; else the Korean refusal, and no
// folder was left made.
QString MakeBackupFolder(const QString& folder);

// Whether a database member of `declared` bytes, packed into `packed` bytes
// (stored when not compressed), may be unpacked into `folder`: empty when
// yes, else the Korean refusal. A size no deflated member can reach from its
// packed size, or more than kLargestDatabase, is a damaged or forged
// archive; the folder must keep kSpareRoom more free than the member needs.
QString UnpackRoomRefusal(qint64 declared, qint64 packed, bool stored, const QString& folder);
inline constexpr qint64 kLargestDatabase = qint64(64) << 30;
inline constexpr qint64 kSpareRoom = qint64(64) << 20;

// One mask of the archiver's ZipFiles: folder (ending with "/") and file
// pattern, followed by the ";" that ends it. A ";" in the folder or the
// pattern is doubled, so the archiver never splits a name.
QString ArchiverMask(const QString& folder, const QString& pattern);
