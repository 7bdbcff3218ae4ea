/*
 * Drives the document editor through the modal-window hook and checks three keys that act alike
 * across fields: F1 shows the help page for the document kind, F11 writes the clipboard text into
 * a text field, and Enter moves the focus to a fixed next field. Each case opens a fresh editor,
 * works it inside the modal callback and then rejects it, so nothing is stored. The cases are
 * tables of capture-free lambdas, converted to plain function pointers, so one loop serves every
 * field.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <functional>

#include "editors/dutyt_untf.h"
#include "tests/components/modal_helper.h"
#include "tests/documents/store_flow_fixture.h"
#include "tests/support/keys.h"
#include "widgets/chkedit.h"
#include "widgets/hstring_grid.h"

// The keys the document editor answers the same way in every field: F1 (its
// help page), F11 (a special character, into every text field the binding
// tables name) and Enter (the next field, in the order the tables give).

namespace {

// Delivers the key to the given widget itself rather than the focused one, so F1 can be tried on
// the window or a grid directly; sendEvent is synchronous, so its effect is visible when it
// returns.
void press(QWidget* to, Qt::Key key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(to, &e);
}

class EditorKeysTest : public DocumentStoreTest {
 protected:
  // The callback is registered before the editor is built because Open() blocks until the
  // callback's reject closes the window; work must therefore not close the editor itself.
  void open(DocumentKind page, const std::function<void(TdutytUntf&)>& work) {
    // Capturing by reference holds because the callback runs inside editor.Open(), while this
    // frame is still alive.
    ui.onModalWindow<TdutytUntf>([&](TdutytUntf& w) {
      work(w);
      w.reject();
    });
    TdutytUntf editor(session, page, 0);
    editor.Open();
  }
};

using Field = QWidget* (*)(TdutytUntf&);

TEST_F(EditorKeysTest, F1OpensThePagesHelpWhereverTheFocusIs) {
  // The help is read from the test folder, so the notice file and both help pages are first copied
  // there from the built program's folder; a failed copy stops the test.
  ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("help"))));
  for (const char* file : {"webnotice.so", "help/dutys02.htm", "help/dutyg02.htm"})
    ASSERT_TRUE(QFile::copy(BuiltProgramFolder() + QString::fromLatin1(file), folder.file(QString::fromLatin1(file))));
  struct Case {
    DocumentKind page;
    const char* what;
    Field field;
    const char* help;
  };
  const Case cases[] = {
      {DocumentKind::TaxInvoice, "title", [](TdutytUntf& w) -> QWidget* { return w.grEdit; }, "dutys02.htm"},
      {DocumentKind::TaxInvoice, "grid", [](TdutytUntf& w) -> QWidget* { return w.dGrid; }, "dutys02.htm"},
      {DocumentKind::TaxInvoice, "window", [](TdutytUntf& w) -> QWidget* { return &w; }, "dutys02.htm"},
      {DocumentKind::Statement, "trade name", [](TdutytUntf& w) -> QWidget* { return w.bSangho; }, "dutyg02.htm"},
      {DocumentKind::Statement, "grid", [](TdutytUntf& w) -> QWidget* { return w.gGrid; }, "dutyg02.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.page, [&](TdutytUntf& w) {
      QString shown;
      // Records the local path shown by the browser named "HelpPage" and rejects the dialog so
      // press can return; with no such browser, shown stays empty and the check below fails.
      const WhenModalAppears help([&shown](QDialog* d) {
        if (auto* page = d->findChild<QTextBrowser*>(QStringLiteral("HelpPage"))) shown = page->source().toLocalFile();
        d->reject();
      });
      press(c.field(w), Qt::Key_F1);
      EXPECT_EQ(shown, folder.file(QStringLiteral("help/") + QString::fromLatin1(c.help)));
    });
  }
  // No case, across both document kinds, may raise a message box.
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(EditorKeysTest, F11WritesIntoEveryTextField) {
  struct Case {
    const char* what;
    Field field;
  };
  const Case cases[] = {
      {"title", [](TdutytUntf& w) -> QWidget* { return w.grEdit; }},
      {"supplier trade name", [](TdutytUntf& w) -> QWidget* { return w.aSangho; }},
      {"supplier address", [](TdutytUntf& w) -> QWidget* { return w.aAddr; }},
      {"receiver representative", [](TdutytUntf& w) -> QWidget* { return w.bName; }},
      {"receiver business item", [](TdutytUntf& w) -> QWidget* { return w.bUpJong; }},
      {"receiver mail", [](TdutytUntf& w) -> QWidget* { return w.bMail; }},
      {"remark", [](TdutytUntf& w) -> QWidget* { return w.DtyEtc; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(DocumentKind::TaxInvoice, [&](TdutytUntf& w) {
      // Every listed field is taken to be a QLineEdit; it is cleared first so the expected text is
      // the clipboard's "★" alone.
      auto* box = static_cast<QLineEdit*>(c.field(w));
      box->setFocus();
      box->clear();
      QGuiApplication::clipboard()->setText(QStringLiteral("★"));
      press(box, Qt::Key_F11);
      EXPECT_EQ(box->text(), QStringLiteral("★"));
    });
  }
}

TEST_F(EditorKeysTest, EnterFollowsThePartyBlocksAndPaymentBoxesAsTheTablesListThem) {
  struct Case {
    DocumentKind page;
    const char* what;
    Field from;
    Field to;
  };
  // One getter through grid() is the Enter target for the last field before the lines on both
  // document kinds.
  const Field grid = [](TdutytUntf& w) -> QWidget* { return w.grid(); };
  // The statement rows differ: after the supplier business item comes the receiver's business
  // number, not a telephone box.
  const Case cases[] = {
      {DocumentKind::TaxInvoice, "supplier trade name", [](TdutytUntf& w) -> QWidget* { return w.aSangho; },
       [](TdutytUntf& w) -> QWidget* { return w.aName; }},
      {DocumentKind::TaxInvoice, "supplier business item", [](TdutytUntf& w) -> QWidget* { return w.aUpJong; },
       [](TdutytUntf& w) -> QWidget* { return w.aTel; }},
      {DocumentKind::TaxInvoice, "supplier mail", [](TdutytUntf& w) -> QWidget* { return w.aMail; },
       [](TdutytUntf& w) -> QWidget* { return w.bSaNo; }},
      {DocumentKind::TaxInvoice, "receiver mail", [](TdutytUntf& w) -> QWidget* { return w.bMail; },
       [](TdutytUntf& w) -> QWidget* { return w.DayEdt; }},
      {DocumentKind::TaxInvoice, "serial number", [](TdutytUntf& w) -> QWidget* { return w.DtysNo; }, grid},
      {DocumentKind::TaxInvoice, "cash", [](TdutytUntf& w) -> QWidget* { return w.Cashmy; },
       [](TdutytUntf& w) -> QWidget* { return w.Checkmy; }},
      {DocumentKind::TaxInvoice, "credit", [](TdutytUntf& w) -> QWidget* { return w.Creditmy; }, grid},
      {DocumentKind::Statement, "supplier business item", [](TdutytUntf& w) -> QWidget* { return w.aUpJong; },
       [](TdutytUntf& w) -> QWidget* { return w.bSaNo; }},
      {DocumentKind::Statement, "receiver address", [](TdutytUntf& w) -> QWidget* { return w.bAddr; },
       [](TdutytUntf& w) -> QWidget* { return w.bUpTea; }},
      {DocumentKind::Statement, "receiver business item", [](TdutytUntf& w) -> QWidget* { return w.bUpJong; }, grid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.page, [&](TdutytUntf& w) {
      c.from(w)->setFocus();
      // The key goes to whatever holds the focus, so a setFocus that did not take shows up as a
      // wrong destination.
      QTest::keyClick(FocusedWidget(), Qt::Key_Return);
      // On failure the name of the widget that got the focus is printed, or nothing when no widget
      // has it.
      EXPECT_EQ(FocusedWidget(), c.to(w)) << (FocusedWidget() ? FocusedWidget()->objectName().toStdString() : "");
    });
  }
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
