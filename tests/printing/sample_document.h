/*
 * Builds the sample documents that the printing tests and fixtures print: a filled tax invoice, a
 * transaction statement of n lines, and a quotation. The first two enter texts with setCell,
 * quantities and prices with enterCell on the kind's LineColumn, and payments with setPayment, so
 * the printed amounts, tax and totals are the ones the document computes. The quotation's lines
 * are written field by field, and recalculate() then derives its figures. Tests compare printed
 * output with the values fixed here, so changing one changes their expectations.
 */
#pragma once
#include <QDate>
#include <iterator>

#include "documents/document.h"
#include "documents/quotation.h"

// A tax invoice as a user writes it: both party blocks, three lines, a
// remark, numbering, serial, payment split. (The benchmark prints it too.)
inline Document SampleTaxInvoice() {
  Document d(DocumentKind::TaxInvoice);
  d.direction = TradeDirection::Sales;
  d.date = QStringLiteral("2024.03.14");
  d.supplier = PartyBlock{QStringLiteral("123-45-67890"),
                          QStringLiteral("(주)한빛문구"),
                          QStringLiteral("이한빛"),
                          QStringLiteral("서울특별시 중구 을지로 100 한빛빌딩 3층"),
                          QStringLiteral("도소매"),
                          QStringLiteral("문구 사무용품"),
                          QString(),
                          QString()};
  d.receiver = PartyBlock{QStringLiteral("220-81-62517"),
                          QStringLiteral("가나다물산"),
                          QStringLiteral("김철수"),
                          QStringLiteral("부산광역시 해운대구 센텀중앙로 55"),
                          QStringLiteral("제조"),
                          QStringLiteral("전자부품"),
                          QString(),
                          QString()};
  // The form test expects 3 and 27 in the invoice's number boxes; the exempt test clears the
  // serial to check that the serial boxes come out empty.
  d.bookNumber = 3;
  d.issueNumber = 27;
  d.serial = QStringLiteral("12-3456");
  d.remark = QStringLiteral("3월분 납품");
  struct Row {
    const char* date;
    const char* item;
    const char* standard;
    const char* quantity;
    const char* price;
    const char* remark;
  };
  const Row rows[] = {
      {"03/14", "볼펜", "0.5mm", "30", "1500", "흑색"},
      {"03/14", "복사용지", "A4 80g", "12", "23000", ""},
      {"03/15", "파일철", "", "7", "4200", "청색"},
  };
  for (int r = 0; r < 3; ++r) {
    // Texts that every cell takes; the tests check what comes out.
    (void)d.setCell(r, LineField::Date, QString::fromUtf8(rows[r].date));
    (void)d.setCell(r, LineField::Item, QString::fromUtf8(rows[r].item));
    (void)d.setCell(r, LineField::Standard, QString::fromUtf8(rows[r].standard));
    (void)d.setCell(r, LineField::Remark, QString::fromUtf8(rows[r].remark));
    (void)d.enterCell(r, LineColumn(DocumentKind::TaxInvoice, LineField::Quantity),
                      QString::fromUtf8(rows[r].quantity));
    (void)d.enterCell(r, LineColumn(DocumentKind::TaxInvoice, LineField::UnitPrice), QString::fromUtf8(rows[r].price));
  }
  // 45,000 + 276,000 + 29,400 = 350,400 supply, 35,040 tax, 385,440 total.
  (void)d.setPayment(PaymentSplit::Cash, QStringLiteral("300000"));
  (void)d.setPayment(PaymentSplit::Credit, QStringLiteral("85440"));
  // Not a receipt, so the invoice prints the (청구) mark; the exempt test sets this to true to get
  // (영수).
  d.receipt = false;
  return d;
}

// A transaction statement of n lines (1 to 30) as a user writes it: both
// party blocks, dated lines with item, standard, unit, quantity and price,
// a remark on every third line.
inline Document SampleStatement(int n) {
  Document d(DocumentKind::Statement);
  d.direction = TradeDirection::Sales;
  d.date = QStringLiteral("2024.03.14");
  d.supplier = PartyBlock{QStringLiteral("123-45-67890"),
                          QStringLiteral("(주)한빛문구"),
                          QStringLiteral("이한빛"),
                          QStringLiteral("서울특별시 중구 을지로 100 한빛빌딩 3층"),
                          QStringLiteral("도소매"),
                          QStringLiteral("문구 사무용품"),
                          QString(),
                          QString()};
  d.receiver = PartyBlock{QStringLiteral("220-81-62517"),
                          QStringLiteral("가나다물산"),
                          QStringLiteral("김철수"),
                          QStringLiteral("부산광역시 해운대구 센텀중앙로 55"),
                          QStringLiteral("제조"),
                          QStringLiteral("전자부품"),
                          QString(),
                          QString()};
  const auto column = [](LineField f) { return LineColumn(DocumentKind::Statement, f); };
  for (int r = 0; r < n; ++r) {
    // Line r + 1: "품목01" …, quantity r + 1, price 1,000 x (r + 1).
    const QString no = QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0'));
    (void)d.setCell(r, LineField::Date, QStringLiteral("03/%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
    (void)d.setCell(r, LineField::Item, QStringLiteral("품목") + no);
    (void)d.setCell(r, LineField::Standard, QStringLiteral("규격") + no);
    (void)d.setCell(r, LineField::Unit, QStringLiteral("EA"));
    if (r % 3 == 0) (void)d.setCell(r, LineField::Remark, QStringLiteral("비고") + no);
    (void)d.enterCell(r, column(LineField::Quantity), QString::number(r + 1));
    (void)d.enterCell(r, column(LineField::UnitPrice), QString::number(1000 * (r + 1)));
  }
  return d;
}

// A quotation as a user writes it: the customer block, both dates, a memo of
// three lines and five lines (a zero quantity among them), fifteen rows left
// empty.
inline Quotation SampleQuotation() {
  Quotation q = Quotation::New(QDate(2024, 3, 14));
  q.customer = QStringLiteral("가나다물산");
  q.contact = QStringLiteral("김철수 과장");
  q.telephone = QStringLiteral("051-123-4567");
  q.address = QStringLiteral("부산광역시 해운대구 센텀중앙로 55");
  q.quoteDate = QStringLiteral("2024.03.14");
  q.deliveryDate = QStringLiteral("2024.04.01");
  q.memo = {QStringLiteral("견적 유효기간: 30일"), QStringLiteral("부가세 별도"),
            QStringLiteral("납품 장소: 본사 창고")};
  struct Row {
    const char* item;
    const char* standard;
    const char* unit;
    const char* quantity;
    qint64 price;
    const char* remark;
  };
  const Row rows[] = {
      {"볼펜 0.5mm 흑색", "12자루/갑", "갑", "10", 6500, "재고"}, {"A4 복사용지", "80g 500매", "권", "25", 5200, ""},
      {"스테이플러", "중형", "개", "3", 12000, "견본"},           {"클립", "33mm", "통", "0", 1500, "추후"},
      {"화이트보드 마커", "4색 세트", "세트", "2.5", 8000, ""},
  };
  // Only the first five entries of q.lines are written, by index, so lines must already hold at
  // least five; the rest stay as New left them.
  for (size_t i = 0; i < std::size(rows); ++i) {
    QuotationLine& l = q.lines[i];
    l.item = QString::fromUtf8(rows[i].item);
    l.standard = QString::fromUtf8(rows[i].standard);
    l.unit = QString::fromUtf8(rows[i].unit);
    // Quantity stays text, so "0" and the fractional "2.5" reach recalculate exactly as typed.
    l.quantity = QString::fromUtf8(rows[i].quantity);
    l.unitPrice = Money::FromWon(rows[i].price);
    l.remark = QString::fromUtf8(rows[i].remark);
  }
  // The fields were set directly, so recalculate runs last to bring the derived figures in line
  // with them.
  q.recalculate();
  return q;
}
