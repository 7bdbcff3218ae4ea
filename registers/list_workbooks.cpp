/*
 * Builds spreadsheet workbooks of the partner list and the document ledger from column tables, and
 * exports a data grid as it shows. ListWorkbook reads one layout and sets a landscape page and the
 * column widths. It writes a title in row 1, headings in row 2 and one data row per dataset row
 * from row 3, and draws a hairline frame down to the row SpreadsheetFrameRows gives. Each Export
 * function returns early for an empty list; otherwise exportWith shows the wait strip, builds and
 * saves the workbook, closes the splash, reports the result and beeps on success.
 */
#include "registers/list_workbooks.h"

#include <QColor>
#include <QTableView>
#include <functional>
#include <optional>
#include <span>

#include "common/format.h"
#include "common/workbook_layout.h"
#include "store/dataset.h"
#include "widgets/interaction.h"
#include "widgets/splash.h"
#include "widgets/workbook_writer.h"

namespace {

using namespace wbcolor;

// How a dataset field becomes a cell of the list.
enum class ListValue {
  Plain,   // the field's text, taken as the application takes a text
  Text,    // "'" + the field's text: kept as text
  Amount,  // FormatNumberText(1, value, 16), only when not 0
  Empty,   // nothing
};

// The letter in column only sets the width. The entry's place in the table decides where its
// heading and values land: entry i goes to sheet column i + 1, so the letters must follow the
// table's order.
struct ListColumn {
  const char* column;
  double width;
  const char* heading;  // row 2
  const char* field;
  ListValue value;
};

struct ListLayout {
  std::span<const ListColumn> columns;  // A (the margin, no heading) first
  std::optional<double> leftMargin;     // points
};

const ListColumn kPartnerColumns[] = {
    {"A", 1, nullptr, nullptr, ListValue::Empty},
    {"B", 3, "구분", "GUBN", ListValue::Plain},
    {"C", 18, "상   호    명", "NSANGHO", ListValue::Plain},
    {"D", 8, "대     표", "NNAME", ListValue::Plain},
    {"E", 10, "사업자번호", "BSINSNO", ListValue::Text},
    {"F", 12, "업     태", "NUPTEA", ListValue::Plain},
    {"G", 15, "업     종", "NUPJNG", ListValue::Plain},
    {"H", 30, "주             소", "ADDR", ListValue::Plain},
    {"I", 10, "비   고", nullptr, ListValue::Empty},
};
const ListLayout kPartnerList{kPartnerColumns, std::nullopt};

const ListColumn kLedgerColumns[] = {
    {"A", 1, nullptr, nullptr, ListValue::Empty},
    {"B", 4, "구분", "gTg", ListValue::Plain},
    {"C", 8, "작성일자", "MDAY", ListValue::Text},
    {"D", 28, "내               용", "ETC", ListValue::Plain},
    {"E", 18, "상   호    명", "NSANGHO", ListValue::Plain},
    {"F", 10, "사업자번호", "NBSINSNO", ListValue::Text},
    {"G", 8, "금     액", "COST", ListValue::Amount},
    {"H", 8, "세     액", "VAT", ListValue::Amount},
    {"I", 8, "합     계", "mSumMny", ListValue::Amount},
    {"J", 9, "비     고", nullptr, ListValue::Empty},
};
// The ledger has an 80-point left margin; the partner list leaves page.left without a value.
const ListLayout kLedgerList{kLedgerColumns, 80.0};

constexpr double kTopMargin = 60;
constexpr double kBottomMargin = 47;
constexpr int kTitleRow = 1;
constexpr int kHeadingRow = 2;
const CellLine kHairBlack{LineWeight::Hairline, kBlack};

QString cellText(const Dataset& ds, int row, const ListColumn& c) {
  const QString text = ds.text(row, QString::fromUtf8(c.field));
  switch (c.value) {
    case ListValue::Plain: return text;
    case ListValue::Text: return QStringLiteral("'") + text;
    // A field whose amount parses as zero leaves the cell blank rather than showing 0.
    case ListValue::Amount: return ParseAmount(text).isZero() ? QString() : FormatNumberText(1, text, 16);
    case ListValue::Empty: break;
  }
  return {};
}

Workbook ListWorkbook(const ListLayout& layout, const QString& title, const Dataset& ds) {
  Workbook book;
  Worksheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
  PageSetup& page = sheet.pageSetup();
  page.set = true;
  page.paper = 9;
  page.landscape = true;
  page.left = layout.leftMargin;
  page.top = kTopMargin;
  page.bottom = kBottomMargin;

  const SheetSetup setup{.name = "Sheet1",
                         .everyColumn = {.font = "굴림", .size = 9, .v = VAlign::Center, .color = kBlack},
                         .cellLines = kWhite,
                         .rowHeight = 17};
  // The sheet-wide font, white cell lines and row height are applied first; the widths, lines and
  // values below are set over them.
  ApplySetup(sheet, setup);
  for (const ListColumn& c : layout.columns) {
    const CellRange r = CellRange::Parse(QString::fromUtf8(c.column));
    sheet.setColumnWidth(r.col1, r.col2, c.width);
  }

  const int first = 2;  // B
  // Entry 0 is margin column A, so the table's size is the sheet column of its last entry: 10
  // ledger entries end at J, 9 partner entries at I.
  const int last = int(layout.columns.size());
  // The frame's last row comes from the row count and can lie below the last data row; the heading
  // row and all data rows fall inside it.
  const int frameRows = SpreadsheetFrameRows(ds.rowCount());
  PlaceValue(sheet, CellRange{kTitleRow, first, kTitleRow, last}.address(), title, looks::kBold);
  sheet.drawLines({kHeadingRow, first, frameRows, last}, edge::kAll, kHairBlack);
  sheet.drawLines({kTitleRow, first, kTitleRow, last}, edge::kBottom, kHairBlack);
  sheet.drawLines({frameRows, first, frameRows, last}, edge::kBottom, kHairBlack);
  // Column A's right edge and the last column's right edge are drawn over the full height, from
  // the heading row to the frame's last row.
  sheet.drawLines({kHeadingRow, 1, frameRows, 1}, edge::kRight, kHairBlack);
  sheet.drawLines({kHeadingRow, last, frameRows, last}, edge::kRight, kHairBlack);

  // Starts at 1 to skip margin column A, which has no heading; the remarks column gets its heading
  // but no values.
  for (int i = 1; i < last; ++i)
    sheet.setValue(kHeadingRow, i + 1, QString::fromUtf8(layout.columns[size_t(i)].heading));
  sheet.format({kHeadingRow, first, kHeadingRow, last}, [](CellStyle& s) {
    s.hAlign = HAlign::Center;
    s.fill = kSilver;
  });

  // Data row r goes to sheet row 3 + r. Empty columns are skipped, and an empty text is not
  // written, so that cell stays blank.
  for (int row = 0; row < ds.rowCount(); ++row)
    for (int i = 1; i < last; ++i) {
      const ListColumn& c = layout.columns[size_t(i)];
      if (c.value == ListValue::Empty) continue;
      const QString text = cellText(ds, row, c);
      if (!text.isEmpty()) sheet.setValue(kHeadingRow + 1 + row, i + 1, text);
    }
  return book;
}

// Shows the wait notice while make() builds and saves; then the result.
QString exportWith(const QString& notice, const QString& kind, const std::function<Workbook()>& make) {
  ShowMessageStrip(QColor(0, 0, 128), notice);
  QString error;
  // make() runs here, after the strip shows, so the notice is visible while the workbook is built
  // and saved.
  const QString path = SaveWorkbookInWorkFolder(make(), kind, &error);
  CloseSplash();
  ReportWorkbook(path, error);
  // The beep sounds only when a file was written; a failure is left to ReportWorkbook.
  if (!path.isEmpty()) Beep();
  return path;
}

}  // namespace

Workbook PartnerListWorkbook(const Dataset& partners) {
  return ListWorkbook(kPartnerList, QStringLiteral("거래업체목록"), partners);
}

Workbook LedgerListWorkbook(const Dataset& ledger, const QString& title) {
  return ListWorkbook(kLedgerList, title, ledger);
}

QString LedgerListTitle(const QString& windowTitle, const QString& filter, int year, const QString& periodItem,
                        const QString& periodUnit, const QString& rangeLabel) {
  // The QString copy keeps remove() from changing the caller's window title.
  return QStringLiteral("[") + QString(windowTitle).remove(QLatin1Char(' ')) + QStringLiteral("]  구분:") + filter +
         QStringLiteral("     ") + QString::number(year) + QStringLiteral("년") + periodItem + periodUnit + rangeLabel;
}

// Each column's field is taken from the model's column list when it has one, otherwise from the
// dataset's field at the same position. A column is marked text only when that field exists in the
// dataset and has type Text. Cells are the model's display texts, so they match what the grid
// shows.
GridExportData GridExportDataOf(const DatasetModel& model) {
  GridExportData data;
  const Dataset* ds = model.dataset();
  const int columns = model.columnCount();
  for (int c = 0; c < columns; ++c) {
    const QString field = model.columns().isEmpty() ? ds->field(c).name : model.columns().at(c).field;
    const int index = ds->fieldIndex(field);
    const bool text = index >= 0 && ds->field(index).type == FieldType::Text;
    data.columns.append({model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), text});
  }
  const int rows = model.rowCount();
  data.rows.reserve(size_t(rows));
  for (int r = 0; r < rows; ++r) {
    QStringList texts;
    texts.reserve(columns);
    for (int c = 0; c < columns; ++c) texts << model.data(model.index(r, c), Qt::DisplayRole).toString();
    data.rows.push_back(std::move(texts));
  }
  return data;
}

QString ExportGridToExcel(QTableView* grid, const QString& kind) {
  // A grid whose model is not a DatasetModel, or one with no rows, exports nothing and returns an
  // empty path.
  const auto* model = grid ? qobject_cast<const DatasetModel*>(grid->model()) : nullptr;
  if (!model || model->rowCount() == 0) return {};
  return exportWith(kSendingToSpreadsheet, kind, [model] { return GridWorkbook(GridExportDataOf(*model)); });
}

QString ExportPartnerList(const Dataset& partners) {
  if (!partners.isOpen() || partners.isEmpty()) return {};
  return exportWith(kSendingToSpreadsheet, kPartnerListKind, [&] { return PartnerListWorkbook(partners); });
}

QString ExportLedgerList(const Dataset& ledger, const QString& title, const QString& kind) {
  if (!ledger.isOpen() || ledger.isEmpty()) return {};
  return exportWith(QStringLiteral("자료를 엑셀파일로 전송 중입니다. 잠시만"), kind,
                    [&] { return LedgerListWorkbook(ledger, title); });
}
