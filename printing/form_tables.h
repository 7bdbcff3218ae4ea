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

// A whole band from rows. dy (and dx) move the ink rows of a copy whose ink
// is written in the coordinates of another copy; ink is the form-ink mark
// the items carry (the copy number on two-copy forms).
void AddCopyLabels(ReportBand& band, std::span<const CopyLabelRow> rows, int copy);
void AddLabels(ReportBand& band, std::span<const LabelRow> rows);
void AddInkTexts(ReportBand& band, std::span<const InkTextRow> rows, double dy, const QColor& colour, int ink,
                 double dx = 0);
void AddInkLines(ReportBand& band, std::span<const InkLineRow> rows, double dy, const QColor& colour, int ink,
                 double dx = 0);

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
// Marks as numbers (never cut, never under a rule; report_form.h) the data
// labels of the band whose names match the pattern. Labels with the zero
// rules (amounts, quantities, totals) are numbers from the start.
void MarkNumbers(ReportBand& band, const QString& namePattern);
// The small credit line every single-document form carries at its foot:
// grey, 6 pt, centred, drawn smaller when its box is narrower than the
// text; empty on pre-printed paper.
ReportItem CreditLabel(double left, double top, double width, double height);

// ---- line tables ------------------------------------------------------------------
// A form's lines are a table: columns of data labels repeated over rows at
// given tops. A column is a row of the form's table of columns: the stem its
// labels are named by ("NAMEL" gives NAMEL01, NAMEL02, …), what it holds
// (the form's own kind of field), position across and how its text sits.
template <class Field>
struct LineColumnRow {
  const char* stem;
  Field field;
  double left, width;
  TextAlign align;
  LabelRule rule;
  int fit;
  bool wrap = false;  // a wrapping label (one line otherwise)
};

// How a row's number follows the stem: "NAMEL01" or "LName1".
enum class RowNumber { TwoDigits, Plain };

// The rows a line table repeats its columns over: their tops, the labels'
// height and point size, and how the labels are numbered.
struct LineRows {
  std::span<const double> tops;
  double height;
  double pointSize;
  RowNumber numbering;
};

// The name of a column's label in row `row` (counted from 0): prefix (the
// copy's letter, or none), stem and the row's number.
QString LineLabelName(const char* prefix, const char* stem, int row, RowNumber numbering);

// A column's labels, one a row from the first down, dx units right of the
// column's own left.
template <class Field>
void AddLineColumn(ReportBand& band, const LineColumnRow<Field>& column, const LineRows& rows, const char* prefix = "",
                   double dx = 0);
// The columns' labels, column by column.
template <class Field>
void AddLineColumns(ReportBand& band, std::span<const LineColumnRow<Field>> columns, const LineRows& rows,
                    const char* prefix = "", double dx = 0) {
  for (const LineColumnRow<Field>& c : columns) AddLineColumn(band, c, rows, prefix, dx);
}

// Fills the columns' labels of rows 0 to count - 1 with text(row, column).
template <class Field, class Text>
void FillLineColumns(ReportForm& form, std::span<const LineColumnRow<Field>> columns, const char* prefix, int count,
                     RowNumber numbering, Text text) {
  for (const LineColumnRow<Field>& c : columns)
    for (int row = 0; row < count; ++row) form.setLabel(LineLabelName(prefix, c.stem, row, numbering), text(row, c));
}

// The rules of a line table in the form ink: a vertical rule at every x,
// from top down length; a horizontal rule across the table (left, width)
// 4 units above every row but the first.
void AddColumnRules(ReportBand& band, std::span<const double> xs, double top, double length, const QColor& colour,
                    int ink);
void AddRowRules(ReportBand& band, std::span<const double> tops, double left, double width, const QColor& colour,
                 int ink);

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

template <class Field>
void AddLineColumn(ReportBand& band, const LineColumnRow<Field>& column, const LineRows& rows, const char* prefix,
                   double dx) {
  for (size_t row = 0; row < rows.tops.size(); ++row)
    band.items.push_back(DataLabel(LineLabelName(prefix, column.stem, int(row), rows.numbering), column.left + dx,
                                   rows.tops[row], column.width, rows.height, rows.pointSize, false, column.align,
                                   column.wrap, column.rule, column.fit));
}
