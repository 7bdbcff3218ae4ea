// The connection layer: parameters, values both ways, the one transaction,
// errors with the engine's own message, connection faults.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>

#include "common/cp949.h"
#include "tests/store/store_fixture.h"

TEST(NamedParams, BecomePositionalOutsideQuotesAndComments) {
  struct Case {
    const char* sql;
    const char* translated;
    const char* names;
  } cases[] = {
      {"select * from T where MCD=:MCD", "select * from T where MCD=?", "MCD"},
      {"insert into T (a,b) Values (:HCd, :fCd)", "insert into T (a,b) Values (?, ?)", "HCD,FCD"},
      {"select ':X', \":Y\" from T where a=:a -- :b\n and c=:c", "select ':X', \":Y\" from T where a=? -- :b\n and c=?",
       "A,C"},
      {"select 'it''s :no' from T /* :no */ where x = :x1", "select 'it''s :no' from T /* :no */ where x = ?", "X1"},
      {"update T set a=:a where b=:a", "update T set a=? where b=?", "A,A"},
      {"select 1 from T where a = 1", "select 1 from T where a = 1", ""},
  };
  for (const Case& c : cases) {
    QStringList names;
    // Each expectation streams the SQL so a failing case names itself.
    EXPECT_EQ(TranslateNamedParams(QString::fromLatin1(c.sql), &names), QString::fromLatin1(c.translated)) << c.sql;
    EXPECT_EQ(names.join(QLatin1Char(',')), QString::fromLatin1(c.names)) << c.sql;
  }
}

using ConnectionTest = StoreTest;

TEST_F(ConnectionTest, ValuesTravelBothWays) {
  connect();
  EXPECT_TRUE(db().isEmbedded());
  QByteArray image;
  for (int i = 0; i < 100000; ++i) image.append(char(i * 7));  // several segments, zero bytes included
  // MNAME gets a null QVariant so that a null goes in and must come back as null, and DJIMG
  // carries the 100000-byte blob.
  const SqlParams p{{QStringLiteral("HCD"), 2},
                    {QStringLiteral("SANGHO"), QStringLiteral("O'Neil 상사")},
                    {QStringLiteral("MNAME"), QVariant()},
                    {QStringLiteral("DJUSER"), 1},
                    {QStringLiteral("DJIMG"), image}};
  db().execute(QStringLiteral("insert into PUSER (HCD, SANGHO, MNAME, DJUSER, DJIMG) values (:HCD, :SANGHO, :MNAME, "
                              ":DJUSER, :DJIMG)"),
               p);
  // The statement names :S while the parameter is keyed "s", so the parameter lookup ignores case.
  DbResult r = db().query(QStringLiteral("select HCD, SANGHO, MNAME, DJUSER, DJIMG, octet_length(SANGHO) from PUSER "
                                         "where SANGHO = :S"),
                          {{QStringLiteral("s"), QStringLiteral("O'Neil 상사")}});
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].toInt(), 2);
  EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("O'Neil 상사"));
  EXPECT_TRUE(r.rows[0][2].isNull());
  EXPECT_EQ(r.rows[0][3].toInt(), 1);
  EXPECT_EQ(r.rows[0][4].toByteArray(), image);
  // octet_length gives the stored size in bytes, which must equal the text's code page 949 byte
  // count.
  EXPECT_EQ(r.rows[0][5].toInt(), cp949::ByteLength(QStringLiteral("O'Neil 상사")));
  // Column lookup by name ignores case: "sangho" finds SANGHO at index 1.
  EXPECT_EQ(r.columnIndex(QStringLiteral("sangho")), 1);

  // Doubles, CHAR padding, integers given as text.
  db().execute(
      QStringLiteral("insert into DUTYSLST (SCD, NAME, INO, COST, ORDERF) values (:SCD, :NAME, :INO, :COST, 1)"),
      {{QStringLiteral("SCD"), QStringLiteral("7")},
       {QStringLiteral("NAME"), QStringLiteral("볼트")},
       {QStringLiteral("INO"), 2.5},
       {QStringLiteral("COST"), 1234567.0}});
  // SCD was given the text "7" and reads back as the integer 7, while INO and COST come back as
  // the doubles given.
  r = db().query(QStringLiteral("select SCD, NAME, INO, COST from DUTYSLST"));
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].toInt(), 7);
  EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("볼트"));
  EXPECT_DOUBLE_EQ(r.rows[0][2].toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(r.rows[0][3].toDouble(), 1234567.0);
  // MoneyFromDouble turns the read double into whole won: 1234567.0 becomes
  // Money::FromWon(1234567).
  EXPECT_EQ(MoneyFromDouble(r.rows[0][3].toDouble()), Money::FromWon(1234567));
}

TEST_F(ConnectionTest, CommitKeepsAndRollbackDropsWork) {
  connect();
  db().execute(QStringLiteral("insert into CUSTOMER (HCD, MCD, TAG) values (0, 1, 'C')"));
  // The first execute opens a transaction by itself, and inTransaction stays true until commit or
  // rollback.
  EXPECT_TRUE(db().inTransaction());
  db().commit();
  EXPECT_FALSE(db().inTransaction());
  db().execute(QStringLiteral("insert into CUSTOMER (HCD, MCD, TAG) values (0, 2, 'C')"));
  db().rollback();
  EXPECT_FALSE(db().inTransaction());
  // One row remains: the committed MCD 1 stays and the rolled-back MCD 2 is gone.
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from CUSTOMER")).toInt(), 1);

  // And both survive a new connection as they should.
  bsf->disconnectDatabase();
  connect();
  EXPECT_EQ(db().scalar(QStringLiteral("select list(MCD) from CUSTOMER")).toString(), QStringLiteral("1"));
}

TEST_F(ConnectionTest, ErrorsCarryTheEnginesMessage) {
  connect();
  struct Case {
    const char* sql;
    const char* inMessage;
  } cases[] = {
      {"select * from NO_SUCH_TABLE", "NO_SUCH_TABLE"},
      {"insert into PUSER (HCD) values (null)", "HCD"},
      {"insert into PUSER (HCD) values (1)", "PK_PUSER"},
  };
  // The duplicate-key case expects PK_PUSER, so it depends on PUSER already holding a row with HCD
  // 1.
  for (const Case& c : cases) {
    try {
      db().execute(QString::fromLatin1(c.sql));
      ADD_FAILURE() << "no error for " << c.sql;
    } catch (const DbError& e) {
      EXPECT_TRUE(e.message().contains(QLatin1String(c.inMessage))) << e.message().toStdString();
    }
    // The rollback ends whatever transaction the failed statement began, so the cases do not
    // affect each other.
    db().rollback();
  }
  // A text longer than its column is refused, never cut silently.
  try {
    // The thirteen-character value must be rejected, and the engine's message must mention
    // truncation.
    db().execute(QStringLiteral("update PUSER set BSNO = :B"),
                 {{QStringLiteral("B"), QStringLiteral("1234567890123")}});
    ADD_FAILURE() << "too long a text stored";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().contains(QLatin1String("truncation"))) << e.message().toStdString();
  }
}

TEST_F(ConnectionTest, NotADatabaseFailsWithTheEnginesMessage) {
  // 8192 bytes of 'x' replace the database file, so connecting must fail, leave the object
  // disconnected and keep a non-empty reason in lastError.
  folder.writeBytes(QStringLiteral("DbData/vistrel.gdb"), QByteArray(8192, 'x'));
  EXPECT_FALSE(bsf->connectDatabase(databasePath()));
  EXPECT_FALSE(bsf->isConnected());
  EXPECT_FALSE(bsf->lastError().isEmpty());
}

TEST_F(ConnectionTest, AFileLockedByAnotherProgramFails) {
  const int fd = ::open(QFile::encodeName(databasePath()).constData(), O_RDWR);
  ASSERT_GE(fd, 0);
  // An flock lock belongs to the open file description, so an exclusive lock held through this
  // separate descriptor blocks the connect even inside the same process. LOCK_NB makes taking the
  // lock fail at once instead of waiting.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(bsf->connectDatabase(databasePath()));
  EXPECT_FALSE(bsf->lastError().isEmpty());
  ::close(fd);
  // Closing the descriptor releases the lock, so the same path now connects.
  EXPECT_TRUE(bsf->connectDatabase(databasePath())) << bsf->lastError().toStdString();
}

TEST_F(ConnectionTest, PreparedStatementRunsManyTimes) {
  connect();
  // The statement is prepared once, and parameterNames reports its names in the order they appear.
  auto insert = db().prepare(QStringLiteral("insert into CUSTOMER (HCD, MCD, NSANGHO, TAG) values (0, :MCD, :N, 'C')"));
  EXPECT_EQ(insert->parameterNames(), (QStringList{QStringLiteral("MCD"), QStringLiteral("N")}));
  for (int i = 1; i <= 50; ++i)
    insert->execute({{QStringLiteral("MCD"), i}, {QStringLiteral("N"), QStringLiteral("거래처%1").arg(i)}});
  db().commit();
  // Still usable in the next transaction.
  insert->execute({{QStringLiteral("MCD"), 51}, {QStringLiteral("N"), QStringLiteral("끝")}});
  db().commit();
  // The loop's 50 rows plus the one inserted after the first commit give 51.
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from CUSTOMER")).toInt(), 51);
  EXPECT_EQ(db().scalar(QStringLiteral("select NSANGHO from CUSTOMER where MCD = 37")).toString(),
            QStringLiteral("거래처37"));
  // Rows with room for values of the caller's own: the columns, then nulls.
  const DbResult wide = db().query(QStringLiteral("select MCD, NSANGHO from CUSTOMER where MCD <= :M order by MCD"),
                                   {{QStringLiteral("M"), 2}}, 3);
  ASSERT_EQ(wide.rows.size(), 2u);
  for (const auto& row : wide.rows) {
    ASSERT_EQ(row.size(), 5);
    EXPECT_FALSE(row.at(1).isNull());
    // The extra slots hold invalid QVariants, while the NSANGHO column holds a real value.
    for (int c = 2; c < 5; ++c) EXPECT_FALSE(row.at(c).isValid());
  }
  EXPECT_EQ(wide.rows.at(1).at(0).toInt(), 2);
}

TEST_F(ConnectionTest, ASecondConnectionOfTheProgramSharesTheFile) {
  // The electronic-issue list opens its own connection beside the shared one.
  connect();
  // This count runs before the second connection writes, so db() is already inside a transaction
  // at that point.
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from DUTYFLST")).toInt(), 0);
  Database second;
  // The second Database connects to the same file while db() is still connected.
  ASSERT_TRUE(second.connect(databasePath())) << second.lastError().toStdString();
  second.execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, ETAX) values (1, 1, 1)"));
  second.commit();
  db().rollback();  // a new transaction sees the other connection's work
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from DUTYFLST where ETAX = 1")).toInt(), 1);
}
