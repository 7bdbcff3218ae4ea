#pragma once
#include <QVector>

#include "printing/etc_untf.h"
#include "printing/print_run.h"
#include "printing/summary_forms.h"
#include "store/partner_summary.h"

class Session;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Page sht3 of the options dialog: the partner summary tables (합계표) of
// the summary window's figures as they stand, printed directly (no preview)
// to the chosen printer or a PDF file: the first sheet (갑) of the chosen
// side and its continuation sheets (을) in one job.
//
// On show the submitter is filled from the supplier's copy in [등록]
// (fSaNo, fSangho, fName, fAddr), the date is today, "매출" is checked, and
// the summary rows are written to the hand-over file "DtyBSum.cds" and read
// back from it. 확인 numbers the rows of the chosen side (written to the file
// again) and prints; with no row of that side it says "출력할 내용이
// 없습니다." and stays open. The chosen printer becomes the current one (the
// next print page selects it). Nothing else is remembered.
class Sht3Page : public TetcPage {
  Q_OBJECT
 public:
  Sht3Page(Session& session, const SummaryFigures& figures, QWidget* parent = nullptr);

  void FormShow() override;
  QString helpPage() const override { return QStringLiteral("dutys04.htm"); }
  QList<QWidget*> enterChain() const override;

  void mOk3Click();

  // The rows as handed over through the file (before numbering).
  const QVector<SummaryRow>& handedOver() const { return rows_; }
  // What 확인 prints now: the chosen side's numbered rows and totals.
  SummaryPrint print() const;

  QComboBox* PrtComb3;    // Print: the printer
  QLineEdit* sSaNo;       // N o: the submitter's business number ([등록] fSaNo)
  QLineEdit* sSangho;     // 상호: the submitter's trade name (fSangho)
  QLineEdit* sName;       // 대표: the representative (fName)
  QLineEdit* sAddr;       // 주소: the address (fAddr)
  QLineEdit* PrtDay;      // 작성자: the date of writing, today
  QRadioButton* pRadioa;  // 매출: the sales table
  QRadioButton* pRadiob;  // 매입: the purchase table
  QCheckBox* slstck;      // 을지만: the continuation sheets only
  QPushButton* mOk3;      // 확인: print
  QPushButton* mVode3;    // 취소: close

 private:
  Session& session_;  // the printer chosen last
  SummaryFigures figures_;
  QVector<SummaryRow> rows_;
};

// What 확인 sends out: each job its pages, after a pause. On a printer the
// first sheet is a job of its own and the continuation sheets follow as a
// second job 2.5 seconds later (the interface stays responsive meanwhile),
// so that the printer has taken the first sheet; a PDF file holds every
// page and waits for nothing. With 을지만, or without continuation sheets,
// there is one job.
struct SheetJob {
  QVector<ReportForm> pages;
  int pauseBeforeMs = 0;
};
inline constexpr int kContinuationPauseMs = 2500;
QVector<SheetJob> SummarySheetJobs(const QVector<ReportForm>& pages, bool firstSheetPrinted, bool pdf);
// Sends the jobs in order to the printer of the choice, each after its
// pause; stops at the first that is not printed.
PrintOutcome RunSummarySheetJobs(const QVector<SheetJob>& jobs, const PrinterChoice& printer);

// The summary window's print button: the options dialog with page sht3,
// 390 x 241 (less CaptionAdjust) at the window's top + 100 and left + 85,
// titled five blanks + "세금계산서 합계표인쇄"; shown modally.
int OpenSummaryPrintDialog(Session& session, QWidget* summaryWindow, const SummaryFigures& figures);
