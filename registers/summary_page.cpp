/*
 * Builds and runs the summary-by-partner page. OpenSummaryByPartner computes the figures for the
 * chosen period and scope, places a TbasUntf over the ledger and installs a TSummaryPage as page
 * 2. It then calls FormShow before the modal run and FormClose after it. FormShow copies the
 * per-partner rows into the shared dataset cDtySum and the counts into their boxes. Only the four
 * resident-number boxes are editable: each change recomputes the sales-total row, and print and
 * filing read figures(), which takes that row from the boxes as typed.
 */
#include "registers/summary_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "common/format.h"
#include "common/settings_keys.h"
#include "printing/sht3_page.h"
#include "printing/sht4_page.h"
#include "registers/bas_untf.h"
#include "registers/grid_binding.h"
#include "store/data_module.h"
#include "store/session.h"
#include "widgets/hints.h"
#include "widgets/interaction.h"

namespace {

// Index of sht2 among TbasUntf's pages, passed to both setPageWidget and setPage.
constexpr int kSummaryPage = 2;

// Thousands separators, no decimals; "0" for zero.
QString BoxText(const Money& value) { return FormatNumberText(1, value.rounded().toPlainText(), 30).trimmed(); }
QString BoxText(int value) { return BoxText(Money::FromWon(value)); }

// Reads a box back as money with any fraction dropped, so "1,234" becomes 1234 won.
Money BoxMoney(const QLineEdit* box) { return ParseAmount(box->text()).truncated(); }
int BoxCount(const QLineEdit* box) { return int(ParseAmount(box->text()).wholeWon()); }

// Read-only boxes take no focus, so Tab and Enter move only through the editable resident-number
// row.
QLineEdit* FigureBox(QWidget* parent, const char* name, bool editable, bool count) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  e->setReadOnly(!editable);
  e->setMinimumWidth(count ? 60 : 110);
  if (!editable) {
    e->setFocusPolicy(Qt::NoFocus);
  } else {
    // Counts are whole numbers; amounts whole won, also below zero.
    const QString pattern = count ? QStringLiteral("[0-9,]{0,9}") : QStringLiteral("-?[0-9,]{0,19}");
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
  }
  return e;
}

QLabel* Caption(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignCenter) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(align);
  return l;
}

// Fills one row of boxes in the order partners, documents, amount, tax. On the resident row each
// setText fires textChanged, so the totals pass through mixed values until the last box is set.
void ShowCount(QLineEdit* partners, QLineEdit* documents, QLineEdit* amount, QLineEdit* tax, const SummaryCount& c) {
  partners->setText(BoxText(c.partners));
  documents->setText(BoxText(c.documents));
  amount->setText(BoxText(c.amount));
  tax->setText(BoxText(c.tax));
}

}  // namespace

TSummaryPage::TSummaryPage(Session& session, const SummaryFigures& figures, bool filingShown, QWidget* parent)
    : QWidget(parent), session_(session), figures_(figures) {
  setObjectName(QStringLiteral("sht2"));

  // Header panel.
  nSanoHo = new QLabel(this);
  nSanoHo->setObjectName(QStringLiteral("nSanoHo"));
  QFont bold = nSanoHo->font();
  bold.setBold(true);
  nSanoHo->setFont(bold);
  fDay = new QLabel(this);
  fDay->setObjectName(QStringLiteral("fDay"));
  eDay = new QLabel(this);
  eDay->setObjectName(QStringLiteral("eDay"));
  PrtBtn2 = HintButton(this, "PrtBtn2", QStringLiteral("인쇄"), QStringLiteral("현재의 내용을 인쇄합니다."));
  SaveBtn2 = HintButton(this, "SaveBtn2", QStringLiteral("신고파일"),
                        QStringLiteral("신고파일생성|인터넷 전자신고 파일을 생성합니다."));
  SaveBtn2->setVisible(filingShown);
  dtySmbtn = HintButton(this, "dtySmbtn", QStringLiteral("홈택스"),
                        QStringLiteral("홈택스|국세청 홈택스 세무전자신고 사이트를 엽니다."));
  ClsBtn2 = HintButton(this, "ClsBtn2", QStringLiteral("닫기"), QStringLiteral("닫기|집계표를 닫습니다."));
  // At least 52 pixels, or the caption's width plus 16 when that is wider.
  for (QPushButton* b : {PrtBtn2, SaveBtn2, dtySmbtn, ClsBtn2})
    b->setFixedWidth(qMax(52, b->fontMetrics().horizontalAdvance(b->text()) + 16));

  auto* header = new QHBoxLayout;
  header->addWidget(new QLabel(QStringLiteral("제출업체:"), this));
  header->addWidget(nSanoHo);
  header->addSpacing(16);
  header->addWidget(new QLabel(QStringLiteral("거래기간"), this));
  header->addWidget(fDay);
  header->addWidget(new QLabel(QStringLiteral("~"), this));
  header->addWidget(eDay);
  header->addStretch(1);
  for (QPushButton* b : {PrtBtn2, SaveBtn2, dtySmbtn, ClsBtn2}) header->addWidget(b);

  // The figures.
  nCtm = FigureBox(this, "nCtm", false, true);
  nCunt = FigureBox(this, "nCunt", false, true);
  nMny = FigureBox(this, "nMny", false, false);
  nVAt = FigureBox(this, "nVAt", false, false);
  CtmEdt = FigureBox(this, "CtmEdt", true, true);
  CutEdt = FigureBox(this, "CutEdt", true, true);
  MnyEdt = FigureBox(this, "MnyEdt", true, false);
  VatEdt = FigureBox(this, "VatEdt", true, false);
  oCtm = FigureBox(this, "oCtm", false, true);
  oCunt = FigureBox(this, "oCunt", false, true);
  oMny = FigureBox(this, "oMny", false, false);
  oVat = FigureBox(this, "oVat", false, false);
  mCtm = FigureBox(this, "mCtm", false, true);
  mCunt = FigureBox(this, "mCunt", false, true);
  mMny = FigureBox(this, "mMny", false, false);
  mVAt = FigureBox(this, "mVAt", false, false);
  QFont totalFont = mMny->font();
  totalFont.setBold(true);
  for (QLineEdit* e : {mCtm, mCunt, mMny, mVAt}) e->setFont(totalFont);

  auto* figuresGrid = new QGridLayout;
  figuresGrid->setHorizontalSpacing(4);
  figuresGrid->setVerticalSpacing(3);
  // Row 0 heads only grid columns 3 to 5 (documents, amount, tax); the partner counts in column 2
  // have no heading.
  figuresGrid->addWidget(Caption(QStringLiteral("매수"), this), 0, 3);
  figuresGrid->addWidget(Caption(QStringLiteral("금액"), this), 0, 4);
  figuresGrid->addWidget(Caption(QStringLiteral("세액"), this), 0, 5);
  struct FigureRow {
    QString caption;
    QString side;
    QLineEdit* boxes[4];
  };
  const FigureRow rows[] = {
      {QStringLiteral("사업자발행분"), QStringLiteral("매출처"), {nCtm, nCunt, nMny, nVAt}},
      {QStringLiteral("주민번호발행"), QStringLiteral("매출처"), {CtmEdt, CutEdt, MnyEdt, VatEdt}},
      {QStringLiteral("사업자발행분"), QStringLiteral("매입처"), {oCtm, oCunt, oMny, oVat}},
      {QStringLiteral(" 매출집계>>"), QString(), {mCtm, mCunt, mMny, mVAt}},
  };
  // Each figure row goes to grid row r+1: caption in column 0, side in column 1, and the four
  // boxes in columns 2 to 5.
  for (int r = 0; r < 4; ++r) {
    figuresGrid->addWidget(Caption(rows[r].caption, this, Qt::AlignLeft | Qt::AlignVCenter), r + 1, 0);
    if (!rows[r].side.isEmpty()) figuresGrid->addWidget(Caption(rows[r].side, this), r + 1, 1);
    for (int c = 0; c < 4; ++c) figuresGrid->addWidget(rows[r].boxes[c], r + 1, c + 2);
  }
  figuresGrid->setColumnStretch(4, 1);
  figuresGrid->setColumnStretch(5, 1);

  GrdtySum = new QTableView(this);
  GrdtySum->setObjectName(QStringLiteral("GrdtySum"));
  GrdtySum->setToolTip(QStringLiteral("국세청 홈텍스 세무전자신고 합계표 ") + kHometaxAddress);
  model_ =
      BindGrid(GrdtySum, session_.module().cDtySum,
               {{QStringLiteral("sNo"), QStringLiteral("No"), 30, false, {}, true},
                {QStringLiteral("CNT"), QStringLiteral("매수"), 40, false, {}, true},
                {QStringLiteral("NBSINSNO"), QStringLiteral("사업자번호"), 95, true, QStringLiteral("123-45-67890")},
                {QStringLiteral("NSANGHO"), QStringLiteral("상    호  (법 인 명)"), 210},
                {QStringLiteral("COST"), QStringLiteral("공급가액"), 90, false, QStringLiteral("9,999,999,999"), true},
                {QStringLiteral("VAT"), QStringLiteral("세      액"), 85, false, QStringLiteral("999,999,999"), true},
                {QStringLiteral("mGbn"), QStringLiteral("구분"), 37, true}});
  // The name takes what the numbers leave of the window's width.
  GrdtySum->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 6, 6, 6);
  lay->addLayout(header);
  lay->addLayout(figuresGrid);
  lay->addWidget(GrdtySum, 1);

  // Only these four boxes are watched, and eventFilter relies on that when it tells counts from
  // amounts.
  for (QLineEdit* e : {CtmEdt, CutEdt, MnyEdt, VatEdt}) {
    e->installEventFilter(this);
    connect(e, &QLineEdit::textChanged, this, [this] { ResidentChanged(); });
  }
  connect(PrtBtn2, &QPushButton::clicked, this, [this] { PrtBtn2Click(); });
  connect(SaveBtn2, &QPushButton::clicked, this, [this] { SaveBtn2Click(); });
  connect(dtySmbtn, &QPushButton::clicked, this, [this] { dtySmbtnClick(); });
  // Closing works only when the top-level window is a QDialog; anywhere else the button does
  // nothing.
  connect(ClsBtn2, &QPushButton::clicked, this, [this] {
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->reject();
  });
}

// Must run after the page is installed and before the modal run. figures_ is fixed at
// construction, so every opening shows the computed figures again.
void TSummaryPage::FormShow() {
  nSanoHo->setText(cfg::Read(cfg::fSangho));
  fDay->setText(figures_.period.firstDay);
  eDay->setText(figures_.period.lastDay);
  Dataset* sum = session_.module().cDtySum;
  // Controls stay off while the rows are refilled, and the old rows are emptied first so rows from
  // a previous summary cannot remain. GCD, NUPTEA and NUPJONG are stored but are not among the
  // grid's columns.
  if (!sum->isOpen()) sum->createDataSet();
  sum->disableControls();
  sum->emptyDataSet();
  for (const SummaryRow& r : figures_.rows) {
    sum->appendRecord({{QStringLiteral("CNT"), r.cnt},
                       {QStringLiteral("COST"), MoneyToDouble(r.cost)},
                       {QStringLiteral("VAT"), MoneyToDouble(r.vat)},
                       {QStringLiteral("NSANGHO"), r.nsangho},
                       {QStringLiteral("NBSINSNO"), r.nbsinsno},
                       {QStringLiteral("GCD"), r.gcd},
                       {QStringLiteral("NUPTEA"), r.nuptea},
                       {QStringLiteral("NUPJONG"), r.nupjong}});
  }
  sum->first();
  sum->enableControls();
  ShowCount(nCtm, nCunt, nMny, nVAt, figures_.business);
  ShowCount(oCtm, oCunt, oMny, oVat, figures_.purchases);
  ShowCount(CtmEdt, CutEdt, MnyEdt, VatEdt, figures_.resident);
  // Called explicitly so the totals match once all resident boxes hold their final values.
  ResidentChanged();
  GrdtySum->setFocus();
}

// Empties the shared dataset after the modal run, so its rows do not outlive the page.
void TSummaryPage::FormClose() { session_.module().cDtySum->emptyDataSet(); }

// The resident row comes from parsed box text, so an amount typed with a fraction or left
// unformatted still yields whole won.
SummaryFigures TSummaryPage::figures() const {
  SummaryFigures f = figures_;
  f.resident = SummaryCount{BoxCount(CtmEdt), BoxCount(CutEdt), BoxMoney(MnyEdt), BoxMoney(VatEdt)};
  return f;
}

void TSummaryPage::ResidentChanged() {
  // Whatever salesTotal derives from the figures with the typed resident row goes into the bold
  // total boxes.
  const SummaryCount total = figures().salesTotal();
  ShowCount(mCtm, mCunt, mMny, mVAt, total);
}

void TSummaryPage::PrtBtn2Click() { OpenSummaryPrintDialog(session_, window(), figures()); }

void TSummaryPage::SaveBtn2Click() { OpenFilingFileDialog(window(), figures()); }

void TSummaryPage::dtySmbtnClick() { Ui().openUrl(QUrl(kHometaxAddress)); }

bool TSummaryPage::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  // Leaving a box normalises its text, for example "1234567" to "1,234,567". The resulting
  // textChanged recomputes the totals again, and the event still goes on to the base class.
  if (box && event->type() == QEvent::FocusOut) {
    // Leaving a box shows its value as the other boxes show theirs.
    const bool count = box == CtmEdt || box == CutEdt;
    box->setText(count ? BoxText(BoxCount(box)) : BoxText(BoxMoney(box)));
  }
  if (box && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter on a non-zero amount sets the tax to one tenth in Money's fixed-point scale,
      // truncated: 1,234,567 gives 123,456. A zero amount leaves the typed tax alone.
      if (box == MnyEdt && !BoxMoney(MnyEdt).isZero())
        VatEdt->setText(BoxText(BoxMoney(MnyEdt).times(Money::FromRaw(Money::kScale / 10)).truncated()));
      // Enter moves count, documents, amount, tax and then the grid. The key is consumed, so it
      // reaches neither the box nor the window.
      QWidget* next = box == CtmEdt   ? static_cast<QWidget*>(CutEdt)
                      : box == CutEdt ? static_cast<QWidget*>(MnyEdt)
                      : box == MnyEdt ? static_cast<QWidget*>(VatEdt)
                                      : static_cast<QWidget*>(GrdtySum);
      next->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool OpenSummaryByPartner(Session& session, QWidget* ledger, int year, int periodItem, const QString& ledgerFilter) {
  SummaryPeriod period;
  // An invalid period or a closed connection returns false with no message; only a database error
  // is reported.
  if (!SummaryPeriodOf(year, periodItem, &period)) return false;
  if (!session.module().isConnected()) return false;
  SummaryFigures figures;
  try {
    figures =
        ComputeSummaryFigures(session.books(), session.supplierHcd(), period, SummaryScopeOfLedgerFilter(ledgerFilter));
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return false;
  }
  TbasUntf w(session, ledger);
  // Without a ledger, an 800-pixel-wide area at the origin is assumed. The page's right edge then
  // lies 2 pixels inside the ledger's: a ledger at x 100 and 800 wide puts the page at x 278, 620
  // wide.
  const QRect g = ledger ? ledger->frameGeometry() : QRect(0, 0, 800, 689);
  w.placeAt(g.left() + g.width() - 622, g.top() + 15, 620, 646);
  w.setTopTitle(QStringLiteral("     ") + SummaryWindowTitle(period));
  // The filing button appears only when the ledger's filter covers both directions.
  const bool filingShown = SummaryScopeOfLedgerFilter(ledgerFilter) == SummaryScope::Both;
  auto* page = new TSummaryPage(session, figures, filingShown);
  w.setPageWidget(kSummaryPage, page);
  w.setPage(kSummaryPage);
  // FormShow runs after setPage so the rows and boxes are filled before the page is shown.
  // FormClose runs once runModal has returned.
  page->FormShow();
  runModal(&w);
  page->FormClose();
  return true;
}
