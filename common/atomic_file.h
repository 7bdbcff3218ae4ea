#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// The one way the program writes a file: settings, seal pictures, document
// and quotation files, workbooks, archives, the filing file, the summary
// hand-over file. The bytes go to a temporary file in the target's folder;
// every write, the flush to disk and the close are checked, and only then is
// the temporary renamed over the target. On any failure the temporary is
// removed, the old file stays byte for byte as it was, and the caller gets a
// Korean text naming the path and the system's reason.
//
// A new file gets mode 0644 (0600 when `privateFile`); a replaced file keeps
// the mode it had. A read-only file (no write permission in its mode, or none
// for this user) is never replaced: the write is refused with the file named
// and the file stays. A symbolic link is followed: its target is replaced and
// the link stays; a link that leads nowhere is refused. The system's reasons
// are said in Korean (common/system_error.h).

struct AtomicWriteOptions {
  bool privateFile = false;
  // Never replace a file: when the target exists at the rename, the write
  // fails (the reason is the system's "file exists") and the file is kept.
  bool noReplace = false;
};

// Writes `bytes` to `path`. False with *error set (when given) on failure.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                         AtomicWriteOptions options = {});

// For libraries that write a file by name (workbook and archive writers):
// they write to tempPath(), then commit() checks, flushes and renames it over
// the target. A file not committed is removed when the object goes away.
class AtomicFile {
 public:
  explicit AtomicFile(const QString& path, AtomicWriteOptions options = {});
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Empty when no temporary could be made (see error()).
  QString tempPath() const { return temp_; }
  const QString& path() const { return path_; }
  // Appends bytes to the temporary with checked writes, for a writer that
  // streams a file too large to hold in memory. False with error() set on
  // failure; commit() then fails too and the target stays as it was.
  bool write(const QByteArray& bytes);
  // Flushes the temporary to disk and renames it over the target.
  bool commit(QString* error = nullptr);
  QString error() const { return error_; }

 private:
  QString path_;
  QString target_;  // path_, or the file a symbolic link there leads to
  QString temp_;
  QString error_;
  AtomicWriteOptions options_;
  int fd_ = -1;  // open while write() streams into the temporary
  bool failed_ = false;
  bool committed_ = false;
};

// The Korean message for a failed write of `path` with the system's reason.
QString AtomicWriteFailureText(const QString& path, const QString& reason);

// Test seams.
// When set, the n-th write() call made by the helper (counting from 1 after
// the hook is set) fails with ENOSPC as a full disk would. 0 turns it off.
void SetAtomicWriteFailureForTests(int failAtWriteCall);
// When on, flushing the temporary to the disk fails with EIO as a failing
// disk would.
void SetAtomicFlushFailureForTests(bool fail);
// The steps that make a written temporary the file, in the order they must
// come: the temporary's bytes flushed to the disk, the rename over the
// target, the folder's entry flushed. The watcher (empty: none) is told each
// step as it is taken.
enum class AtomicStep { FileFlush, Rename, FolderFlush };
void SetAtomicStepWatcherForTests(std::function<void(AtomicStep)> watcher);
