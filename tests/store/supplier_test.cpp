// The current supplier and its identity copy in the settings file.
#include "store/supplier.h"

#include "common/settings_keys.h"
#include "tests/store/store_fixture.h"

using SupplierTest = StoreTest;

// HCD 2 gets a trade name with an apostrophe, bound as a parameter. Each case loads one HCD and
// reads all eight keys with the fallback "missing", so an empty expected value shows the key was
// written empty and not left unset, as for HCD 9, which has no row.
TEST_F(SupplierTest, IdentityIsCopiedIntoTheSettings) {
  connect();
  db().execute(QStringLiteral("insert into PUSER (HCD,SANGHO,MNAME,MTEL,UPTEA,UPJOG,BSNO,ADDR,DJUSER,EMAIL) values "
                              "(2, :S, '이대표', '031-111-2222', '제조', '금속', '222-22-22222', '경기도 수원시', 1, "
                              "'b@c.kr')"),
               {{QStringLiteral("S"), QStringLiteral("둘째's 공업")}});
  db().commit();
  struct Case {
    int hcd;
    QStringList keys;  // fSaNo fSangho fName fAddr fUptea fUpjong fTel fMail
    bool seal;
  } cases[] = {
      {2, {"222-22-22222", "둘째's 공업", "이대표", "경기도 수원시", "제조", "금속", "031-111-2222", "b@c.kr"}, true},
      {1,
       {"000-00-00000", "(주)샘플상사", "홍길동", "서울특별시 중구 세종대로 110", "도소매", "사무용품",
        "(  02) 000-0000", ""},
       false},
      {9, {"", "", "", "", "", "", "", ""}, false},  // no such supplier
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hcd);
    // The seal flag is first set to the opposite of what the case expects, so the check below
    // passes only if the load wrote it: true only for HCD 2, inserted with DJUSER 1.
    cfg::Write(cfg::dojuser, !c.seal);
    ASSERT_TRUE(LoadSupplierIdentity(db(), c.hcd));
    const cfg::StringKey keys[] = {cfg::fSaNo,  cfg::fSangho, cfg::fName, cfg::fAddr,
                                   cfg::fUptea, cfg::fUpjong, cfg::fTel,  cfg::fMail};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cfg::Read(keys[i], QStringLiteral("missing")), c.keys[i]) << keys[i].key;
    EXPECT_EQ(cfg::Read(cfg::dojuser, !c.seal), c.seal);
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SupplierTest, WithoutDatabaseTheSettingsStayAndTheErrorIsShown) {
  cfg::Write(cfg::fSangho, QStringLiteral("그대로"));
  EXPECT_FALSE(Reported(LoadSupplierIdentity(db(), 1)));
  EXPECT_EQ(cfg::Read(cfg::fSangho, QString()), QStringLiteral("그대로"));
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(SupplierTest, CurrentSupplierIsKeptInThePuserSetting) {
  // The current supplier is cached in the session: a write to PUSERCD from elsewhere shows only
  // after reloadSupplierHcd reads the setting again.
  EXPECT_EQ(session.reloadSupplierHcd(), 1) << "default without a setting";
  session.setSupplierHcd(3);
  EXPECT_EQ(session.supplierHcd(), 3);
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, 0), 3);
  cfg::Write(cfg::PUSERCD, 0);  // another window picks the shared owner
  EXPECT_EQ(session.supplierHcd(), 3);
  EXPECT_EQ(session.reloadSupplierHcd(), 0);
}
