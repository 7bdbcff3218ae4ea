// The write discipline, table cursor appends, and the stored texts:
// apostrophes, byte cuts, next numbers.
#include "common/cp949.h"
#include "store/schema.h"
#include "store/table_cursor.h"
#include "store/write_discipline.h"
#include "tests/store/store_fixture.h"

namespace {
// Named parameters for all fourteen Customer columns, so a trade name with an apostrophe never
// needs escaping in the SQL text.
const QString kInsertPartner = QStringLiteral(
    "insert into Customer"
    "(Hcd,Gubn,nSangHo,nName,BsinsNo,nUPtea,nUPjng,Addr,Tag,MCD,CTg,Nnew,mTel,Email) Values"
    "(:Hcd,:Gubn,:nSangHo,:nName,:BsinsNo,:nUPtea,:nUPjng,:Addr,:Tag,:MCD,:CTg,:Nnew,:mTel,:Email)");

// Parameters for one sales partner; only MCD and the trade name vary, and the other columns get
// the same fixed values in every test that uses it.
SqlParams partner(int mcd, const QString& name) {
  // clang-format off
  return {{QStringLiteral("Hcd"), 0},         {QStringLiteral("Gubn"), QStringLiteral("매출")},
          {QStringLiteral("nSangHo"), name},  {QStringLiteral("nName"), QStringLiteral("김대표")},
          // clang-format on
          {QStringLiteral("BsinsNo"), QStringLiteral("123-45-67890")},
          {QStringLiteral("nUPtea"), QString()},
          {QStringLiteral("nUPjng"), QString()},
          // clang-format off
          {QStringLiteral("Addr"), QString()},   {QStringLiteral("Tag"), QStringLiteral("C")},
          {QStringLiteral("MCD"), mcd},         {QStringLiteral("CTg"), 2},
          {QStringLiteral("Nnew"), 0},          {QStringLiteral("mTel"), QString()},
          // clang-format on
          {QStringLiteral("Email"), QString()}};
}
}  // namespace

using WriteTest = StoreTest;

TEST_F(WriteTest, WriteIsCommittedAlone) {
  connect();
  // Another window's pending change is rolled back, never committed.
  db().execute(QStringLiteral("update PUSER set SANGHO = '미확정' where HCD = 1"));
  // The update above is left uncommitted on the same connection; ExecuteWrite must roll it back
  // before its insert, and the reconnect below checks that.
  ASSERT_TRUE(Reported(ExecuteWrite(kInsertPartner, partner(1, QStringLiteral("하나")), WriteKind::Save)));
  EXPECT_FALSE(db().inTransaction());
  EXPECT_TRUE(ui.messages().empty());
  // Disconnecting and connecting again drops anything uncommitted, so the reads below see only
  // what was committed.
  bsf->disconnectDatabase();
  connect();
  EXPECT_EQ(db().scalar(QStringLiteral("select NSANGHO from CUSTOMER where MCD = 1")).toString(),
            QStringLiteral("하나"));
  EXPECT_EQ(db().scalar(QStringLiteral("select SANGHO from PUSER where HCD = 1")).toString(),
            QStringLiteral("(주)샘플상사"));
}

// The header insert into DutyFlst succeeds and the line insert with a NULL ORDERF fails, so the
// header has to disappear too. Only the caption and text depend on the WriteKind; the database's
// own error, kept in LastWriteError, names the refused column.
TEST_F(WriteTest, FailureRollsBackAndSaysWhichWriteFailed) {
  connect();
  struct Case {
    WriteKind kind;
    const char* caption;
    const char* text;
  } cases[] = {
      {WriteKind::Save, "저장실패", "저장에 실패했습니다. 다시 시도해 주세요."},
      {WriteKind::Update, "수정실패", "수정에 실패했습니다. 다시 시도해 주세요."},
      {WriteKind::Delete, "삭제실패", "삭제에 실패했습니다. 다시 시도해 주세요."},
  };
  for (const Case& c : cases) {
    // Clearing the recorded events lets each case expect exactly one message.
    ui.clear();
    // The header goes in, the line breaks a NOT NULL rule: neither stays.
    const bool ok =
        Reported(ExecuteWrites({{QStringLiteral("insert into DutyFlst (HCd, fCd, mDay) values (:HCd, :fCd, :mDay)"),
                                 {{QStringLiteral("HCd"), 1},
                                  {QStringLiteral("fCd"), 1},
                                  {QStringLiteral("mDay"), QStringLiteral("2024.01.02")}}},
                                {QStringLiteral("insert into DutySlst (SCD, ORDERF) values (:SCD, :ORDERF)"),
                                 {{QStringLiteral("SCD"), 1}, {QStringLiteral("ORDERF"), QVariant()}}}},
                               c.kind));
    EXPECT_FALSE(ok);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(ui.messages()[0].text, QString::fromUtf8(c.text));
    EXPECT_TRUE(LastWriteError().contains(QLatin1String("ORDERF"))) << LastWriteError().toStdString();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from DUTYFLST")).toInt(), 0);
    // Ends any transaction the count query opened on the test's connection, so the next case
    // starts like the first.
    db().rollback();
  }
}

// Without connect there is no database; the write fails and still reports with the caption of its
// kind.
TEST_F(WriteTest, WriteWithoutDatabaseFailsWithTheMessage) {
  EXPECT_FALSE(Reported(ExecuteWrite(kInsertPartner, partner(1, QStringLiteral("x")), WriteKind::Save)));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("저장실패"));
}

TEST_F(WriteTest, ApostropheInATradeNameStoresAndFinds) {
  connect();
  const QString name = QStringLiteral("O'Brien's 상사");
  ASSERT_TRUE(Reported(ExecuteWrite(kInsertPartner, partner(1, name), WriteKind::Save)));
  ASSERT_TRUE(Reported(ExecuteWrite(kInsertPartner, partner(2, QStringLiteral("다른 상사")), WriteKind::Save)));
  // The search binds the name piece as a parameter too; the pattern with % on both sides matches
  // only the first partner, and the delete by the exact name leaves the other one.
  Dataset partners(QStringLiteral("qCustm"), bsf->iDatabase);
  Dataset* q = &partners;
  q->setSql(QStringLiteral("select * from customer where NSANGHO like '%' || :S || '%' order by nSangho"));
  q->setParam(QStringLiteral("S"), QStringLiteral("Brien's"));
  ASSERT_TRUE(q->open());
  ASSERT_EQ(q->rowCount(), 1);
  EXPECT_EQ(q->text(QStringLiteral("NSANGHO")), name);
  ASSERT_TRUE(Reported(ExecuteWrite(QStringLiteral("delete from customer where NSANGHO = :S"),
                                    {{QStringLiteral("S"), name}}, WriteKind::Delete)));
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from CUSTOMER")).toInt(), 1);
}

TEST_F(WriteTest, LongHangulNameIsCutToTheColumnAtASyllable) {
  connect();
  const QString twenty = QStringLiteral("가나다라마바사아자차카타파하거너더러머버");
  ASSERT_EQ(twenty.size(), 20);
  // With a 35-byte column and two bytes per Hangul syllable in CP949, twenty syllables need 40
  // bytes; seventeen take 34 and an eighteenth would end at byte 36, so the cut keeps 17.
  const QString fitted = FitColumn(QStringLiteral("DUTYFLST"), QStringLiteral("NSANGHO"), twenty);
  EXPECT_EQ(fitted, twenty.left(17));
  ASSERT_TRUE(Reported(ExecuteWrite(QStringLiteral("insert into DutyFlst (HCd, fCd, nSangho) values (1, 1, :nSangho)"),
                                    {{QStringLiteral("nSangho"), fitted}}, WriteKind::Save)));
  // octet_length checks the byte count the database itself stored, not the string length.
  const DbResult r = db().query(QStringLiteral("select NSANGHO, octet_length(NSANGHO) from DUTYFLST"));
  EXPECT_EQ(r.rows[0][0].toString(), twenty.left(17));
  EXPECT_EQ(r.rows[0][1].toInt(), 34);
  // Two letters before it: 2 + 16 syllables = 34 bytes, never half a syllable in byte 35.
  EXPECT_EQ(cp949::ByteLength(
                FitColumn(QStringLiteral("DUTYFLST"), QStringLiteral("NSANGHO"), QStringLiteral("AB") + twenty)),
            34);
}

TEST_F(WriteTest, NextDocumentNumberStartsAtOneAndIsGlobal) {
  connect();
  const QString max = QStringLiteral("Select Max(fCd) from DutyFlst");
  // NextNumber is the maximum plus one, and 1 while the table is empty. fCd is counted across
  // suppliers: documents of HCD 1 and 2 take 1 and 2, so the next is 3.
  EXPECT_EQ(NextNumber(db(), max), 1);
  for (int hcd : {1, 2}) {
    const int next = NextNumber(db(), max);
    ASSERT_TRUE(Reported(ExecuteWrite(QStringLiteral("insert into DutyFlst (HCd, fCd) values (:HCd, :fCd)"),
                                      {{QStringLiteral("HCd"), hcd}, {QStringLiteral("fCd"), next}}, WriteKind::Save)));
  }
  EXPECT_EQ(NextNumber(db(), max), 3);
  EXPECT_EQ(NextNumber(db(), QStringLiteral("Select Max(mCd) from customer")), 1);
  // The delivered database holds supplier HCD 1 as its highest, so the next is 2; Customer is
  // still empty, so 1.
  EXPECT_EQ(NextNumber(db(), QStringLiteral("Select Max(HCD) from PUSER")), 2);
  // The keys the program numbers, each from its own table.
  EXPECT_EQ(NextNumber(db(), NumberedKey::DocumentFcd), 3);
  EXPECT_EQ(NextNumber(db(), NumberedKey::PartnerMcd), 1);
  EXPECT_EQ(NextNumber(db(), NumberedKey::SupplierHcd), 2);
}

TEST_F(WriteTest, TableCursorAppendsLinesCutToTheirColumns) {
  connect();
  const QString longItem = QStringLiteral("아주긴품목이름입니다열세자");  // 13 syllables, 26 bytes
  // Three lines go through the cursor inside one RunWrite with their header. The first name has 13
  // syllables, 26 bytes, and is stored as its first 12, 24 bytes; INO is never set and stays NULL.
  ASSERT_TRUE(Reported(RunWrite(WriteKind::Save, [&](Database& db) {
    db.execute(QStringLiteral("insert into DutyFlst (HCd, fCd) values (1, 5)"));
    TableCursor cursor(QStringLiteral("DUTYSLST"), &db);
    TableCursor* lines = &cursor;
    for (int i = 1; i <= 3; ++i) {
      lines->append();
      lines->setField(QStringLiteral("HCD"), 1);
      lines->setField(QStringLiteral("SCD"), 5);
      lines->setField(QStringLiteral("NAME"), i == 1 ? longItem : QStringLiteral("품목%1").arg(i));
      lines->setField(QStringLiteral("UNIT"), QStringLiteral("EA"));
      lines->setField(QStringLiteral("MMNY"), 1000.0 * i);
      lines->setField(QStringLiteral("TAG"), QStringLiteral("S"));
      lines->setField(QStringLiteral("ORDERF"), i);
      lines->post();
    }
  })));
  Dataset stored(QStringLiteral("qDtyBilSt"), bsf->iDatabase);
  Dataset* q = &stored;
  q->setSql(QStringLiteral("Select * from DutySlst where SCD = :SCD order by ORDERF"));
  q->setParam(QStringLiteral("SCD"), 5);
  ASSERT_TRUE(q->open());
  ASSERT_EQ(q->rowCount(), 3);
  EXPECT_EQ(q->text(0, QStringLiteral("NAME")), longItem.left(12));
  EXPECT_EQ(q->text(0, QStringLiteral("UNIT")), QStringLiteral("EA"));
  EXPECT_TRUE(q->value(0, QStringLiteral("INO")).isNull());
  EXPECT_DOUBLE_EQ(q->value(2, QStringLiteral("MMNY")).toDouble(), 3000.0);

  // A line the table refuses fails the whole write: the header is not stored either.
  ui.clear();
  EXPECT_FALSE(Reported(RunWrite(WriteKind::Save, [&](Database& db) {
    db.execute(QStringLiteral("insert into DutyFlst (HCd, fCd) values (1, 6)"));
    TableCursor lines(QStringLiteral("DUTYSLST"), &db);
    lines.append();
    lines.setField(QStringLiteral("SCD"), 6);
    lines.post();  // no ORDERF
  })));
  EXPECT_EQ(ui.messages().size(), 1u);
  // Header 5 from the first write stays; only the header of the failed write is gone.
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from DUTYFLST where FCD = 6")).toInt(), 0);
}

// Two connections race for the same number. In the first case the other copy stores the number
// first, the own insert of it fails, and RunWrite runs the whole function again: NextNumber now
// sees that number and gives the next, so two attempts. In the second the other copy wins every
// turn and RunWrite gives up after 200 attempts with one message. A key computed by a query of its
// own gets a single attempt.
TEST_F(WriteTest, NumberAnotherWriterStoredMeanwhileIsTakenAgainUnderTheNext) {
  connect();
  // Another copy of the program on the same database.
  Database other;
  ASSERT_TRUE(other.connectEmbedded(databasePath())) << other.lastError().toStdString();
  const QString insert = QStringLiteral("insert into DutyFlst (HCd, fCd, nSangho) values (1, :fCd, :nSangho)");
  struct Case {
    const char* name;
    bool numbered;    // the write numbers its key with NextNumber
    int othersTurns;  // attempts during which the other copy stores the number first
    bool stored;
    int attempts;
  } cases[] = {
      {"taken once", true, 1, true, 2},
      {"taken again and again", true, 1000, false, 200},
      {"a key not numbered here", false, 1, false, 1},
  };
  // Declared outside the function so the number of the last attempt can be checked after RunWrite
  // returns.
  int fcd = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.clear();
    int attempts = 0;
    const int before = db().scalar(QStringLiteral("select count(*) from DUTYFLST")).toInt();
    const WriteResult r = RunWrite(WriteKind::Save, [&](Database& d) {
      ++attempts;
      fcd = c.numbered ? NextNumber(d, NumberedKey::DocumentFcd)
                       : d.scalar(QStringLiteral("select coalesce(max(fCd), 0) + 1 from DutyFlst")).toInt();
      if (attempts <= c.othersTurns) {
        other.execute(insert, {{"fCd", fcd}, {"nSangho", QStringLiteral("다른PC")}});
        other.commit();
      }
      d.execute(insert, {{"fCd", fcd}, {"nSangho", QStringLiteral("이PC")}});
    });
    EXPECT_EQ(Reported(r), c.stored);
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(ui.messages().size(), c.stored ? 0u : 1u);
    const DbResult mine = db().query(QStringLiteral("select fCd from DutyFlst where nSangho = '이PC'"));
    // Ends the read's transaction on the test's connection before the remaining reads and the
    // cleanup.
    db().rollback();
    if (c.stored) {
      // Stored once, under the number after the other's.
      EXPECT_EQ(mine.rows.size(), 1u);
      EXPECT_EQ(mine.rows.back()[0].toInt(), fcd);
      // From an empty table: the other copy stores 1, the retry numbers 2.
      EXPECT_EQ(db().scalar(QStringLiteral("select max(fCd) from DutyFlst where nSangho = '다른PC'")).toInt(), fcd - 1);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from DUTYFLST")).toInt(),
              before + std::min(attempts, c.othersTurns) + (c.stored ? 1 : 0));
    // Only the own rows are removed; the other copy's rows stay, so the next case numbers above
    // them.
    db().execute(QStringLiteral("delete from DutyFlst where nSangho = '이PC'"));
    db().commit();
  }
}
