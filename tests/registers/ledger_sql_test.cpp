/*
 * Checks three things about the ledger: the SQL text and bound parameters it builds, the period it
 * opens on or moves to, and its totals with their fixed-width texts. Pure functions are called
 * directly, while the LedgerQuery tests add documents and suppliers, run a selection through
 * select() and compare the document keys in the order returned. mDay holds yyyy.mm.dd text and is
 * compared as text throughout. That is why period bounds end on day 31 and why some malformed days
 * fall inside a period and others outside it.
 */
#include "registers/ledger_sql.h"

#include <gtest/gtest.h>

#include "common/periods.h"
#include "registers/partner_sql.h"
#include "store/dataset.h"
#include "store/write_discipline.h"
#include "tests/registers/ledger_fixture.h"

namespace {

// Builds a selection sorted by date, ascending. kind is cast straight to DocumentKind, and hcd 0
// means no supplier, which leaves the HCD line out of the statement (see StatementShapes).
LedgerSelection selection(int kind, const QString& filter, int item, int year, int hcd = 0) {
  LedgerSelection s;
  s.kind = DocumentKind(kind);
  s.hcd = hcd;
  s.filter = filter;
  s.period = {year, item};
  s.sortKey = QStringLiteral("일자");
  s.descending = false;
  return s;
}

// Each period item is PeriodCode(name) - 1. The upper bound always ends on day 31, even for
// February or June: mDay is compared as text, and '2004.06.31' sorts after every real June day, so
// no month length is needed.
TEST(LedgerSql, PeriodBoundsEndOnDay31AndAreBound) {
  struct Case {
    int item;
    const char* from;
    const char* to;
  } cases[] = {
      {PeriodCode(QStringLiteral("2기")) - 1, "2004.07.01", "2004.12.31"},
      {PeriodCode(QStringLiteral("1년")) - 1, "2004.01.01", "2004.12.31"},
      {PeriodCode(QStringLiteral("2/4")) - 1, "2004.04.01", "2004.06.31"},
      {PeriodCode(QStringLiteral("02")) - 1, "2004.02.01", "2004.02.31"},
      {PeriodCode(QStringLiteral("1기")) - 1, "2004.01.01", "2004.06.31"},
  };
  for (const Case& c : cases) {
    const SqlText t = LedgerSql(selection(2, QStringLiteral("전체"), c.item, 2004));
    EXPECT_EQ(t.params.value(QStringLiteral("DFROM")).toString(), QString::fromLatin1(c.from)) << c.item;
    EXPECT_EQ(t.params.value(QStringLiteral("DTO")).toString(), QString::fromLatin1(c.to)) << c.item;
    // The dates travel only as DFROM and DTO, so the year never appears in the statement text
    // itself.
    EXPECT_FALSE(t.text().contains(QLatin1String("2004"))) << "dates are parameters";
  }
}

// For kind 1 with supplier 2, the kind is bound as TG and the supplier as HCD, and '면세' adds gCd=3
// and Vat=0. Sorting by '상호' puts nSangho first, and descending turns only mDay around.
TEST(LedgerSql, StatementShapes) {
  LedgerSelection s = selection(1, QStringLiteral("면세"), 13, 2004, 2);
  s.sortKey = QStringLiteral("상호");
  s.descending = true;
  EXPECT_EQ(LedgerSql(s).lines, (QStringList{QStringLiteral("Select * from DUTYFLST where"),
                                             QStringLiteral("TG In (0,:TG) and"), QStringLiteral("HCD=:HCD and"),
                                             QStringLiteral("mDay Between :DFROM and :DTO and gCd=3 and Vat=0"),
                                             QStringLiteral("Order By nSangho, gCd, mDay desc, fCd")}));
  EXPECT_EQ(LedgerSql(s).params.value(QStringLiteral("TG")).toInt(), 1);
  EXPECT_EQ(LedgerSql(s).params.value(QStringLiteral("HCD")).toInt(), 2);
  // No supplier: no supplier line; "수정" ignores the period.
  s = selection(2, QStringLiteral("수정"), 13, 2004);
  // s is rebuilt with hcd 0 and the '수정' filter, so there is no HCD line. The month test therefore
  // sits on the third line and joins twelve alternatives with eleven ' or '.
  const SqlText t = LedgerSql(s);
  EXPECT_FALSE(t.text().contains(QLatin1String("HCD")));
  EXPECT_FALSE(t.params.contains(QStringLiteral("DFROM")));
  EXPECT_TRUE(t.lines.at(2).startsWith(QLatin1String("(substring(mDAY from 6 for 2)>='13' or ")));
  EXPECT_EQ(t.lines.at(2).count(QLatin1String(" or ")), 11);
  struct Order {
    const char* key;
    bool desc;
    const char* line;
  } orders[] = {{"구분", true, "Order By gCd, mDay desc, nSangho, fCd"},
                {"구분", false, "Order By gCd, mDay, nSangho, fCd"},
                {"일자", true, "Order By mDay desc, nSangho, fCd"},
                {"일자", false, "Order By mDay, nSangho, fCd"},
                {"상호", false, "Order By nSangho, gCd, mDay, fCd"}};
  // Every sort key keeps fCd last as the tie-break, and descending touches mDay alone wherever it
  // stands. The '수정' filter has no effect on the Order By line.
  for (const Order& o : orders) {
    s.sortKey = QString::fromUtf8(o.key);
    s.descending = o.desc;
    EXPECT_EQ(LedgerSql(s).lines.last(), QString::fromUtf8(o.line));
  }
  // A non-empty upper day adds its own UPTO condition. An empty one drops the condition instead of
  // binding an empty string.
  EXPECT_EQ(LatestDocumentDaySql(DocumentKind::Statement, 3, QStringLiteral("2005.01.31")).text(),
            QStringLiteral("Select Max(mDay) from DUTYFLST where\nTG In (0,:TG)\nand HCD=:HCD and\nmDay<=:UPTO"));
  EXPECT_EQ(LatestDocumentDaySql(DocumentKind::Statement, 3, QString()).text(),
            QStringLiteral("Select Max(mDay) from DUTYFLST where\nTG In (0,:TG)\nand HCD=:HCD"));
}

TEST(LedgerPeriods, OpeningAndFollowUp) {
  const QDate today(2005, 1, 10);
  EXPECT_EQ(InitialLedgerPeriod(QStringLiteral("2004.12.28"), today), (LedgerPeriod{2004, 15}));
  EXPECT_EQ(InitialLedgerPeriod(QStringLiteral("2004.05.01"), today), (LedgerPeriod{2004, 13}));
  // When no usable latest day is given, the period falls back to today's year and month, so 10
  // January 2005 gives {2005, 0}.
  EXPECT_EQ(InitialLedgerPeriod(QString(), today), (LedgerPeriod{2005, 0}));
  EXPECT_EQ(InitialLedgerPeriod(QStringLiteral(".."), today), (LedgerPeriod{2005, 0}));
  // A malformed latest date gives today's month rather than a wrong period.
  EXPECT_EQ(InitialLedgerPeriod(QStringLiteral("2004.13.05"), today), (LedgerPeriod{2005, 0}));

  struct Case {
    LedgerPeriod current;
    const char* latest;
    LedgerPeriod expected;
  } cases[] = {
      {{2005, 0}, "2004.11.02", {2004, 10}},   // a month follows the document's month
      {{2005, 12}, "2004.02.02", {2004, 12}},  // inside the quarter: stays, year follows
      {{2005, 12}, "2004.08.02", {2004, 14}},  // outside: the quarter of the month
      {{2005, 16}, "2004.05.02", {2004, 16}},  // 1기 holds May
      {{2005, 17}, "2004.05.02", {2004, 13}},  // 2기 does not
      {{2005, 18}, "2004.12.31", {2004, 18}},  // the year holds every month
      {{2003, 14}, "", {2005, 0}},             // nothing left: today's month
  };
  // A month period moves to the document's month. A quarter, half or year that already holds that
  // month only takes the document's year. Otherwise the quarter of the month is chosen, so 2기 with
  // a May day gives {2004, 13} rather than 1기.
  for (const Case& c : cases)
    EXPECT_EQ(FollowUpLedgerPeriod(c.current, QString::fromLatin1(c.latest), today), c.expected) << c.latest;
}

// Rows are split by gCd and VAT: gCd 1 is a purchase, gCd 3 and gCd 0 both count as sales, and a
// sale with zero VAT is tax-free. The credit note's nonzero VAT keeps it with the taxed sales.
TEST(LedgerTotalsTest, BothLedgersAndOverflow) {
  Dataset ds(QStringLiteral("t"));
  auto field = [](const char* name, FieldType type) {
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
  };
  ds.defineFields({field("GCD", FieldType::Integer), field("COST", FieldType::Float), field("VAT", FieldType::Float),
                   field("FCD", FieldType::Integer)});
  ds.createDataSet();
  auto row = [&](int gcd, double cost, double vat, int fcd) {
    ds.appendRecord({{QStringLiteral("GCD"), gcd},
                     {QStringLiteral("COST"), cost},
                     {QStringLiteral("VAT"), vat},
                     {QStringLiteral("FCD"), fcd}});
  };
  row(3, 10000, 1000, 1);  // taxed sale
  row(3, 5000, 0, 2);      // tax-free sale
  row(1, 2000, 200, 3);    // purchase
  row(0, 300, 30, 4);      // no direction: counts as a sale
  row(3, -1000, -100, 5);  // a credit note: a taxed sale with negative tax
  // Worked: taxed sales are 10000 + 300 - 1000 = 9300, and sales VAT is 1000 + 30 - 100 = 930.
  const LedgerTotals t = ComputeLedgerTotals(ds);
  EXPECT_EQ(t.taxedSales, Money::FromWon(9300));
  EXPECT_EQ(t.taxFreeSales, Money::FromWon(5000));
  EXPECT_EQ(t.salesVat, Money::FromWon(930));
  EXPECT_EQ(t.purchase, Money::FromWon(2000));
  EXPECT_EQ(t.purchaseVat, Money::FromWon(200));

  // Right-aligned in the width, then one blank.
  auto shown = [](const char* text, int width) {
    return QString::fromLatin1(text).rightJustified(width) + QLatin1Char(' ');
  };
  // For tax invoices pmCal is sales VAT less purchase VAT, 930 - 200 = 730. The count is the five
  // rows, right-aligned to four places before 건.
  const LedgerTotalTexts inv = FormatLedgerTotals(t, DocumentKind::TaxInvoice);
  EXPECT_EQ(inv.vMny, shown("5,000", 14));
  EXPECT_EQ(inv.pMny, shown("9,300", 14));
  EXPECT_EQ(inv.pVat, shown("930", 13));
  EXPECT_EQ(inv.mMny, shown("2,000", 14));
  EXPECT_EQ(inv.mVat, shown("200", 13));
  EXPECT_EQ(inv.pmCal, shown("730", 12));
  EXPECT_EQ(inv.count, QStringLiteral("   5건"));
  // The statement ledger: no tax-free figure; the sales and the difference
  // include the tax-free sales.
  const LedgerTotalTexts st = FormatLedgerTotals(t, DocumentKind::Statement);
  EXPECT_EQ(st.vMny, shown("0", 14));
  EXPECT_EQ(st.pMny, shown("14,300", 14));
  EXPECT_EQ(st.pmCal, shown("5,730", 12));

  LedgerTotals big;
  big.salesVat = Money::FromWon(1234567890123LL);  // 13 digits: wider than 12
  // A difference too wide for its 12-character field is shown as 0 instead of running past the
  // width.
  EXPECT_EQ(FormatLedgerTotals(big, DocumentKind::TaxInvoice).pmCal, shown("0", 12));

  // The row index is 0-based. Row 1 gives the key of the row after it (3), and the last row, 4,
  // gives the key of the row before it (4).
  EXPECT_EQ(LedgerNeighbourFcd(ds, 1), QStringLiteral("3"));
  EXPECT_EQ(LedgerNeighbourFcd(ds, 4), QStringLiteral("4"));
}

// ---- on the database ---------------------------------------------------------

class LedgerQuery : public LedgerTest {};

TEST_F(LedgerQuery, KindsFiltersAndSuppliers) {
  addSupplier(2, QStringLiteral("둘째상사"));
  addDoc({1, QStringLiteral("2004.04.02"), 0});                     // with a statement
  addDoc({2, QStringLiteral("2004.04.03"), 1});                     // statement
  addDoc({3, QStringLiteral("2004.04.04"), 2});                     // tax invoice
  addDoc({4, QStringLiteral("2004.04.05"), 2, 1});                  // purchase
  addDoc({5, QStringLiteral("2004.04.06"), 2, 3, 7000, 0});         // tax-free sale
  addDoc({6, QStringLiteral("2004.04.07"), 2, 3, 500, 50, 1, 1});   // sale to an individual
  addDoc({7, QStringLiteral("2004.04.08"), 2, 3, 500, 50, 2});      // another supplier
  addDoc({8, QStringLiteral("2004.04.09"), 0, 1, 800, 80, 1});      // purchase with a statement
  addDoc({9, QStringLiteral("2004.04.10"), 1, 3, 900, 0, 1});       // tax-free statement
  addDoc({10, QStringLiteral("2004.04.11"), 2, 1, 600, 60, 1, 1});  // purchase from an individual
  struct Case {
    int kind;
    const char* filter;
    int hcd;
    QStringList expected;
  } cases[] = {
      {2, "전체", 1, {"1", "3", "4", "5", "6", "8", "10"}},
      {1, "전체", 1, {"1", "2", "8", "9"}},
      {2, "전체", 0, {"1", "3", "4", "5", "6", "7", "8", "10"}},
      {2, "전체", 2, {"7"}},
      {2, "매출", 1, {"1", "3", "5", "6"}},
      {2, "매입", 1, {"4", "8", "10"}},
      {2, "면세", 1, {"5"}},
      {1, "면세", 1, {"9"}},
      {2, "개인", 1, {"6"}},
      {1, "매입", 1, {"8"}},
  };
  // Documents 2 and 9 carry TG 1 and show only in kind 1, while documents 1 and 8, with TG 0, show
  // in both kinds. Selecting with hcd 0 drops the supplier condition, which is how document 7 of
  // supplier 2 comes in. '개인' takes document 6 but not 10, which is a purchase.
  for (const Case& c : cases)
    EXPECT_EQ(select(selection(c.kind, QString::fromUtf8(c.filter), 13, 2004, c.hcd)), c.expected)
        << c.kind << " " << c.filter << " " << c.hcd;
  // The combined document is marked in both ledgers.
  select(selection(1, QStringLiteral("전체"), 13, 2004, 1));
  EXPECT_EQ(bsf->TDtyBilFt->text(0, QStringLiteral("mTg")), QStringLiteral("◎"));
  EXPECT_EQ(bsf->TDtyBilFt->text(1, QStringLiteral("mTg")), QString());
}

// The supplier selectors list the suppliers in key order; of two suppliers
// with one name the first is chosen, on every run.
TEST_F(LedgerQuery, SuppliersComeInKeyOrder) {
  addSupplier(4, QStringLiteral("넷째상사"));
  addSupplier(2, QStringLiteral("같은상호"));
  addSupplier(3, QStringLiteral("같은상호"));
  // HCD 1 comes with the LedgerTest database, so its name heads the list whatever that name is.
  const QString first = SupplierNameByHcd(db(), 1);
  EXPECT_EQ(SupplierNames(db()),
            (QStringList{first, QStringLiteral("같은상호"), QStringLiteral("같은상호"), QStringLiteral("넷째상사")}));
  // Deleting and re-adding HCD 2 makes it the row added last, yet the shared name still resolves
  // to 2. That shows the choice goes by the lower key, not by the order the rows were added.
  db().execute(QStringLiteral("delete from PUSER where HCD=2"));
  addSupplier(2, QStringLiteral("같은상호"));
  EXPECT_EQ(SupplierHcdByName(db(), QStringLiteral("같은상호")), 2);
  db().commit();
}

TEST_F(LedgerQuery, QuarterBoundAndMalformedDates) {
  addDoc({1, QStringLiteral("2004.03.31")});
  addDoc({2, QStringLiteral("2004.04.01")});
  addDoc({3, QStringLiteral("2004.06.30")});
  addDoc({4, QStringLiteral("2004.07.01")});
  addDoc({5, QStringLiteral("2004.13.05")});
  addDoc({6, QStringLiteral("2004.06 01")});
  addDoc({7, QStringLiteral("1999.01.32")});
  addDoc({8, QStringLiteral("2004-05-01")});
  addDoc({9, QStringLiteral("1999.01.32"), 1});  // malformed, but a statement
  addDoc({10, QStringLiteral("2004.01.31")});
  addDoc({11, QStringLiteral("2004.02.01")});
  // Worked for item 13, the bounds 2004.04.01 to 2004.06.31. '2004.06 01' passes because a space
  // sorts before '.', placing it between 2004.04.01 and 2004.06.30. '2004-05-01' fails because '-'
  // sorts before '.', placing it under the lower bound. '2004.13.05' lies above the upper bound.
  EXPECT_EQ(select(selection(2, QStringLiteral("전체"), 13, 2004)), (QStringList{"2", "6", "3"}));
  // Months and quarters of 31 days take their last day and not the next month's first.
  EXPECT_EQ(select(selection(2, QStringLiteral("전체"), 0, 2004)), (QStringList{"10"}));
  // Item 12 runs from 2004.01.01 to 2004.03.31, giving documents 10, 11 and 1 in day order. Below,
  // '수정' ignores item and year and keeps only the malformed days of kind 2. Document 9 has TG 1
  // and stays out, and the other four come in mDay text order.
  EXPECT_EQ(select(selection(2, QStringLiteral("전체"), 12, 2004)), (QStringList{"10", "11", "1"}));
  // "수정" lists the malformed dates of the kind whatever the period.
  EXPECT_EQ(select(selection(2, QStringLiteral("수정"), 0, 2030)), (QStringList{"7", "8", "6", "5"}));
}

TEST_F(LedgerQuery, DeleteTakesHeaderAndLinesTogether) {
  // The last figure is the document's line count, 3 and 2, which lines() later counts per
  // document.
  addDoc({1, QStringLiteral("2004.04.02"), 2, 3, 1000, 100, 1, 0, 0, QStringLiteral("가"), 3});
  addDoc({2, QStringLiteral("2004.04.03"), 2, 3, 1000, 100, 1, 0, 0, QStringLiteral("나"), 2});
  // The delete steps run as one write of kind Delete. Removing document 1 takes its header and all
  // three lines and leaves document 2 as it was.
  ASSERT_TRUE(Reported(ExecuteWrites(LedgerDeleteSteps(1), WriteKind::Delete)));
  EXPECT_EQ(headers(1), 0);
  EXPECT_EQ(lines(1), 0);
  EXPECT_EQ(headers(2), 1);
  EXPECT_EQ(lines(2), 2);

  // With the header delete refused, the line delete does not stand alone: both counts stay as they
  // were, and exactly one message is shown.
  refuseHeaderDelete(2);
  EXPECT_FALSE(Reported(ExecuteWrites(LedgerDeleteSteps(2), WriteKind::Delete)));
  EXPECT_EQ(headers(2), 1);
  EXPECT_EQ(lines(2), 2) << "the lines come back with the header";
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages().at(0).caption, QStringLiteral("삭제실패"));
  EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("삭제에 실패했습니다. 다시 시도해 주세요."));
}

// Every ledger selection but the malformed-date check reads through an index.
TEST_F(LedgerQuery, PlansUseIndexes) {
  // A NATURAL step in a plan reads a table without an index. Each mix of supplier or none, every
  // filter but '수정', and a month, a quarter and the year must avoid it. The latest-day query, with
  // and without an upper day, and each delete step must avoid it too.
  QStringList filters = LedgerFilterTexts();
  filters.removeAll(QStringLiteral("수정"));
  for (int hcd : {0, 1})
    for (const QString& f : filters)
      for (int item : {0, 13, 18}) {
        const QString plan = db().plan(LedgerSql(selection(2, f, item, 2004, hcd)).text());
        EXPECT_FALSE(plan.contains(QLatin1String("NATURAL"))) << f.toStdString() << " " << plan.toStdString();
      }
  for (const QString& upTo : {QStringLiteral("2004.12.31"), QString()}) {
    const QString plan = db().plan(LatestDocumentDaySql(DocumentKind::TaxInvoice, 1, upTo).text());
    EXPECT_FALSE(plan.contains(QLatin1String("NATURAL"))) << plan.toStdString();
  }
  for (const SqlStep& step : LedgerDeleteSteps(1))
    EXPECT_FALSE(db().plan(step.sql).contains(QLatin1String("NATURAL"))) << step.sql.toStdString();
}

}  // namespace
