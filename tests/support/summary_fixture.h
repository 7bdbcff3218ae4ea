#pragma once
#include <QString>
#include <QVariant>

#include "store/fb_database.h"

// The documents behind the partner summary tests: supplier 1's tax invoices
// of 2024 2/4 (2024.04.01 - 2024.06.30) in both directions and both kinds
// (0 and 2), business and resident receivers, registered and unregistered
// partners, and what must never count: statements, documents just outside
// the period, another supplier's documents, a resident-number sale without
// tax, a purchase from a resident number.
//
// The figures they make (SummaryFixtureExpected in the store tests):
//   sales rows     " 66-66-66666" 1 doc    100,000 /  10,000  documents' name (the register's number starts with a
//   blank)
//                  "111-11-11111"  3 docs 3,500,000 / 350,000  register's name
//                  "222-22-22222"  3 docs   350,000 /  35,000  documents' first name (two spellings)
//                  "333-33-33333"  1 doc    400,000 /       0  tax 0, still counted
//                  "555-55-55555"  2 docs   200,000 /  20,000  the first of two register rows
//   purchase rows  "111-11-11111"  1 doc    300,000 /  30,000
//                  "444-44-44444"  2 docs 1,000,000 / 100,000  register's name and item, documents' type
//   resident sales 2 receivers (one with both kinds), 4 docs, 650,000 / 65,000

struct SummaryFixtureDoc {
  int fcd;
  int hcd;
  const char* day;
  int gcd;
  int tg;
  int nnew;
  const char* number;
  const char* name;
  double cost;
  double vat;
};

// clang-format off
inline const SummaryFixtureDoc kSummaryFixtureDocs[] = {
    // fcd hcd  day           gcd tg nnew number            name            cost        vat
    {1,  1, "2024.04.01", 3, 2, 0, "111-11-11111",  "문서가나상사",  1000000,  100000},
    {2,  1, "2024.05.15", 3, 0, 0, "111-11-11111",  "문서가나상사",  2000000,  200000},
    {3,  1, "2024.06.30", 3, 2, 0, "111-11-11111",  "문서가나상사",   500000,   50000},
    {4,  1, "2024.05.20", 3, 1, 0, "111-11-11111",  "문서가나상사",     9999,     999},   // statement
    {5,  1, "2024.03.31", 3, 2, 0, "111-11-11111",  "문서가나상사",     7777,     777},   // before
    {6,  1, "2024.07.01", 3, 2, 0, "111-11-11111",  "문서가나상사",     6666,     666},   // after
    {7,  2, "2024.05.01", 3, 2, 0, "111-11-11111",  "문서가나상사",     5555,     555},   // supplier 2
    {8,  1, "2024.04.10", 1, 2, 0, "111-11-11111",  "문서가나상사",   300000,   30000},
    {9,  1, "2024.04.02", 3, 2, 0, "222-22-22222",  "비등록나",       150000,   15000},
    {10, 1, "2024.04.03", 3, 2, 0, "222-22-22222",  "나비등록",       250000,   25000},
    {11, 1, "2024.06.01", 3, 0, 0, "222-22-22222",  "비등록나",       -50000,   -5000},   // a correction
    {12, 1, "2024.04.20", 3, 2, 0, "333-33-33333",  "영세율다",       400000,       0},
    {13, 1, "2024.05.05", 1, 2, 0, "444-44-44444",  "문서라",         800000,   80000},
    {14, 1, "2024.06.05", 1, 0, 0, "444-44-44444",  "문서라",         200000,   20000},
    {15, 1, "2024.04.25", 3, 2, 0, " 66-66-66666", "공백번호",       100000,   10000},
    {16, 1, "2024.04.05", 3, 2, 1, "P8001011234567", "개인갑",        300000,   30000},
    {17, 1, "2024.05.06", 3, 0, 1, "P8001011234567", "개인갑",        200000,   20000},
    {18, 1, "2024.06.07", 3, 2, 1, "P8001011234567", "개인갑",        100000,   10000},
    {19, 1, "2024.05.08", 3, 2, 1, "P9001012345678", "개인을",         50000,    5000},
    {20, 1, "2024.05.09", 3, 2, 1, "P7001013456789", "개인병",         70000,       0},   // no tax
    {21, 1, "2024.05.10", 3, 1, 1, "P9001012345678", "개인을",           999,      99},   // statement
    {22, 1, "2024.07.02", 3, 2, 1, "P9001012345678", "개인을",          4444,     444},   // after
    {23, 1, "2024.05.11", 1, 2, 1, "P6001014567890", "개인정",         60000,    6000},   // purchase, resident
    {24, 2, "2024.05.12", 3, 2, 1, "P8001011234567", "개인갑",          3333,     333},   // supplier 2
    {25, 1, "2024.05.13", 3, 2, 0, "555-55-55555",  "문서오",         120000,   12000},
    {26, 1, "2024.05.14", 3, 0, 0, "555-55-55555",  "문서오",          80000,    8000},
    {27, 1, "2024.06.10", 1, 1, 0, "444-44-44444",  "문서라",           8888,     888},   // statement
    {28, 1, "2024.03.30", 1, 2, 0, "444-44-44444",  "문서라",           2222,     222},   // before
};
// clang-format on

struct SummaryFixturePartner {
  int mcd;
  int hcd;
  const char* number;
  const char* name;
  const char* type;
  const char* item;
};

// clang-format off
inline const SummaryFixturePartner kSummaryFixturePartners[] = {
    {1, 0, "111-11-11111",  "등록가나상사", "등록업태", "등록종목"},
    {2, 1, "444-44-44444",  "등록라",       "",         "등록라종목"},
    {3, 0, " 66-66-66666", "공백등록",     "공백업태", "공백종목"},
    {4, 1, "555-55-55555",  "나등록",       "나업태",   "나종목"},
    {5, 1, "555-55-55555",  "가등록",       "가업태",   "가종목"},
};
// clang-format on

// Writes the documents (type and item are the name + "업태" / "종목") and
// the register rows, and commits.
inline void InsertSummaryFixture(Database& db) {
  for (const SummaryFixtureDoc& d : kSummaryFixtureDocs) {
    const QString name = QString::fromUtf8(d.name);
    db.execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, NUPTEA, NUPJONG, NBSINSNO, ETC, COST, "
                              "VAT, GCD, TG, NNEW, ETAX, MCD, TAG) values (:HCD, :FCD, :MDAY, :NSANGHO, :UT, :UJ, "
                              ":NO, :ETC, :COST, :VAT, :GCD, :TG, :NNEW, 0, 0, 'F')"),
               {{QStringLiteral("HCD"), d.hcd},
                {QStringLiteral("FCD"), d.fcd},
                {QStringLiteral("MDAY"), QString::fromLatin1(d.day)},
                {QStringLiteral("NSANGHO"), name},
                {QStringLiteral("UT"), name + QStringLiteral("업태")},
                {QStringLiteral("UJ"), name + QStringLiteral("종목")},
                {QStringLiteral("NO"), QString::fromLatin1(d.number)},
                {QStringLiteral("ETC"), QStringLiteral("문서%1").arg(d.fcd)},
                {QStringLiteral("COST"), d.cost},
                {QStringLiteral("VAT"), d.vat},
                {QStringLiteral("GCD"), d.gcd},
                {QStringLiteral("TG"), d.tg},
                {QStringLiteral("NNEW"), d.nnew}});
  }
  for (const SummaryFixturePartner& p : kSummaryFixturePartners) {
    db.execute(QStringLiteral("insert into CUSTOMER (HCD, MCD, NSANGHO, BSINSNO, NUPTEA, NUPJNG, TAG, GUBN, CTG, NNEW) "
                              "values (:HCD, :MCD, :NSANGHO, :BSINSNO, :NUPTEA, :NUPJNG, 'C', '공통', 2, 0)"),
               {{QStringLiteral("HCD"), p.hcd},
                {QStringLiteral("MCD"), p.mcd},
                {QStringLiteral("NSANGHO"), QString::fromUtf8(p.name)},
                {QStringLiteral("BSINSNO"), QString::fromLatin1(p.number)},
                {QStringLiteral("NUPTEA"), QString::fromUtf8(p.type)},
                {QStringLiteral("NUPJNG"), QString::fromUtf8(p.item)}});
  }
  db.commit();
}
