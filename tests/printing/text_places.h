#pragma once
#include <gtest/gtest.h>

#include <QRectF>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <span>
#include <string>

#include "printing/print_run.h"
#include "printing/report_render.h"
#include "tests/printing/pdf_text.h"

// Where a printed form must carry its texts, written down as the form's own
// layout gives them, and checked against the words of the PDF. The forms'
// tables in printing/ are never the expectation: every place here is typed
// from the layout of the printed form, so that a label moved in a form's
// table shows up as a text out of place.

// How a text sits in its place.
enum class Sit {
  Left,      // starts at the place's left edge, top at its top
  Center,    // centred across the place, top at its top
  Right,     // ends at the place's right edge, top at its top
  CenterIn,  // centred across the place, anywhere down inside it (a cell of a ruled box)
  Inside,    // anywhere inside the place (a wrapping or shrinking label)
};

// One text: what it reads (its words joined, blanks left out), where
// (left, top, width, height in layout units of 1/96 inch from the band's
// top-left corner) and how it sits. `what` names it in failure messages.
struct Place {
  const char* what;
  const char* text;
  double left, top, width, height;
  Sit sit;
};

// Where a band's top-left corner lies on the paper, in millimetres.
struct BandCorner {
  double leftMm;
  double topMm;
  // The corner of a band `units` layout units further down.
  BandCorner down(double units) const { return {leftMm, topMm + units * 25.4 / 96.0}; }
};

inline constexpr double kPlaceToleranceMm = 0.5;

inline QRectF PlaceMm(const BandCorner& corner, const Place& p) {
  constexpr double mm = 25.4 / 96.0;
  return QRectF(corner.leftMm + p.left * mm, corner.topMm + p.top * mm, p.width * mm, p.height * mm);
}

// The words of the page whose middle lies inside the rectangle (with the
// tolerance), read line by line, each line from the left.
inline QVector<PdfWord> WordsAt(const PdfText& pdf, int page, const QRectF& mm) {
  const QRectF allowed = mm.adjusted(-kPlaceToleranceMm, -kPlaceToleranceMm, kPlaceToleranceMm, kPlaceToleranceMm);
  QVector<PdfWord> inside;
  for (const PdfWord& w : pdf.words)
    if (w.page == page && allowed.contains(w.mm.center())) inside << w;
  SortReadingOrder(inside);
  return inside;
}

// Every place of the table holds its text on the page (from 1), sitting as
// the table says.
inline void ExpectTextsInPlace(const PdfText& pdf, int page, const BandCorner& corner, std::span<const Place> places) {
  for (const Place& p : places) {
    const QRectF box = PlaceMm(corner, p);
    const QVector<PdfWord> words = WordsAt(pdf, page, box);
    QString read;
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const PdfWord& w : words) {
      read += w.text;
      left = qMin(left, w.mm.left());
      right = qMax(right, w.mm.right());
      top = qMin(top, w.mm.top());
      bottom = qMax(bottom, w.mm.center().y());
    }
    QString expected = QString::fromUtf8(p.text);
    expected.remove(QLatin1Char(' '));
    const std::string where = std::string(p.what) + " at " + std::to_string(int(p.left)) + "," +
                              std::to_string(int(p.top)) + " " + std::to_string(int(p.width)) + "x" +
                              std::to_string(int(p.height)) + " on page " + std::to_string(page);
    EXPECT_EQ(read, expected) << where;
    if (read.isEmpty() || read != expected) continue;
    const double tol = kPlaceToleranceMm;
    switch (p.sit) {
      case Sit::Left:
        EXPECT_NEAR(left, box.left(), tol) << where << " (left edge)";
        EXPECT_NEAR(top, box.top(), tol) << where << " (top)";
        break;
      case Sit::Center:
        EXPECT_NEAR((left + right) / 2, box.center().x(), tol) << where << " (middle)";
        EXPECT_NEAR(top, box.top(), tol) << where << " (top)";
        break;
      case Sit::Right:
        EXPECT_NEAR(right, box.right(), tol) << where << " (right edge)";
        EXPECT_NEAR(top, box.top(), tol) << where << " (top)";
        break;
      case Sit::CenterIn:
        EXPECT_NEAR((left + right) / 2, box.center().x(), tol) << where << " (middle)";
        EXPECT_GE(top, box.top() - tol) << where << " (top)";
        EXPECT_LE(bottom, box.bottom() + tol) << where << " (bottom)";
        break;
      case Sit::Inside:
        EXPECT_GE(left, box.left() - tol) << where << " (left edge)";
        EXPECT_LE(right, box.right() + tol) << where << " (right edge)";
        EXPECT_GE(top, box.top() - tol) << where << " (top)";
        break;
    }
  }
}

// The pages as the PDF writer writes them, read back (one page a form).
inline PdfText PdfOf(const QVector<ReportForm>& pages) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("form.pdf"));
  QString error;
  EXPECT_TRUE(WriteReportPdf(pages, path, &error)) << error.toStdString();
  const PdfText pdf = ReadPdfWords(path);
  EXPECT_TRUE(pdf.ok) << pdf.error.toStdString();
  EXPECT_EQ(pdf.pages, pages.size());
  return pdf;
}

// The print jobs built as the print run builds them, as one PDF.
inline PdfText PdfOf(const QVector<PrintJob>& jobs) {
  QVector<ReportForm> pages;
  for (const PrintJob& job : jobs) pages << BuildReport(job);
  return PdfOf(pages);
}
