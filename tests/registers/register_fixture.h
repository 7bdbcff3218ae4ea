#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "registers/partner_sql.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/supplier.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

// A fresh program folder with a copy of the delivered database (one
// supplier, HCD 1), the scripted user and the connected data module.
class RegisterTest : public ::testing::Test {
 protected:
  RegisterTest() : bsf(std::make_unique<TBsf>()) {}
  void SetUp() override {
    ASSERT_TRUE(bsf->connectDatabase(folder.file(QStringLiteral("DbData/vistrel.gdb"))))
        << bsf->lastError().toStdString();
  }
  void TearDown() override { bsf->disconnectDatabase(); }
  Database& db() { return *bsf->iDatabase; }

  void addSupplier(int hcd, const QString& sangho) {
    db().execute(QStringLiteral("insert into PUSER (HCD, SANGHO, DJUSER) values (:HCD, :SANGHO, 0)"),
                 {{QStringLiteral("HCD"), hcd}, {QStringLiteral("SANGHO"), sangho}});
    db().commit();
  }
  void addPartner(int hcd, int mcd, const QString& sangho, const QString& gubn = QStringLiteral("매출"),
                  const QString& bsinsNo = QString()) {
    PartnerInput in;
    in.hcd = hcd;
    in.mcd = mcd;
    in.gubn = gubn;
    in.sangho = sangho;
    in.name = QStringLiteral("대표") + QString::number(mcd);
    in.tel = QStringLiteral("051-123-4567");
    in.bsinsNo = bsinsNo;
    in.addr = QStringLiteral("부산시");
    db().execute(PartnerInsertSql(true), PartnerParams(in, true));
    db().commit();
  }
  // One column of the CUSTOMER row of mcd.
  QVariant partnerField(int mcd, const QString& column) {
    QVariant v = db().scalar(QStringLiteral("select ") + column + QStringLiteral(" from CUSTOMER where MCD=:MCD"),
                             {{QStringLiteral("MCD"), mcd}});
    db().commit();
    return v;
  }
  int countRows(const QString& sql) {
    int n = db().scalar(sql).toInt();
    db().commit();
    return n;
  }

  TempProgramFolder folder;
  FakeInteraction ui;
  std::unique_ptr<TBsf> bsf;
  // The session the windows and prints are given, on the data module.
  Session session{*bsf};
};
