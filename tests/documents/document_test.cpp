/*
 * Checks Document, the model behind the tax invoice and statement pages: line entries and their
 * tax computation, refusal of amounts too wide for a cell or a total box, line deletion, the
 * default title, the stored summary line, the payment boxes and starting a new document. The
 * fixture holds a FakeInteraction, which records questions and messages and hands out answers
 * queued with answer(), a fixed today, and one empty document of each page. Entries that may ask
 * the tax question go through the supply, price and cell helpers, which wrap them in CarryOut.
 * TearDown fails any test that queued an answer that no question used.
 */
#include "documents/document.h"

#include <gtest/gtest.h>

#include <QDate>

#include "common/format.h"
#include "common/today.h"
#include "editors/document_prompts.h"
#include "tests/support/fake_interaction.h"

namespace {

Money Won(qint64 won) { return Money::FromWon(won); }
// Decodes UTF-8 literals; used for every Korean text and for table cases held as const char*.
QString T(const char* utf8) { return QString::fromUtf8(utf8); }

class DocumentTest : public ::testing::Test {
 protected:
  // Questions and messages pile up across a test until clear() is called, so counts in later
  // checks include earlier entries unless cleared first.
  FakeInteraction ui;
  // Declared before invoice and statement because members are built in declaration order, and the
  // documents take their date from today when constructed; with the order swapped they would not
  // get 2024.02.29.
  const FixedToday today_{QDate(2024, 2, 29)};  // new documents are dated today
  Document invoice{DocumentKind::TaxInvoice};
  Document statement{DocumentKind::Statement};

  // A line with the supply typed and the tax taken from it.
  static void fill(Document& d, int row, const QString& item, qint64 supply) {
    // ASSERT inside a void helper ends only fill, not the calling test, so a failed fill still
    // lets the caller run on.
    ASSERT_TRUE(d.setCell(row, LineField::Item, item));
    // Goes around CarryOut because a line whose tax is still zero raises no tax question
    // (SupplyEnterTakesTenPercentTax), so nothing needs answering.
    ASSERT_TRUE(d.enterSupply(row, QString::number(supply)));
  }
  // Fails the test when an answer queued with ui.answer was never consumed by a question.
  void TearDown() override { EXPECT_TRUE(ui.scriptUsedUp()); }

  // Entries run the way the editor runs them: the tax question asked, the
  // entry run again with the answer, the notice shown.
  static bool supply(Document& d, int row, const QString& typed) {
    // The lambda captures by reference; CarryOut may run it more than once, first without an
    // answer and then with the user's.
    return CarryOut([&](TaxAnswer a) { return d.enterSupply(row, typed, a); });
  }
  static bool price(Document& d, int row, const QString& typed) {
    return CarryOut([&](TaxAnswer a) { return d.enterUnitPrice(row, typed, a); });
  }
  static bool cell(Document& d, int row, int column, const QString& typed) {
    return CarryOut([&](TaxAnswer a) { return d.enterCell(row, column, typed, a); });
  }
};

TEST_F(DocumentTest, EmptyDocumentOfEachPage) {
  // The invoice page has 4 lines and the statement 30; the row limits in later tests follow from
  // these counts.
  EXPECT_EQ(invoice.lineCount(), 4);
  EXPECT_EQ(statement.lineCount(), 30);
  EXPECT_EQ(invoice.date, QStringLiteral("2024.02.29"));
  EXPECT_TRUE(invoice.receipt);
  EXPECT_EQ(invoice.kind(), DocumentKind::TaxInvoice);
  EXPECT_EQ(statement.kind(), DocumentKind::Statement);
  invoice.issuedTogether = true;
  // kind() is derived: a tax invoice with issuedTogether set reports the combined kind.
  EXPECT_EQ(invoice.kind(), DocumentKind::TaxInvoiceWithStatement);
  // Cells show their amount texts: quantity width 10, price 15, supply 16, tax 15.
  EXPECT_EQ(invoice.cellText(0, 3), QStringLiteral("      0"));
  // Empty amount cells show a right-aligned zero, not blank text.
  EXPECT_EQ(invoice.cellText(0, 4), QStringLiteral("           0"));
  EXPECT_EQ(invoice.cellText(0, 5), QStringLiteral("            0"));
  EXPECT_EQ(invoice.cellText(0, 6), QStringLiteral("           0"));
  // blankCount is text, not a number: the empty document shows this circled form, while a full
  // supply total shows plain "0".
  EXPECT_EQ(invoice.digitBoxes().blankCount, T("⑩"));
  EXPECT_EQ(invoice.digitBoxes().supply[0], QStringLiteral("0"));
}

// The two pages order their grid columns differently, for example Quantity is column 3 on the
// invoice but Unit is column 3 on the statement, so code must map through LineColumn and
// LineFieldAt, which the loop checks are inverses for every column.
TEST_F(DocumentTest, ColumnsOfTheTwoPages) {
  EXPECT_EQ(LineColumn(DocumentKind::TaxInvoice, LineField::Quantity), 3);
  EXPECT_EQ(LineColumn(DocumentKind::TaxInvoice, LineField::Unit), 8);
  EXPECT_EQ(LineColumn(DocumentKind::Statement, LineField::Unit), 3);
  EXPECT_EQ(LineColumn(DocumentKind::Statement, LineField::Remark), 8);
  for (DocumentKind page : {DocumentKind::TaxInvoice, DocumentKind::Statement})
    for (int c = 0; c < kLineColumnCount; ++c) EXPECT_EQ(LineColumn(page, LineFieldAt(page, c)), c);

  // Enter in a grid column runs that column's computation on either page.
  ASSERT_TRUE(invoice.enterCell(0, 4, QStringLiteral("1500")));  // price
  // Confirming the quantity after the price computes supply 3 x 1,500 = 4,500 and tax 450 (10 %).
  ASSERT_TRUE(invoice.enterCell(0, 3, QStringLiteral("3")));     // quantity
  EXPECT_EQ(invoice.cellText(0, 5), QStringLiteral("        4,500"));
  EXPECT_EQ(invoice.cellText(0, 6), QStringLiteral("         450"));
  ASSERT_TRUE(statement.enterCell(0, 5, QStringLiteral("1500")));
  ASSERT_TRUE(statement.enterCell(0, 4, QStringLiteral("3")));
  // The unit column only stores its text and triggers no computation.
  ASSERT_TRUE(statement.enterCell(0, 3, T("개")));
  EXPECT_EQ(statement.cellText(0, 6), QStringLiteral("        4,500"));
  EXPECT_EQ(statement.line(0).unit, T("개"));
}

TEST_F(DocumentTest, QuantityEnterComputesWithoutQuestion) {
  // setCell accepts thousands separators but computes nothing; only the enter methods recompute.
  ASSERT_TRUE(Reported(invoice.setCell(0, LineField::UnitPrice, QStringLiteral("1,500"))));
  ASSERT_TRUE(Reported(invoice.enterTax(0, QStringLiteral("7"))));  // replaced without asking
  // The tax 7 differs from 10 % of 4,500, yet the quantity entry overwrites it with 450 and asks
  // no question, unlike the supply and price entries.
  ASSERT_TRUE(Reported(invoice.enterQuantity(0, QStringLiteral("3"))));
  EXPECT_EQ(invoice.line(0).supply, Won(4500));
  EXPECT_EQ(invoice.line(0).tax, Won(450));
  EXPECT_EQ(invoice.line(0).quantity, QStringLiteral("3"));
  EXPECT_TRUE(ui.questionTexts().isEmpty());
  EXPECT_TRUE(invoice.documentChanged);
  EXPECT_EQ(invoice.supplyTotal(), Won(4500));
  // Grand total is supply plus tax: 4,500 + 450 = 4,950.
  EXPECT_EQ(invoice.grandTotal(), Won(4950));
}

TEST_F(DocumentTest, DecimalQuantityGivesItsProductFromEitherCell) {
  // Quantity confirmed last.
  ASSERT_TRUE(invoice.enterUnitPrice(0, QStringLiteral("10000")));
  // 10,000 x 1.3 = 13,000, tax 1,300; the product must match whichever of the two cells is
  // confirmed last.
  ASSERT_TRUE(invoice.enterQuantity(0, QStringLiteral("1.3")));
  EXPECT_EQ(invoice.line(0).supply, Won(13000));
  EXPECT_EQ(invoice.line(0).tax, Won(1300));
  // Price confirmed last.
  ASSERT_TRUE(invoice.enterQuantity(1, QStringLiteral("1.3")));
  ASSERT_TRUE(invoice.enterUnitPrice(1, QStringLiteral("10,000")));
  EXPECT_EQ(invoice.line(1).supply, Won(13000));
  EXPECT_EQ(invoice.line(1).tax, Won(1300));
  // The quantity keeps its text.
  EXPECT_EQ(invoice.cellText(1, 3), QStringLiteral("1.3"));
  // A negative quantity gives a negative line.
  ASSERT_TRUE(invoice.enterQuantity(2, QStringLiteral("-1.3")));
  // -1.3 x 10,000 = -13,000; the tax keeps the sign, -1,300.
  ASSERT_TRUE(invoice.enterUnitPrice(2, QStringLiteral("10000")));
  EXPECT_EQ(invoice.line(2).supply, Won(-13000));
  EXPECT_EQ(invoice.line(2).tax, Won(-1300));
}

TEST_F(DocumentTest, PriceEnterRoundsButLeavingTheCellOnlyFormats) {
  // The enter path rounds half up: 1234.5 becomes 1,235.
  ASSERT_TRUE(invoice.enterUnitPrice(0, QStringLiteral("1234.5")));
  EXPECT_EQ(invoice.line(0).unitPrice, Won(1235));
  // The plain cell path truncates to 1,234, matching what the formatted cell displays, and leaves
  // supply at zero.
  ASSERT_TRUE(invoice.setCell(1, LineField::UnitPrice, QStringLiteral("1234.5")));
  EXPECT_EQ(invoice.line(1).unitPrice, Won(1234));  // as the formatted cell shows it
  EXPECT_EQ(invoice.line(1).supply, Money());       // nothing computed
}

TEST_F(DocumentTest, SupplyEnterTakesTenPercentTax) {
  struct Case {
    const char* supply;
    qint64 tax;
  };
  // Tax is 10 % truncated toward zero: 12,345 gives 1,234, -12,345 gives -1,234 rather than
  // -1,235, and 9 gives 0.
  const Case cases[] = {{"12,345", 1234}, {"-12,345", -1234}, {"9", 0}};
  for (const Case& c : cases) {
    // A fresh document per case, so no tax left by an earlier case can prompt the override
    // question.
    Document d;
    ASSERT_TRUE(supply(d, 0, T(c.supply)));
    EXPECT_EQ(d.line(0).tax, Won(c.tax)) << c.supply;
  }
  EXPECT_TRUE(ui.questionTexts().isEmpty());
}

TEST_F(DocumentTest, TaxOverrideQuestion) {
  // Typing a tax first leaves supply zero, which sets up a line whose tax (500) is not 10 % of the
  // coming supply.
  ASSERT_TRUE(invoice.enterTax(0, QStringLiteral("500")));
  EXPECT_EQ(invoice.line(0).supply, Money());  // a tax never changes the supply

  ui.answer(false);
  // Supply 10,000 implies tax 1,000, which differs from 500, so the question is asked; answering
  // no keeps the typed 500.
  ASSERT_TRUE(supply(invoice, 0, QStringLiteral("10000")));
  EXPECT_EQ(ui.questionTexts(), QStringList{kTaxQuestion});
  EXPECT_EQ(invoice.line(0).tax, Won(500));
  EXPECT_EQ(invoice.taxTotal(), Won(500));

  ui.answer(true);
  // Answering yes replaces the tax with 10 %: 1,000.
  ASSERT_TRUE(supply(invoice, 0, QStringLiteral("10000")));
  EXPECT_EQ(invoice.line(0).tax, Won(1000));

  // Already 10 %: no question.
  ui.clear();
  // The tax now equals 10 % of the supply, so no question is raised and no answer is queued.
  ASSERT_TRUE(supply(invoice, 0, QStringLiteral("10000")));
  EXPECT_TRUE(ui.questionTexts().isEmpty());

  // The price entry asks the same question.
  ASSERT_TRUE(invoice.enterQuantity(1, QStringLiteral("2")));
  // Quantity 2 and tax 5; the price 100 then gives supply 200, whose 10 % is 20, not 5, so the
  // same question is asked.
  ASSERT_TRUE(invoice.enterTax(1, QStringLiteral("5")));
  ui.answer(true);
  ASSERT_TRUE(price(invoice, 1, QStringLiteral("100")));
  EXPECT_EQ(ui.questionTexts(), QStringList{kTaxQuestion});
  EXPECT_EQ(invoice.line(1).supply, Won(200));
  EXPECT_EQ(invoice.line(1).tax, Won(20));
}

TEST_F(DocumentTest, TaxInclusiveSplitsAndDateFill) {
  // The split treats the typed amount as tax-inclusive: 11,000 becomes supply 10,000 plus tax
  // 1,000.
  ASSERT_TRUE(invoice.splitSupply(0, QStringLiteral("11,000")));
  EXPECT_EQ(invoice.line(0).supply, Won(10000));
  EXPECT_EQ(invoice.line(0).tax, Won(1000));
  // Double-click on the supply column runs the same split; 1,005 gives supply 914 and tax 91,
  // which add back to 1,005.
  ASSERT_TRUE(invoice.doubleClickCell(1, 5, QStringLiteral("1,005")));
  EXPECT_EQ(invoice.line(1).supply, Won(914));
  EXPECT_EQ(invoice.line(1).tax, Won(91));

  ASSERT_TRUE(invoice.enterQuantity(2, QStringLiteral("3")));
  // Double-click on the price column splits the price: 1,100 becomes 1,000, then quantity 3 gives
  // supply 3,000 and tax 300.
  ASSERT_TRUE(invoice.doubleClickCell(2, 4, QStringLiteral("1,100")));
  EXPECT_EQ(invoice.line(2).unitPrice, Won(1000));
  EXPECT_EQ(invoice.line(2).supply, Won(3000));
  EXPECT_EQ(invoice.line(2).tax, Won(300));
  // Totals add all three lines: 10,000 + 914 + 3,000 = 13,914 and 1,000 + 91 + 300 = 1,391.
  EXPECT_EQ(invoice.supplyTotal(), Won(13914));
  EXPECT_EQ(invoice.taxTotal(), Won(1391));

  invoice.date = QStringLiteral("2024.03.07");
  // Double-click on the date column fills month/day from the document date: 2024.03.07 gives
  // 03/07.
  ASSERT_TRUE(invoice.doubleClickCell(3, 0, QString()));
  EXPECT_EQ(invoice.line(3).date, QStringLiteral("03/07"));
  EXPECT_FALSE(invoice.doubleClickCell(3, 1, QString()));  // the item column does nothing
  EXPECT_TRUE(ui.questionTexts().isEmpty());
}

TEST_F(DocumentTest, PriceSplitRecomputesEveryLine) {
  // A supply typed against quantity x price is replaced by the recomputation
  // that follows the price split, its tax is kept.
  ASSERT_TRUE(invoice.enterQuantity(0, QStringLiteral("2")));
  ASSERT_TRUE(invoice.setCell(0, LineField::UnitPrice, QStringLiteral("100")));
  ASSERT_TRUE(invoice.setCell(0, LineField::Supply, QStringLiteral("150")));
  ASSERT_TRUE(invoice.setCell(0, LineField::Tax, QStringLiteral("15")));
  ASSERT_TRUE(invoice.enterQuantity(1, QStringLiteral("1")));
  ASSERT_TRUE(invoice.splitUnitPrice(1, QStringLiteral("110")));
  EXPECT_EQ(invoice.line(0).supply, Won(200));
  EXPECT_EQ(invoice.line(0).tax, Won(15));
  EXPECT_EQ(invoice.supplyTotal(), Won(300));
}

TEST_F(DocumentTest, RecalculateWithAndWithoutRecompute) {
  // setLine stores a line as given, with no checks or computation; supply 12,999 differs from 1.3
  // x 10,000.
  invoice.setLine(0, [] {
    DocumentLine l;
    l.quantity = QStringLiteral("1.3");
    l.unitPrice = Won(10000);
    l.supply = Won(12999);
    l.tax = Won(1299);
    return l;
  }());
  DocumentLine blank;
  blank.quantity = QStringLiteral("   ");
  invoice.setLine(1, blank);
  // Without recompute, recalculate only normalises: the blank quantity becomes "0" while supply
  // and totals keep the stored values.
  invoice.recalculate(false);
  EXPECT_EQ(invoice.line(0).supply, Won(12999));
  EXPECT_EQ(invoice.line(1).quantity, QStringLiteral("0"));
  EXPECT_EQ(invoice.supplyTotal(), Won(12999));
  // With recompute, supply becomes 1.3 x 10,000 = 13,000 but the tax stays 1,299, giving grand
  // total 14,299.
  EXPECT_TRUE(invoice.recalculate(true));
  EXPECT_EQ(invoice.line(0).supply, Won(13000));
  EXPECT_EQ(invoice.line(0).tax, Won(1299));  // the tax is not touched
  EXPECT_EQ(invoice.supplyTotal(), Won(13000));
  EXPECT_EQ(invoice.grandTotal(), Won(14299));
}

TEST_F(DocumentTest, RefusalsKeepThePreviousValue) {
  ASSERT_TRUE(invoice.enterQuantity(0, QStringLiteral("2")));
  ASSERT_TRUE(invoice.enterUnitPrice(0, QStringLiteral("500")));
  const DocumentLine before = invoice.line(0);
  // Cleared so the final check proves that no refused entry marks the document changed.
  invoice.documentChanged = false;

  struct Case {
    LineField field;
    const char* typed;
    const char* messagePart;
  };
  const Case cases[] = {
      {LineField::UnitPrice, "12a", "숫자"},  // pasted text
      {LineField::Supply, "1,2x", "숫자"},
      {LineField::Tax, "abc", "숫자"},
      {LineField::Quantity, "x", "숫자"},
      {LineField::Quantity, "1.23456", "4자리"},
      {LineField::UnitPrice, "1,000,000,000", "단가"},  // wider than its cell
      {LineField::Supply, "10,000,000,000", "공급가액"},
      {LineField::Supply, "-1,000,000,000", "공급가액"},
      {LineField::Tax, "1,000,000,000", "세액"},
  };
  // Each case is refused twice, through the editor path and through setCell, and each refusal
  // shows one message, hence exactly two per case.
  for (const Case& c : cases) {
    // Cleared per case so the count of two belongs to this case alone.
    ui.clear();
    const int column = LineColumn(DocumentKind::TaxInvoice, c.field);
    // The column is looked up per field, so the same case list drives the column-based entry and
    // setCell overloads.
    EXPECT_FALSE(cell(invoice, 0, column, T(c.typed))) << c.typed;
    EXPECT_FALSE(Reported(invoice.setCell(0, column, T(c.typed)))) << c.typed;
    ASSERT_EQ(ui.messageTexts().size(), 2) << c.typed;
    EXPECT_TRUE(ui.messageTexts().first().contains(T(c.messagePart))) << ui.messageTexts().first().toStdString();
    EXPECT_EQ(invoice.line(0), before) << c.typed;
  }
  // The splits refuse a pasted text the same way.
  EXPECT_FALSE(invoice.splitSupply(0, QStringLiteral("1.1.1")));
  EXPECT_FALSE(invoice.splitUnitPrice(0, QStringLiteral("won")));
  // Quantity x price wider than the supply cell: the quantity is refused too.
  EXPECT_FALSE(invoice.enterQuantity(0, QStringLiteral("100000000")));
  // 100,000,000 x 500 = 50,000,000,000 is wider than the supply cell, so the quantity is refused
  // and the line stays unchanged.
  EXPECT_EQ(invoice.line(0), before);
  EXPECT_FALSE(invoice.documentChanged);
  // Still 2 x 500 = 1,000 from the setup, since no refusal touched the line.
  EXPECT_EQ(invoice.supplyTotal(), Won(1000));
}

TEST_F(DocumentTest, LargestAcceptedAmounts) {
  // 999,999,999 is the widest price in both signs; one more digit is refused in
  // RefusalsKeepThePreviousValue.
  ASSERT_TRUE(price(invoice, 0, QStringLiteral("999,999,999")));
  ASSERT_TRUE(price(invoice, 1, QStringLiteral("-999,999,999")));
  ASSERT_TRUE(supply(invoice, 2, QStringLiteral("9,999,999,999")));
  // 9,999,999,999 gives 999,999,999.9, truncated to 999,999,999.
  EXPECT_EQ(invoice.line(2).tax, Won(999999999));
  ASSERT_TRUE(supply(invoice, 3, QStringLiteral("-999,999,999")));
  // -999,999,999 gives -99,999,999.9, truncated toward zero; -1,000,000,000 is refused because the
  // minus sign takes a place.
  EXPECT_EQ(invoice.line(3).tax, Won(-99999999));
  EXPECT_EQ(invoice.cellText(2, 5), QStringLiteral("9,999,999,999"));
  EXPECT_EQ(invoice.cellText(1, 4), QStringLiteral("-999,999,999"));
  // 999,999,999 x 10 is the widest supply a quantity can give.
  ASSERT_TRUE(Reported(invoice.enterQuantity(0, QStringLiteral("10"))));
  // Quantity 10 times the widest price just fits the supply cell; the empty message list shows
  // none of these entries was refused.
  EXPECT_EQ(invoice.line(0).supply, Won(9999999990));
  EXPECT_TRUE(ui.messageTexts().isEmpty());
}

TEST_F(DocumentTest, TotalsBeyondTheDigitBoxesAreRefused) {
  // Ten lines of 9,999,999,999 fill the eleven supply boxes.
  for (int row = 0; row < 10; ++row) ASSERT_TRUE(supply(statement, row, QStringLiteral("9999999999")));
  // Ten lines of 9,999,999,999 total 99,999,999,990, eleven digits, and their taxes total
  // 9,999,999,990.
  EXPECT_EQ(statement.supplyTotal(), Won(99999999990));
  EXPECT_EQ(statement.taxTotal(), Won(9999999990));
  EXPECT_EQ(statement.digitBoxes().blankCount, QStringLiteral("0"));
  EXPECT_TRUE(statement.digitBoxes().fits);
  EXPECT_FALSE(supply(statement, 10, QStringLiteral("10")));
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts().first().startsWith(T("공급가액 합계")));
  EXPECT_EQ(statement.line(10).supply, Money());
  // The tax total may still take 9 more won, not 10.
  EXPECT_TRUE(Reported(statement.enterTax(10, QStringLiteral("9"))));
  EXPECT_FALSE(Reported(statement.enterTax(11, QStringLiteral("1"))));
  EXPECT_TRUE(ui.messageTexts().last().startsWith(T("세액 합계")));

  // The minus sign takes a box: ten lines of -999,999,999 fit, eleven do not.
  Document d(DocumentKind::Statement);
  // Ten times -999,999,999 is -9,999,999,990: ten digits plus the minus in box 10, filling all
  // eleven.
  for (int row = 0; row < 10; ++row) ASSERT_TRUE(supply(d, row, QStringLiteral("-999999999")));
  EXPECT_EQ(d.digitBoxes().supply[10], QStringLiteral("-"));
  EXPECT_FALSE(supply(d, 10, QStringLiteral("-999999999")));
  // A refused supply asks no tax question.
  ASSERT_TRUE(d.enterTax(11, QStringLiteral("5")));
  EXPECT_FALSE(supply(d, 11, QStringLiteral("-999999999")));
  EXPECT_TRUE(ui.questionTexts().isEmpty());
}

TEST_F(DocumentTest, IssuedTogetherAvailableOnlyWhileLinesFiveToEightAreEmpty) {
  statement.issuedTogether = true;
  // Row 9 lies outside rows 4 to 7, so filling it leaves the mark available and set.
  ASSERT_TRUE(statement.setCell(9, LineField::Item, T("볼펜")));  // line 10
  EXPECT_TRUE(statement.issuedTogetherAvailable());
  EXPECT_TRUE(statement.issuedTogether);

  // Filling row 5 makes the mark unavailable, clears it, and the kind drops back to Statement.
  ASSERT_TRUE(statement.setCell(5, LineField::Item, T("연필")));  // line 6
  EXPECT_FALSE(statement.issuedTogetherAvailable());
  EXPECT_FALSE(statement.issuedTogether);
  EXPECT_EQ(statement.kind(), DocumentKind::Statement);

  // Deleting line 6 makes the mark available again, still cleared; line 10
  // moved up to line 9, which is not examined.
  statement.deleteLine(5);
  // Deleting row 5 shifts later rows up by one, so the row 9 item now sits at row 8, still outside
  // the examined range; the cleared mark is not restored.
  EXPECT_EQ(statement.line(8).item, T("볼펜"));
  EXPECT_TRUE(statement.issuedTogetherAvailable());
  EXPECT_FALSE(statement.issuedTogether);
  // One more deletion brings it into line 8.
  statement.deleteLine(0);
  // Deleting row 0 shifts the item into row 7, inside the range again.
  EXPECT_FALSE(statement.issuedTogetherAvailable());

  // A supply without an item counts, also when two lines cancel out.
  Document d(DocumentKind::Statement);
  // A supply without an item makes a line count as filled; these two supplies sum to zero yet
  // still block the mark.
  ASSERT_TRUE(d.enterSupply(5, QStringLiteral("100")));
  ASSERT_TRUE(d.enterSupply(6, QStringLiteral("-100")));
  EXPECT_FALSE(d.issuedTogetherAvailable());
  // A blank item does not.
  Document e(DocumentKind::Statement);
  // An item of blanks alone does not make a line filled.
  ASSERT_TRUE(e.setCell(6, LineField::Item, QStringLiteral("   ")));
  EXPECT_TRUE(e.issuedTogetherAvailable());

  // The tax invoice page has no such rule.
  fill(invoice, 3, T("연필"), 100);
  // Only four lines exist on the invoice page, and filling one leaves the mark available.
  EXPECT_TRUE(invoice.issuedTogetherAvailable());
}

TEST_F(DocumentTest, DeleteLineMovesTheRestUp) {
  const char* items[] = {"가", "나", "다", "라"};
  // Supplies 1,000 to 4,000, one per item.
  for (int row = 0; row < 4; ++row) fill(invoice, row, T(items[row]), 1000 * (row + 1));
  // Deleting row 1 moves rows 2 and 3 up and leaves a default line at the end; the page keeps its
  // four lines.
  invoice.deleteLine(1);
  EXPECT_EQ(invoice.line(0).item, T("가"));
  EXPECT_EQ(invoice.line(1).item, T("다"));
  EXPECT_EQ(invoice.line(2).item, T("라"));
  EXPECT_EQ(invoice.line(3), DocumentLine());
  // A default line's quantity text is this padded zero, not an empty string.
  EXPECT_EQ(invoice.line(3).quantity, QStringLiteral("      0"));
  // Remaining supplies 1,000 + 3,000 + 4,000 = 8,000.
  EXPECT_EQ(invoice.supplyTotal(), Won(8000));
  EXPECT_EQ(invoice.lineCount(), 4);
}

TEST_F(DocumentTest, DefaultTitle) {
  struct Case {
    const char* item1;
    std::vector<int> filledRows;
    const char* title;
  };
  const Case cases[] = {
      {"사무용품", {0, 2}, "사무용품외 1종"},
      {"사무용품", {0, 1, 2}, "사무용품외 2종"},
      {"사무용품", {0}, "사무용품"},
      {"사무용품", {}, "사무용품"},
      {"사무용품", {1, 2, 3}, "사무용품외 2종"},                 // line 1 itself without a supply
      {"가나다라마바사아자차", {0, 1}, "가나다라마바사아자차"},  // 20 bytes, the rest cut
      {"A가나다라마바사아자", {0, 1}, "A가나다라마바사아자"},    // 19 bytes: "외" would split
  };
  for (const Case& c : cases) {
    Document d;
    ASSERT_TRUE(d.setCell(0, LineField::Item, T(c.item1)));
    for (int row : c.filledRows) ASSERT_TRUE(d.enterSupply(row, QStringLiteral("1000")));
    EXPECT_EQ(d.defaultTitle(), T(c.title)) << c.title;
    d.applyDefaultTitle();
    EXPECT_EQ(d.title, T(c.title));
  }
  invoice.title = T("직접 쓴 제목");
  fill(invoice, 0, T("연필"), 10);
  // applyDefaultTitle leaves a title that is already typed and fills only an empty one, as the
  // loop shows.
  invoice.applyDefaultTitle();
  EXPECT_EQ(invoice.title, T("직접 쓴 제목"));
}

TEST_F(DocumentTest, SummaryLineOfAStoredInvoice) {
  struct Case {
    const char* item;
    const char* wantItem;
    const char* wantSpec;
  };
  const Case cases[] = {
      {"사무용품", "사무용품 -외 7종-", ""},
      {"A가나다라마바사아", "A가나다라마바사아 -외 7종-", ""},    // 17 bytes
      {"가나다라마바사아자", "가나다라마바사아자", " -외 7종-"},  // 18 bytes
      {"사무용품     ", "사무용품      -외 7종-", ""},            // trailing blanks do not count
  };
  // SummaryLine folds a stored invoice into one line: quantity 1, unit price and supply both the
  // total, the tax as given, and a count suffix on the item. At 17 bytes the item still takes the
  // suffix; at 18 the suffix moves to the standard field instead. Trailing blanks stay in the item
  // but are not counted toward that limit.
  for (const Case& c : cases) {
    DocumentLine l = SummaryLine(QStringLiteral("03/07"), T(c.item), 7, Won(123000), Won(12300));
    EXPECT_EQ(l.item, T(c.wantItem));
    EXPECT_EQ(l.standard, T(c.wantSpec));
    EXPECT_EQ(l.date, QStringLiteral("03/07"));
    EXPECT_EQ(l.quantity, QStringLiteral("1"));
    EXPECT_EQ(l.unitPrice, Won(123000));
    EXPECT_EQ(l.supply, Won(123000));
    EXPECT_EQ(l.tax, Won(12300));
  }
  // A total wider than the unit-price cell is still the unit price; the
  // document stays storable and a recompute keeps the supply.
  invoice.clearLines();
  // A summary total of 9,000,000,000 exceeds the 999,999,999 price limit, yet setLine keeps it as
  // the unit price.
  invoice.setLine(0, SummaryLine(QStringLiteral("01/02"), T("가"), 9, Won(9000000000), Won(900000000)));
  invoice.summarizedLineCount = 9;
  EXPECT_EQ(invoice.line(0).unitPrice, Won(9000000000));
  // Recompute gives 1 x 9,000,000,000, so the supply is kept and amountProblem reports nothing.
  EXPECT_TRUE(invoice.recalculate(true));
  EXPECT_EQ(invoice.supplyTotal(), Won(9000000000));
  EXPECT_TRUE(invoice.amountProblem().isEmpty());
}

TEST_F(DocumentTest, PaymentBoxes) {
  fill(invoice, 0, T("연필"), 100000);  // grand total 110,000
  ASSERT_TRUE(invoice.setPayment(PaymentSplit::Cheque, QStringLiteral("30,000")));
  // With a grand total of 110,000 and cheque 30,000, the empty cash box receives the remaining
  // 80,000.
  invoice.fillPaymentIfZero(PaymentSplit::Cash);
  EXPECT_EQ(invoice.payment().cash, Won(80000));
  invoice.fillPaymentIfZero(PaymentSplit::Cash);  // not 0 any more: unchanged
  EXPECT_EQ(invoice.payment().cash, Won(80000));
  ASSERT_TRUE(invoice.setPayment(PaymentSplit::Cash, QStringLiteral("50000")));
  // fillPayment ignores the box's own value: 110,000 - 30,000 = 80,000 again, replacing the
  // 50,000.
  invoice.fillPayment(PaymentSplit::Cash);  // double-click always fills
  EXPECT_EQ(invoice.payment().cash, Won(80000));
  // Payment text is right-aligned to 16 characters with separators.
  EXPECT_EQ(invoice.paymentText(PaymentSplit::Cash), QStringLiteral("          80,000"));

  EXPECT_FALSE(Reported(invoice.setPayment(PaymentSplit::Note, QStringLiteral("5만원"))));
  // Both the non-numeric text and the over-wide amount are refused with one message each, and the
  // note box keeps zero.
  EXPECT_FALSE(Reported(invoice.setPayment(PaymentSplit::Note, QStringLiteral("10,000,000,000,000"))));
  EXPECT_EQ(ui.messageTexts().size(), 2);
  EXPECT_EQ(invoice.payment().note, Money());

  // Stored: the parts as normalised on the tax invoice, nothing on a statement.
  invoice.setPaymentSplit({Won(50000), Money(), Money(), Money()});
  // Stored payment is normalised: with only the first part set, that part takes the whole 110,000.
  EXPECT_EQ(invoice.storedPayment(), (PaymentSplit{Won(110000), Money(), Money(), Money()}));
  invoice.setPaymentSplit({});
  invoice.receipt = false;
  // With no parts and receipt off, the whole total goes to the last of the four parts.
  EXPECT_EQ(invoice.storedPayment(), (PaymentSplit{Money(), Money(), Money(), Won(110000)}));
  fill(statement, 0, T("연필"), 100000);
  statement.setPaymentSplit({Won(1), Won(2), Won(3), Won(4)});
  // A statement stores an empty split whatever its boxes hold.
  EXPECT_EQ(statement.storedPayment(), PaymentSplit());
}

TEST_F(DocumentTest, StartNewClearsThePartnerSideOnly) {
  invoice.supplier.tradeName = T("우리회사");
  invoice.receiver.tradeName = T("거래처");
  invoice.receiver.number = QStringLiteral("123-45-67890");
  invoice.partnerCode = 12;
  invoice.title = T("제목");
  invoice.bookNumber = 3;
  invoice.serial = QStringLiteral("00-1234");
  invoice.date = QStringLiteral("2001.01.01");
  invoice.issuedTogether = true;
  fill(invoice, 0, T("연필"), 100);
  ASSERT_TRUE(invoice.setPayment(PaymentSplit::Cash, QStringLiteral("110")));

  // In the default direction the receiver is the partner side: startNew clears it along with code,
  // title, book number, serial, lines and payments, resets the date to today and clears receipt
  // and documentChanged, but keeps the supplier and issuedTogether.
  invoice.startNew(false);
  EXPECT_EQ(invoice.supplier.tradeName, T("우리회사"));
  EXPECT_EQ(invoice.receiver, PartyBlock());
  EXPECT_EQ(invoice.partnerCode, 0);
  EXPECT_TRUE(invoice.title.isEmpty());
  EXPECT_EQ(invoice.bookNumber, 0);
  EXPECT_TRUE(invoice.serial.isEmpty());
  EXPECT_EQ(invoice.date, QStringLiteral("2024.02.29"));
  EXPECT_FALSE(invoice.receipt);
  EXPECT_TRUE(invoice.issuedTogether);
  EXPECT_EQ(invoice.line(0), DocumentLine());
  EXPECT_EQ(invoice.payment(), PaymentSplit());
  EXPECT_EQ(invoice.grandTotal(), Money());
  EXPECT_FALSE(invoice.documentChanged);

  // In 매입 the partner is the supplier.
  invoice.direction = TradeDirection::Purchase;
  invoice.supplier.tradeName = T("매입처");
  invoice.receiver.tradeName = T("우리회사");
  // With direction Purchase the supplier is the partner and is cleared; ownBlock returns the
  // receiver itself, checked by address.
  invoice.startNew(true);
  EXPECT_EQ(invoice.supplier, PartyBlock());
  EXPECT_EQ(invoice.receiver.tradeName, T("우리회사"));
  EXPECT_EQ(&invoice.ownBlock(), &invoice.receiver);
}

TEST_F(DocumentTest, LoadedAmountsThatDoNotFitAreReported) {
  EXPECT_TRUE(invoice.amountProblem().isEmpty());
  DocumentLine wide;
  wide.supply = Won(10000000000);
  // setLine bypasses the width checks, so a loaded supply of 10,000,000,000 is kept.
  invoice.setLine(2, wide);
  invoice.recalculate(false);
  // The problem names the line by its 1-based position: row 2 is reported as the third line.
  EXPECT_TRUE(invoice.amountProblem().startsWith(T("3번째 줄")));
  EXPECT_EQ(invoice.cellText(2, 5), QStringLiteral("10,000,000,000"));  // whole, not cut

  for (int row = 0; row < 4; ++row) {
    DocumentLine l;
    l.supply = Won(9999999999);
    l.tax = Won(999999999);
    invoice.setLine(row, l);
  }
  invoice.setLine(0, [] {
    DocumentLine l;
    l.supply = Won(-999999999);
    return l;
  }());
  invoice.recalculate(false);
  // Supply total 3 x 9,999,999,999 - 999,999,999 = 28,999,999,998 and tax total 2,999,999,997 both
  // fit their boxes, so no problem is reported.
  EXPECT_TRUE(invoice.amountProblem().isEmpty());

  Document d(DocumentKind::Statement);
  for (int row = 0; row < 11; ++row) {
    DocumentLine l;
    l.supply = Won(9999999999);
    d.setLine(row, l);
  }
  // Eleven lines total 109,999,999,989, twelve digits, so the supply total is reported and the
  // digit boxes do not fit.
  d.recalculate(false);
  EXPECT_TRUE(d.amountProblem().startsWith(T("공급가액 합계")));
  EXPECT_FALSE(d.digitBoxes().fits);
}

}  // namespace
