#pragma once
#include "printing/etc_untf.h"

class Session;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Page sht2 of the options window: backing up the work data (tag 1, menu
// "작업자료백업") or restoring it from a backup (tag 2, "백업파일복구") in the
// folder shown in PathEdt. The page asks the questions, remembers the folder
// in [백업폴더] fbPath and leaves the work itself to exchange/backup_restore.h;
// it closes when the backup or restore is done and stays open otherwise.
// Books on an office server are refused before anything is asked
// (BooksOnThisMachine).
class TBackupPage : public TetcPage {
  Q_OBJECT
 public:
  // The backup and the restore work on the session's data module.
  TBackupPage(Session& session, int tag, QWidget* parent = nullptr);
  int tag() const { return tag_; }
  // F1: the backup or the restore help page.
  QString helpPage() const override;

  QLabel* msgLabe;             // "백업경로" / "파일경로"; carries the tag
  QLineEdit* PathEdt;          // the backup folder
  QToolButton* PathEdtButton;  // the folder button of PathEdt
  QPushButton* mOk2;           // "백업" / "복구"
  QPushButton* mVoide2;        // "취소"

  void PathEdtButtonClick();
  void mOk2Click();
  void mVoide2Click();

 private:
  // Remembers the typed folder as [백업폴더] fbPath when the settings file
  // holds it as it is.
  void rememberFolder();
  void backup();
  void restore();
  Session& session_;
  int tag_;
};

// The questions and the notice of the page.
QString BackupQuestion(int tag);  // the first question, for tag 1 or 2
extern const QString kRestoreSecondQuestion;
extern const QString kNoBackupFileText;

// Opens the options window centred on the screen on page sht2 for the tag
// (1 backup, 2 restore), with PathEdt := [백업폴더] fbPath (default the
// program folder's "BakUp/"), whose folder is made when missing; modal.
// What is said once the backup archive is made.
inline QString BackupSavedText(const QString& archive) { return QStringLiteral("백업파일을 만들었습니다: ") + archive; }

void OpenBackupWindow(Session& session, QWidget* mainWindow, int tag);

// Connects the main window's "작업자료백업" and "백업파일복구" items.
void ConnectBackupWindows(Session& session, QWidget* mainWindow, QAction* bakupmnu, QAction* restormnu);
