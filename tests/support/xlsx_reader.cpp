/*
 * Reads an .xlsx workbook back so tests can check it. open unpacks every zip member into memory,
 * then reads the shared strings, the styles and the workbook; the workbook's relationships lead to
 * each worksheet part and from there to its optional drawing. Styles are kept as parallel index
 * tables (cell formats, fonts, fills, borders, custom number formats), and formatAt resolves a
 * style index through them only when asked. ExpectCells and WriteAndRead wrap this for tests: a
 * workbook saved by SaveWorkbook is reopened and compared cell by cell, and failures are reported
 * to gtest.
 */
#include "tests/support/xlsx_reader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>

#include "widgets/workbook_writer.h"

namespace {

// "xl/worksheets/" + "../drawings/drawing1.xml" -> "xl/drawings/drawing1.xml".
QString resolve(const QString& base, const QString& target) {
  // A target that starts with "/" is taken from the package root: "/xl/styles.xml" becomes
  // "xl/styles.xml".
  if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
  QStringList parts = base.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (p == QLatin1String("..")) {
      // A ".." that would climb above the root is dropped, so the result stays inside the package.
      if (!parts.isEmpty()) parts.removeLast();
    } else if (p != QLatin1String(".")) {
      parts.append(p);
    }
  }
  return parts.join(QLatin1Char('/'));
}

// "xl/workbook.xml" gives "xl/"; a part with no slash gives an empty string, because lastIndexOf
// returns -1 and left(0) is empty.
QString folderOf(const QString& part) { return part.left(part.lastIndexOf(QLatin1Char('/')) + 1); }

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
QString relsOf(const QString& part) {
  return folderOf(part) + QStringLiteral("_rels/") + part.mid(part.lastIndexOf(QLatin1Char('/')) + 1) +
         QStringLiteral(".rels");
}

// Maps each relationship Id to its raw Target. A part that is missing arrives as empty bytes and
// gives an empty map.
QHash<QString, QString> readRels(const QByteArray& xml) {
  QHash<QString, QString> out;
  QXmlStreamReader r(xml);
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == QLatin1String("Relationship"))
      out.insert(r.attributes().value(QLatin1String("Id")).toString(),
                 r.attributes().value(QLatin1String("Target")).toString());
  }
  return out;
}

QString rgbOf(const QXmlStreamAttributes& a) {
  QString rgb = a.value(QLatin1String("rgb")).toString().toUpper();
  // An ARGB value such as "FFFF0000" loses its alpha and becomes "FF0000". Six-digit values are
  // kept as they are, and a colour without rgb (a theme colour, for example) gives an empty
  // string.
  if (rgb.size() == 8) rgb = rgb.mid(2);
  return rgb;
}

// Only these built-in ids get a format text; any other id reads as, for example, "builtin:14", so
// tests still see which id was used.
QString builtInFormat(int id) {
  switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("builtin:%1").arg(id);
  }
}

// Splits "AB12" into column number and row.
void splitAddress(const QString& a, int* col, int* row) {
  // Letters are read as base 26 with A=1: "AB12" gives 1*26+2 = 28 for the column and 12 for the
  // row. An address without letters gives column 0.
  int i = 0;
  int c = 0;
  while (i < a.size() && a[i].isLetter()) c = c * 26 + (a[i++].toUpper().unicode() - 'A' + 1);
  *col = c;
  *row = a.mid(i).toInt();
}

}  // namespace

// A member that is not in the archive gives an empty array.
QByteArray XlsxFile::entry(const QString& name) const { return entries_.value(name); }

bool XlsxFile::open(const QString& path) {
  path_ = path;
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!z) {
    // The libzip error code goes into the message.
    error_ = QStringLiteral("not a zip file (%1)").arg(err);
    return false;
  }
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    // A member that cannot be stat'ed or opened is skipped, and reading goes on with the next one.
    if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) continue;
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
    if (!f) continue;
    // The buffer is sized from the uncompressed size recorded for the member.
    QByteArray data(qsizetype(st.size), '\0');
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    entries_.insert(QString::fromUtf8(st.name), data);
  }
  zip_close(z);
  // The content types member is the only member required at this point.
  if (!entries_.contains(QStringLiteral("[Content_Types].xml"))) {
    error_ = QStringLiteral("no content types");
    return false;
  }
  // Shared strings must be loaded before any sheet, because "s" cells index into them. Styles come
  // before the workbook, and if styles fail, no sheet is read.
  readSharedStrings();
  return readStyles() && readWorkbook();
}

// Every <t> inside an <si> is joined, so a rich-text string split into runs "ab" and "c" reads as
// "abc". Strings are indexed by their order.
void XlsxFile::readSharedStrings() {
  QXmlStreamReader r(entry(QStringLiteral("xl/sharedStrings.xml")));
  QString current;
  bool inSi = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == QLatin1String("si")) {
      inSi = true;
      current.clear();
    } else if (r.isStartElement() && r.name() == QLatin1String("t") && inSi) {
      current += r.readElementText();
    } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
      shared_.append(current);
      inSi = false;
    }
  }
}

bool XlsxFile::readStyles() {
  QXmlStreamReader r(entry(QStringLiteral("xl/styles.xml")));
  // section records which list the following elements belong to. cellStyleXfs, cellStyles and dxfs
  // switch it to Other, so their xf, font and border elements do not land in the cell tables.
  enum Section { Other, Fonts, Fills, Borders, CellXfs } section = Other;
  Font font;
  QString fill;
  Border border;
  XlsxLine* line = nullptr;
  while (!r.atEnd()) {
    r.readNext();
    const auto name = r.name();
    const QXmlStreamAttributes a = r.attributes();
    if (r.isStartElement()) {
      if (name == QLatin1String("numFmt")) {
        // Custom number formats are recorded by id wherever they appear.
        numFmts_.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
      } else if (name == QLatin1String("fonts")) {
        section = Fonts;
      } else if (name == QLatin1String("fills")) {
        section = Fills;
      } else if (name == QLatin1String("borders")) {
        section = Borders;
      } else if (name == QLatin1String("cellXfs")) {
        section = CellXfs;
      } else if (name == QLatin1String("cellStyleXfs") || name == QLatin1String("cellStyles") ||
                 name == QLatin1String("dxfs")) {
        section = Other;
      } else if (section == Fonts) {
        // Each <font> starts from defaults. A <b> counts as bold unless its val is "0", so a <b/>
        // without val is bold.
        if (name == QLatin1String("font"))
          font = Font();
        else if (name == QLatin1String("b"))
          font.bold = a.value(QLatin1String("val")) != QLatin1String("0");
        else if (name == QLatin1String("sz"))
          font.size = a.value(QLatin1String("val")).toDouble();
        else if (name == QLatin1String("color"))
          font.color = rgbOf(a);
        else if (name == QLatin1String("name"))
          font.name = a.value(QLatin1String("val")).toString();
      } else if (section == Fills) {
        // A solid fill stores its fgColor. A pattern other than solid is marked "-" and stored as
        // an empty fill when the fill closes, unless a later fgColor replaced the mark.
        if (name == QLatin1String("fill"))
          fill.clear();
        else if (name == QLatin1String("fgColor"))
          fill = rgbOf(a);
        else if (name == QLatin1String("patternFill") &&
                 a.value(QLatin1String("patternType")) != QLatin1String("solid"))
          fill = QStringLiteral("-");
      } else if (section == Borders) {
        // line points at the border side being read, so that a nested <color> lands on that side.
        // Diagonal clears it, so a diagonal colour is not kept.
        if (name == QLatin1String("border"))
          border = Border();
        else if (name == QLatin1String("left"))
          line = &border.left;
        else if (name == QLatin1String("right"))
          line = &border.right;
        else if (name == QLatin1String("top"))
          line = &border.top;
        else if (name == QLatin1String("bottom"))
          line = &border.bottom;
        else if (name == QLatin1String("diagonal"))
          line = nullptr;
        else if (name == QLatin1String("color") && line)
          line->color = rgbOf(a);
        // The style comes from the side's own start element; a side without a style attribute gets
        // an empty style.
        if (line && (name == QLatin1String("left") || name == QLatin1String("right") || name == QLatin1String("top") ||
                     name == QLatin1String("bottom")))
          line->style = a.value(QLatin1String("style")).toString();
      } else if (section == CellXfs) {
        // Each cellXfs xf is appended in order, and its position is the index cells carry in their
        // "s" attribute. Missing ids read as 0.
        if (name == QLatin1String("xf")) {
          Xf xf;
          xf.numFmt = a.value(QLatin1String("numFmtId")).toInt();
          xf.font = a.value(QLatin1String("fontId")).toInt();
          xf.fill = a.value(QLatin1String("fillId")).toInt();
          xf.border = a.value(QLatin1String("borderId")).toInt();
          xfs_.append(xf);
        } else if (name == QLatin1String("alignment") && !xfs_.isEmpty()) {
          // An alignment belongs to the xf just appended, whose child it is.
          xfs_.last().h = a.value(QLatin1String("horizontal")).toString();
          xfs_.last().v = a.value(QLatin1String("vertical")).toString();
          xfs_.last().wrap = a.value(QLatin1String("wrapText")) == QLatin1String("1");
        }
      }
    } else if (r.isEndElement()) {
      // Entries are committed when their element closes, so fonts_, fills_ and borders_ line up
      // with the ids the xf records use. Closing a side clears line again.
      if (section == Fonts && name == QLatin1String("font"))
        fonts_.append(font);
      else if (section == Fills && name == QLatin1String("fill"))
        fills_.append(fill == QLatin1String("-") ? QString() : fill);
      else if (section == Borders && name == QLatin1String("border"))
        borders_.append(border);
      else if (section == Borders && line &&
               (name == QLatin1String("left") || name == QLatin1String("right") || name == QLatin1String("top") ||
                name == QLatin1String("bottom")))
        line = nullptr;
    }
  }
  // A styles part without any cell format fails even when the XML is well formed; a missing
  // styles.xml arrives empty and fails here.
  if (r.hasError() || xfs_.isEmpty()) {
    error_ = QStringLiteral("styles: %1").arg(r.errorString());
    return false;
  }
  return true;
}

bool XlsxFile::readWorkbook() {
  const QString part = QStringLiteral("xl/workbook.xml");
  const QHash<QString, QString> rels = readRels(entry(relsOf(part)));
  QXmlStreamReader r(entry(part));
  // Sheets are gathered first and read afterwards, so each one is read only after the whole
  // workbook part has been walked.
  QList<QPair<XlsxSheet, QString>> found;
  while (!r.atEnd()) {
    r.readNext();
    if (!r.isStartElement()) continue;
    const QXmlStreamAttributes a = r.attributes();
    if (r.name() == QLatin1String("workbookView")) {
      // Without an activeTab attribute the active tab is 0.
      activeTab_ = a.value(QLatin1String("activeTab")).toInt();
    } else if (r.name() == QLatin1String("sheet")) {
      XlsxSheet s;
      s.name = a.value(QLatin1String("name")).toString();
      s.hidden = a.value(QLatin1String("state")) == QLatin1String("hidden");
      QString rid;
      // The relationship id is matched by its local name "id", so it is found whatever prefix the
      // namespace has (r:id).
      for (const QXmlStreamAttribute& at : a)
        if (at.name() == QLatin1String("id")) rid = at.value().toString();
      // Targets are resolved against "xl/": "worksheets/sheet1.xml" becomes
      // "xl/worksheets/sheet1.xml".
      found.append({s, resolve(folderOf(part), rels.value(rid))});
    }
  }
  for (auto& [s, sheetPart] : found) {
    // The first sheet that fails stops open; sheets read before it stay in sheets_.
    if (!readSheet(s, sheetPart)) return false;
    sheets_.append(s);
  }
  if (sheets_.isEmpty()) error_ = QStringLiteral("no sheets");
  return !sheets_.isEmpty();
}

bool XlsxFile::readSheet(XlsxSheet& s, const QString& part) {
  const QByteArray xml = entry(part);
  // A missing part and an empty part both count as missing.
  if (xml.isEmpty()) {
    error_ = QStringLiteral("missing part %1").arg(part);
    return false;
  }
  const QHash<QString, QString> rels = readRels(entry(relsOf(part)));
  QXmlStreamReader r(xml);
  QString address;
  XlsxCell cell;
  QString type;
  QString drawingPart;
  // Holds the column numbers named so far by <col> ranges, so overlapping ranges can be flagged.
  QSet<int> covered;
  while (!r.atEnd()) {
    r.readNext();
    const auto name = r.name();
    if (r.isStartElement()) {
      const QXmlStreamAttributes a = r.attributes();
      if (name == QLatin1String("sheetFormatPr")) {
        if (a.hasAttribute(QLatin1String("defaultRowHeight")))
          s.defaultRowHeight = a.value(QLatin1String("defaultRowHeight")).toDouble();
      } else if (name == QLatin1String("col")) {
        XlsxSheet::Column c;
        c.min = a.value(QLatin1String("min")).toInt();
        c.max = a.value(QLatin1String("max")).toInt();
        c.width = a.value(QLatin1String("width")).toDouble();
        c.hasStyle = a.hasAttribute(QLatin1String("style"));
        c.style = a.value(QLatin1String("style")).toInt();
        // Each range is marked at most 20000 columns from its min. Example: ranges 1-3 and then
        // 3-3 both name column 3, so colsOverlap is set.
        for (int i = c.min; i <= c.max && i - c.min < 20000; ++i) {
          if (covered.contains(i)) s.colsOverlap = true;
          covered.insert(i);
        }
        s.columns.append(c);
      } else if (name == QLatin1String("row")) {
        // Only rows marked customHeight="1" are recorded; rowHeight gives the others the sheet's
        // default.
        if (a.value(QLatin1String("customHeight")) == QLatin1String("1"))
          s.rowHeights.insert(a.value(QLatin1String("r")).toInt(), a.value(QLatin1String("ht")).toDouble());
      } else if (name == QLatin1String("c")) {
        address = a.value(QLatin1String("r")).toString();
        // Every <c> starts a fresh cell marked as existing. Without "s" its style is 0, and
        // without "t" its type is empty.
        cell = XlsxCell();
        cell.exists = true;
        cell.style = a.value(QLatin1String("s")).toInt();
        type = a.value(QLatin1String("t")).toString();
      } else if (name == QLatin1String("v")) {
        const QString v = r.readElementText();
        if (type == QLatin1String("s")) {
          cell.type = XlsxCell::Text;
          // A shared string index outside the table gives empty text.
          cell.text = shared_.value(v.toInt());
        } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
          cell.type = XlsxCell::Text;
          cell.text = v;
        } else {
          // A cell with any other type, or with none, is read as a number, and text keeps the raw
          // <v> text.
          cell.type = XlsxCell::Number;
          cell.text = v;
          cell.number = v.toDouble();
        }
      } else if (name == QLatin1String("t") && type == QLatin1String("inlineStr")) {
        cell.type = XlsxCell::Text;
        // Inline strings take their text from <is><t>, and the runs are appended.
        cell.text += r.readElementText();
      } else if (name == QLatin1String("mergeCell")) {
        s.merges.append(a.value(QLatin1String("ref")).toString());
      } else if (name == QLatin1String("pageMargins")) {
        // The four margins are stored by name; a missing attribute reads as 0.
        for (const char* m : {"left", "right", "top", "bottom"})
          s.margins.insert(QString::fromLatin1(m), a.value(QLatin1String(m)).toDouble());
      } else if (name == QLatin1String("pageSetup")) {
        s.paperSize = a.value(QLatin1String("paperSize")).toInt();
        s.orientation = a.value(QLatin1String("orientation")).toString();
      } else if (name == QLatin1String("selection")) {
        s.selection = a.value(QLatin1String("activeCell")).toString();
      } else if (name == QLatin1String("drawing")) {
        for (const QXmlStreamAttribute& at : a)
          if (at.name() == QLatin1String("id"))
            drawingPart = resolve(folderOf(part), rels.value(at.value().toString()));
      }
    } else if (r.isEndElement() && name == QLatin1String("c")) {
      // The cell is stored when </c> closes, so a <c> without a value is still kept with exists
      // set. A repeated address replaces the earlier cell.
      s.cells.insert(address, cell);
    }
  }
  if (r.hasError()) {
    error_ = QStringLiteral("%1: %2").arg(part, r.errorString());
    return false;
  }
  if (!drawingPart.isEmpty()) {
    const QHash<QString, QString> drels = readRels(entry(relsOf(drawingPart)));
    QXmlStreamReader d(entry(drawingPart));
    XlsxPicture pic;
    // where keeps the anchor's <to> col and row from overwriting the position taken from <from>.
    enum { None, From, To } where = None;
    while (!d.atEnd()) {
      d.readNext();
      const auto name = d.name();
      if (d.isStartElement()) {
        // Anchor columns and rows count from zero and are made one-based here to match cell
        // addresses; offsets are kept as raw numbers.
        if (name == QLatin1String("from"))
          where = From;
        else if (name == QLatin1String("to"))
          where = To;
        else if (where == From && name == QLatin1String("col"))
          pic.col = d.readElementText().toInt() + 1;
        else if (where == From && name == QLatin1String("row"))
          pic.row = d.readElementText().toInt() + 1;
        else if (where == From && name == QLatin1String("colOff"))
          pic.colOffset = d.readElementText().toLongLong();
        else if (where == From && name == QLatin1String("rowOff"))
          pic.rowOffset = d.readElementText().toLongLong();
        else if (name == QLatin1String("blip")) {
          // The blip's embed id goes through the drawing's own relationships to the media member,
          // whose bytes become the picture.
          for (const QXmlStreamAttribute& at : d.attributes())
            if (at.name() == QLatin1String("embed"))
              pic.media = entry(resolve(folderOf(drawingPart), drels.value(at.value().toString())));
        }
      } else if (d.isEndElement()) {
        if (name == QLatin1String("from") || name == QLatin1String("to"))
          where = None;
        else if (name == QLatin1String("twoCellAnchor") || name == QLatin1String("oneCellAnchor")) {
          // Each closing anchor appends the picture it collected and starts a new one.
          s.pictures.append(pic);
          pic = XlsxPicture();
        }
      }
    }
  }
  return true;
}

const XlsxSheet* XlsxFile::sheet(const QString& name) const {
  // Gives the first sheet with that name, or nullptr when there is none.
  for (const XlsxSheet& s : sheets_)
    if (s.name == name) return &s;
  return nullptr;
}

XlsxCell XlsxFile::cell(const QString& address, int sheetIndex) const {
  // A sheet index out of range, or an address with no cell, gives a default cell whose exists flag
  // is false.
  return sheets_.value(sheetIndex).cells.value(address);
}

QString XlsxFile::value(const QString& address, int sheetIndex) const {
  const XlsxCell c = cell(address, sheetIndex);
  // Numbers are printed with 15 significant digits, so 1234.5 reads as "1234.5" and not with
  // binary noise.
  if (c.type == XlsxCell::Number) return QString::number(c.number, 'g', 15);
  return c.text;
}

XlsxFormat XlsxFile::formatAt(int index) const {
  XlsxFormat f;
  const Xf xf = xfs_.value(index);
  const Font font = fonts_.value(xf.font);
  f.font = font.name;
  f.size = font.size;
  f.bold = font.bold;
  f.color = font.color;
  f.fill = fills_.value(xf.fill);
  f.hAlign = xf.h;
  f.vAlign = xf.v;
  f.wrap = xf.wrap;
  f.numberFormat = numFmts_.contains(xf.numFmt) ? numFmts_.value(xf.numFmt) : builtInFormat(xf.numFmt);
  const Border b = borders_.value(xf.border);
  f.left = b.left;
  f.right = b.right;
  f.top = b.top;
  f.bottom = b.bottom;
  return f;
}

XlsxFormat XlsxFile::format(const QString& address, int sheetIndex) const {
  const XlsxSheet& s = sheets_.at(sheetIndex);
  const XlsxCell c = s.cells.value(address);
  // A cell's own style comes first, then the style of the column that holds it, and last xf 0. The
  // sheet index must be valid.
  if (c.exists) return formatAt(c.style);
  int col = 0, row = 0;
  splitAddress(address, &col, &row);
  for (const XlsxSheet::Column& column : s.columns)
    if (col >= column.min && col <= column.max && column.hasStyle) return formatAt(column.style);
  return formatAt(0);
}

double XlsxFile::columnWidth(int col, int sheetIndex) const {
  // The file keeps the width with the cell padding (5 pixels of the standard
  // font's 7-pixel digit); the application shows it without.
  for (const XlsxSheet::Column& column : sheets_.at(sheetIndex).columns)
    if (col >= column.min && col <= column.max) {
      // Example: width 10.7109375 gives 75 pixels and (75-5)/7 = 10. Width 1 gives 7 pixels, under
      // 12, so the result is 7/12. A column outside every range gives 0.
      const double pixels = std::round(column.width * 7);
      return pixels >= 12 ? (pixels - 5) / 7 : pixels / 12;
    }
  return 0;
}

double XlsxFile::rowHeight(int row, int sheetIndex) const {
  const XlsxSheet& s = sheets_.at(sheetIndex);
  // Rows without a custom height get the sheet's default height.
  return s.rowHeights.value(row, s.defaultRowHeight);
}

bool XlsxFile::isMerged(const QString& range, int sheetIndex) const {
  // Only the exact range text matches: "A1:C1" is found, while "C1:A1" is not.
  return sheets_.at(sheetIndex).merges.contains(range);
}

void ExpectCells(const XlsxFile& file, std::initializer_list<XlsxExpect> cells, int sheetIndex) {
  for (const XlsxExpect& e : cells) {
    const QString address = QString::fromUtf8(e.cell);
    // The address is streamed with each check, so a failure names the cell.
    EXPECT_EQ(file.cell(address, sheetIndex).type, e.type) << e.cell;
    EXPECT_EQ(file.value(address, sheetIndex), QString::fromUtf8(e.value)) << e.cell;
  }
}

// Both failures are non-fatal test failures with the error text; the false result lets the caller
// stop.
bool WriteAndRead(const Workbook& book, const QString& path, XlsxFile* file) {
  QString error;
  if (!SaveWorkbook(book, path, &error)) {
    ADD_FAILURE() << error.toStdString();
    return false;
  }
  if (!file->open(path)) {
    ADD_FAILURE() << file->error().toStdString();
    return false;
  }
  return true;
}
