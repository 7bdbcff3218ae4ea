/*
 * Builds the frameless frame shared by child windows: a title label with a notice label laid over
 * it, a close button placed by hand on each resize, and a body widget below. The notice text is
 * kept in noticeText_ and elided again whenever the strip's width changes. When a window hides
 * with a notice unread, it hands the notice to the window under it through ShowSavedNotice, which
 * sends it as a status tip and also shows it in a child window's strip. Mouse press, move and
 * release together drag the window.
 */
#include "widgets/child_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/caption_adjust.h"

TChildWindow::TChildWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setFont(QFont(QStringLiteral("굴림"), 9));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);

  topTitle_ = new QLabel(this);
  topTitle_->setObjectName(QStringLiteral("TopTitle"));
  topTitle_->setFixedHeight(20);
  topTitle_->setStyleSheet(QStringLiteral("QLabel { background: rgb(0,0,160); color: white; font-weight: bold; }"));
  // Presses on the strip pass through to the dialog, so the strip can drag the window too.
  topTitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(topTitle_);

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("body"));
  layout->addWidget(body_, 1);

  // A child of the title label, so its geometry is in the strip's coordinates and it draws over
  // the title's right part.
  notice_ = new QLabel(topTitle_);
  notice_->setObjectName(QStringLiteral("NoticeLabel"));
  notice_->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: rgb(255,255,128); }"));
  notice_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  notice_->hide();

  // Outside the layout; resizeEvent positions it.
  closeBtn_ = new QToolButton(this);
  closeBtn_->setObjectName(QStringLiteral("CloseTopBtn"));
  closeBtn_->setText(QStringLiteral("x"));
  closeBtn_->setToolTip(QStringLiteral("닫기"));
  closeBtn_->setFixedSize(16, 14);
  closeBtn_->setAutoRaise(true);
  closeBtn_->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; }"));
  connect(closeBtn_, &QToolButton::clicked, this, &QDialog::reject);
  setStyleSheet(QStringLiteral("TChildWindow { border: 1px solid rgb(90,90,90); }"));
}

void TChildWindow::setTopTitle(const QString& text) { topTitle_->setText(text); }

QString TChildWindow::topTitle() const { return topTitle_->text(); }

void TChildWindow::showNotice(const QString& text) {
  noticeText_ = text;
  notice_->setToolTip(text);
  // An empty text hides the notice, and placeNotice then returns at once.
  notice_->setVisible(!text.isEmpty());
  placeNotice();
}

QString TChildWindow::notice() const { return noticeText_; }

void TChildWindow::placeNotice() {
  if (noticeText_.isEmpty()) return;
  // Right of the title, left of the close button; a long path loses its middle.
  const QFontMetrics fm(notice_->font());
  // Example: title advance 100 in a 400-pixel strip gives left = min(124, 200) = 124 and right =
  // 372, so the notice is 248 wide; a 300-pixel title stops at 200.
  const int left = std::min(fm.horizontalAdvance(topTitle_->text()) + 24, topTitle_->width() / 2);
  const int right = topTitle_->width() - 28;
  notice_->setGeometry(left, 0, std::max(0, right - left), topTitle_->height());
  notice_->setText(fm.elidedText(noticeText_, Qt::ElideMiddle, notice_->width()));
}

void TChildWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Closed with a notice still to read: the window under it shows it.
  if (noticeText_.isEmpty() || !parentWidget()) return;
  const QString text = noticeText_;
  // Cleared before handing on, so a second hide does not pass the same notice again.
  noticeText_.clear();
  notice_->hide();
  ShowSavedNotice(parentWidget()->window(), text);
}

void ShowSavedNotice(QWidget* near, const QString& text) {
  QWidget* w = near ? near->window() : QApplication::activeWindow();
  while (w && !w->isVisible() && w->parentWidget()) w = w->parentWidget()->window();
  if (!w) return;
  // The main window's status bar (it watches the hints of every window).
  QStatusTipEvent tip(text);
  QApplication::sendEvent(w, &tip);
  if (auto* child = qobject_cast<TChildWindow*>(w)) child->showNotice(text);
}

void TChildWindow::placeAt(int left, int top, int width, int height) {
  setGeometry(left, top, width, height - CaptionAdjust());
}

void TChildWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    // The offset from the cursor to the frame's corner keeps the grabbed point under the cursor
    // while moving.
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  }
  QDialog::mousePressEvent(event);
}

void TChildWindow::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && (event->buttons() & Qt::LeftButton)) move(event->globalPosition().toPoint() - dragOffset_);
  QDialog::mouseMoveEvent(event);
}

void TChildWindow::mouseReleaseEvent(QMouseEvent* event) {
  // Any button release ends the drag.
  dragging_ = false;
  QDialog::mouseReleaseEvent(event);
}

void TChildWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The close button stays near the right edge of the title strip.
  closeBtn_->move(width() - closeBtn_->width() - 6, 4);
  // Raised so the title label never covers it.
  closeBtn_->raise();
  placeNotice();
}
