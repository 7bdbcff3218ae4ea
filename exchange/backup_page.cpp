/*
 * Builds the page that backs up the work data or, for tag 2, restores it, using a folder field
 * with a folder-picker button and OK and cancel buttons. Pressing OK first checks that the books
 * are on this machine. It then asks for confirmation, remembers the folder, hands the work to
 * BackupWorkData or RestoreWorkData, and closes the page only when that work succeeds.
 * OpenBackupWindow puts the page in a modal dialog centred on the primary screen, and
 * ConnectBackupWindows ties the two menu actions to it.
 */
#include "exchange/backup_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "common/cp949.h"
#include "common/settings_keys.h"
#include "exchange/backup_restore.h"
#include "store/data_module.h"
#include "store/session.h"
#include "widgets/child_window.h"
#include "widgets/components_loader.h"
#include "widgets/hints.h"
#include "widgets/interaction.h"

// Asked only after a restore source has been found, so the person confirms twice before the
// current data is replaced.
const QString kRestoreSecondQuestion =
    QStringLiteral(" 한 번 더 확인 하시기 바랍니다. 현재자료는 복구자료에 의해 대체됩니다.") + QStringLiteral("\n\n") +
    QStringLiteral(" 하시고자 하는 작업이 정확하게 맞습니까??");
const QString kNoBackupFileText = QStringLiteral("복구할 백업파일이 존재하지 않습니다.");

// Tag 2 gives the restore wording; any other tag gives the backup wording.
QString BackupQuestion(int tag) {
  return QStringLiteral("작업내용을 확인하시기바랍니다.") + QStringLiteral("\n\n") +
         (tag == 2 ? QStringLiteral("[백업파일복구]를 선택했습니다.")
                   : QStringLiteral("[작업자료백업]을 선택했습니다.")) +
         QStringLiteral("\n\n") + QStringLiteral("원하시는 작업이 맞습니까??");
}

TBackupPage::TBackupPage(Session& session, int tag, QWidget* parent)
    : TetcPage(QStringLiteral("sht2"), parent), session_(session), tag_(tag) {
  const bool restoring = tag == 2;
  msgLabe = new QLabel(restoring ? QStringLiteral("파일경로") : QStringLiteral("백업경로"), this);
  msgLabe->setObjectName(QStringLiteral("msgLabe"));
  msgLabe->setProperty("tag", tag);
  msgLabe->setGeometry(18, 33, 60, 17);

  PathEdt = new QLineEdit(this);
  PathEdt->setObjectName(QStringLiteral("PathEdt"));
  PathEdt->setToolTip(QStringLiteral("백업경로"));
  PathEdt->setGeometry(80, 30, 356, 22);
  // The 22-pixel right margin keeps typed text out from under the folder button, which sits inside
  // the edit at x 356 - 22 = 334.
  PathEdt->setTextMargins(0, 0, 22, 0);
  PathEdtButton = new QToolButton(PathEdt);
  PathEdtButton->setObjectName(QStringLiteral("PathEdtButton"));
  PathEdtButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  PathEdtButton->setCursor(Qt::ArrowCursor);
  PathEdtButton->setAutoRaise(true);
  PathEdtButton->setGeometry(356 - 22, 1, 21, 20);
  ApplyHint(PathEdtButton, QStringLiteral("경로변경|백업경로를 변경할 수 있습니다."));

  mOk2 = new QPushButton(restoring ? QStringLiteral("복구") : QStringLiteral("백업"), this);
  mOk2->setObjectName(QStringLiteral("mOk2"));
  mOk2->setGeometry(262, 78, 84, 26);
  mVoide2 = new QPushButton(QStringLiteral("취소"), this);
  mVoide2->setObjectName(QStringLiteral("mVoide2"));
  mVoide2->setGeometry(352, 78, 84, 26);

  connect(PathEdtButton, &QToolButton::clicked, this, &TBackupPage::PathEdtButtonClick);
  connect(mOk2, &QPushButton::clicked, this, &TBackupPage::mOk2Click);
  connect(mVoide2, &QPushButton::clicked, this, &TBackupPage::mVoide2Click);
}

QString TBackupPage::helpPage() const {
  return tag_ == 2 ? QStringLiteral("dutyrestor.htm") : QStringLiteral("dutybakup.htm");
}

// The clipboard carries a title to the folder picker and brings the chosen folder back. The field
// stays unchanged when the picker returns false or its answer is kNoFolder.
void TBackupPage::PathEdtButtonClick() {
  QApplication::clipboard()->setText(QStringLiteral("자료백업"));
  const QRect w = window()->frameGeometry();
  if (!ShowFolderPicker(w.top() - 35, w.left() + 200, w.height() + 340, 296, PathEdt->text())) return;
  const QString chosen = QApplication::clipboard()->text();
  if (chosen != kNoFolder) PathEdt->setText(chosen);
}

void TBackupPage::mOk2Click() {
  // Books on an office server are refused before anything is asked.
  if (!Reported(BooksOnThisMachine(&session_.module(), tag_ == 2))) return;
  // Any tag other than 2 runs a backup.
  if (tag_ == 2)
    restore();
  else
    backup();
}

void TBackupPage::mVoide2Click() { emit closeRequested(); }

void TBackupPage::rememberFolder() {
  // A folder the settings file cannot hold as it is (a character of no code
  // page 949, decomposed Hangul) would come back as another folder: it is
  // used without being remembered, and the previous one stays.
  if (cp949::HoldsAsIs(PathEdt->text())) cfg::Write(cfg::fbPath, PathEdt->text());
}

// The folder is remembered before the backup runs, so it is kept even when the backup fails. A
// refusal leaves the page open for another try.
void TBackupPage::backup() {
  Beep();
  if (!AskYesNo(BackupQuestion(1))) return;
  rememberFolder();
  if (Reported(BackupWorkData(&session_.module(), PathEdt->text()))) {
    ShowSavedNotice(this, BackupSavedText(BackupFolderPath(PathEdt->text()) + kArchiveName));
    emit closeRequested();
  }
}

void TBackupPage::restore() {
  Beep();
  if (!AskYesNo(BackupQuestion(2))) return;
  rememberFolder();
  // An empty result means the folder holds neither the archive, in any letter case, nor a .fbk
  // file.
  const QString source = RestoreSourceIn(PathEdt->text());
  if (source.isEmpty()) {
    ShowInfo(kNoBackupFileText);
    return;
  }
  if (!AskYesNo(kRestoreSecondQuestion)) return;
  if (Reported(RestoreWorkData(&session_.module(), source))) emit closeRequested();
}

// Centring uses a 300-pixel height while the window is 171 high. On a 1920x1080 screen it is
// placed at (1460 / 2, 780 / 2) = (730, 390). Without a primary screen the width and height are 0,
// which gives (-230, -150).
void OpenBackupWindow(Session& session, QWidget* mainWindow, int tag) {
  TetcUntf dialog(mainWindow);
  auto* page = new TBackupPage(session, tag);
  dialog.setPage(page);
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
  dialog.placeAt((screen.width() - 460) / 2, (screen.height() - 300) / 2, 460, 171);
  dialog.setTopTitle(QStringLiteral("     ") +
                     (tag == 2 ? QStringLiteral("백업자료복구") : QStringLiteral("작업내용백업")));
  if (tag == 2)
    dialog.TopTitle()->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(0,107,159); color: rgb(255,255,128); font-weight: bold; }"));
  // The saved folder is shown and created if missing before the modal run starts.
  const QString folder = BackupFolderSetting();
  page->PathEdt->setText(folder);
  EnsureFolderExists(folder);
  runModal(&dialog);
}

void ConnectBackupWindows(Session& session, QWidget* mainWindow, QAction* bakupmnu, QAction* restormnu) {
  // The lambdas pass the QPointer, so a main window that has been deleted reaches OpenBackupWindow
  // as null. The session is captured by reference and must outlive both connections.
  QPointer<QWidget> main(mainWindow);
  if (bakupmnu)
    QObject::connect(bakupmnu, &QAction::triggered, mainWindow,
                     [&session, main] { OpenBackupWindow(session, main, 1); });
  if (restormnu)
    QObject::connect(restormnu, &QAction::triggered, mainWindow,
                     [&session, main] { OpenBackupWindow(session, main, 2); });
}
