/*
 * Shows datasets in read-only, row-select table views. BindGrid builds a DatasetModel from the
 * column descriptions, sets the column widths, gives the grid its look and alternating colours,
 * and then ties the grid's selection to the dataset's current row through FollowDatasetRow. The
 * other helpers serve such lists: reading and re-finding integer keys, reopening a dataset with
 * new SQL, a model that colours rows by a rule, and amount boxes whose font shrinks when a total
 * does not fit.
 */
#include "registers/grid_binding.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QTableView>

#include "registers/partner_sql.h"
#include "widgets/interaction.h"

// Alignment is decided in a fixed order: centred wins, then right-aligned, and anything else is
// left-aligned, all vertically centred.
DatasetModel* BindGrid(QTableView* grid, Dataset* dataset, const QList<GridColumn>& columns) {
  QList<DatasetModel::Column> cols;
  for (const GridColumn& c : columns)
    cols.append({c.field, c.title,
                 c.centred        ? Qt::Alignment(Qt::AlignCenter)
                 : c.rightAligned ? (Qt::AlignRight | Qt::AlignVCenter)
                                  : (Qt::AlignLeft | Qt::AlignVCenter)});
  // The model is parented to the grid, so it is destroyed with the grid; the caller gets it back
  // only to use it.
  auto* model = new DatasetModel(dataset, cols, grid);
  grid->setModel(model);
  const QFontMetrics fm(grid->font());
  for (int i = 0; i < columns.size(); ++i) {
    const GridColumn& c = columns.at(i);
    // A sample only ever widens a column. With width 80 and a sample measuring 95 pixels, fit is
    // 105 and the column gets 105; an empty sample leaves the width at 80.
    const int fit = c.sample.isEmpty() ? 0 : fm.horizontalAdvance(c.sample) + 10;
    grid->setColumnWidth(i, qMax(c.width, fit));
  }
  SetRowSelectLook(grid);
  // Rows with an even record number are pale violet, the others white.
  QPalette pal = grid->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::AlternateBase, QColor(0xF9, 0xED, 0xFA));
  grid->setPalette(pal);
  grid->setAlternatingRowColors(true);

  FollowDatasetRow(grid, dataset);
  return model;
}

void SetRowSelectLook(QTableView* grid) {
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setTabKeyNavigation(false);
  grid->setWordWrap(false);
  grid->setTextElideMode(Qt::ElideRight);
  grid->verticalHeader()->setDefaultSectionSize(18);
  grid->verticalHeader()->setVisible(false);
  // With the scroll bar always shown, the room left for the columns stays the same whether or not
  // the rows fill the view.
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void FollowDatasetRow(QTableView* grid, Dataset* dataset) {
  // Negative rows, meaning no current row, are ignored. The current index is set only when it
  // differs from row, and the grid-to-dataset handler also compares first, so a change made on one
  // side stops after one round instead of echoing back and forth.
  auto follow = [grid](int row) {
    if (row < 0 || !grid->model()) return;
    QModelIndex idx = grid->model()->index(row, 0);
    if (grid->currentIndex().row() != row) {
      grid->setCurrentIndex(idx);
      grid->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    grid->scrollTo(idx);
  };
  QObject::connect(dataset, &Dataset::currentRowChanged, grid, follow);
  // After the dataset is reset, for example by a reopen, the grid goes back to the dataset's
  // current row.
  QObject::connect(dataset, &Dataset::reset, grid, [follow, dataset] { follow(dataset->currentRow()); });
  QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                   [dataset](const QModelIndex& cur) {
                     if (cur.isValid() && dataset->currentRow() != cur.row()) dataset->setCurrentRow(cur.row());
                   });
  // Brings both sides into line right away, before any signal has fired.
  follow(dataset->currentRow());
}

QList<int> DatasetKeys(Dataset* dataset, const QString& field) {
  QList<int> keys;
  // A closed dataset gives an empty list. A value that is not a number reads as 0 through toInt.
  if (!dataset->isOpen()) return keys;
  for (int r = 0; r < dataset->rowCount(); ++r) keys.append(dataset->value(r, field).toInt());
  return keys;
}

void ReselectByKey(Dataset* dataset, const QString& field, int key) {
  // A closed or empty dataset is left as it is. Otherwise the search starts from the first row and
  // the key is matched as its decimal text.
  if (!dataset->isOpen() || dataset->isEmpty()) return;
  dataset->first();
  LocateByText(dataset, field, QString::number(key));
}

void ReopenWith(Dataset* dataset, const SqlText& sql) {
  dataset->close();
  // Parameters are cleared first so that none from the previous statement stay bound to the new
  // one.
  dataset->clearParams();
  dataset->setSql(sql.lines);
  for (auto it = sql.params.begin(); it != sql.params.end(); ++it) dataset->setParam(it.key(), it.value());
  Reported(dataset->open());
}

RowColourModel::RowColourModel(Dataset* dataset, const QList<Column>& columns, Colour colour, QObject* parent)
    : DatasetModel(dataset, columns, parent), colour_(std::move(colour)) {}

QVariant RowColourModel::data(const QModelIndex& index, int role) const {
  // Only the background role asks the rule. An invalid answer falls through to the base model, so
  // the palette's alternating colours show there.
  if (role == Qt::BackgroundRole && index.isValid() && colour_) {
    const QVariant c = colour_(*dataset(), index.row());
    if (c.isValid()) return c;
  }
  return DatasetModel::data(index, role);
}

QLabel* AmountBox(QWidget* parent, const char* name, const char* widest) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  // Fixed width is the widest text plus one space plus 4 pixels. Because the width is fixed,
  // minimumWidth equals it, and ShowAmountText measures against that.
  l->setFixedWidth(l->fontMetrics().horizontalAdvance(QString::fromLatin1(widest) + QLatin1Char(' ')) + 4);
  return l;
}

QHBoxLayout* TotalsFooter(QWidget* parent, const QString& hint, QWidget* beforeTotals,
                          const QList<FooterTotal>& totals) {
  // The layout is returned without a parent; the caller has to install it. Only the labels are
  // parented to parent.
  auto* footer = new QHBoxLayout;
  footer->addWidget(new QLabel(hint, parent));
  footer->addStretch(1);
  if (beforeTotals) footer->addWidget(beforeTotals);
  for (const FooterTotal& total : totals) {
    footer->addWidget(new QLabel(total.caption, parent));
    for (QWidget* box : total.boxes) footer->addWidget(box);
  }
  return footer;
}

void ShowAmountText(QLabel* box, const QString& text, const QFont& base) {
  box->setText(text);
  // Each call starts again from base, so a shorter total shown later gets back the full size.
  QFont f = base;
  // Trimmed text is what gets measured, so the blanks used for padding never make the font shrink.
  const QString shown = text.trimmed();
  // A framed label keeps half an "x" free beside right-aligned text.
  auto fits = [&] {
    const QFontMetrics fm(f);
    return fm.horizontalAdvance(shown) <=
           box->minimumWidth() - 2 * box->frameWidth() - fm.horizontalAdvance(QLatin1Char('x')) / 2;
  };
  while (!fits() && f.pointSizeF() > 5) f.setPointSizeF(f.pointSizeF() - 0.5);
  box->setFont(f);
}
