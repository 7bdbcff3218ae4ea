/*
 * Builds the spreadsheet export of a data grid on one sheet: titles on row 2 from column B, row
 * texts below, then frames, header shading and fitted widths. The widest text of each column is
 * tracked while cells are filled, so widths are set only after every text is in.
 */
#include "common/grid_workbook.h"

#include <algorithm>

#include "common/workbook_layout.h"

namespace {
const CellLine kHairBlack{LineWeight::Hairline, wbcolor::kBlack};
constexpr int kTitleRow = 2;
constexpr int kFirstColumn = 2;  // B
}  // namespace

// Ten width units give 11; anything from 254 up gives 255.
double FittedColumnWidth(int widestUnits) { return std::min(255, widestUnits + 1); }

Workbook GridWorkbook(const GridExportData& data) {
  Workbook book;
  Worksheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
  const SheetSetup setup{
      .name = "Sheet1", .everyColumn = {.font = "굴림", .size = 9}, .cellLines = wbcolor::kWhite, .rowHeight = 17};
  ApplySetup(sheet, setup);
  sheet.setColumnWidth(1, 1, 1);

  const int columns = int(data.columns.size());
  // Three columns give B to D, so lastColumn is 4; five rows give lastRow 7.
  const int lastColumn = kFirstColumn + columns - 1;
  const int lastRow = kTitleRow + int(data.rows.size());
  std::vector<int> widest(size_t(columns), 0);

  for (int c = 0; c < columns; ++c) {
    const int col = kFirstColumn + c;
    if (data.columns[c].text)
      sheet.format(CellRange::Columns(col, col), [](CellStyle& s) { s.numberFormat = kTextFormat; });
  }
  for (int c = 0; c < columns; ++c) {
    sheet.setText(kTitleRow, kFirstColumn + c, data.columns[c].title);
    widest[size_t(c)] = TextWidthUnits(data.columns[c].title);
  }
  for (size_t r = 0; r < data.rows.size(); ++r) {
    const QStringList& texts = data.rows[r];
    const int row = kTitleRow + 1 + int(r);
    // Texts beyond the column count are dropped; a short row leaves its last cells blank.
    for (int c = 0; c < columns && c < texts.size(); ++c) {
      const QString& t = texts[c];
      // An empty text writes nothing and leaves the width from the title or earlier rows.
      if (t.isEmpty()) continue;
      sheet.setValue(row, kFirstColumn + c, t);
      widest[size_t(c)] = std::max(widest[size_t(c)], TextWidthUnits(t));
    }
  }

  // With no columns lastColumn would fall left of B, so no frame, shading or width is applied.
  if (columns > 0) {
    const CellRange header{kTitleRow, kFirstColumn, kTitleRow, lastColumn};
    sheet.drawLines(header, edge::kAll, kHairBlack);
    if (lastRow > kTitleRow)
      sheet.drawLines({kTitleRow + 1, kFirstColumn, lastRow, lastColumn}, edge::kOutline, kHairBlack);
    sheet.format(header, [](CellStyle& s) {
      s.hAlign = HAlign::Center;
      s.fill = wbcolor::kSilver;
    });
    for (int c = 0; c < columns; ++c)
      sheet.setColumnWidth(kFirstColumn + c, kFirstColumn + c, FittedColumnWidth(widest[size_t(c)]));
  }
  sheet.select(kTitleRow, kFirstColumn);
  return book;
}
