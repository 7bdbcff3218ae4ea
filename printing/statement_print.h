#pragma once
#include <QString>
#include <QVector>

#include "common/money.h"
#include "documents/document.h"
#include "printing/print_run.h"
#include "printing/statement_form.h"

class QWidget;

// A transaction statement or simple receipt print as the options page sht8
// (and the command line) sets it up, the form it goes on, and its print
// jobs: one for the two-copy statement, the single-copy statement and the
// receipt, one per page of 12 lines on pre-printed paper.

struct StatementPrintOptions {
  bool receipt = false;     // 간이영수증 instead of 거래명세표
  bool preprinted = false;  // 양식지사용 (the two-copy statement only)
  bool mono = false;        // 흑백전용
  int top = 0;              // 위쪽여백: tenths of a millimetre on the statements, millimetres on the receipt
  int left = 0;             // 좌측여백
  QString message;          // the message line
  Money misu;               // 전회까지미수금 (0 when 미수금표시 is off)
  // The single-copy form: shown (the copy choice is visible) and which copy.
  bool thirtyLines = false;
  StatementCopy copy = StatementCopy::Receiver;
  bool preview = false;  // 미리보기설정
  PrinterChoice printer;
  SealSource seal;  // the supplier's seal (SessionSeal)
};

// The form a print goes on, as 확인 decides it.
enum class StatementLayout {
  Receipt,     // 간이영수증
  Paged,       // 양식지사용: the two-copy form page by page, 12 lines a page
  ThirtyLine,  // plain paper with the copy choice shown: the single-copy form
  TwoCopy,     // otherwise: the two-copy form with the first 12 lines
};
StatementLayout ChooseStatementLayout(const StatementPrintOptions& options);

// The jobs, one per page, in order. The two-copy form previews when
// 미리보기설정 is on and 양식지사용 off; the single-copy form and the
// receipt when 미리보기설정 is on; pre-printed pages never.
PrintJob StatementPageJob(const Document& doc, const StatementPrintOptions& options, int start, bool morePages,
                          QWidget* editor = nullptr);
PrintJob Statement30Job(const Document& doc, const StatementPrintOptions& options, QWidget* editor = nullptr);
PrintJob ReceiptJob(const Document& doc, const StatementPrintOptions& options, QWidget* editor = nullptr);
QVector<PrintJob> StatementPrintJobs(const Document& doc, const StatementPrintOptions& options,
                                     QWidget* editor = nullptr);

// The pause before each further pre-printed page goes to the printer, so
// the printer has taken the previous sheet (1300 ms before page 2, 2500 ms
// before page 3); the interface stays responsive meanwhile.
int PrePrintedPagePause(int page);

// Runs the print: the receipt or a one-page statement through PagePrintRun;
// pre-printed pages each as their own print job with the pauses between
// them (one PDF file of all pages when the PDF file is chosen, so one name
// is asked for). Stops at the first page that fails or is cancelled.
PrintOutcome RunStatementPrint(const Document& doc, const StatementPrintOptions& options, QWidget* editor);
// The same for jobs already made (StatementPrintJobs); pdfName names the one
// PDF file of several pages.
PrintOutcome RunStatementJobs(const QVector<PrintJob>& jobs, const QString& pdfName);
