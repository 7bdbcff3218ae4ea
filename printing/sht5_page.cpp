/*
 * Edits the supplier texts, margins and preview choice for printing the quotation the editor
 * holds. quotation_ is a copy taken when the page is built. FormShow loads the fields from the
 * settings file, and options() gathers the controls into QuotationPrintOptions. mOk5Click refuses
 * texts the settings file cannot hold, applies the printer choice, writes the settings, runs the
 * print job and asks to close. Nothing is saved or printed unless AcceptRemembered passes.
 */
#include "printing/sht5_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "common/quotation_lines.h"
#include "common/settings_keys.h"
#include "widgets/interaction.h"

// editor_ is not owned; it is handed to QuotationPrintJob for the preview window.
Sht5Page::Sht5Page(Session& session, const Quotation& quotation, QWidget* editor, QWidget* parent)
    : TetcPage(QStringLiteral("sht5"), parent), session_(session), quotation_(quotation), editor_(editor) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 8, 12, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);

  // Made in the order Tab moves through them, before their captions.
  PrtComb5 = new QComboBox(this);
  PrtComb5->setObjectName(QStringLiteral("PrtComb5"));
  oSangho = NamedEdit(this, "oSangho", 30);
  oName = NamedEdit(this, "oName", 15);
  oTexta = NamedEdit(this, "oTexta", 45);
  oTextb = NamedEdit(this, "oTextb", 45);
  PrvCheck5 = NamedCheck(this, "PrvCheck5", QStringLiteral("미리보기"));
  TopEdit5 = OffsetEdit(this, "TopEdit5");
  LftEdit5 = OffsetEdit(this, "LftEdit5");
  // The tooltip gives the margins' unit in millimetres.
  for (QLineEdit* e : {TopEdit5, LftEdit5}) e->setToolTip(QStringLiteral("1mm 단위"));
  std::tie(mOk5, mVode5) = OkCancelButtons(this, "mOk5", "mVode5");

  grid->addWidget(new QLabel(QStringLiteral("Print"), this), 0, 0);
  grid->addWidget(PrtComb5, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("상호:"), this), 1, 0);
  grid->addWidget(oSangho, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("대표:"), this), 1, 2);
  grid->addWidget(oName, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("위쪽:"), this), 2, 0);
  grid->addWidget(oTexta, 2, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("아래:"), this), 3, 0);
  grid->addWidget(oTextb, 3, 1, 1, 3);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(3, 1);

  auto* choices = new QHBoxLayout;
  choices->addWidget(PrvCheck5);
  choices->addStretch(1);
  choices->addWidget(new QLabel(QStringLiteral("위쪽여백"), this));
  choices->addWidget(TopEdit5);
  choices->addSpacing(6);
  choices->addWidget(new QLabel(QStringLiteral("좌측여백"), this));
  choices->addWidget(LftEdit5);
  grid->addLayout(choices, 4, 0, 1, 4);

  AddButtonRow(grid, 5, 4, {mOk5, mVode5});
  grid->setRowStretch(6, 1);

  const QList<QWidget*> order{PrtComb5, oSangho, oName, oTexta, oTextb, PrvCheck5, TopEdit5, LftEdit5, mOk5, mVode5};
  // This links each widget to the next in the list, so ten widgets give nine links, from PrtComb5
  // through to mVode5.
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  connect(mOk5, &QPushButton::clicked, this, &Sht5Page::mOk5Click);
}

QList<QWidget*> Sht5Page::enterChain() const { return {oSangho, oName, oTexta, oTextb}; }

void Sht5Page::FormShow() {
  const IniDocument ini(kSettingsFile);
  oSangho->setText(cfg::Read(ini, cfg::fSangho));
  oName->setText(cfg::Read(ini, cfg::fName));
  // Made from the current supplier until the user writes lines of their own.
  const QuotationLines lines = ReadQuotationLines(ini);
  oTexta->setText(lines.upper);
  oTextb->setText(lines.lower);
  TopEdit5->setText(cfg::Read(ini, cfg::fkTop));
  LftEdit5->setText(cfg::Read(ini, cfg::fkLft));
  // Prvew is shared with other pages, so checking it here also changes their default.
  PrvCheck5->setChecked(cfg::Read(ini, cfg::Prvew));
  SetUpPrinterCombo(session_, PrtComb5, parentWidget());
}

QuotationPrintOptions Sht5Page::options() const {
  QuotationPrintOptions o;
  o.supplier = {oSangho->text(), oName->text(), oTexta->text(), oTextb->text()};
  o.top = OffsetOf(TopEdit5);
  o.left = OffsetOf(LftEdit5);
  o.preview = PrvCheck5->isChecked();
  // This printer is only what options() reports. mOk5Click replaces it with ApplyPrinterChoice's
  // result, which makes the choice current.
  o.printer = ChosenPrinter(session_, PrtComb5);
  o.seal = SessionSeal(session_);
  return o;
}

void Sht5Page::mOk5Click() {
  // The two lines are remembered: a character the settings file cannot hold
  // is refused rather than remembered as "?", before anything happens.
  if (!AcceptRemembered({{QStringLiteral("위쪽"), oTexta}, {QStringLiteral("아래"), oTextb}})) return;
  // 1. The printer choice.
  QuotationPrintOptions print = options();
  // The printer is chosen first, before the settings are written and the job runs.
  print.printer = ApplyPrinterChoice(session_, PrtComb5);
  // 2. The settings, before anything is printed (상호 and 대표 are not).
  WritePageSettings([&](IniDocument& ini) {
    // The parsed offsets are stored, not the typed text, so the settings hold the same numbers the
    // print used.
    cfg::Write(ini, cfg::fkTop, QString::number(print.top));
    cfg::Write(ini, cfg::fkLft, QString::number(print.left));
    cfg::Write(ini, cfg::Texta, oTexta->text());
    cfg::Write(ini, cfg::Textb, oTextb->text());
    cfg::Write(ini, cfg::Prvew, PrvCheck5->isChecked());
  });
  // 3 and 4. The form with the page's supplier texts and margins, previewed
  // or printed.
  PagePrintRun(QuotationPrintJob(quotation_, print, editor_));
  // 5. The dialog closes.
  emit closeRequested();
}

int OpenQuotationPrintDialog(Session& session, QWidget* editor, const Quotation& quotation) {
  constexpr int kWidth = 340;
  constexpr int kHeight = 231;
  return RunPageDialog(editor, new Sht5Page(session, quotation, editor), CentredLeft(editor, kWidth),
                       TopOf(editor) + 150, kWidth, kHeight, QStringLiteral("      인쇄물 여백을 확인하세요"));
}
