#pragma once
#include <QWidget>

#include "printing/print_run.h"
#include "printing/report_form.h"
#include "widgets/child_window.h"

class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

// The page of a report form on the screen at a zoom in percent (100: the
// paper's size at the screen's 96 dots per inch).
class TReportView : public QWidget {
  Q_OBJECT
 public:
  explicit TReportView(const ReportForm& form, QWidget* parent = nullptr);
  int zoom() const { return zoom_; }
  void setZoom(int percent);
  // Detaches the report: the view shows an empty page from then on.
  void detach();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ReportForm* form_;
  int zoom_ = 100;
};

// The preview window TprevUntf: the report on its page view with a zoom
// spin box (40 to 140 in steps of 20, showing 80 when it opens while the
// page starts at 100 %), a print button that sends the report to the
// printer chosen on the options page, and two close buttons. No system
// caption; a press anywhere drags it.
class TprevUntf : public TChildWindow {
  Q_OBJECT
 public:
  TprevUntf(const ReportForm& form, const PrinterChoice& printer, const QString& documentName,
            QWidget* parent = nullptr);
  ~TprevUntf() override;

  // Beside the editor: top = editor top - 50, left = editor left, width =
  // editor width + 100, height = editor height + extraHeight (180 for the
  // tax invoice forms, 150 for the others), less CaptionAdjust; within the
  // screen's usable area (smaller and moved when it would not fit).
  void placeBeside(const QWidget* editor, int extraHeight);

  // The print button: the tool row and the "x" button are disabled while
  // the report goes to the printer.
  void PrtBtnClick();
  void ZoomSpinChange(int value);

  QWidget* toolRow;       // the row of zoom, print and close
  QLabel* ZoomLabel;      // the zoom's caption
  QSpinBox* ZoomSpin;     // zoom in per cent
  QToolButton* PrtBtn;    // the report to the printer
  QToolButton* ClsBtn;    // close
  QScrollArea* pageArea;  // the scrolled page
  TReportView* view;      // the report's pages as they print

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ReportForm form_;
  PrinterChoice printer_;
  QString documentName_;
};
