/*
 * Shows a report form in a preview window and sends it to the printer on request. TReportView
 * paints the form scaled from millimetres to screen pixels at 96 dots per inch times its zoom, and
 * fixes its size to the scaled page. TprevUntf keeps its own copy of the form and places the view
 * in a grey scroll area under a tool row whose spin box sets the zoom. The view keeps only a
 * pointer to that copy, so the window's destructor detaches it first.
 */
#include "printing/prev_untf.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/caption_adjust.h"
#include "printing/report_render.h"
#include "widgets/hints.h"

namespace {

// About 3.78 dots per millimetre at 96 dots per inch.
constexpr double kScreenDotsPerMm = 96.0 / 25.4;

}  // namespace

TReportView::TReportView(const ReportForm& form, QWidget* parent) : QWidget(parent), form_(&form) {
  setObjectName(QStringLiteral("pageView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setZoom(100);
}

// A fixed size lets the scroll area show scroll bars once the scaled page exceeds the viewport; at
// 80 % the scale is about 3.02 dots per millimetre.
void TReportView::setZoom(int percent) {
  zoom_ = percent;
  setFixedSize(sizeHint());
  update();
}

void TReportView::detach() {
  form_ = nullptr;
  update();
}

QSize TReportView::sizeHint() const {
  const double scale = kScreenDotsPerMm * zoom_ / 100.0;
  return QSize(qRound(kPageWidthMm * scale), qRound(kPageHeightMm * scale));
}

void TReportView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // A detached view paints only the white page.
  if (!form_) return;
  const double scale = kScreenDotsPerMm * zoom_ / 100.0;
  painter.scale(scale, scale);
  PaintReportForm(painter, *form_);
}

TprevUntf::TprevUntf(const ReportForm& form, const PrinterChoice& printer, const QString& documentName, QWidget* parent)
    : TChildWindow(parent), form_(form), printer_(printer), documentName_(documentName) {
  setObjectName(QStringLiteral("TprevUntf"));
  setTopTitle(QStringLiteral("        리포트 미리보기"));
  TopTitle()->setStyleSheet(QStringLiteral("QLabel { background: rgb(13,90,132); color: white; font-weight: bold; }"));

  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolRow = new QWidget(body());
  toolRow->setObjectName(QStringLiteral("toolRow"));
  toolRow->setFixedHeight(30);
  auto* tools = new QHBoxLayout(toolRow);
  tools->setContentsMargins(8, 2, 8, 2);
  ZoomLabel = new QLabel(QStringLiteral("Zoom"), toolRow);
  ZoomSpin = new QSpinBox(toolRow);
  ZoomSpin->setObjectName(QStringLiteral("ZoomSpin"));
  ZoomSpin->setRange(40, 140);
  ZoomSpin->setSingleStep(20);
  // The value is set before the signal is connected, so the view stays at 100 % until the user
  // changes the spin box.
  ZoomSpin->setValue(80);
  PrtBtn = new QToolButton(toolRow);
  PrtBtn->setObjectName(QStringLiteral("PrtBtn"));
  PrtBtn->setText(QStringLiteral("인쇄"));
  ApplyHint(PrtBtn, QStringLiteral("인쇄"));
  ClsBtn = new QToolButton(toolRow);
  ClsBtn->setObjectName(QStringLiteral("ClsBtn"));
  ClsBtn->setText(QStringLiteral("닫기"));
  ClsBtn->setFixedSize(32, 24);
  ApplyHint(ClsBtn, QStringLiteral("닫기| 미리보기 창을 닫습니다."));
  tools->addWidget(ZoomLabel);
  tools->addWidget(ZoomSpin);
  tools->addSpacing(12);
  tools->addWidget(PrtBtn);
  tools->addStretch(1);
  // The close button is not in the row's layout: it keeps 35 pixels from
  // the right edge (resizeEvent).
  layout->addWidget(toolRow);

  pageArea = new QScrollArea(body());
  pageArea->setObjectName(QStringLiteral("pageArea"));
  pageArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The page lies on a grey desk.
  QPalette desk = pageArea->viewport()->palette();
  desk.setColor(QPalette::Window, QColor(128, 128, 128));
  pageArea->viewport()->setPalette(desk);
  pageArea->viewport()->setAutoFillBackground(true);
  // The view points at the window's copy of the form, not the caller's.
  view = new TReportView(form_, pageArea);
  pageArea->setWidget(view);
  layout->addWidget(pageArea, 1);

  connect(ZoomSpin, &QSpinBox::valueChanged, this, &TprevUntf::ZoomSpinChange);
  connect(PrtBtn, &QToolButton::clicked, this, &TprevUntf::PrtBtnClick);
  connect(ClsBtn, &QToolButton::clicked, this, &QDialog::reject);
}

// Members are destroyed before the child widgets, so the view must stop painting form_ before it
// is gone.
TprevUntf::~TprevUntf() { view->detach(); }

void TprevUntf::placeBeside(const QWidget* editor, int extraHeight) {
  // Without an editor, a fixed rectangle stands in for its frame.
  const QRect e = editor ? editor->frameGeometry() : QRect(0, 50, 680, 438);
  QRect want(e.left(), e.top() - 50, e.width() + 100, e.height() + extraHeight - CaptionAdjust());
  // Never larger than the screen's usable area, nor beyond it: the page
  // scrolls in a smaller window, the close button stays in reach.
  const QScreen* s = editor && editor->screen() ? editor->screen() : QGuiApplication::primaryScreen();
  if (s) {
    const QRect area = s->availableGeometry();
    want.setSize(want.size().boundedTo(area.size()));
    // After the size is bounded, the window is kept inside the area: with an area 1920 wide and a
    // width of 780, the left edge is at most 1140.
    want.moveLeft(std::clamp(want.left(), area.left(), area.right() + 1 - want.width()));
    want.moveTop(std::clamp(want.top(), area.top(), area.bottom() + 1 - want.height()));
  }
  setGeometry(want);
}

void TprevUntf::ZoomSpinChange(int value) {
  // Pending screen updates first, then the new zoom.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  view->setZoom(value);
}

void TprevUntf::PrtBtnClick() {
  // Keeps the window from being closed, or printed again, while SendToPrinter runs.
  closeButton()->setEnabled(false);
  toolRow->setEnabled(false);
  SendToPrinter(form_, printer_, documentName_);
  closeButton()->setEnabled(true);
  toolRow->setEnabled(true);
}

void TprevUntf::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  // The caption's close button keeps 26 pixels from the right edge. ClsBtn sits 35 pixels from the
  // window's right, in the row's coordinates, centred vertically: (30 − 24) / 2 = 3.
  closeButton()->move(width() - 26, closeButton()->y());
  closeButton()->raise();
  ClsBtn->move(toolRow->mapFrom(this, QPoint(width() - 35, 0)).x(), (toolRow->height() - ClsBtn->height()) / 2);
}
