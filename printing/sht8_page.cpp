/*
 * Builds the statement or simple receipt print page. Its controls enable and hide one another
 * according to how many of the document's lines are used. On 확인 the page validates the 전회까지미수금
 * amount, writes the settings, and prints either the statement or the receipt. FormShow loads the
 * settings and then replays PrvFrm8Click, PrtARadio8Click and misuCkClick, because clicked
 * handlers do not run on setChecked. Each handler recomputes enabled and hidden states from the
 * current check states and from line13Used and line16Used, which rescan doc_ on each call.
 * options() turns the controls into a StatementPrintOptions and rejects a bad amount before
 * anything is written.
 */
#include "printing/sht8_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

#include "common/format.h"
#include "common/settings_keys.h"
#include "documents/amounts.h"
#include "widgets/digits_only.h"
#include "widgets/interaction.h"

namespace {

// The largest 전회까지미수금 the totals cells show: twelve digits.
const Money kMaxMisu = Money::FromWon(999'999'999'999);

// The bound is symmetric: -999,999,999,999 passes, but -1,000,000,000,000 fails because its
// negation exceeds kMaxMisu.
bool WithinMisuRange(const Money& value) { return value <= kMaxMisu && -value <= kMaxMisu; }

}  // namespace

Sht8Page::Sht8Page(Session& session, const Document& doc, QWidget* editor, QWidget* parent)
    : TetcPage(QStringLiteral("sht8"), parent), session_(session), doc_(doc), editor_(editor) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(14, 8, 14, 6);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);

  PrtComb8 = AddPrinterRow(this, grid, QStringLiteral("프린터"), "PrtComb8", 4);

  PrvCheck8 = NamedCheck(this, "PrvCheck8", QStringLiteral("미리보기설정"));
  PrvFrm8 = NamedCheck(this, "PrvFrm8", QStringLiteral("양식지사용"));
  pKind8 = NamedCheck(this, "pKind8", QStringLiteral("흑백전용인쇄"));
  grid->addWidget(PrvCheck8, 1, 0, 1, 2);
  grid->addWidget(PrvFrm8, 1, 2, 1, 2);
  grid->addWidget(pKind8, 1, 4);

  TopEdit8 = OffsetEdit(this, "TopEdit8");
  LftEdit8 = OffsetEdit(this, "LftEdit8");
  auto* offsets = new QHBoxLayout;
  offsets->addWidget(new QLabel(QStringLiteral("위쪽여백"), this));
  offsets->addWidget(TopEdit8);
  offsets->addSpacing(10);
  offsets->addWidget(new QLabel(QStringLiteral("좌측여백"), this));
  offsets->addWidget(LftEdit8);
  offsets->addStretch(1);
  for (QLineEdit* e : {TopEdit8, LftEdit8}) e->setToolTip(QStringLiteral("거래명세표 0.1mm, 간이영수증 1mm 단위"));
  grid->addLayout(offsets, 2, 0, 1, 5);

  PrtARadio8 = NamedRadio(this, "PrtARadio8", QStringLiteral("거래명세표 "));
  PrtBRadio8 = NamedRadio(this, "PrtBRadio8", QStringLiteral("간이영수증"));
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(PrtARadio8);
  kinds->addButton(PrtBRadio8);
  grid->addWidget(PrtARadio8, 3, 0, 1, 2);
  grid->addWidget(PrtBRadio8, 3, 2, 1, 2);

  misuCk = NamedCheck(this, "misuCk", QStringLiteral("미수금표시"));
  misuPnl = new QWidget(this);
  misuPnl->setObjectName(QStringLiteral("misuPnl"));
  auto* misuRow = new QHBoxLayout(misuPnl);
  misuRow->setContentsMargins(0, 0, 0, 0);
  misuRow->addWidget(new QLabel(QStringLiteral(" 전회까지미수금"), misuPnl));
  Mismny = new QLineEdit(misuPnl);
  Mismny->setObjectName(QStringLiteral("Mismny"));
  Mismny->setAlignment(Qt::AlignRight);
  // Sixteen characters hold the widest allowed text: a sign, twelve digits and three separators,
  // as in -999,999,999,999.
  Mismny->setMaxLength(16);
  // MakeDigitsOnly is given '-' and ',' as extra characters. options() still parses and
  // range-checks whatever text results.
  MakeDigitsOnly(Mismny, QStringLiteral("-,"));
  misuRow->addWidget(Mismny, 1);
  grid->addWidget(misuCk, 4, 0, 1, 2);
  grid->addWidget(misuPnl, 4, 2, 1, 3);

  DtyPnl = new QGroupBox(this);
  DtyPnl->setObjectName(QStringLiteral("DtyPnl"));
  DtyReceiver = NamedRadio(DtyPnl, "DtyReceiver", QStringLiteral("공급받는자용"));
  DtySupplier = NamedRadio(DtyPnl, "DtySupplier", QStringLiteral("공급자용"));
  auto* copyRow = new QHBoxLayout(DtyPnl);
  copyRow->setContentsMargins(8, 2, 8, 2);
  copyRow->addWidget(DtyReceiver);
  copyRow->addWidget(DtySupplier);
  copyRow->addStretch(1);
  // The receiver copy is the default. FormShow never resets it, so a choice lasts only as long as
  // this page object.
  DtyReceiver->setChecked(true);
  grid->addWidget(DtyPnl, 5, 0, 1, 5);

  ptMsg8 = NamedEdit(this, "ptMsg8", 50);
  // The sample text is a grey hint: an empty line prints nothing.
  ptMsg8->setPlaceholderText(cfg::PrintMessageHint(cfg::fMsg2));
  grid->addWidget(new QLabel(QStringLiteral("메시지"), this), 6, 0);
  grid->addWidget(ptMsg8, 6, 1, 1, 4);

  std::tie(mOk8, mVode8) = AddOkCancelRow(this, grid, 7, 5, "mOk8", "mVode8");
  grid->setRowStretch(8, 1);

  connect(PrvFrm8, &QCheckBox::clicked, this, &Sht8Page::PrvFrm8Click);
  connect(PrvCheck8, &QCheckBox::clicked, this, &Sht8Page::PrvCheck8Click);
  connect(PrtARadio8, &QRadioButton::clicked, this, &Sht8Page::PrtARadio8Click);
  connect(PrtBRadio8, &QRadioButton::clicked, this, &Sht8Page::PrtBRadio8Click);
  connect(misuCk, &QCheckBox::clicked, this, &Sht8Page::misuCkClick);
  // The amount shows its separators once typed.
  connect(Mismny, &QLineEdit::editingFinished, this, [this] {
    bool ok = false;
    const Money value = ParseAmount(Mismny->text(), &ok);
    if (ok && WithinMisuRange(value)) Mismny->setText(FormatCurrencyText(1, PlainWonText(value), 19).trimmed());
  });
  connect(mOk8, &QPushButton::clicked, this, &Sht8Page::mOk8Click);
}

// LastUsedStatementLine scans from the end, so blank lines after the last filled one do not count.
// With twelve lines per page, a last used line of 13 makes this true.
bool Sht8Page::line13Used() const { return LastUsedStatementLine(doc_) > kStatementPageLines; }
bool Sht8Page::line16Used() const { return LastUsedStatementLine(doc_) > kReceiptLines; }

void Sht8Page::FormShow() {
  const IniDocument ini(kSettingsFile);
  TopEdit8->setText(cfg::Read(ini, cfg::fgTop));
  LftEdit8->setText(cfg::Read(ini, cfg::fgLft));
  pKind8->setChecked(cfg::Read(ini, cfg::PKind));
  PrvCheck8->setChecked(cfg::Read(ini, cfg::Prvew));
  misuCk->setChecked(cfg::Read(ini, cfg::misu));
  PrvFrm8->setChecked(cfg::Read(ini, cfg::pFrm));
  (cfg::Read(ini, cfg::gType) ? PrtARadio8 : PrtBRadio8)->setChecked(true);
  ptMsg8->setText(cfg::ReadPrintMessage(ini, cfg::fMsg2));
  SetUpPrinterCombo(session_, PrtComb8, parentWidget());
  // The order matters. PrtARadio8Click reads DtyPnl's hidden state, which PrvFrm8Click has just
  // set. misuCkClick resets the amount to 0 on every show.
  PrvFrm8Click();
  PrtARadio8Click();
  misuCkClick();
}

void Sht8Page::PrvFrm8Click() {
  PrvCheck8->setEnabled(!PrvFrm8->isChecked());
  // DtyPnl shows only for a statement longer than one page on plain paper. For example, 13 used
  // lines with 양식지사용 unchecked shows it, while 12 lines hides it.
  DtyPnl->setHidden(!(line13Used() && !PrvFrm8->isChecked()));
}

void Sht8Page::PrtARadio8Click() {
  // Preview is disabled only when all three hold: the statement is chosen, DtyPnl is hidden and
  // pre-printed paper is checked. This reads DtyPnl's hidden state before the line below
  // recomputes it.
  PrvCheck8->setEnabled(PrtBRadio8->isChecked() || !DtyPnl->isHidden() || !PrvFrm8->isChecked());
  // 간이영수증 is disabled once more than 15 lines are used. A receipt that is already checked stays
  // checked; mOk8Click then shows a notice instead of printing.
  PrtBRadio8->setEnabled(!line16Used());
  DtyPnl->setHidden(!(line13Used() && !PrvFrm8->isChecked()));
  PrvFrm8->setEnabled(!PrtBRadio8->isChecked());
}

void Sht8Page::PrtBRadio8Click() {
  PrvFrm8->setEnabled(!PrtBRadio8->isChecked());
  // A click on 간이영수증 leaves it checked, so 양식지사용 is disabled and preview is enabled.
  PrvCheck8->setEnabled(!PrvFrm8->isEnabled());
  // The extra receipt condition hides the copy choice whenever the receipt is chosen, whatever the
  // line count.
  DtyPnl->setHidden(!(line13Used() && !PrvFrm8->isChecked() && !PrtBRadio8->isChecked()));
}

// Recomputes 양식지사용's enabled state from the form choice alone. The preview check state plays no
// part.
void Sht8Page::PrvCheck8Click() { PrvFrm8->setEnabled(!PrtBRadio8->isChecked()); }

void Sht8Page::misuCkClick() {
  // The amount is reset on every toggle, so it never survives a misuCk change.
  Mismny->setText(QStringLiteral("0"));
  misuPnl->setEnabled(misuCk->isChecked());
  Mismny->setEnabled(misuCk->isChecked());
}

bool Sht8Page::options(StatementPrintOptions* out, QString* error) const {
  StatementPrintOptions o;
  bool ok = false;
  o.misu = ParseAmount(Mismny->text(), &ok);
  // The truncated() comparison refuses an amount with a fractional part. The error message quotes
  // the raw text.
  if (!ok || !WithinMisuRange(o.misu) || o.misu != o.misu.truncated()) {
    *error = QStringLiteral("전회까지미수금은 원 단위 금액으로 입력하세요: %1").arg(Mismny->text());
    return false;
  }
  // The amount is typed for each print; 미수금표시 off prints none.
  if (!misuCk->isChecked()) o.misu = Money();
  o.receipt = PrtBRadio8->isChecked();
  o.preprinted = PrvFrm8->isChecked();
  o.mono = pKind8->isChecked();
  o.top = OffsetOf(TopEdit8);
  o.left = OffsetOf(LftEdit8);
  o.message = ptMsg8->text();
  // thirtyLines follows DtyPnl's visibility, so the handlers' hide rule decides between the
  // two-copy form and the single-copy form.
  o.thirtyLines = !DtyPnl->isHidden();
  o.copy = DtySupplier->isChecked() ? StatementCopy::Supplier : StatementCopy::Receiver;
  // A disabled box keeps its state; the jobs decide where preview applies.
  o.preview = PrvCheck8->isChecked();
  o.printer = ChosenPrinter(session_, PrtComb8);
  o.seal = SessionSeal(session_);
  *out = o;
  return true;
}

void Sht8Page::mOk8Click() {
  // What cannot be printed or remembered is refused before anything is
  // written: a message the settings file cannot hold, an amount that is
  // not one.
  if (!AcceptRemembered({{QStringLiteral("메시지"), ptMsg8}})) return;
  StatementPrintOptions print;
  // options() runs before WritePageSettings, so an invalid amount leaves the settings file
  // untouched and focus returns to the amount.
  if (QString error; !options(&print, &error)) {
    ShowMessage(kInfoCaption, error, MessageIcon::Warning);
    Mismny->setFocus();
    return;
  }
  // 1. The settings, before anything is printed.
  WritePageSettings([&](IniDocument& ini) {
    cfg::Write(ini, cfg::PKind, pKind8->isChecked());
    cfg::Write(ini, cfg::misu, misuCk->isChecked());
    cfg::Write(ini, cfg::fMsg2, ptMsg8->text());
    cfg::Write(ini, cfg::fgTop, QString::number(OffsetOf(TopEdit8)));
    cfg::Write(ini, cfg::fgLft, QString::number(OffsetOf(LftEdit8)));
    cfg::Write(ini, cfg::Prvew, PrvCheck8->isChecked());
    cfg::Write(ini, cfg::pFrm, PrvFrm8->isChecked());
    cfg::Write(ini, cfg::gType, PrtARadio8->isChecked());
  });
  // 2. The printer choice.
  print.printer = ApplyPrinterChoice(session_, PrtComb8);
  // 3. The receipt holds 15 lines at most; 4 and 5. the form, preview or print.
  if (print.receipt && line16Used())
    ShowInfo(QStringLiteral("간이 영수증은 15줄 이상 기록할 수 없습니다."));
  else
    RunStatementPrint(doc_, print, editor_);
  // The dialog closes.
  emit closeRequested();
}

int OpenStatementPrintDialog(Session& session, QWidget* editor, const Document& doc) {
  constexpr int kWidth = 380;
  constexpr int kHeight = 271;
  // The dialog sits 130 below the editor's top, against 100 for sht7, and is 25 taller to make
  // room for the misu and copy rows. For example, an editor top of 40 gives a dialog top of 170.
  return RunPageDialog(editor, new Sht8Page(session, doc, editor), CentredLeft(editor, kWidth), TopOf(editor) + 130,
                       kWidth, kHeight, CenterText(QStringLiteral("출력 형태 및 인쇄물의 여백을 확인하세요"), 62));
}
