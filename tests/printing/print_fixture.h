#pragma once
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QString>
#include <memory>

#include "store/data_module.h"
#include "store/session.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

// A fresh program folder with its database connected and the scripted user,
// for prints that read settings and the supplier's seal.
class PrintTest : public ::testing::Test {
 protected:
  PrintTest() : bsf(std::make_unique<TBsf>()) {}
  void SetUp() override {
    ASSERT_TRUE(bsf->connectDatabase(folder.file(QStringLiteral("DbData/vistrel.gdb"))))
        << bsf->lastError().toStdString();
  }

  // Stores a seal picture for supplier 1 (the current supplier).
  QImage storeSeal() {
    QImage seal(64, 64, QImage::Format_RGB32);
    seal.fill(QColor(220, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    seal.save(&buffer, "PNG");
    Database& db = *bsf->iDatabase;
    db.rollback();
    db.execute(QStringLiteral("Update PUSER Set DJIMG=:DJIMG, DJUSER=1 Where HCD=1"), {{QStringLiteral("DJIMG"), png}});
    db.commit();
    return seal;
  }

  QString workFile(const QString& name) const { return folder.file(QStringLiteral("WorkData/") + name); }

  TempProgramFolder folder;
  FakeInteraction ui;
  std::unique_ptr<TBsf> bsf;
  // The session the windows and prints are given, on the data module.
  Session session{*bsf};
};
