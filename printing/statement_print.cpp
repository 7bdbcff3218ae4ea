/*
 * Turns the transaction statement and receipt print options into print jobs and runs them.
 * ChooseStatementLayout picks one of four layouts. StatementPrintJobs builds one job for the
 * receipt, the single-copy form or the two-copy form, or one job per 12-line page on pre-printed
 * paper. Each job builder starts from CommonJob's shared settings and adds its form factory, seal
 * areas and rule, fill callback, document name and preview flag. RunStatementJobs then sends a
 * single job through PagePrintRun, gathers several pages into one PDF, or prints the pages one
 * after another with pauses between them.
 */
#include "printing/statement_print.h"

#include "widgets/splash.h"

namespace {

// The settings all three forms share: margins, colour mode, text direction, printer, seal and
// editor, with a fixed extra preview height of 150.
PrintJob CommonJob(const Document& doc, const StatementPrintOptions& o, QWidget* editor) {
  PrintJob job;
  job.top = o.top;
  job.left = o.left;
  job.mono = o.mono;
  job.direction = doc.direction;
  job.printer = o.printer;
  job.seal = o.seal;
  job.editor = editor;
  job.previewExtraHeight = 150;
  return job;
}

}  // namespace

// The order of the checks decides ties: the receipt wins over 양식지사용, and 양식지사용 wins over the
// single-copy choice, so thirtyLines counts only on plain paper.
StatementLayout ChooseStatementLayout(const StatementPrintOptions& o) {
  if (o.receipt) return StatementLayout::Receipt;
  if (o.preprinted) return StatementLayout::Paged;
  if (o.thirtyLines) return StatementLayout::ThirtyLine;
  return StatementLayout::TwoCopy;
}

PrintJob StatementPageJob(const Document& doc, const StatementPrintOptions& o, int start, bool morePages,
                          QWidget* editor) {
  PrintJob job = CommonJob(doc, o, editor);
  job.create = [] { return StatementForm(); };
  job.preprinted = o.preprinted;
  job.sealAreas = {QStringLiteral("adjmge"), QStringLiteral("bdjmge")};
  job.sealRule = SealRule::SalesOnly;
  const StatementFillOptions fill{o.message, o.misu};
  // The lambda captures the document, the page start and the options by value, so the job keeps
  // them after this call returns.
  job.fill = [doc, start, morePages, fill](ReportForm& form) { FillStatementPage(form, doc, start, morePages, fill); };
  job.documentName = StatementDocumentName(doc);
  // A pre-printed page never previews, even with 미리보기설정 on.
  job.preview = o.preview && !o.preprinted;
  return job;
}

PrintJob Statement30Job(const Document& doc, const StatementPrintOptions& o, QWidget* editor) {
  PrintJob job = CommonJob(doc, o, editor);
  const StatementCopy copy = o.copy;
  job.create = [copy] { return Statement30Form(copy); };
  job.preprinted = false;  // never used on pre-printed paper
  job.sealAreas = {QStringLiteral("djmage")};
  job.sealRule = SealRule::NotPurchase;
  const StatementFillOptions fill{o.message, o.misu};
  job.fill = [doc, copy, fill](ReportForm& form) { FillStatement30(form, doc, copy, fill); };
  job.documentName = StatementDocumentName(doc);
  job.preview = o.preview;
  return job;
}

PrintJob ReceiptJob(const Document& doc, const StatementPrintOptions& o, QWidget* editor) {
  PrintJob job = CommonJob(doc, o, editor);
  job.create = [] { return ReceiptForm(); };
  job.preprinted = false;  // the receipt has no pre-printed mode
  job.sealAreas = {QStringLiteral("adjmge"), QStringLiteral("bdjmge")};
  job.sealRule = SealRule::Always;
  const QString message = o.message;
  job.fill = [doc, message](ReportForm& form) { FillReceipt(form, doc, message); };
  job.documentName = ReceiptDocumentName(doc);
  // 양식지사용 does not apply to the receipt (its box is disabled then):
  // 미리보기설정 alone decides.
  job.preview = o.preview;
  return job;
}

QVector<PrintJob> StatementPrintJobs(const Document& doc, const StatementPrintOptions& o, QWidget* editor) {
  switch (ChooseStatementLayout(o)) {
    case StatementLayout::Receipt: return {ReceiptJob(doc, o, editor)};
    case StatementLayout::ThirtyLine: return {Statement30Job(doc, o, editor)};
    case StatementLayout::TwoCopy: return {StatementPageJob(doc, o, 0, false, editor)};
    case StatementLayout::Paged: break;
  }
  // Page 1, then a page for each further 12 lines in use (lines 25 to 30 on
  // the third).
  const int last = LastUsedStatementLine(doc);
  QVector<PrintJob> pages;
  // With last 0 or 12 only start 0 runs, with morePages false. With last 13, start 0 gets
  // morePages true (13 > 12) and start 12 gets false (13 > 24 fails). With last 30 the starts are
  // 0, 12 and 24.
  for (int start = 0; start == 0 || start < last; start += kStatementPageLines)
    pages << StatementPageJob(doc, o, start, last > start + kStatementPageLines, editor);
  // Each page is a job of its own: the print queue tells them apart.
  if (pages.size() > 1)
    for (int i = 0; i < pages.size(); ++i)
      pages[i].documentName += QStringLiteral(" (%1/%2)").arg(i + 1).arg(pages.size());
  return pages;
}

// Page 1 or lower waits 0 ms, page 2 waits 1300 ms, and page 3 or later waits 2500 ms.
int PrePrintedPagePause(int page) { return page <= 1 ? 0 : page == 2 ? 1300 : 2500; }

PrintOutcome RunStatementPrint(const Document& doc, const StatementPrintOptions& o, QWidget* editor) {
  return RunStatementJobs(StatementPrintJobs(doc, o, editor), StatementDocumentName(doc));
}

PrintOutcome RunStatementJobs(const QVector<PrintJob>& jobs, const QString& pdfName) {
  // An empty job list counts as cancelled, so nothing is printed.
  if (jobs.isEmpty()) return PrintOutcome::Cancelled;
  if (jobs.size() == 1) return PagePrintRun(jobs.first());
  // Only the first job's printer is checked. The jobs from StatementPrintJobs all come from the
  // same options, so they share that printer.
  if (jobs.first().printer.pdf) {
    // One file holds every page: one name to ask for.
    QVector<ReportForm> pages;
    for (const PrintJob& job : jobs) pages << BuildReport(job);
    return SendToPrinter(pages, jobs.first().printer, pdfName);
  }
  PrintOutcome outcome = PrintOutcome::Printed;
  for (int page = 1; page <= jobs.size(); ++page) {
    if (page > 1) WaitWithMessages(PrePrintedPagePause(page));
    outcome = PagePrintRun(jobs.at(page - 1));
    // A page that is not printed ends the run and its outcome is returned. Pages sent before it
    // stay sent.
    if (outcome != PrintOutcome::Printed) break;
  }
  return outcome;
}
