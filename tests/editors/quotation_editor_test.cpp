/*
 * Tests the quotation editor window through its widgets and buttons, with a scripted user standing
 * in for dialogs and questions. The fixture builds a fresh editor on a register database and fixes
 * today's date, so that new quotations carry a known date. The tests cover grid arithmetic and the
 * amount in words, saving and reopening .Prc files, the save question before New and Open,
 * refusing broken files, the partner picker, supplier choice and the quotation lines that follow
 * it, F1 help, and printing through the sht5 page. The helpers type() and enter() set cell text
 * directly and then press Return to make the editor recalculate.
 */
#include "editors/quotation_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

#include "common/quotation_lines.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "documents/quotation_file.h"
#include "printing/sht5_page.h"
#include "tests/components/modal_helper.h"
#include "tests/printing/pdf_text.h"
#include "tests/registers/register_fixture.h"
#include "widgets/hstring_grid.h"
#include "widgets/partner_pick.h"

namespace {

class QuotationEditorTest : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    // Each test gets its own editor on the fixture's session, shown through FormShow() as the
    // program would show it.
    editor = std::make_unique<TQuotationEditor>(session);
    editor->FormShow();
  }
  // Sets the text without keystrokes; no recalculation happens until enter() sends Return.
  void type(int row, int column, const QString& text) {
    editor->kGrid->setCurrentCell(row, column);
    editor->kGrid->setCellText(row, column, text);
  }
  void enter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
  // As a member this is constructed before SetUp() runs, so FormShow() already sees 2026-03-15 and
  // Day1Edt shows "2026.03.15".
  FixedToday today{QDate(2026, 3, 15)};
  QTemporaryDir dir;
  std::unique_ptr<TQuotationEditor> editor;
};

TEST_F(QuotationEditorTest, NewQuotationAndArithmeticOnTheGrid) {
  // With only one supplier registered, the supplier selector stays hidden.
  EXPECT_TRUE(editor->slectSanoHo->isHidden());  // one supplier
  EXPECT_EQ(editor->topTitle(), QStringLiteral("     견적서작성"));
  EXPECT_EQ(editor->Day1Edt->text(), QStringLiteral("2026.03.15"));
  // Row numbers are right-aligned to two characters, so row 1 reads " 1" and row 10 reads "10".
  EXPECT_EQ(editor->kGrid->cellText(9, TQuotationEditor::ColNo), QStringLiteral("10"));
  EXPECT_EQ(editor->kGrid->cellText(0, TQuotationEditor::ColNo), QStringLiteral(" 1"));
  EXPECT_FALSE(editor->DocumentChanged());

  type(0, TQuotationEditor::ColQuantity, QStringLiteral("2.5"));
  type(0, TQuotationEditor::ColPrice, QStringLiteral("1000"));
  // Return recalculates row 0: 2.5 × 1000 = 2,500. The total is spelled in Korean words and
  // repeated in won, and the cursor then sits in the amount column.
  enter(editor->kGrid);
  EXPECT_EQ(editor->kGrid->cellText(0, TQuotationEditor::ColAmount), QStringLiteral("2,500"));
  EXPECT_EQ(editor->MsgLabel->text(), QStringLiteral(" 一金 : 이천오백원整  (           ₩2,500 )"));
  EXPECT_EQ(editor->kGrid->currentColumn(), TQuotationEditor::ColAmount);
  EXPECT_TRUE(editor->DocumentChanged());

  // A typed amount does not survive the next recalculation.
  type(1, TQuotationEditor::ColAmount, QStringLiteral("9999"));
  enter(editor->kGrid);
  // Row 1 has no quantity or price, so the recalculation writes 0 over the typed 9999.
  EXPECT_EQ(editor->kGrid->cellText(1, TQuotationEditor::ColAmount), QStringLiteral("0"));

  // Letters are not taken in the quantity column.
  editor->kGrid->setCurrentCell(2, TQuotationEditor::ColQuantity);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(editor->kGrid, &letter);
  // Since the letter is refused, no cell editor opens.
  EXPECT_FALSE(editor->kGrid->isEditing());

  // Alt+D on row 1 moves the second row up and keeps twenty numbered rows.
  type(1, TQuotationEditor::ColItem, QStringLiteral("둘째"));
  editor->kGrid->setCurrentCell(0, TQuotationEditor::ColItem);
  QKeyEvent altD(QEvent::KeyPress, Qt::Key_D, Qt::AltModifier, QStringLiteral("d"));
  // Alt+D deletes the current row 0, which held the 2.5 × 1000 line. "둘째" moves up, a blank row 20
  // keeps the count, and the total falls to zero.
  QApplication::sendEvent(editor->kGrid, &altD);
  EXPECT_EQ(editor->kGrid->cellText(0, TQuotationEditor::ColItem), QStringLiteral("둘째"));
  EXPECT_EQ(editor->kGrid->cellText(19, TQuotationEditor::ColNo), QStringLiteral("20"));
  EXPECT_EQ(editor->quotation().total, Money());
  EXPECT_EQ(editor->MsgLabel->text(), QStringLiteral(" 一金 : 원整  (               ₩0 )"));
}

TEST_F(QuotationEditorTest, SaveReopenAndABrokenFileLeavesTheQuotationAsItWas) {
  editor->SangHoEdt->setText(QStringLiteral("(주)한빛상사"));
  // Nine memo lines are typed, but only the first seven come back after reopening.
  editor->fMemo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"));
  type(0, TQuotationEditor::ColItem, QStringLiteral("볼펜"));
  type(0, TQuotationEditor::ColQuantity, QStringLiteral("3"));
  // 3 × 41,234,567 = 123,703,701, which is checked in words and digits after the reopen.
  type(0, TQuotationEditor::ColPrice, QStringLiteral("41234567"));
  const QString path = dir.filePath(QStringLiteral("q1.Prc"));
  ui.chooseFile(path);
  // An untitled quotation asks for a name with the caption, suffix and default name checked below,
  // then saves to the scripted path.
  ASSERT_TRUE(editor->SavekBtnClick());  // untitled: save as
  ASSERT_EQ(ui.fileDialogs().size(), 1u);
  EXPECT_EQ(ui.fileDialogs()[0].request.caption, QStringLiteral("저장할 파일명을 확인하세요."));
  EXPECT_EQ(ui.fileDialogs()[0].request.defaultSuffix, QStringLiteral("Prc"));
  EXPECT_EQ(ui.fileDialogs()[0].request.fileName, QStringLiteral("이름없음"));
  EXPECT_EQ(editor->topTitle(), QStringLiteral("     견적서작성  ") + path);  // as it is on disk
  // The test pins the saved file's exact size in bytes.
  EXPECT_EQ(QFileInfo(path).size(), 5301);
  EXPECT_FALSE(editor->DocumentChanged());

  // New without changes asks nothing; the quotation is cleared.
  ASSERT_TRUE(editor->NewkfileClick());
  EXPECT_EQ(editor->SangHoEdt->text(), QString());
  EXPECT_EQ(editor->CurrentFileName(), QStringLiteral("이름없음"));

  ui.chooseFile(path);
  editor->kOpenClick();
  ASSERT_EQ(ui.fileDialogs().size(), 2u);
  EXPECT_EQ(ui.fileDialogs()[1].request.caption, QStringLiteral("파일명을 확인하세요."));
  EXPECT_EQ(ui.fileDialogs()[1].request.fileName, QStringLiteral("이름없음"));
  EXPECT_EQ(editor->SangHoEdt->text(), QStringLiteral("(주)한빛상사"));
  EXPECT_EQ(editor->fMemo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
  EXPECT_EQ(editor->kGrid->cellText(0, TQuotationEditor::ColAmount), QStringLiteral("123,703,701"));
  EXPECT_EQ(editor->MsgLabel->text(), QStringLiteral(" 一金 : 일억이천삼백칠십만삼천칠백일원整  (     ₩123,703,701 )"));
  EXPECT_EQ(editor->CurrentFileName(), path);

  // A broken file: refused, nothing of it taken.
  const QString broken = dir.filePath(QStringLiteral("broken.Prc"));
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file holds only junk bytes, so reading it must fail.
  f.write(QByteArray(170, 'x'));
  f.close();
  const Quotation before = editor->quotation();
  ui.chooseFile(broken);
  editor->kOpenClick();
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts()[0].startsWith(QStringLiteral("견적 파일을 열지 못했습니다.")));
  // The failed open leaves the quotation and the current file name exactly as they were before.
  EXPECT_EQ(editor->quotation(), before);
  EXPECT_EQ(editor->CurrentFileName(), path);
}

TEST_F(QuotationEditorTest, TheSaveQuestionBeforeNewAndOpen) {
  editor->SangHoEdt->setText(QStringLiteral("고객"));
  // setText() alone does not mark a change, so the test emits textEdited as typing would.
  emit editor->SangHoEdt->textEdited(QStringLiteral("고객"));
  ASSERT_TRUE(editor->DocumentChanged());
  // Cancel: nothing happens, but the question is not asked again.
  ui.reply(QuestionReply::Cancel);
  // Cancel returns false and leaves the text as it was. The changed flag is cleared, so the next
  // New does not ask again.
  EXPECT_FALSE(editor->NewkfileClick());
  EXPECT_EQ(ui.questionTexts(), QStringList{QStringLiteral("자료내용이 변경되었습니다.\n저장하시겠습니까?")});
  EXPECT_EQ(editor->SangHoEdt->text(), QStringLiteral("고객"));
  EXPECT_FALSE(editor->DocumentChanged());

  // Yes on an untitled quotation saves it under a chosen name first.
  emit editor->SangHoEdt->textEdited(QStringLiteral("고객"));
  ui.reply(QuestionReply::Yes);
  const QString path = dir.filePath(QStringLiteral("asked.Prc"));
  ui.chooseFile(path);
  // Yes on an untitled quotation opens the save dialog first. The file is then read back below to
  // confirm the customer was saved before the form was cleared.
  EXPECT_TRUE(editor->NewkfileClick());
  Quotation saved;
  QString error;
  ASSERT_TRUE(ReadQuotationFile(path, Today(), &saved, &error)) << error.toStdString();
  EXPECT_EQ(saved.customer, QStringLiteral("고객"));
  EXPECT_EQ(editor->SangHoEdt->text(), QString());
}

TEST_F(QuotationEditorTest, OpeningAFileAsksBeforeReplacingAChangedQuotation) {
  Quotation q = Quotation::New(QDate(2026, 3, 1));
  q.customer = QStringLiteral("파일고객");
  const QString path = dir.filePath(QStringLiteral("handed.Prc"));
  QString error;
  ASSERT_TRUE(WriteQuotationFile(path, q, &error)) << error.toStdString();

  // Unchanged: opened without a question.
  ASSERT_TRUE(editor->OpenFile(path));
  EXPECT_EQ(editor->SangHoEdt->text(), QStringLiteral("파일고객"));
  EXPECT_EQ(editor->topTitle(), QuotationFileTitle(path));

  // Changed: Cancel keeps the typed quotation; No takes the file.
  editor->NewkfileClick();
  editor->SangHoEdt->setText(QStringLiteral("입력중"));
  emit editor->SangHoEdt->textEdited(QStringLiteral("입력중"));
  ui.reply(QuestionReply::Cancel);
  // Cancel refuses the open and keeps both the typed customer and the untitled name.
  EXPECT_FALSE(editor->OpenFile(path));
  EXPECT_EQ(editor->SangHoEdt->text(), QStringLiteral("입력중"));
  EXPECT_EQ(editor->CurrentFileName(), QStringLiteral("이름없음"));
  emit editor->SangHoEdt->textEdited(QStringLiteral("입력중"));
  ui.reply(QuestionReply::No);
  // No discards the typed text and loads the file, so two questions have been asked in total.
  EXPECT_TRUE(editor->OpenFile(path));
  EXPECT_EQ(editor->SangHoEdt->text(), QStringLiteral("파일고객"));
  EXPECT_EQ(ui.questionTexts().size(), 2);

  // A broken file is refused; the quotation stays.
  const QString broken = dir.filePath(QStringLiteral("broken.Prc"));
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A file of zero bytes is refused, with a message that starts with the fixed text and the file's
  // path.
  f.write(QByteArray(171, '\0'));
  f.close();
  EXPECT_FALSE(editor->OpenFile(broken));
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts()[0].startsWith(QStringLiteral("견적 파일을 열지 못했습니다.\n") + broken));
  EXPECT_EQ(editor->SangHoEdt->text(), QStringLiteral("파일고객"));
  EXPECT_EQ(editor->CurrentFileName(), path);
}

TEST_F(QuotationEditorTest, PickerFillsTheCustomerAndClearsTheMemo) {
  editor->fMemo->setPlainText(QStringLiteral("메모"));
  PickerMode seen{};
  SetPartnerPicker([&](Session&, QWidget*, PickerMode mode) -> std::optional<PickedPartner> {
    seen = mode;
    PickedPartner p;
    p.sangho = QStringLiteral("가나상사");
    p.name = QStringLiteral("홍길동");
    p.addr = QStringLiteral("서울");
    p.tel = QStringLiteral("(  02) 555-1234");
    return p;
  });
  QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  // PageDown in the customer field opens the partner picker.
  QApplication::sendEvent(editor->SangHoEdt, &pageDown);
  SetPartnerPicker({});
  EXPECT_EQ(seen, PickerMode::QuotationReceiver);
  EXPECT_EQ(editor->SangHoEdt->text(), QStringLiteral("가나상사"));
  // The stored "(  02) 555-1234" is shown as "02-555-1234" (see the cases in the next test).
  EXPECT_EQ(editor->mTelEdit->text(), QStringLiteral("02-555-1234"));
  EXPECT_EQ(editor->NameEdt->text(), QStringLiteral("홍길동"));
  EXPECT_EQ(editor->AddrEdt->text(), QStringLiteral("서울"));
  EXPECT_EQ(editor->fMemo->toPlainText(), QString());
  // The telephone goes into the quotation file with the customer.
  EXPECT_EQ(editor->quotation().telephone, QStringLiteral("02-555-1234"));
}

// Each case maps a stored telephone to the form the box shows: parentheses and spaces are dropped,
// dashes are kept, and the result is cut to 15 characters, so the 19-digit case ends after "012".
TEST(QuotationTelephone, StoredTelephonesAsTheBoxShowsThem) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"(  02) 555-1234", "02-555-1234"},
      {"( 051)222-3333", "051-222-3333"},
      {"010-1234-5678", "010-1234-5678"},
      {"  031 123 4567 ", "0311234567"},           // only what the box takes
      {"0101234567890123456", "010123456789012"},  // at most what the file keeps
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QuotationTelephone(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}

TEST_F(QuotationEditorTest, TheSupplierIsChosenFromTheListOnly) {
  addSupplier(2, QStringLiteral("둘째상사"));
  // With a second supplier and PUSERCD set to 2, the selector is shown and opens on that supplier.
  cfg::Write(cfg::PUSERCD, 2);
  TQuotationEditor two(session);
  two.FormShow();
  EXPECT_FALSE(two.slectSanoHo->isHidden());
  EXPECT_EQ(two.slectSanoHo->currentText(), QStringLiteral("둘째상사"));
  two.slectSanoHo->setFocus();
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("a"));
  // A typed letter must not pick another entry; the selection and the session's supplier stay at
  // 2.
  QApplication::sendEvent(two.slectSanoHo, &press);
  EXPECT_EQ(two.slectSanoHo->currentText(), QStringLiteral("둘째상사"));
  EXPECT_EQ(session.supplierHcd(), 2);
}

TEST_F(QuotationEditorTest, ChoosingTheSupplierMakesItsQuotationLinesUnlessTheUserTypedThem) {
  // Sets a supplier's business number, trade, and address, and blanks the columns the test does
  // not use, so the expected quotation lines can be written out in full.
  auto setIdentity = [&](int hcd, const char* bsno, const char* uptea, const char* addr) {
    db().execute(QStringLiteral("update PUSER set BSNO=:B, UPTEA=:U, UPJOG='', ADDR=:A, MTEL='' where HCD=:H"),
                 {{QStringLiteral("B"), QString::fromUtf8(bsno)},
                  {QStringLiteral("U"), QString::fromUtf8(uptea)},
                  {QStringLiteral("A"), QString::fromUtf8(addr)},
                  {QStringLiteral("H"), hcd}});
    db().commit();
  };
  addSupplier(2, QStringLiteral("둘째상사"));
  setIdentity(1, "111-11-11111", "도소매", "서울");
  setIdentity(2, "222-22-22222", "제조", "부산");
  // The upper line joins the registration number and the trade; the lower line is the address.
  const QuotationLines first{QStringLiteral("등록번호 : 111-11-11111  도소매"), QStringLiteral("서울")};
  const QuotationLines second{QStringLiteral("등록번호 : 222-22-22222  제조"), QStringLiteral("부산")};
  cfg::Write(cfg::PUSERCD, 1);
  TQuotationEditor two(session);
  two.FormShow();
  ASSERT_FALSE(two.slectSanoHo->isHidden());
  EXPECT_EQ(ReadQuotationLines(), first);
  auto choose = [&](int index) {
    two.slectSanoHo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated, so the test emits it as a user's choice would.
    emit two.slectSanoHo->activated(index);
  };
  choose(two.slectSanoHo->findText(QStringLiteral("둘째상사")));
  EXPECT_EQ(session.supplierHcd(), 2);
  EXPECT_EQ(ReadQuotationLines(), second);
  // Confirmed on the print page as shown, they still follow the supplier.
  cfg::Write(cfg::Texta, second.upper);
  cfg::Write(cfg::Textb, second.lower);
  choose(two.slectSanoHo->findText(QStringLiteral("둘째상사")) == 0 ? 1 : 0);
  EXPECT_EQ(session.supplierHcd(), 1);
  EXPECT_EQ(ReadQuotationLines(), first);
  // A line the user typed stays with every supplier.
  cfg::Write(cfg::Textb, QStringLiteral("본사 공장 직송"));
  choose(two.slectSanoHo->findText(QStringLiteral("둘째상사")));
  // A lower line that matches no supplier counts as typed, so it is kept while the upper line is
  // regenerated.
  EXPECT_EQ(ReadQuotationLines(), (QuotationLines{second.upper, QStringLiteral("본사 공장 직송")}));
  // No supplier change may raise a message.
  EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(u'\n').toStdString();
}

}  // namespace

// F1 opens the quotation's help page in the help window wherever the focus
// is: a header field, a date, the memo, the grid.
TEST_F(QuotationEditorTest, F1OpensTheQuotationHelpPageFromEveryField) {
  ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("help"))));
  // The help window needs the notice module and the quotation help page in the program folder.
  for (const char* file : {"webnotice.so", "help/dtyprce.htm"})
    ASSERT_TRUE(QFile::copy(BuiltProgramFolder() + QString::fromLatin1(file), folder.file(QString::fromLatin1(file))));
  for (QWidget* field :
       std::initializer_list<QWidget*>{editor->SangHoEdt, editor->Day1Edt, editor->fMemo, editor->kGrid}) {
    SCOPED_TRACE(field->objectName().toStdString());
    QString shown;
    // Records the page the help window shows and closes the window, so the key press returns.
    const WhenModalAppears help([&shown](QDialog* d) {
      auto* page = d->findChild<QTextBrowser*>(QStringLiteral("HelpPage"));
      if (page) shown = page->source().toLocalFile();
      d->reject();
    });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(field, &f1);
    EXPECT_EQ(shown, folder.file(QStringLiteral("help/dtyprce.htm")));
  }
  // No field may raise a message instead of showing the help.
  EXPECT_TRUE(ui.messages().empty());
}

// 인쇄 (Alt+P): page sht5 over the editor with the quotation as the editor
// holds it, unsaved, printed to a PDF file.
TEST_F(QuotationEditorTest, PrintButtonPrintsTheQuotationAsTheEditorHoldsIt) {
  EXPECT_FALSE(editor->PrtkBtn->isHidden());
  EXPECT_TRUE(editor->PrtkBtn->isEnabled());
  editor->setGeometry(100, 80, 680, 600);
  editor->SangHoEdt->setText(QStringLiteral("가나다물산"));
  type(0, TQuotationEditor::ColItem, QStringLiteral("볼펜"));
  type(0, TQuotationEditor::ColQuantity, QStringLiteral("3"));
  type(0, TQuotationEditor::ColPrice, QStringLiteral("1500"));
  const QString pdf = dir.filePath(QStringLiteral("quotation.pdf"));
  // The print page is expected 150 pixels below the editor's top and centred on a width of 340.
  const int top = TopOf(editor.get()) + 150;
  const int left = CentredLeft(editor.get(), 340);
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    auto* page = qobject_cast<Sht5Page*>(d.page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(d.geometry().topLeft(), QPoint(left, top));
    EXPECT_EQ(d.topTitle(), QStringLiteral("      인쇄물 여백을 확인하세요"));
    page->PrvCheck5->setChecked(false);
    // With preview off and the last printer entry picked, the scripted file name receives the
    // printed PDF.
    page->PrtComb5->setCurrentIndex(page->PrtComb5->count() - 1);
    ui.chooseFile(pdf);
    page->mOk5->click();
  });
  // Alt+P from a text field: the print, not a "p" in the field.
  editor->show();
  QApplication::setActiveWindow(editor.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  editor->SangHoEdt->setFocus();
  // A real key click on the focused, active window tests that Alt+P is taken as the print
  // shortcut.
  QTest::keyClick(editor->SangHoEdt, Qt::Key_P, Qt::AltModifier);
  // Waits up to ten seconds until the scripted dialog has run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ui.scriptUsedUp(); }, 10000));
  EXPECT_EQ(editor->SangHoEdt->text(), QStringLiteral("가나다물산"));
  const PdfText text = ReadPdfWords(pdf);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  QStringList words;
  for (const PdfWord& w : text.words) words << w.text;
  // 3 × 1500 = 4,500, printed both alone and as ₩4,500 in the total.
  for (const char* word : {"가나다물산", "볼펜", "1,500", "4,500", "₩4,500"})
    EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word;
}
