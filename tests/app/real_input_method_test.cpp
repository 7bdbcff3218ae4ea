// Korean typed through a real input method, as a person types it: an X
// server of its own (Xvfb), a private D-Bus session, fcitx5 with its Hangul
// engine (fcitx5-hangul) talking to this program through its Qt 6 frontend
// (fcitx5-frontend-qt6), and keys sent with xdotool as a keyboard sends them
// (2-set layout: 한 = g k s, 글 = r m f).
//
// RealInputMethod.TypedKoreanArrivesAsTyped builds that desktop and runs the
// DISABLED_ cases of TypedThroughInputMethod inside it, as a program of its
// own (this test executable on the X server, with the fcitx input method
// module). Where the desktop cannot be built (a tool missing, no X server)
// the test is skipped and says why; scripts/test.sh installs the packages.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/settings_keys.h"
#include "documents/document_print.h"
#include "editors/dutyt_untf.h"
#include "editors/quotation_editor.h"
#include "printing/document_printing.h"
#include "printing/sht5_page.h"
#include "printing/sht7_page.h"
#include "registers/input_f.h"
#include "registers/sub_untf.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/supplier.h"
#include "tests/printing/pdf_text.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "widgets/hstring_grid.h"
#include "widgets/input_method.h"
#include "widgets/partner_pick.h"

namespace {

// Set in the environment of the program the desktop runs.
const char kInsideDesktop[] = "VISTREL_IM_DESKTOP";

const QString kFcitxService = QStringLiteral("org.fcitx.Fcitx5");

// ------------------------------------------------------------ the desktop

// Xvfb, a D-Bus session and fcitx5 for one test, in a temporary home whose
// fcitx5 profile has the Hangul engine as its input method, active from the
// start. Everything it started is stopped when it goes.
class Desktop {
 public:
  ~Desktop() {
    for (QProcess* p : {&fcitx_, &bus_, &xserver_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(5000)) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }

  // Empty when the desktop runs, else why it cannot.
  QString start() {
    for (const char* tool : {"Xvfb", "dbus-daemon", "fcitx5", "xdotool"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
    if (!QFileInfo::exists(QStringLiteral("/usr/share/fcitx5/addon/hangul.conf")))
      return QStringLiteral("fcitx5-hangul is not installed");
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforminputcontexts/libfcitx5platforminputcontextplugin.so");
    if (!QFileInfo::exists(plugin)) return QStringLiteral("fcitx5-frontend-qt6 is not installed");
    if (!home_.isValid()) return QStringLiteral("no temporary folder");

    const QString config = home_.path() + QStringLiteral("/.config");
    QDir().mkpath(config + QStringLiteral("/fcitx5"));
    writeFile(config + QStringLiteral("/fcitx5/profile"),
              "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=hangul\n\n"
              "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
              "[Groups/0/Items/1]\nName=hangul\nLayout=\n\n"
              "[GroupOrder]\n0=Default\n");
    writeFile(config + QStringLiteral("/fcitx5/config"), "[Behavior]\nActiveByDefault=True\n");
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("HOME"), home_.path());
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env_.insert(QStringLiteral("XDG_DATA_HOME"), home_.path() + QStringLiteral("/.local/share"));
    env_.insert(QStringLiteral("XDG_CACHE_HOME"), home_.path() + QStringLiteral("/.cache"));
    env_.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    // The X server tells its display number once it accepts clients.
    xserver_.setProcessEnvironment(env_);
    xserver_.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const QString display = firstLine(xserver_, 20000);
    if (display.isEmpty())
      return QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(xserver_.readAllStandardError());
    env_.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);

    // The session bus, started after HOME points at the temporary home.
    bus_.setProcessEnvironment(env_);
    bus_.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    const QString address = firstLine(bus_, 20000);
    if (address.isEmpty())
      return QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(bus_.readAllStandardError());
    env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);

    fcitx_.setProcessEnvironment(env_);
    fcitx_.setProcessChannelMode(QProcess::MergedChannels);
    fcitx_.start(QStringLiteral("fcitx5"),
                 {QStringLiteral("-D"), QStringLiteral("--disable=wayland,waylandim,kimpanel,notificationitem,"
                                                       "notifications,clipboard,fcitx4frontend,ibusfrontend,xim")});
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("vistrel-desktop-probe"));
    QElapsedTimer clock;
    clock.start();
    bool ready = false;
    while (!ready && clock.elapsed() < 20000 && fcitx_.state() != QProcess::NotRunning) {
      ready = bus.isConnected() && bus.interface()->isServiceRegistered(kFcitxService);
      if (!ready) QTest::qWait(100);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("vistrel-desktop-probe"));
    if (!ready) return QStringLiteral("fcitx5 did not start: ") + QString::fromLocal8Bit(fcitx_.readAll());
    return {};
  }

  // The environment of a program on this desktop, with the fcitx input
  // method module.
  QProcessEnvironment programEnvironment() const {
    QProcessEnvironment e = env_;
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    e.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("fcitx"));
    e.insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=fcitx"));
    e.insert(QString::fromLatin1(kInsideDesktop), QStringLiteral("1"));
    return e;
  }

  QString inputMethodLog() { return QString::fromLocal8Bit(fcitx_.readAll()); }

 private:
  static void writeFile(const QString& path, const char* text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
  }
  static QString firstLine(QProcess& p, int ms) {
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    while (clock.elapsed() < ms && !out.contains('\n')) {
      if (!p.waitForReadyRead(100) && p.state() == QProcess::NotRunning) break;
      out += p.readAllStandardOutput();
    }
    return QString::fromLocal8Bit(out.left(out.indexOf('\n'))).trimmed();
  }

  QTemporaryDir home_;
  QProcess xserver_, bus_, fcitx_;
  QProcessEnvironment env_;
};

TEST(RealInputMethod, TypedKoreanArrivesAsTyped) {
  Desktop desktop;
  const QString why = desktop.start();
  if (!why.isEmpty()) GTEST_SKIP() << "no desktop with an input method: " << why.toStdString();

  QProcess program;
  program.setProcessEnvironment(desktop.programEnvironment());
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=TypedThroughInputMethod.DISABLED_*")});
  const bool finished = program.waitForFinished(240000);
  const QString out = QString::fromUtf8(program.readAll());
  ASSERT_TRUE(finished) << out.toStdString();
  EXPECT_EQ(program.exitCode(), 0) << out.toStdString() << desktop.inputMethodLog().toStdString();
  EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ]")) && !out.contains(QLatin1String("[  SKIPPED ]")))
      << out.toStdString();
}

// ------------------------------------------------- inside the desktop

// fcitx5's controller on the session bus.
QDBusInterface& Fcitx() {
  static QDBusInterface controller(kFcitxService, QStringLiteral("/controller"),
                                   QStringLiteral("org.fcitx.Fcitx.Controller1"));
  return controller;
}

// 2: the input method composes (Hangul); 1: keys pass as typed.
int FcitxState() {
  QDBusReply<int> r = Fcitx().call(QStringLiteral("State"));
  return r.isValid() ? r.value() : -1;
}

// Keys as a keyboard sends them, through the X server and the input method;
// the interface keeps running meanwhile.
void Keys(const QString& keys) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"),
                QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
                    keys.split(QLatin1Char(' ')));
  EXPECT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 60000)) << "xdotool runs on";
}

// The window the X server sends the keys to.
WId KeyboardFocusWindow() {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
  EXPECT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 60000)) << "xdotool runs on";
  return WId(xdotool.readAllStandardOutput().trimmed().toULongLong());
}

// A real click (the X server's pointer) at p on the screen.
void Click(const QPoint& p) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                                            QStringLiteral("click"), QStringLiteral("1")});
  EXPECT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 60000)) << "xdotool runs on";
}

// Waits generously for text to arrive; returns what is there then.
QString Arrived(const std::function<QString()>& text, const QString& expected) {
  (void)QTest::qWaitFor([&] { return text() == expected; }, 10000);
  return text();
}

bool HasHangul(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x1100 && c.unicode() <= 0xD7FF) return true;
  return false;
}

// What reaches a widget: the composition the input method shows in it, and
// the text of the keys it lets through.
class InputSpy : public QObject {
 public:
  explicit InputSpy(QWidget* w) : w_(w) { w->installEventFilter(this); }
  ~InputSpy() override {
    if (w_) w_->removeEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::InputMethod) preedit = static_cast<QInputMethodEvent*>(e)->preeditString();
    if (e->type() == QEvent::KeyPress) keys += static_cast<QKeyEvent*>(e)->text();
    return false;
  }
  QString preedit;
  QString keys;

 private:
  QPointer<QWidget> w_;
};

// Words whose first syllable needs Shift (ㄲ ㄸ ㅃ ㅆ ㅉ, ㅒ ㅖ), as a 2-set
// keyboard types them.
struct ShiftWord {
  const char* keys;
  const char* text;
};
const ShiftWord kShiftWords[] = {
    {"r shift+p t k s", "계산"},   {"d shift+p t k s", "예산"}, {"r shift+p f k s", "계란"},
    {"shift+e j r r n r", "떡국"}, {"shift+q k f f o", "빨래"}, {"shift+t k f", "쌀"},
    {"shift+w k w k d", "짜장"},   {"shift+r n a", "꿈"},       {"d shift+o r l", "얘기"},
};

// Types every shift word into column `column` of the grid, into a cell that
// is not being edited and into one that is (a digit typed first opens it),
// each followed by Enter, on the grid's rows in turn.
void TypeShiftWords(THStringGrid* g, int column) {
  auto seen = [g](int row, int col) {
    return g->isEditing() && g->currentRow() == row && g->currentColumn() == col ? g->currentText()
                                                                                 : g->cellText(row, col);
  };
  int row = 0;
  for (const ShiftWord& word : kShiftWords) {
    for (const bool editing : {false, true}) {
      SCOPED_TRACE(std::string(word.text) + (editing ? " into the cell editor" : " into a cell not edited"));
      g->setFocus();
      if (g->isEditing()) g->commitEditor();
      g->setCellText(row, column, QString());
      g->setCurrentCell(row, column);
      QString expected = QString::fromUtf8(word.text);
      if (editing) {
        Keys(QStringLiteral("1"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return g->isEditing() && g->currentText() == QStringLiteral("1"); }, 10000));
        expected.prepend(QLatin1Char('1'));
      }
      Keys(QString::fromLatin1(word.keys) + QStringLiteral(" Return"));
      EXPECT_EQ(Arrived([&] { return seen(row, column); }, expected), expected);
      row = (row + 1) % std::min(g->rowCount(), 4);
    }
  }
}

class TypedThroughInputMethod : public ::testing::Test {
 protected:
  TypedThroughInputMethod() : bsf(std::make_unique<TBsf>()) {}
  void SetUp() override {
    if (!qEnvironmentVariableIsSet(kInsideDesktop)) GTEST_SKIP() << "runs inside RealInputMethod's desktop";
    ASSERT_TRUE(bsf->connectDatabase(folder.file(QStringLiteral("DbData/vistrel.gdb"))))
        << bsf->lastError().toStdString();
    session.setSupplierHcd(1);
  }
  // Shows w as the active window, the one the X server sends the keys to
  // (Qt may call a window active a moment before; a key typed then would go
  // to the window before it).
  static void bringToFront(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(QTest::qWaitFor([w] { return KeyboardFocusWindow() == w->winId(); }, 10000))
        << KeyboardFocusWindow() << " " << w->winId();
  }
  // Shows w as the active window with the focus on field and waits until the
  // input method composes Hangul there: a first consonant is composed and
  // taken back with Backspace.
  static void activate(QWidget* w, QWidget* field) {
    bringToFront(w);
    if (::testing::Test::HasFatalFailure()) return;
    field->setFocus();
    InputSpy spy(field);
    for (int attempt = 0; attempt < 20 && spy.preedit != QStringLiteral("ㅎ"); ++attempt) {
      Keys(QStringLiteral("g"));
      (void)QTest::qWaitFor([&] { return spy.preedit == QStringLiteral("ㅎ"); }, 1000);
      if (spy.preedit != QStringLiteral("ㅎ")) {
        Keys(QStringLiteral("BackSpace"));
        QTest::qWait(500);
      }
    }
    ASSERT_EQ(spy.preedit, QStringLiteral("ㅎ")) << "the input method composes no Hangul";
    Keys(QStringLiteral("BackSpace"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.preedit.isEmpty(); }, 10000));
  }

  TempProgramFolder folder;
  FakeInteraction ui;
  std::unique_ptr<TBsf> bsf;
  Session session{*bsf};
};

TEST_F(TypedThroughInputMethod, DISABLED_DocumentEditor) {
  auto work = [&](TdutytUntf& w) {
    activate(&w, w.grEdit);
    THStringGrid* g = w.dGrid;
    // The item cell of a row as the user sees it.
    auto item = [g](int row) {
      return [g, row] { return g->isEditing() && g->currentRow() == row ? g->currentText() : g->cellText(row, 1); };
    };
    auto cellCentre = [g](int row, int column) {
      return g->viewport()->mapToGlobal(g->visualRect(g->model()->index(row, column)).center());
    };

    {
      SCOPED_TRACE("a cell that is not being edited takes the first syllable whole");
      g->setFocus();
      g->setCurrentCell(0, 1);
      Keys(QStringLiteral("g k s r m f Return"));
      EXPECT_EQ(Arrived(item(0), QStringLiteral("한글")), QStringLiteral("한글"));
      g->setCurrentCell(1, 1);
      Keys(QStringLiteral("t k r h k Return"));
      EXPECT_EQ(Arrived(item(1), QStringLiteral("사과")), QStringLiteral("사과"));
    }
    {
      SCOPED_TRACE("a click on another field while the first syllable is composed");
      g->setCurrentCell(2, 1);
      Keys(QStringLiteral("g k s"));
      Click(w.bSangho->mapToGlobal(w.bSangho->rect().center()));
      EXPECT_EQ(Arrived(item(2), QStringLiteral("한")), QStringLiteral("한"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.bSangho; }, 10000));
      Keys(QStringLiteral("r m f Return"));
      EXPECT_EQ(Arrived([&] { return w.bSangho->text(); }, QStringLiteral("글")), QStringLiteral("글"));
    }
    {
      SCOPED_TRACE("a click on another cell while the first syllable is composed");
      g->setFocus();
      g->setCurrentCell(1, 2);
      Keys(QStringLiteral("g k s"));
      Click(cellCentre(0, 7));
      EXPECT_EQ(Arrived([&] { return g->cellText(1, 2); }, QStringLiteral("한")), QStringLiteral("한"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return g->currentRow() == 0 && g->currentColumn() == 7; }, 10000));
      EXPECT_FALSE(g->isEditing());
      EXPECT_EQ(g->cellText(0, 7), QString());
    }
    {
      SCOPED_TRACE("a click on another cell while a syllable is composed in the cell editor");
      g->setFocus();
      g->setCurrentCell(3, 1);
      Keys(QStringLiteral("g k s 1 r m f"));
      Click(cellCentre(0, 2));
      EXPECT_EQ(Arrived(item(3), QStringLiteral("한1글")), QStringLiteral("한1글"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return g->currentRow() == 0 && g->currentColumn() == 2; }, 10000));
      EXPECT_EQ(g->cellText(0, 2), QString());
    }
    {
      SCOPED_TRACE("another window comes to the front while the first syllable is composed");
      g->setFocus();
      g->setCurrentCell(2, 2);
      InputSpy spy(g);
      Keys(QStringLiteral("g k s"));
      // The window changes once the input method holds the whole syllable
      // (keys still on their way would go to the other window).
      EXPECT_TRUE(QTest::qWaitFor([&] { return spy.preedit == QStringLiteral("한"); }, 10000))
          << spy.preedit.toStdString();
      QWidget other;
      other.resize(200, 100);
      other.move(900, 700);
      other.show();
      other.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
      EXPECT_EQ(Arrived([&] { return g->cellText(2, 2); }, QStringLiteral("한")), QStringLiteral("한"));
      other.hide();
      w.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    {
      SCOPED_TRACE("telephone and numbering boxes take the digits and nothing Hangul");
      for (QLineEdit* box : {w.bTel, w.DtyfNo}) {
        box->clear();
        box->setFocus();
        InputSpy spy(box);
        Keys(QStringLiteral("g k s 1 2 minus"));
        Arrived([box] { return box->text(); }, QStringLiteral("12-"));
        EXPECT_FALSE(HasHangul(box->text())) << box->objectName().toStdString() << ": " << box->text().toStdString();
        EXPECT_EQ(box->text(), QStringLiteral("12-")) << box->objectName().toStdString();
        // The input method stays out: the letters come as plain keys, which
        // the box refuses.
        EXPECT_EQ(spy.keys, QStringLiteral("gks12-")) << box->objectName().toStdString();
      }
      w.DtyfNo->setText(QStringLiteral("0"));
    }
    {
      SCOPED_TRACE("the grid puts the input method into Hangul mode as the focus comes in");
      w.DtyEtc->setFocus();
      Fcitx().call(QStringLiteral("Deactivate"));
      ASSERT_TRUE(QTest::qWaitFor([] { return FcitxState() == 1; }, 10000)) << FcitxState();
      Keys(QStringLiteral("Return"));
      ASSERT_EQ(QApplication::focusWidget(), g);
      EXPECT_TRUE(QTest::qWaitFor([] { return FcitxState() == 2; }, 10000)) << FcitxState();
      // Switched back to letters in the grid, the user keeps them from cell
      // to cell: moves between the grid and its editor are no entry.
      Fcitx().call(QStringLiteral("Deactivate"));
      ASSERT_TRUE(QTest::qWaitFor([] { return FcitxState() == 1; }, 10000)) << FcitxState();
      g->setCurrentCell(3, 2);
      Keys(QStringLiteral("a b Return"));
      EXPECT_EQ(Arrived([&] { return g->cellText(3, 2); }, QStringLiteral("ab")), QStringLiteral("ab"));
      EXPECT_EQ(FcitxState(), 1);
      // A click from a field into the grid is an entry too.
      Click(w.bName->mapToGlobal(w.bName->rect().center()));
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.bName; }, 10000));
      EXPECT_EQ(FcitxState(), 1);
      Click(cellCentre(3, 7));
      EXPECT_TRUE(QTest::qWaitFor([] { return FcitxState() == 2; }, 10000)) << FcitxState();
    }
    w.reject();
  };
  ui.onModal([&](QDialog* d) {
    work(*qobject_cast<TdutytUntf*>(d));
    return d->result();
  });
  TdutytUntf editor(session, DocumentKind::TaxInvoice, 0);
  editor.Open();
}

TEST_F(TypedThroughInputMethod, DISABLED_DocumentEditorPrintedByAClick) {
  InstallDocumentPrinting();
  auto work = [&](TdutytUntf& w) {
    activate(&w, w.grEdit);
    THStringGrid* g = w.dGrid;
    {
      SCOPED_TRACE("a click on 인쇄 while a syllable is composed prints it whole");
      QTemporaryDir files;
      // The words of the print made by a click on 인쇄 (to a PDF file).
      auto printByClick = [&](const QString& name) {
        const QString pdf = files.filePath(name);
        ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
          auto* page = qobject_cast<Sht7Page*>(d.page());
          ASSERT_NE(page, nullptr);
          page->PrvCheck7->setChecked(false);
          page->PrtComb7->setCurrentIndex(page->PrtComb7->count() - 1);
          ui.chooseFile(pdf);
          page->mOk7->click();
        });
        Click(w.PrtBtn->mapToGlobal(w.PrtBtn->rect().center()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui.scriptUsedUp(); }, 30000));
        QStringList words;
        for (const PdfWord& word : ReadPdfWords(pdf).words) words << word.text;
        bringToFront(&w);
        return words;
      };
      g->setFocus();
      g->setCurrentCell(0, 1);
      InputSpy cellSpy(g);
      Keys(QStringLiteral("q h f v p s"));  // 볼펜
      EXPECT_TRUE(QTest::qWaitFor([&] { return cellSpy.preedit == QStringLiteral("펜"); }, 10000))
          << cellSpy.preedit.toStdString();
      const QStringList cellPrint = printByClick(QStringLiteral("cell.pdf"));
      EXPECT_TRUE(cellPrint.contains(QStringLiteral("볼펜"))) << cellPrint.join(u' ').toStdString();
      EXPECT_EQ(g->cellText(0, 1), QStringLiteral("볼펜"));

      w.bSangho->clear();
      w.bSangho->setFocus();
      InputSpy fieldSpy(w.bSangho);
      Keys(QStringLiteral("g k s q l c"));  // 한빛
      EXPECT_TRUE(QTest::qWaitFor([&] { return fieldSpy.preedit == QStringLiteral("빛"); }, 10000))
          << fieldSpy.preedit.toStdString();
      const QStringList fieldPrint = printByClick(QStringLiteral("field.pdf"));
      EXPECT_TRUE(fieldPrint.contains(QStringLiteral("한빛"))) << fieldPrint.join(u' ').toStdString();
      EXPECT_EQ(Arrived([&] { return w.bSangho->text(); }, QStringLiteral("한빛")), QStringLiteral("한빛"));
    }
    w.reject();
  };
  ui.onModal([&](QDialog* d) {
    work(*qobject_cast<TdutytUntf*>(d));
    return d->result();
  });
  TdutytUntf editor(session, DocumentKind::TaxInvoice, 0);
  editor.Open();
  SetDocumentPrinting({});
}

TEST_F(TypedThroughInputMethod, DISABLED_QuotationEditor) {
  using Q = TQuotationEditor;
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString path = files.filePath(QStringLiteral("typed.Prc"));
  const QString pdf = files.filePath(QStringLiteral("typed.pdf"));

  // Page sht5: the supplier block typed for this print.
  auto printPage = [&](TetcUntf& d) {
    auto* p = qobject_cast<Sht5Page*>(d.page());
    ASSERT_NE(p, nullptr);
    activate(&d, p->oSangho);
    // 상호 and 대표 start from the supplier; the user types over them.
    Click(p->oSangho->mapToGlobal(p->oSangho->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == p->oSangho; }, 10000));
    Keys(QStringLiteral("ctrl+a"));
    Keys(QStringLiteral("d n f l t k d g h l Return"));  // 우리상회
    EXPECT_EQ(Arrived([&] { return p->oSangho->text(); }, QStringLiteral("우리상회")), QStringLiteral("우리상회"));
    // Enter moves on and the next field's text, selected, is typed over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == p->oName; }, 10000));
    Keys(QStringLiteral("g h d r l f e h d Return"));  // 홍길동
    EXPECT_EQ(Arrived([&] { return p->oName->text(); }, QStringLiteral("홍길동")), QStringLiteral("홍길동"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == p->oTexta; }, 10000));
    // fcitx5 may deliver a space let through after later keys while the
    // machine is busy: the words are typed one after the other.
    Keys(QStringLiteral("w j s w k q n v n a space"));  // 전자부품 도매
    Arrived([&] { return p->oTexta->text(); }, QStringLiteral("전자부품 "));
    Keys(QStringLiteral("e h a o Return"));
    EXPECT_EQ(Arrived([&] { return p->oTexta->text(); }, QStringLiteral("전자부품 도매")),
              QStringLiteral("전자부품 도매"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == p->oTextb; }, 10000));
    Keys(QStringLiteral("r u d r l e h space"));  // 경기도 수원시
    Arrived([&] { return p->oTextb->text(); }, QStringLiteral("경기도 "));
    Keys(QStringLiteral("t n d n j s t l Return"));
    EXPECT_EQ(Arrived([&] { return p->oTextb->text(); }, QStringLiteral("경기도 수원시")),
              QStringLiteral("경기도 수원시"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == static_cast<QWidget*>(d.nPage()); }, 10000));
    EXPECT_EQ(p->oName->text(), QStringLiteral("홍길동"));
    // What 확인 prints: the page's texts on the printed quotation.
    p->PrvCheck5->setChecked(false);
    p->PrtComb5->setCurrentIndex(p->PrtComb5->count() - 1);
    ui.chooseFile(pdf);
    p->mOk5->click();
  };

  auto work = [&](Q& w) {
    activate(&w, w.SangHoEdt);
    THStringGrid* g = w.kGrid;
    // A cell as the user sees it.
    auto cell = [g](int row, int column) {
      return [g, row, column] {
        return g->isEditing() && g->currentRow() == row && g->currentColumn() == column ? g->currentText()
                                                                                        : g->cellText(row, column);
      };
    };
    auto at = [g](int row, int column) { return g->currentRow() == row && g->currentColumn() == column; };
    auto cellCentre = [g](int row, int column) {
      g->scrollTo(g->model()->index(row, column));
      return g->viewport()->mapToGlobal(g->visualRect(g->model()->index(row, column)).center());
    };
    auto focusOn = [](QWidget* field) {
      return QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 10000);
    };

    {
      SCOPED_TRACE("the header: Enter commits the last syllable and moves as the form orders");
      // The picker button clicked while the last syllable is composed: the
      // picker is handed the whole name (on the clipboard).
      InputSpy spy(w.SangHoEdt);
      Keys(QStringLiteral("g k s q l c t k d t k"));  // 한빛상사
      EXPECT_TRUE(QTest::qWaitFor([&] { return spy.preedit == QStringLiteral("사"); }, 10000))
          << spy.preedit.toStdString();
      QString handed;
      SetPartnerPicker([&](Session&, QWidget*, PickerMode) -> std::optional<PickedPartner> {
        handed = QGuiApplication::clipboard()->text();
        return std::nullopt;
      });
      Click(w.SangHoBtn->mapToGlobal(w.SangHoBtn->rect().center()));
      EXPECT_TRUE(QTest::qWaitFor([&] { return !handed.isEmpty(); }, 10000));
      SetPartnerPicker({});
      EXPECT_EQ(handed, QStringLiteral("한빛상사"));
      ASSERT_TRUE(focusOn(w.SangHoEdt));
      Keys(QStringLiteral("Return"));
      EXPECT_EQ(Arrived([&] { return w.SangHoEdt->text(); }, QStringLiteral("한빛상사")), QStringLiteral("한빛상사"));
      ASSERT_TRUE(focusOn(w.mTelEdit));
      // The telephone takes digits and "-" in Hangul mode; the input method
      // stays out (the letters come as plain keys, which are refused).
      {
        InputSpy spy(w.mTelEdit);
        Keys(QStringLiteral("g k s 0 2 minus 1 2 3 4 minus 5 6 7 8 Return"));
        EXPECT_EQ(Arrived([&] { return w.mTelEdit->text(); }, QStringLiteral("02-1234-5678")),
                  QStringLiteral("02-1234-5678"));
        EXPECT_EQ(spy.keys, QStringLiteral("gks02-1234-5678\r"));
      }
      ASSERT_TRUE(focusOn(w.Day1Edt));
      // A date typed over in Hangul mode, the same way.
      {
        InputSpy spy(w.Day1Edt);
        Keys(QStringLiteral("Home g 2 0 2 6 0 4 0 1 Return"));
        EXPECT_EQ(Arrived([&] { return w.Day1Edt->text(); }, QStringLiteral("2026.04.01")),
                  QStringLiteral("2026.04.01"));
        EXPECT_EQ(spy.keys, QStringLiteral("g20260401\r"));
      }
      ASSERT_TRUE(focusOn(w.NameEdt));
      Keys(QStringLiteral("r l a c j f t n Return"));  // 김철수
      EXPECT_EQ(Arrived([&] { return w.NameEdt->text(); }, QStringLiteral("김철수")), QStringLiteral("김철수"));
      ASSERT_TRUE(focusOn(w.Day2Edt));
      Keys(QStringLiteral("Return"));
      ASSERT_TRUE(focusOn(w.AddrEdt));
      Keys(QStringLiteral("t j d n f t l space"));  // 서울시 중구
      Arrived([&] { return w.AddrEdt->text(); }, QStringLiteral("서울시 "));
      Keys(QStringLiteral("w n d r n Return"));
      EXPECT_EQ(Arrived([&] { return w.AddrEdt->text(); }, QStringLiteral("서울시 중구")),
                QStringLiteral("서울시 중구"));
      EXPECT_TRUE(focusOn(g));
      EXPECT_TRUE(at(0, Q::ColItem));
      EXPECT_EQ(w.NameEdt->text(), QStringLiteral("김철수"));
      EXPECT_EQ(w.Day2Edt->text().size(), 10);
    }
    {
      SCOPED_TRACE("a grid row: Enter commits into the cell typed in and moves right, back to 품명 after 비고");
      Keys(QStringLiteral("q h f v p s Return"));  // 볼펜
      EXPECT_EQ(Arrived(cell(0, Q::ColItem), QStringLiteral("볼펜")), QStringLiteral("볼펜"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return at(0, Q::ColStandard); }, 10000));
      // A digit first: the cell editor has the focus when the syllables come.
      Keys(QStringLiteral("4 t h g u d Return"));  // 4소형
      EXPECT_EQ(Arrived(cell(0, Q::ColStandard), QStringLiteral("4소형")), QStringLiteral("4소형"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return at(0, Q::ColUnit); }, 10000));
      Keys(QStringLiteral("r o Return"));  // 개
      EXPECT_EQ(Arrived(cell(0, Q::ColUnit), QStringLiteral("개")), QStringLiteral("개"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return at(0, Q::ColQuantity); }, 10000));
      // Hangul typed into a number cell is refused; the digits come.
      Keys(QStringLiteral("g k s 3 Return"));
      EXPECT_EQ(Arrived(cell(0, Q::ColQuantity), QStringLiteral("3")), QStringLiteral("3"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return at(0, Q::ColPrice); }, 10000));
      Keys(QStringLiteral("1 5 0 0 Return"));
      EXPECT_EQ(Arrived(cell(0, Q::ColPrice), QStringLiteral("1,500")), QStringLiteral("1,500"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return at(0, Q::ColAmount); }, 10000));
      EXPECT_EQ(g->cellText(0, Q::ColAmount), QStringLiteral("4,500"));
      Keys(QStringLiteral("Return"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return at(0, Q::ColRemark); }, 10000));
      Keys(QStringLiteral("r m q t h d Return"));  // 급송
      EXPECT_EQ(Arrived(cell(0, Q::ColRemark), QStringLiteral("급송")), QStringLiteral("급송"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return at(0, Q::ColItem); }, 10000));
      // Nothing arrived twice, nothing in a cell not typed in.
      EXPECT_EQ(g->cellText(0, Q::ColItem), QStringLiteral("볼펜"));
      EXPECT_EQ(g->cellText(0, Q::ColStandard), QStringLiteral("4소형"));
      EXPECT_EQ(g->cellText(0, Q::ColUnit), QStringLiteral("개"));
      EXPECT_EQ(g->cellText(1, Q::ColItem), QString());
      EXPECT_EQ(w.MsgLabel->text(), QStringLiteral(" 一金 : 사천오백원整  (           ₩4,500 )"));
    }
    {
      SCOPED_TRACE("a click into the memo while the item's syllable is composed");
      g->setCurrentCell(1, Q::ColItem);
      InputSpy spy(g);
      Keys(QStringLiteral("t k r h k"));  // 사과
      EXPECT_TRUE(QTest::qWaitFor([&] { return spy.preedit == QStringLiteral("과"); }, 10000))
          << spy.preedit.toStdString();
      Click(w.fMemo->viewport()->mapToGlobal(w.fMemo->viewport()->rect().center()));
      EXPECT_EQ(Arrived(cell(1, Q::ColItem), QStringLiteral("사과")), QStringLiteral("사과"));
      EXPECT_TRUE(focusOn(w.fMemo));
      EXPECT_EQ(w.fMemo->toPlainText(), QString());
    }
    {
      SCOPED_TRACE("the memo: Enter inside it starts a new line after the whole syllable");
      auto memoIs = [&](const QString& text) { Arrived([&] { return w.fMemo->toPlainText(); }, text); };
      Keys(QStringLiteral("s k q r l space"));  // 납기 협의
      memoIs(QStringLiteral("납기 "));
      Keys(QStringLiteral("g u q d m l Return"));
      memoIs(QStringLiteral("납기 협의\n"));
      Keys(QStringLiteral("q n r k t p space"));  // 부가세 별도
      memoIs(QStringLiteral("납기 협의\n부가세 "));
      Keys(QStringLiteral("q u f e h Return"));
      memoIs(QStringLiteral("납기 협의\n부가세 별도\n"));
      Keys(QStringLiteral("r k a t k g k q s l e k"));  // 감사합니다
      EXPECT_TRUE(QTest::qWaitFor([&] { return w.fMemo->toPlainText().endsWith(QStringLiteral("감사합니")); }, 10000))
          << w.fMemo->toPlainText().toStdString();
      // A click on a cell commits the memo's last syllable into the memo.
      Click(cellCentre(1, Q::ColRemark));
      const QString memo = QStringLiteral("납기 협의\n부가세 별도\n감사합니다");
      EXPECT_EQ(Arrived([&] { return w.fMemo->toPlainText(); }, memo), memo);
      EXPECT_TRUE(focusOn(g));
      EXPECT_TRUE(at(1, Q::ColRemark));
      EXPECT_EQ(g->cellText(1, Q::ColRemark), QString());
    }
    {
      SCOPED_TRACE("a click on 저장 while the remark's syllable is composed saves it whole");
      InputSpy spy(g);
      Keys(QStringLiteral("a p a h"));  // 메모
      EXPECT_TRUE(QTest::qWaitFor([&] { return spy.preedit == QStringLiteral("모"); }, 10000))
          << spy.preedit.toStdString();
      ui.chooseFile(path);
      Click(w.SavekBtn->mapToGlobal(w.SavekBtn->rect().center()));
      EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(path).size() == 5301; }, 10000));
      EXPECT_EQ(Arrived(cell(1, Q::ColRemark), QStringLiteral("메모")), QStringLiteral("메모"));
      EXPECT_EQ(w.CurrentFileName(), path);
      EXPECT_FALSE(w.DocumentChanged());
    }
    // The quotation holds what was typed, whole.
    const Quotation typed = w.quotation();
    EXPECT_EQ(typed.customer, QStringLiteral("한빛상사"));
    EXPECT_EQ(typed.telephone, QStringLiteral("02-1234-5678"));
    EXPECT_EQ(typed.contact, QStringLiteral("김철수"));
    EXPECT_EQ(typed.address, QStringLiteral("서울시 중구"));
    EXPECT_EQ(typed.quoteDate, QStringLiteral("2026.04.01"));
    EXPECT_EQ(typed.memo,
              (QStringList{QStringLiteral("납기 협의"), QStringLiteral("부가세 별도"), QStringLiteral("감사합니다")}));
    EXPECT_EQ(typed.lines[0].item, QStringLiteral("볼펜"));
    EXPECT_EQ(typed.lines[0].standard, QStringLiteral("4소형"));
    EXPECT_EQ(typed.lines[0].unit, QStringLiteral("개"));
    EXPECT_EQ(typed.lines[0].quantity, QStringLiteral("3"));
    EXPECT_EQ(typed.lines[0].remark, QStringLiteral("급송"));
    EXPECT_EQ(typed.lines[1].item, QStringLiteral("사과"));
    EXPECT_EQ(typed.lines[1].remark, QStringLiteral("메모"));
    EXPECT_EQ(typed.total, Money::FromWon(4500));
    {
      SCOPED_TRACE("the file keeps it: a new quotation, then the file reopened");
      Keys(QStringLiteral("alt+n"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return w.SangHoEdt->text().isEmpty(); }, 10000));
      EXPECT_EQ(g->cellText(0, Q::ColItem), QString());
      ui.chooseFile(path);
      Keys(QStringLiteral("alt+o"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return w.SangHoEdt->text() == QStringLiteral("한빛상사"); }, 10000));
      EXPECT_EQ(w.quotation(), typed);
      EXPECT_EQ(g->cellText(1, Q::ColRemark), QStringLiteral("메모"));
    }
    {
      SCOPED_TRACE("the print page's supplier block");
      // A click on 인쇄 while the customer's last syllable is composed.
      Click(w.SangHoEdt->mapToGlobal(w.SangHoEdt->rect().center()));
      ASSERT_TRUE(focusOn(w.SangHoEdt));
      InputSpy spy(w.SangHoEdt);
      Keys(QStringLiteral("End space"));
      Arrived([&] { return w.SangHoEdt->text(); }, QStringLiteral("한빛상사 "));
      Keys(QStringLiteral("r n l w n d"));  // 귀중
      EXPECT_TRUE(QTest::qWaitFor([&] { return spy.preedit == QStringLiteral("중"); }, 10000))
          << spy.preedit.toStdString();
      ui.onModalWindow<TetcUntf>(printPage);
      Click(w.PrtkBtn->mapToGlobal(w.PrtkBtn->rect().center()));
      EXPECT_TRUE(QTest::qWaitFor([&] { return ui.scriptUsedUp(); }, 30000));
      EXPECT_EQ(Arrived([&] { return w.SangHoEdt->text(); }, QStringLiteral("한빛상사 귀중")),
                QStringLiteral("한빛상사 귀중"));
    }
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
    w.mClose1->click();
  };
  ui.onModal([&](QDialog* d) {
    auto* w = qobject_cast<Q*>(d);
    EXPECT_NE(w, nullptr);
    if (w) work(*w);
    return d->result();
  });
  TQuotationEditor editor(session);
  editor.Open();

  const PdfText text = ReadPdfWords(pdf);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  QStringList words;
  for (const PdfWord& word : text.words) words << word.text;
  for (const char* word : {"우리상회", "홍", "길", "동", "전자부품", "도매", "경기도", "수원시", "한빛상사", "볼펜",
                           "급송", "귀중", "사과", "메모", "감사합니다"})
    EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << " in " << words.join(u' ').toStdString();
}

TEST_F(TypedThroughInputMethod, DISABLED_PartnerRegister) {
  TsubUntf list(session);
  list.setPage(0);
  TPartnerListPage* page = list.partnerList();
  page->FormShow();
  activate(&list, page->skSangho);
  Keys(QStringLiteral("g k s r m f Tab"));
  EXPECT_EQ(Arrived([&] { return page->skSangho->text(); }, QStringLiteral("한글")), QStringLiteral("한글"));

  ui.onModal([&](QDialog* d) {
    auto* in = qobject_cast<TInPutf*>(d);
    activate(in, in->cSangHo);
    Keys(QStringLiteral("g k s r m f Tab"));
    EXPECT_EQ(Arrived([&] { return in->cSangHo->text(); }, QStringLiteral("한글")), QStringLiteral("한글"));
    for (QLineEdit* box : {in->cTel, in->cSaNo}) {
      box->setFocus();
      InputSpy spy(box);
      Keys(QStringLiteral("g k s 0 2 minus"));
      Arrived([box] { return box->text(); }, QStringLiteral("02-"));
      EXPECT_EQ(box->text(), QStringLiteral("02-")) << box->objectName().toStdString();
      EXPECT_EQ(spy.keys, QStringLiteral("gks02-")) << box->objectName().toStdString();
    }
    in->mVode1->click();
    return in->result();
  });
  page->AppBtn0Click();
}

TEST_F(TypedThroughInputMethod, DISABLED_ShiftFirstSyllablesInEveryGrid) {
  for (const DocumentKind kind : {DocumentKind::TaxInvoice, DocumentKind::Statement}) {
    SCOPED_TRACE(kind == DocumentKind::Statement ? "statement" : "tax invoice");
    ui.onModal([&](QDialog* d) {
      auto& w = *qobject_cast<TdutytUntf*>(d);
      activate(&w, w.grEdit);
      if (!::testing::Test::HasFatalFailure()) TypeShiftWords(kind == DocumentKind::Statement ? w.gGrid : w.dGrid, 1);
      w.reject();
      return d->result();
    });
    TdutytUntf editor(session, kind, 0);
    editor.Open();
  }
  ui.onModal([&](QDialog* d) {
    auto& w = *qobject_cast<TQuotationEditor*>(d);
    activate(&w, w.SangHoEdt);
    if (!::testing::Test::HasFatalFailure()) {
      TypeShiftWords(w.kGrid, TQuotationEditor::ColItem);
      TypeShiftWords(w.kGrid, TQuotationEditor::ColRemark);
    }
    w.mClose1->click();
    return d->result();
  });
  TQuotationEditor quotation(session);
  quotation.Open();
}

TEST_F(TypedThroughInputMethod, DISABLED_EmailBoxesTypeLettersAndNameBoxesHangul) {
  auto work = [&](TdutytUntf& w) {
    activate(&w, w.bSangho);
    if (::testing::Test::HasFatalFailure()) return;
    for (QLineEdit* mail : {w.aMail, w.bMail}) {
      SCOPED_TRACE(mail->objectName().toStdString());
      w.bSangho->setFocus();
      ASSERT_TRUE(QTest::qWaitFor([] { return FcitxState() == 2; }, 10000)) << FcitxState();
      // In Hangul mode the address would come as "무ㅠㅑㅅ@...": the box types letters.
      Click(mail->mapToGlobal(mail->rect().center()));
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == mail; }, 10000));
      EXPECT_TRUE(QTest::qWaitFor([] { return FcitxState() == 1; }, 10000)) << FcitxState();
      mail->clear();
      Keys(QStringLiteral("m a i l at e x a m p l e period c o period k r"));
      EXPECT_EQ(Arrived([&] { return mail->text(); }, QStringLiteral("mail@example.co.kr")),
                QStringLiteral("mail@example.co.kr"));
      // Leaving it gives the Hangul mode back for the names.
      Click(w.bName->mapToGlobal(w.bName->rect().center()));
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.bName; }, 10000));
      EXPECT_TRUE(QTest::qWaitFor([] { return FcitxState() == 2; }, 10000)) << FcitxState();
      w.bName->clear();
      Keys(QStringLiteral("g h d Return"));
      EXPECT_EQ(Arrived([&] { return w.bName->text(); }, QStringLiteral("홍")), QStringLiteral("홍"));
    }
    {
      SCOPED_TRACE("Hangul pasted into an e-mail box is refused with a message");
      QApplication::clipboard()->setText(QStringLiteral("홍길동@회사.kr"));
      Click(w.bMail->mapToGlobal(w.bMail->rect().center()));
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.bMail; }, 10000));
      Keys(QStringLiteral("End ctrl+v"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return ui.messageTexts().contains(kHangulInEmailText); }, 10000))
          << ui.messageTexts().join(u'|').toStdString();
      EXPECT_EQ(w.bMail->text(), QStringLiteral("mail@example.co.kr"));
    }
  };
  ui.onModal([&](QDialog* d) {
    auto& w = *qobject_cast<TdutytUntf*>(d);
    work(w);
    w.reject();
    return d->result();
  });
  TdutytUntf editor(session, DocumentKind::TaxInvoice, 0);
  editor.Open();
}

TEST_F(TypedThroughInputMethod, DISABLED_RegisterBoxesSwitchAsTheFocusComesIn) {
  TsubUntf list(session);
  list.setPage(0);
  TPartnerListPage* page = list.partnerList();
  page->FormShow();
  activate(&list, page->skSangho);
  if (HasFatalFailure()) return;
  // Letters chosen elsewhere: the search box of trade names takes Hangul again.
  page->sCmGbn->setFocus();
  Fcitx().call(QStringLiteral("Deactivate"));
  ASSERT_TRUE(QTest::qWaitFor([] { return FcitxState() == 1; }, 10000)) << FcitxState();
  Click(page->skSangho->mapToGlobal(page->skSangho->rect().center()));
  EXPECT_TRUE(QTest::qWaitFor([] { return FcitxState() == 2; }, 10000)) << FcitxState();

  auto work = [&](TInPutf* in) {
    activate(in, in->cSangHo);
    if (::testing::Test::HasFatalFailure()) return;
    {
      SCOPED_TRACE("the e-mail box types letters, the names Hangul");
      Click(in->cEmail->mapToGlobal(in->cEmail->rect().center()));
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == in->cEmail; }, 10000));
      EXPECT_TRUE(QTest::qWaitFor([] { return FcitxState() == 1; }, 10000)) << FcitxState();
      Keys(QStringLiteral("a period b at c period k r"));
      EXPECT_EQ(Arrived([&] { return in->cEmail->text(); }, QStringLiteral("a.b@c.kr")), QStringLiteral("a.b@c.kr"));
      for (QLineEdit* name : {in->cSangHo, in->cName}) {
        // Switched to letters by hand elsewhere, a name box takes Hangul again
        // as it is entered.
        Click(in->cTel->mapToGlobal(in->cTel->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == in->cTel; }, 10000));
        Fcitx().call(QStringLiteral("Deactivate"));
        ASSERT_TRUE(QTest::qWaitFor([] { return FcitxState() == 1; }, 10000)) << FcitxState();
        Click(name->mapToGlobal(name->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == name; }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([] { return FcitxState() == 2; }, 10000)) << name->objectName().toStdString();
        name->clear();
        Keys(QStringLiteral("g k s Tab"));
        EXPECT_EQ(Arrived([&] { return name->text(); }, QStringLiteral("한")), QStringLiteral("한"));
      }
    }
  };
  ui.onModal([&](QDialog* d) {
    auto* in = qobject_cast<TInPutf*>(d);
    work(in);
    in->mVode1->click();
    return in->result();
  });
  page->AppBtn0Click();
}

}  // namespace
