/*
 * Prints either the partner list or the ledger's document list with top and left offsets, with no
 * preview. list_ holds one of the two sources, and pages() and documentName() choose the report
 * and the job name from whichever it holds. mOk6Click writes the offsets, makes the chosen printer
 * current, sends the pages, and leaves the dialog open for another print.
 */
#include "printing/sht6_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "common/settings_keys.h"
#include "printing/print_run.h"
#include "widgets/interaction.h"

// The source is moved in; the page keeps its own copy for every print.
Sht6Page::Sht6Page(Session& session, ListPrintSource list, QWidget* parent)
    : TetcPage(QStringLiteral("sht6"), parent), session_(session), list_(std::move(list)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 8, 12, 8);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(6);

  PrtComb6 = AddPrinterRow(this, grid, QStringLiteral("Print"), "PrtComb6", 3);

  TopEdit6 = OffsetEdit(this, "TopEdit6");
  LftEdit6 = OffsetEdit(this, "LftEdit6");
  grid->addWidget(new QLabel(QStringLiteral("위쪽여백"), this), 1, 0);
  grid->addWidget(TopEdit6, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("좌측여백"), this), 1, 2);
  grid->addWidget(LftEdit6, 1, 3);

  std::tie(mOk6, mVode6) = AddOkCancelRow(this, grid, 2, 4, "mOk6", "mVode6");
  grid->setRowStretch(3, 1);

  connect(mOk6, &QPushButton::clicked, this, &Sht6Page::mOk6Click);
}

void Sht6Page::FormShow() {
  const IniDocument ini(kSettingsFile);
  TopEdit6->setText(cfg::Read(ini, cfg::fpTop));
  LftEdit6->setText(cfg::Read(ini, cfg::fpLft));
  SetUpPrinterCombo(session_, PrtComb6, parentWidget());
}

QVector<ReportForm> Sht6Page::pages() const {
  const int top = OffsetOf(TopEdit6);
  const int left = OffsetOf(LftEdit6);
  // Each alternative has its own report builder. Both take the offsets as parsed now, not as they
  // were at show time.
  if (const auto* partners = std::get_if<PartnerListPrint>(&list_)) return PartnerListReport(*partners, top, left);
  // DocumentListPrint is the only other alternative, so std::get here matches whenever get_if did
  // not.
  return DocumentListReport(std::get<DocumentListPrint>(list_), top, left);
}

QString Sht6Page::documentName() const {
  if (std::holds_alternative<PartnerListPrint>(list_)) return QStringLiteral("거래업체 목록표");
  return std::get<DocumentListPrint>(list_).title;
}

void Sht6Page::mOk6Click() {
  // 1. The offsets, before anything is printed; a failed save is said.
  WritePageSettings([&](IniDocument& ini) {
    // The parsed numbers are stored, as in pages(), rather than the typed text.
    cfg::Write(ini, cfg::fpTop, QString::number(OffsetOf(TopEdit6)));
    cfg::Write(ini, cfg::fpLft, QString::number(OffsetOf(LftEdit6)));
  });
  // 2. The chosen printer, now the current one (the next print page selects
  // it). 3 to 5. The margins, the list; the dialog stays open.
  const PrinterChoice printer = ApplyPrinterChoice(session_, PrtComb6);
  // The outcome is not checked; the dialog stays open either way.
  SendToPrinter(pages(), printer, documentName());
}

void OpenListPrintDialog(Session& session, QWidget* caller, const ListPrintSource& list) {
  // Both alternatives have a rows member, so one generic lambda checks either. With no rows no
  // dialog is built at all.
  const bool empty = std::visit([](const auto& l) { return l.rows.isEmpty(); }, list);
  if (empty) return;
  constexpr int kWidth = 240;
  constexpr int kHeight = 161;
  RunPageDialog(caller, new Sht6Page(session, list), CentredLeft(caller, kWidth), TopOf(caller) + 200, kWidth, kHeight,
                QStringLiteral("      인쇄물 여백을 확인하세요"));
}
