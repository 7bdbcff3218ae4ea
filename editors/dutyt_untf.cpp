/*
 * Builds the editor window's controls at fixed pixel positions and places the window over its
 * parent when it opens. The constructor settles the page, the store mode and the stored document
 * number. It then builds the toolbar, the second row, the two party blocks and both sheets, and
 * only after that wires bindings, field handlers and commands. syncing_ stays set for the whole
 * construction, so no handler acts on the controls' initial states. Both sheets always exist; a
 * stacked widget shows the tax invoice sheet or the statement sheet by page. Open centres the
 * window and runs it modally.
 */
#include "editors/dutyt_untf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>

#include "editors/dutyt_parts.h"
#include "editors/editor_toolbar.h"
#include "widgets/byte_limit.h"
#include "widgets/chkedit.h"
#include "widgets/hints.h"
#include "widgets/hstring_grid.h"
#include "widgets/input_method.h"
#include "widgets/interaction.h"
#include "widgets/sd_label.h"

// The document editor's layout: its controls made and placed, and the
// window placed over the ledger when it opens.

namespace {

const QString kTradeNameTip = QStringLiteral("PageDown키를 누르면 거래처자료를 참고할 수 있습니다. ");
const QString kGridTip = QStringLiteral("특수문자 F11, Help F1, 행 삭제  Alt+D");
const QString kOptionalTip = QStringLiteral("|기록해야할 필수항목은 아닙니다.");
// Four digits, a dot, two digits, a dot and two digits, with '_' shown in empty positions.
const QString kDateMask = QStringLiteral("0000.00.00;_");

// Places a caption at absolute coordinates; it defaults to left and vertically centred.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  l->setAlignment(align);
  return l;
}

// Default height is 20 px, the row pitch used throughout the layout.
QLineEdit* edit(QWidget* parent, const QString& name, int x, int y, int w, int h = 20) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, w, h);
  return e;
}

// A label drawn in a plain box, as the cells of the printed form.
QLabel* framed(QLabel* l) {
  // A plain box frame, so that neighbouring labels form a grid of cells.
  l->setFrameShape(QFrame::Box);
  l->setFrameShadow(QFrame::Plain);
  return l;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& text, int x, int y, int w) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, w, 22);
  // With autoDefault and default off, Enter pressed in a field never clicks one of these buttons,
  // and the field handlers keep Enter for moving between fields.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

// One grid column: its heading, its pixel width and the alignment given to every cell in it.
struct ColumnSpec {
  const char* heading;
  int width;
  Qt::Alignment align;
};

// The ninth entry has no heading and zero width; setUpGridColumns hides that column in dGrid.
const ColumnSpec kTaxColumns[kLineColumnCount] = {
    {"날 짜", 40, Qt::AlignCenter},
    {"품              명", 193, Qt::AlignLeft | Qt::AlignVCenter},
    {"규         격", 97, Qt::AlignLeft | Qt::AlignVCenter},
    {"수 량", 50, Qt::AlignRight | Qt::AlignVCenter},
    {"단  가", 72, Qt::AlignRight | Qt::AlignVCenter},
    {"공급가액", 83, Qt::AlignRight | Qt::AlignVCenter},
    {"세  액", 72, Qt::AlignRight | Qt::AlignVCenter},
    {"비 고", 50, Qt::AlignLeft | Qt::AlignVCenter},
    {"", 0, Qt::AlignLeft | Qt::AlignVCenter},
};

// The statement spends the ninth column on a Unit column, 단위, after 규격, so the later columns move
// one place right.
const ColumnSpec kStatementColumns[kLineColumnCount] = {
    {"날 짜", 40, Qt::AlignCenter},
    {"품              명", 190, Qt::AlignLeft | Qt::AlignVCenter},
    {"규         격", 100, Qt::AlignLeft | Qt::AlignVCenter},
    {"단위", 30, Qt::AlignLeft | Qt::AlignVCenter},
    {"수 량", 53, Qt::AlignRight | Qt::AlignVCenter},
    {"단  가", 65, Qt::AlignRight | Qt::AlignVCenter},
    {"공급가액", 72, Qt::AlignRight | Qt::AlignVCenter},
    {"세  액", 65, Qt::AlignRight | Qt::AlignVCenter},
    {"  비고", 50, Qt::AlignLeft | Qt::AlignVCenter},
};

// Digit-place headings from the ones place upward: index 0 is drawn in the rightmost box. Supply
// value has eleven places and tax has ten.
const char* const kSupplyHeadings[kSupplyBoxCount] = {"일", "십", "백", "천", "만", "십", "백", "천", "억", "십", "백"};
const char* const kTaxHeadings[kTaxBoxCount] = {"일", "십", "백", "천", "만", "십", "백", "천", "억", "십"};

}  // namespace

// Any page other than Statement becomes TaxInvoice. A storedFcd of zero or below means New with
// storedFcd_ 0; for example, -3 gives New and 0, while 12 gives Change and 12. keys_ gets a help
// page chosen by page, and the special-character action.
TdutytUntf::TdutytUntf(Session& session, DocumentKind page, int storedFcd, QWidget* parent)
    : TChildWindow(parent),
      session_(session),
      page_(page == DocumentKind::Statement ? DocumentKind::Statement : DocumentKind::TaxInvoice),
      doc_(page_),
      mode_(storedFcd > 0 ? StoreMode::Change : StoreMode::New),
      storedFcd_(storedFcd > 0 ? storedFcd : 0),
      keys_(page_ == DocumentKind::Statement ? QStringLiteral("dutyg02.htm") : QStringLiteral("dutys02.htm"),
            [this] { insertSpecialCharacter(); }) {
  setObjectName(QStringLiteral("dutytUntf"));
  syncing_ = true;  // no handler runs while the controls are built
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(222, 234, 222));  // light grey-green
  setPalette(pal);
  setAutoFillBackground(true);

  // body() is the area all the rows are placed in.
  QWidget* b = body();
  buildToolbar(b);
  buildSecondRow(b);
  buildParties(b);
  buildSheets(b);
  // Bindings and connections come after every control exists, because they refer to controls from
  // all the build steps.
  buildBindings();
  connectFields();
  connectCommands();

  // Index 1 is the statement sheet, matching the order of addWidget in buildSheets.
  sheets->setCurrentIndex(page_ == DocumentKind::Statement ? 1 : 0);
  etaxchk->setVisible(page_ != DocumentKind::Statement);
  gTChck->setText(page_ == DocumentKind::Statement ? QStringLiteral("세금계산서와 동시발행")
                                                   : QStringLiteral("거래명세서와 동시발행"));
  // The same sizes that Open uses when it places the window.
  resize(page_ == DocumentKind::Statement ? QSize(710, 537) : QSize(680, 438));
  setTopTitle(dutyt::EditorTitle(page_, mode_));
  syncing_ = false;
}

// The tax invoice sheet and the statement sheet, one shown by the page.
void TdutytUntf::buildSheets(QWidget* b) {
  sheets = new QStackedWidget(b);
  sheets->setObjectName(QStringLiteral("sheets"));
  // Sits below the party blocks: the six party rows end at y 190.
  sheets->setGeometry(0, 194, 708, 322);
  auto* taxSheet = new QWidget;
  auto* statementSheet = new QWidget;
  buildTaxSheet(taxSheet);
  buildStatementSheet(statementSheet);
  sheets->addWidget(taxSheet);
  sheets->addWidget(statementSheet);
}

// Each entry holds a command, the member that receives its button, the object name and an x;
// buttons are 34 px wide and set 35 px apart.
void TdutytUntf::buildToolbar(QWidget* b) {
  using C = EditorCommand;
  using T = TdutytUntf;
  // clang-format off
  static const EditorToolPlace<T> kPlaces[] = {
      {C::Open,        &T::fOpen,    "fOpen",    4},
      {C::New,         &T::Newfile,  "Newfile",  39},
      {C::Save,        &T::SaveBtn,  "SaveBtn",  74},
      {C::SaveAs,      &T::RnameBtn, "RnameBtn", 109},
      {C::Print,       &T::PrtBtn,   "PrtBtn",   144},
      {C::Recalculate, &T::GridCal,  "GridCal",  179},
      {C::Workbook,    &T::ExlBtn0,  "ExlBtn0",  214},
      {C::Mail,        &T::MailBtn,  "MailBtn",  249},
  };
  // clang-format on
  constexpr int kWidth = 34;
  // Fills the member pointers from kPlaces, so the tool buttons exist before connectCommands runs.
  BuildEditorToolbar(this, b, kPlaces, kWidth);
  label(b, QStringLiteral("제목"), 316, 4, 28, 20);
  grEdit = edit(b, "grEdit", 344, 4, 130);
  QPalette p = grEdit->palette();
  p.setColor(QPalette::Text, QColor(0, 0, 128));  // navy
  grEdit->setPalette(p);
  gTChck = new QCheckBox(b);
  gTChck->setObjectName(QStringLiteral("gTChck"));
  gTChck->setGeometry(480, 4, 150, 20);
  // After the title, so that Tab goes from the title to the close button.
  mClose0 = EditorToolButton(b, C::Close, "mClose0", 634, kWidth);
}

void TdutytUntf::buildSecondRow(QWidget* b) {
  const int y = 28;
  label(b, QStringLiteral("구분:"), 4, y, 32, 22);
  CmGbn = new QComboBox(b);
  CmGbn->setObjectName(QStringLiteral("CmGbn"));
  CmGbn->addItems({QStringLiteral("매출"), QStringLiteral("매입")});
  CmGbn->setGeometry(36, y, 62, 22);
  label(b, QStringLiteral("작성일"), 104, y, 38, 22);
  grDay = edit(b, "grDay", 142, y + 1, 80);
  grDay->setInputMask(kDateMask);
  etaxchk = new QCheckBox(QStringLiteral("e-세로 전자세금계산서 발행"), b);
  etaxchk->setObjectName(QStringLiteral("etaxchk"));
  etaxchk->setGeometry(228, y, 190, 22);
  // Index 0 holds cstmadd and index 1 holds maSOk. Both buttons are made without a parent, and
  // addWidget reparents them into the stack.
  subPnl = new QStackedWidget(b);
  subPnl->setObjectName(QStringLiteral("subPnl"));
  subPnl->setGeometry(424, y, 80, 22);
  cstmadd = pushButton(nullptr, "cstmadd", QStringLiteral("거래처등록"), 0, 0, 80);
  maSOk = pushButton(nullptr, "maSOk", QStringLiteral("따로저장"), 0, 0, 80);
  subPnl->addWidget(cstmadd);
  subPnl->addWidget(maSOk);
  mOk1 = pushButton(b, "mOk1", QStringLiteral("저  장"), 508, y, 80);
  mVoide1 = pushButton(b, "mVoide1", QStringLiteral("취  소"), 592, y, 80);
}

// Two side-by-side blocks, the supplier at x 4 and the receiver at x 342. Each has a 16 px title
// over six caption rows of 20 px.
void TdutytUntf::buildParties(QWidget* b) {
  const int top = 54;
  const int w = 334;
  const char* const captions[6] = {"Ｎｏ:", "상호:", "대표:", "주소:", "업태:", "업종:"};
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 4 : 342;
    auto* title = new TSdLabel(side == 0 ? QStringLiteral("[공   급   자]") : QStringLiteral("[공급받는자]"), b);
    title->SetShadowDepth(1);
    title->SetShadowColor(Qt::white);
    title->SetShadowDirection(TSdLabel::UpRight);
    title->SetFontColor(side == 0 ? QColor(200, 0, 0) : QColor(0, 0, 200));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    title->setGeometry(x, top, w, 16);
    title->setAlignment(Qt::AlignCenter);
    for (int r = 0; r < 6; ++r) label(b, QString::fromUtf8(captions[r]), x, top + 16 + r * 20, 38, 20);
  }
  // Row r of the fields; for example, row(2) is 54 + 16 + 40 = 110.
  auto row = [&](int r) { return top + 16 + r * 20; };
  const int fx[2] = {4 + 40, 342 + 40};
  // Fields are 292 px wide and start 40 px right of the captions.
  const int fw = w - 42;

  aSaNo = new TChkEdit(b);
  aSaNo->setObjectName(QStringLiteral("aSaNo"));
  aSaNo->SetKind(ceBussiness);
  aSaNo->setGeometry(fx[0], row(0), 130, 20);
  QFont bold = aSaNo->font();
  bold.setBold(true);
  bold.setPointSize(12);
  aSaNo->setFont(bold);
  // The trade-name box is 22 px shorter, which leaves room for the 20 px "…" button and a 2 px
  // gap.
  aSangho = edit(b, "aSangho", fx[0], row(1), fw - 22);
  aSanghoBtn = new QToolButton(b);
  aSanghoBtn->setObjectName(QStringLiteral("aSanghoBtn"));
  aSanghoBtn->setText(QStringLiteral("…"));
  aSanghoBtn->setGeometry(fx[0] + fw - 20, row(1), 20, 20);
  aName = edit(b, "aName", fx[0], row(2), fw);
  aAddr = edit(b, "aAddr", fx[0], row(3), fw);
  aUpTea = edit(b, "aUpTea", fx[0], row(4), fw);
  aUpJong = edit(b, "aUpJong", fx[0], row(5), fw);

  xPage = new QStackedWidget(b);
  xPage->setObjectName(QStringLiteral("xPage"));
  // Wide enough for a resident number "######-#######" in the bold font.
  xPage->setGeometry(fx[1], row(0), 156, 20);
  // The receiver's number stack: index 0 is the business number and index 1 is the resident
  // number. PickPartnerFor switches it to 0 together with Gbn.
  bSaNo = new TChkEdit;
  bSaNo->setObjectName(QStringLiteral("bSaNo"));
  bSaNo->SetKind(ceBussiness);
  bSaNo->setFont(bold);
  JuMinNo = new TChkEdit;
  JuMinNo->setObjectName(QStringLiteral("JuMinNo"));
  JuMinNo->SetKind(ceCitizen);
  JuMinNo->setFont(bold);
  xPage->addWidget(bSaNo);
  xPage->addWidget(JuMinNo);
  Gbn = new QComboBox(b);
  Gbn->setObjectName(QStringLiteral("Gbn"));
  Gbn->addItems({QStringLiteral("업체"), QStringLiteral("개인")});
  Gbn->setGeometry(fx[1] + 160, row(0), 60, 20);
  bSangho = edit(b, "bSangho", fx[1], row(1), fw - 22);
  bSanghoBtn = new QToolButton(b);
  bSanghoBtn->setObjectName(QStringLiteral("bSanghoBtn"));
  bSanghoBtn->setText(QStringLiteral("…"));
  bSanghoBtn->setGeometry(fx[1] + fw - 20, row(1), 20, 20);
  bName = edit(b, "bName", fx[1], row(2), fw);
  bAddr = edit(b, "bAddr", fx[1], row(3), fw);
  bUpTea = edit(b, "bUpTea", fx[1], row(4), fw);
  bUpJong = edit(b, "bUpJong", fx[1], row(5), fw);
  aSangho->setToolTip(kTradeNameTip);
  bSangho->setToolTip(kTradeNameTip);
}

// Every row is fixed at 20 px. The key hook and the grid's signals capture g, so each handler
// knows which grid raised the event.
THStringGrid* TdutytUntf::makeGrid(QWidget* parent, int rows) {
  auto* g = new THStringGrid(rows, kLineColumnCount, parent);
  g->setToolTip(kGridTip);
  g->setTextElideMode(Qt::ElideNone);
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(20);
  g->verticalHeader()->setMinimumSectionSize(20);
  g->horizontalHeader()->setFixedHeight(20);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->horizontalHeader()->setHighlightSections(false);
  for (int r = 0; r < rows; ++r) g->setRowHeight(r, 20);
  // Keys reach gridKey before the grid, and a true result swallows them.
  g->setKeyHook([this, g](QKeyEvent* e, bool inEditor) { return gridKey(g, e, inEditor); });
  connect(g, &QTableWidget::itemChanged, this,
          [this, g](QTableWidgetItem* it) { gridItemChanged(g, it->row(), it->column()); });
  connect(g, &QTableWidget::cellDoubleClicked, this,
          [this, g](int row, int column) { gridDoubleClick(g, row, column); });
  // A double-click inside an open editor. It acts only in the grid being shown, and only in the
  // three columns that gridDoubleClick handles.
  connect(g, &THStringGrid::editorDoubleClicked, this, [this, g](int row, int column) {
    if (g != grid() || gridReadOnly()) return;
    const LineField f = LineFieldAt(page_, column);
    if (f != LineField::Date && f != LineField::UnitPrice && f != LineField::Supply) return;
    // The typed text is what the double-click acts on: the editor closes and
    // the cell is filled or split from that text.
    const QString typed = g->currentText();
    // The editor is cancelled under syncing_, so its text does not reach the cell through
    // itemChanged before the double-click acts on it.
    syncing_ = true;
    g->cancelEditor();
    syncing_ = false;
    gridDoubleClick(g, row, column, &typed);
  });
  return g;
}

void TdutytUntf::setUpGridColumns(THStringGrid* g) {
  // The spec is chosen by which grid this is: gGrid takes the statement columns and any other grid
  // takes the tax invoice columns.
  const ColumnSpec* spec = g == gGrid ? kStatementColumns : kTaxColumns;
  QStringList headings;
  for (int c = 0; c < kLineColumnCount; ++c) {
    headings << QString::fromUtf8(spec[c].heading);
    g->setColumnWidth(c, spec[c].width);
  }
  g->setHorizontalHeaderLabels(headings);
  // Hides dGrid's ninth column, which has no heading and zero width.
  if (g == dGrid) g->setColumnHidden(8, true);
  // Every cell gets an item up front, so each cell carries its column's alignment and edits raise
  // itemChanged.
  for (int r = 0; r < g->rowCount(); ++r)
    for (int c = 0; c < kLineColumnCount; ++c) {
      auto* it = new QTableWidgetItem;
      it->setTextAlignment(spec[c].align);
      g->setItem(r, c, it);
    }
}

void TdutytUntf::buildTaxSheet(QWidget* s) {
  buildContactRow(s);
  buildNumberingRow(s);
  // Line grid.
  dGrid = makeGrid(s, 4);
  dGrid->setObjectName(QStringLiteral("dGrid"));
  dGrid->setGeometry(4, 76, 661, 104);
  dGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUpGridColumns(dGrid);
  buildPaymentRow(s);
}

// 전화 and Mail of both party blocks.
void TdutytUntf::buildContactRow(QWidget* s) {
  label(s, QStringLiteral("전화:"), 4, 0, 36, 20);
  aTel = edit(s, "aTel", 40, 0, 110);
  aTel->setMaxLength(15);
  label(s, QStringLiteral("Mail:"), 154, 0, 30, 20);
  aMail = edit(s, "aMail", 184, 0, 154);
  aMail->setMaxLength(40);
  label(s, QStringLiteral("전화:"), 342, 0, 36, 20);
  bTel = edit(s, "bTel", 378, 0, 110);
  bTel->setMaxLength(15);
  label(s, QStringLiteral("Mail:"), 492, 0, 30, 20);
  bMail = edit(s, "bMail", 522, 0, 154);
  bMail->setMaxLength(40);
  for (QLineEdit* mail : {aMail, bMail}) MakeLatinBox(mail, LatinText::Email);
}

// Three lines: 작성 년월일, the digit boxes of supply value and tax, 권, 호,
// 일련번호 and 비고.
void TdutytUntf::buildNumberingRow(QWidget* s) {
  // Three lines: the headings, the digit-place names, and the boxes.
  const int y1 = 22, y2 = 38, y3 = 54;
  framed(label(s, QStringLiteral(" 작        성"), 4, y1, 80, 32, Qt::AlignLeft | Qt::AlignTop));
  label(s, QStringLiteral(" 년  월   일"), 4, y2, 80, 16);
  DayEdt = edit(s, "DayEdt", 4, y3, 80);
  DayEdt->setInputMask(kDateMask);
  const int boxW = 16;
  const int supplyX = 88;
  // 공란 takes the heading's two rows, one syllable a row, so that it reads
  // whole in the narrow box; 공급가액 spans the eleven digit boxes.
  framed(label(s, QStringLiteral("공급가액"), supplyX + boxW, y1, boxW * 11, 16, Qt::AlignCenter));
  blankHeading = framed(label(s, QStringLiteral("공\n란"), supplyX, y1, boxW, 32, Qt::AlignCenter));
  blankHeading->setObjectName(QStringLiteral("blankHeading"));
  blankBox = framed(label(s, QString(), supplyX, y3, boxW, 20, Qt::AlignCenter));
  blankBox->setObjectName(QStringLiteral("blankBox"));
  for (int k = 0; k < kSupplyBoxCount; ++k) {
    // For example, k 0 is at 88 + 176 = 264 and k 10 is at 104, just right of the 공란 column.
    const int x = supplyX + boxW * (11 - k);  // [0] 일 is the rightmost
    framed(label(s, QString::fromUtf8(kSupplyHeadings[k]), x, y2, boxW, 16, Qt::AlignCenter));
    supplyBoxes[k] = framed(label(s, QString(), x, y3, boxW, 20, Qt::AlignCenter));
  }
  // 88 + 192 + 4 = 284, past the blank box, the eleven supply boxes and a 4 px gap.
  const int taxX = supplyX + boxW * 12 + 4;
  framed(label(s, QStringLiteral("세액"), taxX, y1, boxW * 10, 16, Qt::AlignCenter));
  for (int k = 0; k < kTaxBoxCount; ++k) {
    // k 0 is at 284 + 144 = 428, the rightmost tax box.
    const int x = taxX + boxW * (9 - k);
    framed(label(s, QString::fromUtf8(kTaxHeadings[k]), x, y2, boxW, 16, Qt::AlignCenter));
    taxBoxes[k] = framed(label(s, QString(), x, y3, boxW, 20, Qt::AlignCenter));
  }
  const int nx = taxX + boxW * 10 + 4;  // 448
  label(s, QStringLiteral("권"), nx, y2, 30, 16, Qt::AlignCenter);
  DtyfNo = edit(s, "DtyfNo", nx, y3, 30);
  label(s, QStringLiteral("호"), nx + 32, y2, 30, 16, Qt::AlignCenter);
  DtyeNo = edit(s, "DtyeNo", nx + 32, y3, 30);
  label(s, QStringLiteral("일련N0"), nx + 64, y2, 56, 16, Qt::AlignCenter);
  DtysNo = edit(s, "DtysNo", nx + 64, y3, 56);
  DtysNo->setInputMask(QStringLiteral("##-####;_"));
  label(s, QStringLiteral("비고"), nx + 122, y2, 104, 16, Qt::AlignCenter);
  DtyEtc = edit(s, "DtyEtc", nx + 122, y3, 104);
  DtyEtc->setValidator(new ByteLimitValidator(25, DtyEtc));
  for (QLineEdit* e : {DtyfNo, DtyeNo}) {
    // Three characters at most; validateOnLeave also refuses any text that is not a whole number.
    e->setMaxLength(3);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  for (QLineEdit* e : {DtyfNo, DtyeNo, DtysNo}) ApplyHint(e, kOptionalTip);
}

// The grand total and the payment boxes, 영수/청구.
void TdutytUntf::buildPaymentRow(QWidget* s) {
  // Five boxes from left to right with 2 px gaps: the first is 104 px wide and the others 94 px,
  // so x ends at 4 + 106 + 4 × 96 = 494.
  const int ly = 182, ey = 196;
  const char* const captions[5] = {"합 계 금 액", "현   금", "수      표", "어      음", "외상미수금"};
  QLineEdit** boxes[5] = {&Totmy, &Cashmy, &Checkmy, &Billmy, &Creditmy};
  const char* const names[5] = {"Totmy", "Cashmy", "Checkmy", "Billmy", "Creditmy"};
  int x = 4;
  for (int i = 0; i < 5; ++i) {
    const int w = i == 0 ? 104 : 94;
    framed(label(s, QString::fromUtf8(captions[i]), x, ly, w, 14, Qt::AlignCenter));
    *boxes[i] = edit(s, QString::fromUtf8(names[i]), x, ey, w);
    (*boxes[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    x += w + 2;
  }
  // The total only shows the sum and is not typed in.
  Totmy->setReadOnly(true);
  label(s, QStringLiteral("이 금액을              함  "), x + 4, ey, 170, 20);
  // rBtn1 and rBtn2 are the two choices of the sentence "이 금액을 … 함"; NewfileClick checks one of
  // them from the stored setting.
  rBtn1 = new QRadioButton(QStringLiteral("영수"), s);
  rBtn1->setObjectName(QStringLiteral("rBtn1"));
  rBtn1->setGeometry(x + 56, ly + 2, 60, 16);
  rBtn2 = new QRadioButton(QStringLiteral("청구"), s);
  rBtn2->setObjectName(QStringLiteral("rBtn2"));
  rBtn2->setGeometry(x + 56, ey + 2, 60, 16);
}

void TdutytUntf::buildStatementSheet(QWidget* s) {
  // Thirty rows; unlike dGrid, the vertical scroll bar is left to appear when needed.
  gGrid = makeGrid(s, 30);
  gGrid->setObjectName(QStringLiteral("gGrid"));
  gGrid->setGeometry(4, 0, 690, 298);
  gGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUpGridColumns(gGrid);
  const int y = 300;
  label(s, QStringLiteral("합계금액"), 4, y, 56, 20, Qt::AlignRight | Qt::AlignVCenter);
  gTotEdt = edit(s, "gTotEdt", 64, y, 120);
  label(s, QStringLiteral("계"), 200, y, 20, 20, Qt::AlignRight | Qt::AlignVCenter);
  gMnyEdt = edit(s, "gMnyEdt", 224, y, 120);
  label(s, QStringLiteral("세  액"), 360, y, 40, 20, Qt::AlignRight | Qt::AlignVCenter);
  gVatEdt = edit(s, "gVatEdt", 404, y, 120);
  for (QLineEdit* e : {gTotEdt, gMnyEdt, gVatEdt}) {
    // The statement totals only show sums and are not typed in.
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
}

// Centres the window horizontally on its parent's frame and sets it 90 px (statement) or 130 px
// (tax invoice) below the frame's top. For example, a parent frame at x 100 that is 1000 px wide
// puts a tax invoice at x 100 + (1000 − 680) / 2 = 260.
int TdutytUntf::Open(const QString& file) {
  const bool statement = page_ == DocumentKind::Statement;
  const int width = statement ? 710 : 680;
  const int height = statement ? 537 : 438;
  QWidget* ledger = parentWidget();
  QRect anchor = ledger ? ledger->frameGeometry() : QRect();
  // With no parent, or an empty parent frame, the primary screen's available area is used; with no
  // screen the anchor stays an empty rect at the origin.
  if (anchor.isEmpty() && QGuiApplication::primaryScreen())
    anchor = QGuiApplication::primaryScreen()->availableGeometry();
  placeAt(anchor.left() + (anchor.width() - width) / 2, anchor.top() + (statement ? 90 : 130), width, height);
  // When FormShow returns false, the window is not run and Rejected is returned.
  if (!FormShow()) return QDialog::Rejected;
  // A file is opened only into a new document, never over a stored document being changed.
  if (!file.isEmpty() && mode_ == StoreMode::New) OpenFile(file);
  return runModal(this);
}
