#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <initializer_list>

// Reads an .xlsx file back for the tests, from its XML parts as any
// spreadsheet application would: sheets, cell values and their types, the
// resolved cell formats (a cell without one takes its column's), merged
// areas, column widths, row heights, page setup, selection and pictures.
// Independent of the writer: it knows only the file format.

struct XlsxLine {
  QString style;  // "", "hair", "thin", ...
  QString color;  // "RRGGBB" (upper case), "" when none
  bool operator==(const XlsxLine&) const = default;
};

struct XlsxFormat {
  QString font;
  double size = 0;
  bool bold = false;
  QString color;   // "RRGGBB"
  QString fill;    // solid fill "RRGGBB", "" when none
  QString hAlign;  // "", "left", "center", "right"
  QString vAlign;  // "", "center", "top"
  bool wrap = false;
  QString numberFormat;  // "General", "@", "#,##0", ...
  XlsxLine left, right, top, bottom;
};

struct XlsxCell {
  enum Type { None, Text, Number } type = None;
  QString text;  // the text, or the number as written in the file
  double number = 0;
  int style = 0;
  bool exists = false;  // present in the file (a formatted blank counts)
};

struct XlsxPicture {
  int col = 0, row = 0;                 // 1-based cell of the top-left corner
  qint64 colOffset = 0, rowOffset = 0;  // EMU
  QByteArray media;                     // the picture file
};

struct XlsxSheet {
  QString name;
  bool hidden = false;
  QHash<QString, XlsxCell> cells;  // by address "B2"
  QStringList merges;              // "B2:G2"
  struct Column {
    int min = 0, max = 0;
    double width = 0;
    int style = 0;
    bool hasStyle = false;
  };
  QList<Column> columns;
  QMap<int, double> rowHeights;  // custom heights
  double defaultRowHeight = 15;
  int paperSize = 0;
  QString orientation;
  QHash<QString, double> margins;  // "left", "top", ... in inches
  QString selection;               // active cell, "" for A1
  QList<XlsxPicture> pictures;
  bool colsOverlap = false;  // two <col> elements over one column
};

class XlsxFile {
 public:
  // False (with error()) when the file cannot be read as a workbook.
  bool open(const QString& path);
  QString error() const { return error_; }

  int sheetCount() const { return int(sheets_.size()); }
  const XlsxSheet& sheet(int index) const { return sheets_.at(index); }
  const XlsxSheet* sheet(const QString& name) const;
  int activeTab() const { return activeTab_; }

  // Cells of the first sheet (or the given one).
  XlsxCell cell(const QString& address, int sheetIndex = 0) const;
  // The value as text: a number in its shortest form ("1234000", "1.5").
  QString value(const QString& address, int sheetIndex = 0) const;
  // The format a cell shows (its own, or its column's).
  XlsxFormat format(const QString& address, int sheetIndex = 0) const;
  // As the application shows it (characters); 0 when not set.
  double columnWidth(int col, int sheetIndex = 0) const;
  double rowHeight(int row, int sheetIndex = 0) const;
  bool isMerged(const QString& range, int sheetIndex = 0) const;

  XlsxFormat formatAt(int xf) const;

 private:
  QByteArray entry(const QString& name) const;
  bool readWorkbook();
  bool readStyles();
  void readSharedStrings();
  bool readSheet(XlsxSheet& sheet, const QString& part);

  QString path_;
  QString error_;
  QHash<QString, QByteArray> entries_;
  QStringList shared_;
  QList<XlsxSheet> sheets_;
  int activeTab_ = 0;
  // styles
  QHash<int, QString> numFmts_;
  struct Font {
    QString name;
    double size = 0;
    bool bold = false;
    QString color;
  };
  QList<Font> fonts_;
  QList<QString> fills_;
  struct Border {
    XlsxLine left, right, top, bottom;
  };
  QList<Border> borders_;
  struct Xf {
    int numFmt = 0, font = 0, fill = 0, border = 0;
    QString h, v;
    bool wrap = false;
  };
  QList<Xf> xfs_;
};

// Checks cells as a table: each address with the type and value it must
// hold (a number as its shortest text, "1234000").
struct XlsxExpect {
  const char* cell;
  XlsxCell::Type type;
  const char* value;
};
void ExpectCells(const XlsxFile& file, std::initializer_list<XlsxExpect> cells, int sheetIndex = 0);

class Workbook;
// Writes the workbook to path with the program's writer and reads it back
// into file; a failure of either fails the test and returns false.
bool WriteAndRead(const Workbook& book, const QString& path, XlsxFile* file);
