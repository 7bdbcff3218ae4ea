#pragma once
#include <QString>
#include <functional>

#include "common/outcome.h"
#include "exchange/restore_safety.h"

class TBsf;

// Backup and restore of the work data, without windows; the backup page
// (options window, page sht2) calls these once the person has confirmed.
//
// Backup: the three table copies are written to the backup folder (made,
// 0700, when missing) in one snapshot of the data; the database file is
// copied beside itself while the engine holds it steady (ALTER DATABASE
// BEGIN BACKUP ... END BACKUP: the file on disk does not change meanwhile,
// new work goes to a side file and is merged afterwards), and the copy's
// backup-mode mark is cleared (nbackup -F), so that the archived database
// opens as it is anywhere. The archiver packs the copy and the table copies
// into "Vistrel7.Zip" in a work folder of the backup folder; the new
// archive is checked (every member with its size, the database unpacked
// again and opened) and only then moved over the old one. Copies and
// archive are 0600.
//
// Restore: nothing is replaced before the new data has been checked. The
// archive must be a readable zip holding exactly one database file whose
// stated size fits the data folder's disk; the archiver unpacks that file
// into a work folder beside the database; the engine must open it and read
// its PRGM_VER and tables. A Firebird backup file (.fbk, made by gbak of
// Firebird 2.0 or later, e.g. from the Windows program) is rebuilt by the
// engine's restore service instead. Then no other attachment may be there
// (refused, saying how many); the database is disconnected and shut down
// (refused when an attachment came in meanwhile), the new file takes the
// name "DbData/vistrel-before-restore-<yyyyMMdd-HHmmss>.gdb" and trades
// places with the database in one step, the kept file is brought online and
// the database connected again and brought up to the current layout. If the
// new file cannot be connected, the kept file is put back and connected. A
// refused restore changes nothing and leaves the database connected as it
// was. Only the newest kKeptBeforeRestore kept files stay.
//
// Both return what the page tells the person: a refusal with its Korean
// notice (captions "백업실패", "복구실패"), or, for a missing archiver module,
// a refusal without one (the component loader has said so already). Besides
// the archiver's own window and messages nothing here shows anything.

inline const QString kArchiveName = QStringLiteral("Vistrel7.Zip");
inline const QString kDatabaseFileName = QStringLiteral("vistrel.gdb");

// The table copies in the order they are written: file name, query. Their
// rows come in key order, so that two backups of the same books hold the
// same copies.
struct TableCopySpec {
  const char* file;
  const char* sql;
};
inline constexpr TableCopySpec kTableCopies[] = {
    {"70custm.cds", "select * from customer order by MCD"},
    {"70DutyF.cds", "select * from DutyFlst order by FCD"},
    {"70DutyS.cds", "select * from DutySlst order by SCD, ORDERF"},
};

// [백업폴더] fbPath, or the program folder's "BakUp/" when absent.
QString BackupFolderSetting();
// The folder as file names are formed from it: trimmed, with a trailing "/".
QString BackupFolderPath(const QString& folderText);
// Creates the folder the text names (trimmed, without a trailing "/") with
// its parents when it is missing.
void EnsureFolderExists(const QString& folderText);

// The file a restore from the folder reads: "Vistrel7.Zip" in it; without
// one, the Firebird backup file (*.fbk) in it, the newest when there are
// several; empty when there is none.
QString RestoreSourceIn(const QString& folderText);

// Backup and restore work on this machine's database file (the program
// folder's DbData/vistrel.gdb). With the books on an office server (the
// connection is to a server of another machine, or to another file than
// this one; without a connection, the settings name such a server) a copy of
// this machine's file would back up another database than the one in use,
// and a restore would overwrite one the program does not use: refused then
// with a Korean notice naming the server's database and saying to back up
// and restore on the server (captions "백업실패", "복구실패"). Done when the
// books are this machine's file.
Outcome BooksOnThisMachine(TBsf* bsf, bool restoring);

// Writes the table copies and the archive. Done when the archive was made
// and checked; refused otherwise (also by BooksOnThisMachine), and an older
// archive is still there as it was.
Outcome BackupWorkData(TBsf* bsf, const QString& folderText);

// Restores from source, an archive or a .fbk file (see RestoreSourceIn).
// Done, with a notice naming the kept file, when the restored data is in
// place and connected (or with the upgrade's notice when an older layout
// could not be brought up to date); refused otherwise (also by
// BooksOnThisMachine), and the database is the one there was before,
// connected as before.
Outcome RestoreWorkData(TBsf* bsf, const QString& source);

// The messages of the restore's refusals and failures.
namespace restore_text {
extern const QString kUnchanged;         // closing line: the current data is unchanged
extern const QString kNotReadable;       // not a zip, truncated, damaged directory
extern const QString kNoDatabase;        // a zip without a database file
extern const QString kSeveralDatabases;  // more than one database file
extern const QString kNotUnpacked;       // the archiver left no whole database file
extern const QString kDatabaseDamaged;   // the engine cannot open or read it (+ its message)
extern const QString kBackupFileFailed;  // a .fbk the engine could not rebuild (+ its message)
QString OthersAttached(int count);       // other attachments: how many, and to close the program there
extern const QString kOthersCameIn;      // an attachment came in before the database could be shut down
}  // namespace restore_text

// At start-up, before the books are opened: finishes what a backup or
// restore cut off (a power cut, a kill) left in the data folder (where the
// database file is, a linked one too) and the backup folder: a database the
// restore had shut down is brought online, and the work folders and
// temporary files nobody holds are removed.
void FinishInterruptedWork();

// Test seams. Called while the backup holds the database file steady, just
// before the archiver packs it:
void SetBackupSteadyHookForTests(std::function<void()> hook);
// Called with the database path right after the restored file was
// moved into place, before it is connected.
void SetRestoreSwapHookForTests(std::function<void(const QString& databasePath)> hook);
// Called at each step of a restore's swap: "checked" (no other attachment),
// "shut-down", "kept-named" (the restored file under the kept name, about
// to trade places), "exchanged" (the restored file in place), "online".
void SetRestoreStepHookForTests(std::function<void(const char* step)> hook);
// Replaces the archiver module (mode 0 pack, 1 unpack; the settings file).
void SetArchiverForTests(std::function<bool(int mode, const QString& settingsFile)> archiver);
