#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "documents/document.h"
#include "printing/report_form.h"

class QComboBox;
class QWidget;
class Session;

// The print run shared by every single-document print (PagePrintRun) and
// what it needs around it: the printer choice of the print pages, the
// supplier's seal, building a report form in the fixed order, and handing it
// to a printer, a PDF file or the preview window. Command-line prints build
// the same report through BuildReport and write it with WriteReportPdf.

// ---- printers ---------------------------------------------------------------

// The last item of every printer combo: the PDF file, for a machine with or
// without printers.
inline const QString kPdfPrinterItem = QStringLiteral("PDF 파일로 저장");

// What is said where the person looks once a PDF is written.
inline QString PdfSavedText(const QString& path) { return QStringLiteral("PDF 파일을 저장했습니다: ") + path; }

struct PrinterChoice {
  QString printerName;  // an installed printer (when not pdf)
  bool pdf = false;     // "PDF 파일로 저장": a file name is asked for
};

// Fills a print page's printer combo: the installed printers in the
// system's order, then "PDF 파일로 저장"; the current printer is selected,
// else the system's default printer, else the PDF file. Typed keys are
// discarded (a printer is only chosen from the list) and a choice puts the
// focus on `notebook`. The current printer is the session's.
void SetUpPrinterCombo(const Session& session, QComboBox* combo, QWidget* notebook);
// A combo whose items are only chosen from its list (widgets/list_only_combo.h:
// typed characters are discarded, the keys that open and move through the
// list still work) and a choice puts the focus on focusAfterChoice (when
// given).
void MakeListOnlyCombo(QComboBox* combo, QWidget* focusAfterChoice);
// The combo's choice; with no selection the session's current printer.
PrinterChoice ChosenPrinter(const Session& session, const QComboBox* combo);
// A print page's printer choice when its 확인 runs: a selection in the combo
// becomes the session's current printer for the rest of the run (the next
// print page selects it), and is returned.
PrinterChoice ApplyPrinterChoice(Session& session, const QComboBox* combo);
// The combo's items and selection (exposed for tests).
void FillPrinterCombo(QComboBox* combo, const QStringList& installed, const QString& defaultName,
                      const QString& current);

// ---- the seal ---------------------------------------------------------------

// Where a print takes the supplier's seal from, asked only when the form
// prints it; an empty one prints no seal.
using SealSource = std::function<QImage()>;
// The seal of the session's supplier (PUSER.DJIMG) as a picture; a null
// image when there is none, the books are closed or no such supplier.
QImage ReadSealImage(const Session& session);
// ReadSealImage of the session, for a print's options (the session outlives
// the print).
SealSource SessionSeal(const Session& session);

// Which documents a form prints the seal on, with "dojuser" on.
enum class SealRule {
  SalesOnly,    // tax invoice forms, two-copy statement: 매출 only
  NotPurchase,  // single-copy statement: every document that is not 매입
  Always,       // simple receipt, quotation
};
bool SealPrinted(SealRule rule, bool dojuser, std::optional<TradeDirection> direction);

// ---- building and running ------------------------------------------------------

// One print of one form, as a print page sets it up.
struct PrintJob {
  std::function<ReportForm()> create;  // the empty form
  int top = 0;                         // offsets T and L in the form's unit
  int left = 0;
  bool preprinted = false;  // 양식지사용
  bool mono = false;        // 흑백전용
  QStringList sealAreas;    // the form's seal image areas
  SealRule sealRule = SealRule::Always;
  SealSource seal;                          // the supplier's seal
  std::optional<TradeDirection> direction;  // the document's, when it has one
  std::function<void(ReportForm&)> fill;    // the data labels
  QString documentName;                     // PDF title, job name, file name
  bool preview = false;
  PrinterChoice printer;
  // Preview placement: the editor the window is placed beside, and what the
  // window adds to the editor's height (180 for the tax invoice forms, 150
  // for the others).
  QWidget* editor = nullptr;
  int previewExtraHeight = 150;
};

// Steps 1 to 5 of the run: create the form, set its margins, apply the
// paper transforms, load or clear the seal (reading "dojuser" and the seal
// only when the form would print it), fill the data labels.
ReportForm BuildReport(const PrintJob& job);

// The whole run: the report built, then shown in the preview window (which
// waits until it is closed) or sent to the chosen printer as one job with
// one copy; the form is freed afterwards.
enum class PrintOutcome { Printed, Previewed, Cancelled, Failed };
PrintOutcome PagePrintRun(const PrintJob& job);

// Sends a built report to the printer of the choice: a real printer, or a
// PDF file whose name is asked for (in the work folder, named after the
// document). Failures are shown; Cancelled when no file name was chosen.
PrintOutcome SendToPrinter(const ReportForm& form, const PrinterChoice& printer, const QString& documentName);
// A report of several pages, as one job or one PDF file.
PrintOutcome SendToPrinter(const QVector<ReportForm>& pages, const PrinterChoice& printer, const QString& documentName);

// The suggested PDF file of a document: the work folder + the name with
// characters a file name cannot hold replaced + ".pdf".
QString SuggestedPdfPath(const QString& documentName);
