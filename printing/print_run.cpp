/*
 * Fills and reads a print page's printer combo, keeps the chosen printer in the session, reads the
 * supplier's seal from the books, and runs a single-document print. A run goes from BuildReport
 * either to a modal preview window or to SendToPrinter. SendToPrinter either asks for a PDF file
 * name and writes the file, or prints to a QPrinter. FillPrinterCombo always appends
 * kPdfPrinterItem last, and ChosenPrinter relies on that position to recognise the PDF choice. The
 * seal is deferred behind a SealSource, so the database is read only when SealPrinted allows the
 * seal.
 */
#include "printing/print_run.h"

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "common/settings_keys.h"
#include "common/work_folder.h"
#include "printing/prev_untf.h"
#include "printing/report_render.h"
#include "store/data_module.h"
#include "store/session.h"
#include "widgets/child_window.h"
#include "widgets/interaction.h"
#include "widgets/list_only_combo.h"
#include "widgets/system_checks.h"

void FillPrinterCombo(QComboBox* combo, const QStringList& installed, const QString& defaultName,
                      const QString& current) {
  combo->clear();
  combo->setEditable(false);
  combo->addItems(installed);
  combo->addItem(kPdfPrinterItem);
  // The current name is matched against every item, including the PDF item, so a session holding
  // kPdfPrinterItem selects the last entry.
  int selected = current.isEmpty() ? -1 : combo->findText(current, Qt::MatchExactly);
  // The default is looked up in installed only; its index equals the combo index because the
  // installed names were added first, in the same order.
  if (selected < 0 && !defaultName.isEmpty()) selected = int(installed.indexOf(defaultName));
  // With no match the PDF item is selected: installed {A, B}, no current and no default gives
  // count 3, so index 2, the PDF item.
  combo->setCurrentIndex(selected >= 0 ? selected : combo->count() - 1);
}

void SetUpPrinterCombo(const Session& session, QComboBox* combo, QWidget* notebook) {
  const QString defaultName = HasDefaultPrinter() ? QPrinterInfo::defaultPrinterName() : QString();
  FillPrinterCombo(combo, QPrinterInfo::availablePrinterNames(), defaultName, session.printerName());
  MakeListOnlyCombo(combo, notebook);
}

void MakeListOnlyCombo(QComboBox* combo, QWidget* focusAfterChoice) {
  combo->setEditable(false);
  MakeListOnly(combo);
  if (focusAfterChoice)
    QObject::connect(combo, &QComboBox::activated, focusAfterChoice,
                     [focusAfterChoice] { focusAfterChoice->setFocus(); });
}

PrinterChoice ChosenPrinter(const Session& session, const QComboBox* combo) {
  const int index = combo ? combo->currentIndex() : -1;
  // No combo or no selection: the session's printer is used (its PDF item name means pdf), else
  // the system default, else a PDF file.
  if (index < 0) {
    const QString current = session.printerName();
    if (!current.isEmpty())
      return current == kPdfPrinterItem ? PrinterChoice{QString(), true} : PrinterChoice{current, false};
    if (HasDefaultPrinter()) return PrinterChoice{QPrinterInfo::defaultPrinterName(), false};
    return PrinterChoice{QString(), true};
  }
  // Both the position and the text must match, so only the appended PDF item counts as the PDF
  // choice.
  if (index == combo->count() - 1 && combo->itemText(index) == kPdfPrinterItem) return PrinterChoice{QString(), true};
  return PrinterChoice{combo->itemText(index), false};
}

PrinterChoice ApplyPrinterChoice(Session& session, const QComboBox* combo) {
  // Only a real selection overwrites the session; ChosenPrinter then reads the same selection
  // back.
  if (combo && combo->currentIndex() >= 0) session.setPrinterName(combo->currentText());
  return ChosenPrinter(session, combo);
}

QImage ReadSealImage(const Session& session) {
  if (!session.module().isConnected()) return QImage();
  Dataset seal(QStringLiteral("qDimg"), &session.books());
  Dataset* q = &seal;
  q->setSql(QStringList{QStringLiteral("SELECT DJIMG FROM PUSER Where"), QStringLiteral("HCD=:HCD")});
  q->setParam(QStringLiteral("HCD"), session.supplierHcd());
  QImage image;
  // A failed open, no row, or bytes that QImage cannot decode all leave the image null.
  if (q->tryOpen() && !q->isEmpty()) image = QImage::fromData(q->value(0, QStringLiteral("DJIMG")).toByteArray());
  return image;
}

SealSource SessionSeal(const Session& session) {
  // The session is captured by reference, so it must outlive every call of the returned source.
  return [&session] { return ReadSealImage(session); };
}

// A nullopt direction gives false for SalesOnly and true for NotPurchase, because nullopt never
// equals Purchase.
bool SealPrinted(SealRule rule, bool dojuser, std::optional<TradeDirection> direction) {
  if (!dojuser) return false;
  switch (rule) {
    case SealRule::SalesOnly: return direction == TradeDirection::Sales;
    case SealRule::NotPurchase: return direction != TradeDirection::Purchase;
    case SealRule::Always: return true;
  }
  return false;
}

ReportForm BuildReport(const PrintJob& job) {
  ReportForm form = job.create();
  if (!job.documentName.isEmpty()) form.name = job.documentName;
  SetMargins(form, job.top, job.left);
  if (job.preprinted) ApplyPreprinted(form);
  if (job.mono) ApplyMonochrome(form);
  // job.seal() is called only when a source is set, the form has seal areas and the rule allows
  // it; otherwise the areas get a null image.
  const QImage seal =
      job.seal && !job.sealAreas.isEmpty() && SealPrinted(job.sealRule, cfg::Read(cfg::dojuser), job.direction)
          ? job.seal()
          : QImage();
  // Every seal area is set even when the seal is null, so an area never keeps an image the rule
  // excludes.
  for (const QString& area : job.sealAreas) form.setImage(area, seal);
  // The data labels are filled last, after the margins and the paper transforms.
  if (job.fill) job.fill(form);
  return form;
}

QString SuggestedPdfPath(const QString& documentName) {
  // For example, "견적서 2024.03.14 A/B" becomes "견적서 2024.03.14 A_B"; control characters are also
  // replaced.
  QString name = documentName.trimmed();
  static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
  for (QChar& c : name)
    if (kForbidden.contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  // A blank document name falls back to "report", so the file is never just ".pdf".
  if (name.isEmpty()) name = QStringLiteral("report");
  return WorkFolder() + name + QStringLiteral(".pdf");
}

PrintOutcome SendToPrinter(const ReportForm& form, const PrinterChoice& printer, const QString& documentName) {
  return SendToPrinter(QVector<ReportForm>{form}, printer, documentName);
}

PrintOutcome SendToPrinter(const QVector<ReportForm>& pages, const PrinterChoice& printer,
                           const QString& documentName) {
  QString error;
  if (printer.pdf) {
    const QString path =
        Ui().saveFileName(kPdfPrinterItem, SuggestedPdfPath(documentName), QStringLiteral("PDF 파일 (*.pdf)"));
    // An empty path means the file dialog was dismissed.
    if (path.isEmpty()) return PrintOutcome::Cancelled;
    if (!WriteReportPdf(pages, path, &error)) {
      ShowMessage(QStringLiteral("저장실패"), error, MessageIcon::Warning);
      return PrintOutcome::Failed;
    }
    // The folder is remembered only after a successful write.
    RememberWorkFolder(path);
    ShowSavedNotice(QApplication::activeWindow(), PdfSavedText(path));
    return PrintOutcome::Printed;
  }
  QPrinter device(QPrinterInfo::printerInfo(printer.printerName), QPrinter::HighResolution);
  if (!PrintReportPages(pages, device, &error)) {
    ShowMessage(QStringLiteral("인쇄실패"), error, MessageIcon::Warning);
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}

PrintOutcome PagePrintRun(const PrintJob& job) {
  // The form exists for this run only.
  const ReportForm form = BuildReport(job);
  if (job.preview) {
    // The preview window is owned here and destroyed when runModal returns.
    auto preview = std::make_unique<TprevUntf>(form, job.printer, job.documentName, job.editor);
    preview->placeBeside(job.editor, job.previewExtraHeight);
    runModal(preview.get());
    return PrintOutcome::Previewed;
  }
  return SendToPrinter(form, job.printer, job.documentName);
}
