#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "store/fb_database.h"

// Stored documents for the e-tax selection and its upload workbook, written
// straight into DUTYFLST and DUTYSLST. EtaxQuarter: the first quarter of
// 2024 of supplier 1 holds a dozen sales tax invoices (1 to 4 lines,
// business and resident receivers, one already ●, three marked: 1, 2 and 7)
// and, around them, what the list must leave out of that quarter: a
// statement, a purchase, an invoice of another supplier and one of the next
// quarter (marked).

struct EtaxLine {
  QString name;
  QString stan;
  double ino;
  double cost;
  double mmny;
  double vat;
  QString etc;
};

struct EtaxDoc {
  int fcd;
  QString mday;
  int etax = 0;  // -1: NULL
  int tg = 2;    // 0 with a statement, 1 statement, 2 tax invoice
  int gcd = 3;   // 3 sales, 1 purchase
  int hcd = 1;
  int nnew = 0;  // 1: resident number
  QString bsinsno = QStringLiteral("123-45-67890");
  double cost = 100000;
  double vat = 10000;
  int rnchk = 1;  // 1 영수, 0 청구
  int lines = 1;  // generated lines after `items`
  QList<EtaxLine> items = {};
};

inline void AddEtaxDoc(Database& db, const EtaxDoc& d) {
  const QVariant etax = d.etax < 0 ? QVariant() : QVariant(d.etax);
  db.execute(
      QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, NNAME, NUPTEA, NUPJONG, NBSINSNO, NADDR, ETC, "
                     "COST, VAT, MCD, GCD, TAG, TG, RNCHK, DTYETC, NNEW, EMAIL, HMNY, SMNY, AMNY, MISU, ETAX) "
                     "values (:HCD, :FCD, :MDAY, :NSANGHO, :NNAME, :NUPTEA, :NUPJONG, :NBSINSNO, :NADDR, :ETC, "
                     ":COST, :VAT, 0, :GCD, 'F', :TG, :RNCHK, :DTYETC, :NNEW, :EMAIL, :HMNY, 0, 0, 0, :ETAX)"),
      {{QStringLiteral("HCD"), d.hcd},
       {QStringLiteral("FCD"), d.fcd},
       {QStringLiteral("MDAY"), d.mday},
       {QStringLiteral("NSANGHO"), QStringLiteral("받는상사%1").arg(d.fcd)},
       {QStringLiteral("NNAME"), QStringLiteral("대표%1").arg(d.fcd)},
       {QStringLiteral("NUPTEA"), QStringLiteral("도소매")},
       {QStringLiteral("NUPJONG"), QStringLiteral("문구")},
       {QStringLiteral("NBSINSNO"), d.bsinsno},
       {QStringLiteral("NADDR"), QStringLiteral("부산시 중구 %1").arg(d.fcd)},
       {QStringLiteral("ETC"), QStringLiteral("내용%1").arg(d.fcd)},
       {QStringLiteral("COST"), d.cost},
       {QStringLiteral("VAT"), d.vat},
       {QStringLiteral("GCD"), d.gcd},
       {QStringLiteral("TG"), d.tg},
       {QStringLiteral("RNCHK"), d.rnchk},
       {QStringLiteral("DTYETC"), QStringLiteral("비고%1").arg(d.fcd)},
       {QStringLiteral("NNEW"), d.nnew},
       {QStringLiteral("EMAIL"), QStringLiteral("buyer%1@example.com").arg(d.fcd)},
       {QStringLiteral("HMNY"), d.cost + d.vat},
       {QStringLiteral("ETAX"), etax}});
  QList<EtaxLine> items = d.items;
  const int generated = d.lines;
  for (int l = 0; l < generated; ++l)
    items.append({QStringLiteral("품목%1").arg(items.size() + 1), QString(), 1, d.cost / generated, d.cost / generated,
                  d.vat / generated, QString()});
  for (int l = 0; l < items.size(); ++l) {
    const EtaxLine& x = items[l];
    db.execute(QStringLiteral("insert into DUTYSLST (HCD, SCD, MDAY, NAME, STAN, UNIT, INO, COST, VAT, MMNY, ETC, "
                              "MCD, TAG, TG, ORDERF) values (:HCD, :SCD, :MDAY, :NAME, :STAN, '', :INO, :COST, "
                              ":VAT, :MMNY, :ETC, 0, 'F', :TG, :ORDERF)"),
               {{QStringLiteral("HCD"), d.hcd},
                {QStringLiteral("SCD"), d.fcd},
                {QStringLiteral("MDAY"), d.mday},
                {QStringLiteral("NAME"), x.name},
                {QStringLiteral("STAN"), x.stan},
                {QStringLiteral("INO"), x.ino},
                {QStringLiteral("COST"), x.cost},
                {QStringLiteral("VAT"), x.vat},
                {QStringLiteral("MMNY"), x.mmny},
                {QStringLiteral("ETC"), x.etc},
                {QStringLiteral("TG"), d.tg},
                {QStringLiteral("ORDERF"), l + 1}});
  }
  db.commit();
}

inline void AddEtaxQuarter(Database& db) {
  // Four lines, a business receiver, marked, paid (영수).
  AddEtaxDoc(
      db, {.fcd = 1,
           .mday = QStringLiteral("2024.01.05"),
           .etax = 1,
           .cost = 1234000,
           .vat = 123400,
           .lines = 0,
           .items = {{QStringLiteral("복사용지 A4"), QStringLiteral("80g"), 10, 25000, 250000, 25000, QString()},
                     {QStringLiteral("토너"), QStringLiteral("BK-01"), 0, 0, 500000, 50000, QStringLiteral("반품분")},
                     {QStringLiteral("볼펜"), QString(), 2.5, 1200, 3000, 300, QStringLiteral("123")},
                     {QStringLiteral("파일"), QStringLiteral("A4/30"), 481, 1000, 481000, 48100, QString()}}});
  // A resident receiver, no tax, 청구, marked.
  AddEtaxDoc(db, {.fcd = 2,
                  .mday = QStringLiteral("2024.02.10"),
                  .etax = 1,
                  .nnew = 1,
                  .bsinsno = QStringLiteral("P8001011234567"),
                  .cost = 50000,
                  .vat = 0,
                  .rnchk = 0});
  AddEtaxDoc(db, {.fcd = 3, .mday = QStringLiteral("2024.01.20"), .etax = 2, .lines = 2});  // ● already
  AddEtaxDoc(db, {.fcd = 4, .mday = QStringLiteral("2024.03.31"), .lines = 3});
  AddEtaxDoc(db, {.fcd = 5, .mday = QStringLiteral("2024.01.01"), .etax = -1});           // no mark at all
  AddEtaxDoc(db, {.fcd = 6, .mday = QStringLiteral("2024.02.29"), .tg = 0, .lines = 2});  // with a statement
  AddEtaxDoc(db, {.fcd = 7, .mday = QStringLiteral("2024.03.02"), .etax = 1, .lines = 4});
  AddEtaxDoc(db, {.fcd = 8, .mday = QStringLiteral("2024.03.02")});
  AddEtaxDoc(db, {.fcd = 9,
                  .mday = QStringLiteral("2024.01.15"),
                  .nnew = 1,
                  .bsinsno = QStringLiteral("P7502022345678"),
                  .lines = 2});
  AddEtaxDoc(db, {.fcd = 10, .mday = QStringLiteral("2024.02.01"), .lines = 3});
  AddEtaxDoc(db, {.fcd = 11, .mday = QStringLiteral("2024.03.15")});
  AddEtaxDoc(db, {.fcd = 12, .mday = QStringLiteral("2024.02.20"), .lines = 2});
  // Never listed in this quarter.
  AddEtaxDoc(db, {.fcd = 20, .mday = QStringLiteral("2024.02.02"), .etax = 1, .tg = 1});   // a statement
  AddEtaxDoc(db, {.fcd = 21, .mday = QStringLiteral("2024.02.03"), .etax = 1, .gcd = 1});  // a purchase
  AddEtaxDoc(db, {.fcd = 22, .mday = QStringLiteral("2024.02.04"), .etax = 1, .hcd = 2});  // another supplier
  AddEtaxDoc(db, {.fcd = 23, .mday = QStringLiteral("2024.04.01"), .etax = 1});            // the next quarter
}
