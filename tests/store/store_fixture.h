#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "common/program_folder.h"
#include "store/data_module.h"
#include "store/session.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

// A fresh program folder with a copy of the delivered database, the scripted
// user and the data module, not yet connected.
class StoreTest : public ::testing::Test {
 public:
  StoreTest() : bsf(std::make_unique<TBsf>()) {}

  QString databasePath() const { return folder.file(QStringLiteral("DbData/vistrel.gdb")); }
  // Connects the data module to the program folder's database.
  void connect() { ASSERT_TRUE(bsf->connectDatabase(databasePath())) << bsf->lastError().toStdString(); }
  Database& db() { return *bsf->iDatabase; }

  TempProgramFolder folder;
  FakeInteraction ui;
  std::unique_ptr<TBsf> bsf;
  // The session the windows and prints are given, on the data module.
  Session session{*bsf};
};
