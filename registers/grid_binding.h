#pragma once
#include <QList>
#include <QString>

#include "store/dataset.h"

class QTableView;

// Shows a dataset in a row-select grid: the grid's selected row follows the
// dataset's current row and the other way round.
struct GridColumn {
  QString field;
  QString title;
  int width;
  bool centred = false;
  // When given, the column is at least wide enough for this text (a full
  // telephone or business number must not end in an ellipsis in this font).
  QString sample = {};
  // Numbers: right-aligned (unless centred).
  bool rightAligned = false;
};
DatasetModel* BindGrid(QTableView* grid, Dataset* dataset, const QList<GridColumn>& columns);
// The two halves of BindGrid, for grids with a model of their own: the look
// of a read-only, one-row-selected list (18-pixel rows, no row headers, no
// wrapping), and the selected row following the dataset's current row and the
// other way round.
void SetRowSelectLook(QTableView* grid);
void FollowDatasetRow(QTableView* grid, Dataset* dataset);

struct SqlText;
// Closes the dataset, gives it the statement and its parameters, opens it.
void ReopenWith(Dataset* dataset, const SqlText& sql);

// The keys (integer field) of all rows of an open dataset, in order.
QList<int> DatasetKeys(Dataset* dataset, const QString& field);
// Re-selects the row whose key equals key, searching from the first row;
// stays on the first row when none matches.
void ReselectByKey(Dataset* dataset, const QString& field, int key);
