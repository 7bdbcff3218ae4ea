/*
 * Applies worksheet layout tables to a Worksheet. A Look holds optional format changes: applyTo
 * writes them onto a CellStyle, and with lays one Look over another. ApplySetup formats the whole
 * sheet and sets its name, lines and sizes. The Place functions parse A1 ranges with
 * CellRange::Parse, then merge, style and fill them. ApplySetup, PlaceValue and PlaceSeries
 * quietly skip a range that does not parse.
 */
#include "common/workbook_layout.h"

// A null font or numberFormat, a size of 0 or less, or an empty optional leaves the cell's own
// setting in place.
void Look::applyTo(CellStyle& s) const {
  if (font) s.fontName = QString::fromUtf8(font);
  if (size > 0) s.fontSize = size;
  if (bold) s.bold = *bold;
  if (h) s.hAlign = *h;
  if (v) s.vAlign = *v;
  if (wrap) s.wrap = *wrap;
  if (color) s.fontColor = *color;
  if (fill) s.fill = *fill;
  if (numberFormat) s.numberFormat = QString::fromUtf8(numberFormat);
}

// The set members of over win one by one, and its unset ones never clear this look's. For example,
// kLeft.with(kWrapped) gives left alignment plus wrapping.
Look Look::with(const Look& over) const {
  Look out = *this;
  if (over.font) out.font = over.font;
  if (over.size > 0) out.size = over.size;
  if (over.bold) out.bold = over.bold;
  if (over.h) out.h = over.h;
  if (over.v) out.v = over.v;
  if (over.wrap) out.wrap = over.wrap;
  if (over.color) out.color = over.color;
  if (over.fill) out.fill = over.fill;
  if (over.numberFormat) out.numberFormat = over.numberFormat;
  return out;
}

void ApplySetup(Worksheet& sheet, const SheetSetup& setup) {
  sheet.setName(QString::fromUtf8(setup.name));
  // The whole-sheet look goes on first, so later placements with their own looks override it cell
  // by cell.
  const Look every = setup.everyColumn;
  sheet.format(CellRange::Sheet(), [&](CellStyle& s) { every.applyTo(s); });
  if (setup.cellLines) sheet.drawLines(CellRange::Sheet(), edge::kAll, {LineWeight::Thin, *setup.cellLines});
  if (setup.columnWidth > 0) sheet.setStandardColumnWidth(setup.columnWidth);
  if (setup.rowHeight > 0) sheet.setStandardRowHeight(setup.rowHeight);
  // A column entry uses only the parsed column bounds, so "D:E" sets D through E. Row entries
  // below use only the row bounds.
  for (const SizeOf& w : setup.columnWidths) {
    const CellRange r = CellRange::Parse(QString::fromUtf8(w.where));
    if (r.isValid()) sheet.setColumnWidth(r.col1, r.col2, w.size);
  }
  for (const SizeOf& h : setup.rowHeights) {
    const CellRange r = CellRange::Parse(QString::fromUtf8(h.where));
    if (r.isValid()) sheet.setRowHeight(r.row1, r.row2, h.size);
  }
}

void DrawFrameLines(Worksheet& sheet, std::span<const FrameLine> lines) {
  for (const FrameLine& l : lines) sheet.drawLines(QString::fromUtf8(l.range), l.edges, {l.weight, l.color});
}

void PlaceValue(Worksheet& sheet, const QString& range, const QString& value, const Look& look) {
  const CellRange r = CellRange::Parse(range);
  if (!r.isValid()) return;
  sheet.merge(r);
  sheet.format(r, [&](CellStyle& s) { look.applyTo(s); });
  // The value goes into the top-left cell, which is the one a merged range shows.
  sheet.setValue(r.row1, r.col1, value);
}

void PlaceTexts(Worksheet& sheet, std::span<const FixedText> texts) {
  for (const FixedText& t : texts) PlaceValue(sheet, QString::fromUtf8(t.range), QString::fromUtf8(t.text), t.look);
}

void PlaceSeries(Worksheet& sheet, const QString& range, const QStringList& texts, const Look& look) {
  const CellRange r = CellRange::Parse(range);
  if (!r.isValid()) return;
  for (int i = 0; i < texts.size(); ++i) {
    // Cells run right from the range's first cell, one per text, whatever the range's width. Three
    // texts on "B5:C5" fill B5, C5 and D5.
    const CellRange cell = CellRange::Cell(r.row1, r.col1 + i);
    sheet.format(cell, [&](CellStyle& s) { look.applyTo(s); });
    sheet.setValue(cell.row1, cell.col1, texts[i]);
  }
}

// One colon gives a span across the row: "D:O" with 13 gives "D13:O13". With no colon, "B" gives
// "B13". Text with more colons keeps only the first part.
QString SpanInRow(const QString& columns, int row) {
  const QStringList ends = columns.split(QLatin1Char(':'));
  QString out = ends[0] + QString::number(row);
  if (ends.size() == 2) out += QLatin1Char(':') + ends[1] + QString::number(row);
  return out;
}

void PlaceRow(Worksheet& sheet, int row, std::span<const RowSpan> spans, const QStringList& values) {
  for (size_t i = 0; i < spans.size(); ++i) {
    const QString range = SpanInRow(QString::fromUtf8(spans[i].columns), row);
    // Spans past the last value are still merged and styled, so the row's pattern is laid out even
    // when fewer values are given.
    if (qsizetype(i) < values.size()) {
      PlaceValue(sheet, range, values[qsizetype(i)], spans[i].look);
    } else {
      const CellRange r = CellRange::Parse(range);
      sheet.merge(r);
      sheet.format(r, [&](CellStyle& s) { spans[i].look.applyTo(s); });
    }
  }
}
