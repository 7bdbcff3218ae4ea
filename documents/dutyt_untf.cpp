/*
 * An editor window for a tax invoice or a transaction statement that builds its controls at fixed
 * pixel positions and keeps one Document, doc_, in step with them. Open places the window and
 * calls FormShow, which loads a stored document from the database or starts an empty one before
 * the window runs modally. The tables filled by buildBindings tie party, header and payment boxes
 * to Document members. Typed fields reach doc_ through eventFilter and collectHeader, grid edits
 * reach it through gridKey, gridEnter and gridItemChanged, and the show* methods then redraw from
 * doc_. The shared flag syncing_ silences the change handlers while code itself sets the controls.
 * The commands read or write document files, print, export a workbook, or store to the database
 * and close the dialog.
 */
#include "documents/dutyt_untf.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

#include "common/cp949.h"
#include "common/format.h"
#include "common/settings_keys.h"
#include "common/work_folder.h"
#include "documents/document_file.h"
#include "documents/document_print.h"
#include "documents/document_prompts.h"
#include "documents/document_workbook.h"
#include "documents/stored_document.h"
#include "store/data_module.h"
#include "store/supplier.h"
#include "widgets/byte_limit.h"
#include "widgets/chkedit.h"
#include "widgets/components_loader.h"
#include "widgets/digits_only.h"
#include "widgets/hints.h"
#include "widgets/hstring_grid.h"
#include "widgets/input_method.h"
#include "widgets/interaction.h"
#include "widgets/partner_pick.h"
#include "widgets/sd_label.h"
#include "widgets/web_help.h"

namespace {

// The name that means no file has been chosen yet: askToSaveChanges and SaveBtnClick test for it,
// and SaveBtnClick turns a save into a save-as while it holds.
const QString kUntitled = kUntitledFileName;
const QString kSaveChangesQuestion = QStringLiteral("자료내용이 변경되었습니다 저장할 까요??");
// Label and pattern pairs joined by '|' and handed to NameFilters; fOpenClick selects pair 0 for
// the tax invoice and pair 1 for the statement.
const QString kOpenFilter = QStringLiteral(
    "세금계산서파일|*.Dy5|거래명세서파일|*.Gy5|세금계산서V3.5~5.5|*.Dnt|거래명세서3.5~5.5|*.Gnt|세금계산서V3.1|*.Dty|"
    "거래명세서V3.1|*.Gty");
const QString kDateMessage = QStringLiteral("날짜입력 형식이 틀렸습니다. 예)2007.05.27");
const QString kTradeNameTip = QStringLiteral("PageDown키를 누르면 거래처자료를 참고할 수 있습니다. ");
const QString kGridTip = QStringLiteral("특수문자 F11, Help F1, 행 삭제  Alt+D");
const QString kOptionalTip = QStringLiteral("|기록해야할 필수항목은 아닙니다.");
// A Qt input mask of four digits, a dot, two digits, a dot and two digits, with '_' shown in blank
// positions; an untouched box therefore reads as just its dots.
const QString kDateMask = QStringLiteral("0000.00.00;_");

// "세금계산서 작성", "거래명세서 수정" … after the title strip's blanks.
QString editorTitle(DocumentKind page, StoreMode mode) {
  // The six leading spaces keep the title text clear of the blank start of the title strip, as the
  // comment above says.
  const QString what = page == DocumentKind::Statement ? QStringLiteral("거래명세서 ") : QStringLiteral("세금계산서 ");
  return QStringLiteral("      ") + what +
         (mode == StoreMode::Change ? QStringLiteral("수정") : QStringLiteral("작성"));
}

// The display form of a telephone: the stored bracketed form "(02)123-4567"
// becomes "02-123-4567"; a dashed one stays.
QString displayPhone(const QString& tel) {
  if (tel.contains(QLatin1Char('('))) return PhoneToDashed(tel).trimmed();
  return tel.trimmed();
}

// A masked number field that holds no digit reads as empty.
QString numberText(const QLineEdit* e) {
  // With a mask such as "##-####", an untouched box returns only the mask's separator "-", which
  // holds no digit, so the result is empty. As soon as one digit is present the whole text comes
  // back unchanged, separators included: "12-" stays "12-".
  const QString t = e->text();
  for (QChar c : t)
    if (c.isDigit()) return t;
  return QString();
}

// Shows text in a box. An empty text clears it, so that a masked box takes
// what is typed next from its first position.
void putText(QLineEdit* box, const QString& text) {
  // A masked box given an empty string by setText would keep its literal characters; clear() is
  // used so the cursor starts at the first input position.
  if (text.isEmpty())
    box->clear();
  else
    box->setText(text);
}

// Accepts both the main Return key and the keypad Enter, so the two move through the form the same
// way.
bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

bool typedCharacter(const QKeyEvent* e, QChar* c) {
  // Keys without text and Ctrl or Alt combinations are not typing, so shortcuts such as Alt+D
  // never reach the column filter in gridKey.
  if (e->text().isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QChar ch = e->text().at(0);
  // Control characters such as the one Backspace produces are refused here, so editing keys pass
  // through gridKey untouched.
  if (!ch.isPrint()) return false;
  *c = ch;
  return true;
}

// The window has no layouts: every label is placed at absolute pixel coordinates inside its
// parent.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  l->setAlignment(align);
  return l;
}

QLineEdit* edit(QWidget* parent, const QString& name, int x, int y, int w, int h = 20) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, w, h);
  return e;
}

// A label drawn in a plain box, as the cells of the printed form.
QLabel* framed(QLabel* l) {
  l->setFrameShape(QFrame::Box);
  l->setFrameShadow(QFrame::Plain);
  return l;
}

// Every toolbar button sits at y 2 and is 34 wide; the callers step x by 35, from 4 to 214, which
// leaves a one-pixel gap between buttons.
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text, const QString& tip, int x) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  // The short part is the tooltip, the long part the status tip, which the
  // main window shows in its status panel.
  ApplyHint(b, tip);
  b->setGeometry(x, 2, 34, 24);
  b->setAutoRaise(true);
  return b;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& text, int x, int y, int w) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, w, 22);
  // Neither default nor auto-default, so a dialog's Enter never presses a button; Enter is handled
  // field by field in fieldKey instead.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

// One grid column: its heading, its pixel width and the alignment given to each of its cells.
struct ColumnSpec {
  const char* heading;
  int width;
  Qt::Alignment align;
};

// The tax invoice grid has no 단위 heading. The ninth entry is blank and zero-wide, and
// setUpGridColumns hides that column on dGrid, so both grids keep kLineColumnCount columns while
// this one shows eight.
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

// The statement column order is date 0, item 1, size 2, unit 3, quantity 4, unit price 5, supply
// 6, tax 7, remark 8; gridDoubleClick's column steps rely on this order.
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

// Place-value names from the ones digit at [0] upward, 11 boxes for the supply value and 10 for
// the tax; buildNumberingRow draws [0] at the right end.
const char* const kSupplyHeadings[kSupplyBoxCount] = {"일", "십", "백", "천", "만", "십", "백", "천", "억", "십", "백"};
const char* const kTaxHeadings[kTaxBoxCount] = {"일", "십", "백", "천", "만", "십", "백", "천", "억", "십"};

}  // namespace

// ------------------------------------------------------------------ building

TdutytUntf::TdutytUntf(DocumentKind page, int storedFcd, QWidget* parent)
    : TChildWindow(parent),
      page_(page == DocumentKind::Statement ? DocumentKind::Statement : DocumentKind::TaxInvoice),
      doc_(page_),
      mode_(storedFcd > 0 ? StoreMode::Change : StoreMode::New),
      storedFcd_(storedFcd > 0 ? storedFcd : 0) {
  // The initializers turn any kind other than Statement into TaxInvoice, and a positive storedFcd
  // selects Change mode with that key; zero or a negative value means a new document.
  setObjectName(QStringLiteral("dutytUntf"));
  syncing_ = true;  // no handler runs while the controls are built
  // autoFillBackground is needed for the window colour to be painted behind the child widgets.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(222, 234, 222));  // light grey-green
  setPalette(pal);
  setAutoFillBackground(true);

  // The order matters: buildBindings refers to boxes made by the build calls, and connectFields
  // and the Enter chains walk the tables that buildBindings fills.
  QWidget* b = body();
  buildToolbar(b);
  buildSecondRow(b);
  buildParties(b);
  buildSheets(b);
  buildBindings();
  connectFields();
  connectCommands();

  // Index 1 is the statement sheet, because buildSheets adds the tax invoice sheet first.
  sheets->setCurrentIndex(page_ == DocumentKind::Statement ? 1 : 0);
  // The electronic issue box is shown only with the tax invoice.
  etaxchk->setVisible(page_ != DocumentKind::Statement);
  // The issued-together box always names the other kind of document.
  gTChck->setText(page_ == DocumentKind::Statement ? QStringLiteral("세금계산서와 동시발행")
                                                   : QStringLiteral("거래명세서와 동시발행"));
  // The sizes are the ones Open uses when it places the window.
  resize(page_ == DocumentKind::Statement ? QSize(710, 537) : QSize(680, 438));
  setTopTitle(editorTitle(page_, mode_));
  // From here on the change handlers act on user input.
  syncing_ = false;
}

// The tax invoice sheet and the statement sheet, one shown by the page.
void TdutytUntf::buildSheets(QWidget* b) {
  sheets = new QStackedWidget(b);
  sheets->setObjectName(QStringLiteral("sheets"));
  // The sheets begin at y 194, just below the party blocks, which end at 190.
  sheets->setGeometry(0, 194, 708, 322);
  auto* taxSheet = new QWidget;
  auto* statementSheet = new QWidget;
  buildTaxSheet(taxSheet);
  buildStatementSheet(statementSheet);
  sheets->addWidget(taxSheet);
  sheets->addWidget(statementSheet);
}

// Fields and marks: what they change in the document.
void TdutytUntf::connectFields() {
  // Digits-only boxes take no Hangul from the input method and no letters:
  // the party blocks' numbers and telephones, the header fields that hold a
  // number or a mask, the payment boxes.
  for (const PartyField& f : partyFields_)
    if (f.digitsOnly)
      for (QLineEdit* e : {f.supplier, f.receiver}) MakeDigitsOnly(e);
  // A header field is digits-only when it maps to an integer member (권, 호) or carries a mask (작성일,
  // 일련번호); the title and remark stay free text.
  for (const HeaderField& f : headerFields_)
    if (f.number || !f.box->inputMask().isEmpty()) MakeDigitsOnly(f.box);
  // JuMinNo and DayEdt are in neither table, so they are listed here by hand.
  for (QLineEdit* e : {static_cast<QLineEdit*>(JuMinNo), DayEdt}) MakeDigitsOnly(e);
  // Payment boxes are also passed '-' and ',' so signed amounts with separators can be entered.
  for (const PaymentBox& p : paymentBoxes_) MakeDigitsOnly(p.box, QStringLiteral("-,"));
  // The item grids put the input method into Hangul mode as the focus comes in.
  for (THStringGrid* g : {dGrid, gGrid}) g->setOnFocusEntered(SwitchInputMethodToHangul);

  // Every field passes its keys and focus changes through eventFilter; a
  // typed change of a header or party field changes the document.
  QList<QLineEdit*> typed{static_cast<QLineEdit*>(JuMinNo), DayEdt};
  for (const HeaderField& f : headerFields_) typed << f.box;
  for (const PartyField& f : partyFields_) typed << f.supplier << f.receiver;
  for (QLineEdit* e : typed) {
    e->installEventFilter(this);
    // textEdited fires only for user typing and not for setText, so filling the boxes from the
    // document never marks it changed.
    connect(e, &QLineEdit::textEdited, this, [this] { doc_.documentChanged = true; });
  }
  // Totmy is read-only, but it is still filtered so that F1, F11 and Enter work in it; its Enter
  // chain leads to the grid.
  Totmy->installEventFilter(this);
  for (const PaymentBox& p : paymentBoxes_) p.box->installEventFilter(this);
  // textChanged also fires for setText, so each fill of grDay updates doc_.date. The two handlers
  // mirror grDay and DayEdt into each other, and the inequality tests end the echo after one
  // round.
  connect(grDay, &QLineEdit::textChanged, this, [this](const QString& t) {
    doc_.date = t;
    if (DayEdt->text() != t) DayEdt->setText(t);
  });
  connect(DayEdt, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (grDay->text() != t) grDay->setText(t);
  });
  // A user change of 매출/매입 reruns DirectionRule, which swaps which party block holds the own
  // company.
  connect(CmGbn, &QComboBox::currentIndexChanged, this, [this] {
    if (syncing_) return;
    DirectionRule();
    doc_.documentChanged = true;
  });
  connect(Gbn, &QComboBox::currentIndexChanged, this, [this] {
    if (!syncing_) GbnChange();
  });
  // doc_.issuedTogether follows every toggle, including programmatic ones, but only a user toggle
  // marks the document changed.
  connect(gTChck, &QCheckBox::toggled, this, [this](bool on) {
    doc_.issuedTogether = on;
    if (!syncing_) doc_.documentChanged = true;
  });
  // The choice is also saved as the default, which FormShow, NewfileClick and OpenFile read.
  connect(rBtn1, &QRadioButton::clicked, this, [this] {
    cfg::Write(cfg::rBtn, true);
    doc_.receipt = true;
    doc_.documentChanged = true;
  });
  connect(rBtn2, &QRadioButton::clicked, this, [this] {
    cfg::Write(cfg::rBtn, false);
    doc_.receipt = false;
    doc_.documentChanged = true;
  });
  // clicked, not toggled: the setChecked calls in FormShow and showHeader never write the setting.
  connect(etaxchk, &QCheckBox::clicked, this, [this](bool on) {
    cfg::Write(cfg::etax, on);
    doc_.electronicIssue = on;
    doc_.documentChanged = true;
  });
}

void TdutytUntf::connectCommands() {
  connect(fOpen, &QToolButton::clicked, this, &TdutytUntf::fOpenClick);
  connect(SaveBtn, &QToolButton::clicked, this, &TdutytUntf::SaveBtnClick);
  connect(RnameBtn, &QToolButton::clicked, this, &TdutytUntf::RnameBtnClick);
  connect(Newfile, &QToolButton::clicked, this, &TdutytUntf::NewfileClick);
  connect(GridCal, &QToolButton::clicked, this, &TdutytUntf::GridCalClick);
  connect(mOk1, &QPushButton::clicked, this, &TdutytUntf::mOk1Click);
  connect(maSOk, &QPushButton::clicked, this, &TdutytUntf::maSOkClick);
  connect(cstmadd, &QPushButton::clicked, this, &TdutytUntf::cstmaddClick);
  // Both cancel and close reject the dialog directly; no save question is asked on this path.
  connect(mVoide1, &QPushButton::clicked, this, &QDialog::reject);
  connect(mClose0, &QToolButton::clicked, this, &QDialog::reject);
  // The argument is true for the supplier side, so aSanghoBtn picks for the supplier and
  // bSanghoBtn for the receiver.
  connect(aSanghoBtn, &QToolButton::clicked, this, [this] { PickPartnerFor(true); });
  connect(bSanghoBtn, &QToolButton::clicked, this, [this] { PickPartnerFor(false); });

  connect(ExlBtn0, &QToolButton::clicked, this, &TdutytUntf::ExlBtn0Click);
  // The tooltips' Alt+O and Alt+S.
  fOpen->setShortcut(QKeySequence(Qt::ALT | Qt::Key_O));
  SaveBtn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  // Print (Alt+P): the print options dialog for the document as it is now.
  PrtBtn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  // Whether printing is possible is decided once per document kind, when the window is built.
  PrtBtn->setEnabled(CanPrintDocument(page_));
  connect(PrtBtn, &QToolButton::clicked, this, [this] {
    // A cell being edited counts as confirmed, as for storing.
    if (grid()->isEditing()) grid()->commitEditor();
    // document() collects the header boxes into doc_ first, so the print uses what the window
    // shows.
    PrintDocument(this, document());
  });
}

void TdutytUntf::buildBindings() {
  // The party blocks, field by field in the order of the form.
  partyFields_ = {
      {&PartyBlock::number, aSaNo, bSaNo, true},      // Ｎｏ: business number (an individual: JuMinNo)
      {&PartyBlock::tradeName, aSangho, bSangho},     // 상호
      {&PartyBlock::representative, aName, bName},    // 대표
      {&PartyBlock::address, aAddr, bAddr},           // 주소
      {&PartyBlock::businessType, aUpTea, bUpTea},    // 업태
      {&PartyBlock::businessItem, aUpJong, bUpJong},  // 업종
      {&PartyBlock::telephone, aTel, bTel, true},     // 전화 (tax invoice sheet)
      {&PartyBlock::email, aMail, bMail},             // Mail (tax invoice sheet)
  };
  // The header fields (DayEdt of the tax invoice sheet follows grDay).
  headerFields_ = {
      {grDay, &Document::date},                    // 작성일
      {grEdit, &Document::title},                  // 제목
      {DtyfNo, nullptr, &Document::bookNumber},    // 권
      {DtyeNo, nullptr, &Document::issueNumber},   // 호
      {DtysNo, &Document::serial, nullptr, true},  // 일련번호
      {DtyEtc, &Document::remark},                 // 비고
  };
  // Each box is paired with the part of the payment split it shows and sets.
  paymentBoxes_ = {{Cashmy, PaymentSplit::Cash},
                   {Checkmy, PaymentSplit::Cheque},
                   {Billmy, PaymentSplit::Note},
                   {Creditmy, PaymentSplit::Credit}};

  // Where Enter goes, chain by chain as the window follows them.
  enterChain({grDay, grEdit, EnterStop::PartnerNumber});
  // Enter in each stop moves to the next one; aMail's last stop resolves at key time to the
  // receiver's number box.
  enterChain({aSaNo, aSangho, aName, aAddr, aUpTea, aUpJong, aTel, aMail, EnterStop::ReceiverNumber});
  // Enter runs from the receiver's block through the tax invoice's numbering row and then into the
  // grid.
  enterChain(
      {bSaNo, bSangho, bName, bAddr, bUpTea, bUpJong, bTel, bMail, DayEdt, DtyfNo, DtyeNo, DtysNo, EnterStop::Grid});
  // For an individual receiver, the resident number box leads on to the trade name.
  enterChain({JuMinNo, bSangho});
  enterChain({DtyEtc, EnterStop::Grid});
  enterChain({Cashmy, Checkmy, Billmy, Creditmy, EnterStop::Grid});
  enterChain({Totmy, EnterStop::Grid});
  // These chains are built after the general ones, so they are the last insertions for aUpJong and
  // bUpJong.
  if (page_ == DocumentKind::Statement) {
    // The statement sheet has no contact row: each 업종 goes on past it.
    enterChain({aUpJong, EnterStop::ReceiverNumber});
    enterChain({bUpJong, EnterStop::Grid});
  }
}

// Each stop except the last becomes the target of the stop before it, so {Totmy, Grid} maps Totmy
// to the Grid stop. Only a Field stop's field is used as a key, which is why the other kinds
// appear only at the end of a chain.
void TdutytUntf::enterChain(std::initializer_list<EnterStop> stops) {
  const EnterStop* previous = nullptr;
  for (const EnterStop& stop : stops) {
    if (previous) enterOrder_.insert(previous->field, stop);
    // previous points into the initializer_list's own array, which lives for the whole call.
    previous = &stop;
  }
}

// Resolved when Enter is pressed, so the combos' current state decides where the focus goes.
QWidget* TdutytUntf::resolve(const EnterStop& stop) const {
  switch (stop.kind) {
    case EnterStop::Field: return stop.field;
    case EnterStop::PartnerNumber: return partnerNumberField();
    case EnterStop::ReceiverNumber:
      // The resident number box is chosen only for a sale (CmGbn 0) to an individual (Gbn 1);
      // every other case goes to bSaNo.
      return Gbn->currentIndex() == 1 && CmGbn->currentIndex() == 0 ? static_cast<QWidget*>(JuMinNo)
                                                                    : static_cast<QWidget*>(bSaNo);
    case EnterStop::Grid: return grid();
  }
  return nullptr;
}

void TdutytUntf::buildToolbar(QWidget* b) {
  fOpen = toolButton(b, "fOpen", QStringLiteral("열기"),
                     QStringLiteral("파일열기|저장되어있는 기존파일을 불러옵니다. Alt+O"), 4);
  Newfile =
      toolButton(b, "Newfile", QStringLiteral("새로"), QStringLiteral("새파일|새로운 파일을 작성합니다. Alt+N"), 39);
  SaveBtn = toolButton(b, "SaveBtn", QStringLiteral("저장"), QStringLiteral("자료저장|자료를 저장합니다. Alt+S"), 74);
  RnameBtn = toolButton(b, "RnameBtn", QStringLiteral("딴이름"),
                        QStringLiteral("딴이름으로저장|현재의 자료를 다른 화일명으로 저장합니다."), 109);
  PrtBtn = toolButton(b, "PrtBtn", QStringLiteral("인쇄"), QStringLiteral("인쇄|현재의 내용을 인쇄합니다. Alt+P"), 144);
  GridCal = toolButton(b, "GridCal", QStringLiteral("재계산"),
                       QStringLiteral("재계산|현재 입력된 내용을 재계산합니다. Alt+R"), 179);
  ExlBtn0 = toolButton(b, "ExlBtn0", QStringLiteral("엑셀"),
                       QStringLiteral("엑셀전송|현재의  내용을 엑셀파일로 변환합니다."), 214);
  label(b, QStringLiteral("제목"), 256, 4, 28, 20);
  grEdit = edit(b, "grEdit", 284, 4, 190);
  QPalette p = grEdit->palette();
  p.setColor(QPalette::Text, QColor(0, 0, 128));  // navy
  grEdit->setPalette(p);
  gTChck = new QCheckBox(b);
  gTChck->setObjectName(QStringLiteral("gTChck"));
  gTChck->setGeometry(480, 4, 150, 20);
  mClose0 = toolButton(b, "mClose0", QStringLiteral("닫기"), QStringLiteral("닫기| 메인화면으로 복귀 합니다."), 634);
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
  subPnl = new QStackedWidget(b);
  subPnl->setObjectName(QStringLiteral("subPnl"));
  subPnl->setGeometry(424, y, 80, 22);
  // The two buttons are made without a parent and handed to subPnl. Index 0, 거래처등록, is for a new
  // document and index 1, 따로저장, for a stored one; FormShow and leaveStoredDocument switch between
  // them.
  cstmadd = pushButton(nullptr, "cstmadd", QStringLiteral("거래처등록"), 0, 0, 80);
  maSOk = pushButton(nullptr, "maSOk", QStringLiteral("따로저장"), 0, 0, 80);
  subPnl->addWidget(cstmadd);
  subPnl->addWidget(maSOk);
  mOk1 = pushButton(b, "mOk1", QStringLiteral("저  장"), 508, y, 80);
  mVoide1 = pushButton(b, "mVoide1", QStringLiteral("취  소"), 592, y, 80);
}

// Two blocks, the supplier at x 4 and the receiver at x 342, each 334 wide: a 16-pixel title, then
// six 20-pixel rows with the boxes starting 40 pixels in.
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
  // row(r) is 70 + 20·r: row(0) = 70 and row(5) = 170, so the last box ends at 190, above the
  // sheets at 194.
  auto row = [&](int r) { return top + 16 + r * 20; };
  const int fx[2] = {4 + 40, 342 + 40};
  const int fw = w - 42;

  aSaNo = new TChkEdit(b);
  aSaNo->setObjectName(QStringLiteral("aSaNo"));
  aSaNo->SetKind(ceBussiness);
  aSaNo->setGeometry(fx[0], row(0), 130, 20);
  QFont bold = aSaNo->font();
  bold.setBold(true);
  bold.setPointSize(12);
  aSaNo->setFont(bold);
  // The trade name box is 22 narrower to leave room for the … button at fw − 20.
  aSangho = edit(b, "aSangho", fx[0], row(1), fw - 22);
  aSanghoBtn = new QToolButton(b);
  aSanghoBtn->setObjectName(QStringLiteral("aSanghoBtn"));
  aSanghoBtn->setText(QStringLiteral("…"));
  aSanghoBtn->setGeometry(fx[0] + fw - 20, row(1), 20, 20);
  aName = edit(b, "aName", fx[0], row(2), fw);
  aAddr = edit(b, "aAddr", fx[0], row(3), fw);
  aUpTea = edit(b, "aUpTea", fx[0], row(4), fw);
  aUpJong = edit(b, "aUpJong", fx[0], row(5), fw);

  // Page 0 holds the business number box and page 1 the resident number box; Gbn's index selects
  // the page.
  xPage = new QStackedWidget(b);
  xPage->setObjectName(QStringLiteral("xPage"));
  // Wide enough for a resident number "######-#######" in the bold font.
  xPage->setGeometry(fx[1], row(0), 156, 20);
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
  // Index 1, 개인, marks the receiver as an individual; it applies only to sales.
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

// Every row is fixed at 20 pixels. The key hook sends each key to gridKey with the grid it came
// from.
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
  g->setKeyHook([this, g](QKeyEvent* e, bool inEditor) { return gridKey(g, e, inEditor); });
  // itemChanged fires for programmatic writes as well; gridItemChanged ignores them while syncing_
  // is set.
  connect(g, &QTableWidget::itemChanged, this,
          [this, g](QTableWidgetItem* it) { gridItemChanged(g, it->row(), it->column()); });
  connect(g, &QTableWidget::cellDoubleClicked, this,
          [this, g](int row, int column) { gridDoubleClick(g, row, column); });
  connect(g, &THStringGrid::editorDoubleClicked, this, [this, g](int row, int column) {
    if (g != grid() || gridReadOnly()) return;
    const LineField f = LineFieldAt(page_, column);
    // A double-click inside an open editor acts only in the date, unit price and supply columns,
    // the same ones gridDoubleClick handles.
    if (f != LineField::Date && f != LineField::UnitPrice && f != LineField::Supply) return;
    // The typed text is what the double-click acts on: the editor closes and
    // the cell is filled or split from that text.
    const QString typed = g->currentText();
    // Cancelling the editor under syncing_ keeps gridItemChanged from writing that text to the
    // document before the double-click action uses it.
    syncing_ = true;
    g->cancelEditor();
    syncing_ = false;
    gridDoubleClick(g, row, column, &typed);
  });
  return g;
}

void TdutytUntf::setUpGridColumns(THStringGrid* g) {
  // Only gGrid gets the statement layout; any other grid gets the tax invoice columns.
  const ColumnSpec* spec = g == gGrid ? kStatementColumns : kTaxColumns;
  QStringList headings;
  for (int c = 0; c < kLineColumnCount; ++c) {
    headings << QString::fromUtf8(spec[c].heading);
    g->setColumnWidth(c, spec[c].width);
  }
  g->setHorizontalHeaderLabels(headings);
  if (g == dGrid) g->setColumnHidden(8, true);
  for (int r = 0; r < g->rowCount(); ++r)
    for (int c = 0; c < kLineColumnCount; ++c) {
      // An item is created for every cell, because showLines reads and sets each item's flags
      // without a null check.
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
  // A height of 104 fits the 20-pixel header and four 20-pixel rows plus the frame; no scroll bars
  // are needed.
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
  // A telephone box takes at most 15 characters and a Mail box at most 40.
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
  // y1 is the heading row, y2 the place-value row and y3 the row of boxes.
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
    // With boxes 16 wide, k 0 (일) lands at 88 + 176 = 264 and k 10 at 104, just right of the 공란
    // box at 88.
    const int x = supplyX + boxW * (11 - k);  // [0] 일 is the rightmost
    framed(label(s, QString::fromUtf8(kSupplyHeadings[k]), x, y2, boxW, 16, Qt::AlignCenter));
    supplyBoxes[k] = framed(label(s, QString(), x, y3, boxW, 20, Qt::AlignCenter));
  }
  // 88 + 192 + 4 = 284, four pixels past the supply boxes.
  const int taxX = supplyX + boxW * 12 + 4;
  framed(label(s, QStringLiteral("세액"), taxX, y1, boxW * 10, 16, Qt::AlignCenter));
  for (int k = 0; k < kTaxBoxCount; ++k) {
    // k 0 lands at 284 + 144 = 428 and k 9 at 284.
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
  // '#' in a Qt mask allows a digit or a sign but does not require one; collectHeader reads this
  // box through numberText.
  DtysNo->setInputMask(QStringLiteral("##-####;_"));
  label(s, QStringLiteral("비고"), nx + 122, y2, 104, 16, Qt::AlignCenter);
  DtyEtc = edit(s, "DtyEtc", nx + 122, y3, 104);
  // The remark is bounded by ByteLimitValidator at 25 by its own byte count, not by a character
  // count.
  DtyEtc->setValidator(new ByteLimitValidator(25, DtyEtc));
  for (QLineEdit* e : {DtyfNo, DtyeNo}) {
    e->setMaxLength(3);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The hint starts with '|', so its short tooltip part is empty and only the long status text is
  // shown.
  for (QLineEdit* e : {DtyfNo, DtyeNo, DtysNo}) ApplyHint(e, kOptionalTip);
}

// The grand total and the payment boxes, 영수/청구.
void TdutytUntf::buildPaymentRow(QWidget* s) {
  // Captions at y 182 and boxes at y 196, one below the other.
  const int ly = 182, ey = 196;
  const char* const captions[5] = {"합 계 금 액", "현   금", "수      표", "어      음", "외상미수금"};
  // The loop assigns through these pointers, so the members are set in caption order.
  QLineEdit** boxes[5] = {&Totmy, &Cashmy, &Checkmy, &Billmy, &Creditmy};
  const char* const names[5] = {"Totmy", "Cashmy", "Checkmy", "Billmy", "Creditmy"};
  int x = 4;
  for (int i = 0; i < 5; ++i) {
    // Totmy is 104 wide and the others 94, with a 2-pixel gap: after the loop x = 4 + 106 + 4·96 =
    // 494.
    const int w = i == 0 ? 104 : 94;
    framed(label(s, QString::fromUtf8(captions[i]), x, ly, w, 14, Qt::AlignCenter));
    *boxes[i] = edit(s, QString::fromUtf8(names[i]), x, ey, w);
    (*boxes[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    x += w + 2;
  }
  // The grand total is written only by showTotals.
  Totmy->setReadOnly(true);
  label(s, QStringLiteral("이 금액을              함  "), x + 4, ey, 170, 20);
  rBtn1 = new QRadioButton(QStringLiteral("영수"), s);
  rBtn1->setObjectName(QStringLiteral("rBtn1"));
  rBtn1->setGeometry(x + 56, ly + 2, 60, 16);
  rBtn2 = new QRadioButton(QStringLiteral("청구"), s);
  rBtn2->setObjectName(QStringLiteral("rBtn2"));
  rBtn2->setGeometry(x + 56, ey + 2, 60, 16);
}

void TdutytUntf::buildStatementSheet(QWidget* s) {
  // Thirty rows do not fit the 298-pixel height, so the statement grid scrolls vertically.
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
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
}

// ------------------------------------------------------------------ showing

QLineEdit* TdutytUntf::partnerNumberField() const {
  // In a purchase the partner is the supplier; in a sale it is the receiver, whose number box
  // depends on Gbn.
  if (CmGbn->currentIndex() == 1) return aSaNo;
  return Gbn->currentIndex() == 1 ? static_cast<QLineEdit*>(JuMinNo) : static_cast<QLineEdit*>(bSaNo);
}

// Returns false when the stored document cannot be read; Open then rejects the window without
// showing it.
bool TdutytUntf::FormShow() {
  const bool stored = mode_ == StoreMode::Change;
  // A stored document is not a file, so the name starts out untitled either way.
  currentFileName_ = kUntitled;
  if (stored) {
    if (!readStoredDocument()) return false;
  } else {
    doc_ = Document(page_);
    doc_.clearLines();
    doc_.clearPayment();
  }
  doc_.recalculate(!stored);

  subPnl->setCurrentIndex(stored ? 1 : 0);
  // syncing_ keeps CmGbn's handler from running while the index is set, so DirectionRule runs
  // once, just after.
  syncing_ = true;
  if (!stored) {
    fillHeaderFields();
    CmGbn->setCurrentIndex(0);
    gTChck->setChecked(false);
    // A new document starts with no partner code; a stored one keeps its partner's mcd.
    doc_.partnerCode = 0;
  } else {
    CmGbn->setCurrentIndex(stored_.gcd == TradeDirection::Purchase ? 1 : 0);
    doc_.partnerCode = stored_.mcd;
  }
  syncing_ = false;
  DirectionRule();

  // The receipt choice comes from the settings, true when unset; showStoredHeader then replaces it
  // with the stored value.
  const bool receipt = cfg::Read(cfg::rBtn, true);
  (receipt ? rBtn1 : rBtn2)->setChecked(true);
  doc_.receipt = receipt;
  // Electronic issue also defaults to the setting, true when unset; a stored tax invoice overrides
  // it from its record.
  etaxchk->setChecked(cfg::Read(cfg::etax, true));
  doc_.electronicIssue = etaxchk->isChecked();
  if (stored) showStoredHeader();

  showLines();
  showTotals();
  showPayments();
  // Loading is not a change, and clearing accepted_ makes every field be checked afresh when it is
  // left.
  doc_.documentChanged = false;
  accepted_.clear();
  grEdit->setFocus();
  // Puts the cursor after the title text.
  grEdit->end(false);
  return true;
}

bool TdutytUntf::readStoredDocument() {
  // With no data module, no database or no connection, found stays false and the user is told the
  // record cannot be found.
  Database* db = Bsf() ? Bsf()->iDatabase : nullptr;
  bool found = false;
  QList<StoredLine> lines;
  try {
    if (db && db->isConnected()) {
      found = ReadStoredHeader(*db, storedFcd_, &stored_);
      if (found) lines = ReadStoredLines(*db, storedFcd_);
    }
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    // A database error is reported and the window is not opened.
    return false;
  }
  if (!found) {
    ShowInfo(QStringLiteral("저장된 자료를 찾을 수 없습니다."));
    return false;
  }
  doc_ = Document(page_);
  PutStoredLines(doc_, stored_, lines);
  return true;
}

void TdutytUntf::showStoredHeader() {
  // The stored etc value becomes the title. The numbering, payment split and electronic issue come
  // only with a tax invoice; a statement keeps the defaults.
  doc_.title = stored_.etc;
  if (page_ == DocumentKind::TaxInvoice) {
    doc_.bookNumber = stored_.dtyfno;
    doc_.issueNumber = stored_.dtyeno;
    doc_.serial = stored_.dtysno;
    doc_.remark = stored_.dtyetc;
    PaymentSplit parts;
    parts.cash = stored_.hmny;
    parts.cheque = stored_.smny;
    parts.note = stored_.amny;
    parts.credit = stored_.misu;
    doc_.setPaymentSplit(parts);
    etaxchk->setChecked(stored_.etax == 1);
    doc_.electronicIssue = stored_.etax == 1;
  }
  fillHeaderFields();
  DtyEtc->setCursorPosition(0);  // the remark from its start
  (stored_.rnchk == 1 ? rBtn1 : rBtn2)->setChecked(true);
  doc_.receipt = stored_.rnchk == 1;
  // Recalculated after the payment split is set, so totals and digit boxes reflect it.
  doc_.recalculate(false);
}

void TdutytUntf::ownCompanyInto(Side side) {
  // The own company is always a business, so the receiver side is switched to the business number
  // page first.
  if (side == Side::Receiver) xPage->setCurrentIndex(0);
  fillParty(side, OwnCompanyBlock(), false);
}

// Called by DirectionRule in Change mode, so switching direction on a stored document brings back
// its date, title and issued-together flag.
void TdutytUntf::reloadStoredHeader() {
  grDay->setText(stored_.mday);
  grEdit->setText(stored_.etc);
  gTChck->setChecked(stored_.tg == DocumentKind::TaxInvoiceWithStatement);
}

void TdutytUntf::storedPartnerInto(Side side) {
  // Only the receiver can be an individual; a supplier is always filled as a business.
  const bool individual = side == Side::Receiver && stored_.nnew == PartyType::Individual;
  if (side == Side::Receiver) {
    Gbn->setCurrentIndex(individual ? 1 : 0);
    xPage->setCurrentIndex(individual ? 1 : 0);
  }
  fillParty(side, StoredPartner(stored_), individual);
}

void TdutytUntf::DirectionRule() {
  // syncing_ is saved and restored, so this works both from the CmGbn handler and from FormShow.
  // While it is set, the Gbn handler, which would clear the number box, does not run.
  const bool wasSyncing = syncing_;
  syncing_ = true;
  const bool sales = CmGbn->currentIndex() == 0;
  doc_.direction = sales ? TradeDirection::Sales : TradeDirection::Purchase;
  if (sales) {
    ownCompanyInto(Side::Supplier);
    Gbn->setVisible(true);
    if (mode_ == StoreMode::New) {
      // In a new document a change of direction clears the partner's block.
      clearParty(Side::Receiver);
      Gbn->setCurrentIndex(0);
      xPage->setCurrentIndex(0);
    } else {
      // In Change mode the stored partner goes to whichever side is now the partner: a stored sale
      // switched to 매입 shows its partner in the supplier block.
      reloadStoredHeader();
      storedPartnerInto(Side::Receiver);
    }
  } else {
    Gbn->setVisible(false);
    // Only a sales receiver can be an individual.
    Gbn->setCurrentIndex(0);
    ownCompanyInto(Side::Receiver);
    if (mode_ == StoreMode::New) {
      clearParty(Side::Supplier);
    } else {
      reloadStoredHeader();
      storedPartnerInto(Side::Supplier);
    }
  }
  syncing_ = wasSyncing;
  // The boxes now hold different texts, so no earlier acceptance holds.
  accepted_.clear();
}

// The newly shown number box is cleared, so a number of the other kind is not kept, and it takes
// the focus.
void TdutytUntf::GbnChange() {
  const int page = Gbn->currentIndex() == 1 ? 1 : 0;
  xPage->setCurrentIndex(page);
  QLineEdit* shown = page == 1 ? static_cast<QLineEdit*>(JuMinNo) : static_cast<QLineEdit*>(bSaNo);
  shown->clear();
  shown->setFocus();
  doc_.documentChanged = true;
}

void TdutytUntf::showLines() {
  const bool was = syncing_;
  syncing_ = true;
  THStringGrid* g = grid();
  const bool readOnly = gridReadOnly();
  // Document lines beyond the grid's rows are not shown; the tax invoice grid has four.
  for (int r = 0; r < doc_.lineCount() && r < g->rowCount(); ++r)
    for (int c = 0; c < kLineColumnCount; ++c) {
      const LineField f = LineFieldAt(page_, c);
      const bool amount =
          f == LineField::Quantity || f == LineField::UnitPrice || f == LineField::Supply || f == LineField::Tax;
      // Amount texts are right-aligned in their cells; their padding would
      // only push the digits out of a narrow column.
      g->setCellText(r, c, amount ? doc_.cellText(r, c).trimmed() : doc_.cellText(r, c));
      QTableWidgetItem* it = g->item(r, c);
      const Qt::ItemFlags flags = readOnly ? (it->flags() & ~Qt::ItemIsEditable) : (it->flags() | Qt::ItemIsEditable);
      // Flags are set only when they differ, so redraws do not update every item again.
      if (it->flags() != flags) it->setFlags(flags);
    }
  syncing_ = was;
}

void TdutytUntf::showTotals() {
  // AmountCellText pads to kTotalWidth, and the boxes show the trimmed digits.
  const QString total = AmountCellText(doc_.grandTotal(), kTotalWidth).trimmed();
  Totmy->setText(total);
  gTotEdt->setText(total);
  gMnyEdt->setText(AmountCellText(doc_.supplyTotal(), kTotalWidth).trimmed());
  gVatEdt->setText(AmountCellText(doc_.taxTotal(), kTotalWidth).trimmed());
  // Each digit box takes one character of the document's split of the totals; blankCount goes into
  // the 공란 box.
  const DigitBoxes& boxes = doc_.digitBoxes();
  for (int k = 0; k < kSupplyBoxCount; ++k) supplyBoxes[k]->setText(boxes.supply[k]);
  for (int k = 0; k < kTaxBoxCount; ++k) taxBoxes[k]->setText(boxes.tax[k]);
  blankBox->setText(boxes.blankCount);
  // Availability depends on the totals, so it is applied after they change.
  applyIssuedTogetherAvailability();
}

void TdutytUntf::applyIssuedTogetherAvailability() {
  if (page_ != DocumentKind::Statement) return;
  const bool was = syncing_;
  syncing_ = true;
  const bool available = doc_.issuedTogetherAvailable();
  gTChck->setEnabled(available);
  // The toggled handler still sets doc_.issuedTogether to false, but syncing_ stops the uncheck
  // from marking the document changed.
  if (!available) gTChck->setChecked(false);
  syncing_ = was;
}

void TdutytUntf::showPayments() {
  for (const PaymentBox& p : paymentBoxes_) p.box->setText(doc_.paymentText(p.part).trimmed());
}

QLineEdit* TdutytUntf::partyBox(const PartyField& f, Side side, bool individual) const {
  if (side == Side::Supplier) return f.supplier;
  // Only the number row swaps boxes for an individual receiver; every other field uses the
  // receiver's usual box.
  return individual && f.field == &PartyBlock::number ? JuMinNo : f.receiver;
}

void TdutytUntf::fillParty(Side side, const PartyBlock& p, bool individual) {
  // putText clears a box for an empty value, so masked boxes start typing from their first
  // position.
  for (const PartyField& f : partyFields_) putText(partyBox(f, side, individual), p.*f.field);
  // The receiver's other number box holds nothing.
  if (side == Side::Receiver) (individual ? bSaNo : JuMinNo)->clear();
}

PartyBlock TdutytUntf::collectParty(Side side, bool individual) const {
  PartyBlock p;
  for (const PartyField& f : partyFields_) {
    const QLineEdit* box = partyBox(f, side, individual);
    // The number is read through numberText, so an untouched masked box gives an empty number
    // rather than its separators.
    p.*f.field = f.field == &PartyBlock::number ? numberText(box) : box->text();
  }
  return p;
}

void TdutytUntf::clearParty(Side side) {
  for (const PartyField& f : partyFields_) (side == Side::Supplier ? f.supplier : f.receiver)->clear();
  if (side == Side::Receiver) JuMinNo->clear();
}

void TdutytUntf::fillHeaderFields() {
  // An integer member is shown as its decimal text, so 0 appears as "0".
  for (const HeaderField& f : headerFields_) putText(f.box, f.text ? doc_.*f.text : QString::number(doc_.*f.number));
}

void TdutytUntf::collectHeader() {
  // The fields are read by commands: a syllable still being composed (the
  // command's button was clicked, the focus stayed in the field) is taken.
  CommitComposition();
  // The direction is read again from the combo, so the document follows the control even when no
  // handler ran.
  const bool sales = CmGbn->currentIndex() == 0;
  doc_.direction = sales ? TradeDirection::Sales : TradeDirection::Purchase;
  for (const HeaderField& f : headerFields_) {
    if (f.text)
      doc_.*f.text = f.masked ? numberText(f.box) : f.box->text();
    else
      doc_.*f.number = f.box->text().trimmed().toInt();
  }
  // Individual is only possible for a sale; a purchase is always stored as a business partner.
  const bool individual = sales && Gbn->currentIndex() == 1;
  doc_.supplier = collectParty(Side::Supplier, false);
  doc_.receiver = collectParty(Side::Receiver, individual);
  doc_.partnerType = individual ? PartyType::Individual : PartyType::Business;
  doc_.receipt = rBtn1->isChecked();
  doc_.electronicIssue = etaxchk->isChecked();
  doc_.issuedTogether = gTChck->isChecked();
}

// The reverse of collectHeader, used after a file replaces the document. syncing_ keeps the combo
// and checkbox handlers quiet while the controls are set.
void TdutytUntf::showHeader() {
  const bool was = syncing_;
  syncing_ = true;
  const bool sales = doc_.direction == TradeDirection::Sales;
  const bool individual = sales && doc_.partnerType == PartyType::Individual;
  CmGbn->setCurrentIndex(sales ? 0 : 1);
  Gbn->setVisible(sales);
  Gbn->setCurrentIndex(individual ? 1 : 0);
  xPage->setCurrentIndex(individual ? 1 : 0);
  fillParty(Side::Supplier, doc_.supplier, false);
  fillParty(Side::Receiver, doc_.receiver, individual);
  fillHeaderFields();
  (doc_.receipt ? rBtn1 : rBtn2)->setChecked(true);
  etaxchk->setChecked(doc_.electronicIssue);
  gTChck->setChecked(doc_.issuedTogether);
  syncing_ = was;
}

// Not const: the header is collected on every call, so callers get the boxes' current state.
const Document& TdutytUntf::document() {
  collectHeader();
  return doc_;
}

// ------------------------------------------------------------------ grid

bool TdutytUntf::gridKey(THStringGrid* g, QKeyEvent* e, bool /*inEditor*/) {
  // Returns true when the key is consumed. F1, F11 and Enter work even in a read-only grid, Alt+D
  // deletes only when editable, and typing in a read-only grid is swallowed. Amount columns refuse
  // anything but digits and '-', and quantity also takes '.': typing 'a' under 단가 is consumed and
  // never reaches the cell.
  const int row = g->currentRow();
  const int col = g->currentColumn();
  if (e->key() == Qt::Key_F1) {
    showHelp();
    return true;
  }
  if (e->key() == Qt::Key_F11) {
    insertSpecialCharacter();
    return true;
  }
  if (e->key() == Qt::Key_D && (e->modifiers() & Qt::AltModifier)) {
    if (!gridReadOnly()) gridDeleteLine(g);
    return true;
  }
  if (isEnter(e)) {
    gridEnter(g);
    return true;
  }
  if (row < 0 || col < 0) return false;
  QChar c;
  if (!typedCharacter(e, &c)) return false;
  if (gridReadOnly()) return true;
  switch (LineFieldAt(page_, col)) {
    case LineField::Quantity: return !(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'));
    case LineField::UnitPrice:
    case LineField::Supply:
    case LineField::Tax: return !(c.isDigit() || c == QLatin1Char('-'));
    default: return false;
  }
}

void TdutytUntf::gridEnter(THStringGrid* g) {
  const int row = g->currentRow();
  const int col = g->currentColumn();
  if (row < 0 || col < 0) return;
  // The text is read before the commit, and the commit runs under syncing_, so enterCell alone
  // writes the cell instead of gridItemChanged as well.
  const QString text = g->currentText();
  syncing_ = true;
  g->commitEditor();
  syncing_ = false;
  if (!gridReadOnly()) CarryOut([&](TaxAnswer answer) { return doc_.enterCell(row, col, text, answer); });
  // The document is marked changed even when the grid is read-only.
  doc_.documentChanged = true;
  showLines();
  showTotals();
  const LineField f = LineFieldAt(page_, col);
  // After the remark, and on the tax invoice after the Unit field, Enter goes back to column 1 of
  // the same row; otherwise it moves one column right, so column 2 goes to 3.
  const bool back = f == LineField::Remark || (page_ != DocumentKind::Statement && f == LineField::Unit);
  g->setCurrentCell(row, back ? 1 : col + 1);
}

void TdutytUntf::gridItemChanged(THStringGrid* g, int row, int column) {
  // This path takes edits committed by other means than Enter; it acts only on the shown grid,
  // outside syncing_ and when the grid is editable.
  if (syncing_ || g != grid() || gridReadOnly()) return;
  Reported(doc_.setCell(row, column, g->cellText(row, column)));
  showLines();
  showTotals();
}

void TdutytUntf::gridDoubleClick(THStringGrid* g, int row, int column, const QString* typed) {
  if (g != grid() || gridReadOnly()) return;
  const LineField f = LineFieldAt(page_, column);
  // Any other column only opens the cell editor.
  if (f != LineField::Date && f != LineField::UnitPrice && f != LineField::Supply) {
    g->editCurrent();
    return;
  }
  // The document's date is refreshed from grDay first, so the cell action sees the date as it is
  // shown.
  doc_.date = grDay->text();
  if (!Reported(doc_.doubleClickCell(row, column, typed ? *typed : g->cellText(row, column)))) {
    // On failure the grid is redrawn from the document, which drops what was typed.
    showLines();
    return;
  }
  doc_.documentChanged = true;
  showLines();
  showTotals();
  int next = column;
  // Date moves to the item column on the tax invoice and stays put on the statement; unit price
  // skips supply to land on tax (statement column 5 to 7); supply moves one right.
  if (f == LineField::Date)
    next = page_ == DocumentKind::Statement ? column : LineColumn(page_, LineField::Item);
  else if (f == LineField::UnitPrice)
    next = column + 2;
  else
    next = column + 1;
  g->setCurrentCell(row, next);
}

void TdutytUntf::gridDeleteLine(THStringGrid* g) {
  const int row = g->currentRow();
  const int col = g->currentColumn();
  if (row < 0) return;
  // The open editor is cancelled under syncing_, so its text is not written into the line about to
  // be deleted.
  syncing_ = true;
  g->cancelEditor();
  syncing_ = false;
  doc_.deleteLine(row);
  showLines();
  showTotals();
  // The cursor stays on the same row, which now shows the following line.
  g->setCurrentCell(row, col < 0 ? 1 : col);
}

// ------------------------------------------------------------------ fields

const TdutytUntf::PaymentBox* TdutytUntf::paymentBoxOf(const QWidget* w) const {
  // Returns null for any widget that is not a payment box; the payment* methods expect a payment
  // box and dereference the result.
  for (const PaymentBox& p : paymentBoxes_)
    if (p.box == w) return &p;
  return nullptr;
}

void TdutytUntf::paymentEntered(QLineEdit* box) {
  // The part is filled only when it is zero, so entering a box that already holds an amount leaves
  // it alone.
  doc_.fillPaymentIfZero(paymentBoxOf(box)->part);
  showPayments();
}

void TdutytUntf::paymentLeft(QLineEdit* box) {
  // The refusal notice of a bad amount takes the focus from the box; that
  // must not read the box a second time.
  if (leavingPayment_) return;
  leavingPayment_ = true;
  Reported(doc_.setPayment(paymentBoxOf(box)->part, box->text()));
  showPayments();
  leavingPayment_ = false;
}

void TdutytUntf::paymentDoubleClicked(QLineEdit* box) {
  // A double-click fills the part whatever it holds.
  doc_.fillPayment(paymentBoxOf(box)->part);
  showPayments();
}

bool TdutytUntf::validateOnLeave(QWidget* w) {
  auto* e = qobject_cast<QLineEdit*>(w);
  if (!e) return true;
  const QString text = e->text();
  // accepted_ keeps the last accepted text per box. A box never accepted gets "\x01" as the
  // default, which typed text is not expected to match, so it is always checked.
  if (accepted_.value(w, QStringLiteral("\x01")) == text) return true;
  bool ok = true;
  if (w == grDay || w == DayEdt) {
    ok = IsDateText(QLatin1Char('.'), text);
    if (!ok) ShowInfo(kDateMessage);
  } else if (w == aSaNo || w == bSaNo) {
    ok = AcceptIdNumberOnLeave(ceBussiness, text);
  } else if (w == JuMinNo) {
    ok = AcceptIdNumberOnLeave(ceCitizen, text);
  } else if (w == DtyfNo || w == DtyeNo) {
    // Stored as whole numbers: a text that is none ("1-2") is refused, not
    // stored as 0.
    const QString number = text.trimmed();
    // An empty 권 or 호 passes; only a non-empty text must parse as an integer.
    if (!number.isEmpty()) number.toInt(&ok);
    if (!ok)
      ShowInfo(QStringLiteral("%1 칸에는 숫자만 입력할 수 있습니다. (\"%2\")")
                   .arg(w == DtyfNo ? QStringLiteral("권") : QStringLiteral("호"), number));
  } else {
    // Other boxes have no check and are not recorded.
    return true;
  }
  // Leaving with the same text again asks nothing.
  if (ok) accepted_.insert(w, text);
  return ok;
}

void TdutytUntf::focusNextAfter(QWidget* w) {
  const auto stop = enterOrder_.constFind(w);
  // A box that is in no chain leaves Enter with nowhere to go.
  if (stop == enterOrder_.cend()) return;
  QWidget* next = resolve(*stop);
  next->setFocus();
  // Entering a grid with no current cell selects row 0, column 1, the item column.
  if (next == grid() && grid()->currentRow() < 0) grid()->setCurrentCell(0, 1);
}

bool TdutytUntf::fieldKey(QWidget* w, QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    showHelp();
    return true;
  }
  if (e->key() == Qt::Key_F11) {
    insertSpecialCharacter();
    return true;
  }
  // PageDown in either trade name box opens the partner picker for that side.
  if (e->key() == Qt::Key_PageDown && (w == aSangho || w == bSangho)) {
    PickPartnerFor(w == aSangho);
    return true;
  }
  if (isEnter(e)) {
    // On Enter a payment box stores its amount first; if validation fails the focus stays and the
    // chain is not followed.
    if (paymentBoxOf(w)) paymentLeft(static_cast<QLineEdit*>(w));
    if (!validateOnLeave(w)) {
      w->setFocus();
      return true;
    }
    doc_.documentChanged = true;
    focusNextAfter(w);
    return true;
  }
  return false;
}

bool TdutytUntf::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return TChildWindow::eventFilter(watched, event);
  auto* box = qobject_cast<QLineEdit*>(w);
  const bool payment = box && paymentBoxOf(box);
  switch (event->type()) {
    case QEvent::KeyPress:
      if (fieldKey(w, static_cast<QKeyEvent*>(event))) return true;
      break;
    case QEvent::FocusIn: {
      // Only a real entry fills an empty payment box, not the focus coming
      // back after a message box or another window.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // ActiveWindowFocusReason and PopupFocusReason mark the focus coming back from another
      // window or a popup, which is not a real entry.
      if (payment && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) paymentEntered(box);
      break;
    }
    case QEvent::FocusOut: {
      if (payment) paymentLeft(box);
      // A message box or question taking the focus (the window deactivates)
      // or a popup does not leave the field: no check then, or the check's
      // own message box would ask a second time.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      // The refocus is posted with a zero timer because focus set inside a FocusOut handler would
      // be overridden by the focus change still under way.
      if (!validateOnLeave(w)) QTimer::singleShot(0, w, [w] { w->setFocus(); });
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (payment) {
        // A payment double-click is consumed, so the box does not also select a word.
        paymentDoubleClicked(box);
        return true;
      }
      break;
    default: break;
  }
  return TChildWindow::eventFilter(watched, event);
}

void TdutytUntf::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    showHelp();
    return;
  }
  if (event->key() == Qt::Key_F11) {
    insertSpecialCharacter();
    return;
  }
  // Escape does not close the window: only the close and cancel buttons do.
  if (event->key() == Qt::Key_Escape || isEnter(event)) return;
  TChildWindow::keyPressEvent(event);
}

void TdutytUntf::showHelp() {
  ShowContextHelp(page_ == DocumentKind::Statement ? QStringLiteral("dutyg02.htm") : QStringLiteral("dutys02.htm"));
}

void TdutytUntf::insertSpecialCharacter() {
  // The focus and grid cell are noted before the character window opens, because that window takes
  // the focus.
  QWidget* target = QApplication::focusWidget();
  THStringGrid* g = grid();
  const bool inGrid = target && (target == g || g->isAncestorOf(target));
  const int row = g->currentRow();
  const int col = g->currentColumn();
  ShowSpecialCharacters();
  // The chosen character comes back through the clipboard; an empty text or kNoSpecialCharacter
  // means nothing was chosen.
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty() || text == kNoSpecialCharacter) return;
  if (inGrid) {
    if (gridReadOnly() || row < 0 || col < 0) return;
    const LineField f = LineFieldAt(page_, col);
    // Only free-text columns take a character: item, size and remark, plus the unit on the
    // statement.
    const bool textColumn = f == LineField::Item || f == LineField::Standard || f == LineField::Remark ||
                            (page_ == DocumentKind::Statement && f == LineField::Unit);
    if (!textColumn) return;
    if (QLineEdit* editor = g->cellEditor()) {
      // With an editor open the character goes at the end of the editor's text; otherwise it is
      // appended to the cell through the document.
      editor->end(false);
      editor->insert(text);
      return;
    }
    Reported(doc_.setCell(row, col, g->cellText(row, col) + text));
    showLines();
    return;
  }
  auto* e = qobject_cast<QLineEdit*>(target);
  // Only the text boxes listed here take the character; number, date and amount boxes ignore it.
  const bool textField =
      e && (e == grEdit || e == aSangho || e == aName || e == aAddr || e == aUpTea || e == aUpJong || e == aMail ||
            e == bSangho || e == bName || e == bAddr || e == bUpTea || e == bUpJong || e == bMail || e == DtyEtc);
  if (textField) {
    e->insert(text);
    doc_.documentChanged = true;
  }
}

// ------------------------------------------------------------------ commands

void TdutytUntf::leaveStoredDocument() {
  // Switching to New mode means a later store adds a record instead of replacing storedFcd_, and
  // the 따로저장 button gives way to 거래처등록.
  if (mode_ != StoreMode::Change) return;
  mode_ = StoreMode::New;
  storedFcd_ = 0;
  subPnl->setCurrentIndex(0);
  setTopTitle(editorTitle(page_, mode_));
}

bool TdutytUntf::askToSaveChanges() {
  // An untitled document has no file to save to: no question then.
  if (currentFileName_ == kUntitled || !doc_.documentChanged || document().grandTotal().isZero()) return true;
  // Answering no lets the caller go on without saving.
  if (!AskYesNo(kSaveChangesQuestion)) return true;
  // A failed save stops what was to follow, so the changes are not lost.
  return SaveBtnClick();
}

void TdutytUntf::fOpenClick() {
  if (!askToSaveChanges()) return;
  FileDialogRequest request;
  request.caption = QStringLiteral("파일명을 확인하세요.");
  request.folder = WorkFolder();
  request.fileName = currentFileName_;
  request.filters = NameFilters(kOpenFilter);
  // Index 1 starts the dialog on the statement files, matching kOpenFilter's second pair.
  request.selectedFilter = page_ == DocumentKind::Statement ? 1 : 0;
  request.defaultSuffix = QStringLiteral("Dy5");
  const QString chosen = Ui().openFileDialog(request);
  if (chosen.isEmpty()) return;
  OpenFile(chosen);
}

bool TdutytUntf::OpenFile(const QString& path) {
  // An open cell editor is cancelled, not committed, so a half-typed cell does not go into a
  // document that is about to be replaced.
  if (grid()->isEditing()) grid()->cancelEditor();
  collectHeader();
  // The base holds the current document together with the receipt default and the fSaNo setting,
  // read at open time.
  const DocumentFileBase base{&doc_, cfg::Read(cfg::rBtn, true), cfg::Read(cfg::fSaNo, cfg::defaults::kSaNo)};
  OpenedDocumentFile opened;
  QString error;
  if (!ReadDocumentFile(path, base, &opened, &error)) {
    // Nothing of the file is taken: the document stays as it was.
    ShowMessage(QStringLiteral("열기실패"), error, MessageIcon::Warning);
    return false;
  }
  // The window leaves the stored record only after the read succeeds, so a failed open keeps it
  // attached.
  leaveStoredDocument();
  doc_ = opened.document;
  currentFileName_ = opened.fileName;
  showHeader();
  showLines();
  showTotals();
  showPayments();
  setTopTitle(DocumentFileTitle(page_, currentFileName_));
  doc_.documentChanged = false;
  accepted_.clear();
  grid()->setFocus();
  // The cursor starts at the item column of the first line.
  grid()->setCurrentCell(0, LineColumn(page_, LineField::Item));
  return true;
}

bool TdutytUntf::saveTo(const QString& fileName) {
  // A cell being edited counts as confirmed.
  if (grid()->isEditing()) grid()->commitEditor();
  collectHeader();
  QString error;
  if (!WriteDocumentFile(fileName, doc_, &error)) {
    ShowMessage(QStringLiteral("저장실패"), error, MessageIcon::Warning);
    return false;
  }
  // The folder is remembered only after a successful write.
  RememberWorkFolder(fileName);
  doc_.documentChanged = false;
  return true;
}

bool TdutytUntf::SaveBtnClick() {
  // An untitled document goes through the save-as dialog; its result decides success.
  if (currentFileName_ == kUntitled) return RnameBtnClick();
  return saveTo(currentFileName_);
}

bool TdutytUntf::RnameBtnClick() {
  const bool statement = page_ == DocumentKind::Statement;
  FileDialogRequest request;
  request.caption = QStringLiteral("저장할 파일명을 확인하세요.");
  request.folder = WorkFolder();
  request.fileName = currentFileName_;
  request.filters = NameFilters(statement ? QStringLiteral("거래명세서|*.Gy5") : QStringLiteral("세금계산서|*.Dy5"));
  request.defaultSuffix = statement ? QStringLiteral("Gy5") : QStringLiteral("Dy5");
  const QString chosen = Ui().saveFileDialog(request);
  if (chosen.isEmpty()) return false;
  // The chosen name becomes current and appears in the title even if writing then fails.
  currentFileName_ = chosen;
  setTopTitle(DocumentFileTitle(page_, currentFileName_));
  return saveTo(currentFileName_);
}

void TdutytUntf::NewfileClick() {
  if (!askToSaveChanges()) return;
  // What is written from here on is a new document: storing it adds one
  // instead of overwriting the stored document the editor was opened on.
  leaveStoredDocument();
  // The receipt default is read again from the settings for the new document.
  const bool receipt = cfg::Read(cfg::rBtn, true);
  (receipt ? rBtn1 : rBtn2)->setChecked(true);
  currentFileName_ = kUntitled;
  doc_.startNew(receipt);
  // The direction stays as it was, and only the partner's block is cleared; the own company's
  // block is kept.
  const bool sales = CmGbn->currentIndex() == 0;
  syncing_ = true;
  clearParty(sales ? Side::Receiver : Side::Supplier);
  fillHeaderFields();
  syncing_ = false;
  showLines();
  showTotals();
  showPayments();
  doc_.documentChanged = false;
  accepted_.clear();
  // The focus goes to the partner's number box, which is the resident number box for an individual
  // receiver.
  partnerNumberField()->setFocus();
}

void TdutytUntf::GridCalClick() {
  // Recalculating with true recomputes every line, and the beep and notice confirm it finished.
  Reported(doc_.recalculate(true));
  showLines();
  showTotals();
  Beep();
  ShowInfo(QStringLiteral("자료 재계산을 끝냈습니다."));
}

void TdutytUntf::storeWithMode(StoreMode mode) {
  // A cell being edited counts as confirmed.
  if (grid()->isEditing()) grid()->commitEditor();
  // Only the integer-member boxes, 권 and 호, are checked, so no text that is not a number becomes 0
  // when stored.
  for (const HeaderField& f : headerFields_)
    if (f.number && !validateOnLeave(f.box)) {
      f.box->setFocus();
      return;
    }
  collectHeader();
  if (!IsDocumentDate(doc_.date)) {
    // Without a date the document would fall outside every ledger period.
    ShowInfo(kNoDocumentDateText);
    (grDay->isVisibleTo(this) ? grDay : DayEdt)->setFocus();
    return;
  }
  const StoreResult r = StoreDocument(doc_, {mode, storedFcd_, CurrentSupplierHcd()});
  // Nothing to store or a refusal keeps the window open for more editing.
  if (r.outcome == StoreOutcome::NothingToStore || r.outcome == StoreOutcome::Refused) return;
  showLines();
  showTotals();
  if (r.outcome == StoreOutcome::Stored)
    emit documentStored(r.fcd);
  else
    emit storeFailed();
  // A stored document closes the window as accepted; any other outcome closes it as rejected after
  // storeFailed.
  done(r.outcome == StoreOutcome::Stored ? QDialog::Accepted : QDialog::Rejected);
}

// Uses the current mode: Change replaces the record at storedFcd_, New adds one.
void TdutytUntf::mOk1Click() { storeWithMode(mode_); }

// Stores the opened record again as a separate new record.
void TdutytUntf::maSOkClick() { storeWithMode(StoreMode::AsNew); }

void TdutytUntf::ExlBtn0Click() {
  // A cell being edited counts as confirmed, as for storing.
  if (grid()->isEditing()) grid()->commitEditor();
  // The statement worksheet shows the business number field even for an
  // individual receiver.
  ExportDocumentWorkbook(document(), numberText(bSaNo));
}

void TdutytUntf::cstmaddClick() {
  collectHeader();
  const RegisterOutcome r = RegisterDocumentPartner(doc_, CurrentSupplierHcd());
  // Any outcome other than Refused is announced to the listeners.
  if (r != RegisterOutcome::Refused) emit partnerRegistered();
}

void TdutytUntf::PickPartnerFor(bool supplierSide) {
  const bool sales = CmGbn->currentIndex() == 0;
  // The own company's side cannot be picked: the supplier in a sale, the receiver in a purchase.
  if (sales == supplierSide) {
    ShowInfo(QStringLiteral("자료관리 업체는 선택할 수 없습니다."));
    return;
  }
  QLineEdit* name = supplierSide ? aSangho : bSangho;
  QGuiApplication::clipboard()->setText(name->text());
  // The partner code is the pick's: a picker closed without a pick leaves
  // none, so the earlier partner's code is not stored with what is typed now.
  doc_.partnerCode = 0;
  const std::optional<PickedPartner> picked =
      PickPartner(this, supplierSide ? PickerMode::SupplierSide : PickerMode::ReceiverSide);
  if (picked) {
    const PickedPartner& p = *picked;
    syncing_ = true;
    if (!supplierSide) {
      // A picked partner is a business.
      Gbn->setCurrentIndex(0);
      xPage->setCurrentIndex(0);
    }
    fillParty(supplierSide ? Side::Supplier : Side::Receiver,
              PartyBlock{p.bsinsNo, p.sangho, p.name, p.addr, p.uptea, p.upjong, displayPhone(p.tel), p.email}, false);
    syncing_ = false;
    doc_.partnerCode = p.mcd;
    doc_.documentChanged = true;
    // The boxes hold new texts, so earlier acceptances no longer apply.
    accepted_.clear();
  }
  name->setFocus();
  name->end(false);
}

// ------------------------------------------------------------------ opening

int TdutytUntf::Open(const QString& file) {
  // The window is centred horizontally over the parent's frame, or over the primary screen's free
  // area when there is none, at a fixed vertical offset. For example, a parent at left 100 and
  // width 1000 puts a tax invoice at 100 + (1000 − 680) / 2 = 260, 130 pixels below the parent's
  // top.
  const bool statement = page_ == DocumentKind::Statement;
  const int width = statement ? 710 : 680;
  const int height = statement ? 537 : 438;
  QWidget* ledger = parentWidget();
  QRect anchor = ledger ? ledger->frameGeometry() : QRect();
  if (anchor.isEmpty() && QGuiApplication::primaryScreen())
    anchor = QGuiApplication::primaryScreen()->availableGeometry();
  placeAt(anchor.left() + (anchor.width() - width) / 2, anchor.top() + (statement ? 90 : 130), width, height);
  if (!FormShow()) return QDialog::Rejected;
  // A file is opened only into an editor started as new, never into a stored record.
  if (!file.isEmpty() && mode_ == StoreMode::New) OpenFile(file);
  return runModal(this);
}
