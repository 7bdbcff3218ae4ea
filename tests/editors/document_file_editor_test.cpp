/*
 * Drives the TdutytUntf document editor through its file buttons with a scripted user:
 * FakeInteraction answers file dialogs and yes/no questions and records each dialog, question and
 * message. Each test opens a new editor on one page through edit, works it inside the modal
 * callback, and then checks the files on disk and the editor's file name, title and changed flag.
 * An untitled document asks for a name when saved, and a named one is written in place. Open and
 * Newfile first ask about unsaved changes. A failed open or save leaves the editor as it was.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "common/atomic_file.h"
#include "common/settings_keys.h"
#include "common/work_folder.h"
#include "documents/document_file.h"
#include "editors/dutyt_untf.h"
#include "tests/documents/store_flow_fixture.h"
#include "tests/support/keys.h"
#include "widgets/chkedit.h"
#include "widgets/hstring_grid.h"

// The file commands of the document editor: open, save, save as, and the
// question about unsaved changes before open and Newfile.

namespace {

const QString kSaveQuestion = QStringLiteral("자료내용이 변경되었습니다 저장할 까요??");
const QString kOwnNumber = QStringLiteral("123-45-67891");

void typeInto(QWidget* w, const QString& text) {
  w->setFocus();
  TypeIntoFocus(text);
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// SetUp records the own business number and trade name for every test. TearDown clears any
// injected atomic-write failure, so one test's failure cannot leak into the next.
class DocumentFileEditorTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    cfg::Write(cfg::fSaNo, kOwnNumber);
    cfg::Write(cfg::fSangho, QStringLiteral("우리상사"));
  }
  void TearDown() override { SetAtomicWriteFailureForTests(0); }

  // A new document in the editor, worked by fn.
  void edit(DocumentKind page, const std::function<void(TdutytUntf&)>& fn) {
    // The callback runs once the editor shows itself modally. reject then closes it so that Open
    // returns.
    ui.onModalWindow<TdutytUntf>([fn](TdutytUntf& w) {
      fn(w);
      w.reject();
    });
    TdutytUntf editor(session, page, 0);
    editor.Open();
  }
  // WorkFolder ends in a separator, so the name is appended directly.
  QString work(const QString& name) const { return WorkFolder() + name; }
};

TEST_F(DocumentFileEditorTest, SavingAnUntitledTaxInvoiceAsksForANameOnceThenSavesInPlace) {
  // A folder other than the work folder, so the test can see the work folder follow the saved
  // file.
  const QString other = folder.file(QStringLiteral("elsewhere/"));
  ASSERT_TRUE(QDir().mkpath(other));
  const QString file = other + QStringLiteral("Kim.Dy5");
  edit(DocumentKind::TaxInvoice, [&](TdutytUntf& w) {
    EXPECT_TRUE(w.fOpen->isEnabled() && w.SaveBtn->isEnabled() && w.RnameBtn->isEnabled());
    typeInto(w.bSangho, QStringLiteral("가나상사"));
    TypeGridRow(w.dGrid, 0, {QStringLiteral("볼펜"), QString(), QStringLiteral("3"), QStringLiteral("1500")});
    ASSERT_TRUE(w.DocumentChanged());

    const QString workFolder = WorkFolder();
    // The next file dialog is answered with this path.
    ui.chooseFile(file);
    w.SaveBtn->click();
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    const FileDialogRequest& r = ui.fileDialogs().at(0).request;
    EXPECT_TRUE(ui.fileDialogs().at(0).save);
    EXPECT_EQ(r.caption, QStringLiteral("저장할 파일명을 확인하세요."));
    EXPECT_EQ(r.folder, workFolder);
    EXPECT_EQ(r.fileName, kUntitledFileName);
    EXPECT_EQ(r.filters, QStringList{QStringLiteral("세금계산서 (*.Dy5 *.dy5 *.DY5)")});
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("Dy5"));

    EXPECT_EQ(w.CurrentFileName(), file);
    EXPECT_EQ(w.topTitle(), QStringLiteral("     세금계산서발행 ") + file);  // as it is on disk
    EXPECT_FALSE(w.DocumentChanged());
    EXPECT_EQ(fileBytes(file).size(), 1824);
    // WorkFolder now returns the saved file's folder, which is why it was read into workFolder
    // before the click.
    EXPECT_EQ(WorkFolder(), other);  // the work folder follows the saved file

    // Saved again: no dialog, the same file.
    TypeGridRow(w.dGrid, 1, {QStringLiteral("공책"), QString(), QString(), QString(), QStringLiteral("10000")});
    // A named document is saved in place, so the dialog count stays at one.
    w.SaveBtn->click();
    EXPECT_EQ(ui.fileDialogs().size(), 1u);
    OpenedDocumentFile back;
    QString error;
    Document current(DocumentKind::TaxInvoice);
    // The file is read back into a fresh tax invoice. The first line's supply is 3 × 1500 = 4500,
    // and the second line typed after the first save is present, so the second click wrote to the
    // same file.
    ASSERT_TRUE(ReadDocumentFile(file, {&current, true, kOwnNumber}, &back, &error)) << error.toStdString();
    EXPECT_EQ(back.document.receiver.tradeName, QStringLiteral("가나상사"));
    EXPECT_EQ(back.document.line(0).supply, Money::FromWon(4500));
    EXPECT_EQ(back.document.line(1).supply, Money::FromWon(10000));
    EXPECT_EQ(back.document.grandTotal(), w.document().grandTotal());
  });
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DocumentFileEditorTest, NewfileAsksAboutUnsavedChangesOfAFile) {
  const QString file = work(QStringLiteral("q.Dy5"));
  edit(DocumentKind::TaxInvoice, [&](TdutytUntf& w) {
    TypeGridRow(w.dGrid, 0, {QStringLiteral("볼펜"), QString(), QString(), QString(), QStringLiteral("1000")});
    ui.chooseFile(file);
    // Save as names the document q.Dy5 and writes it.
    w.RnameBtn->click();
    const QByteArray saved = fileBytes(file);

    // Changed, with a file and a total: asked; No leaves the file alone.
    TypeGridRow(w.dGrid, 1, {QStringLiteral("공책"), QString(), QString(), QString(), QStringLiteral("2000")});
    // The document now has a file, a change and a non-zero total, so Newfile asks. Answering No
    // resets to an untitled, empty document and leaves the file unchanged.
    ui.answer(false);
    w.Newfile->click();
    EXPECT_EQ(ui.questionTexts(), QStringList{kSaveQuestion});
    EXPECT_EQ(fileBytes(file), saved);
    EXPECT_EQ(w.CurrentFileName(), kUntitledFileName);
    EXPECT_TRUE(w.document().grandTotal().isZero());

    // Yes saves to the file first.
    ui.chooseFile(file);
    w.RnameBtn->click();
    TypeGridRow(w.dGrid, 0, {QStringLiteral("연필"), QString(), QString(), QString(), QStringLiteral("3000")});
    // Yes writes the changed row to q.Dy5 before the new document replaces it.
    ui.answer(true);
    w.Newfile->click();
    OpenedDocumentFile back;
    QString error;
    Document current(DocumentKind::TaxInvoice);
    ASSERT_TRUE(ReadDocumentFile(file, {&current, true, kOwnNumber}, &back, &error));
    EXPECT_EQ(back.document.line(0).item, QStringLiteral("연필"));

    // Untitled, or saved since the last change: no question.
    TypeGridRow(w.dGrid, 0, {QStringLiteral("자"), QString(), QString(), QString(), QStringLiteral("500")});
    w.Newfile->click();
    TypeGridRow(w.dGrid, 0, {QStringLiteral("풀"), QString(), QString(), QString(), QStringLiteral("700")});
    ui.chooseFile(file);
    w.RnameBtn->click();
    w.Newfile->click();
    // Only the two questions above were asked: neither the untitled change nor the document saved
    // just before Newfile prompts.
    EXPECT_EQ(ui.questionTexts().size(), 2);
  });
}

TEST_F(DocumentFileEditorTest, OpeningShowsTheFileInTheEditor) {
  Document st(DocumentKind::Statement);
  st.date = QStringLiteral("2026.04.01");
  st.supplier.number = kOwnNumber;
  st.supplier.tradeName = QStringLiteral("우리상사");
  st.receiver.number = QStringLiteral("800101-1234567");
  st.receiver.tradeName = QStringLiteral("김개인");
  st.partnerType = PartyType::Individual;
  st.title = QStringLiteral("4월 납품");
  DocumentLine l;
  l.date = QStringLiteral("04/01");
  l.item = QStringLiteral("사과");
  l.unit = QStringLiteral("박스");
  l.quantity = QStringLiteral("2");
  l.unitPrice = Money::FromWon(15000);
  l.supply = Money::FromWon(30000);
  l.tax = Money::FromWon(3000);
  st.setLine(1, l);  // an empty line before it
  st.recalculate(false);
  const QString file = work(QStringLiteral("Apple.Gy5"));
  QString error;
  // The statement is written with the file functions directly, giving the editor's open path a
  // known file.
  ASSERT_TRUE(WriteDocumentFile(file, st, &error)) << error.toStdString();

  edit(DocumentKind::Statement, [&](TdutytUntf& w) {
    ui.chooseFile(file);
    // The tooltip's Alt+O: the button is pressed (shown pressed a moment first).
    QTest::keyClick(FocusedWidget(), Qt::Key_O, Qt::AltModifier);
    // The press is first shown for a moment, so the test waits up to 250 × 20 ms = 5 s for the
    // dialog request to appear.
    for (int i = 0; i < 250 && ui.fileDialogs().empty(); ++i) QTest::qWait(20);
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    const FileDialogRequest& r = ui.fileDialogs().at(0).request;
    EXPECT_FALSE(ui.fileDialogs().at(0).save);
    EXPECT_EQ(r.caption, QStringLiteral("파일명을 확인하세요."));
    EXPECT_EQ(r.folder, WorkFolder());
    EXPECT_EQ(r.fileName, kUntitledFileName);
    ASSERT_EQ(r.filters.size(), 6);
    EXPECT_EQ(r.filters.at(1), QStringLiteral("거래명세서파일 (*.Gy5 *.gy5 *.GY5)"));
    EXPECT_EQ(r.filters.at(3), QStringLiteral("거래명세서3.5~5.5 (*.Gnt *.gnt *.GNT)"));
    // The open dialog offers six filters and preselects the statement filter on this page. The
    // default suffix is still Dy5 here.
    EXPECT_EQ(r.selectedFilter, 1);  // the statement files on the statement page
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("Dy5"));

    EXPECT_EQ(w.CurrentFileName(), file);
    EXPECT_EQ(w.topTitle(), QStringLiteral("     거래명세서발행 ") + file);
    EXPECT_EQ(w.CmGbn->currentIndex(), 0);
    // The individual partner type selects the second Gbn entry and brings JuMinNo to the front of
    // xPage.
    EXPECT_EQ(w.Gbn->currentIndex(), 1);
    EXPECT_EQ(w.xPage->currentWidget(), w.JuMinNo);
    EXPECT_EQ(w.JuMinNo->text(), QStringLiteral("800101-1234567"));
    EXPECT_EQ(w.bSangho->text(), QStringLiteral("김개인"));
    EXPECT_EQ(w.grEdit->text(), QStringLiteral("4월 납품"));
    EXPECT_EQ(w.grDay->text(), QStringLiteral("2026.04.01"));
    EXPECT_EQ(w.gGrid->cellText(0, 1), QStringLiteral("사과"));  // moved up over the empty line
    EXPECT_EQ(w.gGrid->cellText(0, 3), QStringLiteral("박스"));
    EXPECT_EQ(w.gGrid->cellText(0, 6).trimmed(), QStringLiteral("30,000"));
    // 30,000 supply plus 3,000 tax gives 33,000.
    EXPECT_EQ(w.gTotEdt->text(), QStringLiteral("33,000"));
    EXPECT_FALSE(w.DocumentChanged());
    EXPECT_EQ(FocusedWidget(), w.gGrid);
  });

  // On the tax invoice page: one summary line, untitled.
  edit(DocumentKind::TaxInvoice, [&](TdutytUntf& w) {
    ui.chooseFile(file);
    w.fOpen->click();
    // On the tax invoice page the first filter is preselected.
    EXPECT_EQ(ui.fileDialogs().back().request.selectedFilter, 0);
    // Opened on this page, the statement becomes one summary line from its title with 외 appended,
    // keeping the 33,000 total. The editor keeps no file name, so a later save asks for one.
    EXPECT_EQ(w.CurrentFileName(), kUntitledFileName);
    EXPECT_EQ(w.dGrid->cellText(0, 1), QStringLiteral("4월 납품외"));
    EXPECT_EQ(w.Totmy->text(), QStringLiteral("33,000"));
    EXPECT_EQ(w.topTitle(), QStringLiteral("     세금계산서발행 ") + kUntitledFileName);
  });
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DocumentFileEditorTest, ABrokenFileOrAFailedSaveLeavesTheEditorAsItWas) {
  const QString broken = work(QStringLiteral("broken.Dy5"));
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 300 bytes of 'x' do not make a whole number of records, so the read stops at the size check.
    f.write(QByteArray(300, 'x'));
  }
  const QString mine = work(QStringLiteral("mine.Dy5"));
  edit(DocumentKind::TaxInvoice, [&](TdutytUntf& w) {
    typeInto(w.grEdit, QStringLiteral("내 문서"));
    typeInto(w.bSangho, QStringLiteral("가나상사"));
    TypeGridRow(w.dGrid, 0, {QStringLiteral("볼펜"), QString(), QString(), QString(), QStringLiteral("1000")});
    ui.chooseFile(mine);
    w.RnameBtn->click();
    TypeGridRow(w.dGrid, 1, {QStringLiteral("공책"), QString(), QString(), QString(), QStringLiteral("2000")});
    // A snapshot of the changed, named document to compare against after the failed open.
    const Document before = w.document();

    // The file is not a whole number of records.
    ui.answer(false);  // do not save the changes first
    ui.chooseFile(broken);
    w.fOpen->click();
    // The failed open shows one message captioned 열기실패 with the path and the reason. The document,
    // its file name, its changed flag and the title field all stay.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().at(0).caption, QStringLiteral("열기실패"));
    EXPECT_TRUE(ui.messages().at(0).text.contains(broken)) << ui.messages().at(0).text.toStdString();
    EXPECT_TRUE(ui.messages().at(0).text.contains(QStringLiteral("배수가 아닙니다")));
    const Document& after = w.document();
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(after.receiver, before.receiver);
    EXPECT_EQ(after.line(1), before.line(1));
    EXPECT_EQ(after.grandTotal(), before.grandTotal());
    EXPECT_EQ(w.CurrentFileName(), mine);
    EXPECT_TRUE(w.DocumentChanged());
    EXPECT_EQ(w.grEdit->text(), QStringLiteral("내 문서"));

    // Yes to saving the changes, and the save fails: nothing is opened.
    const QByteArray saved = fileBytes(mine);
    ui.answer(true);
    // With a write failure injected, saving the changes fails and the open is abandoned. The file
    // keeps its earlier bytes and the document stays changed.
    SetAtomicWriteFailureForTests(1);
    w.fOpen->click();  // no open dialog follows (none is scripted)
    SetAtomicWriteFailureForTests(0);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().at(1).caption, QStringLiteral("저장실패"));
    EXPECT_TRUE(ui.messages().at(1).text.contains(mine));
    EXPECT_EQ(fileBytes(mine), saved);
    EXPECT_TRUE(w.DocumentChanged());
    EXPECT_EQ(w.document().grandTotal(), before.grandTotal());
  });
}

}  // namespace
