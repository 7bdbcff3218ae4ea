/*
 * Shows the trading-partner register as a modal child window whose stacked body holds the partner
 * list on page 0 and a replaceable page 1. The list page binds its grid to the session module's
 * shared qCustm dataset. It reopens that dataset through RunFilter whenever the side, search,
 * order or data change, and reselects a partner by MCD where one is known. Adding and editing go
 * through TInPutf, deleting through one write, and import and export through workbook files; each
 * change ends in a re-query. OpenPartnerRegister builds the window, calls FormShow before running
 * it and closes qCustm once it returns.
 */
#include "registers/sub_untf.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/caption_adjust.h"
#include "common/format.h"
#include "common/table_file.h"
#include "common/work_folder.h"
#include "printing/sht6_page.h"
#include "registers/grid_binding.h"
#include "registers/input_f.h"
#include "registers/list_prints.h"
#include "registers/list_workbooks.h"
#include "registers/partner_import_dialog.h"
#include "registers/partner_sql.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/write_discipline.h"
#include "widgets/hints.h"
#include "widgets/input_method.h"
#include "widgets/interaction.h"
#include "widgets/wait_cursor.h"
#include "widgets/web_help.h"

// The dataset belongs to the session's data module, not to this page; OpenPartnerRegister closes
// it once the window is gone.
Dataset* TPartnerListPage::partnerQ() const { return session_.module().qCustm; }

TPartnerListPage::TPartnerListPage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("sht0"));
  buildControls();
  layOut();
  model_ =
      BindGrid(GdCustm, partnerQ(),
               {{QStringLiteral("GUBN"), QStringLiteral("구분"), 32, true},
                {QStringLiteral("NSANGHO"), QStringLiteral("상         호         명"), 170},
                {QStringLiteral("NNAME"), QStringLiteral("대     표"), 75},
                {QStringLiteral("MTEL"), QStringLiteral("전화번호"), 93, false, QStringLiteral("( 010)1234-5678")},
                {QStringLiteral("EMAIL"), QStringLiteral("E-메일"), 170},
                {QStringLiteral("BSINSNO"), QStringLiteral("사업자번호"), 85, true, QStringLiteral("123-45-67890")},
                {QStringLiteral("NUPTEA"), QStringLiteral("업       태"), 125},
                {QStringLiteral("NUPJNG"), QStringLiteral("업       종"), 150},
                {QStringLiteral("ADDR"), QStringLiteral("주                 소"), 300}});
  connectHandlers();
}

void TPartnerListPage::buildControls() {
  sCmGbn = new QComboBox(this);
  sCmGbn->setObjectName(QStringLiteral("sCmGbn"));
  sCmGbn->addItems({QStringLiteral("전체"), QStringLiteral("매입"), QStringLiteral("매출"), QStringLiteral("공통")});
  skSangho = new QLineEdit(this);
  skSangho->setObjectName(QStringLiteral("skSangho"));
  MakeHangulBox(skSangho);  // trade names are searched in Hangul
  skBtn = new QToolButton(this);
  skBtn->setObjectName(QStringLiteral("skBtn"));
  skBtn->setText(QStringLiteral("찾기"));
  cIndexA = new QRadioButton(QStringLiteral("상호"), this);
  cIndexA->setObjectName(QStringLiteral("cIndexA"));
  cIndexA->setChecked(true);
  cIndexB = new QRadioButton(QStringLiteral("구분"), this);
  cIndexB->setObjectName(QStringLiteral("cIndexB"));
  AppBtn0 = HintButton(this, "AppBtn0", QStringLiteral("등록"), QStringLiteral("등록|새로운 자료를 추가합니다. "));
  EdtBtn0 =
      HintButton(this, "EdtBtn0", QStringLiteral("수정"), QStringLiteral("수정|선택한 현재의 자료를 수정합니다. "));
  DelBtn0 =
      HintButton(this, "DelBtn0", QStringLiteral("삭제"), QStringLiteral("삭제|선택한 현재의 자료를 삭제합니다. "));
  ExlBtn0 =
      HintButton(this, "ExlBtn0", QStringLiteral("엑셀"), QStringLiteral("엑셀전송|자료를 엑셀파일로 전송합니다."));
  PrtBtn0 = HintButton(this, "PrtBtn0", QStringLiteral("인쇄"), QStringLiteral("자료인쇄|자료를 인쇄합니다."));
  ImpBtn0 = HintButton(this, "ImpBtn0", QStringLiteral("가져오기"),
                       QStringLiteral("가져오기|거래업체를 엑셀 통합문서나 CSV 파일에서 가져옵니다."));
  ExpBtn0 = HintButton(this, "ExpBtn0", QStringLiteral("내보내기"),
                       QStringLiteral("내보내기|거래업체를 다시 가져올 수 있는 통합문서로 내보냅니다."));
  NavFirst = NavButton(this, "NavFirst", Qt::UpArrow, QStringLiteral("처음"));
  NavPrior = NavButton(this, "NavPrior", Qt::LeftArrow, QStringLiteral("이전"));
  NavNext = NavButton(this, "NavNext", Qt::RightArrow, QStringLiteral("다음"));
  NavLast = NavButton(this, "NavLast", Qt::DownArrow, QStringLiteral("마지막"));
  GdCustm = new QTableView(this);
  GdCustm->setObjectName(QStringLiteral("GdCustm"));
  GdCustm->setToolTip(QStringLiteral("자료추가 F2/ 자료수정 F3/ 자료삭제 Del/ Help F1"));
  // Both filters send the key presses of the grid and the search box to eventFilter below.
  GdCustm->installEventFilter(this);
  skSangho->installEventFilter(this);
}

// One row of controls over the grid, compact enough for the window's width
// over the main window (796 pixels): buttons as wide as their text, a narrow
// search box and close spacing.
void TPartnerListPage::layOut() {
  // The width is the text's advance plus 14 pixels, never under 44: a 20-pixel caption gets 44 and
  // a 50-pixel one gets 64.
  for (QPushButton* b : {AppBtn0, EdtBtn0, DelBtn0, ExlBtn0, PrtBtn0, ImpBtn0, ExpBtn0})
    b->setFixedWidth(qMax(44, b->fontMetrics().horizontalAdvance(b->text()) + 14));
  skSangho->setMinimumWidth(100);
  auto* top = new QHBoxLayout;
  top->setSpacing(3);
  top->addWidget(new QLabel(QStringLiteral("구분"), this));
  top->addWidget(sCmGbn);
  top->addSpacing(8);
  top->addWidget(new QLabel(QStringLiteral("상호검색"), this));
  top->addWidget(skSangho, 1);
  top->addWidget(skBtn);
  top->addSpacing(8);
  top->addWidget(cIndexA);
  top->addWidget(cIndexB);
  top->addSpacing(8);
  for (QWidget* w : {static_cast<QWidget*>(NavFirst), static_cast<QWidget*>(NavPrior), static_cast<QWidget*>(NavNext),
                     static_cast<QWidget*>(NavLast)})
    top->addWidget(w);
  top->addSpacing(8);
  for (QPushButton* b : {AppBtn0, EdtBtn0, DelBtn0, ExlBtn0, PrtBtn0}) top->addWidget(b);
  // Bringing partners in and writing them out, under the grid: the row
  // above is as wide as the window allows.
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(3);
  bottom->addStretch(1);
  bottom->addWidget(ImpBtn0);
  bottom->addWidget(ExpBtn0);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->addLayout(top);
  lay->addWidget(GdCustm, 1);
  lay->addLayout(bottom);
}

void TPartnerListPage::connectHandlers() {
  // While showing_ is set, FormShow's reset of the side box and the search box runs no query;
  // FormShow then queries once after clearing the flag.
  connect(sCmGbn, &QComboBox::currentIndexChanged, this, [this] {
    if (!showing_) RunFilter();
  });
  connect(skBtn, &QToolButton::clicked, this, [this] {
    RunFilter();
    GdCustm->setFocus();
  });
  // Typing does not search. The list is re-queried here only when the box is left empty or holding
  // only spaces, which drops the name condition; a search runs on Enter or 찾기.
  connect(skSangho, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showing_ && QString(text).remove(QLatin1Char(' ')).isEmpty()) RunFilter();
  });
  connect(cIndexA, &QRadioButton::clicked, this, [this] { RunFilter(); });
  connect(cIndexB, &QRadioButton::clicked, this, [this] { RunFilter(); });
  connect(AppBtn0, &QPushButton::clicked, this, [this] { AppBtn0Click(); });
  connect(EdtBtn0, &QPushButton::clicked, this, [this] { EdtBtn0Click(); });
  connect(DelBtn0, &QPushButton::clicked, this, [this] { DelBtn0Click(); });
  connect(ExlBtn0, &QPushButton::clicked, this, [this] { ExlBtn0Click(); });
  connect(PrtBtn0, &QPushButton::clicked, this, [this] { PrtBtn0Click(); });
  connect(ImpBtn0, &QPushButton::clicked, this, [this] { ImpBtn0Click(); });
  connect(ExpBtn0, &QPushButton::clicked, this, [this] { ExpBtn0Click(); });
  connect(GdCustm, &QTableView::doubleClicked, this, [this] { EdtBtn0Click(); });
  connect(NavFirst, &QToolButton::clicked, this, [this] { partnerQ()->first(); });
  connect(NavPrior, &QToolButton::clicked, this, [this] { partnerQ()->prior(); });
  connect(NavNext, &QToolButton::clicked, this, [this] { partnerQ()->next(); });
  connect(NavLast, &QToolButton::clicked, this, [this] { partnerQ()->last(); });
}

void TPartnerListPage::FormShow() {
  showing_ = true;
  sCmGbn->setCurrentIndex(0);
  skSangho->clear();
  showing_ = false;
  RunFilter();
  GdCustm->setFocus();
}

// A non-negative reselectMcd moves the reopened dataset to the partner with that MCD; a negative
// one leaves the row where ReopenWith puts it. A checked cIndexA orders by name first.
void TPartnerListPage::RunFilter(int reselectMcd) {
  const SqlText s = PartnerListSql(skSangho->text(), sCmGbn->currentText(), cIndexA->isChecked());
  Dataset* q = partnerQ();
  ReopenWith(q, s);
  if (reselectMcd >= 0) ReselectByKey(q, QStringLiteral("MCD"), reselectMcd);
}

bool TPartnerListPage::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are handled here; every other event goes to the base class unchanged.
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == skSangho && enter) {
    RunFilter();
    GdCustm->setFocus();
    return true;
  }
  if (watched == GdCustm) {
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_F3: EdtBtn0Click(); return true;
      case Qt::Key_F2: AppBtn0Click(); return true;
      case Qt::Key_Delete: DelBtn0Click(); return true;
      // Insert is swallowed on the grid, so it does nothing.
      case Qt::Key_Insert: return true;
      // Only Alt+E exports the grid; a plain E falls through to the base class.
      case Qt::Key_E:
        if (key->modifiers() & Qt::AltModifier) {
          ExportGridToExcel(GdCustm, kPartnerListKind);
          return true;
        }
        break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Editing starts from the current row. Adding starts from an empty partner whose side is the
// filter's side, or "매입" when "전체" is shown.
void TPartnerListPage::openDialog(bool editing) {
  QWidget* list = window();
  Dataset* q = partnerQ();
  PartnerInput partner;
  if (editing)
    partner = PartnerOfRow(*q);
  else
    partner.gubn = sCmGbn->currentIndex() == 0 ? QStringLiteral("매입") : sCmGbn->currentText();
  // This is the row to return to when the dialog stores nothing: the edited partner, or when
  // adding the partner that was current, or -1 if there was none.
  const int keep = editing ? partner.mcd : (q->currentRow() >= 0 ? q->value(QStringLiteral("MCD")).toInt() : -1);
  TInPutf dlg(session_, editing ? TInPutf::Mode::Edit : TInPutf::Mode::Add, TInPutf::PartnerPlace::List, partner, list);
  // Centred over the list window as a 425 by 300 box: a list 796 wide at x 0 puts the dialog at x
  // 185.
  dlg.placeAt(list->x() + (list->width() - 425) / 2, list->y() + (list->height() - 300) / 2, 425, 296);
  dlg.setTopTitle(QStringLiteral("      ") +
                  (editing ? QStringLiteral("거래업체를 수정합니다") : QStringLiteral("거래업체를 등록합니다")));
  runModal(&dlg);
  // Re-query after the dialog in every case (a failed write too).
  RunFilter(dlg.storedKey().value_or(keep));
}

void TPartnerListPage::AppBtn0Click() { openDialog(false); }

void TPartnerListPage::EdtBtn0Click() {
  // There is nothing to edit while the dataset is closed or empty or has no current row.
  if (!partnerQ()->isOpen() || partnerQ()->isEmpty() || partnerQ()->currentRow() < 0) return;
  openDialog(true);
}

void TPartnerListPage::ExlBtn0Click() { ExportPartnerList(*partnerQ()); }

void TPartnerListPage::PrtBtn0Click() {
  OpenListPrintDialog(session_, window(), PartnerListPrintOf(*partnerQ(), sCmGbn->currentText()));
}

void TPartnerListPage::ImpBtn0Click() {
  FileDialogRequest request;
  request.caption = QStringLiteral("거래업체 가져오기");
  request.folder = WorkFolder();
  request.filters = NameFilters(QStringLiteral("엑셀 통합문서, CSV 파일|*.xlsx;*.csv"));
  const QString path = Ui().openFileDialog(request);
  if (path.isEmpty()) return;
  // The whole file is read before the dialog opens; on a read error the message is shown and
  // nothing else happens.
  const TableFile table = ReadTableFile(path);
  if (!table.ok()) {
    ShowMessage(QStringLiteral("가져오기"), table.error, MessageIcon::Warning);
    return;
  }
  Database& db = session_.books();
  QStringList suppliers;
  try {
    suppliers = SupplierNames(db);
    // The rollback ends the transaction the supplier query ran in before the import dialog uses
    // the same connection. A failed query is reported and the import is abandoned.
    db.rollback();
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return;
  }
  TPartnerImportDialog dlg(window(), db, table.rows, suppliers);
  // Only an accepted dialog, which has stored its rows, re-queries the list.
  if (runModal(&dlg) == QDialog::Accepted) RunFilter();
}

void TPartnerListPage::ExpBtn0Click() {
  FileDialogRequest request;
  request.caption = QStringLiteral("거래업체 내보내기");
  request.folder = WorkFolder();
  request.fileName = QStringLiteral("거래업체.xlsx");
  request.filters = NameFilters(QStringLiteral("엑셀 통합문서|*.xlsx"));
  request.defaultSuffix = QStringLiteral("xlsx");
  const QString path = Ui().saveFileDialog(request);
  if (path.isEmpty()) return;
  QString error;
  // Export works on the database connection, not on the list's filtered dataset; on failure the
  // error is shown and the success message is skipped.
  if (!ExportPartners(session_.books(), path, &error)) {
    ShowMessage(QStringLiteral("내보내기"), error, MessageIcon::Warning);
    return;
  }
  ShowMessage(QStringLiteral("내보내기"), QStringLiteral("거래업체를 %1 파일로 내보냈습니다.").arg(path));
}

void TPartnerListPage::DelBtn0Click() {
  Dataset* q = partnerQ();
  if (!q->isOpen() || q->isEmpty() || q->currentRow() < 0) return;
  Beep();
  if (!AskYesNo(kAskDelete)) return;
  const int mcd = q->value(QStringLiteral("MCD")).toInt();
  // The neighbour is worked out before the delete, while the keys and the current row still
  // describe the list: deleting 8 from keys [5, 8, 9] selects 9 afterwards.
  const int neighbour = NeighbourKey(DatasetKeys(q, QStringLiteral("MCD")), q->currentRow());
  const bool ok =
      Reported(Waiting(ExecuteWrite, kPartnerDeleteSql, SqlParams{{QStringLiteral("MCD"), mcd}}, WriteKind::Delete));
  // On success the neighbour is selected; after a failed delete the same partner is selected
  // again.
  RunFilter(ok ? neighbour : mcd);
}

// Page 0 is the partner list; page 1 starts as an empty placeholder that setPageWidget can
// replace.
TsubUntf::TsubUntf(Session& session, QWidget* parent) : TChildWindow(parent) {
  setObjectName(QStringLiteral("subUntf"));
  PageControl = new QStackedWidget(body());
  auto* lay = new QVBoxLayout(body());
  lay->setContentsMargins(2, 2, 2, 2);
  lay->addWidget(PageControl);
  partnerList_ = new TPartnerListPage(session);
  PageControl->addWidget(partnerList_);
  auto* ledger = new QWidget;
  ledger->setObjectName(QStringLiteral("sht1"));
  PageControl->addWidget(ledger);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // F1 on page 0 opens the register's help page; on another page it calls the help registered for
  // that index in pageHelp_, if there is one.
  connect(help, &QShortcut::activated, this, [this] {
    if (PageControl->currentIndex() == 0)
      ShowContextHelp(QStringLiteral("dutycstm.htm"));
    else if (const auto help = pageHelp_.value(PageControl->currentIndex()))
      help();
  });
}

// Inserting at index pushes the old page to index + 1 before it is removed. The old page is
// deleted later, after pending events, not at once.
void TsubUntf::setPageWidget(int index, QWidget* page) {
  QWidget* old = PageControl->widget(index);
  PageControl->insertWidget(index, page);
  if (old) {
    PageControl->removeWidget(old);
    old->deleteLater();
  }
}

void TsubUntf::setPage(int index) { PageControl->setCurrentIndex(index); }

void OpenPartnerRegister(Session& session, QWidget* main) {
  TsubUntf w(session, main);
  // Without a main window, an 800 by 689 frame at the origin is used. The window is inset 2 pixels
  // at each side, and its top is moved by 30 less CaptionAdjust().
  const QRect g = main ? main->frameGeometry() : QRect(0, 0, 800, 689);
  w.placeAt(g.left() + 2, g.top() - CaptionAdjust() + 30, g.width() - 4, g.height() - 30);
  w.setTopTitle(QStringLiteral("     거래업체명등록"));
  w.setPage(0);
  w.partnerList()->FormShow();
  runModal(&w);
  // Closes the shared dataset after the modal run, so the register's rows are not kept open once
  // the window is gone.
  session.module().qCustm->close();
}
