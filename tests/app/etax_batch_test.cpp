// Vistrel --etax-workbook YEAR:PERIOD OUT.xlsx: the built program writes the
// upload workbook of the current supplier's marked invoices without any
// window, and says in one line why it did not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "app/batch_commands.h"
#include "common/settings_keys.h"
#include "store/data_module.h"
#include "tests/support/batch_run.h"
#include "tests/support/etax_documents.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "tests/support/update_fixture.h"
#include "tests/support/xlsx_reader.h"

namespace {

// Every test starts from the folder setUpProgram builds with AddEtaxQuarter's invoices, plus the
// mail address that the workbook shows in column J.
class EtaxBatch : public BatchProgramTest {
 protected:
  void SetUp() override {
    // Stops SetUp when setUpProgram failed fatally, so no test runs on a half-built program
    // folder.
    ASSERT_NO_FATAL_FAILURE(setUpProgram(AddEtaxQuarter));
    cfg::Write(cfg::fMail, QStringLiteral("sales@hanbit.example"));
  }
};

TEST_F(EtaxBatch, WritesTheQuartersMarkedInvoices) {
  const QString out = folder.file(QStringLiteral("WorkData/upload.xlsx"));
  // "2024:1/4" is the year and a quarter; B4 below shows that it covers 2024.01.01 to 2024.03.31.
  const BatchRun r = run({"--etax-workbook", "2024:1/4", out});
  ASSERT_EQ(r.status, kBatchOk) << r.stderrText.toStdString();
  // A successful run prints nothing at all to standard error.
  EXPECT_TRUE(r.stderrText.isEmpty()) << r.stderrText.toStdString();
  XlsxFile f;
  ASSERT_TRUE(f.open(out)) << f.error().toStdString();
  EXPECT_EQ(f.sheet(0).name, QStringLiteral("업로드 양식"));
  // Rows from 7 down hold one invoice each; the empty M10 shows there are exactly the three that
  // B4 counts.
  ExpectCells(f, {
                     {"B3", XlsxCell::Text, "(주)한빛문구   123-45-67890"},
                     {"B4", XlsxCell::Text, "2024.01.01 ~ 2024.03.31   자료:    3건"},
                     {"C7", XlsxCell::Text, "1234567890"},
                     {"J7", XlsxCell::Text, "sales@hanbit.example"},
                     {"M7", XlsxCell::Text, "받는상사1"},
                     {"M8", XlsxCell::Text, "받는상사2"},
                     {"M9", XlsxCell::Text, "받는상사7"},
                     {"M10", XlsxCell::None, ""},
                 });
  // A month: its real last day.
  const QString aprilOut = folder.file(QStringLiteral("WorkData/april.xlsx"));
  // A month is given as two digits, and its range ends on the month's last day (30 for April).
  const BatchRun april = run({"--etax-workbook", "2024:04", aprilOut});
  ASSERT_EQ(april.status, kBatchOk) << april.stderrText.toStdString();
  XlsxFile a;
  ASSERT_TRUE(a.open(aprilOut));
  EXPECT_EQ(a.value(QStringLiteral("B4")), QStringLiteral("2024.04.01 ~ 2024.04.30   자료:    1건"));
  EXPECT_EQ(a.value(QStringLiteral("M7")), QStringLiteral("받는상사23"));
}

TEST_F(EtaxBatch, FailuresSayWhyInOneLine) {
  // A failing command line, the status it must end with, and a piece of text its error line must
  // contain.
  struct Case {
    QStringList args;
    int status;
    const char* part;
  };
  const QString out = folder.file(QStringLiteral("WorkData/x.xlsx"));
  // A period beyond the fourth quarter, a year without a period, a missing output path, a quarter
  // with no marked invoices, and an output folder that does not exist.
  const Case cases[] = {
      {{"--etax-workbook", "2024:5/4", out}, kBatchUsage, "2024:5/4"},
      {{"--etax-workbook", "2024", out}, kBatchUsage, "2024"},
      {{"--etax-workbook", "2024:1/4"}, kBatchUsage, "사용법"},
      {{"--etax-workbook", "2024:3/4", out}, kBatchFailed, "변환 할 전자세금계산서 자료가 없습니다."},
      {{"--etax-workbook", "2024:1/4", folder.file(QStringLiteral("no/such/folder/x.xlsx"))},
       kBatchFailed,
       "no/such/folder"},
  };
  for (const Case& c : cases) {
    const BatchRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.stderrText.contains(QString::fromUtf8(c.part))) << r.stderrText.toStdString();
    // Exactly one newline means the reason is a single line.
    EXPECT_EQ(r.stderrText.count(QLatin1Char('\n')), 1) << r.stderrText.toStdString();
  }
  // The first four cases share out, and none of them may leave that file behind.
  EXPECT_FALSE(QFile::exists(out));
}

// Only a workbook is written over: not a zip archive of another kind (a
// backup), nor a read-only workbook.
TEST_F(EtaxBatch, WritesOverAWorkbookOnly) {
  const QString out = folder.file(QStringLiteral("WorkData/upload.xlsx"));
  // April alone gives one row (M7), so M9 being filled after the second run shows that the
  // quarter's workbook replaced it.
  ASSERT_EQ(run({"--etax-workbook", "2024:04", out}).status, kBatchOk);
  BatchRun r = run({"--etax-workbook", "2024:1/4", out});
  ASSERT_EQ(r.status, kBatchOk) << r.stderrText.toStdString();
  XlsxFile f;
  ASSERT_TRUE(f.open(out)) << f.error().toStdString();
  EXPECT_EQ(f.value(QStringLiteral("M9")), QStringLiteral("받는상사7"));

  // A zip archive whose entries are not a workbook's; the empty check guards against MakeZip
  // failing, which would make the test prove nothing.
  const QByteArray backup = MakeZip({{QStringLiteral("70custm.cds"), "거래처"}, {QStringLiteral("vistrel.gdb"), "db"}});
  ASSERT_FALSE(backup.isEmpty());
  // Named .xlsx, so only its contents tell it apart from a workbook.
  folder.writeBytes(QStringLiteral("WorkData/backup.xlsx"), backup);
  const QString zipped = folder.file(QStringLiteral("WorkData/backup.xlsx"));
  r = run({"--etax-workbook", "2024:1/4", zipped});
  // A file that is not a workbook is refused as a usage error, not as a failed run.
  EXPECT_EQ(r.status, kBatchUsage);
  EXPECT_TRUE(r.stderrText.contains(QStringLiteral("엑셀파일(xlsx)이 아니라서 덮어쓰지 않았습니다")))
      << r.stderrText.toStdString();
  // The archive must be left byte for byte as it was.
  EXPECT_EQ(folder.readBytes(QStringLiteral("WorkData/backup.xlsx")), backup);

  const QByteArray before = folder.readBytes(QStringLiteral("WorkData/upload.xlsx"));
  // 0444 makes the workbook read-only for everyone; chmod returns 0 on success.
  ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), 0444), 0);
  r = run({"--etax-workbook", "2024:04", out});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains(out) && r.stderrText.contains(QStringLiteral("읽기 전용 파일")))
      << r.stderrText.toStdString();
  // The read-only workbook must be unchanged after the refused run.
  EXPECT_EQ(folder.readBytes(QStringLiteral("WorkData/upload.xlsx")), before);
}

// The 98 invoices added here, plus the fixture's 3 in the first quarter, make 101 marked invoices,
// one over the limit of 100.
TEST_F(EtaxBatch, MoreThanAHundredAreRefused) {
  ASSERT_NO_FATAL_FAILURE(FillBooks(folder, [](Database& db) {
    for (int k = 0; k < 98; ++k) AddEtaxDoc(db, {.fcd = 100 + k, .mday = QStringLiteral("2024.03.20"), .etax = 1});
  }));
  const QString out = folder.file(QStringLiteral("WorkData/many.xlsx"));
  const BatchRun r = run({"--etax-workbook", "2024:1/4", out});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains(QStringLiteral("100건 이하로 제한"))) << r.stderrText.toStdString();
  EXPECT_EQ(r.stderrText.count(QLatin1Char('\n')), 1);
  // The limit is checked before anything is written, so no workbook is left behind.
  EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
