/*
 * Checks that LoadStoredDocument rebuilds a tax invoice saved through StoreDocument as the editor
 * would show it. The sides come from the trade direction. In a sales document the own company,
 * read from the settings, is the supplier and the stored partner is the receiver; in a purchase
 * the two sides swap. A purchase with five stored lines reads back as one summary line whose
 * totals still include every stored line. An unknown header key makes the load return false.
 */
#include "documents/stored_document.h"

#include <gtest/gtest.h>

#include "common/settings_keys.h"
#include "documents/document_store.h"
#include "tests/documents/store_flow_fixture.h"

namespace {

// Line r has quantity 2, price 1000(r+1), supply 2000(r+1) and tax 200(r+1). The whole grand total
// is put on the cheque part, so the payment split can be compared after the round trip.
Document Written(TradeDirection direction, int lines) {
  Document d(DocumentKind::TaxInvoice);
  d.direction = direction;
  d.date = QStringLiteral("2025.11.03");
  d.title = QStringLiteral("사무용품");
  PartyBlock partner{QStringLiteral("220-81-62517"), QStringLiteral("가나다물산"),
                     QStringLiteral("김철수"),       QStringLiteral("부산시 해운대구 1"),
                     QStringLiteral("제조"),         QStringLiteral("부품"),
                     QStringLiteral("051-123-4567"), QString()};
  (direction == TradeDirection::Sales ? d.receiver : d.supplier) = partner;
  d.bookNumber = 4;
  d.issueNumber = 9;
  d.serial = QStringLiteral("01-0002");
  d.remark = QStringLiteral("월말 정산");
  d.receipt = false;
  for (int r = 0; r < lines; ++r) {
    DocumentLine l;
    l.date = QStringLiteral("11/03");
    l.item = QStringLiteral("품목%1").arg(r + 1);
    l.quantity = QStringLiteral("2");
    l.unitPrice = Money::FromWon(1000 * (r + 1));
    l.supply = Money::FromWon(2000 * (r + 1));
    l.tax = Money::FromWon(200 * (r + 1));
    d.setLine(r, l);
  }
  d.recalculate(false);
  EXPECT_TRUE(d.setPayment(PaymentSplit::Cheque, PlainWonText(d.grandTotal())));
  return d;
}

}  // namespace

TEST_F(DocumentStoreTest, StoredDocumentReadsAsTheEditorShowsIt) {
  cfg::Write(cfg::fSangho, QStringLiteral("우리상사"));
  cfg::Write(cfg::fSaNo, QStringLiteral("123-45-67890"));
  cfg::Write(cfg::fName, QStringLiteral("홍길동"));

  // A sales document: own company as supplier, the stored partner as receiver.
  Document sales = Written(TradeDirection::Sales, 3);
  // The returned fcd is the key of the stored header, used to load the document back.
  const int salesFcd = store(sales, {StoreMode::New, 0, 1}).fcd;
  Document read;
  ASSERT_TRUE(LoadStoredDocument(db(), salesFcd, DocumentKind::TaxInvoice, &read));
  EXPECT_EQ(read.direction, TradeDirection::Sales);
  EXPECT_EQ(read.supplier.tradeName, "우리상사");
  EXPECT_EQ(read.supplier.number, "123-45-67890");
  EXPECT_EQ(read.supplier.representative, "홍길동");
  EXPECT_EQ(read.receiver.tradeName, "가나다물산");
  EXPECT_EQ(read.receiver.number, "220-81-62517");
  EXPECT_EQ(read.date, "2025.11.03");
  EXPECT_EQ(read.bookNumber, 4);
  EXPECT_EQ(read.issueNumber, 9);
  EXPECT_EQ(read.serial, "01-0002");
  EXPECT_EQ(read.remark, "월말 정산");
  EXPECT_FALSE(read.receipt);
  EXPECT_EQ(read.payment(), sales.payment());
  EXPECT_EQ(read.grandTotal(), sales.grandTotal());
  EXPECT_EQ(read.digitBoxes().supply, sales.digitBoxes().supply);
  EXPECT_EQ(read.line(2).item, "품목3");
  EXPECT_EQ(read.line(2).supply, Money::FromWon(6000));
  // A freshly loaded document counts as unchanged.
  EXPECT_FALSE(read.documentChanged);

  // A purchase with five lines: the partner supplies, the own company
  // receives, and the tax invoice page shows the one summary line.
  Document purchase = Written(TradeDirection::Purchase, 4);
  DocumentLine fifth = purchase.line(3);
  const int purchaseFcd = store(purchase, {StoreMode::New, 0, 1}).fcd;
  db().rollback();
  // A fifth line goes straight into DutySlst. The header's COST and VAT are raised by the same 500
  // and 50, so header and lines stay in agreement.
  db().execute(QStringLiteral("insert into DutySlst (HCD, SCD, MDAY, NAME, INO, COST, MMNY, VAT, TG, ORDERF) "
                              "values (1, :SCD, '2025.11.03', '추가', 1, 500, 500, 50, 2, 5)"),
               {{QStringLiteral("SCD"), purchaseFcd}});
  db().execute(QStringLiteral("update DutyFlst set COST = COST + 500, VAT = VAT + 50 where FCD = :FCD"),
               {{QStringLiteral("FCD"), purchaseFcd}});
  db().commit();
  ASSERT_TRUE(LoadStoredDocument(db(), purchaseFcd, DocumentKind::TaxInvoice, &read));
  EXPECT_EQ(read.direction, TradeDirection::Purchase);
  EXPECT_EQ(read.supplier.tradeName, "가나다물산");
  EXPECT_EQ(read.receiver.tradeName, "우리상사");
  // Supply: 2000 + 4000 + 6000 + 8000 + 500 = 20,500. The single summary line names the first item
  // with the count 5, and the rows below it are empty.
  EXPECT_EQ(read.summarizedLineCount, 5);
  EXPECT_EQ(read.line(0).item, "품목1 -외 5종-");
  EXPECT_EQ(read.supplyTotal(), Money::FromWon(20500));
  EXPECT_EQ(read.line(1).item, QString());

  // No header with key 999 exists here, so the load fails.
  EXPECT_FALSE(LoadStoredDocument(db(), 999, DocumentKind::TaxInvoice, &read));
}
