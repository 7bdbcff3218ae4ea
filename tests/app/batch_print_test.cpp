#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "app/batch_commands.h"
#include "common/cp949.h"
#include "common/settings_keys.h"
#include "documents/amounts.h"
#include "documents/document_file.h"
#include "documents/document_store.h"
#include "documents/quotation_file.h"
#include "printing/quotation_print.h"
#include "printing/statement_form.h"
#include "printing/tax_invoice_form.h"
#include "store/data_module.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/sample_document.h"
#include "tests/support/batch_run.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "tests/support/summary_fixture.h"

TEST(BatchCommandLine, ParsesByTheCommandTable) {
  const BatchCommandSpec& printPdf = BatchCommands().front();
  ASSERT_STREQ(printPdf.name, "--print-pdf");
  struct Case {
    QStringList args;
    bool ok;
    const char* errorPart;
  };
  const Case cases[] = {
      {{"db:1", "a.pdf"}, true, ""},
      {{"db:1", "--mono", "a.pdf", "--top", "-5", "--message", "--다음"}, true, ""},
      {{"db:1"}, false, "사용법"},
      {{"db:1", "a.pdf", "b.pdf"}, false, "사용법"},
      {{"db:1", "a.pdf", "--bogus"}, false, "--bogus"},
      {{"db:1", "a.pdf", "--top"}, false, "--top"},
  };
  for (const Case& c : cases) {
    BatchArguments a;
    QString error;
    EXPECT_EQ(ParseBatchArguments(printPdf, c.args, &a, &error), c.ok) << c.args.join(' ').toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
  }
  BatchArguments a;
  QString error;
  ASSERT_TRUE(
      ParseBatchArguments(printPdf, {"db:1", "--mono", "a.pdf", "--top", "-5", "--message", "--다음"}, &a, &error));
  EXPECT_EQ(a.positional, QStringList({"db:1", "a.pdf"}));
  EXPECT_TRUE(a.has("--mono"));
  EXPECT_FALSE(a.has("--preprinted"));
  EXPECT_EQ(a.value("--top"), QStringLiteral("-5"));
  EXPECT_EQ(a.value("--message"), QStringLiteral("--다음"));
  EXPECT_TRUE(IsBatchCommand({"--print-pdf"}));
  EXPECT_FALSE(IsBatchCommand({}));
  EXPECT_FALSE(IsBatchCommand({"invoice.Dy5"}));
}

namespace {

// The summary fixture's documents in place of the stored one (the fixture's
// numbers begin above the stored document's).
void SummaryFixtureAlone(Database& db) {
  db.execute(QStringLiteral("delete from DUTYFLST"));
  InsertSummaryFixture(db);
}

// The built program in a program folder of its own, with one stored
// document and settings that differ from the defaults.
class BatchPrint : public BatchProgramTest {
 protected:
  void SetUp() override {
    // The own company comes from the settings, as in the editor.
    ASSERT_NO_FATAL_FAILURE(setUpProgram([&](Database&) {
      Document doc = SampleTaxInvoice();
      const StoreResult stored = StoreDocument(doc, {StoreMode::New, 0, 1});
      ASSERT_EQ(stored.outcome, StoreOutcome::Stored);
      fcd = stored.fcd;
    }));
    cfg::Write(cfg::dType, false);  // the exempt form unless --form says otherwise
    cfg::Write(cfg::fMsge, QStringLiteral("설정의 메시지"));
  }

  using Run = BatchRun;
  // The program's today is fixed, as the expected dates are.
  Run run(const QStringList& args) { return RunBatch(exe, args, QStringLiteral("2024.06.30")); }

  QStringList words(const QString& pdf) {
    const PdfText t = ReadPdfWords(pdf);
    EXPECT_TRUE(t.ok) << t.error.toStdString();
    EXPECT_EQ(t.pages, 1);
    QStringList w;
    for (const PdfWord& word : t.words) w << word.text;
    return w;
  }

  int fcd = 0;
};

}  // namespace

TEST_F(BatchPrint, RendersAStoredDocumentWithoutAnyWindow) {
  // Defaults from the settings file: the exempt form, the stored message.
  const QString exempt = folder.file(QStringLiteral("WorkData/exempt.pdf"));
  Run r = run({"--print-pdf", QStringLiteral("db:%1").arg(fcd), exempt});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  EXPECT_TRUE(r.stderrText.isEmpty()) << r.stderrText.toStdString();
  QStringList w = words(exempt);
  EXPECT_TRUE(w.contains("(주)한빛문구"));
  EXPECT_TRUE(w.contains("가나다물산"));
  EXPECT_TRUE(w.contains("₩350,400"));  // no tax on the exempt form
  EXPECT_TRUE(w.contains("메시지"));
  EXPECT_TRUE(w.contains("2024"));

  // Flags override the settings.
  const QString tax = folder.file(QStringLiteral("WorkData/tax.pdf"));
  r = run({"--print-pdf", QStringLiteral("db:%1").arg(fcd), tax, "--form", "tax", "--preprinted", "--no-date",
           "--message", "오늘도 감사합니다", "--top", "10"});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  w = words(tax);
  EXPECT_TRUE(w.contains("₩385,440"));
  EXPECT_TRUE(w.contains("감사합니다"));
  EXPECT_FALSE(w.contains("등록번호"));  // pre-printed paper: no form ink
  EXPECT_FALSE(w.contains("2024"));      // no date
  EXPECT_FALSE(w.contains("메시지"));
}

// The seal on a command-line print is the seal of the supplier the settings
// name ([등록] PUSERCD), as in the window: supplier 2 has one, supplier 1
// none.
TEST_F(BatchPrint, TheSealIsTheSupplierOfTheSettings) {
  QImage seal(32, 32, QImage::Format_RGB32);
  seal.fill(QColor(220, 30, 30));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  seal.save(&buffer, "PNG");
  ASSERT_NO_FATAL_FAILURE(FillBooks(folder, [&](Database& db) {
    db.execute(QStringLiteral("insert into PUSER (HCD, SANGHO, DJUSER, DJIMG) values (2, '(주)둘째', 1, :DJIMG)"),
               {{QStringLiteral("DJIMG"), png}});
    db.commit();
  }));
  cfg::Write(cfg::dojuser, true);
  struct Case {
    int supplier;
    bool sealed;
  };
  for (const Case c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(c.supplier);
    cfg::Write(cfg::PUSERCD, c.supplier);
    const QString pdf = folder.file(QStringLiteral("WorkData/seal%1.pdf").arg(c.supplier));
    const Run r = run({"--print-pdf", QStringLiteral("db:%1").arg(fcd), pdf, "--form", "tax"});
    ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().contains("/Subtype /Image"), c.sealed);
  }
}

TEST_F(BatchPrint, TheSampleMessageIsNeverPrinted) {
  // A new user's settings, and an older file that still holds the sample
  // text the print page once showed: no message line on the form.
  for (const QString& stored : {QString(), QStringLiteral("계산서에 전달할 메시지 적는 부분....")}) {
    if (stored.isEmpty()) {
      // The key taken out of the file.
      QFile f(folder.settingsFile());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      QList<QByteArray> lines = f.readAll().split('\n');
      f.close();
      lines.removeIf([](const QByteArray& line) { return line.startsWith("fMsge="); });
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(lines.join('\n'));
      f.close();
      ASSERT_FALSE(IniDocument(kSettingsFile).hasKey(cfg::section(cfg::fMsge.section), QStringLiteral("fMsge")));
    } else {
      ASSERT_TRUE(cfg::Write(cfg::fMsge, stored));
    }
    const QString pdf = folder.file(QStringLiteral("WorkData/sample.pdf"));
    const Run r = run({"--print-pdf", QStringLiteral("db:%1").arg(fcd), pdf, "--form", "tax"});
    ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
    const QStringList w = words(pdf);
    EXPECT_TRUE(w.contains("₩385,440")) << stored.toStdString();
    for (const char* sample : {"전달할", "메시지", "부분...."})
      EXPECT_FALSE(w.contains(QString::fromUtf8(sample))) << sample << " with " << stored.toStdString();
  }
}

TEST_F(BatchPrint, FailuresSayWhyInOneLineAndExitNonZero) {
  struct Case {
    QStringList args;
    int status;
    const char* part;
  };
  const QString out = folder.file(QStringLiteral("WorkData/x.pdf"));
  const Case cases[] = {
      {{"--print-pdf", "db:999", out}, kBatchFailed, "999"},
      {{"--print-pdf", "db:1", folder.file(QStringLiteral("no/such/folder/x.pdf"))}, kBatchFailed, "no/such/folder"},
      {{"--print-pdf", "db:abc", out}, kBatchFailed, "db:abc"},
      {{"--print-pdf", "file:x", out}, kBatchFailed, "file:x"},
      {{"--print-pdf", "db:1", out, "--form", "quotation"}, kBatchUsage, "quotation"},
      {{"--print-pdf", "db:1", out, "--copy", "both"}, kBatchUsage, "--copy"},
      {{"--print-pdf", "db:1", out, "--misu", "12.5"}, kBatchUsage, "--misu"},
      {{"--print-pdf", "db:1", out, "--form", "tax", "--misu", "1000"}, kBatchFailed, "--misu"},
      {{"--print-pdf", "db:1", out, "--top", "1000"}, kBatchUsage, "--top"},
      {{"--print-pdf", "db:1", out, "--bogus"}, kBatchUsage, "--bogus"},
  };
  for (const Case& c : cases) {
    const Run r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.stderrText.contains(QString::fromUtf8(c.part))) << r.stderrText.toStdString();
    EXPECT_EQ(r.stderrText.count(QLatin1Char('\n')), 1) << r.stderrText.toStdString();
  }
  EXPECT_FALSE(QFile::exists(out));
}

TEST_F(BatchPrint, RendersADocumentFileOnTheFormOfItsKind) {
  const QString invoiceFile = folder.file(QStringLiteral("WorkData/kim.Dy5"));
  Document statement(DocumentKind::Statement);
  statement.supplier.number = QStringLiteral("123-45-67890");
  statement.receiver.tradeName = QStringLiteral("라마바상회");
  statement.title = QStringLiteral("사월분");
  for (int r = 0; r < 6; ++r) {
    EXPECT_TRUE(statement.setCell(r, LineField::Item, QStringLiteral("품목")));
    EXPECT_TRUE(
        statement.enterCell(r, LineColumn(DocumentKind::Statement, LineField::Supply), QStringLiteral("10000")));
  }
  const QString statementFile = folder.file(QStringLiteral("WorkData/ra.gy5"));
  QString error;
  {
    FakeInteraction ui;
    ASSERT_TRUE(WriteDocumentFile(invoiceFile, SampleTaxInvoice(), &error)) << error.toStdString();
    ASSERT_TRUE(WriteDocumentFile(statementFile, statement, &error)) << error.toStdString();
  }

  // A tax invoice file on the tax invoice form of the settings (exempt).
  const QString pdf = folder.file(QStringLiteral("WorkData/kim.pdf"));
  Run r = run({"--print-pdf", invoiceFile, pdf});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  QStringList w = words(pdf);
  EXPECT_TRUE(w.contains("가나다물산"));
  EXPECT_TRUE(w.contains("₩350,400"));

  // A statement file on the statement form of the settings (거래명세표);
  // on a tax invoice form it is the one summary line the tax invoice page
  // shows.
  const QString statementPdf = folder.file(QStringLiteral("WorkData/ra.pdf"));
  r = run({"--print-pdf", statementFile, statementPdf});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  w = words(statementPdf);
  EXPECT_TRUE(w.contains("라마바상회"));
  EXPECT_TRUE(w.contains("(공급받는자"));
  EXPECT_TRUE(w.contains("60,000"));
  r = run({"--print-pdf", statementFile, statementPdf, "--form", "tax"});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  w = words(statementPdf);
  EXPECT_TRUE(w.contains("라마바상회"));
  EXPECT_TRUE(w.contains("사월분외"));
  EXPECT_TRUE(w.contains("₩66,000"));

  // A broken file: one line naming it, no PDF.
  const QString broken = folder.file(QStringLiteral("WorkData/broken.Dy5"));
  folder.writeBytes(QStringLiteral("WorkData/broken.Dy5"), QByteArray(100, 'x'));
  const QString none = folder.file(QStringLiteral("WorkData/none.pdf"));
  r = run({"--print-pdf", broken, none});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains(broken)) << r.stderrText.toStdString();
  EXPECT_EQ(r.stderrText.count(QLatin1Char('\n')), 1);
}

// A quotation file on the quotation form, as page sht5 prints it: the
// offsets (millimetres) and the supplier block from the settings unless
// given.
TEST_F(BatchPrint, RendersAQuotationFile) {
  const QString quotationFile = folder.file(QStringLiteral("WorkData/gana.Prc"));
  QString error;
  ASSERT_TRUE(WriteQuotationFile(quotationFile, SampleQuotation(), &error)) << error.toStdString();
  cfg::Write(cfg::fName, QStringLiteral("이한빛"));
  cfg::Write(cfg::Texta, QStringLiteral("설정의 위쪽 문구"));
  cfg::Write(cfg::Textb, QStringLiteral("설정의 아래 문구"));
  cfg::Write(cfg::fkTop, QStringLiteral("5"));
  cfg::Write(cfg::fkLft, QStringLiteral("3"));
  // What the program should have written: the file as the editor opens it.
  Quotation opened;
  ASSERT_TRUE(ReadQuotationFile(quotationFile, QDate(2024, 6, 30), &opened, &error)) << error.toStdString();
  const auto expected = [&opened](const QuotationSupplier& supplier, int top, int left) {
    QuotationPrintOptions o;
    o.supplier = supplier;
    o.top = top;
    o.left = left;
    cfg::Write(cfg::dojuser, false);  // no seal either way: the test's form needs no database
    return BuildReport(QuotationPrintJob(opened, o));
  };

  const QString pdf = folder.file(QStringLiteral("WorkData/gana.pdf"));
  Run r = run({"--print-pdf", quotationFile, pdf});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  EXPECT_TRUE(r.stderrText.isEmpty()) << r.stderrText.toStdString();
  PdfText text = ReadPdfWords(pdf);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  EXPECT_EQ(text.pages, 1);
  const ReportForm fromSettings = expected({QStringLiteral("(주)한빛문구"), QStringLiteral("이한빛"),
                                            QStringLiteral("설정의 위쪽 문구"), QStringLiteral("설정의 아래 문구")},
                                           5, 3);
  EXPECT_EQ(fromSettings.margins.top, 15);
  EXPECT_GT(ExpectDataTextsInPlace(fromSettings, text), 40);
  EXPECT_TRUE(words(pdf).contains("₩251,000"));

  // Options replace the settings for this print.
  r = run({"--print-pdf", quotationFile, pdf, "--top", "0", "--left", "-2", "--supplier", "한빛 본점",
           "--representative", "김빛", "--upper", "주어진 위쪽", "--lower", "주어진 아래"});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  text = ReadPdfWords(pdf);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  EXPECT_GT(ExpectDataTextsInPlace(expected({QStringLiteral("한빛 본점"), QStringLiteral("김빛"),
                                             QStringLiteral("주어진 위쪽"), QStringLiteral("주어진 아래")},
                                            0, -2),
                                   text),
            40);
  // Nothing of it remembered.
  EXPECT_EQ(cfg::Read(cfg::Texta), "설정의 위쪽 문구");
  EXPECT_EQ(cfg::Read(cfg::fkTop), "5");

  // Options of the other kind, a name longer than its field, a broken file:
  // one line each, no PDF.
  folder.writeBytes(QStringLiteral("WorkData/broken.prc"), QByteArray(171, 'x'));
  const QString none = folder.file(QStringLiteral("WorkData/none.pdf"));
  struct Case {
    QStringList args;
    const char* part;
  };
  const Case cases[] = {
      {{quotationFile, none, "--mono"}, "--mono"},
      {{quotationFile, none, "--form", "tax"}, "--form"},
      {{QStringLiteral("db:%1").arg(fcd), none, "--upper", "x"}, "--upper"},
      {{quotationFile, none, "--supplier", QString(16, QChar(0xD55C))}, "--supplier"},
      {{folder.file(QStringLiteral("WorkData/broken.prc")), none}, "견적 파일을 열지 못했습니다"},
  };
  for (const Case& c : cases) {
    r = run(QStringList{"--print-pdf"} + c.args);
    EXPECT_EQ(r.status, kBatchFailed) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.stderrText.contains(QString::fromUtf8(c.part))) << r.stderrText.toStdString();
    EXPECT_EQ(r.stderrText.count(QLatin1Char('\n')), 1) << r.stderrText.toStdString();
  }
  EXPECT_FALSE(QFile::exists(none));
}

TEST_F(BatchPrint, RendersAStoredStatementOnEachStatementForm) {
  int statementFcd = 0;
  ASSERT_NO_FATAL_FAILURE(FillBooks(folder, [&](Database&) {
    Document doc = SampleStatement(25);
    const StoreResult stored = StoreDocument(doc, {StoreMode::New, 0, 1});
    ASSERT_EQ(stored.outcome, StoreOutcome::Stored);
    statementFcd = stored.fcd;
  }));
  const QString source = QStringLiteral("db:%1").arg(statementFcd);
  const auto read = [](const QString& pdf, int pages) {
    const PdfText t = ReadPdfWords(pdf);
    EXPECT_TRUE(t.ok) << t.error.toStdString();
    EXPECT_EQ(t.pages, pages) << pdf.toStdString();
    QStringList w;
    for (const PdfWord& word : t.words) w << word.text;
    return w;
  };

  // The form of the settings: 25 lines on plain paper go on the 30-line
  // form, the receiver's copy; the own company from the settings.
  const QString plain = folder.file(QStringLiteral("WorkData/plain.pdf"));
  Run r = run({"--print-pdf", source, plain});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  QStringList w = read(plain, 1);
  EXPECT_TRUE(w.contains("보관용)"));
  EXPECT_TRUE(w.contains("(공급받는자"));
  EXPECT_TRUE(w.contains("품목25"));
  EXPECT_TRUE(w.contains("(주)한빛문구"));

  // The supplier's copy with an outstanding amount.
  const QString supplier = folder.file(QStringLiteral("WorkData/supplier.pdf"));
  r = run({"--print-pdf", source, supplier, "--form", "statement30", "--copy", "supplier", "--misu", "1,234,000"});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  w = read(supplier, 1);
  EXPECT_TRUE(w.contains("(공급자"));
  EXPECT_FALSE(w.contains("(공급받는자"));
  EXPECT_TRUE(w.contains("1,234,000"));

  // Pre-printed paper: 12 lines a page, no form ink; totals on the last page.
  const QString paged = folder.file(QStringLiteral("WorkData/paged.pdf"));
  r = run({"--print-pdf", source, paged, "--form", "statement", "--preprinted"});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  w = read(paged, 3);
  EXPECT_TRUE(w.contains("품목01"));
  EXPECT_TRUE(w.contains("품목25"));
  EXPECT_FALSE(w.contains("등록번호"));

  // The receipt holds 15 lines; the 30-line form is never pre-printed.
  const QString none = folder.file(QStringLiteral("WorkData/none.pdf"));
  r = run({"--print-pdf", source, none, "--form", "receipt"});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains("간이 영수증은 15줄 이상 기록할 수 없습니다.")) << r.stderrText.toStdString();
  r = run({"--print-pdf", source, none, "--form", "statement30", "--preprinted"});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains("양식지")) << r.stderrText.toStdString();
  EXPECT_FALSE(QFile::exists(none));
}

TEST_F(BatchPrint, RendersTheSummaryTablesOfTheCurrentSupplier) {
  ASSERT_NO_FATAL_FAILURE(FillBooks(folder, SummaryFixtureAlone));
  const QString sales = folder.file(QStringLiteral("WorkData/sales.pdf"));
  Run r = run({"--print-pdf", "summary:2024:2/4", sales});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  QStringList w = words(sales);
  EXPECT_TRUE(w.contains("매출처별"));
  EXPECT_TRUE(w.contains("123-45-67890"));  // the submitter from the settings
  EXPECT_TRUE(w.contains("등록가나상사"));
  EXPECT_FALSE(w.contains("등록라"));

  const QString purchases = folder.file(QStringLiteral("WorkData/purchases.pdf"));
  r = run({"--print-pdf", "summary:2024:1기", purchases, "--purchase"});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  w = words(purchases);
  EXPECT_TRUE(w.contains("매입처별"));
  EXPECT_TRUE(w.contains("등록라"));
  EXPECT_TRUE(w.contains("2024.01.01"));

  // Not a quarter or half-year; a period with nothing of the side.
  const QString none = folder.file(QStringLiteral("WorkData/none.pdf"));
  for (const char* source : {"summary:2024:05", "summary:2024:1년", "summary:2024"}) {
    r = run({"--print-pdf", QString::fromUtf8(source), none});
    EXPECT_EQ(r.status, kBatchFailed) << source;
    EXPECT_TRUE(r.stderrText.contains(QString::fromUtf8(source))) << r.stderrText.toStdString();
  }
  r = run({"--print-pdf", "summary:2023:4/4", none, "--purchase"});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains("출력할 내용이 없습니다.")) << r.stderrText.toStdString();
  EXPECT_FALSE(QFile::exists(none));
}

TEST_F(BatchPrint, WritesTheFilingFileOfTheCurrentSupplier) {
  ASSERT_NO_FATAL_FAILURE(FillBooks(folder, SummaryFixtureAlone));
  const auto lines = [](const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QList<QByteArray> all = f.readAll().split('\n');
    EXPECT_TRUE(all.takeLast().isEmpty());  // the last line ends in CR LF too
    return all;
  };
  const QByteArray today = "240630";  // VISTREL_TODAY of the program run

  const QString quarter = folder.file(QStringLiteral("WorkData/K1234567.890"));
  Run r = run({"--filing-file", "2024:2/4", quarter});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  EXPECT_TRUE(r.stderrText.isEmpty()) << r.stderrText.toStdString();
  QList<QByteArray> records = lines(quarter);
  QByteArray types;
  for (const QByteArray& line : records) types += line.at(0);
  EXPECT_EQ(types, "7341111122");
  // The submitter from the settings, the quarter's days, today.
  EXPECT_EQ(records.at(0).left(11), "71234567890");
  EXPECT_EQ(records.at(0).mid(11, 30), cp949::Encode(QStringLiteral("(주)한빛문구")) + QByteArray(18, ' '));
  EXPECT_EQ(records.at(0).mid(143), "240401240630" + today + "\r");
  EXPECT_EQ(records.at(3).right(10), "009001123\r");  // no liquor kind, 9001, the number's first three

  const QString half = folder.file(QStringLiteral("WorkData/half.890"));
  r = run({"--filing-file", "2024:1기", half});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  EXPECT_EQ(lines(half).at(0).mid(143, 12), "240101240630");

  // Not a quarter or half-year; a folder that does not exist.
  const QString none = folder.file(QStringLiteral("WorkData/none.890"));
  for (const char* period : {"2024:05", "2024:1년", "2024"}) {
    r = run({"--filing-file", QString::fromUtf8(period), none});
    EXPECT_EQ(r.status, kBatchUsage) << period;
    EXPECT_TRUE(r.stderrText.contains(QString::fromUtf8(period))) << r.stderrText.toStdString();
  }
  EXPECT_FALSE(QFile::exists(none));
  // Written again over the filing file: replaced. Read-only: kept, and the
  // failure names it and says why.
  r = run({"--filing-file", "2024:1기", quarter});
  ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
  EXPECT_EQ(lines(quarter).at(0).mid(143, 12), "240101240630");
  ASSERT_EQ(::chmod(QFile::encodeName(quarter).constData(), 0444), 0);
  r = run({"--filing-file", "2024:2/4", quarter});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains(quarter) && r.stderrText.contains(QStringLiteral("읽기 전용 파일")))
      << r.stderrText.toStdString();
  EXPECT_EQ(lines(quarter).at(0).mid(143, 12), "240101240630");

  const QString nowhere = folder.file(QStringLiteral("없는폴더/K1234567.890"));
  r = run({"--filing-file", "2024:2/4", nowhere});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains(nowhere)) << r.stderrText.toStdString();
  EXPECT_EQ(r.stderrText.count(QLatin1Char('\n')), 1);
}

// A slip on the command line never costs a file: nothing is written over the
// file read, nor over an existing file that is not of the kind written
// (judged by its first bytes), and nothing is left beside it.
TEST_F(BatchPrint, NoCommandWritesOverItsSourceOrAFileOfAnotherKind) {
  const QString work = folder.file(QStringLiteral("WorkData/"));
  const QString invoiceFile = work + QStringLiteral("kim.Dy5");
  QString error;
  {
    FakeInteraction ui;
    ASSERT_TRUE(WriteDocumentFile(invoiceFile, SampleTaxInvoice(), &error)) << error.toStdString();
  }
  const QString pdfNamed = work + QStringLiteral("memo.pdf");  // a text file named like a PDF
  folder.writeBytes(QStringLiteral("WorkData/memo.pdf"), "거래처 메모\n");
  const QString link = work + QStringLiteral("link.pdf");  // a link to the source
  ASSERT_TRUE(QFile::link(invoiceFile, link));
  const QString filingNamed = work + QStringLiteral("K1234567.890");  // a PDF where a filing file would be
  folder.writeBytes(QStringLiteral("WorkData/K1234567.890"), "%PDF-1.4\n");
  const QString shortSeven = work + QStringLiteral("short.890");  // begins with 7, but is no filing file
  folder.writeBytes(QStringLiteral("WorkData/short.890"), "71234567890\r\n");
  const QString database = folder.file(QStringLiteral("DbData/vistrel.gdb"));
  const QString db = QStringLiteral("db:%1").arg(fcd);

  struct Case {
    QStringList args;
    QString kept;  // the file that must stay as it was
    const char* says;
  };
  const Case cases[] = {
      {{"--print-pdf", invoiceFile, invoiceFile}, invoiceFile, "읽을 원본 파일과 같은 파일이라 쓰지 않았습니다"},
      {{"--print-pdf", invoiceFile, link}, invoiceFile, "읽을 원본 파일과 같은 파일이라"},
      {{"--print-pdf", db, invoiceFile}, invoiceFile, "PDF 파일이 아니라서 덮어쓰지 않았습니다"},
      {{"--print-pdf", db, pdfNamed}, pdfNamed, "PDF 파일이 아니라서"},
      {{"--print-pdf", db, database}, database, "PDF 파일이 아니라서"},
      {{"--print-pdf", db, QDir::cleanPath(work)}, QString(), "보통 파일이 아니라서"},
      {{"--filing-file", "2024:2/4", invoiceFile}, invoiceFile, "합계표 신고파일이 아니라서"},
      {{"--filing-file", "2024:2/4", filingNamed}, filingNamed, "합계표 신고파일이 아니라서"},
      {{"--filing-file", "2024:2/4", shortSeven}, shortSeven, "합계표 신고파일이 아니라서"},
      {{"--etax-workbook", "2024:2/4", invoiceFile}, invoiceFile, "엑셀파일(xlsx)이 아니라서"},
  };
  const QStringList before = QDir(work).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    QByteArray kept;
    if (!c.kept.isEmpty()) {
      QFile f(c.kept);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      kept = f.readAll();
    }
    const Run r = run(c.args);
    EXPECT_EQ(r.status, kBatchUsage);
    EXPECT_TRUE(r.stderrText.contains(QString::fromUtf8(c.says))) << r.stderrText.toStdString();
    EXPECT_TRUE(r.stderrText.contains(QDir::toNativeSeparators(c.args.last()))) << r.stderrText.toStdString();
    EXPECT_EQ(r.stderrText.count(QLatin1Char('\n')), 1) << r.stderrText.toStdString();
    if (!c.kept.isEmpty()) {
      QFile f(c.kept);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), kept);
    }
  }
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(QDir(work).entryList(QDir::Files | QDir::Hidden | QDir::System), before);

  // A PDF is replaced, and an empty file taken; a read-only PDF is not
  // replaced (the failure names it and says why).
  const QString pdf = work + QStringLiteral("kim.pdf");
  ASSERT_EQ(run({"--print-pdf", invoiceFile, pdf}).status, kBatchOk);
  Run r = run({"--print-pdf", db, pdf, "--form", "tax"});
  ASSERT_EQ(r.status, kBatchOk) << r.stderrText.toStdString();
  EXPECT_TRUE(words(pdf).contains("₩385,440"));
  const QString empty = work + QStringLiteral("empty.pdf");
  folder.writeBytes(QStringLiteral("WorkData/empty.pdf"), QByteArray());
  r = run({"--print-pdf", invoiceFile, empty});
  ASSERT_EQ(r.status, kBatchOk) << r.stderrText.toStdString();
  EXPECT_TRUE(words(empty).contains("₩350,400"));
  ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0444), 0);
  r = run({"--print-pdf", invoiceFile, pdf});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains(pdf) && r.stderrText.contains(QStringLiteral("읽기 전용 파일")))
      << r.stderrText.toStdString();
  EXPECT_TRUE(words(pdf).contains("₩385,440"));
}

// What a file holds reaches stderr as one line of printable text: a control
// character in a refused file or argument is shown as \xNN.
TEST_F(BatchPrint, UnprintableBytesReachStderrAsEscapes) {
  QByteArray bytes;
  QString error;
  ASSERT_TRUE(DocumentFileBytes(SampleTaxInvoice(), &bytes, &error)) << error.toStdString();
  // The first line's unit price (record 4, offset 115) holds a NUL.
  bytes.replace(3 * 228 + 115, 5,
                QByteArray("\x04"
                           "12\x00"
                           "3",
                           5));
  folder.writeBytes(QStringLiteral("WorkData/nul.Dy5"), bytes);
  const QString out = folder.file(QStringLiteral("WorkData/nul.pdf"));
  Run r = run({"--print-pdf", folder.file(QStringLiteral("WorkData/nul.Dy5")), out});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(
      r.stderrText.contains(QStringLiteral("4번째 레코드: 단가 칸에 글자가 아닌 바이트가 있습니다: \"12\\x003\"")))
      << r.stderrText.toStdString();
  EXPECT_FALSE(r.stderrText.contains(QChar(0)));

  r = run({"--print-pdf", QStringLiteral("db:\x01x"), out});
  EXPECT_EQ(r.status, kBatchFailed);
  EXPECT_TRUE(r.stderrText.contains(QStringLiteral("db:\\x01x"))) << r.stderrText.toStdString();
  EXPECT_FALSE(r.stderrText.contains(QChar(1)));
  EXPECT_FALSE(QFile::exists(out));
}

namespace {

// A document written in the editor with the largest amounts its cells
// take: a unit price of 999,999,999 (its supply too) and a supply of
// 9,999,999,999 on the line below, each with its 10 % tax.
Document LargestAmounts(DocumentKind kind) {
  Document d = kind == DocumentKind::TaxInvoice ? SampleTaxInvoice() : SampleStatement(2);
  for (int r = 0; r < 3; ++r)
    for (LineField f : {LineField::Quantity, LineField::UnitPrice, LineField::Supply, LineField::Tax})
      EXPECT_TRUE(d.enterCell(r, LineColumn(kind, f), QStringLiteral("0"), TaxAnswer::Replace).ok);
  d.date = QStringLiteral("2024.03.14");
  EXPECT_TRUE(d.setCell(0, LineField::Date, QStringLiteral("03/02")).ok);
  EXPECT_TRUE(d.enterCell(0, LineColumn(kind, LineField::Quantity), QStringLiteral("1")).ok);
  EXPECT_TRUE(d.enterCell(0, LineColumn(kind, LineField::UnitPrice), QStringLiteral("999999999")).ok);
  EXPECT_TRUE(d.enterCell(1, LineColumn(kind, LineField::Supply), QStringLiteral("9999999999")).ok);
  // One more digit is refused: these are the largest.
  Document more = d;
  EXPECT_FALSE(more.enterCell(0, LineColumn(kind, LineField::UnitPrice), QStringLiteral("1000000000")).ok);
  EXPECT_FALSE(more.enterCell(1, LineColumn(kind, LineField::Supply), QStringLiteral("10000000000")).ok);
  if (kind == DocumentKind::TaxInvoice) {
    EXPECT_TRUE(d.setPayment(PaymentSplit::Credit, QStringLiteral("0")).ok);
    EXPECT_TRUE(d.setPayment(PaymentSplit::Cash, PlainWonText(d.grandTotal())).ok);
  }
  return d;
}

// Whole won with thousands separators.
QString Grouped(const Money& value) {
  QString digits = PlainWonText(value);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
  return digits;
}

// The word of that text whose centre lies in the label's box; nullptr when
// there is none.
const PdfWord* WordInLabel(const PdfText& pdf, const ReportForm& form, const QString& label, const QString& text) {
  const QRectF box = form.pageRectMm(label);
  for (const PdfWord& w : pdf.words)
    if (w.text == text && box.adjusted(-0.3, -0.5, 0.3, 1.0).contains(w.mm.center())) return &w;
  return nullptr;
}

}  // namespace

// The largest amounts the editor takes print whole inside their boxes on
// every form: no digit and no currency sign cut at a box's edge, and the
// statement's line date clear of the frame line and the column rule.
TEST_F(BatchPrint, TheLargestAmountsPrintWholeOnEveryForm) {
  QString error;
  const QString invoiceFile = folder.file(QStringLiteral("WorkData/large.Dy5"));
  const QString statementFile = folder.file(QStringLiteral("WorkData/large.Gy5"));
  const Document invoice = LargestAmounts(DocumentKind::TaxInvoice);
  const Document statement = LargestAmounts(DocumentKind::Statement);
  const auto cell = [](const Document& d, int row, LineField f) {
    return d.cellText(row, LineColumn(d.kind(), f)).trimmed();
  };
  struct Expect {
    const char* label;
    QString text;
  };
  struct Case {
    QString source;
    const char* form;
    std::function<ReportForm()> empty;  // the form at the offsets 0, 0
    std::vector<Expect> expected;
  };
  const auto at00 = [](ReportForm f) {
    SetMargins(f, 0, 0);
    return f;
  };
  const QString price = QStringLiteral("999,999,999");
  const QString supply = QStringLiteral("9,999,999,999");
  const QString invoiceTotal = QStringLiteral("₩") + Grouped(invoice.grandTotal());
  {
    FakeInteraction ui;
    ASSERT_TRUE(WriteDocumentFile(invoiceFile, invoice, &error)) << error.toStdString();
    ASSERT_TRUE(WriteDocumentFile(statementFile, statement, &error)) << error.toStdString();
  }
  const std::vector<Expect> taxLabels{
      {"LCost1", price},
      {"LMny1", price},
      {"LVat1", cell(invoice, 0, LineField::Tax)},
      {"LMny2", supply},
      {"LVat2", cell(invoice, 1, LineField::Tax)},
      {"bLCost1", price},
      {"bLMny2", supply},
      {"bLVat2", cell(invoice, 1, LineField::Tax)},
      {"Totmy", invoiceTotal},
      {"Cashmy", invoiceTotal},
      {"bTotmy", invoiceTotal},
  };
  const std::vector<Expect> statementLabels{
      {"aCost01", price},
      {"aMny01", price},
      {"aVat01", cell(statement, 0, LineField::Tax)},
      {"aMny02", supply},
      {"aVat02", cell(statement, 1, LineField::Tax)},
      {"bCost01", price},
      {"aTotmy", Grouped(statement.supplyTotal())},
      {"aVatmy", Grouped(statement.taxTotal())},
      {"aSummy", Grouped(statement.grandTotal())},
      {"aDy01", QStringLiteral("24/03/02")},
      {"bDy01", QStringLiteral("24/03/02")},
  };
  const Case cases[] = {
      {invoiceFile, "tax", [&] { return at00(TaxInvoiceForm(TaxInvoiceVariant::Tax)); }, taxLabels},
      {statementFile, "statement", [&] { return at00(StatementForm()); }, statementLabels},
      {statementFile,
       "statement30",
       [&] { return at00(Statement30Form(StatementCopy::Receiver)); },
       {{"aCost01", price},
        {"aMny02", supply},
        {"aSummy", Grouped(statement.grandTotal())},
        {"aDy01", QStringLiteral("24/03/02")}}},
      {statementFile,
       "receipt",
       [&] { return at00(ReceiptForm()); },
       {{"aCost01", price},
        {"aMny02", supply},
        {"bMny02", supply},
        {"aMnyMsg", QStringLiteral("₩") + Grouped(statement.supplyTotal())}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const QString pdf = folder.file(QStringLiteral("WorkData/large-%1.pdf").arg(QString::fromLatin1(c.form)));
    const Run r = run({"--print-pdf", c.source, pdf, "--form", QString::fromLatin1(c.form), "--color"});
    ASSERT_EQ(r.status, 0) << r.stderrText.toStdString();
    const PdfText text = ReadPdfWords(pdf);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    const ReportForm form = c.empty();
    for (const Expect& e : c.expected) {
      const QString label = QString::fromLatin1(e.label);
      const PdfWord* w = WordInLabel(text, form, label, e.text);
      ASSERT_NE(w, nullptr) << e.label << " " << e.text.toStdString();
      const QRectF box = form.pageRectMm(label);
      EXPECT_GE(w->mm.left(), box.left() - 0.05) << e.label;
      EXPECT_LE(w->mm.right(), box.right() + 0.05) << e.label;
    }
    // The line date between the copy's frame line (pen 3 at unit 1: its ink
    // to unit 2.5) and the column rule at unit 50 (from unit 49.5).
    if (QString::fromLatin1(c.form).startsWith(QLatin1String("statement"))) {
      const PdfWord* date = WordInLabel(text, form, QStringLiteral("aDy01"), QStringLiteral("24/03/02"));
      ASSERT_NE(date, nullptr);
      const double left = form.margins.left;
      EXPECT_GE(date->mm.left(), left + 2.5 * kMmPerUnit - 0.02);
      EXPECT_LE(date->mm.right(), left + 49.5 * kMmPerUnit + 0.02);
    }
  }
}
