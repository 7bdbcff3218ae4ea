/*
 * Checks the helpers that turn partner and supplier input into SQL text and named parameters, and
 * the small decisions the register windows make, without a database or window. Each case builds
 * the input, calls the helper and compares the stored values or statements it returns.
 */
#include "registers/partner_sql.h"

#include <gtest/gtest.h>

#include "common/cp949.h"
#include "registers/supplier_sql.h"

// Each syllable takes two bytes in code page 949, so the kept parts are 34 bytes of name, 7 + 12 =
// 19 of representative and 1 + 68 = 69 of address, with no character split.
TEST(PartnerSql, StoredValuesAreCutAtCharacterBoundaries) {
  PartnerInput in;
  in.sangho = QString(40, QChar(0xAC00));  // 40 syllables
  in.name = QStringLiteral("O'Brien") + QString(20, QChar(0xAC00));
  in.tel = QStringLiteral("051-123-4567");
  in.bsinsNo = QStringLiteral(" 123-45- 678901234");
  in.addr = QStringLiteral("a") + QString(40, QChar(0xB098));
  const SqlParams p = PartnerParams(in, true);
  EXPECT_EQ(p.value(QStringLiteral("nSangHo")).toString(), QString(17, QChar(0xAC00)));
  EXPECT_EQ(p.value(QStringLiteral("nName")).toString(), QStringLiteral("O'Brien") + QString(6, QChar(0xAC00)));
  EXPECT_EQ(p.value(QStringLiteral("Addr")).toString(), QStringLiteral("a") + QString(34, QChar(0xB098)));
  EXPECT_EQ(p.value(QStringLiteral("mTel")).toString(), QStringLiteral("( 051) 123-4567"));
  // The blanks are dropped before the cut to 12 characters.
  EXPECT_EQ(p.value(QStringLiteral("BsinsNo")).toString(), QStringLiteral("123-45-67890"));
  EXPECT_EQ(p.value(QStringLiteral("Tag")).toString(), QStringLiteral("C"));
  EXPECT_EQ(p.value(QStringLiteral("CTg")).toInt(), 2);
  EXPECT_EQ(p.value(QStringLiteral("Nnew")).toInt(), 0);
  // Only the insert form (true) carries Nnew, in both the parameters and the statement.
  EXPECT_FALSE(PartnerParams(in, false).contains(QStringLiteral("Nnew")));
  EXPECT_FALSE(PartnerInsertSql(false).contains(QStringLiteral("Nnew")));
  EXPECT_TRUE(PartnerInsertSql(true).contains(QStringLiteral(":Nnew")));
}

TEST(PartnerSql, DuplicateQuestion) {
  struct Case {
    int holders;
    bool editing;
    bool ask;
  };
  // The question is asked once another row already holds the number; when editing, the row itself
  // is one holder, so it takes two.
  for (const Case& c : {Case{0, false, false}, Case{0, true, false}, Case{1, false, true}, Case{1, true, false},
                        Case{2, true, true}, Case{3, false, true}})
    EXPECT_EQ(NeedsDuplicateQuestion(c.holders, c.editing), c.ask) << c.holders << " " << c.editing;
  // Blanks, hyphens and underscores alone count as no number.
  EXPECT_TRUE(IsBlankNumber(QStringLiteral(" - -___")));
  EXPECT_FALSE(IsBlankNumber(QStringLiteral("1--")));
}

TEST(PartnerSql, NeighbourAfterDelete) {
  const QList<int> keys{7, 3, 9};
  EXPECT_EQ(NeighbourKey(keys, 0), 3);
  EXPECT_EQ(NeighbourKey(keys, 1), 9);
  // Otherwise the following row's key; a single row leaves none, so -1.
  EXPECT_EQ(NeighbourKey(keys, 2), 3);  // the last row: the one before it
  EXPECT_EQ(NeighbourKey({5}, 0), -1);
}

TEST(PartnerSql, ListAndPickerStatements) {
  // The all-partners choice with no name filter adds no parameters; the third argument puts
  // NSANGHO before GUBN in the order.
  SqlText all = PartnerListSql(QString(), QStringLiteral("전체"), true);
  EXPECT_EQ(all.text(), QStringLiteral("select * from CUSTOMER where TAG='C'\nOrder By NSANGHO, GUBN, MCD"));
  EXPECT_TRUE(all.params.isEmpty());
  SqlText some = PartnerListSql(QStringLiteral("O'K"), QStringLiteral("공통"), false);
  EXPECT_EQ(some.lines.last(), QStringLiteral("Order By GUBN, NSANGHO, MCD"));
  EXPECT_EQ(some.params.value(QStringLiteral("NSANGHO")).toString(), QStringLiteral("%O'K%"));
  EXPECT_EQ(some.params.value(QStringLiteral("GUBN")).toString(), QStringLiteral("공통"));
  // Code 0 rows are offered alongside the given supplier's.
  SqlText pick = PartnerPickerSql(QStringLiteral("상사"), QStringLiteral("매입"), 3);
  EXPECT_TRUE(pick.text().contains(QStringLiteral("HCD In (0,'3')")));
  EXPECT_EQ(pick.params.value(QStringLiteral("nSangho")).toString(), QStringLiteral("%상사%"));
  EXPECT_EQ(pick.params.value(QStringLiteral("Gubn")).toString(), QStringLiteral("매입"));
}

TEST(SupplierSql, SealOnlyWhenUsedAndGiven) {
  SupplierInput in;
  in.sangho = QStringLiteral("상사  ");
  in.seal = QByteArray("BM....");
  // The seal is kept only when it is both switched on and given.
  in.useSeal = false;
  EXPECT_EQ(SupplierParams(in).value(QStringLiteral("DJUSER")).toInt(), 0);
  EXPECT_TRUE(SupplierParams(in).value(QStringLiteral("DJIMG")).isNull());
  in.useSeal = true;
  EXPECT_EQ(SupplierParams(in).value(QStringLiteral("DJUSER")).toInt(), 1);
  in.seal.clear();
  EXPECT_EQ(SupplierParams(in).value(QStringLiteral("DJUSER")).toInt(), 0);
  // Trailing blanks are cut from the name.
  EXPECT_TRUE(SealFileName(QStringLiteral("상사  ")).endsWith(QStringLiteral("/상사.bmp")));
  EXPECT_FALSE(IsPictureData(QByteArray("not a picture")));
  // Four existing suppliers still allow one more; the last one cannot be deleted.
  EXPECT_TRUE(CanAddSupplier(4));
  EXPECT_FALSE(CanAddSupplier(5));
  EXPECT_FALSE(CanDeleteSupplier(1));
  EXPECT_TRUE(CanDeleteSupplier(2));
}
