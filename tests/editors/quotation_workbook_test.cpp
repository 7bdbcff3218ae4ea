/*
 * Tests the quotation editor's workbook button: the editor is filled in as a user would fill it,
 * then the .xlsx written to WorkData is read back. setSeal() stores supplier 1's seal flag and
 * image in PUSER before the editor opens. written() lists the quotation workbooks found in the
 * folder. The tests cover the cells and the seal picture of a normal quotation, and a seal that
 * cannot be read as a picture, which stops the worksheet and shows a message.
 */
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/settings_keys.h"
#include "common/today.h"
#include "editors/quotation_editor.h"
#include "tests/registers/register_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/pictures.h"
#include "tests/support/xlsx_reader.h"
#include "widgets/hstring_grid.h"

namespace {

using T = XlsxCell::Type;

// The quotation editor's workbook button, worked as a person works the editor.
class QuotationWorkbookTest : public RegisterTest {
 protected:
  void setSeal(int djuser, const QVariant& image) {
    // Only supplier 1's row changes, and the commit makes it visible to the editor's reads.
    db().execute(QStringLiteral("update PUSER set DJUSER=:U, DJIMG=:I where HCD=1"),
                 {{QStringLiteral("U"), djuser}, {QStringLiteral("I"), image}});
    db().commit();
  }
  // The one workbook of the kind written to the work folder.
  QStringList written() {
    return QDir(folder.file(QStringLiteral("WorkData"))).entryList({QStringLiteral("견적서_*.xlsx")});
  }
  // The fixed date gives the " 2026년03월15일" expected in D8.
  FixedToday today{QDate(2026, 3, 15)};
};

TEST_F(QuotationWorkbookTest, TheButtonWritesTheQuotationWorksheetWithTheSeal) {
  setSeal(1, PngPicture(30, 20));
  TQuotationEditor editor(session);
  editor.show();
  QApplication::setActiveWindow(&editor);
  // The window must be active before the grid can take focus and typed keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  editor.FormShow();
  // The supplier's identity was loaded by the page; the quotation's own lines are typed on the print page.
  cfg::Write(cfg::fSangho, QStringLiteral("우리상사"));
  cfg::Write(cfg::fName, QStringLiteral("홍길동"));
  cfg::Write(cfg::fTel, QStringLiteral("02-123-4567"));
  cfg::Write(cfg::Texta, QStringLiteral("위쪽 줄"));
  cfg::Write(cfg::Textb, QStringLiteral("아래 줄"));
  EXPECT_TRUE(editor.ExlBtn2->isEnabled());
  editor.SangHoEdt->setText(QStringLiteral("(주)한빛상사"));
  editor.kGrid->setCellText(0, TQuotationEditor::ColItem, QStringLiteral("볼펜"));
  editor.kGrid->setCellText(0, TQuotationEditor::ColQuantity, QStringLiteral("3"));
  // The price still being typed counts.
  editor.kGrid->setFocus();
  editor.kGrid->setCurrentCell(0, TQuotationEditor::ColPrice);
  TypeIntoFocus(QStringLiteral("1500"));
  // The price is still in the cell editor when the button is pressed, so the button has to take
  // text that has not been committed.
  ASSERT_TRUE(editor.kGrid->isEditing());

  editor.ExlBtn2->click();

  const QStringList files = written();
  ASSERT_EQ(files.size(), 1);
  const QString path = folder.file(QStringLiteral("WorkData/") + files.first());
  XlsxFile f;
  ASSERT_TRUE(f.open(path)) << f.error().toStdString();
  EXPECT_EQ(f.sheet(0).name, QStringLiteral("견적서"));
  // 3 × 1500 = 4500 in J15. B16 is empty because only one row was filled. H7 spaces out the
  // representative's name and marks the seal.
  ExpectCells(f, {
                     {"B5", T::Text, "(주)한빛상사  귀하"},
                     {"D8", T::Text, " 2026년03월15일"},
                     {"H5", T::Text, "우리상사"},
                     {"H6", T::Text, "위쪽 줄"},
                     {"H7", T::Text, "대     표 :    홍    길    동   [印]"},
                     {"H8", T::Text, "아래 줄"},
                     {"B15", T::Text, " 1"},
                     {"C15", T::Text, "볼펜"},
                     {"H15", T::Number, "3"},
                     {"I15", T::Number, "1500"},
                     {"J15", T::Number, "4500"},
                     {"B16", T::None, ""},
                     {"B44", T::Text, "우리상사  Tel.02-123-4567"},
                 });
  // B12 is the editor's amount in words, with a label in front.
  EXPECT_EQ(f.value(QStringLiteral("B12")), QStringLiteral("금액  ") + editor.MsgLabel->text());
  EXPECT_TRUE(editor.MsgLabel->text().contains(QStringLiteral("사천오백원")));
  ASSERT_EQ(f.sheet(0).pictures.size(), 1);  // a quotation always carries the seal of a supplier that uses it
  EXPECT_EQ(QImage::fromData(f.sheet(0).pictures[0].media).size(), QSize(30, 20));
  // Writing the seal sets the seal-use setting, the opposite of the editor workbook test.
  EXPECT_TRUE(cfg::Read(cfg::djnousr));
  ASSERT_GE(ui.events().size(), 2u);
  EXPECT_EQ(ui.events()[0].kind, FakeInteraction::Event::OpenFile);
  EXPECT_EQ(ui.events()[0].text, path);
  EXPECT_EQ(ui.events()[1].kind, FakeInteraction::Event::Beep);
}

TEST_F(QuotationWorkbookTest, ASealThatIsNoPictureStopsTheWorksheet) {
  setSeal(1, QByteArray("not a picture"));
  TQuotationEditor editor(session);
  editor.FormShow();
  editor.ExlBtn2->click();
  // An unreadable seal stops the workbook before any file is written, and one message names the
  // seal.
  EXPECT_TRUE(written().isEmpty());
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts().first().contains(QStringLiteral("도장")));
}

}  // namespace
