#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QVector>

#include "printing/summary_forms.h"
#include "store/partner_summary.h"

// The partner summary behind the print tests of the summary tables: the
// period 2024 2/4, partner rows, each side's totals counted from its rows,
// and the submitter printed on the sheets.

inline SummaryRow SummaryRowOf(int gcd, const QString& number, const QString& name, int cnt, qint64 cost, qint64 vat) {
  return SummaryRow{cnt, Money::FromWon(cost), Money::FromWon(vat), name, number, gcd, QString(), QString()};
}

// Sales partner i (1 to n): 100-00-0000i, 매출처i, i documents, i x
// 1,000,000 + i won and i x 100,000 tax; then two purchase partners
// (700,000 / 70,000 in 2 documents, 300,000 / 30,000 in 1).
inline QVector<SummaryRow> SummaryPartnerRows(int salesPartners) {
  QVector<SummaryRow> rows;
  for (int i = 1; i <= salesPartners; ++i)
    rows << SummaryRowOf(3, QStringLiteral("100-00-%1").arg(i, 5, 10, QLatin1Char('0')),
                         QStringLiteral("매출처%1").arg(i), i, i * 1000000LL + i, i * 100000LL);
  rows << SummaryRowOf(1, QStringLiteral("200-00-00001"), QStringLiteral("매입처1"), 2, 700000, 70000)
       << SummaryRowOf(1, QStringLiteral("200-00-00002"), QStringLiteral("매입처2"), 1, 300000, 30000);
  return rows;
}

// Two resident receivers with 3 documents, 650,000 / 65,000.
inline const SummaryCount kSummaryResidents{2, 3, Money::FromWon(650000), Money::FromWon(65000)};

// The figures of 2024 2/4 with these rows (gcd 3 sales to businesses, 1
// purchases), each side's totals counted from them, and the residents.
inline SummaryFigures SummaryFiguresOf(const QVector<SummaryRow>& rows, const SummaryCount& residents = {}) {
  SummaryFigures f;
  EXPECT_TRUE(SummaryPeriodOf(2024, 13, &f.period));  // 2/4
  f.rows = rows;
  for (const SummaryRow& r : f.rows) {
    SummaryCount& c = r.gcd == 3 ? f.business : f.purchases;
    ++c.partners;
    c.documents += r.cnt;
    c.amount += r.cost;
    c.tax += r.vat;
  }
  f.resident = residents;
  return f;
}

inline const SummarySubmitter kSummarySubmitter{
    QStringLiteral("123-45-67890"), QStringLiteral("(주)한빛문구"), QStringLiteral("김대표"),
    QStringLiteral("서울특별시 중구 세종대로 110"), QStringLiteral("2024.07.05")};
