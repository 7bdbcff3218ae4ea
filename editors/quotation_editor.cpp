/*
 * A modal editor for one quotation: a customer header, a memo box, a grid of priced lines and a
 * total line, all held in a Quotation value and saved to quotation files. collect reads every
 * control into quotation_, showQuotation and showAmounts write it back, and recalculate refreshes
 * only the quantities, prices and amounts, reading a cell still being edited without committing
 * it. The syncing_ flag is raised around programmatic writes so the grid's change signals neither
 * mark the quotation changed nor recalculate again. documentChanged_ drives the save question that
 * guards New, Open and opening with a file. Print, worksheet and mail all take the quotation as
 * collected and recalculated.
 */
#include "editors/quotation_editor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include "common/caption_adjust.h"
#include "common/format.h"
#include "common/today.h"
#include "common/work_folder.h"
#include "documents/amounts.h"
#include "documents/quotation_file.h"
#include "editors/editor_keys.h"
#include "editors/editor_toolbar.h"
#include "editors/editor_workbooks.h"
#include "printing/document_mail.h"
#include "printing/sht5_page.h"
#include "registers/supplier_choice.h"
#include "store/session.h"
#include "widgets/components_loader.h"
#include "widgets/digits_only.h"
#include "widgets/hstring_grid.h"
#include "widgets/input_method.h"
#include "widgets/interaction.h"
#include "widgets/list_only_combo.h"
#include "widgets/partner_pick.h"
#include "widgets/web_help.h"

namespace {

// Shown when a date box does not hold a valid dotted date, both on Enter and on leaving the box.
const QString kDateMessage = QStringLiteral("날짜입력 형식이 틀렸습니다. 예)2007.05.27");
// Four, two and two digits separated by dots; positions not yet filled show as '_'.
const QString kDateMask = QStringLiteral("0000.00.00;_");
const QString kSaveQuestion = QStringLiteral("자료내용이 변경되었습니다.\n저장하시겠습니까?");

// clang-format off
struct GridColumn {
  const char* heading;
  int width;
  Qt::Alignment align;
};
// Indexed by the column enumerators, so its order must follow TQuotationEditor's columns from
// ColNo to ColRemark.
const GridColumn kColumns[TQuotationEditor::ColCount] = {
  {"No",                  20, Qt::AlignCenter},
  {"품              명", 195, Qt::AlignLeft | Qt::AlignVCenter},
  {"규         격",       120, Qt::AlignLeft | Qt::AlignVCenter},
  {"단위",                 35, Qt::AlignCenter},
  {"수 량",                60, Qt::AlignRight | Qt::AlignVCenter},
  {"단  가",               67, Qt::AlignRight | Qt::AlignVCenter},
  {"공급가액",             83, Qt::AlignRight | Qt::AlignVCenter},
  {"  비  고",             57, Qt::AlignLeft | Qt::AlignVCenter},
};
// clang-format on

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h = 20) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(x, y, w, 20);
  return e;
}

// Both the main Return key and the keypad Enter key count as Enter.
bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace

TQuotationEditor::TQuotationEditor(Session& session, QWidget* parent) : TChildWindow(parent), session_(session) {
  setObjectName(QStringLiteral("dutytUntf"));
  // Held true until the blank quotation is in place; the change handlers connected in buildPage
  // check it.
  syncing_ = true;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(222, 234, 222));
  setPalette(pal);
  setAutoFillBackground(true);
  buildPage(body());
  resize(680, 560);
  setTopTitle(QuotationNewTitle());
  currentFileName_ = kUntitledQuotation;
  // A blank quotation dated today; it reaches the controls only when FormShow runs NewkfileClick
  // from Open.
  quotation_ = Quotation::New(Today());
  syncing_ = false;
}

// Builds every control at fixed pixel positions, then wires the change tracking, the Enter order
// through the event filter, the Alt shortcuts and the buttons.
void TQuotationEditor::buildPage(QWidget* b) {
  using C = EditorCommand;
  using T = TQuotationEditor;
  // clang-format off
  static const EditorToolPlace<T> kPlaces[] = {
      {C::Open,        &T::kOpen,     "kOpen",     4},
      {C::New,         &T::Newkfile,  "Newkfile",  46},
      {C::Save,        &T::SavekBtn,  "SavekBtn",  88},
      {C::SaveAs,      &T::RnamekBtn, "RnamekBtn", 130},
      {C::Print,       &T::PrtkBtn,   "PrtkBtn",   172},
      {C::Recalculate, &T::kGridCal,  "kGridCal",  214},
      {C::Workbook,    &T::ExlBtn2,   "ExlBtn2",   256},
      {C::Mail,        &T::MailkBtn,  "MailkBtn",  298},
      {C::Close,       &T::mClose1,   "mClose1",   364},
  };
  // clang-format on
  BuildEditorToolbar(this, b, kPlaces, 40);
  ShoLabe = label(b, QStringLiteral("사용업체"), 440, 4, 50);
  ShoLabe->setObjectName(QStringLiteral("ShoLabe"));
  slectSanoHo = new QComboBox(b);
  slectSanoHo->setObjectName(QStringLiteral("slectSanoHo"));
  slectSanoHo->setGeometry(492, 3, 180, 22);
  MakeListOnly(slectSanoHo);  // the supplier is chosen from the list

  label(b, QStringLiteral("제출처:"), 8, 32, 50);
  SangHoEdt = edit(b, "SangHoEdt", 60, 32, 200);
  SangHoBtn = new QToolButton(b);
  SangHoBtn->setObjectName(QStringLiteral("SangHoBtn"));
  SangHoBtn->setText(QStringLiteral("…"));
  SangHoBtn->setGeometry(262, 32, 20, 20);
  SangHoEdt->setToolTip(QStringLiteral("PageDown키를 누르면 거래처자료를 참고할 수 있습니다. "));
  label(b, QStringLiteral("전   화:"), 292, 32, 50);
  mTelEdit = edit(b, "mTelEdit", 344, 32, 120);
  mTelEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), mTelEdit));
  label(b, QStringLiteral("견적일자:"), 476, 32, 60);
  Day1Edt = edit(b, "Day1Edt", 538, 32, 100);
  Day1Edt->setInputMask(kDateMask);
  label(b, QStringLiteral("담당자:"), 8, 56, 50);
  NameEdt = edit(b, "NameEdt", 60, 56, 222);
  label(b, QStringLiteral("납품일자:"), 476, 56, 60);
  Day2Edt = edit(b, "Day2Edt", 538, 56, 100);
  Day2Edt->setInputMask(kDateMask);
  label(b, QStringLiteral("주   소:"), 8, 80, 50);
  AddrEdt = edit(b, "AddrEdt", 60, 80, 578);

  label(b, QStringLiteral("[메모]"), 8, 104, 50);
  fMemo = new QPlainTextEdit(b);
  fMemo->setObjectName(QStringLiteral("fMemo"));
  fMemo->setGeometry(60, 104, 578, 70);
  fMemo->setToolTip(QStringLiteral("참고사항을 입력하는 메모판입니다."));
  label(b, QStringLiteral(" ※ 메모기록은 7줄 까지 가능합니다."), 60, 176, 300, 16);

  MsgLabel = label(b, QString(), 8, 196, 630, 20);
  MsgLabel->setObjectName(QStringLiteral("MsgLabel"));
  QFont bold = MsgLabel->font();
  bold.setBold(true);
  MsgLabel->setFont(bold);

  kGrid = new THStringGrid(kQuotationRows, ColCount, b);
  kGrid->setObjectName(QStringLiteral("kGrid"));
  // The height leaves room for fourteen 20-pixel rows plus 24 pixels for the heading; further rows
  // scroll.
  kGrid->setGeometry(8, 220, 657, 20 * 14 + 24);
  kGrid->setToolTip(QStringLiteral("특수문자 F11, Help F1, 행 삭제 Alt+D"));
  kGrid->verticalHeader()->hide();
  kGrid->verticalHeader()->setDefaultSectionSize(20);
  kGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A text wider than its cell is cut at the cell's edge, never replaced by
  // "…": the two-digit row numbers 10 to 20 fill the narrow No column.
  kGrid->setTextElideMode(Qt::ElideNone);
  QStringList headings;
  for (int c = 0; c < ColCount; ++c) {
    headings << QString::fromUtf8(kColumns[c].heading);
    kGrid->setColumnWidth(c, kColumns[c].width);
  }
  kGrid->setHorizontalHeaderLabels(headings);
  // Each cell is set empty first; where that leaves an item, it takes its column's alignment, and
  // the items of the No column lose the editable flag.
  for (int r = 0; r < kQuotationRows; ++r) {
    for (int c = 0; c < ColCount; ++c) {
      kGrid->setCellText(r, c, QString());
      if (QTableWidgetItem* it = kGrid->item(r, c)) {
        it->setTextAlignment(kColumns[c].align);
        if (c == ColNo) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
      }
    }
  }
  // The hook sees the grid's keys first; a true return from gridKey swallows the key.
  kGrid->setKeyHook([this](QKeyEvent* e, bool inEditor) { return gridKey(e, inEditor); });
  // Any edited cell marks the quotation changed, and quantity, price or amount edits recalculate
  // at once. Writes made under syncing_ are ignored, which keeps recalculate's own writes from
  // re-entering here.
  connect(kGrid, &QTableWidget::cellChanged, this, [this](int, int column) {
    if (syncing_) return;
    documentChanged_ = true;
    if (column == ColQuantity || column == ColPrice || column == ColAmount) recalculate();
  });
  // Moving to another cell recalculates, so the totals follow as a cell is left; previousRow is -1
  // when there was no current cell before, and that case is skipped.
  connect(kGrid, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int) {
    if (syncing_ || previousRow < 0) return;
    recalculate();
  });

  // The telephone and the dates take digits also in Hangul mode.
  for (QLineEdit* e : {mTelEdit, Day1Edt, Day2Edt}) MakeDigitsOnly(e);
  // The filter gives these fields the Enter order, PageDown picking and the date checks.
  // textEdited fires only on typing, not on setText, so loading a quotation does not mark it
  // changed.
  for (QLineEdit* e : {SangHoEdt, mTelEdit, NameEdt, AddrEdt, Day1Edt, Day2Edt}) {
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this] { documentChanged_ = true; });
  }
  // textChanged also fires on setPlainText, hence the syncing_ check here but not for the line
  // edits above.
  connect(fMemo, &QPlainTextEdit::textChanged, this, [this] {
    if (!syncing_) documentChanged_ = true;
  });

  // The hints' Alt keys, as shortcuts: they work from every field and cell
  // (a key press handler would lose them to the text fields, which take
  // Alt+letter as the letter).
  kOpen->setShortcut(QKeySequence(Qt::ALT | Qt::Key_O));
  Newkfile->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
  SavekBtn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  PrtkBtn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  kGridCal->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));

  connect(kOpen, &QToolButton::clicked, this, &TQuotationEditor::kOpenClick);
  connect(Newkfile, &QToolButton::clicked, this, [this] { NewkfileClick(); });
  connect(SavekBtn, &QToolButton::clicked, this, [this] { SavekBtnClick(); });
  connect(RnamekBtn, &QToolButton::clicked, this, [this] { RnamekBtnClick(); });
  connect(PrtkBtn, &QToolButton::clicked, this, &TQuotationEditor::PrtkBtnClick);
  connect(kGridCal, &QToolButton::clicked, this, &TQuotationEditor::kGridCalClick);
  connect(ExlBtn2, &QToolButton::clicked, this, &TQuotationEditor::ExlBtn2Click);
  connect(MailkBtn, &QToolButton::clicked, this, &TQuotationEditor::MailkBtnClick);
  // Closing goes through reject, which also closes the supplier choice.
  connect(mClose1, &QToolButton::clicked, this, &QDialog::reject);
  connect(SangHoBtn, &QToolButton::clicked, this, &TQuotationEditor::PickCustomer);
  connect(slectSanoHo, &QComboBox::activated, this,
          [this] { SelectSupplierByName(session_, slectSanoHo->currentText()); });
}

// Centres the 680-pixel window over the parent's frame, or over the primary screen when there is
// no parent or its frame is empty. The top is 50 pixels below the anchor's top less the caption
// adjustment, and the height is the anchor's less 50 but never under 560. Example: a 1280×1024
// anchor at 0,0 gives left 300 and height 974.
int TQuotationEditor::Open(const QString& file) {
  QWidget* main = parentWidget();
  QRect anchor = main ? main->frameGeometry() : QRect();
  if (anchor.isEmpty() && QGuiApplication::primaryScreen())
    anchor = QGuiApplication::primaryScreen()->availableGeometry();
  placeAt(anchor.left() + (anchor.width() - 680) / 2, anchor.top() - CaptionAdjust() + 50, 680,
          std::max(anchor.height() - 50, 560));
  FormShow();
  // The file is read after the blank quotation is shown, so a read that fails leaves that blank
  // quotation in place.
  if (!file.isEmpty()) OpenFile(file);
  // Blocks until the editor closes and returns runModal's result.
  return runModal(this);
}

void TQuotationEditor::FormShow() {
  OpenSupplierChoice(session_, slectSanoHo, ShoLabe);
  // Cleared first so that NewkfileClick asks no save question on opening.
  documentChanged_ = false;
  NewkfileClick();
}

// The quotation as on screen: a cell still being edited counts as committed, and the amounts are
// recalculated before it is returned.
const Quotation& TQuotationEditor::quotation() {
  collect();
  recalculate();
  return quotation_;
}

void TQuotationEditor::collect() {
  // Text still being composed by the input method is committed first, then any open cell editor,
  // so that neither is lost.
  CommitComposition();
  if (kGrid->isEditing()) kGrid->commitEditor();
  quotation_.customer = SangHoEdt->text();
  quotation_.telephone = mTelEdit->text();
  quotation_.contact = NameEdt->text();
  quotation_.address = AddrEdt->text();
  quotation_.quoteDate = Day1Edt->text();
  quotation_.deliveryDate = Day2Edt->text();
  // Trailing empty memo lines are dropped, so "a\nb\n\n" becomes the two lines "a" and "b".
  QStringList memo = fMemo->toPlainText().split(QLatin1Char('\n'));
  while (!memo.isEmpty() && memo.last().isEmpty()) memo.removeLast();
  quotation_.memo = memo;
  // The No and amount columns are not read here; they are drawn from the quotation whenever it is
  // shown.
  for (int r = 0; r < kQuotationRows; ++r) {
    QuotationLine& l = quotation_.lines[size_t(r)];
    l.item = kGrid->cellText(r, ColItem);
    l.standard = kGrid->cellText(r, ColStandard);
    l.unit = kGrid->cellText(r, ColUnit);
    l.quantity = kGrid->cellText(r, ColQuantity).trimmed();
    bool ok = false;
    const Money price = ParseAmount(kGrid->cellText(r, ColPrice), &ok);
    // A price that cannot be parsed becomes a default Money rather than stopping the read.
    l.unitPrice = ok ? price.truncated() : Money();
    l.remark = kGrid->cellText(r, ColRemark);
  }
}

void TQuotationEditor::showQuotation() {
  // The previous flag is restored rather than cleared, so a caller that is already syncing stays
  // protected; showAmounts and recalculate do the same.
  const bool was = syncing_;
  syncing_ = true;
  SangHoEdt->setText(quotation_.customer);
  mTelEdit->setText(quotation_.telephone);
  NameEdt->setText(quotation_.contact);
  AddrEdt->setText(quotation_.address);
  Day1Edt->setText(quotation_.quoteDate);
  Day2Edt->setText(quotation_.deliveryDate);
  fMemo->setPlainText(quotation_.memo.join(QLatin1Char('\n')));
  for (int r = 0; r < kQuotationRows; ++r) {
    const QuotationRowTexts t = QuotationGridRow(quotation_, r);
    kGrid->setCellText(r, ColNo, t.number);
    kGrid->setCellText(r, ColItem, t.item);
    kGrid->setCellText(r, ColStandard, t.standard);
    kGrid->setCellText(r, ColUnit, t.unit);
    kGrid->setCellText(r, ColQuantity, t.quantity);
    kGrid->setCellText(r, ColPrice, t.price);
    kGrid->setCellText(r, ColRemark, t.remark);
  }
  // showAmounts runs after the flag is restored and raises it again itself.
  syncing_ = was;
  showAmounts();
}

void TQuotationEditor::showAmounts() {
  const bool was = syncing_;
  syncing_ = true;
  // Rewrites only the amount column and the total line, from the quotation as last recalculated.
  for (int r = 0; r < kQuotationRows; ++r) kGrid->setCellText(r, ColAmount, QuotationGridRow(quotation_, r).amount);
  MsgLabel->setText(quotation_.amountLine());
  syncing_ = was;
}

// Returns quotation_.recalculate's message, which is empty when it had nothing to report.
QString TQuotationEditor::recalculate() {
  const bool was = syncing_;
  syncing_ = true;
  // Empty number cells become "0".
  for (int r = 0; r < kQuotationRows; ++r)
    for (int c : {ColQuantity, ColPrice, ColAmount})
      if (kGrid->cellText(r, c).trimmed().isEmpty() &&
          !(kGrid->isEditing() && kGrid->currentRow() == r && kGrid->currentColumn() == c))
        kGrid->setCellText(r, c, QStringLiteral("0"));
  syncing_ = was;
  // The cell being edited was skipped above and is read from its editor below, so typing is
  // neither overwritten with "0" nor committed early.
  const int editingRow = kGrid->isEditing() ? kGrid->currentRow() : -1;
  const int editingColumn = kGrid->isEditing() ? kGrid->currentColumn() : -1;
  // Not committing a cell being edited: read the rest.
  QString editing;
  if (editingRow >= 0) editing = kGrid->cellEditor()->text();
  // Only the customer, the quantities and the prices are refreshed here; every other member keeps
  // what the last collect read.
  quotation_.customer = SangHoEdt->text();
  for (int r = 0; r < kQuotationRows; ++r) {
    QuotationLine& l = quotation_.lines[size_t(r)];
    l.quantity =
        (r == editingRow && editingColumn == ColQuantity ? editing : kGrid->cellText(r, ColQuantity)).trimmed();
    bool ok = false;
    const Money price =
        ParseAmount(r == editingRow && editingColumn == ColPrice ? editing : kGrid->cellText(r, ColPrice), &ok);
    l.unitPrice = ok ? price.truncated() : Money();
  }
  const QString problem = quotation_.recalculate();
  showAmounts();
  return problem;
}

// A full pass: every control read, the amounts recalculated, the whole quotation redrawn, then
// either the done message or the problem shown.
void TQuotationEditor::kGridCalClick() {
  collect();
  const QString problem = recalculate();
  showQuotation();
  Beep();
  ShowInfo(problem.isEmpty() ? QStringLiteral("자료 재계산을 끝냈습니다.") : problem);
}

// True lets the caller go on. Yes saves, as Save As when untitled, and returns whether that save
// wrote; No goes on unsaved; Cancel returns false so the caller stops.
bool TQuotationEditor::askToSaveChanges() {
  if (!documentChanged_) return true;
  const QuestionReply reply = AskYesNoCancel(kSaveQuestion);
  documentChanged_ = false;
  if (reply == QuestionReply::Cancel) return false;
  if (reply == QuestionReply::Yes) return SavekBtnClick();
  return true;
}

// Returns false when the save question is cancelled, in which case the old quotation stays.
bool TQuotationEditor::NewkfileClick() {
  collect();
  if (!askToSaveChanges()) return false;
  currentFileName_ = kUntitledQuotation;
  quotation_ = Quotation::New(Today());
  // Recalculated once so that the amount column and the total line show for the blank lines.
  quotation_.recalculate();
  showQuotation();
  setTopTitle(QuotationNewTitle());
  documentChanged_ = false;
  // The cursor starts in the customer box, the first stop of the Enter order.
  SangHoEdt->setFocus();
  return true;
}

void TQuotationEditor::kOpenClick() {
  collect();
  if (!askToSaveChanges()) return;
  FileDialogRequest request;
  request.caption = QStringLiteral("파일명을 확인하세요.");
  request.folder = WorkFolder();
  request.fileName = currentFileName_;  // "이름없음" for an untitled quotation
  request.filters = NameFilters(kQuotationFileFilter);
  request.defaultSuffix = QStringLiteral("Prc");
  const QString chosen = Ui().openFileDialog(request);
  // A cancelled dialog gives an empty path and leaves the quotation as it was.
  if (!chosen.isEmpty()) readFile(chosen);
}

// Used by Open for a file given at start; the save question comes first, as it does for the open
// command.
bool TQuotationEditor::OpenFile(const QString& path) {
  collect();
  if (!askToSaveChanges()) return false;
  return readFile(path);
}

bool TQuotationEditor::readFile(const QString& path) {
  Quotation read;
  QString error;
  if (!ReadQuotationFile(path, Today(), &read, &error)) {
    // Nothing of the file is taken: the quotation stays as it was.
    ShowMessage(QStringLiteral("열기실패"), error, MessageIcon::Warning);
    return false;
  }
  quotation_ = read;
  currentFileName_ = path;
  showQuotation();
  setTopTitle(QuotationFileTitle(currentFileName_));
  QTextCursor cursor(fMemo->document()->firstBlock());
  cursor.select(QTextCursor::LineUnderCursor);
  fMemo->setTextCursor(cursor);
  // Cleared last, after showQuotation has rewritten the controls, so a file just read counts as
  // unchanged.
  documentChanged_ = false;
  return true;
}

bool TQuotationEditor::saveTo(const QString& fileName) {
  collect();
  QString error;
  if (!WriteQuotationFile(fileName, quotation_, &error)) {
    ShowMessage(QStringLiteral("저장실패"), error, MessageIcon::Warning);
    return false;
  }
  RememberWorkFolder(fileName);
  documentChanged_ = false;
  return true;
}

bool TQuotationEditor::SavekBtnClick() {
  // An untitled quotation has no file to write to, so Save asks for a name as Save As does.
  if (currentFileName_ == kUntitledQuotation) return RnamekBtnClick();
  return saveTo(currentFileName_);
}

bool TQuotationEditor::RnamekBtnClick() {
  // Commits only the composing text here; saveTo reads all the controls after the dialog.
  CommitComposition();
  FileDialogRequest request;
  request.caption = QStringLiteral("저장할 파일명을 확인하세요.");
  request.folder = WorkFolder();
  request.fileName = currentFileName_;  // "이름없음" for an untitled quotation
  request.filters = NameFilters(kQuotationFileFilter);
  request.defaultSuffix = QStringLiteral("Prc");
  const QString chosen = Ui().saveFileDialog(request);
  if (chosen.isEmpty()) return false;
  // A write that fails keeps the previous file name and title; only a written file renames the
  // quotation.
  if (!saveTo(chosen)) return false;
  currentFileName_ = chosen;
  setTopTitle(QuotationFileTitle(currentFileName_));
  return true;
}

// Prints the quotation as on screen, with amounts recalculated, through the print options dialog.
void TQuotationEditor::PrtkBtnClick() {
  collect();
  recalculate();
  OpenQuotationPrintDialog(session_, this, quotation_);
}

void TQuotationEditor::ExlBtn2Click() {
  // A cell being edited counts as typed; the worksheet shows the grid as recalculated.
  ExportQuotationWorkbook(session_, quotation());
}

void TQuotationEditor::MailkBtnClick() {
  // As for the worksheet: a cell being edited counts as typed, the amounts
  // as recalculated.
  SendQuotationByMail(session_, quotation());
}

QString QuotationTelephone(const QString& storedTel) {
  // Shown as the document editors show it ("02-555-1234"), with only what
  // the telephone box takes, within what the quotation file keeps.
  const QString shown = storedTel.contains(QLatin1Char('(')) ? PhoneToDashed(storedTel) : storedTel;
  // Only digits and dashes are kept, then the first kQuotationTelephoneBytes characters. Example:
  // "02-555 1234 ext" becomes "02-5551234".
  QString out;
  for (QChar c : shown)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')) out += c;
  return out.left(kQuotationTelephoneBytes);
}

// Opens the partner picker for a quotation receiver, from the … button or PageDown in the customer
// box. A pick replaces the customer, telephone, contact and address and empties the memo;
// cancelling changes nothing.
void TQuotationEditor::PickCustomer() {
  CommitComposition();
  QGuiApplication::clipboard()->setText(SangHoEdt->text());
  const std::optional<PickedPartner> p = PickPartner(session_, this, PickerMode::QuotationReceiver);
  if (p) {
    SangHoEdt->setText(p->sangho);
    mTelEdit->setText(QuotationTelephone(p->tel));
    NameEdt->setText(p->name);
    AddrEdt->setText(p->addr);
    fMemo->clear();
    documentChanged_ = true;
  }
  SangHoEdt->setFocus();
}

// Deletes the current row from the quotation and redraws. An open cell editor is cancelled first,
// so what was typed into it is discarded rather than collected.
void TQuotationEditor::deleteCurrentRow() {
  const int row = kGrid->currentRow();
  if (row < 0) return;
  if (kGrid->isEditing()) kGrid->cancelEditor();
  collect();
  quotation_.deleteRow(row);
  showQuotation();
  documentChanged_ = true;
}

// F11 in the grid: the chosen character is appended to the end of a text cell (item, standard,
// unit, remark); the No and number cells take none.
void TQuotationEditor::insertSpecialCharacter() {
  const int row = kGrid->currentRow();
  const int col = kGrid->currentColumn();
  if (row < 0 || !(col == ColItem || col == ColStandard || col == ColUnit || col == ColRemark)) return;
  const QString text = ChooseSpecialCharacter();
  if (text.isEmpty()) return;
  // An open editor is committed first so its typed text is kept and the character follows it.
  if (kGrid->isEditing()) kGrid->commitEditor();
  kGrid->setCellText(row, col, kGrid->cellText(row, col) + text);
}

// Commits the cell, rewrites a price in display form, recalculates after a number cell, then moves
// one column right. Enter in the remark column wraps to the item column of the same row; Enter in
// the unit column moves to quantity.
void TQuotationEditor::gridEnter() {
  const int row = kGrid->currentRow();
  const int col = kGrid->currentColumn();
  if (kGrid->isEditing()) kGrid->commitEditor();
  if (col == ColPrice) {
    bool ok = false;
    const Money price = ParseAmount(kGrid->cellText(row, ColPrice), &ok);
    // The price is written back in AmountCellText's form at kQuotationPriceWidth - 1 places,
    // trimmed; a price that cannot be parsed is written as a default Money.
    kGrid->setCellText(row, ColPrice,
                       AmountCellText(ok ? price.truncated() : Money(), kQuotationPriceWidth - 1).trimmed());
  }
  if (col == ColQuantity || col == ColPrice || col == ColAmount) {
    const QString problem = recalculate();
    if (!problem.isEmpty()) ShowInfo(problem);
  }
  if (col == ColQuantity || col == ColPrice) documentChanged_ = true;
  kGrid->setCurrentCell(row, col == ColRemark ? ColItem : std::min(col + 1, int(ColRemark)));
}

// Returns true to swallow the key. Alt+D deletes the row, F1 and F11 are answered, and Enter runs
// gridEnter. Other printable keys without Ctrl or Alt are filtered by column: none in No, digits
// and '.' in quantity, digits only in price and amount, anything in the text columns.
bool TQuotationEditor::gridKey(QKeyEvent* e, bool inEditor) {
  Q_UNUSED(inEditor);
  const bool alt = e->modifiers() & Qt::AltModifier;
  if (alt && e->key() == Qt::Key_D) {
    deleteCurrentRow();
    return true;
  }
  if (keys_.answer(e)) return true;
  if (isEnter(e)) {
    gridEnter();
    return true;
  }
  const int col = kGrid->currentColumn();
  const QString text = e->text();
  // Keys with no printable text, or with Ctrl or Alt held, pass through to the grid.
  if (text.isEmpty() || !text.at(0).isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  const QChar c = text.at(0);
  const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
  switch (col) {
    case ColNo: return true;
    case ColQuantity: return !(digit || c == QLatin1Char('.'));
    case ColPrice:
    case ColAmount: return !digit;
    default: return false;
  }
}

bool TQuotationEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // PageDown in the customer box opens the partner picker instead of moving the cursor.
    if (watched == SangHoEdt && key->key() == Qt::Key_PageDown) {
      PickCustomer();
      return true;
    }
    // Enter in a header field moves along a fixed chain that ends at the grid's first item cell. A
    // date box whose text is not a valid date keeps the focus and shows the date message.
    if (isEnter(key)) {
      // Customer → telephone → quotation date → contact → delivery date → address → grid.
      const std::pair<QObject*, QWidget*> order[] = {{SangHoEdt, mTelEdit}, {mTelEdit, Day1Edt}, {Day1Edt, NameEdt},
                                                     {NameEdt, Day2Edt},    {Day2Edt, AddrEdt},  {AddrEdt, kGrid}};
      for (const auto& [from, to] : order) {
        if (watched != from) continue;
        // Pressing Enter marks the quotation changed even when nothing was typed.
        documentChanged_ = true;
        if ((from == Day1Edt || from == Day2Edt) &&
            !IsDateText(QLatin1Char('.'), static_cast<QLineEdit*>(from)->text())) {
          ShowInfo(kDateMessage);
          return true;
        }
        to->setFocus();
        if (to == kGrid) kGrid->setCurrentCell(0, ColItem);
        return true;
      }
    }
  }
  // Leaving a date box with an invalid date reports it and returns the focus, deferred until the
  // focus change has finished. A hidden window skips the check, and the QPointer stops the
  // deferred call when the box is gone.
  if (event->type() == QEvent::FocusOut && (watched == Day1Edt || watched == Day2Edt)) {
    auto* field = static_cast<QLineEdit*>(watched);
    if (!IsDateText(QLatin1Char('.'), field->text()) && isVisible()) {
      QPointer<QLineEdit> f(field);
      QTimer::singleShot(0, this, [f] {
        if (!f) return;
        ShowInfo(kDateMessage);
        f->setFocus();
      });
    }
  }
  return TChildWindow::eventFilter(watched, event);
}

void TQuotationEditor::keyPressEvent(QKeyEvent* e) {
  // F1 and F11 wherever the focus is (the grid answers them itself).
  if (keys_.answer(e)) return;
  TChildWindow::keyPressEvent(e);
}

// Both ways out close the supplier choice: closeEvent when the window is closed, reject for Esc
// and the close button.
void TQuotationEditor::closeEvent(QCloseEvent* event) {
  CloseSupplierChoice(session_);
  TChildWindow::closeEvent(event);
}

void TQuotationEditor::reject() {
  CloseSupplierChoice(session_);
  TChildWindow::reject();
}

// Runs a quotation editor on the stack over the main window; it is destroyed when Open returns.
void OpenQuotationEditor(Session& session, QWidget* mainWindow, const QString& file) {
  TQuotationEditor editor(session, mainWindow);
  editor.Open(file);
}

// The menu item and the button, each when given, open a new editor over the main window. The
// lambda holds session by reference, so the session must outlive mainWindow, the context of the
// connections.
void ConnectQuotationEditor(Session& session, QWidget* mainWindow, QAction* menuItem, QAbstractButton* button) {
  QPointer<QWidget> main(mainWindow);
  auto open = [&session, main] { OpenQuotationEditor(session, main); };
  if (menuItem) QObject::connect(menuItem, &QAction::triggered, mainWindow, open);
  if (button) QObject::connect(button, &QAbstractButton::clicked, mainWindow, open);
}
