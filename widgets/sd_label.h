#pragma once
#include <QColor>
#include <QLabel>

// A label drawn twice: first in its shadow colour, offset by ShadowDepth
// pixels in ShadowDirection, then in its font colour (the disabled-text
// colour when disabled). Defaults: the button-shadow colour, depth 3,
// down-right. The windows mostly use depth 1, a white shadow, up-right.
class TSdLabel : public QLabel {
  Q_OBJECT
 public:
  enum ShadowDirection { UpLeft, UpRight, DownLeft, DownRight };

  explicit TSdLabel(const QString& text = QString(), QWidget* parent = nullptr);

  QColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(const QColor& c) {
    shadowColor_ = c;
    update();
  }
  int ShadowDepth() const { return depth_; }
  void SetShadowDepth(int d) {
    depth_ = d;
    update();
  }
  ShadowDirection Direction() const { return direction_; }
  void SetShadowDirection(ShadowDirection d) {
    direction_ = d;
    update();
  }
  // The label's font colour (the palette's window text unless set).
  void SetFontColor(const QColor& c);

  // Where the shadow is drawn relative to the text.
  QPoint shadowOffset() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor shadowColor_;
  int depth_ = 3;
  ShadowDirection direction_ = DownRight;
};
