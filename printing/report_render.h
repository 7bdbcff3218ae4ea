#pragma once
#include <QByteArray>
#include <QPageLayout>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include "printing/report_form.h"

class QFont;
class QFontMetricsF;
class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QPrinter;

// The one renderer of report forms: draws any ReportForm with QPainter on a
// printer, a PDF file or the preview's page view. It knows no form by name.
//
// Texts stay texts (a PDF keeps them selectable, with the font embedded);
// "굴림" is drawn with the Korean font the program maps it to, and every
// character reads back from the PDF as the character drawn. Labels are
// drawn from their top edge; a single-line label cuts what does not fit its
// width at its edges (or draws it smaller when it shrinks), a number is
// never cut nor drawn under a rule (report_form.h), a wrapping label starts
// a new line at every line break of its text and breaks at spaces (a word
// wider than the label breaks where it must) and shows the lines that start
// inside its height, or draws them smaller until they fit when it shrinks.

// Draws the form on a painter whose coordinates are millimetres from the
// paper's top-left corner. The painter's state is restored afterwards.
void PaintReportForm(QPainter& painter, const ReportForm& form);

// Starts a page on the device and draws the form: the painter is set up in
// millimetres from the paper's corner from the device's resolution.
// The device must show the whole A4 sheet (a QPrinter in full-page mode, a
// QPdfWriter without margins, an image of the page).
void PaintReportPage(QPaintDevice* device, const ReportForm& form);

// A report drawn page by page (a long PDF written as it is drawn): the
// form's A4 page layout without margins; a new page on the device in the
// form's layout (false when the device cannot start it); the form drawn on
// the current page by a painter active on the device.
QPageLayout ReportPageLayout(const ReportForm& form);
bool StartReportPage(QPagedPaintDevice& device, const ReportForm& form);
void PaintReportOnPage(QPainter& painter, const QPaintDevice& device, const ReportForm& form);

// The form as a one-page A4 PDF.
QByteArray ReportPdfBytes(const ReportForm& form);
// The pages as one PDF, each page in its own orientation (empty when it
// cannot be made).
QByteArray ReportPdfBytes(const QVector<ReportForm>& pages);
// Writes the form as a one-page A4 PDF through the atomic file writer; false
// with a Korean reason in *error (the old file left as it was).
bool WriteReportPdf(const ReportForm& form, const QString& path, QString* error);
// A report of several pages as one PDF, each page in its own orientation;
// the document's title is the first page's name.
bool WriteReportPdf(const QVector<ReportForm>& pages, const QString& path, QString* error);

// Prints the form on the printer as one job with one copy (A4 in the form's
// orientation, full page); false with a Korean reason in *error.
bool PrintReportForm(const ReportForm& form, QPrinter& printer, QString* error);
// The pages in order as one job with one copy.
bool PrintReportPages(const QVector<ReportForm>& pages, QPrinter& printer, QString* error);

// ---- exposed for tests -------------------------------------------------------

// The lines a wrapping label of the given width shows for the text: a new
// line at every line break of the text, breaks at spaces, a word wider than
// the width where it must.
// A space at softBreak (an index into text; -1: none) is only a place to
// break: where the line goes on, the words join without it. *brokeWord
// (when given) is set when a word had to be broken.
QStringList WrapLabelLines(const QString& text, const QFontMetricsF& metrics, double width, int softBreak = -1,
                           bool* brokeWord = nullptr);
// Where a picture lands in its area (layout units): centred, at one pixel a
// layout unit, scaled down keeping its proportions when it is larger than
// the area in either direction.
QRectF ImagePlacement(const QSize& image, const QRectF& area);
