/*
 * Paints a label's text twice: first the shadow, shifted by the depth in the chosen direction,
 * then the text in its palette colour on top, inside a rectangle shrunk on the shadow's side.
 */
#include "widgets/sd_label.h"

#include <QPainter>
#include <QStyle>

TSdLabel::TSdLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // The button-shadow colour of the system palette.
  shadowColor_ = palette().color(QPalette::Active, QPalette::Dark);
}

void TSdLabel::SetFontColor(const QColor& c) {
  QPalette p = palette();
  // The disabled colour stays the system's disabled-text colour.
  p.setColor(QPalette::Active, QPalette::WindowText, c);
  p.setColor(QPalette::Inactive, QPalette::WindowText, c);
  setPalette(p);
}

QPoint TSdLabel::shadowOffset() const {
  switch (direction_) {
    case UpLeft: return {-depth_, -depth_};
    case UpRight: return {depth_, -depth_};
    case DownLeft: return {-depth_, depth_};
    case DownRight: return {depth_, depth_};
  }
  return {};
}

// Adds the depth in both directions so the shifted shadow fits beside the text.
QSize TSdLabel::sizeHint() const { return QLabel::sizeHint() + QSize(depth_, depth_); }

void TSdLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  // With depth 1 up-right, off is (1, -1); the rectangle below loses one pixel at the top and
  // right, so the shadow moved by off still lies inside contentsRect.
  const QPoint off = shadowOffset();
  // Leave room for the shadow on the side it falls to.
  QRect r = contentsRect().adjusted(off.x() < 0 ? -off.x() : 0, off.y() < 0 ? -off.y() : 0, off.x() > 0 ? -off.x() : 0,
                                    off.y() > 0 ? -off.y() : 0);
  const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
  p.setPen(shadowColor_);
  p.drawText(r.translated(off), flags, text());
  // Only the text switches to the disabled colour; the shadow keeps its colour.
  p.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::WindowText)
                       : palette().color(QPalette::Disabled, QPalette::WindowText));
  p.drawText(r, flags, text());
}
