// The indexes of the schema script made in a file that lacks them, as a
// file of an older program version does.
#include "store/database_startup.h"
#include "store/partner_summary.h"
#include "tests/store/store_fixture.h"
#include "tests/support/summary_fixture.h"

using ProgramIndexesTest = StoreTest;

TEST_F(ProgramIndexesTest, MissingIndexesAreMadeOnceAndTheSummaryRunsOnThemAgain) {
  QStringList names;
  for (const IndexDefinition& index : ProgramIndexes()) names << index.name;
  EXPECT_EQ(names, QStringList({"DUTYFLST_HCD_MDAY", "DUTYFLST_MDAY", "DUTYFLST_HCD_MDAY_DESC", "DUTYFLST_FCD_DESC",
                                "DUTYSLST_SCD", "CUSTOMER_NSANGHO", "CUSTOMER_BSINSNO", "CUSTOMER_MCD_DESC"}));

  connect();
  InsertSummaryFixture(db());
  // The delivered file has them all.
  EXPECT_TRUE(CreateMissingIndexes(&db()).isEmpty());

  // A file without two of them: the summary reads the supplier's quarter
  // through a worse index, then through its own once it is made again.
  for (const char* drop :
       {"DROP INDEX DUTYFLST_HCD_MDAY", "DROP INDEX DUTYFLST_HCD_MDAY_DESC", "DROP INDEX CUSTOMER_BSINSNO"}) {
    db().execute(QString::fromLatin1(drop));
    db().commit();
  }
  SummaryPeriod period;
  ASSERT_TRUE(SummaryPeriodOf(2024, 12, &period));
  const QString totals = SummarySql(1, period, SummaryScope::Both).totals.sql;
  EXPECT_FALSE(db().plan(totals).contains(QStringLiteral("DUTYFLST_HCD_MDAY"))) << db().plan(totals).toStdString();
  EXPECT_EQ(CreateMissingIndexes(&db()),
            QStringList({"DUTYFLST_HCD_MDAY", "DUTYFLST_HCD_MDAY_DESC", "CUSTOMER_BSINSNO"}));
  EXPECT_TRUE(CreateMissingIndexes(&db()).isEmpty());
  // As the start-up does after making them.
  RefreshIndexStatistics(&db());
  EXPECT_TRUE(db().plan(totals).contains(QStringLiteral("DUTYFLST INDEX (DUTYFLST_HCD_MDAY)")))
      << db().plan(totals).toStdString();
}
