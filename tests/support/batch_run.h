#pragma once
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/settings_keys.h"
#include "store/data_module.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

// The built program copied into a temporary program folder and run there as
// a batch command, as a person runs it from a terminal without a display.
struct BatchRun {
  int status = -1;
  QString stderrText;
};

// Copies the built executable into folder; its path, empty on failure.
inline QString CopyBuiltProgram(const TempProgramFolder& folder) {
  const QString exe = folder.file(QStringLiteral("Vistrel"));
  return QFile::copy(BuiltProgramFolder() + QStringLiteral("Vistrel"), exe) ? exe : QString();
}

// Writes into the folder's books before the built program runs: they are
// opened (with a scripted user), `fill` writes, and they are closed again so
// that the program finds them free. Call it inside ASSERT_NO_FATAL_FAILURE.
inline void FillBooks(const TempProgramFolder& folder, const std::function<void(Database&)>& fill) {
  FakeInteraction ui;
  TBsf bsf;
  ASSERT_TRUE(bsf.connectDatabase(folder.file(QStringLiteral("DbData/vistrel.gdb")))) << bsf.lastError().toStdString();
  fill(*bsf.iDatabase);
  bsf.disconnectDatabase();
}

// Runs exe with the arguments, without a display, its today fixed when one
// is given ("yyyy.MM.dd", VISTREL_TODAY); its exit status and what it wrote
// to stderr.
inline BatchRun RunBatch(const QString& exe, const QStringList& args, const QString& today = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());  // the program chooses for itself
  if (!today.isEmpty()) env.insert(QStringLiteral("VISTREL_TODAY"), today);
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  p.setProcessEnvironment(env);
  p.start(exe, args);
  EXPECT_TRUE(p.waitForFinished(120000));
  return BatchRun{p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

// The batch tests' fixture: the built program in a program folder of its
// own, its books filled before it runs and the own company (trade name and
// registration number) in its settings.
class BatchProgramTest : public ::testing::Test {
 protected:
  // Call from SetUp inside ASSERT_NO_FATAL_FAILURE.
  void setUpProgram(const std::function<void(Database&)>& fill) {
    exe = CopyBuiltProgram(folder);
    ASSERT_FALSE(exe.isEmpty());
    ASSERT_NO_FATAL_FAILURE(FillBooks(folder, fill));
    cfg::Write(cfg::fSangho, QStringLiteral("(주)한빛문구"));
    cfg::Write(cfg::fSaNo, QStringLiteral("123-45-67890"));
  }
  BatchRun run(const QStringList& args) { return RunBatch(exe, args); }

  TempProgramFolder folder;
  QString exe;
};
