#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "updater/update_archive.h"

// Replacing the program files of the program folder with the members of a
// checked archive, so that it can be undone, even after the updater was
// killed or the power failed half-way.
//
// Each file is replaced on its own by a rename (it is always either the old
// or the new file, never half of one). Before the first file is replaced,
// every previous file is kept in "UpDate.old/" under the same relative name
// (a hard link, or a copy where the file system has none) and the journal
// "UpDate.journal" names every file and folder the update will touch and the
// state of the update:
//   installing  files are being replaced: an interrupted update is rolled
//               back to the previous files;
//   installed   every file is new: an interrupted update is completed (the
//               previous files go);
//   undoing     the previous files are being put back: rolled back.
// RecoverUnfinishedUpdate() does that at the next start of the program or of
// the updater. Until discardPrevious(), restore() puts every previous file
// back, removes the files and folders the update added and removes
// "UpDate.old/". A failure in the middle of apply() restores at once. Files
// the archive does not name (the user's data among them) are never touched.
// "UpDate.old/" goes only with a completed update, or when no journal shows
// that a file was replaced.
class ProgramReplacement {
 public:
  explicit ProgramReplacement(const QString& programFolder);

  // Installs every member. False with a Korean reason, everything undone.
  bool apply(const UpdateArchive& archive, const QList<UpdateMember>& members, QString* error);
  // The previous files back. False with the reasons of what could not be put
  // back (the rest is back; the journal stays, so a later start tries again).
  bool restore(QString* error = nullptr);
  // The new program runs: the previous files are no longer needed.
  void discardPrevious();

  // The folder where previous files are kept, and the journal.
  QString previousFolder() const;
  QString journalPath() const;

  // Reads the journal an interrupted update left. False when there is none or
  // it cannot be read (error says which).
  bool loadJournal(QString* state, QString* error);

  // Tests: called once the journal is written and after each file is
  // replaced, with the count so far (a test kills the process there).
  std::function<void(int replaced)> afterFileForTests;

 private:
  struct Step {
    QString name;  // relative to the program folder
    bool hadPrevious = false;
    bool copied = false;  // kept as a copy: its mode is set back on restore
    unsigned mode = 0;
  };
  bool planFolder(const QString& relative, QString* error);
  bool keepPrevious(const UpdateMember& member, QString* error);
  bool installFile(const UpdateArchive& archive, const UpdateMember& member, QString* error);
  bool writeJournal(const QString& state, QString* error);

  QString folder_;
  QList<Step> steps_;
  QStringList createdFolders_;  // relative, in the order they are made
};

// What RecoverUnfinishedUpdate() found and did.
enum class UpdateRecovery {
  Nothing,     // no unfinished update (stale kept files of a finished one removed)
  Completed,   // every file was new: the previous files went
  RolledBack,  // the previous files are back
  Busy,        // an updater runs in this folder now: left to it
  Failed,      // could not be finished nor undone; message says what is left
};

// At the start of the program or of the updater: an update interrupted by a
// kill or a power failure is completed or rolled back as its journal says.
// When heldByCaller is false the folder's update lock is taken first (an
// updater that runs holds it). A rollback or a failure leaves a Korean
// report for the program to show (update_handover.h).
UpdateRecovery RecoverUnfinishedUpdate(const QString& programFolder, bool heldByCaller = false);

// The update lock of a program folder: held by the updater for its whole
// run. Released when the object goes (or the process ends).
class UpdateFolderLock {
 public:
  explicit UpdateFolderLock(const QString& programFolder, bool wait = true);
  ~UpdateFolderLock();
  UpdateFolderLock(const UpdateFolderLock&) = delete;
  UpdateFolderLock& operator=(const UpdateFolderLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

inline const QString kReplaceFailedText = QStringLiteral("프로그램 파일을 바꾸지 못했습니다: %1 (%2)");
inline const QString kUpdateJournalName = QStringLiteral("UpDate.journal");
inline const QString kInterruptedUpdateText = QStringLiteral(
    "지난 패치가 끝나기 전에 중단되어 이전 프로그램 파일로 되돌렸습니다. 프로그램을 끝내고 다시 시작해 주십시오.");
inline const QString kUnrecoveredUpdateText =
    QStringLiteral("지난 패치가 끝나기 전에 중단되었고 이전 파일을 모두 되돌리지 못했습니다. %1");
