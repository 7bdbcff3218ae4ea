// The single-instance guard with real processes: the built program, and this
// test executable running the program's start-up as a later or as the running
// copy (the two DISABLED_ cases below, started only by the tests here).

#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <cstdio>

#include "app/mainf.h"
#include "app/program.h"
#include "documents/document_file.h"
#include "documents/quotation_file.h"
#include "editors/dutyt_untf.h"
#include "editors/quotation_editor.h"
#include "registers/ledger_page.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/private_runtime.h"
#include "tests/support/program_fixture.h"
#include "widgets/interaction.h"
#include "widgets/splash.h"

namespace {

void report(const QString& line) {
  std::printf("@@ %s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

Tmainf* mainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<Tmainf*>(w)) return m;
  return nullptr;
}

// A copy started while another runs: it says so and returns without a window.
TEST(InstanceChild, DISABLED_LaterCopy) {
  FakeInteraction ui;
  RecordedShell shell;
  QTimer::singleShot(0, [] {
    if (mainWindow()) report(QStringLiteral("WINDOW"));
  });
  const int rc = RunProgram();
  for (const auto& m : ui.messages()) report(QStringLiteral("MESSAGE ") + m.caption + QLatin1Char('|') + m.text);
  report(QStringLiteral("RETURNED %1 splash %2 calls %3")
             .arg(rc)
             .arg(CurrentSplash() ? 1 : 0)
             .arg(shell.calls.join(QLatin1Char(','))));
}

// The running copy: minimises its window, reports READY, and reports RESTORED
// once a later copy has brought it back; then it closes.
TEST(InstanceChild, DISABLED_RunningCopy) {
  FakeInteraction ui;
  RecordedShell shell;
  QTimer poll;
  int phase = 0, ticks = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Tmainf* w = mainWindow();
    if (++ticks > 1000) {
      report(QStringLiteral("TIMEOUT"));
      if (w) w->close();
      poll.stop();
      return;
    }
    if (!w || !w->isVisible()) return;
    if (phase == 0) {
      w->showMinimized();
      phase = 1;
      report(QStringLiteral("READY"));
    } else if (phase == 1 && !w->isMinimized()) {
      phase = 2;
      report(QStringLiteral("RESTORED"));
      poll.stop();
      w->close();
    }
  });
  poll.start(20);
  report(QStringLiteral("RETURNED %1").arg(RunProgram()));
}

// The program with a database (a copy of the delivered one), the tax invoice
// ledger and a new tax invoice open over it, each modal as a person has
// them; reports EDITOR once the editor is up, then every message a person
// would have been shown, and what RunProgram returned.
TEST(InstanceChild, DISABLED_EditorOpen) {
  TempProgramFolder folder;
  FakeInteraction ui;
  SetModalRunner({});
  QTimer poll;
  int phase = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Tmainf* w = mainWindow();
    // The books open and their commands enabled (the start-up has run).
    if (!w || !w->isVisible() || !w->booksReady() || !Shell().isConnected || !Shell().isConnected()) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (phase == 0 && !modal) {
      phase = 1;
      QTimer::singleShot(0, w->dutybil, &QAction::trigger);
    } else if (phase == 1 && modal) {
      if (auto* ledger = modal->findChild<TLedgerPage*>()) {
        phase = 2;
        QTimer::singleShot(0, ledger, &TLedgerPage::AppBtnClick);
      }
    } else if (phase == 2 && qobject_cast<TdutytUntf*>(modal)) {
      phase = 3;
      poll.stop();
      report(QStringLiteral("EDITOR"));
    }
  });
  poll.start(20);
  const int rc = RunProgram();
  for (const QString& m : ui.messageTexts()) report(QStringLiteral("MESSAGE ") + m);
  report(QStringLiteral("RETURNED %1").arg(rc));
}

// The program started with the files of VISTREL_CHILD_FILES (one a line), a
// database of its own (a copy of the delivered one). Reports READY once it
// has started up with no window over the main window, then for every editor
// that opens "EDITOR <page> <receiver's trade name> <title strip>", closes the
// editor and the ledger under it, and for every quotation editor "QUOTATION
// <customer> <title strip>", closing it; once it has seen
// VISTREL_CHILD_EDITORS editors, the program closes. Then every message a person would have been
// shown, and what RunProgram returned.
TEST(InstanceChild, DISABLED_OpensFiles) {
  TempProgramFolder folder;
  FakeInteraction ui;
  SetModalRunner({});
  const QStringList files = qEnvironmentVariable("VISTREL_CHILD_FILES").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const int expected = qEnvironmentVariableIntValue("VISTREL_CHILD_EDITORS");
  QTimer poll;
  bool ready = false, editorClosed = false;
  int editors = 0, ticks = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Tmainf* w = mainWindow();
    // The books open and their commands enabled (the start-up has run).
    if (!w || !w->isVisible() || !w->booksReady() || !Shell().isConnected || !Shell().isConnected()) return;
    if (++ticks > 3000) {
      report(QStringLiteral("TIMEOUT"));
      poll.stop();
      w->close();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* editor = qobject_cast<TdutytUntf*>(modal)) {
      ++editors;
      report(QStringLiteral("EDITOR %1 %2 %3")
                 .arg(editor->page() == DocumentKind::Statement ? 1 : 0)
                 .arg(editor->bSangho->text(), editor->TopTitle()->text().trimmed()));
      editor->reject();
      editorClosed = true;
    } else if (auto* quotation = qobject_cast<TQuotationEditor*>(modal)) {
      ++editors;
      report(QStringLiteral("QUOTATION %1 %2").arg(quotation->SangHoEdt->text(), quotation->topTitle().trimmed()));
      quotation->mClose1->click();
    } else if (modal && editorClosed && modal->findChild<TLedgerPage*>()) {
      editorClosed = false;
      modal->close();
    } else if (!modal && !ready) {
      ready = true;
      report(QStringLiteral("READY"));
    } else if (!modal && editors >= expected) {
      poll.stop();
      w->close();
    }
  });
  poll.start(20);
  const int rc = RunProgram(files);
  for (QString m : ui.messageTexts())
    report(QStringLiteral("MESSAGE ") + m.replace(QLatin1Char('\n'), QLatin1Char('|')));
  report(QStringLiteral("RETURNED %1").arg(rc));
}

// A private desktop session for the processes of one test.
class TwoCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = dir.path() + QLatin1Char('/');
    for (const char* sub : {"run", "home", "program"}) ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(sub)));
    QFile::setPermissions(root + QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("home"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("run"));
    socket = root + QStringLiteral("run/") + SingleInstance::socketFileName(kApplicationTitle);
  }
  void TearDown() override {
    for (QProcess* p : processes) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
  }

  QProcess* start(const QString& program, const QStringList& args) {
    auto* p = new QProcess;
    processes.push_back(p);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(program, args);
    EXPECT_TRUE(p->waitForStarted(10000)) << program.toStdString();
    return p;
  }
  // This test executable, running one of the child cases above.
  QProcess* startChild(const char* role) {
    return start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=InstanceChild.DISABLED_") + QString::fromLatin1(role)});
  }
  // The built program, from a program folder of its own (no database unless
  // asked for: then a copy of the delivered empty one).
  QProcess* startProgram(bool withDatabase = false) {
    const QString exe = root + QStringLiteral("program/Vistrel");
    EXPECT_TRUE(QFile::copy(BuiltProgramFolder() + QStringLiteral("Vistrel"), exe));
    if (withDatabase) {
      EXPECT_TRUE(QDir().mkpath(root + QStringLiteral("program/DbData")));
      EXPECT_TRUE(QFile::copy(BuiltProgramFolder() + QStringLiteral("DbData/vistrel.gdb"),
                              root + QStringLiteral("program/DbData/vistrel.gdb")));
    }
    return start(exe, {});
  }
  // True once the process catches SIGTERM (the database client library is in
  // use) and has the database file open; through a database server the file
  // is not open in the process: then a few seconds after the start.
  static bool waitForOpenDatabase(QProcess* p, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    const QString proc = QStringLiteral("/proc/%1/").arg(p->processId());
    auto catchesTerm = [&] {
      QFile status(proc + QStringLiteral("status"));
      if (!status.open(QIODevice::ReadOnly)) return false;
      for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
          return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
      return false;
    };
    auto fileOpen = [&] {
      for (const QFileInfo& fd : QDir(proc + QStringLiteral("fd")).entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget().endsWith(QLatin1String("/vistrel.gdb"))) return true;
      return false;
    };
    while (clock.elapsed() < ms && p->state() == QProcess::Running) {
      if (catchesTerm() && (fileOpen() || clock.elapsed() > 5000)) return true;
      QThread::msleep(50);
    }
    return false;
  }

  static QStringList reports(QProcess* p) {
    QStringList out;
    for (const QString& line : QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("@@ "))) out << line.mid(3);
    return out;
  }
  static bool waitForReport(QProcess* p, const QString& what, QStringList& seen, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      p->waitForReadyRead(100);
      seen << reports(p);
      if (seen.contains(what)) return true;
      if (p->state() == QProcess::NotRunning) {
        seen << reports(p);
        return seen.contains(what);
      }
    }
    return false;
  }
  static bool waitForSocket(const QString& path, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      if (QFileInfo::exists(path)) return true;
      QThread::msleep(50);
    }
    return false;
  }

  QTemporaryDir dir;
  QString root, socket;
  QProcessEnvironment env;
  std::vector<QProcess*> processes;
};

const QString kMessage = QStringLiteral("MESSAGE  확인!!| 프로그램이 이미 실행중입니다.");

TEST_F(TwoCopies, ALaterCopyOfTheBuiltProgramEndsWithTheMessage) {
  QProcess* first = startProgram();
  ASSERT_TRUE(waitForSocket(socket)) << "the running program claims the title";

  QProcess* later = startChild("LaterCopy");
  ASSERT_TRUE(later->waitForFinished(20000));
  EXPECT_EQ(later->exitCode(), 0);
  const QStringList said = reports(later);
  EXPECT_EQ(said, QStringList({kMessage, QStringLiteral("RETURNED 0 splash 0 calls ")}))
      << "no start-up strip, no window, no server start";
  EXPECT_EQ(first->state(), QProcess::Running) << "the first copy runs on";
}

TEST_F(TwoCopies, TheRunningCopyIsRestoredAndALeftOverSocketIsTakenOver) {
  // A program that ended abnormally leaves its socket behind.
  QProcess* crashed = startProgram();
  ASSERT_TRUE(waitForSocket(socket));
  crashed->kill();
  ASSERT_TRUE(crashed->waitForFinished(10000));
  ASSERT_TRUE(QFileInfo::exists(socket));

  QProcess* running = startChild("RunningCopy");
  QStringList runningSaid;
  ASSERT_TRUE(waitForReport(running, QStringLiteral("READY"), runningSaid))
      << runningSaid.join(QLatin1Char('\n')).toStdString();

  QProcess* later = startChild("LaterCopy");
  ASSERT_TRUE(later->waitForFinished(20000));
  EXPECT_TRUE(reports(later).contains(kMessage));

  ASSERT_TRUE(waitForReport(running, QStringLiteral("RESTORED"), runningSaid))
      << runningSaid.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(running->waitForFinished(20000));
  runningSaid << reports(running);
  EXPECT_TRUE(runningSaid.contains(QStringLiteral("RETURNED 0")));
  EXPECT_EQ(running->exitCode(), 0);
}

// A log-out or shut-down ends the program with SIGTERM: the main window closes
// through its exit sequence and the process ends by itself, also once the
// database client library (which catches the signal) is in use.
TEST_F(TwoCopies, TerminationClosesTheProgramThroughItsExitSequence) {
  QProcess* program = startProgram(true);
  ASSERT_TRUE(waitForOpenDatabase(program)) << "the program opens its database";
  program->terminate();
  ASSERT_TRUE(program->waitForFinished(20000)) << "the program runs on after SIGTERM";
  EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program->exitCode(), 0);
}

// SIGTERM while the tax invoice editor is open over its ledger: the windows
// close one after the other, the exit sequence runs, nobody is asked or told
// anything and the process ends by itself.
TEST_F(TwoCopies, TerminationWithTheEditorOpenClosesEveryWindowWithoutMessages) {
  QProcess* program = startChild("EditorOpen");
  QStringList said;
  ASSERT_TRUE(waitForReport(program, QStringLiteral("EDITOR"), said, 60000))
      << said.join(QLatin1Char('\n')).toStdString();
  program->terminate();
  ASSERT_TRUE(program->waitForFinished(30000)) << "the program waits for something after SIGTERM";
  said << reports(program);
  EXPECT_EQ(said, QStringList({QStringLiteral("EDITOR"), QStringLiteral("RETURNED 0")}));
  EXPECT_EQ(program->exitCode(), 0);
}

// Document files handed to the program: a tax invoice and a statement file
// with the receiver "파일거래처", a quotation file for "견적거래처", a broken
// quotation file and a file that is not there.
class OpeningFiles : public TwoCopies {
 protected:
  void SetUp() override {
    TwoCopies::SetUp();
    Quotation q = Quotation::New(QDate(2026, 3, 15));
    q.customer = QStringLiteral("견적거래처");
    QString error;
    ASSERT_TRUE(WriteQuotationFile(root + QStringLiteral("견적 1.Prc"), q, &error)) << error.toStdString();
    for (const char* name : {"깨진.prc", "깨진.Dy5"}) {
      QFile broken(root + QString::fromUtf8(name));
      ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
      broken.write(QByteArray(170, 'x'));
    }
    for (DocumentKind kind : {DocumentKind::TaxInvoice, DocumentKind::Statement}) {
      Document d(kind);
      d.title = QStringLiteral("파일에서");
      d.receiver.tradeName = QStringLiteral("파일거래처");
      QString error;
      const QString name =
          kind == DocumentKind::Statement ? QStringLiteral("명세 1.Gy5") : QStringLiteral("계산서.Dy5");
      ASSERT_TRUE(WriteDocumentFile(root + name, d, &error)) << error.toStdString();
    }
  }
  // What the editor's title strip shows for a file of the folder.
  QString title(DocumentKind kind, const QString& name) const { return DocumentFileTitle(kind, root + name).trimmed(); }
  QString quotation(const QString& name) const {
    return QStringLiteral("QUOTATION 견적거래처 ") + QuotationFileTitle(root + name).trimmed();
  }
  QProcess* startWithFiles(const QStringList& files, int editors) {
    env.insert(QStringLiteral("VISTREL_CHILD_FILES"), files.join(QLatin1Char('\n')));
    env.insert(QStringLiteral("VISTREL_CHILD_EDITORS"), QString::number(editors));
    return startChild("OpensFiles");
  }
};

TEST_F(OpeningFiles, ANewCopyOpensEachFileInTheEditorOfItsKind) {
  QProcess* program = startWithFiles(
      {root + QStringLiteral("명세 1.Gy5"), root + QStringLiteral("없는파일.Dy5"), root + QStringLiteral("깨진.Dy5"),
       root + QStringLiteral("계산서.Dy5"), root + QStringLiteral("명세 1.Gy5"), root + QStringLiteral("깨진.prc"),
       root + QStringLiteral("견적 1.Prc")},
      4);
  ASSERT_TRUE(program->waitForFinished(90000));
  QStringList said = reports(program);
  said.removeAll(QStringLiteral("READY"));  // whenever no window is open
  const QString statement =
      QStringLiteral("EDITOR 1 파일거래처 ") + title(DocumentKind::Statement, QStringLiteral("명세 1.Gy5"));
  // The broken files open no editor (nor a ledger): only why each was refused.
  Quotation unread;
  QString quotationRefusal;
  ASSERT_FALSE(ReadQuotationFile(root + QStringLiteral("깨진.prc"), QDate(2026, 3, 15), &unread, &quotationRefusal));
  ASSERT_TRUE(quotationRefusal.startsWith(QStringLiteral("견적 파일을 열지 못했습니다.\n") + root +
                                          QStringLiteral("깨진.prc")));
  const Document current(DocumentKind::TaxInvoice);
  OpenedDocumentFile notOpened;
  QString documentRefusal;
  ASSERT_FALSE(ReadDocumentFile(root + QStringLiteral("깨진.Dy5"), DocumentFileBase{&current, true, QString()},
                                &notOpened, &documentRefusal));
  ASSERT_TRUE(
      documentRefusal.startsWith(QStringLiteral("문서 파일을 열지 못했습니다.\n") + root + QStringLiteral("깨진.Dy5")));
  EXPECT_EQ(said,
            QStringList(
                {statement,
                 QStringLiteral("EDITOR 0 파일거래처 ") + title(DocumentKind::TaxInvoice, QStringLiteral("계산서.Dy5")),
                 statement, quotation(QStringLiteral("견적 1.Prc")),
                 QStringLiteral("MESSAGE 파일을 찾을 수 없습니다.||") + root + QStringLiteral("없는파일.Dy5"),
                 QStringLiteral("MESSAGE ") + documentRefusal.replace(QLatin1Char('\n'), QLatin1Char('|')),
                 QStringLiteral("MESSAGE ") + quotationRefusal.replace(QLatin1Char('\n'), QLatin1Char('|')),
                 QStringLiteral("RETURNED 0")}))
      << said.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OpeningFiles, TheBuiltProgramHandsItsFileToTheRunningCopy) {
  QProcess* running = startWithFiles({}, 2);
  QStringList said;
  ASSERT_TRUE(waitForReport(running, QStringLiteral("READY"), said, 60000))
      << said.join(QLatin1Char('\n')).toStdString();

  // "Vistrel 계산서.Dy5 '견적 1.Prc'" from the files' folder: the paths are
  // made absolute before they travel, and the later copy ends without a word.
  const QString exe = root + QStringLiteral("program/Vistrel");
  ASSERT_TRUE(QFile::copy(BuiltProgramFolder() + QStringLiteral("Vistrel"), exe));
  auto* later = new QProcess;
  processes.push_back(later);
  later->setProcessEnvironment(env);
  later->setWorkingDirectory(root);
  later->start(exe, {QStringLiteral("계산서.Dy5"), QStringLiteral("견적 1.Prc")});
  ASSERT_TRUE(later->waitForFinished(20000)) << "the later copy shows something and waits";
  EXPECT_EQ(later->exitCode(), 0);

  ASSERT_TRUE(running->waitForFinished(60000));
  said << reports(running);
  EXPECT_EQ(said, QStringList({QStringLiteral("READY"),
                               QStringLiteral("EDITOR 0 파일거래처 ") +
                                   title(DocumentKind::TaxInvoice, QStringLiteral("계산서.Dy5")),
                               quotation(QStringLiteral("견적 1.Prc")), QStringLiteral("RETURNED 0")}))
      << said.join(QLatin1Char('\n')).toStdString();
}

TEST(SingleInstanceChannel, OnlyAbsolutePathsInWellFormedLinesAreOpened) {
  QTemporaryDir run;
  ASSERT_TRUE(run.isValid());
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", run.path().toUtf8());
  struct Restore {
    QByteArray value;
    bool had;
    ~Restore() { had ? qputenv("XDG_RUNTIME_DIR", value) : qunsetenv("XDG_RUNTIME_DIR"); }
  } restore{runtime, hadRuntime};
  SingleInstance first(QStringLiteral("channel test"));
  ASSERT_TRUE(first.claim());
  QStringList opened;
  int raised = 0;
  QObject::connect(&first, &SingleInstance::openRequested, [&](const QStringList& files) { opened << files; });
  QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });

  SingleInstance later(QStringLiteral("channel test"));
  ASSERT_TRUE(later.askRunningToOpen({QStringLiteral("/tmp/가 나.Dy5"), QStringLiteral("relative.Gy5")}));
  QLocalSocket raw;
  raw.connectToServer(first.socketPath());
  ASSERT_TRUE(raw.waitForConnected(5000));
  raw.write("open !!notbase64\nopen " + QByteArray("/x/b.Gy5").toBase64() + "\nsomething\nraise");  // no newline
  raw.flush();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 10000 && (raised < 1 || opened.size() < 2))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  raw.disconnectFromServer();
  QCoreApplication::processEvents();
  EXPECT_EQ(opened, QStringList({QStringLiteral("/tmp/가 나.Dy5"), QStringLiteral("/x/b.Gy5")}));
  EXPECT_EQ(raised, 1) << "an unfinished line is not acted on";
}

}  // namespace

// Without a runtime folder the socket lives in the user's private folder,
// never under a name in /tmp that another user could take first; when that
// folder is not the user's own, the copy runs without a socket.
TEST(SingleInstanceFolder, WithoutARuntimeFolderTheSocketIsInTheUsersPrivateFolder) {
  PrivateRuntimeForTest env;
  qunsetenv("XDG_RUNTIME_DIR");
  const QString folder = env.home() + QStringLiteral("/.cache/vistrel");
  {
    SingleInstance first(kApplicationTitle);
    EXPECT_EQ(first.socketPath(), folder + QLatin1Char('/') + SingleInstance::socketFileName(kApplicationTitle));
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(QFileInfo(first.socketPath()).exists());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    SingleInstance later(kApplicationTitle);
    EXPECT_FALSE(later.claim());
  }
  // The folder made open to others (or by another user, or as a link): no
  // socket in it.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
  SingleInstance copy(kApplicationTitle);
  EXPECT_TRUE(copy.socketPath().isEmpty());
  EXPECT_TRUE(copy.claim());
  EXPECT_FALSE(copy.askRunningToRaise());
}
