#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "common/workbook.h"

// Worksheet layouts as data. A layout is a few tables that read like the
// layout's description: the sheet set-up, frame lines in the order they are
// drawn, fixed texts with their looks, value cells; these functions walk
// them over a Worksheet. The document worksheets, the list exports and the
// upload workbook are such tables.
//
// Addresses are A1 texts: "B2", "B2:G2", whole columns "D:E", whole rows
// "5:8". A text placed on a range of more than one cell merges the range.

// A change of format; members left unset keep what the cell has.
struct Look {
  const char* font = nullptr;
  double size = 0;
  std::optional<bool> bold;
  std::optional<HAlign> h;
  std::optional<VAlign> v;
  std::optional<bool> wrap;
  std::optional<RgbColor> color;
  std::optional<RgbColor> fill;
  const char* numberFormat = nullptr;

  void applyTo(CellStyle& s) const;
  // This look with another one's set members over it.
  Look with(const Look& over) const;
};

namespace looks {
inline const Look kLeft{.h = HAlign::Left};
inline const Look kRight{.h = HAlign::Right};
inline const Look kCentred{.h = HAlign::Center};
inline const Look kWrapped{.wrap = true};
inline const Look kLeftWrapped{.h = HAlign::Left, .wrap = true};
inline const Look kBold{.bold = true};
}  // namespace looks

struct SizeOf {
  const char* where;  // columns "D", "D:E" or rows "5", "5:8"
  double size;
};

struct SheetSetup {
  const char* name;
  Look everyColumn;                   // font, size, colour, alignment of the whole sheet
  std::optional<RgbColor> cellLines;  // every cell line in this colour (white: no grid shows)
  double columnWidth = 0;             // every column; 0 keeps the standard width
  double rowHeight = 0;               // every row; 0 keeps the standard height
  std::span<const SizeOf> columnWidths = {};
  std::span<const SizeOf> rowHeights = {};
};

struct FrameLine {
  const char* range;
  int edges;  // edge:: flags
  LineWeight weight;
  RgbColor color;
};

struct FixedText {
  const char* range;
  const char* text;  // placed as a value (a leading apostrophe keeps text)
  Look look = {};
};

// A row pattern: the column spans of one row ("D:O" or "B") with their look.
struct RowSpan {
  const char* columns;
  Look look = {};
};

// The sheet set-up: name, the whole sheet's look and cell lines, every
// column's width and row's height, then the single widths and heights.
void ApplySetup(Worksheet& sheet, const SheetSetup& setup);
void DrawFrameLines(Worksheet& sheet, std::span<const FrameLine> lines);
void PlaceTexts(Worksheet& sheet, std::span<const FixedText> texts);
// One value: the range merged when it is more than one cell, the look over
// all of it, the value into its first cell (as the application takes a text).
void PlaceValue(Worksheet& sheet, const QString& range, const QString& value, const Look& look = {});
// Texts one per cell from the first cell of range to the right.
void PlaceSeries(Worksheet& sheet, const QString& range, const QStringList& texts, const Look& look = {});
// A row pattern on one row: each span merged and given its look; values[i]
// goes to span i when given.
void PlaceRow(Worksheet& sheet, int row, std::span<const RowSpan> spans, const QStringList& values = {});
// "D:O" on row 13 -> "D13:O13"; "B" -> "B13".
QString SpanInRow(const QString& columns, int row);
