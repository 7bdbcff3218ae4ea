#pragma once
#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "store/dataset.h"

class QHBoxLayout;
class QLabel;
class QTableView;
class QWidget;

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

// A grid's view of a dataset whose rows take their background colour from a
// rule: the colour of a row, or an invalid QVariant for the grid's own.
class RowColourModel : public DatasetModel {
 public:
  using Colour = std::function<QVariant(const Dataset& dataset, int row)>;
  RowColourModel(Dataset* dataset, const QList<Column>& columns, Colour colour, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  Colour colour_;
};

// The total boxes under a list: a sunken, right-aligned label as wide as the
// widest amount it is meant for (e.g. "9,999,999,999"), so the leading
// blanks of a padded text fall outside on the left.
QLabel* AmountBox(QWidget* parent, const char* name, const char* widest);
// Shows an amount text in its box. A total too long for the box is drawn in
// a smaller font than base rather than losing its leading digits.
void ShowAmountText(QLabel* box, const QString& text, const QFont& base);

// The footer row under a list: the keys' hint on the left, and on the right
// an optional widget followed by each total's caption and its boxes, e.g.
// "매출:" with the amount and the tax.
struct FooterTotal {
  QString caption;
  QList<QWidget*> boxes;
};
QHBoxLayout* TotalsFooter(QWidget* parent, const QString& hint, QWidget* beforeTotals,
                          const QList<FooterTotal>& totals);

struct SqlText;
// Closes the dataset, gives it the statement and its parameters, opens it.
void ReopenWith(Dataset* dataset, const SqlText& sql);

// The keys (integer field) of all rows of an open dataset, in order.
QList<int> DatasetKeys(Dataset* dataset, const QString& field);
// Re-selects the row whose key equals key, searching from the first row;
// stays on the first row when none matches.
void ReselectByKey(Dataset* dataset, const QString& field, int key);
