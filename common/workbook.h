#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

// A workbook held in memory: sheets with their cells (text, number or empty),
// cell formats (font, colour, alignment, wrap, fill, number format, the four
// cell lines), merged areas, column widths and row heights, pictures, page
// setup, hidden sheets and the selected cell. Every spreadsheet the program
// gives the user (grid and list exports, document worksheets, the upload
// workbook) is built on this model and then written as an .xlsx file by
// SaveWorkbook (widgets/workbook_writer.h); nothing here touches a window or
// a file.
//
// Rows and columns count from 1 as the spreadsheet shows them (column A is 1).
// Widths are in characters of the spreadsheet's standard font, heights and
// picture offsets in points.
//
// A line between two cells belongs to both: drawing the bottom line of B2
// draws the top line of B3, and the line drawn last is the one that shows.
// Formatting a whole column (a range over every row) changes the format every
// cell of the column starts from; formatting the whole sheet changes it for
// every column.

using RgbColor = quint32;  // 0xRRGGBB

namespace wbcolor {
inline constexpr RgbColor kBlack = 0x000000;
inline constexpr RgbColor kWhite = 0xFFFFFF;
inline constexpr RgbColor kSilver = 0xC0C0C0;     // 192,192,192
inline constexpr RgbColor kNavy = 0x000080;       // 0,0,128
inline constexpr RgbColor kLightBlue = 0x7BB6D5;  // 123,182,213
}  // namespace wbcolor

enum class HAlign : quint8 { General, Left, Center, Right };
enum class VAlign : quint8 { Bottom, Center, Top };
enum class LineWeight : quint8 { None, Hairline, Thin, Medium, Thick };

struct CellLine {
  LineWeight weight = LineWeight::None;
  RgbColor color = wbcolor::kBlack;
  bool operator==(const CellLine&) const = default;
};

// Which lines of a range to draw.
namespace edge {
inline constexpr int kLeft = 1;
inline constexpr int kTop = 2;
inline constexpr int kRight = 4;
inline constexpr int kBottom = 8;
inline constexpr int kInsideVertical = 16;
inline constexpr int kInsideHorizontal = 32;
inline constexpr int kOutline = kLeft | kTop | kRight | kBottom;
inline constexpr int kAll = kOutline | kInsideVertical | kInsideHorizontal;
}  // namespace edge

// The number format of a cell holding text ("@"): what is written stays text.
inline const QString kTextFormat = QStringLiteral("@");

struct CellStyle {
  QString fontName = QStringLiteral("굴림");
  double fontSize = 11;
  RgbColor fontColor = wbcolor::kBlack;
  bool bold = false;
  HAlign hAlign = HAlign::General;
  VAlign vAlign = VAlign::Bottom;
  bool wrap = false;
  std::optional<RgbColor> fill;  // solid background
  QString numberFormat;          // empty: General
  CellLine left, top, right, bottom;
  bool operator==(const CellStyle&) const = default;
};
size_t qHash(const CellStyle& s, size_t seed = 0);

// A rectangle of cells, 1-based and inclusive. Whole columns span every row,
// whole rows every column.
struct CellRange {
  static constexpr int kMaxRow = 1048576;
  static constexpr int kMaxColumn = 16384;

  int row1 = 1, col1 = 1, row2 = 1, col2 = 1;

  static CellRange Cell(int row, int col) { return {row, col, row, col}; }
  static CellRange Sheet() { return {1, 1, kMaxRow, kMaxColumn}; }
  static CellRange Columns(int first, int last) { return {1, first, kMaxRow, last}; }
  // "B2", "B2:G2", "D:O" (whole columns), "5:8" (whole rows). An invalid
  // address gives an invalid range.
  static CellRange Parse(const QString& address);
  bool isValid() const {
    return row1 >= 1 && col1 >= 1 && row1 <= row2 && col1 <= col2 && row2 <= kMaxRow && col2 <= kMaxColumn;
  }
  bool wholeColumns() const { return row1 == 1 && row2 == kMaxRow; }
  bool isSingleCell() const { return row1 == row2 && col1 == col2; }
  bool contains(int row, int col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
  bool intersects(const CellRange& o) const {
    return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
  }
  bool operator==(const CellRange&) const = default;
  QString address() const;
};

// Column letters of a 1-based column ("A", "AN") and back (0 when invalid).
QString ColumnLetters(int col);
int ColumnNumber(const QString& letters);

struct CellValue {
  enum Kind : quint8 { Empty, Text, Number };
  Kind kind = Empty;
  QString text;       // Text
  double number = 0;  // Number
  bool operator==(const CellValue&) const = default;
};

// What the spreadsheet application makes of a text given as a cell's value:
// a leading apostrophe keeps the rest as text; an empty text empties the
// cell; a number with optional blanks around it, a minus sign, the won sign
// and thousands separators ("  1,234", "-₩1,000", "1.5") becomes that number
// with the number format that shows it the same way ("#,##0" with
// separators, the won format with the sign); anything else stays text.
// Numbers with more than 15 significant digits stay text (they cannot be
// held exactly). Dates, percentages and formulas are not guessed: such texts
// stay text.
struct TypedValue {
  CellValue value;
  QString numberFormat;  // for a number read with separators or the won sign
};
TypedValue TypeOfText(const QString& text);

inline const QString kThousandsFormat = QStringLiteral("#,##0");
inline const QString kWonFormat = QStringLiteral("\"₩\"#,##0;\\-\"₩\"#,##0");

struct SheetPicture {
  QByteArray png;                        // the picture as PNG
  int row = 1, col = 1;                  // the cell whose top-left corner it starts from
  double leftPoints = 0, topPoints = 0;  // moved right and down from there
};

struct PageSetup {
  bool set = false;  // false: the application's defaults
  int paper = 9;     // 9 = A4
  bool landscape = false;
  // Margins in points; unset ones keep the default.
  std::optional<double> left, right, top, bottom;
};

class Worksheet {
 public:
  explicit Worksheet(const QString& name = QStringLiteral("Sheet1"));

  QString name() const { return name_; }
  void setName(const QString& name) { name_ = name; }
  bool hidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }

  // ---- values ---------------------------------------------------------------
  // The value as the spreadsheet application takes a text (TypeOfText); in a
  // cell formatted as text ("@") the text is kept as it is. A number read
  // with separators or the won sign gives the cell that number format when
  // its format is General.
  void setValue(int row, int col, const QString& text);
  void setValue(const QString& address, const QString& text);
  // Explicitly typed values.
  void setText(int row, int col, const QString& text);
  void setNumber(int row, int col, double number);
  void clearValue(int row, int col);
  CellValue value(int row, int col) const;
  CellValue value(const QString& address) const;

  // ---- formats ----------------------------------------------------------------
  // Changes the format of every cell of the range (of the columns, for whole
  // columns; of the sheet, for the whole sheet).
  void format(const CellRange& range, const std::function<void(CellStyle&)>& change);
  void format(const QString& address, const std::function<void(CellStyle&)>& change);
  // Draws the chosen lines of the range (edge:: flags). On whole columns only
  // edge::kAll is drawn (every line of every cell of the columns).
  void drawLines(const CellRange& range, int edges, CellLine line);
  void drawLines(const QString& address, int edges, CellLine line);
  // The format a cell shows.
  CellStyle style(int row, int col) const;
  CellStyle style(const QString& address) const;
  // The format every cell of a column starts from.
  CellStyle columnStyle(int col) const;

  // ---- merged areas ---------------------------------------------------------
  // Merges the range; areas it overlaps become part of one merged area (the
  // smallest rectangle holding them all). A single cell is not merged.
  void merge(const CellRange& range);
  void merge(const QString& address);
  const QList<CellRange>& merges() const { return merges_; }
  // The merged area holding the cell, or the cell itself.
  CellRange mergeAreaOf(int row, int col) const;

  // ---- sizes ----------------------------------------------------------------
  void setColumnWidth(int firstCol, int lastCol, double width);
  // Every column of the sheet (the ones set one by one afterwards keep theirs).
  void setStandardColumnWidth(double width);
  double columnWidth(int col) const;
  double standardColumnWidth() const { return standardWidth_; }
  void setRowHeight(int firstRow, int lastRow, double height);
  void setStandardRowHeight(double height);
  double rowHeight(int row) const;
  double standardRowHeight() const { return standardHeight_; }
  // Columns and rows with their own width or height, in order.
  const std::map<int, double>& columnWidths() const { return widths_; }
  const std::map<int, double>& rowHeights() const { return heights_; }
  // Columns with a format of their own, in order.
  std::map<int, CellStyle> columnStyles() const;

  // ---- pictures, page, selection -------------------------------------------
  void insertPicture(const SheetPicture& picture) { pictures_.append(picture); }
  const QList<SheetPicture>& pictures() const { return pictures_; }
  PageSetup& pageSetup() { return page_; }
  const PageSetup& pageSetup() const { return page_; }
  void select(int row, int col) {
    selRow_ = row;
    selCol_ = col;
  }
  int selectedRow() const { return selRow_; }
  int selectedColumn() const { return selCol_; }

  // ---- cells for the writer ----------------------------------------------------
  struct Cell {
    CellValue value;
    int style = 0;  // index into styles()
  };
  // Every cell with a value or a format of its own, by row then column.
  void forEachCell(const std::function<void(int row, int col, const Cell&)>& visit) const;
  const CellStyle& styleAt(int index) const { return styles_[size_t(index)]; }
  int usedRows() const;     // the last row holding a cell (0 when none)
  int usedColumns() const;  // the last column holding a cell (0 when none)

 private:
  static quint64 key(int row, int col) { return (quint64(row) << 16) | quint64(col); }
  int intern(const CellStyle& s);
  int columnStyleIndex(int col) const;
  Cell& cellAt(int row, int col);  // creates it from its column's format
  void setLine(int row, int col, int side, CellLine line);

  QString name_;
  bool hidden_ = false;
  std::deque<CellStyle> styles_;  // interned formats; index 0 is the sheet's
  QHash<CellStyle, int> styleIndex_;
  int sheetStyle_ = 0;
  std::map<int, int> colStyles_;  // column -> style index
  std::unordered_map<quint64, Cell> cells_;
  QList<CellRange> merges_;
  double standardWidth_ = 8.43;
  double standardHeight_ = 15;
  std::map<int, double> widths_;
  std::map<int, double> heights_;
  QList<SheetPicture> pictures_;
  PageSetup page_;
  int selRow_ = 1, selCol_ = 1;
};

class Workbook {
 public:
  Worksheet& addSheet(const QString& name);
  int sheetCount() const { return int(sheets_.size()); }
  Worksheet& sheet(int index) { return sheets_[size_t(index)]; }
  const Worksheet& sheet(int index) const { return sheets_[size_t(index)]; }
  // The sheet shown when the file opens (0-based).
  int activeSheet() const { return active_; }
  void setActiveSheet(int index) { active_ = index; }

 private:
  std::deque<Worksheet> sheets_;
  int active_ = 0;
};

// Width units of a text as the spreadsheet application counts them when it
// fits a column to its contents: one per byte of its code-page-949 form, so a
// Hangul syllable counts two.
int TextWidthUnits(const QString& text);
