#pragma once
#include <QColor>
#include <QString>
#include <span>

#include "printing/report_form.h"

// The rows in which a form's file writes its layout, and the few helpers
// that turn them into items of a ReportForm. A form file is tables of these
// rows (reading like the form's own description) plus one fill function.

// Colours of the copies of two-copy forms and of the credit line.
inline const QColor kNavyInk(0, 0, 128);  // first copy (공급받는자 보관용)
inline const QColor kRedInk(255, 0, 0);   // second copy (공급자 보관용)
inline const QColor kCreditGrey(176, 176, 176);

// A data label that each copy of a two-copy form carries: the names on the
// two copies, the position on the first copy, the top on the second copy
// (left, width and height are the same), font, alignment, wrapping and rule.
struct CopyLabelRow {
  const char* name1;
  const char* name2;
  double left, top, width, height;
  double top2;
  double pointSize;
  bool bold;
  TextAlign align;
  bool wrap;
  LabelRule rule;
  int fit;
};

// A data label of one band only (a one-copy form, or a label only the first
// copy carries).
struct LabelRow {
  const char* name;
  double left, top, width, height;
  double pointSize;
  bool bold;
  TextAlign align;
  bool wrap;
  LabelRule rule;
  int fit;
};

// A text of the form ink (title, heading, caption), in the copy's colour.
struct InkTextRow {
  const char* text;
  double left, top, width, height;
  double pointSize;
  bool bold;
  TextAlign align;
  bool vertical;  // one character under the other
};

// A rule of the form ink: a horizontal line (length along x) or a vertical
// line (length along y), 1 unit wide, in the copy's colour.
struct InkLineRow {
  enum Direction { H, V } direction;
  double left, top, length;
};

// A whole band from rows. dy moves the ink rows of a copy whose ink is
// written in the coordinates of another copy; ink is the form-ink mark the
// items carry (the copy number on two-copy forms).
void AddCopyLabels(ReportBand& band, std::span<const CopyLabelRow> rows, int copy);
void AddLabels(ReportBand& band, std::span<const LabelRow> rows);
void AddInkTexts(ReportBand& band, std::span<const InkTextRow> rows, double dy, const QColor& colour, int ink);
void AddInkLines(ReportBand& band, std::span<const InkLineRow> rows, double dy, const QColor& colour, int ink);

// Single items.
ReportItem InkText(const QString& text, double left, double top, double width, double height, double pointSize,
                   TextAlign align, const QColor& colour, int ink);
ReportItem InkRect(double left, double top, double width, double height, double penWidth, const QColor& colour, int ink,
                   Qt::PenStyle style = Qt::SolidLine);
ReportItem InkLine(InkLineRow::Direction direction, double left, double top, double length, const QColor& colour,
                   int ink, double penWidth = 1, Qt::PenStyle style = Qt::SolidLine);
ReportItem ImageArea(const QString& name, double left, double top, double width, double height);
ReportItem DataLabel(const QString& name, double left, double top, double width, double height, double pointSize,
                     bool bold, TextAlign align, bool wrap, LabelRule rule = LabelRule::AsIs, int fit = 0);
// The small credit line every single-document form carries at its foot:
// grey, 6 pt, centred, drawn smaller when its box is narrower than the
// text; empty on pre-printed paper.
ReportItem CreditLabel(double left, double top, double width, double height);

// Short names the form tables are written with, so that a row reads like a
// row of the form's table. A form file takes them with
// `using namespace form_shorthand;` inside its own unnamed namespace.
namespace form_shorthand {
inline constexpr TextAlign L = TextAlign::Left;
inline constexpr TextAlign C = TextAlign::Center;
inline constexpr TextAlign R = TextAlign::Right;
inline constexpr LabelRule AsIs = LabelRule::AsIs;
inline constexpr LabelRule Fit = LabelRule::Fit;
inline constexpr LabelRule Rep = LabelRule::Representative;
inline constexpr LabelRule Zero = LabelRule::BlankIfZero;
inline constexpr LabelRule Won0 = LabelRule::BlankIfCurrencyZero;
inline constexpr InkLineRow::Direction H = InkLineRow::H;
inline constexpr InkLineRow::Direction V = InkLineRow::V;
}  // namespace form_shorthand
