#pragma once
#include <QDialog>
#include <QPoint>

class QLabel;
class QToolButton;
class QVBoxLayout;

// The frame every modal child window shares: no system caption; a 20-pixel
// title strip `TopTitle` (white bold text on blue) showing the text the opener
// sets, a small close button near its right edge, and a mouse press anywhere
// on the client area drags the window. Windows put their content into
// body(); fonts are "굴림" 9 pt.
class TChildWindow : public QDialog {
  Q_OBJECT
 public:
  explicit TChildWindow(QWidget* parent = nullptr);

  // The title strip's text, as the opener sets it (blanks included).
  void setTopTitle(const QString& text);
  QString topTitle() const;
  QLabel* TopTitle() const { return topTitle_; }
  QToolButton* closeButton() const { return closeBtn_; }
  // The area below the title strip.
  QWidget* body() const { return body_; }

  // Places the window: outer position and size; the height loses CaptionAdjust.
  void placeAt(int left, int top, int width, int height);

  // A line in the title strip, right of the title, telling what was just
  // done (where a file was written); the whole text is its tooltip. It stays
  // while the window is open; a window that closes hands it on to the window
  // under it, where the person looks next.
  void showNotice(const QString& text);
  QString notice() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void placeNotice();
  QLabel* topTitle_;
  QLabel* notice_;
  QString noticeText_;
  QToolButton* closeBtn_;
  QWidget* body_;
  QPoint dragOffset_;
  bool dragging_ = false;
};

// Tells the person where a file was written, in the window they are looking
// at: the window `near` belongs to (or, when that one is already closed, the
// window under it; without `near`, the active window). A child window shows
// it in its title strip; the main window in its status bar, which also
// receives it from every child window.
void ShowSavedNotice(QWidget* near, const QString& text);
