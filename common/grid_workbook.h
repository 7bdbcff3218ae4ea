#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/workbook.h"

// The workbook a data grid becomes on Alt+E (partner list, document ledger,
// electronic-issue selection list): sheet "Sheet1", font "굴림" 9, rows 17
// points high, white cell lines, column A one unit wide as a margin; the
// column titles in row 2 from column B, centred on silver inside hairline
// black frames; the rows from row 3, framed by a hairline black outline;
// every column fitted to its texts; cell B2 selected.
//
// A column whose field holds text is formatted as text ("@") where its data
// lands, so numbers such as business registration numbers keep their leading
// zeros and dashes; the other columns take their texts as the spreadsheet
// application does (amounts with separators become numbers).

struct GridExportColumn {
  QString title;
  bool text = true;  // the field holds text
};

struct GridExportData {
  QList<GridExportColumn> columns;
  std::vector<QStringList> rows;  // the texts as the grid shows them
};

// The width a column is fitted to: the widest of its texts in width units
// (a Hangul syllable counts two), plus one, at most 255.
double FittedColumnWidth(int widestUnits);

Workbook GridWorkbook(const GridExportData& data);
