/*
 * Collects the submitter's details and two liquor kinds, then writes the summary filing file.
 * mOk4Click goes in a fixed order. The business number must first yield a file name. Next,
 * FilingFileBytes builds the whole file from input(). Only then is the save dialog shown, and the
 * chosen path is written atomically. Each failure shows a warning and returns, and the dialog
 * stays open in every case.
 */
#include "printing/sht4_page.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "common/atomic_file.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "common/work_folder.h"
#include "printing/print_run.h"
#include "widgets/child_window.h"
#include "widgets/interaction.h"

namespace {

// The object name is set so the combo can be found by name like the other named controls.
QComboBox* Choice(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(items);
  return c;
}

// One caption for all three refusals in mOk4Click.
const QString kRefusedCaption = QStringLiteral("저장실패");

}  // namespace

Sht4Page::Sht4Page(const SummaryFigures& figures, QWidget* parent)
    : TetcPage(QStringLiteral("sht4"), parent), figures_(figures) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 8, 12, 8);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(5);

  vSaNo = NamedEdit(this, "vSaNo", 0, QStringLiteral("000-00-00000;_"));
  vSangho = NamedEdit(this, "vSangho", 30);
  vName = NamedEdit(this, "vName", 15);
  vAddr = NamedEdit(this, "vAddr", 45);
  vUpTea = NamedEdit(this, "vUpTea", 17);
  vUpJong = NamedEdit(this, "vUpJong", 25);
  SaveDay = NamedEdit(this, "SaveDay", 0, QStringLiteral("0000.00.00;_"));
  JluComA = Choice(this, "JluComA", LiquorWholesaleKinds());
  JluComB = Choice(this, "JluComB", LiquorRetailKinds());

  // clang-format off
  struct Place { const char* caption; QWidget* field; int row, column, span; };
  // Each entry puts its caption in column and its field in column + 1, spanning span columns. For
  // example, 주소 at row 2, column 0, span 3 fills columns 1 to 3.
  const Place places[] = {
      {"N o: ",     vSaNo,   0, 0, 1}, {"작성일자:", SaveDay, 0, 2, 1},
      {"상호:",     vSangho, 1, 0, 1}, {"대표:",     vName,   1, 2, 1},
      {"주소:",     vAddr,   2, 0, 3},
      {"업태:",     vUpTea,  3, 0, 1}, {"업종:",     vUpJong, 3, 2, 1},
      {"주류:",     JluComA, 4, 0, 1}, {"주류도매:", JluComB, 4, 2, 1},
  };
  // clang-format on
  for (const Place& p : places) {
    // The captions are UTF-8 byte literals, hence fromUtf8 rather than Latin-1.
    grid->addWidget(new QLabel(QString::fromUtf8(p.caption), this), p.row, p.column);
    grid->addWidget(p.field, p.row, p.column + 1, 1, p.span);
  }
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(3, 2);

  // The buttons keep to the bottom edge.
  grid->setRowStretch(5, 1);
  // Row 5 is empty and stretches, so the buttons in row 6 stay at the bottom edge.
  std::tie(mOk4, mVode4) = AddOkCancelRow(this, grid, 6, 4, "mOk4", "mVode4");

  connect(mOk4, &QPushButton::clicked, this, &Sht4Page::mOk4Click);
}

QList<QWidget*> Sht4Page::enterChain() const { return {vSaNo, vSangho, vName, vAddr, vUpTea, vUpJong, SaveDay}; }

void Sht4Page::FormShow() {
  const IniDocument ini(kSettingsFile);
  vSaNo->setText(cfg::Read(ini, cfg::fSaNo));
  vSangho->setText(cfg::Read(ini, cfg::fSangho));
  vName->setText(cfg::Read(ini, cfg::fName));
  vAddr->setText(cfg::Read(ini, cfg::fAddr));
  vUpTea->setText(cfg::Read(ini, cfg::fUptea));
  vUpJong->setText(cfg::Read(ini, cfg::fUpjong));
  SaveDay->setText(Today().toString(QStringLiteral("yyyy.MM.dd")));
  // Both kinds reset to the first entry on every show; nothing from an earlier show is kept.
  JluComA->setCurrentIndex(0);
  JluComB->setCurrentIndex(0);
  // The liquor kinds are only chosen from their lists; a choice hands the
  // focus back to the page.
  for (QComboBox* c : {JluComA, JluComB}) MakeListOnlyCombo(c, parentWidget());
}

FilingInput Sht4Page::input() const {
  FilingInput in;
  in.submitter = {vSaNo->text(),  vSangho->text(), vName->text(),  vAddr->text(),
                  vUpTea->text(), vUpJong->text(), SaveDay->text()};
  in.figures = figures_;
  // The codes are the combo positions, so the order of LiquorWholesaleKinds and LiquorRetailKinds
  // fixes the code written.
  in.liquorWholesale = JluComA->currentIndex();
  in.liquorRetail = JluComB->currentIndex();
  return in;
}

void Sht4Page::mOk4Click() {
  // 1. The submitter's number names the file.
  const QString name = FilingFileName(vSaNo->text());
  // An empty name means the number was not accepted. Focus goes back to vSaNo so it can be
  // corrected.
  if (name.isEmpty()) {
    ShowMessage(kRefusedCaption,
                QStringLiteral("사업자등록번호 10자리를 확인하세요. 신고파일의 이름과 모든 레코드에 쓰입니다: %1")
                    .arg(vSaNo->text()),
                MessageIcon::Warning);
    vSaNo->setFocus();
    return;
  }
  // Every value is checked before a file is chosen.
  QByteArray bytes;
  QString error;
  // The bytes are built before any path is asked for, so the user is never offered a save for a
  // file that cannot be made.
  if (!FilingFileBytes(input(), &bytes, &error)) {
    ShowMessage(kRefusedCaption, error, MessageIcon::Warning);
    return;
  }
  // 2. The save dialog in the work folder, proposing K + digits.
  const QString extension = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
  FileDialogRequest request;
  request.caption = QStringLiteral("신고파일을 저장할 이름을 확인하세요.");
  request.folder = WorkFolder();
  request.fileName = name;
  const QString pattern = QStringLiteral("*.") + extension;
  request.filters = NameFilters(pattern + QLatin1Char('|') + pattern);
  request.defaultSuffix = extension;
  const QString chosen = Ui().saveFileDialog(request);
  // Cancelling the dialog writes nothing and says nothing.
  if (chosen.isEmpty()) return;
  // 3 and 4. The whole file, or nothing under that name.
  if (!WriteFileAtomically(chosen, bytes, &error)) {
    ShowMessage(kRefusedCaption, error, MessageIcon::Warning);
    return;
  }
  ShowSavedNotice(this, FilingFileSavedText(chosen));
}

int OpenFilingFileDialog(QWidget* summaryWindow, const SummaryFigures& figures) {
  // With no window the dialog lands at (80, 100).
  const QRect anchor = summaryWindow ? summaryWindow->frameGeometry() : QRect();
  return RunPageDialog(summaryWindow, new Sht4Page(figures), anchor.left() + 80, anchor.top() + 100, 400, 226,
                       QStringLiteral("     합계표 홈텍스 파일생성"));
}
