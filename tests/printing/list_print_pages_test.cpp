// Pages sht3 (summary tables) and sht6 (lists): the chosen printer becomes
// the current one, the summary's continuation sheets follow the first sheet
// after a pause on a printer and in the same file on PDF; the purchase
// sheet's 거래기간.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "printing/print_run.h"
#include "printing/report_render.h"
#include "printing/sht3_page.h"
#include "printing/sht6_page.h"
#include "store/data_module.h"
#include "store/session.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/print_fixture.h"
#include "tests/printing/summary_figures.h"
#include "tests/support/qt_printers.h"

namespace {

// n sales partners and two purchase partners, with the totals of each side.
SummaryFigures Figures(int salesPartners) {
  QVector<SummaryRow> rows;
  for (int i = 1; i <= salesPartners; ++i)
    rows << SummaryRowOf(3, QStringLiteral("100-00-%1").arg(i, 5, 10, QLatin1Char('0')),
                         QStringLiteral("매출처%1").arg(i), 1, 1000 * i, 100 * i);
  rows << SummaryRowOf(1, QStringLiteral("200-00-00001"), QStringLiteral("매입처1"), 2, 700000, 70000);
  return SummaryFiguresOf(rows);
}

ReportForm Page(const QString& name) {
  ReportForm f;
  f.name = name;
  return f;
}

// A printer other than the PDF file made current, as an earlier print page
// would have left it.
void MakeCurrent(Session& session, const QString& printer) {
  QComboBox combo;
  FillPrinterCombo(&combo, {printer}, QString(), QString());
  combo.setCurrentIndex(0);
  ApplyPrinterChoice(session, &combo);
  ASSERT_EQ(session.printerName(), printer);
}

void ChoosePdf(QComboBox* combo) {
  ASSERT_EQ(combo->itemText(combo->count() - 1), kPdfPrinterItem);
  combo->setCurrentIndex(combo->count() - 1);
}

}  // namespace

TEST(SummarySheetJobs, APrinterWaitsBeforeTheContinuationSheetsAPdfDoesNot) {
  const QVector<ReportForm> three{Page("갑"), Page("을1"), Page("을2")};
  struct Case {
    int pages;
    bool firstSheet;
    bool pdf;
    QList<QStringList> jobs;
    QList<int> pauses;
  };
  const Case cases[] = {
      {3, true, false, {{"갑"}, {"을1", "을2"}}, {0, kContinuationPauseMs}},
      {3, true, true, {{"갑", "을1", "을2"}}, {0}},
      {1, true, false, {{"갑"}}, {0}},
      {2, false, false, {{"갑", "을1"}}, {0}},  // 을지만: the continuation sheets alone
      {0, true, false, {}, {}},
  };
  for (const Case& c : cases) {
    const QVector<SheetJob> jobs = SummarySheetJobs(three.mid(0, c.pages), c.firstSheet, c.pdf);
    QList<QStringList> names;
    QList<int> pauses;
    for (const SheetJob& job : jobs) {
      QStringList n;
      for (const ReportForm& f : job.pages) n << f.name;
      names << n;
      pauses << job.pauseBeforeMs;
    }
    EXPECT_EQ(names, c.jobs) << c.pages << c.firstSheet << c.pdf;
    EXPECT_EQ(pauses, c.pauses) << c.pages << c.firstSheet << c.pdf;
  }
}

using ListPrintPages = PrintTest;

TEST_F(ListPrintPages, TheChosenPrinterBecomesTheCurrentOne) {
  // Page sht3: 25 sales partners, the first sheet and a continuation sheet
  // in one PDF file.
  MakeCurrent(session, QStringLiteral("ElsewherePrinter"));
  {
    Sht3Page page(session, Figures(25));
    page.FormShow();
    ChoosePdf(page.PrtComb3);
    const QString pdf = workFile(QStringLiteral("summary.pdf"));
    ui.chooseFile(pdf);
    page.mOk3->click();
    EXPECT_EQ(session.printerName(), kPdfPrinterItem);
    const PdfText text = ReadPdfWords(pdf);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    EXPECT_EQ(text.pages, 2);
  }
  // Page sht6: the partner list.
  MakeCurrent(session, QStringLiteral("ElsewherePrinter"));
  {
    PartnerListPrint list;
    list.sideFilter = QStringLiteral("전체");
    list.rows << PartnerListRow{QStringLiteral("매출"),   QStringLiteral("가나상사"), QStringLiteral("123-45-67890"),
                                QStringLiteral("김대표"), QStringLiteral("도소매"),   QStringLiteral("문구"),
                                QStringLiteral("서울")};
    Sht6Page page(session, list);
    page.FormShow();
    ChoosePdf(page.PrtComb6);
    const QString pdf = workFile(QStringLiteral("partners.pdf"));
    ui.chooseFile(pdf);
    page.mOk6->click();
    EXPECT_EQ(session.printerName(), kPdfPrinterItem);
    EXPECT_TRUE(QFileInfo::exists(pdf));
  }
  EXPECT_TRUE(ui.messages().empty());
}

// The purchase sheet writes 거래기간 at top 258 at its own size.
TEST(SummarySheets, PurchasePeriodAtItsTopAndSize) {
  const SummaryFigures f = Figures(3);
  const SummarySubmitter submitter{QStringLiteral("123-45-67890"), QStringLiteral("(주)한빛문구"),
                                   QStringLiteral("김대표"), QStringLiteral("서울특별시 중구 세종대로 110"),
                                   QStringLiteral("2024.07.05")};
  QTemporaryDir dir;
  for (const SummarySide side : {SummarySide::Purchases, SummarySide::Sales}) {
    const SummaryPrint p = MakeSummaryPrint(f, f.rows, side, submitter, false);
    const QVector<ReportForm> pages = SummaryTablePages(p);
    ASSERT_EQ(pages.size(), 1);
    const ReportForm& sheet = pages.first();
    const ReportItem* period = sheet.item(QStringLiteral("feDay"));
    ASSERT_NE(period, nullptr);
    if (side == SummarySide::Purchases) {
      EXPECT_EQ(period->top, 258);
    }
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    ASSERT_TRUE(WriteReportPdf(pages, path, &error)) << error.toStdString();
    const PdfText pdf = ReadPdfWords(path);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    // The period's words where the label is, at the label's size: as tall as
    // the date of writing beside it, which has the same size.
    const QRectF box = sheet.pageRectMm(QStringLiteral("feDay"));
    const QRectF dateBox = sheet.pageRectMm(QStringLiteral("PrtDay"));
    QString read;
    double height = 0, dateHeight = 0;
    for (const PdfWord& w : pdf.words) {
      if (box.adjusted(-0.5, -0.5, 0.5, 1).contains(w.mm.center())) {
        read += w.text;
        height = w.mm.height();
        EXPECT_NEAR(w.mm.top(), box.top(), 0.5) << w.text.toStdString();
      }
      if (dateBox.adjusted(-0.5, -0.5, 0.5, 1).contains(w.mm.center())) dateHeight = w.mm.height();
    }
    EXPECT_EQ(read, f.period.firstDay + QStringLiteral("~") + f.period.lastDay);
    EXPECT_GT(dateHeight, 0);
    EXPECT_NEAR(height, dateHeight, 0.01);
  }
}
