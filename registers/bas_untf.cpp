/*
 * Implements a modal window whose stacked pages are a supplier register (PUSER rows with a detail
 * pane and seal image) and a partner picker (customer rows searched by text and category). Pages 2
 * and 3 start as empty placeholders that setPageWidget can replace. OpenSupplierRegister shows
 * page 0 and RunPartnerPicker shows page 1. The picker is placed beside the editor according to
 * its mode and returns the chosen partner, or nullopt when nothing was picked. On both pages,
 * adding and editing open a TInPutf dialog and then reopen the list, selecting the key the dialog
 * stored or else the row that was current before.
 */
#include "registers/bas_untf.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/format.h"
#include "registers/grid_binding.h"
#include "registers/input_f.h"
#include "registers/partner_sql.h"
#include "registers/supplier_sql.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/supplier.h"
#include "store/write_discipline.h"
#include "widgets/interaction.h"
#include "widgets/wait_cursor.h"
#include "widgets/web_help.h"

namespace {
// Buttons never take keyboard focus and never become the dialog's default, so Return and Enter are
// left to the page's event filters.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// Detail fields only display the current row; without focus, Tab skips them.
QLineEdit* readOnly(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// Ends the page's top-level window with `result` when that window is a QDialog; otherwise the call
// does nothing.
void closeDialogOf(QWidget* page, int result) {
  if (auto* dlg = qobject_cast<QDialog*>(page->window())) dlg->done(result);
}

// Second confirmation, shown only after the general delete question was answered yes.
const QString kAskDeleteSupplierData =
    QStringLiteral("이 사용업체의 거래업체와 세금계산서, 거래명세서 자료도 모두 삭제됩니다.\n그래도 삭제하시겠습니까?");
}  // namespace

// ---------------------------------------------------------------- suppliers

TSupplierPage::TSupplierPage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("sht0"));
  EdtBtn0 = button(this, "EdtBtn0", QStringLiteral("수정"));
  AppBtn0 = button(this, "AppBtn0", QStringLiteral("등록"));
  DelBtn0 = button(this, "DelBtn0", QStringLiteral("삭제"));
  GrdPuser = new QTableView(this);
  GrdPuser->setObjectName(QStringLiteral("GrdPuser"));
  GrdPuser->setToolTip(QStringLiteral("F12 도장 이미지 강제로 제거하기......"));
  GrdPuser->setFixedHeight(108);
  // Key presses on the grid go through eventFilter first, for F12 (remove seal) and Enter (edit).
  GrdPuser->installEventFilter(this);
  vSangho = readOnly(this, "vSangho");
  vBsno = readOnly(this, "vBsno");
  vName = readOnly(this, "vName");
  vUptea = readOnly(this, "vUptea");
  vUpjog = readOnly(this, "vUpjog");
  vAddr = readOnly(this, "vAddr");
  vTel = readOnly(this, "vTel");
  vEmail = readOnly(this, "vEmail");
  vDjuser = new QCheckBox(QStringLiteral("도장사용"), this);
  vDjuser->setObjectName(QStringLiteral("vDjuser"));
  // The checkbox ignores the mouse and takes no focus, so it only mirrors DJUSER and the user
  // cannot toggle it here.
  vDjuser->setAttribute(Qt::WA_TransparentForMouseEvents);
  vDjuser->setFocusPolicy(Qt::NoFocus);
  DjImage = new QLabel(this);
  DjImage->setObjectName(QStringLiteral("DjImage"));
  // The seal pixmap is scaled into this 65 by 63 box in showDetail.
  DjImage->setFixedSize(65, 63);
  DjImage->setFrameShape(QFrame::Box);
  DjImage->setAlignment(Qt::AlignCenter);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(EdtBtn0);
  buttons->addWidget(AppBtn0);
  buttons->addWidget(DelBtn0);
  auto* detail = new QGridLayout;
  detail->setVerticalSpacing(2);
  detail->addWidget(caption(QStringLiteral("상호"), this), 0, 0);
  detail->addWidget(vSangho, 0, 1);
  detail->addWidget(caption(QStringLiteral("사업자No"), this), 0, 2);
  detail->addWidget(vBsno, 0, 3);
  detail->addWidget(caption(QStringLiteral("대표"), this), 1, 0);
  detail->addWidget(vName, 1, 1);
  detail->addWidget(caption(QStringLiteral("업태"), this), 1, 2);
  detail->addWidget(vUptea, 1, 3);
  detail->addWidget(caption(QStringLiteral("업종"), this), 2, 0);
  detail->addWidget(vUpjog, 2, 1);
  detail->addWidget(caption(QStringLiteral("전화"), this), 2, 2);
  detail->addWidget(vTel, 2, 3);
  detail->addWidget(caption(QStringLiteral("주소"), this), 3, 0);
  detail->addWidget(vAddr, 3, 1, 1, 3);
  detail->addWidget(caption(QStringLiteral("E-mail"), this), 4, 0);
  detail->addWidget(vEmail, 4, 1);
  detail->addWidget(vDjuser, 4, 3);
  auto* seal = new QVBoxLayout;
  seal->addWidget(new QLabel(QStringLiteral("사용도장"), this));
  seal->addWidget(DjImage);
  seal->addStretch(1);
  auto* lower = new QHBoxLayout;
  lower->addLayout(detail, 1);
  lower->addLayout(seal);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 4, 6, 6);
  lay->addLayout(buttons);
  lay->addWidget(GrdPuser);
  lay->addLayout(lower);

  // Made after the grid, so the grid and its model go first when the page closes.
  suppliers_ = MakeSupplierListDataset(&session.books(), this);
  // Columns are bound by field name with caption and width; fields not listed, such as ADDR, EMAIL
  // or DJIMG, appear only in the detail pane.
  model_ = BindGrid(GrdPuser, suppliers_,
                    {{QStringLiteral("OdrNo"), QStringLiteral("No"), 25, true},
                     {QStringLiteral("SANGHO"), QStringLiteral("상   호   명"), 165},
                     {QStringLiteral("BSNO"), QStringLiteral("사업번호"), 80, true, QStringLiteral("123-45-67890")},
                     {QStringLiteral("MNAME"), QStringLiteral("대표자"), 80},
                     {QStringLiteral("UPTEA"), QStringLiteral("업태"), 90},
                     {QStringLiteral("UPJOG"), QStringLiteral("업종"), 150}});
  // Both row moves and a dataset reset refresh the detail pane, so it follows the current row
  // after a reopen too.
  connect(suppliers_, &Dataset::currentRowChanged, this, [this] { showDetail(); });
  connect(suppliers_, &Dataset::reset, this, [this] { showDetail(); });
  connect(EdtBtn0, &QPushButton::clicked, this, [this] { EdtBtn0Click(); });
  connect(AppBtn0, &QPushButton::clicked, this, [this] { AppBtn0Click(); });
  connect(DelBtn0, &QPushButton::clicked, this, [this] { DelBtn0Click(); });
  connect(GrdPuser, &QTableView::doubleClicked, this, [this] { EdtBtn0Click(); });
}

// -1 reopens the list without reselecting any key.
void TSupplierPage::FormShow() {
  Requery(-1);
  GrdPuser->setFocus();
}

// Closes and reopens all PUSER rows ordered by HCD. A non-negative hcd makes that supplier's row
// current again, for example Requery(3) after editing supplier 3. The add and delete buttons and
// the detail pane are then refreshed to match.
void TSupplierPage::Requery(int hcd) {
  Dataset* q = suppliers_;
  q->close();
  q->setSql(QStringLiteral("select * from PUSER order by HCD"));
  Reported(q->open());
  if (hcd >= 0) ReselectByKey(q, QStringLiteral("HCD"), hcd);
  updateButtons();
  showDetail();
}

void TSupplierPage::updateButtons() {
  // A closed dataset counts as zero rows, so CanAddSupplier and CanDeleteSupplier still get a
  // number.
  const int count = suppliers_->isOpen() ? suppliers_->rowCount() : 0;
  AppBtn0->setVisible(CanAddSupplier(count));
  DelBtn0->setVisible(CanDeleteSupplier(count));
}

void TSupplierPage::showDetail() {
  Dataset* q = suppliers_;
  // Without an open dataset and a current row, every field is blanked, the checkbox is unchecked
  // and the image is cleared.
  const bool row = q->isOpen() && q->currentRow() >= 0;
  auto t = [&](const char* f) { return row ? q->text(QString::fromLatin1(f)) : QString(); };
  vSangho->setText(t("SANGHO"));
  vBsno->setText(t("BSNO"));
  vName->setText(t("MNAME"));
  vUptea->setText(t("UPTEA"));
  vUpjog->setText(t("UPJOG"));
  vAddr->setText(t("ADDR"));
  vTel->setText(t("MTEL"));
  vEmail->setText(t("EMAIL"));
  // Only a DJUSER value of exactly 1 checks the box.
  vDjuser->setChecked(row && q->value(QStringLiteral("DJUSER")).toInt() == 1);
  QPixmap pix;
  // pix stays null when there is no row or DJIMG does not decode as an image; the label is then
  // cleared instead of scaled.
  if (row) pix.loadFromData(q->bytes(QStringLiteral("DJIMG")));
  if (pix.isNull())
    DjImage->clear();
  else
    DjImage->setPixmap(pix.scaled(DjImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Returning true consumes F12 and Enter, so the table view never handles them itself. Every other
// event goes to the base filter.
bool TSupplierPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GrdPuser && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F12) {
      RemoveSeal();
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      EdtBtn0Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// keep is the current row's HCD, or -1 with no current row. In edit mode the row's data and its
// seal file are prepared first; if SealFileForEditing fails, a warning is shown and no dialog
// opens.
void TSupplierPage::openDialog(bool editing) {
  QWidget* reg = window();
  Dataset* q = suppliers_;
  const int keep = q->currentRow() >= 0 ? q->value(QStringLiteral("HCD")).toInt() : -1;
  SupplierInput supplier;
  QString sealFile;
  if (editing) {
    supplier = SupplierOfRow(*q);
    QString error;
    if (!SealFileForEditing(supplier, &sealFile, &error)) {
      ShowMessage(kInfoCaption, error, MessageIcon::Warning);
      return;
    }
  }
  TInPutf dlg(session_, editing ? TInPutf::Mode::Edit : TInPutf::Mode::Add, supplier, sealFile, reg);
  // The dialog is centred horizontally on the register window and 35 pixels below its top, for
  // example x = 100 + (625 − 465) / 2 = 180 for a window at x 100 that is 625 wide.
  dlg.placeAt(reg->x() + (reg->width() - 465) / 2, reg->y() + 35, 465, 290);
  dlg.setTopTitle(QStringLiteral("     ") + (editing ? QStringLiteral("상호명 수정") : QStringLiteral("상호명 등록")));
  runModal(&dlg);
  // When the dialog stored nothing (cancelled), the previously current supplier is selected again.
  Requery(dlg.storedKey().value_or(keep));
}

void TSupplierPage::AppBtn0Click() {
  // Repeats updateButtons' check against the current count before the dialog opens.
  if (!CanAddSupplier(suppliers_->isOpen() ? suppliers_->rowCount() : 0)) return;
  openDialog(false);
}

void TSupplierPage::EdtBtn0Click() {
  // Editing needs an open, non-empty list with a current row; Enter and double-click arrive here
  // as well.
  if (!suppliers_->isOpen() || suppliers_->isEmpty() || suppliers_->currentRow() < 0) return;
  openDialog(true);
}

void TSupplierPage::DelBtn0Click() {
  Dataset* q = suppliers_;
  if (!q->isOpen() || q->isEmpty() || q->currentRow() < 0) return;
  if (!CanDeleteSupplier(q->rowCount())) return;  // the last supplier stays
  Beep();
  if (!AskYesNo(kAskDelete)) return;
  // The supplier's partners and documents go with it: asked a second time.
  Beep();
  if (!AskYesNo(kAskDeleteSupplierData)) return;
  // The key to select afterwards is taken from the HCD list and the current position before the
  // rows are deleted.
  const int hcd = q->value(QStringLiteral("HCD")).toInt();
  const int neighbour = NeighbourKey(DatasetKeys(q, QStringLiteral("HCD")), q->currentRow());
  QList<SqlStep> steps;
  // Every statement from SupplierDeleteSqls runs with the same HCD parameter, and all of them go
  // to ExecuteWrites as one batch.
  for (const QString& sql : SupplierDeleteSqls()) steps.append({sql, {{QStringLiteral("HCD"), hcd}}});
  const bool ok = Reported(Waiting(ExecuteWrites, steps, WriteKind::Delete));
  // On success the neighbour is selected; on failure the supplier still exists, so its own row is
  // reselected.
  Requery(ok ? neighbour : hcd);
  // The session switches only to a positive neighbour key.
  if (ok && hcd == session_.supplierHcd() && neighbour > 0) {
    // The deleted supplier was the one worked for: its neighbour takes over.
    session_.setSupplierHcd(neighbour);
    // Reloads the session's supplier identity for the new HCD.
    Reported(LoadSupplierIdentity(session_.books(), neighbour));
  }
}

// Deletes both seal files named from SANGHO. QFile::remove simply returns false for a missing
// file, and that result is ignored. It then sets DJIMG to null and DJUSER to 0 for the row's HCD,
// and requeries, staying on the same supplier.
void TSupplierPage::RemoveSeal() {
  Dataset* q = suppliers_;
  if (!q->isOpen() || q->isEmpty() || q->currentRow() < 0) return;
  const int hcd = q->value(QStringLiteral("HCD")).toInt();
  QFile::remove(SealFileToRead(q->text(QStringLiteral("SANGHO"))));
  QFile::remove(SealFileName(q->text(QStringLiteral("SANGHO"))));
  Reported(Waiting(
      ExecuteWrite, kSealRemoveSql,
      SqlParams{{QStringLiteral("DJIMG"), QVariant()}, {QStringLiteral("DJUSER"), 0}, {QStringLiteral("HCD"), hcd}},
      WriteKind::Update));
  Requery(hcd);
}

// ---------------------------------------------------------------- picker

TPickerPage::TPickerPage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("sht1"));
  Combfilter = new QComboBox(this);
  Combfilter->setObjectName(QStringLiteral("Combfilter"));
  // The chosen caption text itself is passed to PartnerPickerSql as the category filter.
  Combfilter->addItems(
      {QStringLiteral("전체"), QStringLiteral("매출"), QStringLiteral("매입"), QStringLiteral("공통")});
  // Focus by click only, so Tab does not stop on the filter.
  Combfilter->setFocusPolicy(Qt::ClickFocus);
  SeekEdt = new QLineEdit(this);
  SeekEdt->setObjectName(QStringLiteral("SeekEdt"));
  SeekEdt->setToolTip(QStringLiteral("검색할 거래처명을 입력하고 Enter키를 칩니다."));
  SeekBtn = new QToolButton(this);
  SeekBtn->setObjectName(QStringLiteral("SeekBtn"));
  SeekBtn->setText(QStringLiteral("찾기"));
  AppBtn1 = button(this, "AppBtn1", QStringLiteral("등록"));
  AppBtn1->setToolTip(QStringLiteral("등록"));
  AppBtn1->setStatusTip(QStringLiteral("새로운 자료를 추가합니다. "));
  GrdCutm = new QTableView(this);
  GrdCutm->setObjectName(QStringLiteral("GrdCutm"));
  GrdCutm->setToolTip(QStringLiteral("거래처명 선택은 Enter 또는 DblClick  추가등록 F2,  수정 F3"));
  GrdCutm->installEventFilter(this);
  // Both the search box and the grid route key presses through eventFilter.
  SeekEdt->installEventFilter(this);

  auto* top = new QHBoxLayout;
  top->addWidget(Combfilter);
  top->addWidget(SeekEdt, 1);
  top->addWidget(SeekBtn);
  top->addWidget(AppBtn1);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->addLayout(top);
  lay->addWidget(GrdCutm, 1);

  // Made after the grid, so the grid and its model go first when the page closes.
  partners_ = new Dataset(QStringLiteral("qCustm"), &session.books(), this);
  // Only a starting query; RunSearch replaces it with PartnerPickerSql through ReopenWith.
  partners_->setSql(QStringLiteral("select * from customer order by nSangho, MCD"));
  model_ = BindGrid(GrdCutm, partners_,
                    {{QStringLiteral("GUBN"), QStringLiteral("구분"), 33, true},
                     {QStringLiteral("NSANGHO"), QStringLiteral("거     래    처    명"), 173},
                     {QStringLiteral("NNAME"), QStringLiteral("대   표"), 70}});
  // While FormShow is setting the text and the filter, showing_ suppresses these triggers, so
  // exactly one search runs at its end.
  connect(Combfilter, &QComboBox::currentIndexChanged, this, [this] {
    if (!showing_) RunSearch();
  });
  connect(SeekBtn, &QToolButton::clicked, this, [this] { RunSearch(); });
  // Typing searches only once the box is empty or holds only spaces, so clearing it shows every
  // partner again. Text such as "가 나" waits for Enter or the find button.
  connect(SeekEdt, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showing_ && QString(text).remove(QLatin1Char(' ')).isEmpty()) RunSearch();
  });
  connect(AppBtn1, &QPushButton::clicked, this, [this] { AppBtn1Click(); });
  connect(GrdCutm, &QTableView::doubleClicked, this, [this] { Pick(); });
}

// Resets the result from any previous pick and seeds the search with the clipboard text. Pick
// clears the clipboard afterwards, so the same text is not reused next time.
void TPickerPage::FormShow(PickerMode mode) {
  mode_ = mode;
  picked_ = false;
  result_ = {};
  showing_ = true;
  SeekEdt->setText(QApplication::clipboard()->text());
  Combfilter->setCurrentIndex(0);
  showing_ = false;
  RunSearch();
  GrdCutm->setFocus();
}

void TPickerPage::RunSearch(int reselectMcd) {
  // The query is built from the search text, the filter caption and the session's current supplier
  // HCD.
  const SqlText s = PartnerPickerSql(SeekEdt->text(), Combfilter->currentText(), session_.supplierHcd());
  Dataset* q = partners_;
  ReopenWith(q, s);
  // After an add or edit, the partner with this MCD is made current again.
  if (reselectMcd >= 0) ReselectByKey(q, QStringLiteral("MCD"), reselectMcd);
}

// Non-key events pass straight through. Enter in the search box searches and moves focus to the
// grid. In the grid, Enter picks, F2 adds, F3 edits, and Insert is swallowed with no action.
bool TPickerPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == SeekEdt && enter) {
    RunSearch();
    GrdCutm->setFocus();
    return true;
  }
  if (watched == GrdCutm) {
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: Pick(); return true;
      case Qt::Key_F2: AppBtn1Click(); return true;
      case Qt::Key_F3: EditPartner(); return true;
      case Qt::Key_Insert: return true;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Copies the current row into result_ only when there is one; otherwise picked_ stays false from
// FormShow. The clipboard is cleared either way, and the window closes as Accepted or Rejected.
void TPickerPage::Pick() {
  Dataset* q = partners_;
  if (q->isOpen() && !q->isEmpty() && q->currentRow() >= 0) {
    result_.mcd = q->value(QStringLiteral("MCD")).toInt();
    result_.bsinsNo = q->text(QStringLiteral("BSINSNO"));
    result_.sangho = q->text(QStringLiteral("NSANGHO"));
    result_.name = q->text(QStringLiteral("NNAME"));
    result_.addr = q->text(QStringLiteral("ADDR"));
    result_.uptea = q->text(QStringLiteral("NUPTEA"));
    result_.upjong = q->text(QStringLiteral("NUPJNG"));
    result_.tel = q->text(QStringLiteral("MTEL"));
    result_.email = q->text(QStringLiteral("EMAIL"));
    picked_ = true;
  }
  QApplication::clipboard()->clear();
  closeDialogOf(this, picked_ ? QDialog::Accepted : QDialog::Rejected);
}

void TPickerPage::openDialog(bool editing) {
  QWidget* picker = window();
  // The editor is the window of the picker's parent, or the picker itself when it has no parent;
  // the dialog is centred on it, for example x = (800 − 420) / 2 = 190 on an 800-wide editor at x
  // 0.
  QWidget* editor = picker->parentWidget() ? picker->parentWidget()->window() : picker;
  Dataset* q = partners_;
  const int keep = q->currentRow() >= 0 ? q->value(QStringLiteral("MCD")).toInt() : -1;
  PartnerInput partner;
  if (editing)
    partner = PartnerOfRow(*q);
  else
    partner.gubn = QStringLiteral("매출");
  TInPutf dlg(session_, editing ? TInPutf::Mode::Edit : TInPutf::Mode::Add, TInPutf::PartnerPlace::Picker, partner,
              picker);
  dlg.placeAt(editor->x() + (editor->width() - 420) / 2, editor->y() + (editor->height() - 300) / 2, 420, 296);
  dlg.setTopTitle(QStringLiteral("      ") +
                  (editing ? QStringLiteral("거래업체를 수정합니다") : QStringLiteral("거래업체를 등록합니다")));
  runModal(&dlg);
  // Reruns the current search and reselects the stored MCD, or the previously current partner when
  // nothing was stored.
  RunSearch(dlg.storedKey().value_or(keep));
  GrdCutm->setFocus();
}

void TPickerPage::AppBtn1Click() { openDialog(false); }

void TPickerPage::EditPartner() {
  // Editing needs an open, non-empty list with a current row.
  if (!partners_->isOpen() || partners_->isEmpty() || partners_->currentRow() < 0) return;
  openDialog(true);
}

// ---------------------------------------------------------------- window

TbasUntf::TbasUntf(Session& session, QWidget* parent) : TChildWindow(parent) {
  setObjectName(QStringLiteral("basUntf"));
  PageControl = new QStackedWidget(body());
  auto* lay = new QVBoxLayout(body());
  lay->setContentsMargins(2, 2, 2, 2);
  lay->addWidget(PageControl);
  // Created without a parent; addWidget reparents each page to the stack, which then owns it.
  supplier_ = new TSupplierPage(session);
  picker_ = new TPickerPage(session);
  PageControl->addWidget(supplier_);
  PageControl->addWidget(picker_);
  // Placeholders, so that page indices 2 and 3 exist before setPageWidget supplies real pages.
  for (const char* name : {"sht2", "sht3"}) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    PageControl->addWidget(w);
  }
  // F1 opens help for the current page index; any index other than 0 to 3 shows nothing.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] {
    const int page = PageControl->currentIndex();
    if (page == 0) ShowContextHelp(QStringLiteral("dutyuser.htm"));
    if (page == 1) ShowContextHelp(QStringLiteral("dutyg04.htm"));
    if (page == 2) ShowContextHelp(QStringLiteral("dutys04.htm"));
    if (page == 3) ShowContextHelp(QStringLiteral("eserofile.htm"));
  });
}

// The new page is inserted at index, pushing the old one to index + 1, which is then removed, so
// every index keeps its meaning. deleteLater postpones deleting the old page until control returns
// to the event loop. If no page exists at index, the new one is simply added.
void TbasUntf::setPageWidget(int index, QWidget* page) {
  QWidget* old = PageControl->widget(index);
  PageControl->insertWidget(index, page);
  if (old) {
    PageControl->removeWidget(old);
    old->deleteLater();
  }
}

void TbasUntf::setPage(int index) { PageControl->setCurrentIndex(index); }

void OpenSupplierRegister(Session& session, QWidget* main) {
  TbasUntf w(session, main);
  // Without a main window an 800 by 689 area at the origin is used, giving x = (800 − 625) / 2 =
  // 87 and y = (689 − 380) / 2 = 154.
  const QRect g = main ? main->frameGeometry() : QRect(0, 0, 800, 689);
  w.placeAt(g.left() + (g.width() - 625) / 2, g.top() + (g.height() - 380) / 2, 625, 321);
  w.setTopTitle(QStringLiteral("     자료등록 상호명관리"));
  w.setPage(0);
  // The list is loaded before runModal, so it is filled when the window appears.
  w.supplierPage()->FormShow();
  runModal(&w);
}

// The title is centred within a width of 51 by CenterText.
QString PickerTitle() { return CenterText(QStringLiteral(">> 거 래 업 체 를 선 택 하 세 요 <<"), 51); }

std::optional<PickedPartner> RunPartnerPicker(Session& session, QWidget* editor, PickerMode mode) {
  TbasUntf w(session, editor);
  const QRect e = editor ? editor->window()->frameGeometry() : QRect(0, 0, 800, 689);
  // QuotationReceiver sits 200 pixels right of the editor's left edge and 20 below its top, and is
  // 10 pixels shorter than the editor. ReceiverSide is flush with the editor's right edge (x =
  // right − 321). Every other mode sits 200 pixels in from the left at the editor's top.
  if (mode == PickerMode::QuotationReceiver)
    w.placeAt(e.left() + 200, e.top() + 20, 320, e.height() - 10);
  else if (mode == PickerMode::ReceiverSide)
    w.placeAt(e.left() + e.width() - 321, e.top(), 320, 526);
  else
    w.placeAt(e.left() + 200, e.top(), 320, 526);
  w.setTopTitle(PickerTitle());
  w.setPage(1);
  w.pickerPage()->FormShow(mode);
  runModal(&w);
  // A picker closed without a pick, for example by Enter on an empty list, yields nullopt.
  if (!w.pickerPage()->picked()) return std::nullopt;
  return w.pickerPage()->result();
}

// Hands RunPartnerPicker to SetPartnerPicker; calls that rely on that registration only reach this
// picker after this has run.
void InstallPartnerPicker() { SetPartnerPicker(&RunPartnerPicker); }
