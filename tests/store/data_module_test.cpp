// The data module's datasets: calculated fields of the lists, the summary
// lookups and cDtySum, the grid model, LocateByText.
#include <QSignalSpy>

#include "common/cp949.h"
#include "tests/store/store_fixture.h"

namespace {

// One DUTYFLST row. gcd, tg and etax are QVariants so that a case can store NULL, and hcd and nnew
// default to supplier 1 and 0.
struct Doc {
  int fcd;
  const char* day;
  const char* name;
  const char* number;
  QVariant gcd, tg, etax;
  double cost, vat;
  int hcd = 1;
  int nnew = 0;
};

// Inserts a Doc tagged F. NUPTEA and NUPJONG are the name plus a fixed suffix, so a document named
// 매입처 carries 매입처업태 and 매입처종목, which the summary test expects back.
void insertDoc(Database& db, const Doc& d) {
  db.execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, NUPTEA, NUPJONG, NBSINSNO, COST, VAT, "
                            "GCD, TG, ETAX, NNEW, TAG) values (:HCD, :FCD, :MDAY, :NSANGHO, :UT, :UJ, :NO, :COST, "
                            ":VAT, :GCD, :TG, :ETAX, :NNEW, 'F')"),
             {{QStringLiteral("HCD"), d.hcd},
              {QStringLiteral("FCD"), d.fcd},
              {QStringLiteral("MDAY"), QString::fromLatin1(d.day)},
              {QStringLiteral("NSANGHO"), QString::fromUtf8(d.name)},
              {QStringLiteral("UT"), QString::fromUtf8(d.name) + QStringLiteral("업태")},
              {QStringLiteral("UJ"), QString::fromUtf8(d.name) + QStringLiteral("종목")},
              {QStringLiteral("NO"), QString::fromLatin1(d.number)},
              {QStringLiteral("COST"), d.cost},
              {QStringLiteral("VAT"), d.vat},
              {QStringLiteral("GCD"), d.gcd},
              {QStringLiteral("TG"), d.tg},
              {QStringLiteral("ETAX"), d.etax},
              {QStringLiteral("NNEW"), d.nnew}});
}

}  // namespace

using DataModuleTest = StoreTest;

// The module makes itself reachable through Bsf() when built, without opening a connection, and
// Bsf() returns null once it is destroyed.
TEST_F(DataModuleTest, InstanceIsRegisteredWithoutConnecting) {
  EXPECT_EQ(Bsf(), bsf.get());
  EXPECT_FALSE(bsf->isConnected());
  bsf.reset();
  EXPECT_EQ(Bsf(), nullptr);
}

TEST_F(DataModuleTest, DocumentListCalculatedFields) {
  connect();
  // Rules for the calculated texts: GCD 3 shows 매출 and GCD 1 shows 매입; only TG 0 shows ◎; ETAX 1
  // shows √ and ETAX 2 shows ●; NULL in any of them shows nothing, not the text for 0.
  struct Case {
    Doc doc;
    const char* gTg;
    const char* mTg;
    const char* mTax;
    const char* sum;
  } cases[] = {
      {{1, "2024.01.01", "가", "1", 3, 2, 1, 1000000, 100000}, "매출", "", "√", "1,100,000"},
      {{2, "2024.01.02", "나", "2", 1, 0, 2, 5, 0.5}, "매입", "◎", "●", "6"},
      {{3, "2024.01.03", "다", "3", 2, 1, 0, 0, 0}, "", "", "", ""},
      {{4, "2024.01.04", "라", "4", QVariant(), QVariant(), QVariant(), 1234567, -1234567}, "", "", "", ""},
      {{5, "2024.01.05", "마", "5", 3, 2, 3, -20, -2}, "매출", "", "", "-22"},
  };
  // mSumMny is COST plus VAT with thousands separators: 1,000,000 + 100,000 gives 1,100,000, 5 +
  // 0.5 shows as 6, -20 + -2 gives -22, and a zero total, whether 0 + 0 or 1234567 - 1234567,
  // shows blank.
  for (const Case& c : cases) insertDoc(db(), c.doc);
  db().commit();

  Dataset* ds = bsf->TDtyBilFt;
  ASSERT_TRUE(ds->open());
  ASSERT_EQ(ds->rowCount(), int(std::size(cases)));
  for (const char* f : {"FCD", "MDAY", "NSANGHO", "ETAX", "mSumMny", "gTg", "mTg", "mTax"})
    EXPECT_TRUE(ds->hasField(QLatin1String(f))) << f;
  // The model shows only the listed fields, in this order and with these captions, so columns 0 to
  // 4 are gTg, mTg, mTax, mSumMny and COST.
  DatasetModel model(ds, {{QStringLiteral("gTg"), QStringLiteral("구분")},
                          {QStringLiteral("mTg"), QString()},
                          {QStringLiteral("mTax"), QString()},
                          {QStringLiteral("mSumMny"), QStringLiteral("합계")},
                          {QStringLiteral("COST"), QStringLiteral("공급가액")}});
  ASSERT_EQ(model.rowCount(), ds->rowCount());
  for (int r = 0; r < ds->rowCount(); ++r) {
    const Case& c = cases[r];
    SCOPED_TRACE(c.doc.fcd);
    EXPECT_EQ(ds->text(r, QStringLiteral("FCD")), QString::number(c.doc.fcd));
    EXPECT_EQ(model.data(model.index(r, 0)).toString(), QString::fromUtf8(c.gTg));
    EXPECT_EQ(model.data(model.index(r, 1)).toString(), QString::fromUtf8(c.mTg));
    EXPECT_EQ(model.data(model.index(r, 2)).toString(), QString::fromUtf8(c.mTax));
    EXPECT_EQ(model.data(model.index(r, 3)).toString(), QString::fromUtf8(c.sum));
  }
  EXPECT_EQ(model.data(model.index(0, 4)).toString(), QStringLiteral("1,000,000"));
  EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("공급가액"));
  // Numbers are right-aligned in the grid.
  EXPECT_TRUE(model.data(model.index(0, 4), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

  // Replaced SQL text and a parameter; closing empties the grid.
  ds->close();
  EXPECT_EQ(model.rowCount(), 0);
  // The lines are joined into one SQL text. With K = 2 only TG 0 or 2 pass, which is documents 1,
  // 2 and 5; ordered by FCD, the second row is document 2, whose TG 0 gives ◎.
  ds->setSql(QStringList{QStringLiteral("Select * from DutyFlst where TG in (0, :K)"), QStringLiteral("order by FCD")});
  ds->setParam(QStringLiteral("K"), 2);
  ASSERT_TRUE(ds->open());
  // The model follows the reopened dataset without being rebuilt.
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(ds->text(1, QStringLiteral("mTg")), QStringLiteral("◎"));
}

// OdrNo is the row's position counting from 1 whatever the ORDER BY, and dOnOff is true only for
// the row whose DJUSER is 1, here HCD 2.
TEST_F(DataModuleTest, SupplierListNumbersRowsInTheirOrder) {
  connect();
  db().execute(QStringLiteral("insert into PUSER (HCD, SANGHO, DJUSER) values (2, '둘째', 1)"));
  db().execute(QStringLiteral("insert into PUSER (HCD, SANGHO) values (3, '셋째')"));
  db().commit();
  Dataset* ds = MakeSupplierListDataset(bsf->iDatabase, bsf.get());
  for (const char* order : {"HCD", "HCD desc"}) {
    ds->close();
    ds->setSql(QStringLiteral("select * from PUSER order by ") + QLatin1String(order));
    ASSERT_TRUE(ds->open());
    ASSERT_EQ(ds->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(ds->value(r, QStringLiteral("OdrNo")).toInt(), r + 1);
      EXPECT_EQ(ds->value(r, QStringLiteral("dOnOff")).toBool(), ds->value(r, QStringLiteral("HCD")).toInt() == 2);
    }
  }
}

TEST_F(DataModuleTest, SummaryTakesRegisterNamesFirstAndFillsTheSummaryDataset) {
  connect();
  // Partner 111 is registered under another name than on its documents;
  // 222 is not registered; 333 is registered with a leading blank (ignored).
  db().execute(
      QStringLiteral("insert into CUSTOMER (HCD, MCD, NSANGHO, BSINSNO, NUPTEA, NUPJNG, TAG) "
                     "values (0, 1, '등록상호', '111-11-11111', '등록업태', '등록종목', 'C')"));
  // Documents 1 and 2 share partner 111 and GCD 3, so they form one summary row: count 2, cost
  // 1000 + 2000 = 3000, VAT 100 + 200 = 300.
  insertDoc(db(), {1, "2024.04.02", "문서상호", "111-11-11111", 3, 2, 0, 1000, 100});
  insertDoc(db(), {2, "2024.05.02", "문서상호", "111-11-11111", 3, 0, 0, 2000, 200});
  insertDoc(db(), {3, "2024.05.03", "매입처", "222-22-22222", 1, 2, 0, 500, 50});
  insertDoc(db(), {4, "2024.05.04", "명세서만", "444-44-44444", 3, 1, 0, 9, 9});     // statement: not counted
  insertDoc(db(), {5, "2024.05.05", "다른기간", "111-11-11111", 3, 2, 0, 9, 9, 1});  // outside the period below
  // Moving document 5's day out of the period keeps it out even apart from its NNEW of 1.
  db().execute(QStringLiteral("update DUTYFLST set MDAY = '2024.07.01' where FCD = 5"));
  db().commit();

  PartnerSummaryQueries queries(bsf->iDatabase);
  DatasetModel dtySum(bsf->cDtySum);
  // Register entries whose BSINSNO begins with a blank are left out of the lookup.
  queries.cstmlist->setSql(
      QStringLiteral("Select NSANGHO, BSINSNO,  NUPTEA, NUPJNG from CUSTOMER where "
                     "substr(BSINSNO,1,1)<>' ' group by NSANGHO, BSINSNO,  NUPTEA, NUPJNG order by BSINSNO"));
  ASSERT_TRUE(queries.cstmlist->open());
  // Names as the documents carry them, under the same filter as the totals below.
  queries.wstmlist->setSql(
      QStringLiteral("Select nSangho, nBsinsNo,  nUPtea, nUPjong from DutyFlst where Tg<>1 and "
                     "nNew=0 and HCD='1' and mDay Between '2024.04.01' and '2024.06.30' group by "
                     "nSangho, nBsinsNo,  nUPtea, nUPjong order by nBsinsNo"));
  ASSERT_TRUE(queries.wstmlist->open());
  // Totals per partner number and GCD, with GCD descending, so the 매출 row (GCD 3) comes before the
  // 매입 row (GCD 1).
  queries.qDtySum->setSql(QStringList{QStringLiteral("Select count(*) cnt, sum(Cost) cost,sum(Vat) vat,"),
                                      QStringLiteral("nBsinsNo, gCd from DutyFlst where Tg<>1 and nNew=0"),
                                      QStringLiteral("and HCD='1' and "),
                                      QStringLiteral("mDay Between '2024.04.01' and '2024.06.30'"),
                                      QStringLiteral("group by nBsinsNo, gCd order by gCd desc, nBsinsNo")});
  ASSERT_TRUE(queries.qDtySum->open());
  // For each total, FillDtySum takes name, type and item from cstmlist when the number is
  // registered there, otherwise from wstmlist, as the two expected rows show.
  queries.FillDtySum(bsf->cDtySum);

  Dataset* sum = bsf->cDtySum;
  ASSERT_EQ(sum->rowCount(), 2);
  // The totals columns come first, then the looked-up columns, then the three calculated ones.
  EXPECT_EQ(sum->fieldNames(), (QStringList{"CNT", "COST", "VAT", "NSANGHO", "NBSINSNO", "GCD", "NUPTEA", "NUPJONG",
                                            "mEtc", "mGbn", "sNo"}));
  struct Expected {
    int cnt;
    double cost, vat;
    const char *name, *number, *type, *item, *gbn;
  } expected[] = {
      {2, 3000, 300, "등록상호", "111-11-11111", "등록업태", "등록종목", "매출"},
      {1, 500, 50, "매입처", "222-22-22222", "매입처업태", "매입처종목", "매입"},
  };
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    const Expected& e = expected[r];
    EXPECT_EQ(sum->value(r, QStringLiteral("CNT")).toInt(), e.cnt);
    EXPECT_DOUBLE_EQ(sum->value(r, QStringLiteral("COST")).toDouble(), e.cost);
    EXPECT_DOUBLE_EQ(sum->value(r, QStringLiteral("VAT")).toDouble(), e.vat);
    EXPECT_EQ(sum->text(r, QStringLiteral("NSANGHO")), QString::fromUtf8(e.name));
    EXPECT_EQ(sum->text(r, QStringLiteral("NBSINSNO")), QString::fromLatin1(e.number));
    EXPECT_EQ(sum->text(r, QStringLiteral("NUPTEA")), QString::fromUtf8(e.type));
    EXPECT_EQ(sum->text(r, QStringLiteral("NUPJONG")), QString::fromUtf8(e.item));
    EXPECT_EQ(sum->text(r, QStringLiteral("mGbn")), QString::fromUtf8(e.gbn));
    EXPECT_EQ(sum->value(r, QStringLiteral("sNo")).toInt(), r + 1);
    EXPECT_EQ(sum->text(r, QStringLiteral("mEtc")), QString());
  }
  EXPECT_EQ(dtySum.rowCount(), 2);
  // Column 1 of the summary grid is COST, shown with a separator.
  EXPECT_EQ(dtySum.data(dtySum.index(0, 1)).toString(), QStringLiteral("3,000"));

  // The hand-over file keeps the fields and the order; the print rewrites GCD.
  const QString file = folder.file(QStringLiteral("DtyBSum.cds"));
  ASSERT_TRUE(sum->saveToFile(file));
  Dataset copy(QStringLiteral("copy"));
  ASSERT_TRUE(copy.loadFromFile(file));
  // Only the first eight fields, those read from the database, are compared after the load.
  EXPECT_EQ(copy.fieldNames().mid(0, 8), sum->fieldNames().mid(0, 8));
  ASSERT_EQ(copy.rowCount(), 2);
  EXPECT_EQ(copy.text(0, QStringLiteral("NSANGHO")), QStringLiteral("등록상호"));
  copy.setValue(1, QStringLiteral("GCD"), 0);
  EXPECT_EQ(copy.value(1, QStringLiteral("GCD")).toInt(), 0);

  // A short or foreign file is refused and changes nothing.
  const QByteArray whole = folder.readBytes(QStringLiteral("DtyBSum.cds"));
  // A file three bytes short and a text that is no summary file both fail to load, and the copy
  // keeps the two rows of its earlier load.
  for (const QByteArray& bad : {whole.left(whole.size() - 3), QByteArray("not a summary")}) {
    folder.writeBytes(QStringLiteral("DtyBSum.cds"), bad);
    EXPECT_FALSE(copy.loadFromFile(file));
    EXPECT_EQ(copy.rowCount(), 2);
  }

  // A changed value: the row's calculated fields follow.
  sum->setValue(1, QStringLiteral("GCD"), 3);
  EXPECT_EQ(sum->text(1, QStringLiteral("mGbn")), QStringLiteral("매출"));
  EXPECT_EQ(sum->value(1, QStringLiteral("sNo")).toInt(), 2);
  EXPECT_EQ(sum->text(0, QStringLiteral("mGbn")), QStringLiteral("매출"));

  // Closing the window empties the summary.
  sum->emptyDataSet();
  EXPECT_EQ(dtySum.rowCount(), 0);
}

TEST_F(DataModuleTest, LocateByTextFindsOrStaysWhereItWas) {
  connect();
  // Five documents with FCD 10 to 50; the search starts with row 1 current.
  for (int i = 1; i <= 5; ++i) insertDoc(db(), {i * 10, "2024.02.01", "가", "1", 3, 2, 0, double(i), 0});
  db().commit();
  Dataset* ds = bsf->TDtyBilFt;
  ds->setSql(QStringLiteral("select * from DutyFlst order by FCD"));
  ASSERT_TRUE(ds->open());
  ds->setCurrentRow(1);
  QSignalSpy moved(ds, &Dataset::currentRowChanged);

  // FCD 40 is row 3.
  EXPECT_TRUE(LocateByText(ds, QStringLiteral("FCD"), QStringLiteral("40")));
  EXPECT_EQ(ds->currentRow(), 3);
  EXPECT_EQ(moved.count(), 1) << "views follow once, not through every row scanned";

  // A miss leaves the current row where it was.
  EXPECT_FALSE(LocateByText(ds, QStringLiteral("FCD"), QStringLiteral("4")));  // exact text only
  EXPECT_EQ(ds->currentRow(), 3);
  // A missing field, a null dataset and a closed dataset all give false.
  EXPECT_FALSE(LocateByText(ds, QStringLiteral("NOFIELD"), QStringLiteral("40")));
  EXPECT_FALSE(LocateByText(nullptr, QStringLiteral("FCD"), QStringLiteral("40")));
  ds->close();
  EXPECT_FALSE(LocateByText(ds, QStringLiteral("FCD"), QStringLiteral("40")));
}

// Before connect() the open fails with one message and the dataset stays closed; after connecting,
// a query on a table that does not exist also fails, with one message that names the table.
TEST_F(DataModuleTest, OpeningWithoutDatabaseShowsTheLayersMessage) {
  bsf->qCustm->setSql(QStringLiteral("select * from customer order by nSangho"));
  EXPECT_FALSE(Reported(bsf->qCustm->open()));
  EXPECT_FALSE(bsf->qCustm->isOpen());
  ASSERT_EQ(ui.messages().size(), 1u);
  connect();
  ui.clear();
  Dataset scratch(QStringLiteral("QTmp"), bsf->iDatabase);
  scratch.setSql(QStringLiteral("select * from NO_SUCH_TABLE"));
  EXPECT_FALSE(Reported(scratch.open()));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.contains(QLatin1String("NO_SUCH_TABLE")));
}

TEST_F(DataModuleTest, ReopeningWithOtherColumnsFindsFieldsAndCalculatesAgain) {
  connect();
  insertDoc(db(), {7, "2024.03.01", "가", "1", 1, 0, 2, 100, 10});
  db().commit();
  Dataset* ds = bsf->TDtyBilFt;
  // Each text has the columns in another order (or lacks some); the same
  // field names must find their new positions, and the rules with them.
  const char* texts[] = {
      "select FCD, COST, VAT, GCD, TG, ETAX from DutyFlst",
      "select ETAX, TG, GCD, VAT, COST, MDAY, FCD from DutyFlst",
      "select * from DutyFlst",
      "select FCD, MDAY from DutyFlst",
  };
  // The first three texts include GCD, TG, ETAX, COST and VAT, so document 7 gives 매입 for GCD 1, ◎
  // for TG 0, ● for ETAX 2 and 110 for 100 + 10. The last text has none of them, leaving the texts
  // empty and the sum 0.
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ds->close();
    ds->setSql(QString::fromLatin1(text));
    ASSERT_TRUE(ds->open());
    ASSERT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(ds->text(0, QStringLiteral("FCD")), QStringLiteral("7"));
    // Field names are found without regard to case.
    EXPECT_EQ(ds->text(0, QStringLiteral("fcd")), QStringLiteral("7"));
    const bool full = ds->hasField(QStringLiteral("GCD"));
    EXPECT_EQ(ds->text(0, QStringLiteral("gTg")), full ? QStringLiteral("매입") : QString());
    EXPECT_EQ(ds->text(0, QStringLiteral("mTg")), full ? QStringLiteral("◎") : QString());
    EXPECT_EQ(ds->text(0, QStringLiteral("mTax")), full ? QStringLiteral("●") : QString());
    EXPECT_EQ(ds->text(0, QStringLiteral("mSumMny")), full ? QStringLiteral("110") : QStringLiteral("0"));
    EXPECT_EQ(ds->fieldCount(), ds->fieldNames().size());
    // The calculated fields come after the columns, with mTax last.
    EXPECT_EQ(ds->fieldIndex(QStringLiteral("mTax")), ds->fieldCount() - 1);
  }
  // A column named like a calculated field is the column; the rows have no
  // room left for the calculated one.
  ds->close();
  ds->setSql(QStringLiteral("select FCD, 'x' as MTAX from DutyFlst"));
  ASSERT_TRUE(ds->open());
  // MTAX from the query takes the place of mTax, so only the other four calculated fields follow
  // and there is no sixth field.
  EXPECT_EQ(ds->fieldNames(), (QStringList{"FCD", "MTAX", "mSumMny", "gTg", "mTg"}));
  EXPECT_EQ(ds->text(0, QStringLiteral("mTax")), QStringLiteral("x"));
  EXPECT_FALSE(ds->value(0, 5).isValid());
  ds->close();
  // After closing, no field is known, neither column nor calculated.
  EXPECT_EQ(ds->fieldIndex(QStringLiteral("FCD")), -1);
  EXPECT_FALSE(ds->hasField(QStringLiteral("mTax")));
}
