/*
 * Exercises the path from an edited Document to the DutyFlst header table and the DutySlst line
 * table. It covers store() in the New, Change and AsNew modes, the read-back helpers
 * (ReadStoredHeader, ReadStoredLines and PutStoredLines) that reopen a stored document in the
 * editor, and registerPartner for the customer table. Most fixture tests store documents, then
 * read the tables back through rows(), at() and count() and compare columns, totals and line order
 * with what was typed. Failure cases check three things: nothing is left half written, the right
 * caption and text reach the ui recorder, and codes outside their enums are refused on read.
 */
#include "documents/document_store.h"

#include <gtest/gtest.h>

#include "common/format.h"
#include "documents/document.h"
#include "tests/documents/store_flow_fixture.h"

namespace {

// Selects every header column the tests compare, ordered by FCD so that row 0 is the first stored
// document and row 1 a copy made later.
const QString kHeaderColumns = QStringLiteral(
    "Select HCD, FCD, MDAY, NSANGHO, NNAME, NUPTEA, NUPJONG, NBSINSNO, NADDR, ETC, COST, VAT, MCD, "
    "GCD, TAG, TG, RNCHK, DTYFNO, DTYENO, DTYSNO, DTYETC, NNEW, ISCD, MTEL, EMAIL, HMNY, SMNY, "
    "AMNY, MISU, ETAX from DutyFlst order by FCD");
// Orders lines by SCD then ORDERF, so within one document row i is the line with the i-th smallest
// order number, not the i-th typed row.
const QString kLineColumns = QStringLiteral(
    "Select HCD, SCD, MDAY, NAME, STAN, UNIT, INO, COST, MMNY, VAT, ETC, MCD, TAG, TG, ORDERF from DutySlst "
    "order by SCD, ORDERF");

// A sales tax invoice to a business, two lines typed as a person would.
Document SalesInvoice() {
  // Fills every header field the store writes, so the first test can check each column against a
  // known value.
  Document d(DocumentKind::TaxInvoice);
  d.date = QStringLiteral("2026.03.15");
  d.supplier.number = QStringLiteral("123-45-67890");
  d.supplier.tradeName = QStringLiteral("우리상사");
  // The values go in PartyBlock's declaration order; the first test's expectations show them
  // landing in NBSINSNO, NSANGHO, NNAME, NADDR, NUPTEA, NUPJONG, MTEL and EMAIL.
  d.receiver = PartyBlock{QStringLiteral("220-81-62517"),    QStringLiteral("가나다물산(주)"), QStringLiteral("김철수"),
                          QStringLiteral("서울시 강남구 1"), QStringLiteral("도매"),           QStringLiteral("문구"),
                          QStringLiteral("02-123-4567"),     QStringLiteral("a@b.kr")};
  d.partnerCode = 7;
  d.bookNumber = 3;
  d.issueNumber = 12;
  d.serial = QStringLiteral("12-3456");
  d.remark = QStringLiteral("비고란");
  d.electronicIssue = true;
  // Cells are addressed as (row, column): on the tax invoice page column 0 is the line date, 1 the
  // item, 2 goes to STAN, 3 is the quantity, 4 the unit price, 5 the supply value and 7 the
  // remark, as the stored line columns below show.
  EXPECT_TRUE(d.enterCell(0, 0, QStringLiteral("03/14")));
  EXPECT_TRUE(d.enterCell(0, 1, QStringLiteral("볼펜")));
  EXPECT_TRUE(d.enterCell(0, 2, QStringLiteral("0.5mm")));
  // The unit price goes in before the quantity; once both are present the line's supply is their
  // product, 1,500 × 3.
  EXPECT_TRUE(d.enterCell(0, 4, QStringLiteral("1500")));
  EXPECT_TRUE(d.enterCell(0, 3, QStringLiteral("3")));  // supply 4,500, tax 450
  EXPECT_TRUE(d.enterCell(1, 1, QStringLiteral("공책")));
  EXPECT_TRUE(d.enterCell(1, 5, QStringLiteral("10000")));  // tax 1,000
  EXPECT_TRUE(d.enterCell(1, 7, QStringLiteral("급함")));
  return d;
}

TEST_F(DocumentStoreTest, NewSalesInvoiceWritesHeaderAndLinesAsTabled) {
  Document d = SalesInvoice();
  // The braces give the mode, the number of the document being replaced (0 for a new one) and a
  // last value of 1, which the header below carries as HCD 1.
  const StoreResult r = store(d, {StoreMode::New, 0, 1});
  ASSERT_EQ(r.outcome, StoreOutcome::Stored);
  EXPECT_EQ(r.fcd, 1);  // first document ever
  EXPECT_TRUE(ui.messages().empty());

  const DbResult h = rows(kHeaderColumns);
  ASSERT_EQ(h.rows.size(), 1u);
  EXPECT_EQ(at(h, 0, "HCD").toInt(), 1);
  EXPECT_EQ(at(h, 0, "FCD").toInt(), 1);
  EXPECT_EQ(at(h, 0, "MDAY").toString(), QStringLiteral("2026.03.15"));
  EXPECT_EQ(at(h, 0, "NSANGHO").toString(), QStringLiteral("가나다물산(주)"));
  EXPECT_EQ(at(h, 0, "NNAME").toString(), QStringLiteral("김철수"));
  EXPECT_EQ(at(h, 0, "NUPTEA").toString(), QStringLiteral("도매"));
  EXPECT_EQ(at(h, 0, "NUPJONG").toString(), QStringLiteral("문구"));
  EXPECT_EQ(at(h, 0, "NBSINSNO").toString(), QStringLiteral("220-81-62517"));
  EXPECT_EQ(at(h, 0, "NADDR").toString(), QStringLiteral("서울시 강남구 1"));
  EXPECT_EQ(at(h, 0, "ETC").toString(), QStringLiteral("볼펜외 1종"));  // default title
  // 14,500 is 4,500 + 10,000 of supply and 1,450 is 450 + 1,000 of tax; their sum, 15,950, is what
  // HMNY holds.
  EXPECT_EQ(at(h, 0, "COST").toDouble(), 14500.0);
  EXPECT_EQ(at(h, 0, "VAT").toDouble(), 1450.0);
  EXPECT_EQ(at(h, 0, "MCD").toInt(), 7);
  EXPECT_EQ(at(h, 0, "GCD").toInt(), 3);
  EXPECT_EQ(at(h, 0, "TAG").toString(), QStringLiteral("F"));
  // TG 2 marks the tax invoice; a statement stores 0 or 1 depending on its issued-together mark,
  // as StatementKindAndMark checks.
  EXPECT_EQ(at(h, 0, "TG").toInt(), 2);
  // RNCHK follows the receipt mark: 1 here, 0 in the purchase test where receipt is false.
  EXPECT_EQ(at(h, 0, "RNCHK").toInt(), 1);
  EXPECT_EQ(at(h, 0, "DTYFNO").toInt(), 3);
  EXPECT_EQ(at(h, 0, "DTYENO").toInt(), 12);
  EXPECT_EQ(at(h, 0, "DTYSNO").toString(), QStringLiteral("12-3456"));
  EXPECT_EQ(at(h, 0, "DTYETC").toString(), QStringLiteral("비고란"));
  // NNEW is 0 for a business receiver and 1 for an individual one, as the next test shows.
  EXPECT_EQ(at(h, 0, "NNEW").toInt(), 0);
  EXPECT_EQ(at(h, 0, "ISCD").toInt(), 0);
  // The phone is stored reformatted, with the area code padded inside parentheses, not as it was
  // typed.
  EXPECT_EQ(at(h, 0, "MTEL").toString(), QStringLiteral("(  02) 123-4567"));
  EXPECT_EQ(at(h, 0, "EMAIL").toString(), QStringLiteral("a@b.kr"));
  // Nothing typed, 영수: the whole total on cash.
  EXPECT_EQ(at(h, 0, "HMNY").toDouble(), 15950.0);
  EXPECT_EQ(at(h, 0, "SMNY").toDouble(), 0.0);
  EXPECT_EQ(at(h, 0, "AMNY").toDouble(), 0.0);
  EXPECT_EQ(at(h, 0, "MISU").toDouble(), 0.0);
  // ETAX follows electronicIssue on this sales invoice; on a statement it follows issuedTogether
  // instead.
  EXPECT_EQ(at(h, 0, "ETAX").toInt(), 1);

  const DbResult l = rows(kLineColumns);
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(at(l, 0, "HCD").toInt(), 1);
  EXPECT_EQ(at(l, 0, "SCD").toInt(), 1);
  // A line's month/day takes the header's year: 03/14 under 2026.03.15 becomes 2026.03.14.
  EXPECT_EQ(at(l, 0, "MDAY").toString(), QStringLiteral("2026.03.14"));
  EXPECT_EQ(at(l, 0, "NAME").toString(), QStringLiteral("볼펜"));
  EXPECT_EQ(at(l, 0, "STAN").toString(), QStringLiteral("0.5mm"));
  EXPECT_EQ(at(l, 0, "UNIT").toString(), QString());
  EXPECT_EQ(at(l, 0, "INO").toDouble(), 3.0);
  EXPECT_EQ(at(l, 0, "COST").toDouble(), 1500.0);
  EXPECT_EQ(at(l, 0, "MMNY").toDouble(), 4500.0);
  EXPECT_EQ(at(l, 0, "VAT").toDouble(), 450.0);
  EXPECT_EQ(at(l, 0, "MCD").toInt(), 7);
  EXPECT_EQ(at(l, 0, "TAG").toString(), QStringLiteral("S"));
  EXPECT_EQ(at(l, 0, "TG").toInt(), 2);
  EXPECT_EQ(at(l, 0, "ORDERF").toInt(), 1);
  EXPECT_EQ(at(l, 1, "MDAY").toString(), QStringLiteral("2026."));  // no line date
  EXPECT_EQ(at(l, 1, "NAME").toString(), QStringLiteral("공책"));
  // Only a supply value was typed on this line, so the quantity is stored as 0 and the supply
  // stands on its own.
  EXPECT_EQ(at(l, 1, "INO").toDouble(), 0.0);
  EXPECT_EQ(at(l, 1, "MMNY").toDouble(), 10000.0);
  EXPECT_EQ(at(l, 1, "VAT").toDouble(), 1000.0);
  EXPECT_EQ(at(l, 1, "ETC").toString(), QStringLiteral("급함"));
  EXPECT_EQ(at(l, 1, "ORDERF").toInt(), 2);

  // Numbers keep growing.
  Document second = SalesInvoice();
  // A second store of the same content gets the next FCD, 2, rather than reusing 1.
  EXPECT_EQ(store(second, {StoreMode::New, 0, 2}).fcd, 2);
}

// Checks the individual form of the receiver number and the byte limits of NSANGHO and ETC,
// counting each Hangul syllable as two bytes.
TEST_F(DocumentStoreTest, IndividualReceiverAndByteCuts) {
  Document d = SalesInvoice();
  d.partnerType = PartyType::Individual;
  d.receiver.number = QStringLiteral("800101-1234567");
  d.receiver.tradeName = QString(20, QChar(0xAC00));  // 40 bytes: 17 syllables fit
  d.title = QStringLiteral("가") + QString(30, QLatin1Char('x'));
  ASSERT_EQ(store(d, {StoreMode::New, 0, 1}).outcome, StoreOutcome::Stored);
  const DbResult h = rows(kHeaderColumns);
  // An individual's number loses its dash and gains a leading P: 800101-1234567 becomes
  // P8001011234567.
  EXPECT_EQ(at(h, 0, "NBSINSNO").toString(), QStringLiteral("P8001011234567"));
  EXPECT_EQ(at(h, 0, "NNEW").toInt(), 1);
  // The cut falls on a whole syllable: 17 syllables are 34 bytes, and an 18th would need 2 more.
  EXPECT_EQ(at(h, 0, "NSANGHO").toString(), QString(17, QChar(0xAC00)));
  // The title keeps 2 bytes for 가 plus 26 single-byte x, 28 bytes in all, out of the 32 typed.
  EXPECT_EQ(at(h, 0, "ETC").toString(), QStringLiteral("가") + QString(26, QLatin1Char('x')));
}

// On a purchase the partner columns come from the supplier block, not the receiver, and GCD
// becomes 1 where the sales invoice stored 3.
TEST_F(DocumentStoreTest, PurchaseTakesThePartnerFromTheSupplierBlock) {
  Document d(DocumentKind::TaxInvoice);
  d.direction = TradeDirection::Purchase;
  d.supplier = PartyBlock{QStringLiteral("130-86-00001"),
                          QStringLiteral("매입처"),
                          QStringLiteral("이영희"),
                          QStringLiteral("부산"),
                          QStringLiteral("제조"),
                          QStringLiteral("부품"),
                          QString(),
                          QString()};
  d.receiver = PartyBlock{QStringLiteral("123-45-67890"), QStringLiteral("우리상사")};
  d.electronicIssue = true;
  // With receipt off and nothing typed as paid, the whole total is owed: 20,000 of supply plus
  // 2,000 of tax is stored as 22,000 in MISU.
  d.receipt = false;
  ASSERT_TRUE(d.enterCell(0, 1, QStringLiteral("나사")));
  ASSERT_TRUE(d.enterCell(0, 5, QStringLiteral("20000")));
  ASSERT_EQ(store(d, {StoreMode::New, 0, 1}).outcome, StoreOutcome::Stored);
  const DbResult h = rows(kHeaderColumns);
  EXPECT_EQ(at(h, 0, "GCD").toInt(), 1);
  EXPECT_EQ(at(h, 0, "NSANGHO").toString(), QStringLiteral("매입처"));
  EXPECT_EQ(at(h, 0, "NBSINSNO").toString(), QStringLiteral("130-86-00001"));
  EXPECT_EQ(at(h, 0, "NUPTEA").toString(), QStringLiteral("제조"));
  // electronicIssue is set, yet this purchase stores ETAX 0.
  EXPECT_EQ(at(h, 0, "ETAX").toInt(), 0);
  EXPECT_EQ(at(h, 0, "RNCHK").toInt(), 0);
  EXPECT_EQ(at(h, 0, "MISU").toDouble(), 22000.0);  // 청구, nothing typed
  EXPECT_EQ(at(h, 0, "HMNY").toDouble(), 0.0);
}

// Stores the same statement twice, with issuedTogether on and then off, and checks the kind marks
// on the header and the lines.
TEST_F(DocumentStoreTest, StatementKindAndMark) {
  for (bool together : {true, false}) {
    Document d(DocumentKind::Statement);
    d.receiver.tradeName = QStringLiteral("거래처");
    d.bookNumber = 5;  // not stored for statements
    d.serial = QStringLiteral("11-1111");
    d.issuedTogether = together;
    ASSERT_TRUE(d.enterCell(0, 1, QStringLiteral("품목")));
    // On the statement page column 3 is the unit, stored in UNIT, and column 6 gives the line's
    // supply.
    ASSERT_TRUE(d.enterCell(0, 3, QStringLiteral("EA")));
    ASSERT_TRUE(d.enterCell(0, 6, QStringLiteral("1000")));
    // Row 29 is filled to show that ORDERF is the row index plus one, 30, even with 28 empty rows
    // in between.
    ASSERT_TRUE(d.enterCell(29, 1, QStringLiteral("마지막")));
    const StoreResult r = store(d, {StoreMode::New, 0, 1});
    ASSERT_EQ(r.outcome, StoreOutcome::Stored);
    const DbResult h = rows(QStringLiteral("select TG, ETAX, DTYFNO, DTYSNO, HMNY, MISU from DutyFlst where FCD=") +
                            QString::number(r.fcd));
    // Together gives TG 0 and ETAX 1; apart gives TG 1 and ETAX 0. The lines carry the header's
    // TG.
    EXPECT_EQ(at(h, 0, "TG").toInt(), together ? 0 : 1);
    EXPECT_EQ(at(h, 0, "ETAX").toInt(), together ? 1 : 0);
    EXPECT_EQ(at(h, 0, "DTYFNO").toInt(), 0);
    // The serial is also dropped for a statement, and nothing goes to HMNY or MISU.
    EXPECT_EQ(at(h, 0, "DTYSNO").toString(), QString());
    EXPECT_EQ(at(h, 0, "HMNY").toDouble(), 0.0);
    EXPECT_EQ(at(h, 0, "MISU").toDouble(), 0.0);
    const DbResult l = rows(QStringLiteral("select UNIT, TG, ORDERF from DutySlst where SCD=") +
                            QString::number(r.fcd) + QStringLiteral(" order by ORDERF"));
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(at(l, 0, "UNIT").toString(), QStringLiteral("EA"));
    EXPECT_EQ(at(l, 0, "TG").toInt(), together ? 0 : 1);
    EXPECT_EQ(at(l, 1, "ORDERF").toInt(), 30);
  }
}

// LineIsWritten decides which rows count. A remark and date alone, or an item made only of spaces,
// do not count. A quantity with a unit price counts even when the amount is not positive.
TEST(LineEmptiness, WhatCountsAsAWrittenLine) {
  Document d(DocumentKind::TaxInvoice);
  d.setLine(0, DocumentLine{});  // empty
  DocumentLine remarkOnly;
  remarkOnly.remark = QStringLiteral("비고만");
  remarkOnly.date = QStringLiteral("03/01");
  d.setLine(1, remarkOnly);  // remark and date are not counted
  DocumentLine blanks;
  blanks.item = QStringLiteral("   ");
  DocumentLine opposite;  // amounts that add up to 0 still count
  opposite.quantity = QStringLiteral("1");
  opposite.unitPrice = Money::FromWon(-1);
  d.setLine(2, blanks);
  d.setLine(3, opposite);
  EXPECT_FALSE(LineIsWritten(d, 0));
  EXPECT_FALSE(LineIsWritten(d, 1));
  EXPECT_FALSE(LineIsWritten(d, 2));
  EXPECT_TRUE(LineIsWritten(d, 3));

  // Whether a lone unit counts depends on the document's kind, so the same line is checked on both
  // pages.
  Document s(DocumentKind::Statement);
  DocumentLine unitOnly;
  unitOnly.unit = QStringLiteral("EA");
  s.setLine(5, unitOnly);
  EXPECT_TRUE(LineIsWritten(s, 5));  // the unit counts on the statement page
  d.setLine(0, unitOnly);
  EXPECT_FALSE(LineIsWritten(d, 0));  // but not on the tax invoice page
}

// Row index 2 is the only written line; the remark on row 0 alone is not stored, and the kept
// line's ORDERF stays 3 instead of being renumbered to 1.
TEST_F(DocumentStoreTest, OnlyRowThreeFilledKeepsItsOrderNumber) {
  Document d(DocumentKind::TaxInvoice);
  ASSERT_TRUE(d.enterCell(2, 1, QStringLiteral("셋째")));
  ASSERT_TRUE(d.enterCell(2, 5, QStringLiteral("3000")));
  ASSERT_TRUE(d.enterCell(0, 7, QStringLiteral("비고만")));
  ASSERT_EQ(store(d, {StoreMode::New, 0, 1}).outcome, StoreOutcome::Stored);
  const DbResult l = rows(kLineColumns);
  ASSERT_EQ(l.rows.size(), 1u);
  EXPECT_EQ(at(l, 0, "ORDERF").toInt(), 3);
}

// An item with no supply value leaves nothing to store, so no header is written and the fixed
// message is shown once.
TEST_F(DocumentStoreTest, NothingToStoreWithoutASupplyValue) {
  Document d(DocumentKind::TaxInvoice);
  ASSERT_TRUE(d.enterCell(0, 1, QStringLiteral("품명만")));
  EXPECT_EQ(store(d, {StoreMode::New, 0, 1}).outcome, StoreOutcome::NothingToStore);
  EXPECT_EQ(ui.messageTexts(), QStringList{kNothingToStoreText});
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 0);
}

// Stores three lines, reopens them as the editor does, deletes the middle line and stores over the
// same FCD.
TEST_F(DocumentStoreTest, ChangingThreeLinesToTwoReplacesTheLines) {
  Document d = SalesInvoice();
  ASSERT_TRUE(d.enterCell(2, 1, QStringLiteral("지우개")));
  ASSERT_TRUE(d.enterCell(2, 5, QStringLiteral("500")));
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;
  // Supply is 4,500 + 10,000 + 500 = 15,000, which the read-back total must match.
  ASSERT_EQ(count(QStringLiteral("select count(*) from DutySlst")), 3);

  // Read back as the editor does, drop line 2, store over it.
  StoredHeader h;
  ASSERT_TRUE(ReadStoredHeader(db(), fcd, &h));
  Document e(DocumentKind::TaxInvoice);
  // PutStoredLines fills the editor's rows from the stored lines, and recalculate(false) rebuilds
  // the totals that supplyTotal reports.
  PutStoredLines(e, h, ReadStoredLines(db(), fcd));
  e.recalculate(false);
  EXPECT_EQ(e.supplyTotal(), Money::FromWon(15000));
  // The stored 2026.03.14 comes back in the typed form, 03/14, so a round trip keeps the line
  // dates.
  EXPECT_EQ(e.line(0).date, QStringLiteral("03/14"));
  EXPECT_EQ(e.line(0).quantity, QStringLiteral("3"));
  // The receiver, date, title and partner code are copied from the stored header here, as the
  // editor does.
  e.receiver = StoredPartner(h);
  e.date = h.mday;
  e.title = h.etc;
  e.partnerCode = h.mcd;
  // Deleting row 1 moves 지우개 up, so after the store it holds ORDERF 2 and COST becomes 4,500 + 500
  // = 5,000.
  e.deleteLine(1);
  const StoreResult r = store(e, {StoreMode::Change, fcd, 1});
  ASSERT_EQ(r.outcome, StoreOutcome::Stored);
  EXPECT_EQ(r.fcd, fcd);
  // Change rewrites the one header in place: there is still one DutyFlst row, under the same FCD.
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 1);
  const DbResult l = rows(kLineColumns);
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(at(l, 0, "NAME").toString(), QStringLiteral("볼펜"));
  EXPECT_EQ(at(l, 1, "NAME").toString(), QStringLiteral("지우개"));
  EXPECT_EQ(at(l, 1, "ORDERF").toInt(), 2);
  const DbResult hh = rows(kHeaderColumns);
  EXPECT_EQ(at(hh, 0, "COST").toDouble(), 5000.0);
  EXPECT_EQ(at(hh, 0, "NSANGHO").toString(), QStringLiteral("가나다물산(주)"));
}

// AsNew stores a copy under the next number and leaves the original; every header column except
// FCD must match between the two rows.
TEST_F(DocumentStoreTest, StoreAsNewKeepsTheOriginal) {
  Document d = SalesInvoice();
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;
  const StoreResult r = store(d, {StoreMode::AsNew, fcd, 1});
  ASSERT_EQ(r.outcome, StoreOutcome::Stored);
  EXPECT_EQ(r.fcd, fcd + 1);
  const DbResult h = rows(kHeaderColumns);
  ASSERT_EQ(h.rows.size(), 2u);
  for (int c = 0; c < h.columns.size(); ++c) {
    if (h.columns.at(c).name != QStringLiteral("FCD")) {
      EXPECT_EQ(h.rows[0][c], h.rows[1][c]) << h.columns.at(c).name.toStdString();
    }
  }
  // The copy gets its own two lines under the new number.
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst where SCD=") + QString::number(fcd + 1)), 2);
}

// A statement with six lines, opened on the tax invoice page, shows as one summary line. Storing
// it back must keep the six stored lines rather than replace them with the summary.
TEST_F(DocumentStoreTest, SummaryViewKeepsTheStoredLines) {
  Document d(DocumentKind::Statement);
  for (int row = 0; row < 6; ++row) {
    ASSERT_TRUE(d.enterCell(row, 1, QStringLiteral("품목%1").arg(row + 1)));
    ASSERT_TRUE(d.enterCell(row, 6, QStringLiteral("1000")));
  }
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;

  // Opened on the tax invoice page: one summary line.
  StoredHeader h;
  ASSERT_TRUE(ReadStoredHeader(db(), fcd, &h));
  Document e(DocumentKind::TaxInvoice);
  PutStoredLines(e, h, ReadStoredLines(db(), fcd));
  e.recalculate(false);
  // summarizedLineCount records how many stored lines the summary stands for, and the supply is
  // their sum, 6 × 1,000.
  EXPECT_EQ(e.summarizedLineCount, 6);
  EXPECT_EQ(e.line(0).item, QStringLiteral("품목1 -외 6종-"));
  EXPECT_EQ(e.supplyTotal(), Money::FromWon(6000));
  e.title = QStringLiteral("바뀐 제목");
  // A partner picked and the issued-together mark set: the kept lines follow the header.
  e.partnerCode = 9;
  e.issuedTogether = true;

  ASSERT_EQ(store(e, {StoreMode::Change, fcd, 1}).outcome, StoreOutcome::Stored);
  EXPECT_EQ(rows(QStringLiteral("select ETC from DutyFlst")).rows.at(0).at(0).toString(), QStringLiteral("바뀐 제목"));
  // Only the header came from the editor. The six lines stay, now carrying partner code 9, TG 0
  // for issued together, and HCD 1.
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst where SCD=") + QString::number(fcd)), 6);
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst where MCD=9 and TG=0 and HCD=1 and SCD=") +
                  QString::number(fcd)),
            6);
  e.partnerCode = 0;
  e.issuedTogether = false;

  // With the mark cleared, AsNew copies the six kept lines to the new number as tax invoice lines
  // with TG 2, and leaves the original's six in place.
  const StoreResult copy = store(e, {StoreMode::AsNew, fcd, 1});
  ASSERT_EQ(copy.outcome, StoreOutcome::Stored);
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst where SCD=") + QString::number(copy.fcd)), 6);
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst where SCD=") + QString::number(fcd)), 6);
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst where SCD=") + QString::number(copy.fcd) +
                  QStringLiteral(" and TG=2")),
            6);
}

// Kept lines are rewritten with the year of the header's current date while their month and day
// stay: changing the date to 2025.12.31 turns 2026.03.10 into 2025.03.10.
TEST_F(DocumentStoreTest, SummaryViewGivesTheKeptLinesTheHeadersYear) {
  Document d(DocumentKind::TaxInvoice);
  d.date = QStringLiteral("2026.03.15");
  for (int row = 0; row < 4; ++row) {
    ASSERT_TRUE(d.enterCell(row, 0, QStringLiteral("03/%1").arg(row + 10)));
    ASSERT_TRUE(d.enterCell(row, 1, QStringLiteral("품목%1").arg(row + 1)));
    ASSERT_TRUE(d.enterCell(row, 5, QStringLiteral("1000")));
  }
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;
  // A fifth line without a date, as a statement may store it.
  db().execute(QStringLiteral("insert into DutySlst (HCD, SCD, MDAY, NAME, MMNY, VAT, TAG, TG, ORDERF) "
                              "values (1, :SCD, '2026.', '품목5', 1000, 100, 'S', 2, 5)"),
               {{QStringLiteral("SCD"), fcd}});
  db().commit();

  StoredHeader h;
  ASSERT_TRUE(ReadStoredHeader(db(), fcd, &h));
  Document e(DocumentKind::TaxInvoice);
  PutStoredLines(e, h, ReadStoredLines(db(), fcd));
  e.recalculate(false);
  ASSERT_EQ(e.summarizedLineCount, 5);
  e.date = QStringLiteral("2025.12.31");
  ASSERT_EQ(store(e, {StoreMode::Change, fcd, 1}).outcome, StoreOutcome::Stored);
  const QString days = QStringLiteral("select MDAY from DutySlst where SCD=%1 order by ORDERF");
  QStringList got;
  for (const auto& r : rows(days.arg(fcd)).rows) got << r.at(0).toString();
  const QStringList want{QStringLiteral("2025.03.10"), QStringLiteral("2025.03.11"), QStringLiteral("2025.03.12"),
                         QStringLiteral("2025.03.13"), QStringLiteral("2025.")};
  EXPECT_EQ(got, want);

  e.date = QStringLiteral("2024.01.02");
  // AsNew applies the same rule to the copy: 2024.01.02 gives 2024.03.10 for the first line and
  // 2024. for the undated one.
  const StoreResult copy = store(e, {StoreMode::AsNew, fcd, 1});
  ASSERT_EQ(copy.outcome, StoreOutcome::Stored);
  got.clear();
  for (const auto& r : rows(days.arg(copy.fcd)).rows) got << r.at(0).toString();
  EXPECT_EQ(got.first(), QStringLiteral("2024.03.10"));
  EXPECT_EQ(got.last(), QStringLiteral("2024."));
}

// With the fixture set to fail on lines named BOOM, the store must fail as a whole and report once
// under the store caption.
TEST_F(DocumentStoreTest, DatabaseFailureLeavesNothingHalfWritten) {
  failLinesNamedBoom();
  Document d = SalesInvoice();
  // Row 1's item is replaced by BOOM, the name the fixture fails on.
  ASSERT_TRUE(d.enterCell(1, 1, QStringLiteral("BOOM")));
  const StoreResult r = store(d, {StoreMode::New, 0, 1});
  EXPECT_EQ(r.outcome, StoreOutcome::Failed);
  // The number that was never committed is not handed to the ledger.
  EXPECT_EQ(r.fcd, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("저장실패"));
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("저장에 실패했습니다. 다시 시도해 주세요."));
  // Both tables stay empty, so no part of the document remains.
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst")), 0);

  // An update that fails keeps the stored header and lines.
  ui.clear();
  Document good = SalesInvoice();
  const int fcd = store(good, {StoreMode::New, 0, 1}).fcd;
  good.title = QStringLiteral("바꿈");
  ASSERT_TRUE(good.enterCell(0, 1, QStringLiteral("BOOM")));
  // A failed Change shows the change caption, not the store one, and leaves the previous title and
  // both lines as they were.
  EXPECT_EQ(store(good, {StoreMode::Change, fcd, 1}).outcome, StoreOutcome::Failed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("수정실패"));
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("수정에 실패했습니다. 다시 시도해 주세요."));
  EXPECT_EQ(rows(QStringLiteral("select ETC from DutyFlst")).rows.at(0).at(0).toString(), QStringLiteral("볼펜외 1종"));
  const DbResult l = rows(kLineColumns);
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(at(l, 0, "NAME").toString(), QStringLiteral("볼펜"));
}

// Texts are normalized before storing. A character that the database code page cannot hold refuses
// the store, with a message naming the field and the character.
TEST_F(DocumentStoreTest, TextsAreStoredComposedAndWhatTheCodePageCannotHoldIsRefused) {
  // Decomposed Hangul and a no-break space are stored as the syllables and a space.
  Document d = SalesInvoice();
  // Jamo for 가 and 나, a no-break space and two syllables; the stored value must be the composed
  // syllables with a plain space.
  d.receiver.tradeName = QString::fromUtf16(u"\u1100\u1161\u1102\u1161\u00A0\uC0C1\uC0AC");  // 가나 상사
  ASSERT_EQ(store(d, {StoreMode::New, 0, 1}).outcome, StoreOutcome::Stored);
  EXPECT_EQ(rows(QStringLiteral("select NSANGHO from DutyFlst")).rows.at(0).at(0).toString(),
            QStringLiteral("가나 상사"));
  EXPECT_TRUE(ui.messageTexts().isEmpty());

  // Each case spoils one field of a good invoice and gives the field label and the character the
  // message must quote.
  struct Case {
    void (*spoil)(Document&);
    const char* field;
    const char* character;
  };
  const Case cases[] = {
      {[](Document& x) { x.receiver.tradeName = QStringLiteral("Café"); }, "공급받는자 상호", "é"},
      {[](Document& x) { x.title = QStringLiteral("주문 😀"); }, "제목", "😀"},
      {[](Document& x) { EXPECT_TRUE(x.enterCell(1, 7, QStringLiteral("ñ"))); }, "2번째 줄 비고", "ñ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ui.clear();
    Document e = SalesInvoice();
    c.spoil(e);
    // Refused means nothing is written, so the counts stay at the one header and two lines from
    // the first store above.
    EXPECT_EQ(store(e, {StoreMode::New, 0, 1}).outcome, StoreOutcome::Refused);
    ASSERT_EQ(ui.messageTexts().size(), 1);
    EXPECT_TRUE(ui.messageTexts()[0].startsWith(QString::fromUtf8(c.field) +
                                                QStringLiteral("에 저장할 수 없는 문자 \"") +
                                                QString::fromUtf8(c.character) + QLatin1Char('"')))
        << ui.messageTexts()[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst")), 2);
  }
  // Registering the partner refuses it too.
  ui.clear();
  Document e = SalesInvoice();
  // The same character check applies to registerPartner, and no customer row is added.
  e.receiver.address = QStringLiteral("Rua São 1");
  EXPECT_EQ(registerPartner(e, 1), RegisterOutcome::Refused);
  EXPECT_EQ(ui.messageTexts().size(), 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from customer where BSINSNO='220-81-62517'")), 0);
}

// A Change whose FCD no longer exists fails with the change caption and does not insert the
// document anew.
TEST_F(DocumentStoreTest, AChangeOfADocumentThatIsGoneWritesNothing) {
  Document d = SalesInvoice();
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;
  // Deleted meanwhile (another window): header and lines.
  db().execute(QStringLiteral("delete from DutySlst where SCD=:F"), {{QStringLiteral("F"), fcd}});
  db().execute(QStringLiteral("delete from DutyFlst where FCD=:F"), {{QStringLiteral("F"), fcd}});
  db().commit();
  const StoreResult r = store(d, {StoreMode::Change, fcd, 1});
  EXPECT_EQ(r.outcome, StoreOutcome::Failed);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("수정실패"));
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst")), 0);
}

// The 13-character number is cut to 12 before the duplicate check, so the check and the stored row
// use the same value.
TEST_F(DocumentStoreTest, APartnerNumberLongerThanItsColumnIsCheckedAsItWillBeStored) {
  Document d = SalesInvoice();
  d.receiver.number = QStringLiteral("220-81-625170");  // one digit too many for the 12-byte column
  EXPECT_EQ(registerPartner(d, 1), RegisterOutcome::Registered)
      << ui.messageTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(count(QStringLiteral("select count(*) from customer where BSINSNO='220-81-62517'")), 1);
  // Registered again: the stored number is found.
  ui.clear();
  // The second registration compares the cut number with the stored one and finds it.
  EXPECT_EQ(registerPartner(d, 1), RegisterOutcome::Refused);
  EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("이미 등록되어있는 사업자번호입니다.")});
}

// The checks run in order, each refusal giving one message: an individual's number, a number that
// is only dashes, and a blank trade name.
TEST_F(DocumentStoreTest, PartnerRegistrationChecks) {
  Document d = SalesInvoice();
  d.partnerType = PartyType::Individual;
  EXPECT_EQ(registerPartner(d, 1), RegisterOutcome::Refused);
  d.partnerType = PartyType::Business;
  // A number made only of dashes counts as not entered.
  d.receiver.number = QStringLiteral("--");
  EXPECT_EQ(registerPartner(d, 1), RegisterOutcome::Refused);
  d.receiver.number = QStringLiteral("220-81-62517");
  d.receiver.tradeName = QStringLiteral("  ");
  EXPECT_EQ(registerPartner(d, 1), RegisterOutcome::Refused);
  EXPECT_EQ(ui.messageTexts(), (QStringList{QStringLiteral("주민등록No로 거래처등록을 할 수 없습니다."),
                                            QStringLiteral("사업자번호가 입력되지 않았습니다."),
                                            QStringLiteral("업체명이 입력되지 않았습니다.")}));
  ui.clear();
  // The apostrophe in the name must reach the customer row unchanged.
  d.receiver.tradeName = QStringLiteral("O'Neil 상사");
  const int before = count(QStringLiteral("select count(*) from customer"));
  // count() is used here to read the largest MCD, because the new partner must get the next one.
  const int maxMcd = count(QStringLiteral("select coalesce(max(MCD), 0) from customer"));
  EXPECT_EQ(registerPartner(d, 2), RegisterOutcome::Registered);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("등록완료"));
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("거래업체관리에 자료등록을 완료했습니다."));
  EXPECT_EQ(count(QStringLiteral("select count(*) from customer")), before + 1);
  const DbResult c =
      rows(QStringLiteral("select HCD, GUBN, NSANGHO, NNAME, BSINSNO, NUPTEA, NUPJNG, ADDR, TAG, MCD, CTG "
                          "from customer where BSINSNO='220-81-62517'"));
  ASSERT_EQ(c.rows.size(), 1u);
  // HCD comes from registerPartner's second argument, 2 here; GUBN reads 매출 for this sales
  // document.
  EXPECT_EQ(at(c, 0, "HCD").toInt(), 2);
  EXPECT_EQ(at(c, 0, "GUBN").toString(), QStringLiteral("매출"));
  EXPECT_EQ(at(c, 0, "NSANGHO").toString(), QStringLiteral("O'Neil 상사"));
  EXPECT_EQ(at(c, 0, "NNAME").toString(), QStringLiteral("김철수"));
  EXPECT_EQ(at(c, 0, "NUPJNG").toString(), QStringLiteral("문구"));
  EXPECT_EQ(at(c, 0, "ADDR").toString(), QStringLiteral("서울시 강남구 1"));
  EXPECT_EQ(at(c, 0, "TAG").toString(), QStringLiteral("C"));
  // The new MCD is one above the largest before registering.
  EXPECT_EQ(at(c, 0, "MCD").toInt(), maxMcd + 1);
  EXPECT_EQ(at(c, 0, "CTG").toInt(), 2);
  EXPECT_EQ(d.partnerCode, 7);  // the open document keeps its partner code

  ui.clear();
  // A second registration with the same number is refused and adds no row, so the count stays at
  // before + 1.
  EXPECT_EQ(registerPartner(d, 1), RegisterOutcome::Refused);
  EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("이미 등록되어있는 사업자번호입니다.")});
  EXPECT_EQ(count(QStringLiteral("select count(*) from customer")), before + 1);
}

// A stored kind, direction or party type that no code names (a row written
// by hand or by another program) is refused with a reason naming the
// document and the column, never read as some other document; every code
// that is one reads back as itself, an empty column as 0.
TEST_F(DocumentStoreTest, StoredCodesOutsideTheirEnumsAreRefusedWhenRead) {
  // Each case writes a raw header with a given GCD, TG and NNEW and then reads it back.
  struct Case {
    const char* what;
    QVariant gcd, tg, nnew;
    const char* refused;  // the column named in the refusal; null when read
  };
  // A null QVariant stores an empty column. It reads as 0 for TG and NNEW but is refused for GCD.
  const Case cases[] = {
      {"every code", 1, 0, 1, nullptr},
      {"sales tax invoice", 3, 2, 0, nullptr},
      {"empty kind and party", 3, QVariant(), QVariant(), nullptr},
      {"direction 2", 2, 2, 0, "GCD"},
      {"direction 0", 0, 2, 0, "GCD"},
      {"empty direction", QVariant(), 2, 0, "GCD"},
      {"kind 3", 3, 3, 0, "TG"},
      {"kind -1", 1, -1, 0, "TG"},
      {"party 2", 3, 2, 2, "NNEW"},
  };
  // Each case gets its own FCD from 101 up, so no read sees an earlier case's row.
  int fcd = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++fcd;
    db().execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, GCD, TG, NNEW) "
                                "values (1, :FCD, '2026.03.15', :GCD, :TG, :NNEW)"),
                 {{"FCD", fcd}, {"GCD", c.gcd}, {"TG", c.tg}, {"NNEW", c.nnew}});
    StoredHeader h;
    // Accepted codes must read back as the same integers.
    if (!c.refused) {
      ASSERT_TRUE(ReadStoredHeader(db(), fcd, &h));
      EXPECT_EQ(int(h.gcd), c.gcd.toInt());
      EXPECT_EQ(int(h.tg), c.tg.toInt());
      EXPECT_EQ(int(h.nnew), c.nnew.toInt());
      continue;
    }
    // A refusal comes as a thrown DbError whose message starts with the document number and the
    // column name.
    try {
      ReadStoredHeader(db(), fcd, &h);
      ADD_FAILURE() << "read without a refusal";
    } catch (const DbError& e) {
      EXPECT_TRUE(
          e.message().startsWith(QStringLiteral("문서 번호 %1의 %2 값").arg(fcd).arg(QString::fromLatin1(c.refused))))
          << e.message().toStdString();
    }
  }
}

}  // namespace
