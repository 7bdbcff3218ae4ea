/*
 * Collects the submitter's details and a side (sales or purchases) for the partner summary tables,
 * then prints them with no preview. The constructor seeds rows_ with the rows it is given.
 * FormShow fills the fields from the settings file and replaces rows_ with what a write and
 * read-back of the hand-over file returns. mOk3Click takes the print from print(), writes the
 * chosen side's numbered rows back to the file while rows_ stays unnumbered, and turns the pages
 * into sheet jobs with SummarySheetJobs, which RunSummarySheetJobs sends in order.
 */
#include "printing/sht3_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

#include "common/settings_keys.h"
#include "common/today.h"
#include "printing/print_run.h"
#include "widgets/interaction.h"
#include "widgets/splash.h"

// rows_ starts as figures.rows, so print() has rows even when FormShow's hand-over round trip
// fails.
Sht3Page::Sht3Page(Session& session, const SummaryFigures& figures, QWidget* parent)
    : TetcPage(QStringLiteral("sht3"), parent), session_(session), figures_(figures), rows_(figures.rows) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 8, 12, 8);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(5);

  // The printer combo takes grid row 0, so the fields below start at row 1.
  PrtComb3 = AddPrinterRow(this, grid, QStringLiteral("Print"), "PrtComb3", 3);

  sSaNo = NamedEdit(this, "sSaNo", 0, QStringLiteral("000-00-00000;_"));
  sSangho = NamedEdit(this, "sSangho");
  sName = NamedEdit(this, "sName");
  sAddr = NamedEdit(this, "sAddr");
  PrtDay = NamedEdit(this, "PrtDay", 0, QStringLiteral("0000.00.00;_"));
  grid->addWidget(new QLabel(QStringLiteral("N o:"), this), 1, 0);
  grid->addWidget(sSaNo, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("대표:"), this), 1, 2);
  grid->addWidget(sName, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("상호:"), this), 2, 0);
  grid->addWidget(sSangho, 2, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("주소:"), this), 3, 0);
  grid->addWidget(sAddr, 3, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("작성자:"), this), 4, 0);
  grid->addWidget(PrtDay, 4, 1);

  pRadioa = NamedRadio(this, "pRadioa", QStringLiteral("매출"));
  pRadiob = NamedRadio(this, "pRadiob", QStringLiteral("매입"));
  // The group keeps the two radios exclusive, so print() only has to read pRadiob: unchecked means
  // sales.
  auto* sides = new QButtonGroup(this);
  sides->addButton(pRadioa);
  sides->addButton(pRadiob);
  slstck = NamedCheck(this, "slstck", QStringLiteral("을지만"));
  auto* choices = new QHBoxLayout;
  choices->addWidget(pRadioa);
  choices->addWidget(pRadiob);
  choices->addSpacing(12);
  choices->addWidget(slstck);
  choices->addStretch(1);
  grid->addLayout(choices, 5, 0, 1, 4);

  std::tie(mOk3, mVode3) = AddOkCancelRow(this, grid, 6, 4, "mOk3", "mVode3");
  // The empty row below the buttons takes the spare height and keeps the rows packed at the top.
  grid->setRowStretch(7, 1);

  connect(mOk3, &QPushButton::clicked, this, &Sht3Page::mOk3Click);
}

QList<QWidget*> Sht3Page::enterChain() const { return {sSaNo, sSangho, sName, sAddr, PrtDay}; }

void Sht3Page::FormShow() {
  const IniDocument ini(kSettingsFile);
  sSaNo->setText(cfg::Read(ini, cfg::fSaNo));
  sSangho->setText(cfg::Read(ini, cfg::fSangho));
  sName->setText(cfg::Read(ini, cfg::fName));
  sAddr->setText(cfg::Read(ini, cfg::fAddr));
  // The format gives the same yyyy.MM.dd layout that PrtDay's pattern expects.
  PrtDay->setText(Today().toString(QStringLiteral("yyyy.MM.dd")));
  pRadioa->setChecked(true);
  slstck->setChecked(false);
  SetUpPrinterCombo(session_, PrtComb3, parentWidget());

  // The rows travel through the hand-over file. Should the program folder
  // refuse it, the print still has the rows it was given.
  QString error;
  QVector<SummaryRow> read;
  const QString path = SummaryHandOverPath();
  // The read only runs after the write succeeds, so error holds whichever step failed. On either
  // failure rows_ keeps its earlier value, and the warning is the only sign of it.
  if (WriteSummaryHandOver(path, figures_.rows, &error) && ReadSummaryHandOver(path, &read, &error))
    rows_ = read;
  else
    ShowMessage(QStringLiteral("저장실패"), error, MessageIcon::Warning);
}

SummaryPrint Sht3Page::print() const {
  const SummarySubmitter submitter{sSaNo->text(), sSangho->text(), sName->text(), sAddr->text(), PrtDay->text()};
  // The submitter's fields are read at call time, so edits made after FormShow are printed.
  return MakeSummaryPrint(figures_, rows_, pRadiob->isChecked() ? SummarySide::Purchases : SummarySide::Sales,
                          submitter, slstck->isChecked());
}

void Sht3Page::mOk3Click() {
  // 1. The chosen side numbered, in the hand-over file too. The rows as
  // handed over stay as they were, so that another side can still be chosen.
  const SummaryPrint p = print();
  // Only this copy is numbered. rows_ stays as handed over, so choosing the other side later
  // numbers fresh rows.
  QVector<SummaryRow> numbered = rows_;
  NumberRowsForPrint(numbered, p.side);
  QString error;
  // A failed write only warns; printing goes on with the numbered rows in memory.
  if (!WriteSummaryHandOver(SummaryHandOverPath(), numbered, &error))
    ShowMessage(QStringLiteral("저장실패"), error, MessageIcon::Warning);
  // 2. Nothing of that side: the dialog stays open.
  if (p.rows.isEmpty()) {
    ShowInfo(QStringLiteral("출력할 내용이 없습니다."));
    return;
  }
  // 3. The chosen printer, now the current one.
  const PrinterChoice printer = ApplyPrinterChoice(session_, PrtComb3);
  // 4 and 5. The first sheet unless 을지만, the continuation sheets when
  // more than 10 rows are left, after a pause on a printer.
  const QVector<ReportForm> pages = SummaryTablePages(p);
  // 을지만 turns into firstSheetPrinted = false, which SummarySheetJobs treats as one job with no
  // pause.
  RunSummarySheetJobs(SummarySheetJobs(pages, !p.continuationOnly, printer.pdf), printer);
  // 6. The dialog closes.
  emit closeRequested();
}

// Three cases. No pages gives no jobs. A PDF, continuation only, or a single page gives one job
// holding every page, with no pause. Otherwise there are two jobs. Example: three pages to a
// printer give {page 0, 0 ms} and {pages 1 to 2, 2500 ms}. No job is ever empty, which
// RunSummarySheetJobs relies on when it calls first().
QVector<SheetJob> SummarySheetJobs(const QVector<ReportForm>& pages, bool firstSheetPrinted, bool pdf) {
  if (pages.isEmpty()) return {};
  if (pdf || !firstSheetPrinted || pages.size() == 1) return {SheetJob{pages, 0}};
  return {SheetJob{{pages.first()}, 0}, SheetJob{pages.mid(1), kContinuationPauseMs}};
}

PrintOutcome RunSummarySheetJobs(const QVector<SheetJob>& jobs, const PrinterChoice& printer) {
  // Cancelled is also what an empty job list returns.
  PrintOutcome outcome = PrintOutcome::Cancelled;
  for (const SheetJob& job : jobs) {
    if (job.pauseBeforeMs > 0) WaitWithMessages(job.pauseBeforeMs);
    // Each job is named after its own first page.
    outcome = SendToPrinter(job.pages, printer, job.pages.first().name);
    // A job that is not printed stops the rest, so continuation sheets never follow a failed or
    // cancelled first sheet.
    if (outcome != PrintOutcome::Printed) break;
  }
  return outcome;
}

int OpenSummaryPrintDialog(Session& session, QWidget* summaryWindow, const SummaryFigures& figures) {
  // With no window the default QRect has left and top 0, so the dialog lands at (85, 100).
  const QRect anchor = summaryWindow ? summaryWindow->frameGeometry() : QRect();
  return RunPageDialog(summaryWindow, new Sht3Page(session, figures), anchor.left() + 85, anchor.top() + 100, 390, 241,
                       QStringLiteral("     세금계산서 합계표인쇄"));
}
