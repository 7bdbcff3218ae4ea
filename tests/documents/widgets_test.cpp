/*
 * Renders two widgets off screen and inspects their pixels. The first is TSdLabel, which draws its
 * text over a shadow offset by a depth toward a chosen direction. The second is THStringGrid,
 * whose cell must draw an amount that is too wide in a smaller font rather than clip it.
 * Antialiasing is turned off so every drawn pixel has exactly the text or shadow colour and can be
 * counted or thresholded.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>

#include "widgets/hstring_grid.h"
#include "widgets/sd_label.h"

namespace {

// Pixel counts for the shadow and text colours and the rightmost column each colour reaches. A
// value of -1 means the colour never appeared.
struct Colours {
  int shadow = 0;
  int text = 0;
  int rightmostShadow = -1;
  int rightmostText = -1;
};

Colours Count(TSdLabel& l, QRgb shadow, QRgb text) {
  const QImage img = l.grab().toImage();
  Colours c;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // The alpha byte is masked off so only the RGB values are compared.
      const QRgb p = img.pixel(x, y) & 0xFFFFFF;
      if (p == (shadow & 0xFFFFFF)) {
        ++c.shadow;
        c.rightmostShadow = std::max(c.rightmostShadow, x);
      } else if (p == (text & 0xFFFFFF)) {
        ++c.text;
        c.rightmostText = std::max(c.rightmostText, x);
      }
    }
  return c;
}

TEST(SdLabel, ShadowUnderTheTextInItsDirection) {
  TSdLabel l(QStringLiteral("■■"));
  EXPECT_EQ(l.ShadowDepth(), 3);
  EXPECT_EQ(l.Direction(), TSdLabel::DownRight);
  EXPECT_EQ(l.ShadowColor(), l.palette().color(QPalette::Active, QPalette::Dark));

  QFont f = l.font();
  f.setPixelSize(30);
  f.setStyleStrategy(QFont::NoAntialias);
  l.setFont(f);
  l.resize(120, 50);
  const QRgb red = qRgb(255, 0, 0);
  const QRgb blue = qRgb(0, 0, 255);
  l.SetShadowColor(QColor(red));
  l.SetFontColor(QColor(blue));

  // With the default depth of 3 toward DownRight, the shadow's rightmost pixel lies 3 columns
  // beyond the text's.
  Colours down = Count(l, red, blue);
  EXPECT_GT(down.shadow, 0);
  EXPECT_GT(down.text, 0);
  EXPECT_EQ(down.rightmostShadow - down.rightmostText, 3);  // offset to the right by the depth

  l.SetShadowDirection(TSdLabel::UpLeft);
  l.SetShadowDepth(1);
  // Depth 1 toward UpLeft moves the shadow one pixel up and one left, so its rightmost pixel now
  // lies left of the text's.
  EXPECT_EQ(l.shadowOffset(), QPoint(-1, -1));
  Colours up = Count(l, red, blue);
  EXPECT_GT(up.shadow, 0);
  EXPECT_LT(up.rightmostShadow, up.rightmostText);

  // Disabled: the text in the disabled colour, the shadow stays.
  l.setEnabled(false);
  // Disabled text is drawn in another colour, so no blue pixel remains while the red shadow does.
  Colours off = Count(l, red, blue);
  EXPECT_EQ(off.text, 0);
  EXPECT_GT(off.shadow, 0);
}

// An amount wider than its cell is drawn whole in a smaller font: its first
// digits are not clipped away at the cell's left edge.
TEST(HStringGridPaint, WideAmountIsShrunkNotClipped) {
  THStringGrid g(1, 2);
  g.resize(300, 80);
  g.setColumnWidth(0, 60);
  g.setColumnWidth(1, 60);
  QFont f = g.font();
  f.setPointSize(9);
  f.setStyleStrategy(QFont::NoAntialias);
  g.setFont(f);
  QPalette p = g.palette();
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::Base, Qt::white);
  g.setPalette(p);
  g.setShowGrid(false);
  g.setTextElideMode(Qt::ElideNone);  // as the document grids
  g.setCellText(0, 0, QStringLiteral("1,523,455,678"));
  g.item(0, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Moving the current cell to column 1 leaves cell (0,0) painted in the plain text and base
  // colours.
  g.setCurrentCell(0, 1);

  const QRect cell = g.visualRect(g.model()->index(0, 0));
  const QImage img = g.viewport()->grab().toImage();
  int ink = 0;
  int leftmost = cell.right();
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        ++ink;
        leftmost = std::min(leftmost, x);
      }
  EXPECT_GT(ink, 0);
  EXPECT_GE(leftmost, cell.left() + 2);
}

}  // namespace
