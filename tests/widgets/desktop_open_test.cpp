#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "widgets/interaction.h"

namespace {

// Opening a file goes through the desktop's xdg-open, whose failure (no
// application for the type) is reported instead of passing in silence. A
// stand-in xdg-open on PATH records what it was given and ends as told.
class DesktopOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bin.isValid());
    savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
  }
  void TearDown() override { qputenv("PATH", savedPath); }
  void opener(const QByteArray& body) {
    QFile f(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + QFile::encodeName(bin.filePath(QStringLiteral("given"))) + "\"\n" +
            body + "\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  QString given() {
    QFile f(bin.filePath(QStringLiteral("given")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QTemporaryDir bin;
  QByteArray savedPath;
};

TEST_F(DesktopOpen, AFailedOpenerIsReportedAndAWorkingOneIsNot) {
  const QString file = bin.filePath(QStringLiteral("세금계산서 1.xlsx"));
  const struct {
    const char* body;
    bool opened;
  } cases[] = {
      {"exit 0", true},  {"echo 'xdg-open: no method available for opening' >&2; exit 3", false},
      {"exit 4", false}, {"kill -9 $$", false},
      {"sleep 5", true},  // the application runs in the opener: it opened
  };
  for (const auto& c : cases) {
    opener(c.body);
    QFile::remove(bin.filePath(QStringLiteral("given")));
    EXPECT_EQ(OpenWithDesktop(file, 1500), c.opened) << c.body;
    EXPECT_EQ(given(), file) << c.body;
  }
}

}  // namespace
