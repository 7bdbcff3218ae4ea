/*
 * Clicks the workbook buttons and presses Alt+E in the partner list and the ledger, then reads
 * back the .xlsx files left in WorkData. The button writes the page's own list layout with a title
 * in B1. Alt+E writes the grid as shown, with no title and the grid's captions as headings on row
 * 2. Each written file raises one open-file event and one beep, while an empty list writes no file
 * and raises no event.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include "registers/ledger_page.h"
#include "registers/list_workbooks.h"
#include "registers/sub_untf.h"
#include "tests/registers/ledger_fixture.h"
#include "tests/support/xlsx_reader.h"

namespace {

using T = XlsxCell::Type;

// The workbook button and Alt+E of the partner list and the ledger, worked
// in their windows.
class ListWorkbookButtons : public LedgerTest {
 protected:
  // Files of one kind are sorted by name, so readLast relies on the later of two files sorting
  // after the earlier.
  QStringList written(const QString& kind) {
    return QDir(folder.file(QStringLiteral("WorkData")))
        .entryList({kind + QStringLiteral("_*.xlsx")}, QDir::Files, QDir::Name);
  }
  // The workbook written last of a kind, read back.
  bool readLast(const QString& kind, XlsxFile* f) {
    const QStringList files = written(kind);
    return !files.isEmpty() && f->open(folder.file(QStringLiteral("WorkData/") + files.last()));
  }
  // Focus goes to the grid first so that the grid receives the key press.
  static void altE(QWidget* grid) {
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_E, Qt::AltModifier);
  }
};

TEST_F(ListWorkbookButtons, PartnerListButtonAndAltE) {
  TsubUntf win(session);
  win.setPage(0);
  TPartnerListPage* page = win.partnerList();
  page->FormShow();
  EXPECT_TRUE(page->ExlBtn0->isEnabled());
  page->ExlBtn0->click();  // an empty list exports nothing
  altE(page->GdCustm);
  // Neither the button nor Alt+E touched the interaction, since there was nothing to export.
  EXPECT_TRUE(ui.events().empty());
  EXPECT_TRUE(written(kPartnerListKind).isEmpty());

  addPartner(0, 1, QStringLiteral("가나상사"), QStringLiteral("매출"), QStringLiteral("012-34-56789"));
  addPartner(0, 2, QStringLiteral("다라상사"), QStringLiteral("매입"));
  page->FormShow();
  page->ExlBtn0->click();
  ASSERT_EQ(written(kPartnerListKind).size(), 1);
  XlsxFile list;
  ASSERT_TRUE(readLast(kPartnerListKind, &list));
  ExpectCells(list, {
                        {"B1", T::Text, "거래업체목록"},
                        {"B3", T::Text, "매출"},
                        {"C3", T::Text, "가나상사"},
                        {"E3", T::Text, "012-34-56789"},
                        {"C4", T::Text, "다라상사"},
                    });

  // Alt+E writes a second file of the same kind. Its headings are the grid's column captions,
  // inner spaces included, and its data starts on row 3.
  altE(page->GdCustm);
  ASSERT_EQ(written(kPartnerListKind).size(), 2);
  XlsxFile grid;
  ASSERT_TRUE(readLast(kPartnerListKind, &grid));
  ExpectCells(grid, {
                        {"B2", T::Text, "구분"},
                        {"C2", T::Text, "상         호         명"},
                        {"C3", T::Text, "가나상사"},
                        {"G3", T::Text, "012-34-56789"},
                        {"J4", T::Text, "부산시"},
                    });
  EXPECT_EQ(grid.format(QStringLiteral("C2")).fill, QStringLiteral("C0C0C0"));

  // Two files were written, so two open-file events and two beeps are expected.
  int opened = 0, beeps = 0;
  for (const auto& e : ui.events()) {
    opened += e.kind == FakeInteraction::Event::OpenFile;
    beeps += e.kind == FakeInteraction::Event::Beep;
  }
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(beeps, 2);
}

TEST_F(ListWorkbookButtons, LedgerButtonAndAltE) {
  addDoc({1, QStringLiteral("2004.12.28"), 2, 3, 1234000, 123400});
  addDoc({2, QStringLiteral("2004.11.02"), 2, 1, 5000, 0});
  bool worked = false;
  // openLedger opens kind 2 and hands over the window and page. worked shows the callback ran, so
  // its checks counted.
  openLedger(2, [&](TsubUntf&, TLedgerPage& page) {
    EXPECT_TRUE(page.ExlBtn1->isEnabled());
    page.ExlBtn1->click();
    altE(page.DutyFGrd);
    worked = true;
  });
  ASSERT_TRUE(worked);

  const QString kind = QStringLiteral("세금계산서목록");
  // In name order the button's file comes first (a later one of the same
  // second carries "_2").
  ASSERT_EQ(written(kind).size(), 2);
  XlsxFile list;
  ASSERT_TRUE(list.open(folder.file(QStringLiteral("WorkData/") + written(kind).first())));
  XlsxFile grid;
  ASSERT_TRUE(readLast(kind, &grid));
  // The title shows 2004's fourth quarter, the period the ledger opens on when the latest day is
  // 2004.12.28. Rows come in date order, a zero VAT leaves H3 empty, and I4 is 1234000 + 123400 =
  // 1357400.
  ExpectCells(list, {
                        {"B1", T::Text, "[세금계산서발행]  구분:전체     2004년4/4분기(10~12월) 자료"},
                        {"C3", T::Text, "2004.11.02"},
                        {"G3", T::Number, "5000"},
                        {"H3", T::None, ""},
                        {"C4", T::Text, "2004.12.28"},
                        {"G4", T::Number, "1234000"},
                        {"H4", T::Number, "123400"},
                        {"I4", T::Number, "1357400"},
                    });
  // The grid copy has no title row. Number columns carry #,##0 and the date column is written as
  // text (@).
  ExpectCells(grid, {
                        {"B1", T::None, ""},
                        {"C2", T::Text, "작성일자"},
                        {"C3", T::Text, "2004.11.02"},
                        {"F4", T::Number, "1234000"},
                        {"H4", T::Number, "1357400"},
                    });
  EXPECT_EQ(grid.format(QStringLiteral("F4")).numberFormat, QStringLiteral("#,##0"));
  EXPECT_EQ(grid.format(QStringLiteral("C4")).numberFormat, QStringLiteral("@"));
}

}  // namespace
