// The summary by partner: the figures of a supplier's quarter from the
// database, the plans of its statements, its periods and the hand-over file.
#include "store/partner_summary.h"

#include <QFile>

#include "common/atomic_file.h"
#include "tests/store/store_fixture.h"
#include "tests/support/summary_fixture.h"

namespace {

// One expected summary row, compared field by field to a SummaryRow. cost and vat are whole won
// and are turned into Money with FromWon. In the table below, gcd is 3 on the sales rows and 1 on
// the purchase rows.
struct ExpectedRow {
  const char* number;
  int gcd;
  int cnt;
  qint64 cost, vat;
  const char *name, *type, *item;
};

// The rows of the fixture's 2024 2/4: sales first, then purchases, each by
// number; names from the register unless empty there.
const ExpectedRow kExpectedRows[] = {
    {" 66-66-66666", 3, 1, 100000, 10000, "공백번호", "공백번호업태", "공백번호종목"},
    {"111-11-11111", 3, 3, 3500000, 350000, "등록가나상사", "등록업태", "등록종목"},
    {"222-22-22222", 3, 3, 350000, 35000, "나비등록", "나비등록업태", "나비등록종목"},
    {"333-33-33333", 3, 1, 400000, 0, "영세율다", "영세율다업태", "영세율다종목"},
    {"555-55-55555", 3, 2, 200000, 20000, "가등록", "가업태", "가종목"},
    {"111-11-11111", 1, 1, 300000, 30000, "등록가나상사", "등록업태", "등록종목"},
    {"444-44-44444", 1, 2, 1000000, 100000, "등록라", "문서라업태", "등록라종목"},
};

// Arguments are partners, documents, then amount and tax in whole won.
SummaryCount Count(int partners, int documents, qint64 amount, qint64 tax) {
  return SummaryCount{partners, documents, Money::FromWon(amount), Money::FromWon(tax)};
}

// The EXPECT records a failure but still returns p, so a period that does not parse leaves a
// default-built period and the test goes on with it.
SummaryPeriod SecondQuarter2024() {
  SummaryPeriod p;
  EXPECT_TRUE(SummaryPeriodOf(2024, 13, &p));
  return p;
}

class PartnerSummaryTest : public StoreTest {
 protected:
  void SetUp() override {
    // The connection comes first, because the fixture is written through it.
    connect();
    InsertSummaryFixture(db());
  }
};

}  // namespace

TEST_F(PartnerSummaryTest, FiguresOfTheQuarter) {
  const SummaryFigures f = ComputeSummaryFigures(db(), 1, SecondQuarter2024(), SummaryScope::Both);
  // ASSERT rather than EXPECT, so the loop below never indexes past the end of the table.
  ASSERT_EQ(f.rows.size(), std::size(kExpectedRows));
  for (int i = 0; i < f.rows.size(); ++i) {
    const ExpectedRow& e = kExpectedRows[i];
    const SummaryRow& r = f.rows.at(i);
    SCOPED_TRACE(e.number);
    EXPECT_EQ(r.nbsinsno, QString::fromLatin1(e.number));
    EXPECT_EQ(r.gcd, e.gcd);
    EXPECT_EQ(r.cnt, e.cnt);
    EXPECT_EQ(r.cost, Money::FromWon(e.cost));
    EXPECT_EQ(r.vat, Money::FromWon(e.vat));
    EXPECT_EQ(r.nsangho, QString::fromUtf8(e.name));
    EXPECT_EQ(r.nuptea, QString::fromUtf8(e.type));
    EXPECT_EQ(r.nupjong, QString::fromUtf8(e.item));
  }
  // The window's four rows. The resident receiver with documents of both
  // kinds counts once.
  EXPECT_EQ(f.business, Count(5, 10, 4550000, 415000));
  // The resident receiver is counted apart from the five business rows; 2 partners with 4
  // documents.
  EXPECT_EQ(f.resident, Count(2, 4, 650000, 65000));
  // Purchases are the two gcd-1 rows: 1+2 documents, 300,000+1,000,000 = 1,300,000 won and
  // 30,000+100,000 = 130,000 tax.
  EXPECT_EQ(f.purchases, Count(2, 3, 1300000, 130000));
  // salesTotal is business plus resident: 5+2 partners, 10+4 documents, 4,550,000+650,000 =
  // 5,200,000 won and 415,000+65,000 = 480,000 tax. Business alone is the five gcd-3 rows summed,
  // for example 1+3+3+1+2 = 10 documents.
  EXPECT_EQ(f.salesTotal(), Count(7, 14, 5200000, 480000));
}

TEST_F(PartnerSummaryTest, TheLedgerFilterLimitsTheDirections) {
  const SummaryFigures sales = ComputeSummaryFigures(db(), 1, SecondQuarter2024(), SummaryScope::Sales);
  // The sales scope keeps only the five gcd-3 rows. Business and resident are the same as in the
  // Both figures, and purchases stay at the empty count.
  EXPECT_EQ(sales.rows.size(), 5);
  EXPECT_EQ(sales.business, Count(5, 10, 4550000, 415000));
  EXPECT_EQ(sales.resident, Count(2, 4, 650000, 65000));
  EXPECT_EQ(sales.purchases, SummaryCount());

  const SummaryFigures purchases = ComputeSummaryFigures(db(), 1, SecondQuarter2024(), SummaryScope::Purchases);
  ASSERT_EQ(purchases.rows.size(), 2);
  // The two purchase rows come in number order, so 111-11-11111 comes before 444-44-44444.
  EXPECT_EQ(purchases.rows.at(0).nbsinsno, QStringLiteral("111-11-11111"));
  EXPECT_EQ(purchases.business, SummaryCount());
  EXPECT_EQ(purchases.resident, SummaryCount());
  EXPECT_EQ(purchases.purchases, Count(2, 3, 1300000, 130000));
  // With no sales rows the derived total is empty too, not only the two counts it adds.
  EXPECT_EQ(purchases.salesTotal(), SummaryCount());

  // Another supplier, an empty period.
  const SummaryFigures other = ComputeSummaryFigures(db(), 2, SecondQuarter2024(), SummaryScope::Both);
  // Supplier 2 has a single row in the same quarter, counted as resident: 3,333 won with 333 tax.
  EXPECT_EQ(other.rows.size(), 1);
  EXPECT_EQ(other.resident, Count(1, 1, 3333, 333));
  SummaryPeriod empty;
  // The same period item in 2023 holds no documents of supplier 1, so every count stays at its
  // default.
  ASSERT_TRUE(SummaryPeriodOf(2023, 13, &empty));
  const SummaryFigures none = ComputeSummaryFigures(db(), 1, empty, SummaryScope::Both);
  EXPECT_TRUE(none.rows.isEmpty());
  EXPECT_EQ(none.salesTotal(), SummaryCount());
  EXPECT_EQ(none.purchases, SummaryCount());
}

TEST_F(PartnerSummaryTest, StatementsRunOnIndexesWithEveryValueBound) {
  // The optimizer sees the figures of the filled table, as after the
  // program's start-up.
  for (const char* index : {"DUTYFLST_HCD_MDAY", "DUTYFLST_MDAY", "DUTYFLST_HCD_MDAY_DESC"})
    db().execute(QStringLiteral("SET STATISTICS INDEX ") + QString::fromLatin1(index));
  // The statistics statements are committed before any plan is read.
  db().commit();
  for (SummaryScope scope : {SummaryScope::Both, SummaryScope::Sales, SummaryScope::Purchases}) {
    // For each scope SummarySql builds three statements. Each must reach DUTYFLST by the
    // supplier-and-period index, and none may show NATURAL, the full-table scan.
    const SummaryStatements s = SummarySql(1, SecondQuarter2024(), scope);
    for (const SummaryStatement* st : {&s.totals, &s.documentNames, &s.resident}) {
      SCOPED_TRACE(st->sql.toStdString());
      const QString plan = db().plan(st->sql);
      // The supplier and the period on one index.
      EXPECT_TRUE(plan.contains(QStringLiteral("DUTYFLST INDEX (DUTYFLST_HCD_MDAY)"))) << plan.toStdString();
      EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << plan.toStdString();
      // No value is written into the text.
      EXPECT_FALSE(st->sql.contains(QStringLiteral("2024"))) << st->sql.toStdString();
      EXPECT_FALSE(st->sql.contains(QLatin1Char('\''))) << st->sql.toStdString();
      EXPECT_TRUE(st->params.contains(QStringLiteral("HCD")));
    }
    // The GCD parameter exists only when the scope narrows to one direction; Both filters no
    // direction.
    EXPECT_EQ(s.totals.params.contains(QStringLiteral("GCD")), scope != SummaryScope::Both);
  }
}

TEST(SummaryPeriods, BoundsTitlesAndPeriodLines) {
  struct Case {
    int year;
    const char* item;
    const char* first;
    const char* last;
    const char* title;
    const char* line;
  };
  const Case cases[] = {
      {2024, "1/4", "2024.01.01", "2024.03.31", "세금계산서합계표  (2024년 1/4분기)", "(  2024년 1/4분기  )"},
      {2004, "2/4", "2004.04.01", "2004.06.30", "세금계산서합계표  (2004년 2/4분기)", "(  2004년 2/4분기  )"},
      {2023, "3/4", "2023.07.01", "2023.09.30", "세금계산서합계표  (2023년 3/4분기)", "(  2023년 3/4분기  )"},
      {2023, "4/4", "2023.10.01", "2023.12.31", "세금계산서합계표  (2023년 4/4분기)", "(  2023년 4/4분기  )"},
      {2024, "1기", "2024.01.01", "2024.06.30", "세금계산서합계표  (2024년 1기 확정)", "( 2024년 1 기 확정 )"},
      {2024, "2기", "2024.07.01", "2024.12.31", "세금계산서합계표  (2024년 2기 확정)", "( 2024년  2기 확정 )"},
  };
  // Each case has two kinds of item: n/4 for a quarter, and n기 for a half-year. The first and last
  // days are inclusive, for example 2004 2/4 runs from 04.01 to 06.30.
  for (const Case& c : cases) {
    SummaryPeriod p;
    // Input is year, colon, item, for example "2024:1/4".
    const QString text = QString::number(c.year) + QLatin1Char(':') + QString::fromUtf8(c.item);
    ASSERT_TRUE(ParseSummaryPeriod(text, &p)) << text.toStdString();
    EXPECT_EQ(p.firstDay, QString::fromLatin1(c.first));
    EXPECT_EQ(p.lastDay, QString::fromLatin1(c.last));
    EXPECT_EQ(SummaryWindowTitle(p), QString::fromUtf8(c.title));
    EXPECT_EQ(SummaryPeriodLine(p), QString::fromUtf8(c.line));
  }
  SummaryPeriod p;
  // Refused inputs: an item in neither form, an empty item, a two-digit year, a dash instead of
  // the colon, and a fifth quarter.
  for (const char* bad : {"2024:03", "2024:1년", "2024:", "24:1/4", "2024-1/4", "2024:5/4"})
    EXPECT_FALSE(ParseSummaryPeriod(QString::fromUtf8(bad), &p)) << bad;
}

TEST(SummaryHandOver, RoundTripAndRefusals) {
  TempProgramFolder folder;
  const QString path = folder.file(kSummaryHandOverFile);
  // The second row covers the edge cases: a negative amount, an empty name and business type, a
  // number with a leading blank, and a raw tax of 12345. That raw tax is written as 1.2345, so raw
  // units are ten-thousandths of a won.
  const QVector<SummaryRow> rows = {
      {3, Money::FromWon(3500000), Money::FromWon(350000), QStringLiteral("(주)가나\t상사"),
       QStringLiteral("111-11-11111"), 3, QStringLiteral("도소매"), QStringLiteral("문구")},
      {2, Money::FromWon(-50000), Money::FromRaw(12345), QString(), QStringLiteral(" 66-66-66666"), 1, QString(),
       QStringLiteral("종목")},
  };
  QString error;
  ASSERT_TRUE(WriteSummaryHandOver(path, rows, &error)) << error.toStdString();
  QVector<SummaryRow> back;
  ASSERT_TRUE(ReadSummaryHandOver(path, &back, &error)) << error.toStdString();
  QVector<SummaryRow> expected = rows;
  // Only the tab changes on the way through; every other field, including the empty texts, comes
  // back as written.
  expected[0].nsangho = QStringLiteral("(주)가나 상사");  // a tab inside a text becomes a blank
  EXPECT_EQ(back, expected);

  // The layout as documented.
  const QByteArray bytes = folder.readBytes(kSummaryHandOverFile);
  // The header line holds the name and the format version 1, then 2. The version-2 refusal below
  // shows the 1 is checked. Lines end in CRLF.
  EXPECT_TRUE(bytes.startsWith("VISTREL-DTYBSUM\t1\t2\r\n")) << bytes.left(30).toStdString();
  // Fields follow the row's order: count, amount, tax, name, number, gcd, business type, item. An
  // empty text leaves two tabs side by side.
  EXPECT_TRUE(bytes.contains("2\t-50000\t1.2345\t\t 66-66-66666\t1\t\t")) << bytes.toStdString();

  // Refused whole: short, long, another version, a field that does not read.
  const QList<QByteArray> bad = {
      bytes.left(bytes.size() - 5),
      bytes + "1\t1\t1\ta\tb\t3\tc\td\r\n",
      QByteArray(bytes).replace("DTYBSUM\t1\t", "DTYBSUM\t2\t"),
      QByteArray(bytes).replace("\t-50000\t", "\t-5O000\t"),
      QByteArray(bytes).replace("\t1\t\t\xc1", "\t\t\t\xc1"),
      QByteArray("not a summary\r\n"),
  };
  // The refused inputs are: the file cut five bytes short, an extra row, version 2, a letter O
  // inside an amount, a field emptied, and a different header.
  for (const QByteArray& b : bad) {
    folder.writeBytes(kSummaryHandOverFile, b);
    // kept starts as rows, so a failed read must leave the output untouched and not half filled.
    QVector<SummaryRow> kept = rows;
    EXPECT_FALSE(ReadSummaryHandOver(path, &kept, &error)) << b.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(kept, rows);
  }

  // A failed write leaves the file as it was.
  ASSERT_TRUE(WriteSummaryHandOver(path, rows, &error));
  const QByteArray before = folder.readBytes(kSummaryHandOverFile);
  // Failure injection is switched on with 1 for the single write and off with 0 right after it,
  // before any check can stop the test.
  SetAtomicWriteFailureForTests(1);
  EXPECT_FALSE(WriteSummaryHandOver(path, {}, &error));
  SetAtomicWriteFailureForTests(0);
  EXPECT_TRUE(error.contains(path)) << error.toStdString();
  // The file still holds the previous bytes, not an empty summary.
  EXPECT_EQ(folder.readBytes(kSummaryHandOverFile), before);
}
