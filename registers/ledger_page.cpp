/*
 * Lists the stored tax invoices or statements of one kind for the chosen supplier, document
 * filter, year and period, sorted by a chosen key, with sales, purchase and tax-free totals below
 * the grid. Each change of a selection control builds a LedgerSelection, and RunLedger reopens the
 * session's shared dataset with LedgerSql, then refreshes the period labels, the summary button
 * and the totals. The command handlers open the document editor, delete, export, print, mail,
 * archive or summarise; after adding, deleting and the e-tax selection the page re-queries and
 * reselects a row by its FCD. quiet_ holds back re-runs while controls are set in code; FormShow
 * fills the page and FormClose closes the dataset. The editor and the e-tax selection are
 * process-wide hooks installed through SetDocumentEditor and SetEtaxSelection.
 */
#include "registers/ledger_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/caption_adjust.h"
#include "common/periods.h"
#include "common/today.h"
#include "printing/archive_run.h"
#include "printing/document_mail.h"
#include "printing/sht6_page.h"
#include "registers/grid_binding.h"
#include "registers/list_prints.h"
#include "registers/list_workbooks.h"
#include "registers/sub_untf.h"
#include "registers/summary_page.h"
#include "registers/supplier_choice.h"
#include "store/data_module.h"
#include "store/session.h"
#include "widgets/components_loader.h"
#include "widgets/hints.h"
#include "widgets/interaction.h"
#include "widgets/list_only_combo.h"
#include "widgets/wait_cursor.h"
#include "widgets/web_help.h"

namespace {
// Function-local static holding the e-tax selection hook; it stays empty until SetEtaxSelection
// installs one.
EtaxSelection& installedEtaxSelection() {
  static EtaxSelection selection;
  return selection;
}

// Holds the document editor hook; while it is empty, openEditor opens nothing and only returns the
// row to select.
DocumentEditorOpener& installedDocumentEditor() {
  static DocumentEditorOpener opener;
  return opener;
}

const QString kFcd = QStringLiteral("FCD");

// Names the label and returns it, so creating and naming fit in one expression.
QLabel* named(QLabel* l, const char* name) {
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

// The ledger rows live in the session's data module, not in the page; every handler reaches them
// through here.
Dataset* TLedgerPage::ledgerQ() const { return session_.module().TDtyBilFt; }

// Gives an empty key when the dataset is closed or has no current row; RefreshAndSelect then
// re-queries without locating a row.
QString TLedgerPage::currentFcd() const {
  Dataset* q = ledgerQ();
  if (!q->isOpen() || q->currentRow() < 0) return {};
  return q->text(kFcd);
}

// Runs a single-value query. A database error is shown to the user and yields an empty text, which
// the period helpers then receive as the latest day.
QString TLedgerPage::scalarText(const SqlText& s) const {
  try {
    return session_.books().scalar(s.text(), s.params).toString();
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return {};
  }
}

TLedgerPage::TLedgerPage(Session& session, DocumentKind kind, QWidget* parent)
    : QWidget(parent),
      session_(session),
      kind_(kind == DocumentKind::Statement ? DocumentKind::Statement : DocumentKind::TaxInvoice) {
  setObjectName(QStringLiteral("sht1"));
  // The order matters: the widgets must exist before layOut places them, setUpGrid fills DutyFGrd
  // and connectHandlers wires them.
  buildSelectionControls();
  buildButtonsGridAndTotals();
  layOut();
  setUpGrid();
  connectHandlers();
}

// The supplier choice, the document filter, year and period, the sort key.
void TLedgerPage::buildSelectionControls() {
  TagMege = named(new QLabel(this), "TagMege");
  QFont big = TagMege->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 3);
  TagMege->setFont(big);
  TagMege->setStyleSheet(QStringLiteral("color: #000080"));
  ShoLabe = named(new QLabel(QStringLiteral("사용업체"), this), "ShoLabe");
  slectSanoHo = new QComboBox(this);
  slectSanoHo->setObjectName(QStringLiteral("slectSanoHo"));
  slectSanoHo->setMinimumWidth(150);
  MakeListOnly(slectSanoHo);  // the supplier is chosen from the list

  TagetTg = named(new QLabel(QStringLiteral("구분:"), this), "TagetTg");
  CmGbn = new QComboBox(this);
  CmGbn->setObjectName(QStringLiteral("CmGbn"));
  CmGbn->addItems(LedgerFilterTexts());
  YerEdit = new QSpinBox(this);
  YerEdit->setObjectName(QStringLiteral("YerEdit"));
  // The year box keeps four-digit years; it starts on today's year until FormShow sets the period.
  YerEdit->setRange(1900, 9999);
  YerEdit->setValue(Today().year());
  yearUnit_ = new QLabel(QStringLiteral("년"), this);
  gCombo = new QComboBox(this);
  gCombo->setObjectName(QStringLiteral("gCombo"));
  gCombo->addItems(PeriodItemTexts());
  // Shows every period item without a scroll bar.
  gCombo->setMaxVisibleItems(kPeriodItemCount);
  AddLabel = named(new QLabel(this), "AddLabel");
  Gigan = named(new QLabel(this), "Gigan");
  Gigan->setMinimumWidth(100);
  IndexCmbo = new QComboBox(this);
  IndexCmbo->setObjectName(QStringLiteral("IndexCmbo"));
  IndexCmbo->addItems(LedgerSortTexts());
  indexDec = new QCheckBox(QStringLiteral("내림순정렬"), this);
  indexDec->setObjectName(QStringLiteral("indexDec"));
  indexDec->setChecked(true);
  Cmbofix = new QCheckBox(QStringLiteral("자료입력 동안 기간고정"), this);
  Cmbofix->setObjectName(QStringLiteral("Cmbofix"));
  CountLabel = named(new QLabel(this), "CountLabel");
  // Click focus only, so keyboard focus is not drawn away from the grid, which RunLedger focuses
  // after each query.
  for (QWidget* w : {static_cast<QWidget*>(CmGbn), static_cast<QWidget*>(YerEdit), static_cast<QWidget*>(gCombo),
                     static_cast<QWidget*>(IndexCmbo), static_cast<QWidget*>(indexDec), static_cast<QWidget*>(Cmbofix),
                     static_cast<QWidget*>(slectSanoHo)})
    w->setFocusPolicy(Qt::ClickFocus);
}

// The command buttons, the navigation buttons, the grid and the totals.
void TLedgerPage::buildButtonsGridAndTotals() {
  AppBtn = HintButton(this, "AppBtn", QStringLiteral("등록"),
                      QStringLiteral("등록|새로운 자료를 등록합니다. 기능키 F2와 같습니다."));
  DtEdit = HintButton(this, "DtEdit", QStringLiteral("수정"),
                      QStringLiteral("수정|등록되어 있는 자료의 내용을 수정합니다. 기능키 F3과 같습니다."));
  DelBtn = HintButton(this, "DelBtn", QStringLiteral("삭제"),
                      QStringLiteral("삭제|자료를 삭제하는 버튼으로서 기능키 Del과 같습니다."));
  ExlBtn1 =
      HintButton(this, "ExlBtn1", QStringLiteral("엑셀"), QStringLiteral("엑셀전송|자료를 엑셀파일로 전송합니다."));
  PrtBtn1 = HintButton(this, "PrtBtn1", QStringLiteral("인쇄"), QStringLiteral("인쇄|거래처 자료를 인쇄합니다."));
  MailBtn1 = HintButton(this, "MailBtn1", kMailButtonText,
                        QStringLiteral("메일보내기|선택한 자료를 PDF 파일로 만들어 메일에 첨부합니다."));
  pdfBtn = HintButton(this, "pdfBtn", QStringLiteral("PDF보관"),
                      QStringLiteral("PDF보관|목록의 문서를 각각의 양식으로 한 PDF 파일에 보관합니다."));
  etaxBtn = HintButton(this, "etaxBtn", QStringLiteral("e-세로"),
                       QStringLiteral("e-세로|전자세금계산서 업로드 자료를 만듭니다."));
  dtySmbtn =
      HintButton(this, "dtySmbtn", QStringLiteral("집계표"), QStringLiteral("집계표|세금계산서 자료를 집계합니다."));
  // The button is enabled only if a hook was installed before this page was built; installing one
  // later leaves existing pages as they are.
  etaxBtn->setEnabled(bool(installedEtaxSelection()));
  // The e-tax button and the tax-free panel exist for tax invoices only.
  etaxBtn->setVisible(kind_ == DocumentKind::TaxInvoice);
  // Hidden until periodChanged finds a period item in the quarter range.
  dtySmbtn->setVisible(false);

  NavFirst = NavButton(this, "NavFirst", Qt::UpArrow, QStringLiteral("처음"));
  NavPrior = NavButton(this, "NavPrior", Qt::LeftArrow, QStringLiteral("이전"));
  NavNext = NavButton(this, "NavNext", Qt::RightArrow, QStringLiteral("다음"));
  NavLast = NavButton(this, "NavLast", Qt::DownArrow, QStringLiteral("마지막"));

  DutyFGrd = new QTableView(this);
  DutyFGrd->setObjectName(QStringLiteral("DutyFGrd"));
  DutyFGrd->setToolTip(QStringLiteral("자료등록 F2/ 자료수정 F3 또는 Enter 또는 DblClick/ 자료삭제 Delete/ Help F1"));
  // Lets eventFilter see the grid's key presses before the grid handles them.
  DutyFGrd->installEventFilter(this);

  // Bottom panel: hint and totals.
  BtmsPnl = new QWidget(this);
  BtmsPnl->setObjectName(QStringLiteral("BtmsPnl"));
  // vMny belongs to BtmsPnl, the tax-free panel, which is hidden for statements; the other totals
  // sit on the page itself.
  vMny = AmountBox(BtmsPnl, "vMny", "9,999,999,999");
  pMny = AmountBox(this, "pMny", "9,999,999,999");
  pVat = AmountBox(this, "pVat", "999,999,999");
  mMny = AmountBox(this, "mMny", "9,999,999,999");
  mVat = AmountBox(this, "mVat", "999,999,999");
  pmCal = AmountBox(this, "pmCal", "9,999,999,999");
  auto* taxFree = new QHBoxLayout(BtmsPnl);
  taxFree->setContentsMargins(0, 0, 0, 0);
  taxFree->setSpacing(3);
  taxFree->addWidget(new QLabel(QStringLiteral("면세:"), BtmsPnl));
  taxFree->addWidget(vMny);
  BtmsPnl->setVisible(kind_ == DocumentKind::TaxInvoice);
}

void TLedgerPage::layOut() {
  // Each button is as wide as its text plus 14 pixels, never narrower than 44; a text 60 pixels
  // wide gives 74.
  for (QPushButton* b : {AppBtn, DtEdit, DelBtn, ExlBtn1, PrtBtn1, MailBtn1, pdfBtn, etaxBtn, dtySmbtn})
    b->setFixedWidth(qMax(44, b->fontMetrics().horizontalAdvance(b->text()) + 14));
  auto* row1 = new QHBoxLayout;
  row1->addWidget(TagMege);
  row1->addSpacing(12);
  row1->addWidget(ShoLabe);
  row1->addWidget(slectSanoHo);
  row1->addStretch(1);
  row1->addWidget(IndexCmbo);
  row1->addWidget(indexDec);
  row1->addSpacing(8);
  row1->addWidget(Cmbofix);
  row1->addSpacing(8);
  for (QToolButton* b : {NavFirst, NavPrior, NavNext, NavLast}) row1->addWidget(b);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(TagetTg);
  row2->addWidget(CmGbn);
  row2->addWidget(YerEdit);
  row2->addWidget(yearUnit_);
  row2->addWidget(gCombo);
  row2->addWidget(AddLabel);
  row2->addWidget(Gigan);
  row2->addWidget(CountLabel);
  row2->addStretch(1);
  for (QPushButton* b : {AppBtn, DtEdit, DelBtn, ExlBtn1, PrtBtn1, MailBtn1, pdfBtn, etaxBtn, dtySmbtn})
    row2->addWidget(b);
  // The footer carries the key hint, the tax-free panel and three labelled groups of totals:
  // sales, purchases and their difference.
  QHBoxLayout* bottom = TotalsFooter(this, QStringLiteral("등록 F2/수정 F3"), BtmsPnl,
                                     {{QStringLiteral("매출:"), {pMny, pVat}},
                                      {QStringLiteral("매입:"), {mMny, mVat}},
                                      {QStringLiteral("차감:"), {pmCal}}});
  bottom->setSpacing(3);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->addLayout(row1);
  lay->addLayout(row2);
  lay->addWidget(DutyFGrd, 1);
  lay->addLayout(bottom);
}

void TLedgerPage::setUpGrid() {
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  struct Col {
    const char* field;
    QString title;
    int width;
    Qt::Alignment align;
  };
  // The field names are the dataset's columns. Index 2, ETC, is the contents column that gives
  // room back to the others below.
  const QList<Col> cols = {
      {"gTg", QStringLiteral("구분"), 30, Qt::AlignCenter}, {"MDAY", QStringLiteral("작성일자"), 68, Qt::AlignCenter},
      {"ETC", QStringLiteral("내          용"), 208, left}, {"NSANGHO", QStringLiteral("상     호      명"), 178, left},
      {"COST", QStringLiteral("금    액"), 85, right},      {"VAT", QStringLiteral("세   액"), 64, right},
      {"mSumMny", QStringLiteral("합    계"), 85, right},   {"mTg", QStringLiteral("▣"), 20, Qt::AlignCenter},
      {"mTax", QStringLiteral("ⓔ"), 20, Qt::AlignCenter}};
  QList<DatasetModel::Column> modelCols;
  for (const Col& c : cols) modelCols.append({QString::fromLatin1(c.field), c.title, c.align});
  Dataset* q = ledgerQ();
  // Sales rows pale violet, the others pale blue.
  model_ = new RowColourModel(
      q, modelCols,
      [](const Dataset& d, int row) {
        // A row counts as sales when its GCD equals the Sales trade direction.
        const bool sales = d.value(row, QStringLiteral("GCD")).toInt() == int(TradeDirection::Sales);
        return QVariant(sales ? QColor(0xF9, 0xED, 0xFA) : QColor(0xF0, 0xF4, 0xFD));
      },
      DutyFGrd);
  DutyFGrd->setModel(model_);
  // The widths as designed, widened where this font needs more room for a
  // date or an amount; the contents column gives the room back (and the few
  // pixels this style's grid frame takes more), so no column is cut off.
  QList<int> widths;
  const QFontMetrics fm(DutyFGrd->font());
  const QHash<QString, QString> samples = {{QStringLiteral("MDAY"), QStringLiteral("2024.12.31")},
                                           {QStringLiteral("COST"), QStringLiteral("999,999,999")},
                                           {QStringLiteral("VAT"), QStringLiteral("99,999,999")},
                                           {QStringLiteral("mSumMny"), QStringLiteral("9,999,999,999")}};
  // extra sums how many pixels the measured columns grew beyond their designed widths.
  int extra = 0;
  for (const Col& c : cols) {
    const QString sample = samples.value(QString::fromLatin1(c.field));
    // Columns without a sample keep their designed width; the others take the larger of it and the
    // sample's width plus 10. If "9,999,999,999" measures 90 pixels, mSumMny grows from 85 to 100
    // and extra gains 15.
    const int w = sample.isEmpty() ? c.width : qMax(c.width, fm.horizontalAdvance(sample) + 10);
    extra += w - c.width;
    widths.append(w);
  }
  // The contents column gives back extra plus 12 pixels but never shrinks below 120; with extra 15
  // its 208 pixels become 181.
  widths[2] = qMax(120, widths[2] - extra - 12);
  for (int i = 0; i < widths.size(); ++i) DutyFGrd->setColumnWidth(i, widths.at(i));
  SetRowSelectLook(DutyFGrd);
  FollowDatasetRow(DutyFGrd, q);
}

void TLedgerPage::connectHandlers() {
  // Skipped while quiet_ is set, so code that sets several controls runs a single query
  // afterwards.
  auto rerun = [this] {
    if (!quiet_) RunLedger();
  };
  connect(CmGbn, &QComboBox::currentIndexChanged, this, rerun);
  connect(YerEdit, &QSpinBox::valueChanged, this, rerun);
  connect(gCombo, &QComboBox::currentIndexChanged, this, rerun);
  connect(IndexCmbo, &QComboBox::currentIndexChanged, this, rerun);
  connect(indexDec, &QCheckBox::toggled, this, rerun);
  // activated fires on the user's choice only. It switches the session's supplier and reruns
  // whatever quiet_ holds.
  connect(slectSanoHo, &QComboBox::activated, this, [this] {
    SelectSupplierByName(session_, slectSanoHo->currentText());
    RunLedger();
  });
  connect(AppBtn, &QPushButton::clicked, this, [this] { AppBtnClick(); });
  connect(DtEdit, &QPushButton::clicked, this, [this] { DtEditClick(); });
  connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
  connect(ExlBtn1, &QPushButton::clicked, this, [this] { ExlBtn1Click(); });
  connect(PrtBtn1, &QPushButton::clicked, this, [this] { PrtBtn1Click(); });
  connect(MailBtn1, &QPushButton::clicked, this, [this] { MailBtn1Click(); });
  connect(pdfBtn, &QPushButton::clicked, this, [this] { pdfBtnClick(); });
  connect(dtySmbtn, &QPushButton::clicked, this, [this] { dtySmbtnClick(); });
  connect(etaxBtn, &QPushButton::clicked, this, [this] { etaxBtnClick(); });
  connect(DutyFGrd, &QTableView::doubleClicked, this, [this] { DtEditClick(); });
  // The navigation buttons move the dataset's current row; the grid's selection is tied to it by
  // FollowDatasetRow.
  connect(NavFirst, &QToolButton::clicked, this, [this] { ledgerQ()->first(); });
  connect(NavPrior, &QToolButton::clicked, this, [this] { ledgerQ()->prior(); });
  connect(NavNext, &QToolButton::clicked, this, [this] { ledgerQ()->next(); });
  connect(NavLast, &QToolButton::clicked, this, [this] { ledgerQ()->last(); });
}

// A period is the year plus the index of the period item; the period helpers decide what each
// index covers.
LedgerPeriod TLedgerPage::period() const { return {YerEdit->value(), gCombo->currentIndex()}; }

void TLedgerPage::setPeriod(const LedgerPeriod& p) {
  // Restores the earlier quiet_ instead of clearing it, so FormShow, which already set it, still
  // gets no re-run from here.
  const bool was = quiet_;
  quiet_ = true;
  YerEdit->setValue(p.year);
  gCombo->setCurrentIndex(p.item);
  quiet_ = was;
}

LedgerSelection TLedgerPage::selection() const {
  LedgerSelection s;
  s.kind = kind_;
  // Without the drop-down (a single supplier) every supplier's documents show.
  s.hcd = slectSanoHo->isHidden() ? 0 : session_.supplierHcd();
  s.filter = CmGbn->currentText();
  s.period = period();
  s.sortKey = IndexCmbo->currentText();
  s.descending = indexDec->isChecked();
  return s;
}

// quiet_ stays set while the supplier choice and the period are filled in, so the single RunLedger
// at the end is the only query.
void TLedgerPage::FormShow() {
  quiet_ = true;
  OpenSupplierChoice(session_, slectSanoHo, ShoLabe);
  const QDate today = Today();
  // The latest day is bounded by this month's end as text: on 2024.05.10 the bound is "2024.05" +
  // ".31", giving "2024.05.31".
  const QString latest = scalarText(LatestDocumentDaySql(
      kind_, session_.supplierHcd(), today.toString(QStringLiteral("yyyy.MM")) + QStringLiteral(".31")));
  setPeriod(InitialLedgerPeriod(latest, today));
  // Each opening starts on the first sort key.
  IndexCmbo->setCurrentIndex(0);
  quiet_ = false;
  RunLedger();
}

void TLedgerPage::FormClose() {
  ledgerQ()->close();
  CloseSupplierChoice(session_);
}

// Rebuilds the query from the current controls, then updates the period labels, the summary
// button's visibility and the totals, and returns focus to the grid.
void TLedgerPage::RunLedger() {
  const SqlText s = LedgerSql(selection());
  Dataset* q = ledgerQ();
  ReopenWith(q, s);
  periodChanged();
  showTotals();
  DutyFGrd->setFocus();
}

// Re-queries; only when a key is given and rows came back does it go to the first row and search
// forward for that FCD.
void TLedgerPage::RefreshAndSelect(const QString& fcd) {
  RunLedger();
  Dataset* q = ledgerQ();
  if (!fcd.isEmpty() && q->isOpen() && !q->isEmpty()) {
    q->first();
    LocateByText(q, kFcd, fcd);
  }
}

// Unless Cmbofix is checked, the period follows the latest stored day, here without an upper
// bound, before the page re-queries and reselects.
void TLedgerPage::PeriodFollowUp(const QString& fcd) {
  if (!Cmbofix->isChecked()) {
    const QString latest = scalarText(LatestDocumentDaySql(kind_, session_.supplierHcd(), QString()));
    setPeriod(FollowUpLedgerPeriod(period(), latest, Today()));
  }
  RefreshAndSelect(fcd);
}

void TLedgerPage::periodChanged() {
  const int item = gCombo->currentIndex();
  AddLabel->setText(PeriodUnitLabel(item));
  Gigan->setText(PeriodRangeLabel(item));
  // The summary button shows for tax invoices whose period item lies from kFirstQuarterItem up to,
  // but not including, kYearItem.
  dtySmbtn->setVisible(kind_ == DocumentKind::TaxInvoice && item >= kFirstQuarterItem && item < kYearItem);
}

void TLedgerPage::showTotals() {
  // The totals are kept in totals_ as numbers; only their formatted texts go to the boxes.
  totals_ = ComputeLedgerTotals(*ledgerQ());
  const LedgerTotalTexts t = FormatLedgerTotals(totals_, kind_);
  const QFont base = font();
  ShowAmountText(vMny, t.vMny, base);
  ShowAmountText(pMny, t.pMny, base);
  ShowAmountText(pVat, t.pVat, base);
  ShowAmountText(mMny, t.mMny, base);
  ShowAmountText(mVat, t.mVat, base);
  ShowAmountText(pmCal, t.pmCal, base);
  CountLabel->setText(t.count);
}

// fcd 0 opens a new document and a non-empty file opens that file. The stored callback overwrites
// returnFcd with the stored key, so a store made during the call decides which row is returned for
// selection.
QString TLedgerPage::openEditor(int fcd, const QString& file) {
  // The row to select once the editor has closed: the stored document, else
  // the row the editor was opened from.
  QString returnFcd = fcd > 0 ? QString::number(fcd) : currentFcd();
  const DocumentEditorOpener opener = installedDocumentEditor();
  if (!opener) return returnFcd;
  DocumentEditorEvents events;
  events.stored = [this, fcd, &returnFcd](int stored) {
    returnFcd = QString::number(stored);
    // A ledger that opened a stored document shows the stored row at once.
    if (fcd > 0) RefreshAndSelect(returnFcd);
  };
  events.storeFailed = [this, fcd] {
    // The failed write is followed by a re-query, as after any write.
    if (fcd > 0) RefreshAndSelect(QString::number(fcd));
  };
  // A partner registered from the editor re-queries the ledger and keeps the current row.
  events.partnerRegistered = [this] { RefreshAndSelect(currentFcd()); };
  // The editor gets the top-level window, the page's kind, the key and the file.
  opener(session_, {window(), kind_, fcd, file}, events);
  return returnFcd;
}

void TLedgerPage::AppBtnClick() {
  // A new document is found by the period follow-up once the editor has
  // closed; closing it without storing keeps the selected row.
  PeriodFollowUp(openEditor(0));
}

// Opening a file behaves like F2: the period follow-up runs once the editor returns.
void TLedgerPage::OpenFileInEditor(const QString& path) { PeriodFollowUp(openEditor(0, path)); }

// Editing needs a current row; the re-query after a store comes from the editor callbacks, not
// from here.
void TLedgerPage::DtEditClick() {
  Dataset* q = ledgerQ();
  if (!q->isOpen() || q->isEmpty() || q->currentRow() < 0) return;
  openEditor(q->value(kFcd).toInt());
}

void TLedgerPage::DelBtnClick() {
  Dataset* q = ledgerQ();
  if (!q->isOpen() || q->isEmpty() || q->currentRow() < 0) return;
  Beep();
  if (!AskYesNo(kAskDeleteDocument)) return;
  const QString fcd = q->text(kFcd);
  // The neighbour is taken before the delete, because once the row is gone the re-query can no
  // longer find it.
  const QString neighbour = LedgerNeighbourFcd(*q, q->currentRow());
  // A failed delete leaves the document; it stays selected.
  const bool deleted = Reported(Waiting(ExecuteWrites, LedgerDeleteSteps(fcd.toInt()), WriteKind::Delete));
  // A successful delete selects the neighbour; a failed one reselects the same document.
  PeriodFollowUp(deleted ? neighbour : fcd);
}

// The list's name, used as the kind of the Excel export from the button and from Alt+E.
QString TLedgerPage::listKind() const {
  return kind_ == DocumentKind::Statement ? QStringLiteral("거래명세서목록") : QStringLiteral("세금계산서목록");
}

void TLedgerPage::ExlBtn1Click() {
  // The window's top title is used only when the page sits in a TChildWindow; otherwise the title
  // part is empty.
  const auto* frame = qobject_cast<const TChildWindow*>(window());
  const QString title = LedgerListTitle(frame ? frame->topTitle() : QString(), CmGbn->currentText(), YerEdit->value(),
                                        gCombo->currentText(), AddLabel->text(), Gigan->text());
  ExportLedgerList(*ledgerQ(), title, listKind());
}

void TLedgerPage::PrtBtn1Click() {
  Dataset* q = ledgerQ();
  // The printed totals are taken from the boxes' texts, so the print matches the screen; the
  // tax-free amount is printed for tax invoices only.
  if (!q->isOpen() || q->isEmpty()) return;
  DocumentListPrint list;
  list.title = DocumentListTitle(YerEdit->value(), gCombo->currentIndex(), TagMege->text());
  list.filterLine = DocumentListFilterLine(CmGbn->currentText(), Gigan->text(), CountLabel->text());
  const bool invoices = kind_ == DocumentKind::TaxInvoice;
  list.totalLabel = DocumentListTotalLabel(invoices);
  list.taxFree = invoices ? vMny->text() : QString();
  list.salesAmount = pMny->text();
  list.salesTax = pVat->text();
  list.purchaseAmount = mMny->text();
  list.purchaseTax = mVat->text();
  list.difference = pmCal->text();
  list.rows = DocumentListRowsOf(*q);
  OpenListPrintDialog(session_, window(), list);
}

void TLedgerPage::MailBtn1Click() {
  Dataset* q = ledgerQ();
  // Mails the current row's document; nothing happens without a current row.
  if (!q->isOpen() || q->isEmpty() || q->currentRow() < 0) return;
  SendStoredDocumentByMail(session_, q->value(kFcd).toInt(), kind_);
}

void TLedgerPage::pdfBtnClick() {
  Dataset* q = ledgerQ();
  if (!q->isOpen() || q->isEmpty()) return;
  // The archive request carries the FCD keys of every row of the dataset, with the year, the
  // period item and the filter.
  RunPeriodArchive(session_, window(),
                   LedgerArchiveRequest(kind_, YerEdit->value(), gCombo->currentIndex(), CmGbn->currentText(),
                                        DatasetKeys(q, QStringLiteral("FCD"))));
}

void TLedgerPage::dtySmbtnClick() {
  Dataset* q = ledgerQ();
  if (!q->isOpen() || q->isEmpty()) return;
  OpenSummaryByPartner(session_, window(), YerEdit->value(), gCombo->currentIndex(), CmGbn->currentText());
}

void TLedgerPage::etaxBtnClick() {
  Dataset* q = ledgerQ();
  const EtaxSelection selection = installedEtaxSelection();
  // Needs an installed hook and at least one row.
  if (!selection || !q->isOpen() || q->isEmpty()) return;
  // The selection changes documents' marks: the ledger shows them afterwards
  // and keeps its row.
  const QString returnFcd = currentFcd();
  selection(session_, window());
  RefreshAndSelect(returnFcd);
}

// Each kind has its own help page.
QString LedgerHelpPage(DocumentKind kind) {
  return kind == DocumentKind::TaxInvoice ? QStringLiteral("dutys01.htm") : QStringLiteral("dutyg01.htm");
}

void TLedgerPage::HelpKey() { ShowContextHelp(LedgerHelpPage(kind_)); }

// In the grid, Return, Enter and F3 edit, F2 adds and Delete deletes; Alt+C opens the calculator
// and Alt+E exports the grid. Every other key goes on to the grid.
bool TLedgerPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DutyFGrd && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool alt = key->modifiers() & Qt::AltModifier;
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_F3: DtEditClick(); return true;
      case Qt::Key_F2: AppBtnClick(); return true;
      case Qt::Key_Delete: DelBtnClick(); return true;
      // Insert is swallowed so the grid does nothing with it.
      case Qt::Key_Insert: return true;
      case Qt::Key_C:
        if (alt) {
          ShowCalculator();
          return true;
        }
        break;
      case Qt::Key_E:
        if (alt) {
          ExportGridToExcel(DutyFGrd, listKind());
          return true;
        }
        break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

TLedgerPage* PrepareDocumentLedger(Session& session, TsubUntf& w, QWidget* main, DocumentKind kind) {
  // With no main window the placement uses an 800 by 689 frame at the origin, giving a window 796
  // wide and 659 high.
  const QRect g = main ? main->frameGeometry() : QRect(0, 0, 800, 689);
  // The window sits 2 pixels in from the main frame's sides and 30 below its top, corrected by the
  // caption adjustment.
  w.placeAt(g.left() + 2, g.top() - CaptionAdjust() + 30, g.width() - 4, g.height() - 30);
  auto* page = new TLedgerPage(session, kind);
  page->TagMege->setText(page->kind() == DocumentKind::Statement ? QStringLiteral("거래명세서 ")
                                                                 : QStringLiteral("세금계산서 "));
  w.setTopTitle(QStringLiteral("     ") + (page->kind() == DocumentKind::Statement
                                               ? QStringLiteral("거래명세서발행 ")
                                               : QStringLiteral("세금계산서발행 ")));
  // The ledger is page 1 of the window; the help key on that page opens the ledger's help.
  w.setPageWidget(1, page);
  // The hidden partner list does not widen the window.
  w.partnerList()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  w.setPageHelp(1, [page] { page->HelpKey(); });
  w.setPage(1);
  // FormShow runs once the page is current, which fills the controls and runs the first query.
  page->FormShow();
  return page;
}

void OpenDocumentLedger(Session& session, QWidget* main, DocumentKind kind, const QString& file) {
  TsubUntf w(session, main);
  TLedgerPage* page = PrepareDocumentLedger(session, w, main, kind);
  // The editor runs from the ledger's own modal loop, as after F2.
  if (!file.isEmpty()) QTimer::singleShot(0, page, [page, file] { page->OpenFileInEditor(file); });
  runModal(&w);
  // After the modal window closes, the ledger dataset is closed and the supplier choice released.
  page->FormClose();
}

// The e-tax hook is read when a page is built and again at each click.
void SetEtaxSelection(EtaxSelection selection) { installedEtaxSelection() = std::move(selection); }

// The editor hook is read each time openEditor runs, so it takes effect on the next open.
void SetDocumentEditor(DocumentEditorOpener opener) { installedDocumentEditor() = std::move(opener); }

void ConnectLedgerWindows(Session& session, QWidget* mainWindow, QAction* taxMenu, QAction* statementMenu,
                          QAbstractButton* taxBtn, QAbstractButton* stmtBtn) {
  // QPointer turns into null once the main window is deleted, and PrepareDocumentLedger then uses
  // its default frame.
  QPointer<QWidget> main(mainWindow);
  // Missing actions and buttons are skipped. The connected lambdas hold the session by reference,
  // so it must outlive the main window, which is the connections' context.
  auto wire = [&](QAction* a, DocumentKind kind) {
    if (a)
      QObject::connect(a, &QAction::triggered, mainWindow,
                       [&session, main, kind] { OpenDocumentLedger(session, main, kind); });
  };
  auto wireBtn = [&](QAbstractButton* b, DocumentKind kind) {
    if (b)
      QObject::connect(b, &QAbstractButton::clicked, mainWindow,
                       [&session, main, kind] { OpenDocumentLedger(session, main, kind); });
  };
  wire(taxMenu, DocumentKind::TaxInvoice);
  wire(statementMenu, DocumentKind::Statement);
  wireBtn(taxBtn, DocumentKind::TaxInvoice);
  wireBtn(stmtBtn, DocumentKind::Statement);
}
