/*
 * A preview dialog over the rows of a table file. The grid shows the first rows below the guessed
 * heading row, with a field-choice box for each file column in its first row and a verdict column
 * at the left. Any change of a column choice, of the side for rows without one or of the owner
 * calls recheck. recheck rebuilds the ColumnGuess from the boxes, runs CheckImportRows, and writes
 * each row's verdict and the counts. The import button stores checked_, shows the report and
 * closes the dialog.
 */
#include "registers/partner_import_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/settings_keys.h"
#include "widgets/interaction.h"
#include "widgets/wait_cursor.h"

namespace {

const QString kWillImport = QStringLiteral("가져옴");

// Turns a 0-based column index into letters: 0 gives A, 25 gives Z, and 26 gives AA, since c = 27
// yields "A" and then c = 1 yields another "A".
QString ColumnLetters(int column) {
  QString letters;
  for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
  return letters;
}

}  // namespace

TPartnerImportDialog::TPartnerImportDialog(QWidget* parent, Database& db, QList<QStringList> rows,
                                           const QStringList& supplierNames)
    : QDialog(parent), db_(db), rows_(std::move(rows)) {
  setWindowTitle(QStringLiteral("거래업체 가져오기"));
  const ColumnGuess guess = GuessColumns(rows_);
  headingRow_ = guess.headingRow;
  int width = 0;
  // The widest row sets the column count, so every cell of any row gets a field choice.
  for (const QStringList& r : rows_) width = qMax(width, int(r.size()));

  grid = new QTableWidget(this);
  grid->setObjectName(QStringLiteral("grid"));
  // Grid column 0 holds the verdicts; file column c is grid column c + 1.
  grid->setColumnCount(width + 1);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList titles{QStringLiteral("확인 결과")};
  // The column's letter and, under it, its heading in the file.
  const QStringList headings = headingRow_ >= 0 ? rows_.at(headingRow_) : QStringList();
  for (int c = 0; c < width; ++c) titles << (ColumnLetters(c) + QLatin1Char('\n') + headings.value(c));
  grid->setHorizontalHeaderLabels(titles);
  const int first = headingRow_ + 1;
  // Preview rows start under the heading row, or at row 0 when there is none, and are capped at
  // kImportPreviewRows. Grid row 0 holds the boxes: a heading in row 0 and 5 file rows give shown
  // = 4 and 5 grid rows.
  const int shown = qMin(int(rows_.size()) - first, kImportPreviewRows);
  grid->setRowCount(1 + qMax(0, shown));
  for (int c = 0; c < width; ++c) {
    auto* choice = new QComboBox(grid);
    for (const ImportFieldInfo& f : ImportFields()) choice->addItem(f.label, int(f.field));
    // Columns past the guess start as None.
    const ImportField f = c < guess.columns.size() ? guess.columns.at(c) : ImportField::None;
    choice->setCurrentIndex(choice->findData(int(f)));
    grid->setCellWidget(0, c + 1, choice);
    columnChoices.append(choice);
  }
  grid->setVerticalHeaderItem(0, new QTableWidgetItem(QStringLiteral("항목")));
  grid->setWordWrap(false);
  grid->setColumnWidth(0, 260);
  for (int c = 1; c <= width; ++c) grid->setColumnWidth(c, 130);
  for (int i = 0; i < shown; ++i) {
    const QStringList& cells = rows_.at(first + i);
    // The vertical header shows the 1-based row number the spreadsheet shows.
    grid->setVerticalHeaderItem(i + 1, new QTableWidgetItem(QString::number(first + i + 1)));
    for (int c = 0; c < cells.size(); ++c) grid->setItem(i + 1, c + 1, new QTableWidgetItem(cells.at(c)));
  }

  sideChoice = new QComboBox(this);
  sideChoice->setObjectName(QStringLiteral("sideChoice"));
  sideChoice->addItems({QStringLiteral("공통"), QStringLiteral("매출"), QStringLiteral("매입")});
  ownerChoice = new QComboBox(this);
  ownerChoice->setObjectName(QStringLiteral("ownerChoice"));
  ownerChoice->addItem(kSharedOwnerItem);
  ownerChoice->addItems(supplierNames);
  const int remembered = ownerChoice->findText(cfg::Read(cfg::PUSER, kSharedOwnerItem));
  // findText gives -1 for a remembered name no longer listed, and qMax turns that into the shared
  // item.
  ownerChoice->setCurrentIndex(qMax(0, remembered));
  auto* ownerLabel = new QLabel(QStringLiteral("사용업체"), this);
  // The owner choice appears only with two or more suppliers. While it is hidden, recheck uses
  // owner 0.
  ownerChoice->setVisible(supplierNames.size() >= 2);
  ownerLabel->setVisible(supplierNames.size() >= 2);
  summary = new QLabel(this);
  summary->setObjectName(QStringLiteral("summary"));
  importBtn = new QPushButton(QStringLiteral("가져오기"), this);
  importBtn->setObjectName(QStringLiteral("importBtn"));
  cancelBtn = new QPushButton(QStringLiteral("취소"), this);
  cancelBtn->setObjectName(QStringLiteral("cancelBtn"));

  auto* options = new QHBoxLayout;
  options->addWidget(new QLabel(QStringLiteral("구분이 없는 행"), this));
  options->addWidget(sideChoice);
  options->addSpacing(12);
  options->addWidget(ownerLabel);
  options->addWidget(ownerChoice);
  options->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary, 1);
  buttons->addWidget(importBtn);
  buttons->addWidget(cancelBtn);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel(
      QStringLiteral("각 열이 어느 항목인지 고르십시오. 처음 %1행까지 보입니다.").arg(kImportPreviewRows), this));
  lay->addWidget(grid, 1);
  lay->addLayout(options);
  lay->addLayout(buttons);
  resize(760, 480);

  for (QComboBox* choice : columnChoices) connect(choice, &QComboBox::currentIndexChanged, this, [this] { recheck(); });
  connect(sideChoice, &QComboBox::currentIndexChanged, this, [this] { recheck(); });
  connect(ownerChoice, &QComboBox::currentIndexChanged, this, [this] { recheck(); });
  connect(importBtn, &QPushButton::clicked, this, [this] { importRows(); });
  connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Called once after all boxes exist and are connected, so the first verdicts match the guessed
  // columns.
  recheck();
}

ColumnGuess TPartnerImportDialog::columns() const {
  ColumnGuess g;
  g.headingRow = headingRow_;
  // The boxes are in file column order, so the returned columns line up with the cells of each
  // row.
  for (const QComboBox* choice : columnChoices) g.columns.append(ImportField(choice->currentData().toInt()));
  return g;
}

void TPartnerImportDialog::recheck() {
  const ColumnGuess g = columns();
  const int hcd = ownerChoice->isVisibleTo(this) ? SupplierHcdByName(db_, ownerChoice->currentText()) : 0;
  try {
    checked_ = CheckImportRows(db_, rows_, g, hcd, sideChoice->currentText());
  } catch (const DbError& e) {
    // After a read failure no row is checked, good stays 0 and the import button is disabled.
    checked_.clear();
    ReportDatabaseError(e.message());
  }
  int good = 0;
  QHash<int, QString> verdicts;  // sheet row -> what happens to it
  for (const ImportRow& r : checked_) {
    good += r.problem.isEmpty() ? 1 : 0;
    verdicts.insert(r.sheetRow, r.problem.isEmpty() ? kWillImport : r.problem);
  }
  for (int i = 1; i < grid->rowCount(); ++i) {
    // Grid row i shows file row headingRow + 1 + i, whose 1-based number is headingRow + 1 + i,
    // the same number ImportRow.sheetRow holds. A heading in row 0 maps grid row 1 to sheet row 2.
    const int sheetRow = headingRow_ + 1 + i;
    // Blank rows have no verdict and get an empty cell.
    auto* item = new QTableWidgetItem(verdicts.value(sheetRow));
    item->setToolTip(item->text());
    grid->setItem(i, 0, item);
  }
  // The counts cover every checked row, including those below the preview.
  summary->setText(QStringLiteral("가져올 행 %1개, 가져오지 않을 행 %2개").arg(good).arg(checked_.size() - good));
  // Importing needs at least one good row and a column chosen as the trade name.
  importBtn->setEnabled(good > 0 && g.columns.contains(ImportField::Sangho));
}

void TPartnerImportDialog::importRows() {
  QList<ImportRow> stored, skipped;
  // When Reported gives false the dialog stays open and nothing is reported.
  if (!Reported(Waiting(ImportPartners, checked_, &stored, &skipped))) return;
  ShowMessage(QStringLiteral("가져오기"), ImportReport(stored, skipped));
  accept();
}
