#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <memory>

#include "documents/document_store.h"
#include "store/data_module.h"
#include "store/fb_database.h"
#include "store/session.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "widgets/interaction.h"

// A fresh program folder with a copy of the delivered database, the data
// module connected to it and the scripted user.
class DocumentStoreTest : public ::testing::Test {
 protected:
  DocumentStoreTest() : bsf(std::make_unique<TBsf>()) {}
  void SetUp() override {
    ASSERT_TRUE(bsf->connectDatabase(folder.file(QStringLiteral("DbData/vistrel.gdb"))))
        << bsf->lastError().toStdString();
  }
  Database& db() { return *bsf->iDatabase; }

  // Storing and registering as the editor runs them: what happened, with its
  // notice shown.
  static StoreResult store(Document& d, const StoreRequest& request) {
    const StoreResult r = StoreDocument(d, request);
    Reported(r);
    return r;
  }
  static RegisterOutcome registerPartner(const Document& d, int supplierHcd) {
    const RegisterResult r = RegisterDocumentPartner(d, supplierHcd);
    Reported(r);
    return r.outcome;
  }

  // All rows of a query, first row first (committed state).
  DbResult rows(const QString& sql) {
    db().rollback();
    return db().query(sql);
  }
  QVariant at(const DbResult& r, int row, const char* column) {
    const int c = r.columnIndex(QString::fromLatin1(column));
    EXPECT_GE(c, 0) << column;
    return c < 0 ? QVariant() : r.rows.at(row).at(c);
  }
  int count(const QString& sql) {
    db().rollback();
    return db().scalar(sql).toInt();
  }

  // Makes every insert of a line whose item is "BOOM" fail in the database.
  void failLinesNamedBoom() {
    db().rollback();
    db().execute(QStringLiteral("CREATE EXCEPTION LINE_REFUSED 'line refused'"));
    db().commit();
    db().execute(
        QStringLiteral("CREATE TRIGGER DUTYSLST_REFUSE FOR DUTYSLST BEFORE INSERT AS\n"
                       "BEGIN\n  IF (TRIM(NEW.NAME) = 'BOOM') THEN EXCEPTION LINE_REFUSED;\nEND"));
    db().commit();
  }

  TempProgramFolder folder;
  FakeInteraction ui;
  std::unique_ptr<TBsf> bsf;
  // The session the windows and prints are given, on the data module.
  Session session{*bsf};
};
