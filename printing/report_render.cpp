#include "printing/report_render.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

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
      p.drawText(QPointF(x + fm.horizontalAdvance(line.left(start)), baseline), line.mid(start, end - start));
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

void DrawLabel(QPainter& p, const ReportItem& it) {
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
        p.drawText(QPointF(r.left() + (r.width() - w) / 2, y), c);
      }
    } else if (!it.wrap) {
      // One line: what does not fit the width is cut at the label's edges,
      // or drawn in a smaller size (down to half) when the label shrinks.
      double full = fm.horizontalAdvance(it.text);
      if (it.shrinkToFit && full > r.width()) {
        QFont smaller = font;
        smaller.setPointSizeF(qMax(font.pointSizeF() / 2, font.pointSizeF() * 0.99 * r.width() / full));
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
    } else {
      const QStringList lines = WrapLabelLines(it.text, fm, r.width());
      const bool clip = lines.size() * fm.height() > r.height() + 0.5;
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

void DrawImage(QPainter& p, const ReportItem& it) {
  if (it.image.isNull()) return;
  const double w = qMin<double>(it.image.width(), it.width);
  const double h = qMin<double>(it.image.height(), it.height);
  p.drawImage(QRectF(it.left * kFine, it.top * kFine, w * kFine, h * kFine), it.image, QRectF(0, 0, w, h));
}

}  // namespace

QStringList WrapLabelLines(const QString& text, const QFontMetricsF& fm, double width) {
  // A line break in the text (a memo's lines) starts a new line.
  if (text.contains(QLatin1Char('\n'))) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) lines << WrapLabelLines(paragraph, fm, width);
    return lines;
  }
  QStringList lines;
  const QStringList words = text.split(QLatin1Char(' '));
  QString line;
  auto flushLongWord = [&](QString word) {
    // A word wider than the label breaks where it must.
    while (fm.horizontalAdvance(word) > width && word.size() > 1) {
      int n = int(word.size()) - 1;
      while (n > 1 && fm.horizontalAdvance(word.left(n)) > width) --n;
      lines << word.left(n);
      word = word.mid(n);
    }
    return word;
  };
  bool first = true;
  for (const QString& word : words) {
    const QString candidate = first ? word : line + QLatin1Char(' ') + word;
    if (first || fm.horizontalAdvance(candidate) <= width) {
      line = candidate;
      first = false;
      if (fm.horizontalAdvance(line) > width && !line.contains(QLatin1Char(' '))) line = flushLongWord(line);
      continue;
    }
    lines << line;
    line = flushLongWord(word);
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
      if (it.kind == ItemKind::Label) DrawLabel(painter, it);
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

namespace {

QPageLayout PageLayoutOf(const ReportForm& form) {
  return QPageLayout(QPageSize(QPageSize::A4),
                     form.orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

enum class Painted { Done, NotStarted, Failed };

// Draws the pages one after the other on a PDF writer or a printer, each
// page in its own layout.
Painted PaintPages(QPagedPaintDevice& device, const QVector<ReportForm>& pages) {
  if (pages.isEmpty()) return Painted::NotStarted;
  device.setPageLayout(PageLayoutOf(pages.first()));
  QPainter painter;
  if (!painter.begin(&device)) return Painted::NotStarted;
  for (int i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      device.setPageLayout(PageLayoutOf(pages.at(i)));
      if (!device.newPage()) {
        painter.end();
        return Painted::Failed;
      }
    }
    painter.save();
    painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
    PaintReportForm(painter, pages.at(i));
    painter.restore();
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
