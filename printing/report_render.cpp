#include "printing/report_render.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <iterator>
#include <memory>
#include <vector>

#include "common/atomic_file.h"

namespace {

// Inside the renderer one layout unit is split into this many drawing units,
// so that fonts are laid out at a size where whole-pixel rounding of their
// metrics does not show, on any device.
constexpr double kFine = 20.0;

QFont LabelFont(const ReportItem& it, const QPaintDevice* device) {
  QFont font(it.family);
  // A point is 96 / 72 layout units; the painter works in fine units, and
  // Qt turns points into logical pixels with the device's resolution.
  font.setPointSizeF(it.pointSize * kFine * 96.0 / device->logicalDpiY());
  font.setBold(it.bold);
  font.setItalic(it.italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

}  // namespace

QRectF ImagePlacement(const QSize& image, const QRectF& area) {
  QSizeF size(image);
  if (size.width() > area.width() || size.height() > area.height()) size.scale(area.size(), Qt::KeepAspectRatio);
  return QRectF(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
                size.width(), size.height());
}

namespace {

QRectF Fine(const QRectF& r) {
  return QRectF(r.left() * kFine, r.top() * kFine, r.width() * kFine, r.height() * kFine);
}

void DrawFrame(QPainter& p, const ReportItem& it, const QRectF& r) {
  if (it.frame == FrameNone) return;
  QPen pen(it.frameColor, kFine);
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  if (it.frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
  if (it.frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
  if (it.frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
  if (it.frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

// ---- characters read back as drawn ------------------------------------------
// A PDF's text layer names each glyph of a font by one character: the lowest
// code point the font maps to that glyph. A font that draws two characters
// with one glyph (NanumGothic draws 見 and the Kangxi radical ⾒ U+2F92 alike,
// 一 and ⼀, 金 and ⾦, ― and —) has the later one read back as the earlier.
// Such a character is drawn with the first of the program's other Korean
// faces in which the glyph belongs to that character alone; everything else
// keeps the label's font.

// The other faces, in the order they are tried (a face not installed is
// passed over).
const char* const kOtherFaces[] = {"NanumBarunGothic", "NanumGothic", "NanumMyeongjo"};

// For one font file: the glyph of every character of the basic plane and,
// for every glyph, the lowest character drawn with it.
struct GlyphOwners {
  QString family;
  QList<quint32> glyphOf;         // by character
  std::vector<char16_t> firstOf;  // by glyph
  bool owns(char16_t c) const {
    const quint32 g = glyphOf.value(c);
    return g != 0 && g < firstOf.size() && firstOf[g] == c;
  }
};

const GlyphOwners& OwnersOf(const QFont& font) {
  static QHash<QString, std::shared_ptr<GlyphOwners>> cache;
  const QString key = font.family() + QLatin1Char('/') + QString::number(font.weight()) + QLatin1Char('/') +
                      QString::number(int(font.style()));
  auto& slot = cache[key];
  if (!slot) {
    slot = std::make_shared<GlyphOwners>();
    QFont f = font;
    f.setPixelSize(64);
    const QRawFont raw = QRawFont::fromFont(f);
    slot->family = raw.familyName();
    QString all;
    all.reserve(0x10000);
    for (int c = 0; c < 0x10000; ++c) all += QChar(QChar::isSurrogate(char32_t(c)) ? 0 : c);
    slot->glyphOf = raw.isValid() ? raw.glyphIndexesForString(all) : QList<quint32>();
    if (slot->glyphOf.size() != all.size()) slot->glyphOf = QList<quint32>(all.size(), 0);
    quint32 glyphs = 0;
    for (const quint32 g : slot->glyphOf) glyphs = qMax(glyphs, g + 1);
    slot->firstOf.assign(glyphs, 0);
    // From the highest character down, so that the lowest one stays.
    for (int c = int(slot->glyphOf.size()) - 1; c > 0; --c)
      if (const quint32 g = slot->glyphOf.at(c); g != 0) slot->firstOf[g] = char16_t(c);
  }
  return *slot;
}

// The face a character is drawn with: -1 for the font itself, else the index
// into kOtherFaces.
int FaceFor(const QFont& font, const GlyphOwners& own, QChar c) {
  if (c.unicode() < 0x80 || c.isSurrogate()) return -1;
  if (own.owns(c.unicode())) return -1;
  for (int i = 0; i < int(std::size(kOtherFaces)); ++i) {
    const QString face = QString::fromLatin1(kOtherFaces[i]);
    if (face == own.family) continue;
    QFont other = font;
    other.setFamily(face);
    const GlyphOwners& alt = OwnersOf(other);
    if (alt.family == face && alt.owns(c.unicode())) return i;
  }
  return -1;
}

// Draws the text from the point with the painter's font, each character a
// PDF reads back as another one drawn with a face of its own at the place
// the painter's font gives it.
void DrawText(QPainter& p, const QFontMetricsF& fm, const QPointF& at, const QString& text) {
  const QFont font = p.font();
  const GlyphOwners& own = OwnersOf(font);
  int start = 0;
  while (start < text.size()) {
    const int face = FaceFor(font, own, text.at(start));
    int end = start + 1;
    while (end < text.size() && FaceFor(font, own, text.at(end)) == face) ++end;
    const QPointF point(at.x() + fm.horizontalAdvance(text.left(start)), at.y());
    if (face < 0) {
      p.drawText(point, text.mid(start, end - start));
    } else {
      QFont other = font;
      other.setFamily(QString::fromLatin1(kOtherFaces[face]));
      p.setFont(other);
      p.drawText(point, text.mid(start, end - start));
      p.setFont(font);
    }
    start = end;
  }
}

// Draws a line of text word by word: the blanks become gaps instead of
// glyphs, so that a PDF reader sees the words apart (the font's blank
// glyph carries no character of its own in the PDF's text map).
void DrawWords(QPainter& p, const QFontMetricsF& fm, double x, double baseline, const QString& line) {
  int start = 0;
  while (start < line.size()) {
    while (start < line.size() && line.at(start) == QLatin1Char(' ')) ++start;
    int end = start;
    while (end < line.size() && line.at(end) != QLatin1Char(' ')) ++end;
    if (end > start)
      DrawText(p, fm, QPointF(x + fm.horizontalAdvance(line.left(start)), baseline), line.mid(start, end - start));
    start = end;
  }
}

double AlignedX(const ReportItem& it, const QRectF& r, double textWidth);

// The characters [from, to) of a line drawn from x that reach into the
// label's width; the others are left out, the partly visible ones clipped.
std::pair<int, int> VisibleRun(const QString& text, const QFontMetricsF& fm, double x, const QRectF& r) {
  int from = 0;
  while (from < text.size() && x + fm.horizontalAdvance(text.left(from + 1)) <= r.left()) ++from;
  int to = from;
  while (to < text.size() && x + fm.horizontalAdvance(text.left(to)) < r.right()) ++to;
  return {from, to};
}

double AlignedX(const ReportItem& it, const QRectF& r, double textWidth) {
  switch (it.align) {
    case TextAlign::Left: return r.left();
    case TextAlign::Center: return r.left() + (r.width() - textWidth) / 2;
    case TextAlign::Right: return r.right() - textWidth;
  }
  return r.left();
}

// The font at the largest size, down to floor points, at which the text is
// at most width wide.
QFont NarrowedFont(const QFont& font, const QString& text, double width, const QPaintDevice* device, double floor) {
  QFont f = font;
  double size = font.pointSizeF();
  for (int i = 0; i < 12; ++i) {
    const double w = QFontMetricsF(f, device).horizontalAdvance(text);
    if (w <= width || size <= floor) break;
    size = qMax(floor, size * width / w * 0.995);
    f.setPointSizeF(size);
  }
  return f;
}

// The part of a label's width, in layout units, clear of the vertical rules
// and frame lines of its band that cross the label's height: a rule in the
// label's left half bounds it on the left, one in the right half on the
// right. Rules count on pre-printed paper too, where the paper carries them.
std::pair<double, double> ClearSpan(const ReportBand& band, const ReportItem& label) {
  double left = label.left, right = label.left + label.width;
  const double middle = label.left + label.width / 2;
  const double top = label.top, bottom = label.top + label.height;
  const auto rule = [&](double x, double pen, double from, double to) {
    if (to <= top || from >= bottom) return;
    const double l = x - pen / 2, r = x + pen / 2;
    if (r <= label.left || l >= label.left + label.width) return;
    if (x <= middle)
      left = qMax(left, r);
    else
      right = qMin(right, l);
  };
  for (const ReportItem& s : band.items) {
    if (&s == &label) continue;
    switch (s.kind) {
      case ItemKind::VLine: rule(s.left + s.width / 2, s.penWidth, s.top, s.top + s.height); break;
      case ItemKind::Rect:
        rule(s.left, s.penWidth, s.top, s.top + s.height);
        rule(s.left + s.width, s.penWidth, s.top, s.top + s.height);
        break;
      case ItemKind::Label:
        if (s.frame & FrameLeft) rule(s.left, 1, s.top, s.top + s.height);
        if (s.frame & FrameRight) rule(s.left + s.width, 1, s.top, s.top + s.height);
        break;
      default: break;
    }
  }
  if (right <= left) return {label.left, label.left + label.width};
  return {left, right};
}

// A number: where its alignment puts it when it fits there clear of the
// rules, else between the rules, smaller when it must, whole. It keeps the
// baseline of its size, in line with the numbers beside it.
void DrawNumber(QPainter& p, const ReportBand& band, const ReportItem& it, const QRectF& r, const QFont& font) {
  const QFontMetricsF fm(font, p.device());
  const double full = fm.horizontalAdvance(it.text);
  const auto [left, right] = ClearSpan(band, it);
  const QRectF clear(left * kFine, r.top(), (right - left) * kFine, r.height());
  const double baseline = r.top() + fm.ascent();
  const double x = AlignedX(it, r, full);
  if (x >= clear.left() - 0.5 && x + full <= clear.right() + 0.5) {
    DrawWords(p, fm, x, baseline, it.text);
    return;
  }
  const QFont narrowed = NarrowedFont(font, it.text, clear.width(), p.device(), 0.5);
  p.setFont(narrowed);
  const QFontMetricsF nm(narrowed, p.device());
  DrawWords(p, nm, AlignedX(it, clear, nm.horizontalAdvance(it.text)), baseline, it.text);
}

// A wrapping label's lines at a font: whether they fit its box (one line
// its width, more lines its height too) without breaking a word.
bool WrappedLinesFit(const ReportItem& it, const QRectF& r, const QFontMetricsF& fm, QStringList* lines) {
  bool brokeWord = false;
  *lines = WrapLabelLines(it.text, fm, r.width(), it.fitBreak, &brokeWord);
  if (brokeWord) return false;
  for (const QString& line : *lines)
    if (fm.horizontalAdvance(line) > r.width() + 0.5) return false;
  return lines->size() == 1 || lines->size() * fm.height() <= r.height() + 0.5;
}

void DrawWrapped(QPainter& p, const ReportItem& it, const QRectF& r, const QFont& font) {
  QFont f = font;
  QFontMetricsF fm(f, p.device());
  QStringList lines;
  if (!WrappedLinesFit(it, r, fm, &lines) && it.shrinkToFit) {
    // Smaller, step by step, until the lines fit; the smallest tried is
    // taken when none does.
    QStringList tried;
    for (double scale = 0.97; scale > 0.2; scale *= 0.97) {
      QFont smaller = font;
      smaller.setPointSizeF(font.pointSizeF() * scale);
      const QFontMetricsF sm(smaller, p.device());
      const bool fits = WrappedLinesFit(it, r, sm, &tried);
      f = smaller;
      lines = tried;
      if (fits) break;
    }
    p.setFont(f);
    fm = QFontMetricsF(f, p.device());
  }
  const bool clip = !it.shrinkToFit && lines.size() * fm.height() > r.height() + 0.5;
  if (clip) {
    p.save();
    p.setClipRect(r);
  }
  double y = r.top();
  for (const QString& line : lines) {
    if (y >= r.bottom()) break;
    DrawWords(p, fm, AlignedX(it, r, fm.horizontalAdvance(line)), y + fm.ascent(), line);
    y += fm.height();
  }
  if (clip) p.restore();
}

void DrawLabel(QPainter& p, const ReportBand& band, const ReportItem& it) {
  const QRectF r = Fine(it.rect());
  if (!it.text.isEmpty()) {
    const QFont font = LabelFont(it, p.device());
    const QFontMetricsF fm(font, p.device());
    p.setFont(font);
    p.setPen(it.color);
    if (it.vertical) {
      // One character under the other, each centred in its share of the height.
      const QString chars = it.text;
      const double slot = r.height() / chars.size();
      for (int i = 0; i < chars.size(); ++i) {
        const QString c = chars.mid(i, 1);
        const double w = fm.horizontalAdvance(c);
        const double y = r.top() + slot * i + (slot - fm.height()) / 2 + fm.ascent();
        DrawText(p, fm, QPointF(r.left() + (r.width() - w) / 2, y), c);
      }
    } else if (it.wrap) {
      DrawWrapped(p, it, r, font);
    } else if (it.number) {
      DrawNumber(p, band, it, r, font);
    } else {
      // One line: what does not fit the width is cut at the label's edges,
      // or drawn in a smaller size (down to half) when the label shrinks.
      double full = fm.horizontalAdvance(it.text);
      if (it.shrinkToFit && full > r.width()) {
        const QFont smaller = NarrowedFont(font, it.text, r.width(), p.device(), font.pointSizeF() / 2);
        p.setFont(smaller);
        const QFontMetricsF sfm(smaller, p.device());
        full = sfm.horizontalAdvance(it.text);
        const double x = AlignedX(it, r, qMin(full, r.width()));
        // Only what would still reach past the sides is cut; the line's own
        // height may exceed a low label.
        p.save();
        p.setClipRect(r.adjusted(0, -r.height(), 0, r.height()));
        DrawWords(p, sfm, x, r.top() + fm.ascent(), it.text);
        p.restore();
        DrawFrame(p, it, r);
        return;
      }
      const double x = AlignedX(it, r, full);
      if (full <= r.width() + 0.5) {
        DrawWords(p, fm, x, r.top() + fm.ascent(), it.text);
      } else {
        const auto [from, to] = VisibleRun(it.text, fm, x, r);
        p.save();
        p.setClipRect(r);
        DrawWords(p, fm, x + fm.horizontalAdvance(it.text.left(from)), r.top() + fm.ascent(),
                  it.text.mid(from, to - from));
        p.restore();
      }
    }
  }
  DrawFrame(p, it, r);
}

void DrawShape(QPainter& p, const ReportItem& it) {
  if (!it.visible) return;
  const QRectF r = Fine(it.rect());
  QPen pen(it.pen, it.penWidth * kFine, it.penStyle);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  switch (it.kind) {
    case ItemKind::Rect:
      if (it.fill.isValid()) p.fillRect(r, it.fill);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(r);
      break;
    case ItemKind::HLine: {
      pen.setCapStyle(Qt::FlatCap);
      p.setPen(pen);
      const double y = r.top() + r.height() / 2;
      p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
      break;
    }
    case ItemKind::VLine: {
      pen.setCapStyle(Qt::FlatCap);
      p.setPen(pen);
      const double x = r.left() + r.width() / 2;
      p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
      break;
    }
    default: break;
  }
}

// The picture centred in its area: at one pixel a layout unit, or scaled
// down into the area keeping its proportions when larger.
void DrawImage(QPainter& p, const ReportItem& it) {
  if (it.image.isNull() || it.width <= 0 || it.height <= 0) return;
  p.drawImage(Fine(ImagePlacement(it.image.size(), it.rect())), it.image);
}

}  // namespace

QStringList WrapLabelLines(const QString& text, const QFontMetricsF& fm, double width, int softBreak, bool* brokeWord) {
  // A line break in the text (a memo's lines) starts a new line.
  if (text.contains(QLatin1Char('\n'))) {
    QStringList lines;
    qsizetype at = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
      const int soft = softBreak >= at && softBreak < at + paragraph.size() ? int(softBreak - at) : -1;
      lines << WrapLabelLines(paragraph, fm, width, soft, brokeWord);
      at += paragraph.size() + 1;
    }
    return lines;
  }
  // The words and what joins each to the one before: a blank, or nothing
  // at the soft break (the space there is only a place to break).
  QStringList words;
  QStringList joins;
  {
    qsizetype from = 0;
    QString join;
    for (qsizetype i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text.at(i) != QLatin1Char(' ')) continue;
      words << text.mid(from, i - from);
      joins << join;
      join = i == softBreak ? QString() : QStringLiteral(" ");
      from = i + 1;
    }
  }
  QStringList lines;
  QString line;
  auto flushLongWord = [&](QString word) {
    // A word wider than the label breaks where it must.
    while (fm.horizontalAdvance(word) > width && word.size() > 1) {
      int n = int(word.size()) - 1;
      while (n > 1 && fm.horizontalAdvance(word.left(n)) > width) --n;
      lines << word.left(n);
      word = word.mid(n);
      if (brokeWord) *brokeWord = true;
    }
    return word;
  };
  bool first = true;
  bool lineHasBlank = false;
  for (qsizetype k = 0; k < words.size(); ++k) {
    const QString& word = words.at(k);
    const QString candidate = first ? word : line + joins.at(k) + word;
    if (first || fm.horizontalAdvance(candidate) <= width) {
      line = candidate;
      if (!first && !joins.at(k).isEmpty()) lineHasBlank = true;
      first = false;
      if (fm.horizontalAdvance(line) > width && !lineHasBlank) line = flushLongWord(line);
      continue;
    }
    lines << line;
    line = flushLongWord(word);
    lineHasBlank = false;
  }
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

void PaintReportForm(QPainter& painter, const ReportForm& form) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  double bandTop = 0;
  for (const ReportBand& band : form.bands) {
    painter.save();
    painter.translate(form.margins.left, form.margins.top + bandTop * kMmPerUnit);
    painter.scale(kMmPerUnit / kFine, kMmPerUnit / kFine);
    // Shapes first, then images, then texts on top.
    for (const ReportItem& it : band.items)
      if (it.isShape()) DrawShape(painter, it);
    for (const ReportItem& it : band.items)
      if (it.kind == ItemKind::Image) DrawImage(painter, it);
    for (const ReportItem& it : band.items)
      if (it.kind == ItemKind::Label) DrawLabel(painter, band, it);
    painter.restore();
    bandTop += band.height;
  }
  painter.restore();
}

void PaintReportPage(QPaintDevice* device, const ReportForm& form) {
  QPainter painter(device);
  const double dotsPerMm = device->logicalDpiX() / 25.4;
  painter.scale(dotsPerMm, device->logicalDpiY() / 25.4);
  PaintReportForm(painter, form);
}

QPageLayout ReportPageLayout(const ReportForm& form) {
  return QPageLayout(QPageSize(QPageSize::A4),
                     form.orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

bool StartReportPage(QPagedPaintDevice& device, const ReportForm& form) {
  device.setPageLayout(ReportPageLayout(form));
  return device.newPage();
}

void PaintReportOnPage(QPainter& painter, const QPaintDevice& device, const ReportForm& form) {
  painter.save();
  painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
  PaintReportForm(painter, form);
  painter.restore();
}

namespace {

enum class Painted { Done, NotStarted, Failed };

// Draws the pages one after the other on a PDF writer or a printer, each
// page in its own layout.
Painted PaintPages(QPagedPaintDevice& device, const QVector<ReportForm>& pages) {
  if (pages.isEmpty()) return Painted::NotStarted;
  device.setPageLayout(ReportPageLayout(pages.first()));
  QPainter painter;
  if (!painter.begin(&device)) return Painted::NotStarted;
  for (int i = 0; i < pages.size(); ++i) {
    if (i > 0 && !StartReportPage(device, pages.at(i))) {
      painter.end();
      return Painted::Failed;
    }
    PaintReportOnPage(painter, device, pages.at(i));
  }
  return painter.end() ? Painted::Done : Painted::Failed;
}

}  // namespace

QByteArray ReportPdfBytes(const ReportForm& form) { return ReportPdfBytes(QVector<ReportForm>{form}); }

QByteArray ReportPdfBytes(const QVector<ReportForm>& pages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  Painted painted = Painted::NotStarted;
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setTitle(pages.isEmpty() ? QString() : pages.first().name);
    writer.setCreator(QStringLiteral("Vistrel"));
    painted = PaintPages(writer, pages);
  }
  buffer.close();
  if (painted != Painted::Done) return QByteArray();
  return buffer.data();
}

bool WriteReportPdf(const ReportForm& form, const QString& path, QString* error) {
  return WriteReportPdf(QVector<ReportForm>{form}, path, error);
}

bool WriteReportPdf(const QVector<ReportForm>& pages, const QString& path, QString* error) {
  const QByteArray bytes = ReportPdfBytes(pages);
  if (bytes.isEmpty()) {
    if (error) *error = QStringLiteral("%1: PDF 파일로 인쇄할 내용을 만들 수 없습니다.").arg(path);
    return false;
  }
  return WriteFileAtomically(path, bytes, error);
}

bool PrintReportForm(const ReportForm& form, QPrinter& printer, QString* error) {
  return PrintReportPages(QVector<ReportForm>{form}, printer, error);
}

bool PrintReportPages(const QVector<ReportForm>& pages, QPrinter& printer, QString* error) {
  printer.setDocName(pages.isEmpty() ? QString() : pages.first().name);
  printer.setCopyCount(1);
  printer.setFullPage(true);
  switch (PaintPages(printer, pages)) {
    case Painted::Done: return true;
    case Painted::NotStarted:
      if (error) *error = QStringLiteral("프린터 \"%1\"에 인쇄를 시작할 수 없습니다.").arg(printer.printerName());
      return false;
    case Painted::Failed: break;
  }
  if (error) *error = QStringLiteral("프린터 \"%1\"에 인쇄하지 못했습니다.").arg(printer.printerName());
  return false;
}
