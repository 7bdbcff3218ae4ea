/*
 * Paints the main window's pictures with QPainter instead of loading them from files. glyph draws
 * one 20 by 20 picture chosen by a button name, and ToolGlyph wraps it in an icon. ProductLogo
 * scales its layout to the requested width and height: a gradient sky, two tilted invoice sheets,
 * a title block, a footer line and a bulleted list of document kinds. ProgramIcon collects
 * prepared PNG resources at fixed sizes. No state is shared between the functions, and each
 * painter is local to the call that makes it.
 */
#include "app/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Side of every glyph in pixels; all coordinates in glyph assume this 20 by 20 square, so changing
// it alone would clip or shift the drawings.
constexpr int kGlyph = 20;

// A sheet of paper with a coloured heading band and ruled lines.
void paper(QPainter& p, const QColor& ink) {
  // The outline is a pentagon whose top-right corner is cut from (13,1.5) to (16.5,5); the two
  // lines after it draw the folded corner's edges.
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({{4, 1.5}, {13, 1.5}, {16.5, 5}, {16.5, 18.5}, {4, 18.5}}));
  p.drawLine(QPointF(13, 1.5), QPointF(13, 5));
  p.drawLine(QPointF(13, 5), QPointF(16.5, 5));
  // No pen, so the heading band is one solid block of the ink colour with no grey border.
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawRect(QRectF(5.5, 4, 6.5, 3));
  p.setPen(QPen(ink, 1));
  // Draws rules at y = 10, 13 and 16, three lines; the next step, 19, is past the limit.
  for (int y = 10; y <= 16; y += 3) p.drawLine(6, y, 15, y);
}

QPixmap glyph(const QString& name) {
  QPixmap pm(kGlyph, kGlyph);
  // A new QPixmap's contents are undefined, so it is cleared first; otherwise the parts no shape
  // covers would show leftover pixels instead of transparency.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // A name matching no branch is not an error: the result stays a fully transparent pixmap.
  if (name == QLatin1String("Vistrel")) {
    paper(p, QColor(200, 30, 30));
  } else if (name == QLatin1String("greDty")) {
    paper(p, QColor(30, 60, 200));
  } else if (name == QLatin1String("zidTmpBtn")) {
    paper(p, QColor(20, 130, 60));
  } else if (name == QLatin1String("CustmBtn")) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 170));
    p.drawEllipse(QRectF(3, 3, 6, 6));
    // Pie angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of the ellipse,
    // the shoulders under the head drawn just before.
    p.drawPie(QRectF(1, 10, 10, 12), 0, 180 * 16);
    p.setBrush(QColor(210, 120, 40));
    p.drawEllipse(QRectF(11, 4, 6, 6));
    p.drawPie(QRectF(9, 11, 10, 12), 0, 180 * 16);
  } else if (name == QLatin1String("PrtFrm") || name == QLatin1String("dDTZIP")) {
    // Both names share the tray-and-arrow drawing; only the colours differ, chosen by this flag.
    const bool patch = name == QLatin1String("PrtFrm");
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(patch ? QColor(240, 200, 80) : QColor(150, 190, 230));
    p.drawRoundedRect(QRectF(2.5, 11.5, 15, 6), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(patch ? QColor(40, 140, 40) : QColor(30, 80, 170));
    // A down arrow: the stem spans x 7 to 13 down to y 7, then the head widens to x 4 to 16 and
    // meets at the tip (10,12) inside the tray.
    p.drawPolygon(QPolygonF({{7, 2}, {13, 2}, {13, 7}, {16, 7}, {10, 12}, {4, 7}, {7, 7}}));
  } else if (name == QLatin1String("HelpBtn")) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 100, 190));
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
  } else if (name == QLatin1String("DgaBtn")) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 60, 40));
    p.drawPolygon(QPolygonF({{10, 2}, {18.5, 9.5}, {1.5, 9.5}}));
    p.setBrush(QColor(245, 235, 200));
    p.drawRect(QRectF(4, 9.5, 12, 8.5));
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(8.5, 12.5, 3.5, 5.5));
  } else if (name == QLatin1String("Hinfo1")) {
    p.setPen(QPen(QColor(30, 90, 60), 1));
    p.setBrush(QColor(60, 170, 110));
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(8.6, 4, 2.8, 2.8));
    p.drawRect(QRectF(8.7, 8, 2.6, 8));
  } else if (name == QLatin1String("QuitBtn")) {
    p.setPen(QPen(QColor(180, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 120 degrees and sweeps 300, ending at 420 = 60 degrees, so a 60-degree gap
    // stays open at the top where the vertical line stands.
    p.drawArc(QRectF(3, 4, 14, 14), 120 * 16, 300 * 16);
    p.drawLine(QPointF(10, 2), QPointF(10, 10));
  }
  return pm;
}

}  // namespace

QIcon ToolGlyph(const QString& button) { return QIcon(glyph(button)); }

QPixmap ProductLogo(int w, int h) {
  QPixmap pm(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(31, 124, 209));
  sky.setColorAt(1, QColor(10, 50, 110));
  // The gradient fills the whole pixmap, so the unfilled pixmap needs no clearing first.
  p.fillRect(pm.rect(), sky);

  // A stack of two invoices, red and blue, as on the printed two-copy page.
  auto sheet = [&](const QRectF& r, const QColor& ink, qreal angle) {
    // save/restore keeps each sheet's rotation from leaking into later drawing; translating to the
    // centre, rotating and translating back turns the sheet about its own centre.
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    p.translate(-r.center());
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(252, 252, 246));
    p.drawRect(r);
    p.setPen(QPen(ink, 1.2));
    p.drawRect(r.adjusted(6, 6, -6, -6));
    const qreal top = r.top() + 22;
    p.drawLine(QPointF(r.left() + 6, top), QPointF(r.right() - 6, top));
    // Rules start 12 pixels below the heading line and repeat every 10, stopping before the last 8
    // pixels of the sheet.
    for (qreal y = top + 12; y < r.bottom() - 8; y += 10)
      p.drawLine(QPointF(r.left() + 6, y), QPointF(r.right() - 6, y));
    p.drawLine(QPointF(r.center().x(), top), QPointF(r.center().x(), r.bottom() - 6));
    QFont f(QStringLiteral("굴림"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(r.left(), r.top() + 6, r.width(), 16), Qt::AlignCenter, QStringLiteral("세 금 계 산 서"));
    p.restore();
  };
  // The blue sheet is drawn first so the red one overlaps it; for w = 400 the blue starts at x 200
  // and the red at x 168, both 144 wide.
  sheet(QRectF(w * 0.50, h * 0.12, w * 0.36, h * 0.48), QColor(40, 70, 200), 8);
  sheet(QRectF(w * 0.42, h * 0.10, w * 0.36, h * 0.48), QColor(210, 40, 40), -4);

  QFont title(QStringLiteral("굴림"));
  title.setPixelSize(26);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(0, 0, 0, 90));
  const QRectF titleBox(16, h * 0.64, w - 32, 34);
  // A translucent black copy offset by 2 pixels is drawn before the white text, giving it a drop
  // shadow.
  p.drawText(titleBox.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("세금계산서"));
  p.setPen(Qt::white);
  p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("세금계산서"));
  QFont sub(QStringLiteral("굴림"));
  sub.setPixelSize(16);
  sub.setBold(true);
  p.setFont(sub);
  p.setPen(QColor(255, 230, 140));
  p.drawText(QRectF(16, h * 0.64 + 34, w - 32, 22), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("＆ 거래명세서발행"));
  QFont small(QStringLiteral("굴림"));
  small.setPixelSize(12);
  p.setFont(small);
  p.setPen(QColor(220, 235, 255));
  p.drawText(QRectF(16, h - 30, w - 32, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Norvane"));
  // The same rectangle with left and right alignment puts the two footer texts at opposite ends of
  // one line.
  p.drawText(QRectF(16, h - 30, w - 32, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Ver 8.0"));

  // Left column: the document kinds.
  QFont kinds(QStringLiteral("굴림"));
  kinds.setPixelSize(12);
  p.setFont(kinds);
  p.setPen(QColor(230, 240, 255));
  const char* const names[] = {"세금계산서", "계산서", "거래명세서", "간이영수증", "견적서"};
  // Entries start at 12% of the height and step down 22 pixels each, so the five names span 4 × 22
  // + 16 = 104 pixels.
  qreal y = h * 0.12;
  for (const char* n : names) {
    p.setBrush(QColor(255, 210, 90));
    // The bullet is drawn without a pen; the text pen is set again right after.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(18, y + 5, 6, 6));
    p.setPen(QColor(230, 240, 255));
    p.drawText(QRectF(30, y, 120, 16), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(n));
    y += 22;
  }
  return pm;
}

QIcon ProgramIcon() {
  // The drawing of desktop/icons/vistrel.svg at the sizes the desktop's menu
  // uses too (scripts/make-icons.sh).
  QIcon icon;
  // Each size is added as its own image, so QIcon can pick the nearest prepared bitmap instead of
  // scaling one.
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/vistrel-%1.png").arg(size), QSize(size, size));
  return icon;
}
