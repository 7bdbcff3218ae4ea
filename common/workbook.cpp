/*
 * Holds the in-memory workbook: cell addresses and column letters, typing a text the way the
 * spreadsheet does, and each worksheet's cells, formats, merges and sizes. A worksheet interns
 * every format once in a deque, and cells and column entries hold only an index into it. A cell
 * created for the first time starts from its column's index, or the sheet's when the column has
 * none. Cells live in a hash map keyed by row shifted left 16 bits ORed with the column.
 * Formatting remaps indices, drawing a line sets it on both cells that share it, and merging
 * coalesces touching areas.
 */
#include "common/workbook.h"

#include <algorithm>

#include "common/cp949.h"

namespace {

// The order must match sideOf; any value outside these four falls to the bottom line.
enum Side { kLeftSide, kTopSide, kRightSide, kBottomSide };

CellLine& sideOf(CellStyle& s, int side) {
  switch (side) {
    case kLeftSide: return s.left;
    case kTopSide: return s.top;
    case kRightSide: return s.right;
    default: return s.bottom;
  }
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

const QChar kWonSign(0x20A9);

}  // namespace

// Hashes every field that operator== compares, so equal formats always hash alike. Both the
// presence and the value of the fill are hashed, so no fill differs from a black fill.
size_t qHash(const CellStyle& s, size_t seed) {
  size_t h = qHashMulti(seed, s.fontName, s.fontSize, s.fontColor, s.bold, int(s.hAlign), int(s.vAlign), s.wrap,
                        s.fill.has_value(), s.fill.value_or(0), s.numberFormat);
  for (const CellLine* l : {&s.left, &s.top, &s.right, &s.bottom}) h = qHashMulti(h, int(l->weight), l->color);
  return h;
}

// ---------------------------------------------------------------- addresses

QString ColumnLetters(int col) {
  // Bijective base 26: column 40 gives (39 % 26) = 13, which is "N", then col = 39 / 26 = 1, which
  // gives "A", so the result is "AN". Zero or a negative column gives an empty text.
  QString out;
  while (col > 0) {
    const int d = (col - 1) % 26;
    out.prepend(QChar(QLatin1Char('A').unicode() + d));
    col = (col - 1) / 26;
  }
  return out;
}

// One to three letters in any case: "XFD" is 24·676 + 6·26 + 4 = 16384, the last column, so "XFE"
// gives 0.
int ColumnNumber(const QString& letters) {
  if (letters.isEmpty() || letters.size() > 3) return 0;
  int n = 0;
  for (QChar c : letters) {
    const QChar u = c.toUpper();
    if (u < QLatin1Char('A') || u > QLatin1Char('Z')) return 0;
    n = n * 26 + (u.unicode() - 'A' + 1);
  }
  return n <= CellRange::kMaxColumn ? n : 0;
}

namespace {
// One end of an address: letters, digits or both. Missing parts are 0.
bool parseEnd(const QString& s, int* col, int* row) {
  int i = 0;
  while (i < s.size() && s[i].isLetter()) ++i;
  const QString letters = s.left(i);
  const QString digits = s.mid(i);
  for (QChar c : digits)
    if (!isDigit(c)) return false;
  *col = letters.isEmpty() ? 0 : ColumnNumber(letters);
  *row = digits.isEmpty() ? 0 : digits.toInt();
  if (!letters.isEmpty() && *col == 0) return false;
  if (!digits.isEmpty() && (*row < 1 || *row > CellRange::kMaxRow)) return false;
  return !s.isEmpty();
}
}  // namespace

// Ends are put in order, so "G2:B5" gives rows 2–5 and columns 2–7. Mixing kinds such as "B:5" or
// "B2:C", or using more than one colon, gives an invalid range.
CellRange CellRange::Parse(const QString& address) {
  const CellRange invalid{0, 0, 0, 0};
  const QStringList parts = address.trimmed().split(QLatin1Char(':'));
  if (parts.size() > 2) return invalid;
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  if (!parseEnd(parts[0], &c1, &r1)) return invalid;
  if (parts.size() == 2) {
    if (!parseEnd(parts[1], &c2, &r2)) return invalid;
  } else {
    c2 = c1;
    r2 = r1;
  }
  const bool cellLike = c1 && r1 && c2 && r2;
  const bool columns = c1 && c2 && !r1 && !r2;
  const bool rows = r1 && r2 && !c1 && !c2;
  // Whole columns span rows 1 to kMaxRow, which is exactly what wholeColumns() tests.
  if (columns) return {1, std::min(c1, c2), kMaxRow, std::max(c1, c2)};
  if (rows) return {std::min(r1, r2), 1, std::max(r1, r2), kMaxColumn};
  if (!cellLike) return invalid;
  return {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
}

// Whole columns come back as full cell addresses such as "D1:O1048576", not as "D:O".
QString CellRange::address() const {
  const QString a = ColumnLetters(col1) + QString::number(row1);
  if (isSingleCell()) return a;
  return a + QLatin1Char(':') + ColumnLetters(col2) + QString::number(row2);
}

// ---------------------------------------------------------------- typing

TypedValue TypeOfText(const QString& text) {
  TypedValue out;
  // A lone apostrophe empties the cell, and "'123" keeps "123" as text.
  if (text.startsWith(QLatin1Char('\''))) {
    const QString rest = text.mid(1);
    if (!rest.isEmpty()) out.value = {CellValue::Text, rest, 0};
    return out;
  }
  if (text.isEmpty()) return out;
  // The value defaults to text, and each check below that fails returns it unchanged.
  out.value = {CellValue::Text, text, 0};

  // Blanks around the number are allowed, nothing else.
  int b = 0, e = int(text.size());
  while (b < e && text[b] == QLatin1Char(' ')) ++b;
  while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
  const QString t = text.mid(b, e - b);
  int i = 0;
  bool negative = false, won = false;
  // One minus sign is taken before or after the won sign, so "-₩5" and "₩-5" are both negative,
  // while "--5" stays text.
  auto takeMinus = [&] {
    if (i < t.size() && t[i] == QLatin1Char('-') && !negative) {
      negative = true;
      ++i;
    }
  };
  takeMinus();
  if (i < t.size() && t[i] == kWonSign) {
    won = true;
    ++i;
  }
  takeMinus();
  // Whole part: plain digits, or groups of three after the first (1 to 3).
  QString digits;
  bool separators = false;
  int groupLength = 0;
  bool firstGroup = true;
  // "1,234,567" is taken as a number. "1234,567" has a first group of 4 and a leading comma has a
  // group of 0, so both stay text.
  for (; i < t.size() && (isDigit(t[i]) || t[i] == QLatin1Char(',')); ++i) {
    if (t[i] == QLatin1Char(',')) {
      if ((firstGroup && (groupLength < 1 || groupLength > 3)) || (!firstGroup && groupLength != 3)) return out;
      separators = true;
      firstGroup = false;
      groupLength = 0;
    } else {
      digits += t[i];
      ++groupLength;
    }
  }
  // The last group must also have three digits: "1,23" stays text.
  if (separators && groupLength != 3) return out;
  QString fraction;
  // "1." stays text, while ".5" becomes 0.5 because the whole part may be empty.
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    for (++i; i < t.size() && isDigit(t[i]); ++i) fraction += t[i];
    if (fraction.isEmpty()) return out;
  }
  if (i != t.size() || (digits.isEmpty() && fraction.isEmpty())) return out;
  // Zeros are trimmed at both ends before the digits are counted, so "0.000123" counts 3 digits
  // and "1000" counts 1.
  QString significant = digits + fraction;
  while (significant.startsWith(QLatin1Char('0'))) significant.remove(0, 1);
  while (significant.endsWith(QLatin1Char('0'))) significant.chop(1);
  if (significant.size() > 15) return out;

  bool ok = false;
  const double number =
      (QString(negative ? QStringLiteral("-") : QString()) + (digits.isEmpty() ? QStringLiteral("0") : digits) +
       (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction))
          .toDouble(&ok);
  if (!ok) return out;
  // Folds "-0" into positive zero.
  out.value = {CellValue::Number, {}, number == 0 ? 0.0 : number};
  // The format shows as many decimals as were typed. "1,234.5" gets "#,##0.0", and "₩1,000.50"
  // gets the won pattern with ".00" in both halves. A plain "1.5" gets no format.
  if (won || separators) {
    const QString decimals =
        fraction.isEmpty() ? QString() : QLatin1Char('.') + QString(fraction.size(), QLatin1Char('0'));
    if (won) {
      const QString f = QStringLiteral("\"₩\"#,##0") + decimals;
      out.numberFormat = fraction.isEmpty() ? kWonFormat : f + QStringLiteral(";\\-") + f;
    } else {
      out.numberFormat = kThousandsFormat + decimals;
    }
  }
  return out;
}

int TextWidthUnits(const QString& text) { return cp949::ByteLength(text); }

// ---------------------------------------------------------------- worksheet

Worksheet::Worksheet(const QString& name) : name_(name) { sheetStyle_ = intern(CellStyle()); }

// An index, once given, never changes, and equal formats share one index. Comparing indices is
// therefore the same as comparing formats.
int Worksheet::intern(const CellStyle& s) {
  auto it = styleIndex_.constFind(s);
  if (it != styleIndex_.constEnd()) return it.value();
  styles_.push_back(s);
  const int index = int(styles_.size()) - 1;
  styleIndex_.insert(s, index);
  return index;
}

int Worksheet::columnStyleIndex(int col) const {
  auto it = colStyles_.find(col);
  return it == colStyles_.end() ? sheetStyle_ : it->second;
}

CellStyle Worksheet::columnStyle(int col) const { return styles_[size_t(columnStyleIndex(col))]; }

std::map<int, CellStyle> Worksheet::columnStyles() const {
  std::map<int, CellStyle> out;
  for (const auto& [col, index] : colStyles_) out.emplace(col, styles_[size_t(index)]);
  return out;
}

Worksheet::Cell& Worksheet::cellAt(int row, int col) {
  auto [it, added] = cells_.try_emplace(key(row, col));
  if (added) it->second.style = columnStyleIndex(col);
  return it->second;
}

// "007" stays "007" in a cell formatted "@" and becomes 7 elsewhere. A cell that already has a
// format, such as "0.00", keeps it even for "1,000".
void Worksheet::setValue(int row, int col, const QString& text) {
  Cell& c = cellAt(row, col);
  const CellStyle& s = styles_[size_t(c.style)];
  if (s.numberFormat == kTextFormat) {
    c.value = text.isEmpty() ? CellValue() : CellValue{CellValue::Text, text, 0};
    return;
  }
  const TypedValue typed = TypeOfText(text);
  c.value = typed.value;
  if (!typed.numberFormat.isEmpty() && s.numberFormat.isEmpty()) {
    CellStyle changed = s;
    changed.numberFormat = typed.numberFormat;
    c.style = intern(changed);
  }
}

void Worksheet::setValue(const QString& address, const QString& text) {
  const CellRange r = CellRange::Parse(address);
  if (r.isValid()) setValue(r.row1, r.col1, text);
}

// Nothing is typed here, so "1,000" stays text. An empty text clears the value, but the cell and
// its format remain.
void Worksheet::setText(int row, int col, const QString& text) {
  cellAt(row, col).value = text.isEmpty() ? CellValue() : CellValue{CellValue::Text, text, 0};
}

void Worksheet::setNumber(int row, int col, double number) { cellAt(row, col).value = {CellValue::Number, {}, number}; }

// The cell entry is kept so that its format survives. A cell that does not exist is not created.
void Worksheet::clearValue(int row, int col) {
  auto it = cells_.find(key(row, col));
  if (it != cells_.end()) it->second.value = CellValue();
}

CellValue Worksheet::value(int row, int col) const {
  auto it = cells_.find(key(row, col));
  return it == cells_.end() ? CellValue() : it->second.value;
}

CellValue Worksheet::value(const QString& address) const {
  const CellRange r = CellRange::Parse(address);
  return r.isValid() ? value(r.row1, r.col1) : CellValue();
}

// The memo makes change run once per distinct old format, and cells that shared a format still
// share the new one.
void Worksheet::format(const CellRange& range, const std::function<void(CellStyle&)>& change) {
  if (!range.isValid()) return;
  // Each format changes into one other format: remember what it became.
  QHash<int, int> done;
  auto changed = [&](int index) {
    auto it = done.constFind(index);
    if (it != done.constEnd()) return it.value();
    CellStyle s = styles_[size_t(index)];
    change(s);
    const int to = intern(s);
    done.insert(index, to);
    return to;
  };
  if (range.wholeColumns()) {
    // For the whole sheet, columns without their own entry follow sheetStyle_. Other column ranges
    // give each column its own entry, so "D:O" adds 12 entries.
    if (range.col1 == 1 && range.col2 == CellRange::kMaxColumn) {
      sheetStyle_ = changed(sheetStyle_);
      for (auto& [col, index] : colStyles_) index = changed(index);
    } else {
      for (int col = range.col1; col <= range.col2; ++col) colStyles_[col] = changed(columnStyleIndex(col));
    }
    // Cells that already exist in those columns are remapped too; the low 16 bits of the key are
    // the column.
    for (auto& [k, cell] : cells_) {
      const int col = int(k & 0xFFFF);
      if (col >= range.col1 && col <= range.col2) cell.style = changed(cell.style);
    }
    return;
  }
  // An ordinary range creates every one of its cells, so formatting A1:C3 adds 9 cells even when
  // they are empty.
  for (int row = range.row1; row <= range.row2; ++row)
    for (int col = range.col1; col <= range.col2; ++col) {
      Cell& c = cellAt(row, col);
      c.style = changed(c.style);
    }
}

void Worksheet::format(const QString& address, const std::function<void(CellStyle&)>& change) {
  format(CellRange::Parse(address), change);
}

// Neighbours outside the sheet are skipped, such as row 0 above the top line of row 1.
void Worksheet::setLine(int row, int col, int side, CellLine line) {
  if (row < 1 || col < 1 || row > CellRange::kMaxRow || col > CellRange::kMaxColumn) return;
  Cell& c = cellAt(row, col);
  CellStyle s = styles_[size_t(c.style)];
  sideOf(s, side) = line;
  c.style = intern(s);
}

// Drawing kBottom on B2:C2 sets the bottom line of B2 and C2 and the top line of B3 and C3. For a
// cell not at the range's first column, the left test asks for kInsideVertical instead.
void Worksheet::drawLines(const CellRange& range, int edges, CellLine line) {
  if (!range.isValid()) return;
  // The per-cell loop is never run over whole columns; only kAll is honoured there, through the
  // column formats.
  if (range.wholeColumns()) {
    if ((edges & edge::kAll) == edge::kAll)
      format(range, [&](CellStyle& s) { s.left = s.top = s.right = s.bottom = line; });
    return;
  }
  for (int row = range.row1; row <= range.row2; ++row)
    for (int col = range.col1; col <= range.col2; ++col) {
      if (edges & (col == range.col1 ? edge::kLeft : edge::kInsideVertical)) {
        setLine(row, col, kLeftSide, line);
        setLine(row, col - 1, kRightSide, line);
      }
      if (edges & (col == range.col2 ? edge::kRight : edge::kInsideVertical)) {
        setLine(row, col, kRightSide, line);
        setLine(row, col + 1, kLeftSide, line);
      }
      if (edges & (row == range.row1 ? edge::kTop : edge::kInsideHorizontal)) {
        setLine(row, col, kTopSide, line);
        setLine(row - 1, col, kBottomSide, line);
      }
      if (edges & (row == range.row2 ? edge::kBottom : edge::kInsideHorizontal)) {
        setLine(row, col, kBottomSide, line);
        setLine(row + 1, col, kTopSide, line);
      }
    }
}

void Worksheet::drawLines(const QString& address, int edges, CellLine line) {
  drawLines(CellRange::Parse(address), edges, line);
}

// A cell that was never created shows its column's format.
CellStyle Worksheet::style(int row, int col) const {
  auto it = cells_.find(key(row, col));
  return styles_[size_t(it == cells_.end() ? columnStyleIndex(col) : it->second.style)];
}

CellStyle Worksheet::style(const QString& address) const {
  const CellRange r = CellRange::Parse(address);
  return r.isValid() ? style(r.row1, r.col1) : CellStyle();
}

// The scan restarts after each merge it swallows, because the grown area may now touch areas
// already checked. With A1:B2 and D1:E2 merged, merging B1:D1 swallows both and leaves A1:E2.
void Worksheet::merge(const CellRange& range) {
  if (!range.isValid() || range.isSingleCell()) return;
  CellRange area = range;
  // Swallow every area it touches, until none is left that it touches.
  for (bool grew = true; grew;) {
    grew = false;
    for (int i = 0; i < merges_.size(); ++i) {
      if (!merges_[i].intersects(area)) continue;
      const CellRange o = merges_.takeAt(i);
      area = {std::min(area.row1, o.row1), std::min(area.col1, o.col1), std::max(area.row2, o.row2),
              std::max(area.col2, o.col2)};
      grew = true;
      break;
    }
  }
  merges_.append(area);
}

void Worksheet::merge(const QString& address) { merge(CellRange::Parse(address)); }

// Merged areas never overlap, so the first match is the only one.
CellRange Worksheet::mergeAreaOf(int row, int col) const {
  for (const CellRange& m : merges_)
    if (m.contains(row, col)) return m;
  return CellRange::Cell(row, col);
}

void Worksheet::setColumnWidth(int firstCol, int lastCol, double width) {
  for (int c = firstCol; c <= lastCol; ++c) widths_[c] = width;
}

// Widths set earlier are dropped; widths set afterwards are kept.
void Worksheet::setStandardColumnWidth(double width) {
  standardWidth_ = width;
  widths_.clear();
}

double Worksheet::columnWidth(int col) const {
  auto it = widths_.find(col);
  return it == widths_.end() ? standardWidth_ : it->second;
}

void Worksheet::setRowHeight(int firstRow, int lastRow, double height) {
  for (int r = firstRow; r <= lastRow; ++r) heights_[r] = height;
}

void Worksheet::setStandardRowHeight(double height) {
  standardHeight_ = height;
  heights_.clear();
}

double Worksheet::rowHeight(int row) const {
  auto it = heights_.find(row);
  return it == heights_.end() ? standardHeight_ : it->second;
}

// The hash map has no order. Sorting the keys gives row, then column, because the row sits in the
// high bits.
void Worksheet::forEachCell(const std::function<void(int, int, const Cell&)>& visit) const {
  std::vector<quint64> keys;
  keys.reserve(cells_.size());
  for (const auto& [k, cell] : cells_) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  for (quint64 k : keys) visit(int(k >> 16), int(k & 0xFFFF), cells_.at(k));
}

// Every cell counts here, including one that holds only a format or a cleared value.
int Worksheet::usedRows() const {
  int last = 0;
  for (const auto& [k, cell] : cells_) last = std::max(last, int(k >> 16));
  return last;
}

int Worksheet::usedColumns() const {
  int last = 0;
  for (const auto& [k, cell] : cells_) last = std::max(last, int(k & 0xFFFF));
  return last;
}

// ---------------------------------------------------------------- workbook

Worksheet& Workbook::addSheet(const QString& name) {
  // A deque keeps references to earlier sheets valid as more are added, so the returned reference
  // stays usable.
  sheets_.emplace_back(name);
  return sheets_.back();
}
