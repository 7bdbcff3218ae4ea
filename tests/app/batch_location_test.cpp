// The batch commands open the books where the program keeps them: with the
// database location naming an office server that cannot be reached, every
// command fails with one Korean line naming the server, asks nothing, and
// writes nothing (this machine's file, which holds data of its own, is not
// read instead).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTcpServer>

#include "app/batch_commands.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "tests/support/batch_run.h"
#include "tests/support/etax_documents.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

TEST(BatchLocation, AnUnreachableOfficeServerFailsEveryCommandWithOneLine) {
  TempProgramFolder folder;
  const QString exe = CopyBuiltProgram(folder);
  ASSERT_FALSE(exe.isEmpty());
  // This machine's books could answer every command.
  ASSERT_NO_FATAL_FAILURE(FillBooks(folder, AddEtaxQuarter));
  // A loopback port nobody listens on.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const int port = probe.serverPort();
  probe.close();
  DatabaseLocation office;
  office.onServer = true;
  office.host = QStringLiteral("127.0.0.1");
  office.port = port;
  office.path = QStringLiteral("/srv/books/vistrel.gdb");
  {
    IniDocument settings(kSettingsFile);
    ASSERT_TRUE(WriteDatabaseLocation(settings, office));
    ASSERT_TRUE(cfg::Write(settings, cfg::fSaNo, QStringLiteral("123-45-67890")));
    ASSERT_TRUE(settings.save());
  }
  const QString out = folder.file(QStringLiteral("WorkData/out"));
  const QStringList commands[] = {
      {"--print-pdf", "db:1", out},
      {"--print-pdf", "summary:2024:1/4", out},
      {"--filing-file", "2024:1/4", out},
      {"--etax-workbook", "2024:1/4", out},
  };
  for (const QStringList& args : commands) {
    SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
    const BatchRun r = RunBatch(exe, args, QStringLiteral("2024.04.10"));
    EXPECT_EQ(r.status, kBatchFailed);
    EXPECT_TRUE(r.stderrText.startsWith(QStringLiteral("사무실 서버의 데이타베이스에 연결할 수 없습니다. ") +
                                        office.attachmentName() + QLatin1Char(' ')))
        << r.stderrText.toStdString();
    EXPECT_EQ(r.stderrText.count(QLatin1Char('\n')), 1) << r.stderrText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
  }
}
