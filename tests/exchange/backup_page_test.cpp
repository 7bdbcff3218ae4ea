// The backup page of the options window: opening from the menu for each
// tag, the questions and their No answers, the missing backup file, the
// folder picker's choice and its "NonDir".
#include "exchange/backup_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "common/settings.h"
#include "common/settings_keys.h"
#include "exchange/backup_restore.h"
#include "store/database_location.h"
#include "tests/components/modal_helper.h"
#include "tests/exchange/backup_fixture.h"
#include "widgets/child_window.h"

namespace {

class BackupPageTest : public BackupTest {
 public:
  // Opens the window for the tag through the menu item and works it.
  void openAndWork(int tag, std::function<void(TetcUntf&, TBackupPage&)> work) {
    QWidget main;
    QAction backup(QStringLiteral("작업자료백업")), restore(QStringLiteral("백업파일복구"));
    ConnectBackupWindows(session, &main, &backup, &restore);
    bool worked = false;
    ui.onModalWindow<TetcUntf>([&](TetcUntf& w) {
      auto* page = qobject_cast<TBackupPage*>(w.page());
      ASSERT_NE(page, nullptr);
      worked = true;
      work(w, *page);
    });
    (tag == 2 ? restore : backup).trigger();
    EXPECT_TRUE(worked);
  }
};

}  // namespace

TEST_F(BackupPageTest, MenuOpensThePageForItsTagWithTheRememberedFolder) {
  const QString remembered = folder.file(QStringLiteral("saves/2024"));  // typed without a trailing "/"
  cfg::Write(cfg::fbPath, remembered);
  struct Case {
    int tag;
    QString title, label, button, help;
  } cases[] = {{1, QStringLiteral("     작업내용백업"), QStringLiteral("백업경로"), QStringLiteral("백업"),
                QStringLiteral("dutybakup.htm")},
               {2, QStringLiteral("     백업자료복구"), QStringLiteral("파일경로"), QStringLiteral("복구"),
                QStringLiteral("dutyrestor.htm")}};
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    openAndWork(c.tag, [&](TetcUntf& w, TBackupPage& page) {
      EXPECT_EQ(w.topTitle(), c.title);
      EXPECT_EQ(page.pageName(), QStringLiteral("sht2"));
      EXPECT_EQ(page.msgLabe->text(), c.label);
      EXPECT_EQ(page.msgLabe->property("tag").toInt(), c.tag);
      EXPECT_EQ(page.mOk2->text(), c.button);
      EXPECT_EQ(page.mVoide2->text(), QStringLiteral("취소"));
      EXPECT_EQ(page.helpPage(), c.help);  // F1
      EXPECT_EQ(page.PathEdt->text(), remembered);
      EXPECT_EQ(w.geometry().width(), 460);
      EXPECT_EQ(w.geometry().left(), (screen.width() - 460) / 2);
      EXPECT_EQ(w.geometry().top(), (screen.height() - 300) / 2);
      EXPECT_EQ(w.TopTitle()->styleSheet().contains(QStringLiteral("255,255,128")), c.tag == 2);
      page.mVoide2->click();
      EXPECT_FALSE(w.isVisible());
    });
  }
  // The remembered folder was made when the window opened.
  EXPECT_TRUE(QFileInfo(remembered).isDir());
}

TEST_F(BackupPageTest, NoToAQuestionDoesNothingAndKeepsTheWindowOpen) {
  fillBooks();
  cfg::Write(cfg::fbPath, backupFolder());
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QByteArray archive = bytesOf(archivePath());
  const QString other = folder.file(QStringLiteral("other/"));
  QDir().mkpath(other);
  ui.clear();

  // Backup, No to the question: nothing is written, not even the folder.
  openAndWork(1, [&](TetcUntf& w, TBackupPage& page) {
    page.PathEdt->setText(other);
    ui.answer(false);
    page.mOk2->click();
    EXPECT_TRUE(w.isVisible());
    page.mVoide2->click();
  });
  EXPECT_EQ(ui.questionTexts(), QStringList{BackupQuestion(1)});
  EXPECT_EQ(ui.beeps(), 1);
  EXPECT_EQ(cfg::Read(cfg::fbPath, QString()), backupFolder());
  EXPECT_TRUE(QDir(other).isEmpty());

  // Restore, No to the first question, then No to the second.
  db().execute(QStringLiteral("delete from CUSTOMER"));
  db().commit();
  const QString books = booksText(db());
  for (const std::vector<bool>& answers : {std::vector<bool>{false}, std::vector<bool>{true, false}}) {
    ui.clear();
    openAndWork(2, [&](TetcUntf& w, TBackupPage& page) {
      for (bool a : answers) ui.answer(a);
      page.mOk2->click();
      EXPECT_TRUE(w.isVisible());
      page.mVoide2->click();
    });
    QStringList expected{BackupQuestion(2)};
    if (answers.size() == 2) expected << kRestoreSecondQuestion;
    EXPECT_EQ(ui.questionTexts(), expected);
    EXPECT_TRUE(ui.messages().empty());
  }
  EXPECT_TRUE(bsf->isConnected());
  EXPECT_EQ(booksText(db()), books);
  EXPECT_EQ(bytesOf(archivePath()), archive);
  EXPECT_TRUE(dataFolderExtras().isEmpty());
}

TEST_F(BackupPageTest, BackupAndRestoreThroughThePageCloseTheWindow) {
  fillBooks();
  const QString books = booksText(db());
  openAndWork(1, [&](TetcUntf& w, TBackupPage& page) {
    page.PathEdt->setText(backupFolder());
    ui.answer(true);
    page.mOk2->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(QFileInfo::exists(archivePath()));
  EXPECT_EQ(cfg::Read(cfg::fbPath, QString()), backupFolder());

  db().execute(QStringLiteral("delete from DUTYSLST"));
  db().commit();
  ui.clear();
  openAndWork(2, [&](TetcUntf& w, TBackupPage& page) {
    ui.answers({true, true});
    page.mOk2->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(ui.questionTexts(), (QStringList{BackupQuestion(2), kRestoreSecondQuestion}));
  EXPECT_EQ(booksText(db()), books);
}

// A folder typed on the page that is not there yet is made with its
// parents; one whose parent is no folder is refused in Korean and nothing
// is written.
TEST_F(BackupPageTest, ATypedFolderThatIsMissingIsMadeOrRefusedBeforeAnythingIsWritten) {
  fillBooks();
  writeRaw(folder.file(QStringLiteral("afile")), "x");
  struct Case {
    QString typed;
    bool made;
  };
  for (const Case& c : {Case{folder.file(QStringLiteral("usb/2024/3월")), true},
                        Case{folder.file(QStringLiteral("afile/BakUp")), false}}) {
    SCOPED_TRACE(c.typed.toStdString());
    ui.clear();
    openAndWork(1, [&](TetcUntf& w, TBackupPage& page) {
      page.PathEdt->setText(c.typed);
      ui.answer(true);
      page.mOk2->click();
      EXPECT_EQ(w.isVisible(), !c.made);
    });
    EXPECT_EQ(QFileInfo::exists(c.typed + QStringLiteral("/Vistrel7.Zip")), c.made);
    if (c.made) {
      EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
    } else {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("백업실패"));
      EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("백업폴더를 만들 수 없습니다.")));
      EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("afile"))).isFile());
      EXPECT_TRUE(QDir(folder.file(QStringLiteral("BakUp"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
  }
}

TEST_F(BackupPageTest, AFinishedBackupSaysWhereTheArchiveIsInTheWindowLeft) {
  fillBooks();
  TChildWindow main;
  main.show();
  QAction backup(QStringLiteral("작업자료백업")), restore(QStringLiteral("백업파일복구"));
  ConnectBackupWindows(session, &main, &backup, &restore);
  ui.onModalWindow<TetcUntf>([&](TetcUntf& w) {
    auto* page = qobject_cast<TBackupPage*>(w.page());
    ASSERT_NE(page, nullptr);
    page->PathEdt->setText(backupFolder());
    ui.answer(true);
    page->mOk2->click();
  });
  backup.trigger();
  ASSERT_TRUE(QFileInfo::exists(archivePath()));
  EXPECT_EQ(main.notice(), BackupSavedText(BackupFolderPath(backupFolder()) + kArchiveName));
  EXPECT_EQ(QFileInfo(BackupFolderPath(backupFolder()) + kArchiveName).canonicalFilePath(),
            QFileInfo(archivePath()).canonicalFilePath());
}

// The archiver gets its folders through the settings file in code page 949.
// A folder that file cannot hold as it is (decomposed Hangul as some file
// managers write it, an accented letter) is refused with the path named, and
// is not remembered: before, the archiver worked on the folder handed over
// the time before, and a restore unpacked another folder's backup.
TEST_F(BackupPageTest, AFolderTheArchiverCannotBeHandedIsRefusedAndNotRemembered) {
  fillBooks();
  cfg::Write(cfg::fbPath, backupFolder());
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QString decomposed = folder.file(QString::fromUtf16(u"\u1112\u1161\u11AB\u1100\u1173\u11AF/"));  // 한글
  const QString accented = folder.file(QString::fromUtf16(u"Caf\u00E9/"));
  for (const QString& f : {decomposed, accented}) ASSERT_TRUE(QDir().mkpath(f));
  ASSERT_TRUE(QFile::copy(archivePath(), accented + QStringLiteral("Vistrel7.Zip")));
  db().execute(QStringLiteral("delete from DUTYSLST"));
  db().commit();
  const QString books = booksText(db());
  ui.clear();

  struct Case {
    int tag;
    QString folder;
    QString said;
  } cases[] = {{1, decomposed, QStringLiteral("자모로 나뉘어")},
               {2, accented, QString::fromUtf16(u"\"\u00E9\"(U+00E9)")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ui.clear();
    openAndWork(c.tag, [&](TetcUntf& w, TBackupPage& page) {
      page.PathEdt->setText(c.folder);
      ui.answer(true);
      if (c.tag == 2) ui.answer(true);
      page.mOk2->click();
      EXPECT_TRUE(w.isVisible());
      page.mVoide2->click();
    });
    ASSERT_EQ(ui.messageTexts().size(), 1);
    EXPECT_TRUE(ui.messageTexts()[0].contains(c.said) && ui.messageTexts()[0].contains(c.folder.chopped(1)))
        << ui.messageTexts()[0].toStdString();
    EXPECT_EQ(cfg::Read(cfg::fbPath, QString()), backupFolder());
    EXPECT_EQ(booksText(db()), books);
  }
  EXPECT_FALSE(QFileInfo::exists(decomposed + QStringLiteral("Vistrel7.Zip")));
}

TEST_F(BackupPageTest, RestoreWithoutABackupFileSaysSoAndStaysOpen) {
  const QString empty = folder.file(QStringLiteral("empty/"));
  QDir().mkpath(empty);
  openAndWork(2, [&](TetcUntf& w, TBackupPage& page) {
    page.PathEdt->setText(empty);
    ui.answer(true);
    page.mOk2->click();
    EXPECT_TRUE(w.isVisible());
    page.mVoide2->click();
  });
  EXPECT_EQ(ui.messageTexts(), QStringList{kNoBackupFileText});
  EXPECT_EQ(cfg::Read(cfg::fbPath, QString()), empty);  // written before the check
  EXPECT_TRUE(bsf->isConnected());
}

TEST_F(BackupPageTest, FolderButtonTakesThePickedFolderAndKeepsTheOldOneOnNonDir) {
  const QString chosen = folder.file(QStringLiteral("picked"));
  QDir().mkpath(chosen);
  openAndWork(1, [&](TetcUntf& w, TBackupPage& page) {
    const QString before = page.PathEdt->text();
    // The person closes the picker without choosing: "NonDir" keeps the folder.
    QString purpose;
    const WhenModalAppears picker([&](QDialog* d) {
      purpose = QApplication::clipboard()->text();
      EXPECT_NE(qobject_cast<QFileDialog*>(d), nullptr);
      d->reject();
    });
    page.PathEdtButton->click();
    EXPECT_EQ(purpose, QStringLiteral("자료백업"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("NonDir"));
    EXPECT_EQ(page.PathEdt->text(), before);

    // The person picks a folder.
    const WhenModalAppears choice([&](QDialog* d) {
      auto* dialog = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      dialog->setDirectory(chosen);
      d->accept();
    });
    page.PathEdtButton->click();
    EXPECT_EQ(page.PathEdt->text(), chosen + QLatin1Char('/'));

    // Without the module, a beep and the message; the folder stays.
    removeModule(QStringLiteral("BakUpDir.so"));
    page.PathEdt->setText(before);
    page.PathEdtButton->click();
    EXPECT_EQ(page.PathEdt->text(), before);
    page.mVoide2->click();
  });
  EXPECT_EQ(ui.messageTexts(),
            QStringList{QStringLiteral("BakUpDir.so 파일에 문제가 있거나 Dll 파일을 찾을 수 없습니다")});
  EXPECT_EQ(ui.beeps(), 1);
}

// With the books on an office server the program has no copy of them here: a
// backup of this machine's file would save other data than the books in
// use, and a restore would overwrite a file the program does not use (and
// then switch to it). Both are refused before anything is asked.
TEST_F(BackupPageTest, BooksOnAnOfficeServerAreRefusedBeforeAnyQuestion) {
  fillBooks();
  cfg::Write(cfg::fbPath, backupFolder());
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QByteArray archive = bytesOf(archivePath());
  // The start-up found the office server unreachable and went on without a
  // database (No to its question).
  DatabaseLocation office;
  office.onServer = true;
  office.host = QStringLiteral("office-pc");
  office.path = databasePath();  // the same path on the other machine
  {
    IniDocument settings(kSettingsFile);
    ASSERT_TRUE(WriteDatabaseLocation(settings, office));
    ASSERT_TRUE(settings.save());
  }
  bsf->disconnectDatabase();
  const QByteArray local = bytesOf(databasePath());
  const QString other = folder.file(QStringLiteral("other/"));
  QDir().mkpath(other);
  ui.clear();
  struct Case {
    int tag;
    QString caption, text;
  } cases[] = {
      {1, QStringLiteral("백업실패"),
       QStringLiteral("데이타베이스가 사무실 서버에 있어 이 컴퓨터에서는 백업할 수 없습니다.\n") +
           office.attachmentName() +
           QStringLiteral("\n\n서버의 데이타베이스는 서버 컴퓨터에서 Firebird의 gbak으로 백업하시기 바랍니다.")},
      {2, QStringLiteral("복구실패"),
       QStringLiteral("데이타베이스가 사무실 서버에 있어 이 컴퓨터에서는 복구할 수 없습니다.\n") +
           office.attachmentName() +
           QStringLiteral("\n\n서버의 데이타베이스는 서버 컴퓨터에서 Firebird의 gbak으로 복구하시기 바랍니다.\n\n"
                          "현재자료는 바뀌지 않았습니다.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ui.clear();
    openAndWork(c.tag, [&](TetcUntf& w, TBackupPage& page) {
      page.PathEdt->setText(other);
      page.mOk2->click();
      EXPECT_TRUE(w.isVisible());
      page.mVoide2->click();
    });
    EXPECT_TRUE(ui.questionTexts().isEmpty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, c.caption);
    EXPECT_EQ(ui.messages()[0].text, c.text);
    // The window-free work refuses the same way.
    const Outcome direct =
        c.tag == 2 ? RestoreWorkData(bsf.get(), archivePath()) : BackupWorkData(bsf.get(), backupFolder());
    EXPECT_FALSE(direct);
    EXPECT_EQ(direct.notice.text, c.text);
    EXPECT_FALSE(bsf->isConnected());
    EXPECT_EQ(bytesOf(databasePath()), local);
    EXPECT_EQ(bytesOf(archivePath()), archive);
    EXPECT_EQ(cfg::Read(cfg::fbPath, QString()), backupFolder());
    EXPECT_TRUE(QDir(other).isEmpty());
  }
  // Started on this machine's books after all (Yes to the question): they
  // are this machine's file, and are backed up and restored as always.
  ASSERT_TRUE(bsf->connectDatabase(databasePath()));
  EXPECT_TRUE(BooksOnThisMachine(bsf.get(), false));
  EXPECT_TRUE(BooksOnThisMachine(bsf.get(), true));
}
