/*
 * Builds the tax invoice print page, loads its controls from the settings file each time it is
 * shown, and on 확인 writes those settings back, settles the printer and runs the print job on doc_.
 * doc_ is a copy of the document, taken when the page is constructed. FormShow must finish by
 * calling PrvFrm7Click so that the preview box's enabled state matches the 양식지사용 value it just
 * loaded. mOk7Click builds its job from options(), which reads the same controls. The session is
 * shared by the printer combo setup, the chosen printer and the seal.
 */
#include "printing/sht7_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <tuple>

#include "common/format.h"
#include "common/settings_keys.h"
#include "widgets/interaction.h"

Sht7Page::Sht7Page(Session& session, const Document& doc, QWidget* editor, QWidget* parent)
    : TetcPage(QStringLiteral("sht7"), parent), session_(session), doc_(doc), editor_(editor) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(14, 10, 14, 8);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);

  // Row 0 holds the printer. The rows below span the same five grid columns, so each row's
  // controls sit in columns 0–1, 2–3 and 4.
  PrtComb7 = AddPrinterRow(this, grid, QStringLiteral("프린터"), "PrtComb7", 4);

  PrvCheck7 = NamedCheck(this, "PrvCheck7", QStringLiteral("미리보기설정"));
  PrvFrm7 = NamedCheck(this, "PrvFrm7", QStringLiteral("양식지사용"));
  pKind7 = NamedCheck(this, "pKind7", QStringLiteral("흑백전용"));
  grid->addWidget(PrvCheck7, 1, 0, 1, 2);
  grid->addWidget(PrvFrm7, 1, 2, 1, 2);
  grid->addWidget(pKind7, 1, 4);

  TopEdit7 = OffsetEdit(this, "TopEdit7");
  LftEdit7 = OffsetEdit(this, "LftEdit7");
  auto* offsets = new QHBoxLayout;
  offsets->addWidget(new QLabel(QStringLiteral("위쪽여백"), this));
  offsets->addWidget(TopEdit7);
  offsets->addSpacing(10);
  offsets->addWidget(new QLabel(QStringLiteral("좌측여백"), this));
  offsets->addWidget(LftEdit7);
  offsets->addSpacing(6);
  offsets->addWidget(new QLabel(QStringLiteral("(0.1mm 단위)"), this));
  offsets->addStretch(1);
  grid->addLayout(offsets, 2, 0, 1, 5);

  PrtARadio7 = NamedRadio(this, "PrtARadio7", QStringLiteral("세금계산서"));
  PrtBRadio7 = NamedRadio(this, "PrtBRadio7", QStringLiteral("계산서인쇄"));
  // The group keeps one of the two radios checked once FormShow has checked one. options() treats
  // any state other than PrtBRadio7 checked as Tax.
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(PrtARadio7);
  kinds->addButton(PrtBRadio7);
  PakdayChek = NamedCheck(this, "PakdayChek", QStringLiteral("날짜없이인쇄"));
  grid->addWidget(PrtARadio7, 3, 0, 1, 2);
  grid->addWidget(PrtBRadio7, 3, 2, 1, 2);
  grid->addWidget(PakdayChek, 3, 4);

  ptMsg7 = NamedEdit(this, "ptMsg7", 50);
  // The sample text is a grey hint: an empty line prints nothing.
  ptMsg7->setPlaceholderText(cfg::PrintMessageHint(cfg::fMsge));
  grid->addWidget(new QLabel(QStringLiteral("메시지"), this), 4, 0);
  grid->addWidget(ptMsg7, 4, 1, 1, 4);

  std::tie(mOk7, mVode7) = AddOkCancelRow(this, grid, 5, 5, "mOk7", "mVode7");
  grid->setRowStretch(6, 1);

  // clicked fires only on user clicks, not on setChecked. That is why FormShow calls PrvFrm7Click
  // itself after loading pFrm.
  connect(PrvFrm7, &QCheckBox::clicked, this, &Sht7Page::PrvFrm7Click);
  connect(mOk7, &QPushButton::clicked, this, &Sht7Page::mOk7Click);
}

void Sht7Page::FormShow() {
  const IniDocument ini(kSettingsFile);
  TopEdit7->setText(cfg::Read(ini, cfg::fdTop));
  LftEdit7->setText(cfg::Read(ini, cfg::fdLft));
  pKind7->setChecked(cfg::Read(ini, cfg::PKind));
  PrvCheck7->setChecked(cfg::Read(ini, cfg::Prvew));
  PrvFrm7->setChecked(cfg::Read(ini, cfg::pFrm));
  (cfg::Read(ini, cfg::dType) ? PrtARadio7 : PrtBRadio7)->setChecked(true);
  ptMsg7->setText(cfg::ReadPrintMessage(ini, cfg::fMsge));
  // Cleared on every show because no settings key holds it.
  PakdayChek->setChecked(false);
  SetUpPrinterCombo(session_, PrtComb7, parentWidget());
  PrvFrm7Click();
}

void Sht7Page::PrvFrm7Click() { PrvCheck7->setEnabled(!PrvFrm7->isChecked()); }

TaxInvoicePrintOptions Sht7Page::options() const {
  TaxInvoicePrintOptions o;
  o.variant = PrtBRadio7->isChecked() ? TaxInvoiceVariant::Exempt : TaxInvoiceVariant::Tax;
  o.preprinted = PrvFrm7->isChecked();
  o.mono = pKind7->isChecked();
  o.dateless = PakdayChek->isChecked();
  o.top = OffsetOf(TopEdit7);
  o.left = OffsetOf(LftEdit7);
  o.message = ptMsg7->text();
  // A disabled box keeps its state; the job never previews pre-printed paper.
  o.preview = PrvCheck7->isChecked();
  // mOk7Click overwrites this with the value ApplyPrinterChoice returns. This value only shows the
  // combo's current pick.
  o.printer = ChosenPrinter(session_, PrtComb7);
  o.seal = SessionSeal(session_);
  return o;
}

void Sht7Page::mOk7Click() {
  // 1. The settings, before anything is printed. A message the settings
  // file cannot hold is refused rather than remembered as "?".
  if (!AcceptRemembered({{QStringLiteral("메시지"), ptMsg7}})) return;
  // The settings are written before the job runs, so they are kept even if the print or preview is
  // abandoned.
  WritePageSettings([&](IniDocument& ini) {
    cfg::Write(ini, cfg::PKind, pKind7->isChecked());
    cfg::Write(ini, cfg::fMsge, ptMsg7->text());
    // The offsets are stored as the numbers OffsetOf reads, not as the typed text, so FormShow
    // reloads that value.
    cfg::Write(ini, cfg::fdTop, QString::number(OffsetOf(TopEdit7)));
    cfg::Write(ini, cfg::fdLft, QString::number(OffsetOf(LftEdit7)));
    cfg::Write(ini, cfg::Prvew, PrvCheck7->isChecked());
    cfg::Write(ini, cfg::pFrm, PrvFrm7->isChecked());
    cfg::Write(ini, cfg::dType, PrtARadio7->isChecked());
  });
  // 2. The printer choice; 3 and 4. the form, preview or print.
  TaxInvoicePrintOptions print = options();
  print.printer = ApplyPrinterChoice(session_, PrtComb7);
  PagePrintRun(TaxInvoicePrintJob(doc_, print, editor_));
  // 5. The dialog closes.
  emit closeRequested();
}

int OpenTaxInvoicePrintDialog(Session& session, QWidget* editor, const Document& doc) {
  constexpr int kWidth = 380;
  constexpr int kHeight = 246;
  // The left edge is chosen so the 380-wide dialog is centred on the editor. The top sits 100
  // below the editor's top; for example, an editor top of 50 gives 150. The result of
  // RunPageDialog is returned as is.
  return RunPageDialog(editor, new Sht7Page(session, doc, editor), CentredLeft(editor, kWidth), TopOf(editor) + 100,
                       kWidth, kHeight, CenterText(QStringLiteral("출력 형태 및 인쇄물의 여백을 확인하세요"), 62));
}
