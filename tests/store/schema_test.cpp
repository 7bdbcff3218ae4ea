// The delivered database: the five tables column by column, the first rows,
// substr, the indexes the ledger uses, and the script reader.
#include "store/schema.h"

#include <QFileInfo>

#include "store/database_startup.h"
#include "tests/store/store_fixture.h"

namespace {

// Each case is rendered as "COLUMN TYPE BYTES NULL|NOT NULL DEFAULT" and compared line by line
// with the same rendering of what kColumnsQuery reads.
struct ColumnCase {
  const char* table;
  const char* column;
  const char* type;  // as the test reads it from the system tables
  int bytes;         // text width, 0 for other types
  bool notNull;
  const char* defaultSource;  // "" when none
};

// Every column, in table order.
const ColumnCase kColumns[] = {
    {"PUSER", "HCD", "INTEGER", 0, true, ""},
    {"PUSER", "SANGHO", "VARCHAR", 30, false, ""},
    {"PUSER", "MNAME", "VARCHAR", 20, false, ""},
    {"PUSER", "MTEL", "VARCHAR", 15, false, ""},
    {"PUSER", "UPTEA", "VARCHAR", 15, false, ""},
    {"PUSER", "UPJOG", "VARCHAR", 25, false, ""},
    {"PUSER", "BSNO", "VARCHAR", 12, false, ""},
    {"PUSER", "ADDR", "VARCHAR", 90, false, ""},
    {"PUSER", "DJUSER", "INTEGER", 0, false, ""},
    {"PUSER", "DJIMG", "BLOB", 0, false, ""},
    {"PUSER", "EMAIL", "VARCHAR", 40, false, ""},

    {"CUSTOMER", "HCD", "INTEGER", 0, true, ""},
    {"CUSTOMER", "MCD", "INTEGER", 0, true, ""},
    {"CUSTOMER", "NSANGHO", "VARCHAR", 35, false, ""},
    {"CUSTOMER", "NNAME", "VARCHAR", 20, false, ""},
    {"CUSTOMER", "NUPTEA", "VARCHAR", 25, false, ""},
    {"CUSTOMER", "NUPJNG", "VARCHAR", 25, false, ""},
    {"CUSTOMER", "BSINSNO", "VARCHAR", 12, false, ""},
    {"CUSTOMER", "EMAIL", "VARCHAR", 35, false, ""},
    {"CUSTOMER", "MTEL", "VARCHAR", 15, false, ""},
    {"CUSTOMER", "ADDR", "VARCHAR", 70, false, ""},
    {"CUSTOMER", "METC", "VARCHAR", 50, false, ""},
    {"CUSTOMER", "ZIP", "VARCHAR", 6, false, ""},
    {"CUSTOMER", "TAG", "VARCHAR", 1, false, ""},
    {"CUSTOMER", "GUBN", "VARCHAR", 4, false, ""},
    {"CUSTOMER", "CTG", "INTEGER", 0, false, ""},
    {"CUSTOMER", "NNEW", "INTEGER", 0, false, ""},

    {"DUTYFLST", "HCD", "INTEGER", 0, true, ""},
    {"DUTYFLST", "FCD", "INTEGER", 0, true, ""},
    {"DUTYFLST", "MDAY", "VARCHAR", 10, false, ""},
    {"DUTYFLST", "NSANGHO", "VARCHAR", 35, false, ""},
    {"DUTYFLST", "NNAME", "VARCHAR", 20, false, ""},
    {"DUTYFLST", "NUPTEA", "VARCHAR", 25, false, ""},
    {"DUTYFLST", "NUPJONG", "VARCHAR", 25, false, ""},
    {"DUTYFLST", "NBSINSNO", "VARCHAR", 14, false, ""},
    {"DUTYFLST", "NADDR", "VARCHAR", 70, false, ""},
    {"DUTYFLST", "ETC", "VARCHAR", 30, false, ""},
    {"DUTYFLST", "COST", "DOUBLE", 0, false, ""},
    {"DUTYFLST", "VAT", "DOUBLE", 0, false, ""},
    {"DUTYFLST", "MCD", "INTEGER", 0, false, ""},
    {"DUTYFLST", "GCD", "INTEGER", 0, false, ""},
    {"DUTYFLST", "TAG", "VARCHAR", 1, false, ""},
    {"DUTYFLST", "TG", "INTEGER", 0, false, ""},
    {"DUTYFLST", "RNCHK", "INTEGER", 0, false, ""},
    {"DUTYFLST", "DTYFNO", "INTEGER", 0, false, ""},
    {"DUTYFLST", "DTYENO", "INTEGER", 0, false, ""},
    {"DUTYFLST", "DTYSNO", "VARCHAR", 7, false, ""},
    {"DUTYFLST", "DTYETC", "VARCHAR", 25, false, ""},
    {"DUTYFLST", "NNEW", "INTEGER", 0, false, ""},
    {"DUTYFLST", "ISCD", "INTEGER", 0, false, ""},
    {"DUTYFLST", "MTEL", "VARCHAR", 15, false, ""},
    {"DUTYFLST", "EMAIL", "VARCHAR", 40, false, ""},
    {"DUTYFLST", "HMNY", "DOUBLE", 0, false, "DEFAULT 0"},
    {"DUTYFLST", "SMNY", "DOUBLE", 0, false, "DEFAULT 0"},
    {"DUTYFLST", "AMNY", "DOUBLE", 0, false, "DEFAULT 0"},
    {"DUTYFLST", "MISU", "DOUBLE", 0, false, "DEFAULT 0"},
    {"DUTYFLST", "ETAX", "INTEGER", 0, false, ""},

    {"DUTYSLST", "HCD", "INTEGER", 0, false, ""},
    {"DUTYSLST", "SCD", "INTEGER", 0, false, ""},
    {"DUTYSLST", "MDAY", "VARCHAR", 10, false, ""},
    {"DUTYSLST", "NAME", "CHAR", 25, false, ""},
    {"DUTYSLST", "STAN", "CHAR", 17, false, ""},
    {"DUTYSLST", "UNIT", "CHAR", 4, false, ""},
    {"DUTYSLST", "INO", "DOUBLE", 0, false, ""},
    {"DUTYSLST", "COST", "DOUBLE", 0, false, ""},
    {"DUTYSLST", "VAT", "DOUBLE", 0, false, ""},
    {"DUTYSLST", "MMNY", "DOUBLE", 0, false, ""},
    {"DUTYSLST", "ETC", "CHAR", 15, false, ""},
    {"DUTYSLST", "MCD", "INTEGER", 0, false, ""},
    {"DUTYSLST", "TAG", "CHAR", 1, false, ""},
    {"DUTYSLST", "TG", "INTEGER", 0, false, ""},
    {"DUTYSLST", "ORDERF", "INTEGER", 0, true, ""},

    {"PRGM_VER", "VERGBN", "NUMERIC", 0, false, ""},
    {"PRGM_VER", "V_DATE", "CHAR", 10, false, ""},
};

// Lists every column of the user tables, which are rows whose system flag is 0, in field-position
// order. The case maps engine type codes to the names used in kColumns. Codes 8 and 7 with a
// negative scale become NUMERIC, which is how PRGM_VER.VERGBN shows as NUMERIC. The width is the
// field length in bytes, for CHAR and VARCHAR only, and 0 otherwise. A missing null flag, default
// or character set reads as 0 or an empty text.
const char kColumnsQuery[] =
    "select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME),"
    " case f.RDB$FIELD_TYPE when 8 then iif(coalesce(f.RDB$FIELD_SCALE, 0) < 0, 'NUMERIC', 'INTEGER')"
    "   when 7 then iif(coalesce(f.RDB$FIELD_SCALE, 0) < 0, 'NUMERIC', 'SMALLINT')"
    "   when 27 then 'DOUBLE' when 37 then 'VARCHAR' when 14 then 'CHAR' when 261 then 'BLOB'"
    "   else 'OTHER' end,"
    " iif(f.RDB$FIELD_TYPE in (14, 37), f.RDB$FIELD_LENGTH, 0),"
    " coalesce(rf.RDB$NULL_FLAG, 0), coalesce(cast(rf.RDB$DEFAULT_SOURCE as varchar(100)), ''),"
    " coalesce(f.RDB$CHARACTER_SET_ID, 0)"
    " from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
    " join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME"
    " where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0"
    " order by rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION";

}  // namespace

using SchemaTest = StoreTest;

TEST_F(SchemaTest, DeliveredDatabaseHasExactlyTheFiveTables) {
  // The build must have made the database beforehand; without it the test stops here.
  ASSERT_TRUE(QFileInfo::exists(databasePath())) << "the build makes DbData/vistrel.gdb";
  connect();
  const DbResult r = db().query(QString::fromLatin1(kColumnsQuery));
  QMap<QString, QStringList> actual;
  for (const auto& row : r.rows) {
    // The first arg fills %1 and %2, and each later arg fills the next marker. For example
    // DUTYFLST.HMNY becomes "HMNY DOUBLE 0 NULL DEFAULT 0". An empty default leaves a trailing
    // blank on both sides, so the texts still match.
    actual[row[0].toString()].append(QStringLiteral("%1 %2 %3 %4 %5")
                                         .arg(row[1].toString(), row[2].toString())
                                         .arg(row[3].toInt())
                                         .arg(row[4].toInt() ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"))
                                         .arg(row[5].toString().trimmed()));
    // Texts are stored as they come: no character set anywhere.
    if (row[2].toString() == QLatin1String("VARCHAR") || row[2].toString() == QLatin1String("CHAR")) {
      // Every text column must have character set id 0; other types are not checked.
      EXPECT_EQ(row[6].toInt(), 0) << row[0].toString().toStdString() << "." << row[1].toString().toStdString();
    }
  }
  // The expected side is grouped by table the same way. QMap sorts its keys, so the order of
  // kColumns across tables does not matter, but the order within a table does.
  QMap<QString, QStringList> expected;
  for (const ColumnCase& c : kColumns) {
    expected[QString::fromLatin1(c.table)].append(
        QStringLiteral("%1 %2 %3 %4 %5")
            .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.type))
            .arg(c.bytes)
            .arg(c.notNull ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"))
            .arg(QString::fromLatin1(c.defaultSource)));
  }
  // Equal key lists mean exactly these five tables exist, none missing and none extra.
  EXPECT_EQ(actual.keys(), expected.keys());
  // The joined text per table is compared as one string, so a failure prints the whole column list
  // and the column order is checked too.
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(actual.value(it.key()).join(QLatin1Char('\n')).toStdString(),
              it.value().join(QLatin1Char('\n')).toStdString());
  // The database's own character set.
  EXPECT_EQ(db().scalar(QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE")).toString(),
            QStringLiteral("NONE"));
}

TEST_F(SchemaTest, ColumnWidthsAgreeWithTheDatabase) {
  for (const ColumnCase& c : kColumns) {
    // ColumnWidth must agree with the database for every column, giving 0 for types that are not
    // text.
    EXPECT_EQ(ColumnWidth(QString::fromLatin1(c.table), QString::fromLatin1(c.column)), c.bytes)
        << c.table << "." << c.column;
  }
  // Table and column names match regardless of case.
  EXPECT_EQ(ColumnWidth(QStringLiteral("dutyflst"), QStringLiteral("nSangho")), 35);
  // An unknown column gives 0, the same as a column that is not text.
  EXPECT_EQ(ColumnWidth(QStringLiteral("DUTYFLST"), QStringLiteral("NOPE")), 0);
}

TEST_F(SchemaTest, DeliveredRowsAreTheConversionMarkAndOnePlaceholderSupplier) {
  connect();
  DbResult ver = db().query(QStringLiteral("select VERGBN, V_DATE from PRGM_VER"));
  ASSERT_EQ(ver.rows.size(), 1u);
  EXPECT_DOUBLE_EQ(ver.rows[0][0].toDouble(), 6.5);
  EXPECT_EQ(ver.rows[0][1].toString(), QStringLiteral("1963.04.27"));

  DbResult puser = db().query(QStringLiteral("select HCD, SANGHO, octet_length(SANGHO) from PUSER"));
  ASSERT_EQ(puser.rows.size(), 1u);
  EXPECT_EQ(puser.rows[0][0].toInt(), 1);
  EXPECT_EQ(puser.rows[0][1].toString(), QStringLiteral("(주)샘플상사"));
  // The text is two one-byte brackets and five two-byte Hangul syllables: 2 + 5×2 = 12 bytes. The
  // same text in UTF-8 would take 2 + 5×3 = 17.
  EXPECT_EQ(puser.rows[0][2].toInt(), 12) << "stored as code page 949 bytes";

  // The three user tables start empty.
  for (const char* table : {"CUSTOMER", "DUTYFLST", "DUTYSLST"})
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ") + QLatin1String(table)).toInt(), 0) << table;
}

TEST_F(SchemaTest, SubstrTakesInclusiveOneBasedPositions) {
  // The third argument is an end position, not a length. "123-45-67890" from 5 to 6 gives "45". An
  // end past the text is clipped: "abc" from 2 to 10 gives "bc". A start past the end, or past the
  // text, gives an empty result.
  connect();
  struct Case {
    const char* text;
    int start, end;
    const char* expected;
    // clang-format off
  } cases[] = {
      {"123-45-67890", 1, 1, "1"}, {"123-45-67890", 1, 3, "123"}, {"123-45-67890", 5, 6, "45"},
      {" 23-45-67890", 1, 1, " "}, {"abc", 2, 10, "bc"},          {"abc", 3, 2, ""},
      {"abc", 4, 5, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SqlParams p{{QStringLiteral("T"), QString::fromLatin1(c.text)},
                {QStringLiteral("S"), c.start},
                {QStringLiteral("E"), c.end}};
    // The brackets make an empty result or a single blank visible in the comparison; the
    // leading-blank case gives "[ ]".
    EXPECT_EQ(db().scalar(QStringLiteral("select '[' || substr(:T, :S, :E) || ']' from RDB$DATABASE"), p).toString(),
              QStringLiteral("[%1]").arg(QString::fromLatin1(c.expected)))
        << c.text << " " << c.start << " " << c.end;
  }
  // The partner summary's use of it.
  db().execute(QStringLiteral("insert into CUSTOMER (HCD, MCD, BSINSNO, TAG) values (0, 1, ' 12-34', 'C')"));
  db().execute(QStringLiteral("insert into CUSTOMER (HCD, MCD, BSINSNO, TAG) values (0, 2, '123-45-67890', 'C')"));
  // The number starting with a blank is the one left out, so of the two rows only one counts.
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from CUSTOMER where substr(BSINSNO,1,1)<>' '")).toInt(), 1);
}

TEST_F(SchemaTest, LedgerSelectionsUseIndexes) {
  // Documents of three suppliers over a year; the start-up brings the index
  // statistics up to date, as every start of the program does.
  connect();
  auto insert =
      db().prepare(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, TG, GCD, NNEW) values "
                                  "(:HCD, :FCD, :MDAY, :TG, 3, 0)"));
  // HCD cycles through 1 to 3, so each supplier gets 200 documents across the year. For example
  // fcd 1 gives HCD 2, MDAY 2024.02.02 and TG 1; the month is 1+fcd%12 and the day 1+fcd%28, each
  // padded to two digits.
  for (int fcd = 1; fcd <= 600; ++fcd) {
    insert->execute({{QStringLiteral("HCD"), 1 + fcd % 3},
                     {QStringLiteral("FCD"), fcd},
                     {QStringLiteral("MDAY"), QStringLiteral("2024.%1.%2")
                                                  .arg(1 + fcd % 12, 2, 10, QLatin1Char('0'))
                                                  .arg(1 + fcd % 28, 2, 10, QLatin1Char('0'))},
                     {QStringLiteral("TG"), fcd % 3}});
  }
  db().commit();
  // Disconnecting and connecting again repeats the start-up order on a file that already holds the
  // rows.
  bsf->disconnectDatabase();
  // The start-up's steps: connect, then the statistics of a current file.
  connect();
  // The layout check comes before the statistics are refreshed, the same order the start-up uses.
  ASSERT_TRUE(HasCurrentLayout(bsf->iDatabase));
  RefreshIndexStatistics(bsf->iDatabase);
  ASSERT_TRUE(bsf->isConnected());
  struct Case {
    const char* sql;
    const char* access;  // how the table must be reached
  } cases[] = {
      {"Select * from DUTYFLST where\nTG In (0,'2') and\nHCD='1' and\nmDay Between '2024.01.01' and '2024.03.31'\n"
       "Order By gCd, mDay, nSangho",
       "INDEX (DUTYFLST_HCD_MDAY)"},
      {"Select count(*) cnt, sum(Cost) cost,sum(Vat) vat,\nnBsinsNo, gCd from DutyFlst where Tg<>1 and nNew=0\n"
       "and HCD='1' and \nmDay Between '2024.01.01' and '2024.06.30'\ngroup by nBsinsNo, gCd order by gCd desc, nBsinsNo",
       "INDEX (DUTYFLST_HCD_MDAY)"},
      // Maxima walk a descending index and stop at the first entry.
      {"Select Max(fCd) from DutyFlst", "ORDER DUTYFLST_FCD_DESC"},
      {"Select Max(mDay) from DUTYFLST where\nTG In (0,'2')\nand HCD='1' and\nmDay<='2024.12.31'",
       "ORDER DUTYFLST_HCD_MDAY_DESC"},
      {"Select * from DutySlst where SCD='12' order by OrderF", "DUTYSLST_SCD"},
  };
  // Each plan must contain the expected access text and never NATURAL. The statements mix case and
  // compare numbers with quoted texts such as HCD='1', and the plans must still use the indexes.
  for (const Case& c : cases) {
    const QString plan = db().plan(QString::fromLatin1(c.sql));
    EXPECT_TRUE(plan.contains(QLatin1String(c.access))) << c.sql << "\n" << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("NATURAL"))) << c.sql << "\n" << plan.toStdString();
  }
}

TEST(SqlScript, SplitsStatementsAndHonoursSetTerm) {
  const QString script = QStringLiteral(
      "-- heading\nSET SQL DIALECT 3;\nCREATE TABLE A (X INTEGER); /* note; */\n"
      "INSERT INTO A VALUES (';--');\nSET TERM ^ ;\nCREATE FUNCTION F RETURNS INT AS BEGIN RETURN 1; END^\n"
      "SET TERM ; ^\nCOMMIT;\nINSERT INTO A VALUES ('it''s');");
  // Nine lines give four statements. The comment line, SET SQL DIALECT, both SET TERM lines and
  // COMMIT are dropped. A semicolon inside a string or a block comment does not split. Under SET
  // TERM ^ the function keeps its inner semicolon, and a doubled quote stays doubled.
  const QStringList statements = SplitSqlScript(script);
  ASSERT_EQ(statements.size(), 4);
  EXPECT_EQ(statements[0], QStringLiteral("CREATE TABLE A (X INTEGER)"));
  EXPECT_EQ(statements[1], QStringLiteral("INSERT INTO A VALUES (';--')"));
  EXPECT_EQ(statements[2], QStringLiteral("CREATE FUNCTION F RETURNS INT AS BEGIN RETURN 1; END"));
  EXPECT_EQ(statements[3], QStringLiteral("INSERT INTO A VALUES ('it''s')"));
}

TEST(SqlScript, CreatingOverAnExistingFileFailsAndKeepsIt) {
  TempProgramFolder folder;
  const QString path = folder.file(QStringLiteral("DbData/other.gdb"));
  folder.writeBytes(QStringLiteral("DbData/other.gdb"), "keep me");
  QString error;
  // Creating over an existing path fails, and the file keeps its bytes exactly.
  EXPECT_FALSE(CreateDatabaseFromScript(path, QStringLiteral("CREATE TABLE A (X INTEGER);"), &error));
  EXPECT_EQ(folder.readBytes(QStringLiteral("DbData/other.gdb")), QByteArray("keep me"));
}

TEST(SqlScript, AFailingScriptLeavesNoFile) {
  TempProgramFolder folder;
  const QString path = folder.file(QStringLiteral("DbData/bad.gdb"));
  QString error;
  // The second statement fails because table A already exists, so the error text is set and the
  // file begun by the first statement is gone.
  EXPECT_FALSE(CreateDatabaseFromScript(
      path, QStringLiteral("CREATE TABLE A (X INTEGER);\nCREATE TABLE A (Y INTEGER);"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(path));
}
