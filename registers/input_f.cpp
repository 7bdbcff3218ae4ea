/*
 * Entry dialog for a supplier and for a partner, with three pages in PageControl: 0 the supplier,
 * 1 a partner from the partner list, 2 a partner from the picker. The constructor builds all three
 * pages from binding tables that pair each record field with one of the dialog's box members. The
 * page-specific constructors use the same tables to fill the boxes, and saving uses them to read
 * the boxes back. eventFilter runs the Enter chains, the F11 special characters and the
 * business-number check when a number box loses focus. Ok0Click and savePartner check the input,
 * store it through Waiting, keep the stored key in storedKey_ and accept; a store that fails
 * leaves the dialog open.
 */
#include "registers/input_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cerrno>

#include "common/atomic_file.h"
#include "common/format.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "common/system_error.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/supplier.h"
#include "store/write_discipline.h"
#include "widgets/byte_limit.h"
#include "widgets/chkedit.h"
#include "widgets/components_loader.h"
#include "widgets/digits_only.h"
#include "widgets/input_method.h"
#include "widgets/interaction.h"
#include "widgets/list_only_combo.h"
#include "widgets/wait_cursor.h"
#include "widgets/web_help.h"

namespace {

// A box of a stored text: what it holds is kept within the bytes of code
// page 949 its column counts (two a Hangul syllable), so a name typed longer
// than its column is refused as typed instead of cut when stored.
QLineEdit* makeEdit(QWidget* parent, const char* name, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  // setMaxLength counts characters while the validator counts bytes, so for Hangul the validator
  // is the tighter limit: a length of 10 allows ten Latin letters but only five syllables.
  e->setMaxLength(maxLength);
  e->setValidator(new ByteLimitValidator(maxLength, e));
  return e;
}

// A box of digits and the marks between them (telephone, registration
// number): one byte a character, the digits-only filter is its validator.
QLineEdit* makeDigitsEdit(QWidget* parent, const char* name, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  MakeDigitsOnly(e);
  return e;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Because no button is auto-default, pressing Enter in a box does not press a dialog button and
  // is left to the Enter chain in eventFilter.
  b->setAutoDefault(false);
  return b;
}

QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// How a box is typed: text in the column's bytes, Hangul names, an e-mail
// address in letters, digits and dashes.
enum class BoxKind { Text, Hangul, Email, Digits };

QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength, BoxKind kind) {
  // Digit boxes get no byte validator, because their characters are one byte each. E-mail and
  // Hangul boxes keep the byte limit and add their input mode on top of it.
  if (kind == BoxKind::Digits) return makeDigitsEdit(parent, name, maxLength);
  QLineEdit* box = makeEdit(parent, name, maxLength);
  if (kind == BoxKind::Email) MakeLatinBox(box, LatinText::Email);
  if (kind == BoxKind::Hangul) MakeHangulBox(box);
  return box;
}

// One box of a block: the field of the record it shows and stores, the
// dialog's box, its name, length and kind, and whether F11 offers the
// special characters there. A table's order is the order of the Enter chain
// and of Tab.
template <typename Record>
struct BoxBinding {
  // Pointer to the record's member, used both to fill the box from the record and to read the box
  // back into it.
  QString Record::*field;
  // Pointer to the dialog's member, so a single table both stores the box it creates (this->*b.box
  // = box) and later reaches it again.
  QLineEdit* TInPutf::*box;
  const char* name;
  int maxLength;
  BoxKind kind;
  bool specialCharacters;
};

// The supplier block (page sht0).
const BoxBinding<SupplierInput> kSupplierBoxes[] = {
    {&SupplierInput::sangho, &TInPutf::SanghoEdit, "SanghoEdit", puser::kSangho, BoxKind::Hangul, true},
    {&SupplierInput::name, &TInPutf::NameEdit, "NameEdit", puser::kName, BoxKind::Text, false},
    {&SupplierInput::tel, &TInPutf::TelEdit, "TelEdit", 15, BoxKind::Digits, false},
    {&SupplierInput::email, &TInPutf::EmailEdit, "EmailEdit", 38, BoxKind::Email, false},
    {&SupplierInput::bsno, &TInPutf::SanoEdit, "SanoEdit", 14, BoxKind::Digits, false},
    {&SupplierInput::uptea, &TInPutf::UpteaEdit, "UpteaEdit", puser::kUptea, BoxKind::Text, false},
    {&SupplierInput::upjog, &TInPutf::UpjongEdit, "UpjongEdit", 24, BoxKind::Text, false},
    {&SupplierInput::addr, &TInPutf::AddrEdit, "AddrEdit", puser::kAddr, BoxKind::Text, true},
};

// The partner block, the same on the list's page (sht1) and the picker's
// (sht2): each row names the box of either page.
struct PartnerBox {
  BoxBinding<PartnerInput> list;
  // The picker page's box for the same field. Length, kind and the special-character flag come
  // from list and are shared by both pages.
  QLineEdit* TInPutf::*pickerBox;
  const char* pickerName;
};
const PartnerBox kPartnerBoxes[] = {
    {{&PartnerInput::sangho, &TInPutf::cSangHo, "cSangHo", custm::kSangho, BoxKind::Hangul, true},
     &TInPutf::dSangHo,
     "dSangHo"},
    {{&PartnerInput::name, &TInPutf::cName, "cName", custm::kName, BoxKind::Hangul, false}, &TInPutf::dName, "dName"},
    {{&PartnerInput::tel, &TInPutf::cTel, "cTel", 15, BoxKind::Digits, false}, &TInPutf::dTel, "dTel"},
    {{&PartnerInput::email, &TInPutf::cEmail, "cEmail", custm::kEmail, BoxKind::Email, false},
     &TInPutf::dMail,
     "dMail"},
    {{&PartnerInput::bsinsNo, &TInPutf::cSaNo, "cSaNo", 14, BoxKind::Digits, false}, &TInPutf::dSaNo, "dSaNo"},
    {{&PartnerInput::uptea, &TInPutf::cUpTea, "cUpTea", custm::kUptea, BoxKind::Text, false},
     &TInPutf::dUpTea,
     "dUpTea"},
    {{&PartnerInput::upjng, &TInPutf::cUpJng, "cUpJng", custm::kUpjng, BoxKind::Text, false},
     &TInPutf::dUpJng,
     "dUpJng"},
    {{&PartnerInput::addr, &TInPutf::cAddr, "cAddr", custm::kAddr, BoxKind::Text, true}, &TInPutf::dAddr, "dAddr"},
};

// The partner block's binding on one page.
BoxBinding<PartnerInput> partnerBinding(const PartnerBox& row, bool picker) {
  // Starts from the list binding and swaps only the box and its name for the picker page, so both
  // pages keep the same field order and limits.
  BoxBinding<PartnerInput> b = row.list;
  if (picker) {
    b.box = row.pickerBox;
    b.name = row.pickerName;
  }
  return b;
}

}  // namespace

Database& TInPutf::db() const { return session_.books(); }

// The build calls must keep this order, because setPage and page() rely on the indexes 0 supplier,
// 1 list partner and 2 picker partner. ckBsinsNo stays hidden; CheckNumberOnLeave only sets its
// text.
TInPutf::TInPutf(Session& session, Mode mode, QWidget* parent) : TChildWindow(parent), session_(session), mode_(mode) {
  setObjectName(QStringLiteral("InPutf"));
  PageControl = new QStackedWidget(body());
  auto* lay = new QVBoxLayout(body());
  lay->setContentsMargins(8, 6, 8, 8);
  lay->addWidget(PageControl);
  buildSupplierPage();
  buildPartnerPage(false);
  buildPartnerPage(true);
  ckBsinsNo = new TChkEdit(this);
  ckBsinsNo->setObjectName(QStringLiteral("ckBsinsNo"));
  ckBsinsNo->SetKind(ceBussiness);
  ckBsinsNo->hide();
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this,
          [this] { ShowContextHelp(page() == 0 ? QStringLiteral("dutyuser.htm") : QStringLiteral("dutycstm.htm")); });
}

TInPutf::TInPutf(Session& session, Mode mode, const SupplierInput& supplier, const QString& sealFile, QWidget* parent)
    : TInPutf(session, mode, parent) {
  supplier_ = supplier;
  setPage(0);
  // Fills the boxes built by the delegated constructor, going through the same table that Ok0Click
  // uses to read them back.
  for (const auto& b : kSupplierBoxes) (this->*b.box)->setText(supplier.*b.field);
  dojOk->setChecked(supplier.useSeal);
  // showSealPreview is also called directly below, because textChanged does not fire when sealFile
  // equals the empty text already there.
  imgDir->setText(sealFile);
  showSealPreview();
  SanghoEdit->setFocus();
}

TInPutf::TInPutf(Session& session, Mode mode, PartnerPlace place, const PartnerInput& partner, QWidget* parent)
    : TInPutf(session, mode, parent) {
  partner_ = partner;
  const bool picker = place == PartnerPlace::Picker;
  // setPage must run before preparePartnerPage, which decides from page() which page it prepares.
  setPage(picker ? 2 : 1);
  for (const PartnerBox& row : kPartnerBoxes) {
    const BoxBinding<PartnerInput> b = partnerBinding(row, picker);
    (this->*b.box)->setText(partner.*b.field);
  }
  (picker ? dGubn : cGubn)->setCurrentText(partner.gubn);
  // A partner shared by every supplier is one of HCD 0.
  if (picker) GrublChck->setChecked(mode == Mode::Edit && partner.hcd == 0);
  preparePartnerPage();
}

void TInPutf::setPage(int page) { PageControl->setCurrentIndex(page); }
int TInPutf::page() const { return PageControl->currentIndex(); }

// Every widget in the chain gets the filter. Each one except the last maps to its successor in
// enterNext_, and the last maps to last in enterLast_.
void TInPutf::chainEnter(const QList<QWidget*>& chain, std::function<void()> last) {
  for (int i = 0; i < chain.size(); ++i) {
    chain.at(i)->installEventFilter(this);
    if (i + 1 < chain.size())
      enterNext_.insert(chain.at(i), chain.at(i + 1));
    else
      enterLast_.insert(chain.at(i), last);
  }
}

void TInPutf::buildSupplierPage() {
  auto* sht0 = new QWidget;
  sht0->setObjectName(QStringLiteral("sht0"));
  auto* g = new QGridLayout(sht0);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(4);
  QList<QWidget*> chain;
  // Boxes are created in table order, so the Enter chain runs trade name, representative,
  // telephone, e-mail, number, business type, industry, address.
  for (const auto& b : kSupplierBoxes) {
    QLineEdit* box = makeBox(sht0, b.name, b.maxLength, b.kind);
    this->*b.box = box;
    chain << box;
    if (b.specialCharacters) specialCharacterBoxes_ << box;
  }
  imgDir = makeEdit(sht0, "imgDir", 255);
  imgBtn = makeButton(sht0, "imgBtn", QStringLiteral("..."));
  imgBtn->setFixedWidth(28);
  imgPaste = makeButton(sht0, "imgPaste", QStringLiteral("붙여넣기"));
  dojmge = new QLabel(sht0);
  dojmge->setObjectName(QStringLiteral("dojmge"));
  // The preview has a fixed size because showSealPreview scales the picture to this size.
  dojmge->setFixedSize(65, 63);
  dojmge->setFrameShape(QFrame::Box);
  dojmge->setAlignment(Qt::AlignCenter);
  dojOk = new QCheckBox(QStringLiteral("도장사용"), sht0);
  dojOk->setObjectName(QStringLiteral("dojOk"));
  Ok0 = makeButton(sht0, "Ok0", QStringLiteral("적용"));
  Vode0 = makeButton(sht0, "Vode0", QStringLiteral("취소"));

  int r = 0;
  g->addWidget(caption(QStringLiteral("상      호"), sht0), r, 0);
  g->addWidget(SanghoEdit, r, 1, 1, 3);
  g->addWidget(caption(QStringLiteral("대    표"), sht0), ++r, 0);
  g->addWidget(NameEdit, r, 1);
  g->addWidget(caption(QStringLiteral("전화번호"), sht0), r, 2);
  g->addWidget(TelEdit, r, 3);
  g->addWidget(caption(QStringLiteral("E-mail"), sht0), ++r, 0);
  g->addWidget(EmailEdit, r, 1);
  g->addWidget(caption(QStringLiteral("사업자No"), sht0), r, 2);
  g->addWidget(SanoEdit, r, 3);
  g->addWidget(caption(QStringLiteral("업    태"), sht0), ++r, 0);
  g->addWidget(UpteaEdit, r, 1);
  g->addWidget(caption(QStringLiteral("업      종"), sht0), r, 2);
  g->addWidget(UpjongEdit, r, 3);
  g->addWidget(caption(QStringLiteral("주      소"), sht0), ++r, 0);
  g->addWidget(AddrEdit, r, 1, 1, 3);
  auto* imgRow = new QHBoxLayout;
  imgRow->addWidget(imgDir, 1);
  imgRow->addWidget(imgBtn);
  imgRow->addWidget(imgPaste);
  g->addWidget(caption(QStringLiteral("도장선택"), sht0), ++r, 0);
  g->addLayout(imgRow, r, 1, 1, 3);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(dojmge);
  bottom->addWidget(dojOk);
  bottom->addStretch(1);
  bottom->addWidget(Ok0);
  bottom->addWidget(Vode0);
  g->addLayout(bottom, ++r, 0, 1, 4);
  PageControl->addWidget(sht0);

  // Enter walks the boxes; from the address it goes on to "적용" (saving
  // stays a deliberate press there).
  chainEnter(chain, [this] { Ok0->setFocus(); });
  connect(Ok0, &QPushButton::clicked, this, [this] { Ok0Click(); });
  connect(Vode0, &QPushButton::clicked, this, &QDialog::reject);
  connect(imgBtn, &QPushButton::clicked, this, [this] { imgBtnClick(); });
  connect(imgPaste, &QPushButton::clicked, this, [this] { imgPasteClick(); });
  connect(dojOk, &QCheckBox::clicked, this, [this] { dojOkClick(); });
  // The preview follows the path as it is typed, picked or pasted.
  connect(imgDir, &QLineEdit::textChanged, this, [this] { showSealPreview(); });
}

// Called once for each partner page. The box members are set in the loop; the combo and the button
// members are set at the end through the chosen references.
void TInPutf::buildPartnerPage(bool picker) {
  auto* sht = new QWidget;
  sht->setObjectName(picker ? QStringLiteral("sht2") : QStringLiteral("sht1"));
  auto* g = new QGridLayout(sht);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(4);
  auto* gubn = new QComboBox(sht);
  gubn->setObjectName(picker ? QStringLiteral("dGubn") : QStringLiteral("cGubn"));
  gubn->addItems({QStringLiteral("매출"), QStringLiteral("매입"), QStringLiteral("공통")});
  QList<QWidget*> chain;
  for (const PartnerBox& row : kPartnerBoxes) {
    const BoxBinding<PartnerInput> b = partnerBinding(row, picker);
    QLineEdit* box = makeBox(sht, b.name, b.maxLength, b.kind);
    this->*b.box = box;
    chain << box;
    if (b.specialCharacters) specialCharacterBoxes_ << box;
  }
  // The page's box of a field.
  const auto boxOf = [this, picker](QString PartnerInput::*field) -> QLineEdit* {
    for (const PartnerBox& row : kPartnerBoxes)
      if (row.list.field == field) return this->*partnerBinding(row, picker).box;
    return nullptr;
  };
  auto* ok = makeButton(sht, picker ? "mOk3" : "mOk1", QStringLiteral("확인"));
  auto* cancel = makeButton(sht, picker ? "mVode3" : "mVode1", QStringLiteral("취소"));

  int r = 0;
  g->addWidget(caption(QStringLiteral("구   분"), sht), r, 0);
  g->addWidget(gubn, r, 1);
  if (picker) {
    GrublChck = new QCheckBox(QStringLiteral("공통거래업체"), sht);
    GrublChck->setObjectName(QStringLiteral("GrublChck"));
    g->addWidget(GrublChck, r, 2, 1, 2);
  } else {
    slectLabel = caption(QStringLiteral("사용업체"), sht);
    slectSanoHo = new QComboBox(sht);
    slectSanoHo->setObjectName(QStringLiteral("slectSanoHo"));
    // The owner is chosen from the list only; Enter moves on to the name.
    MakeListOnly(slectSanoHo);
    slectSanoHo->installEventFilter(this);
    g->addWidget(slectLabel, r, 2);
    g->addWidget(slectSanoHo, r, 3);
  }
  g->addWidget(caption(QStringLiteral("상호명"), sht), ++r, 0);
  g->addWidget(boxOf(&PartnerInput::sangho), r, 1, 1, 3);
  g->addWidget(caption(QStringLiteral("대  표"), sht), ++r, 0);
  g->addWidget(boxOf(&PartnerInput::name), r, 1);
  g->addWidget(caption(QStringLiteral("전 화"), sht), r, 2);
  g->addWidget(boxOf(&PartnerInput::tel), r, 3);
  g->addWidget(caption(QStringLiteral("E-mail"), sht), ++r, 0);
  g->addWidget(boxOf(&PartnerInput::email), r, 1, 1, 3);
  g->addWidget(caption(QStringLiteral("사업자No"), sht), ++r, 0);
  g->addWidget(boxOf(&PartnerInput::bsinsNo), r, 1);
  g->addWidget(caption(QStringLiteral("업   태"), sht), ++r, 0);
  g->addWidget(boxOf(&PartnerInput::uptea), r, 1, 1, 3);
  g->addWidget(caption(QStringLiteral("업   종"), sht), ++r, 0);
  g->addWidget(boxOf(&PartnerInput::upjng), r, 1, 1, 3);
  g->addWidget(caption(QStringLiteral("주   소"), sht), ++r, 0);
  g->addWidget(boxOf(&PartnerInput::addr), r, 1, 1, 3);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  g->addLayout(bottom, ++r, 0, 1, 4);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  PageControl->addWidget(sht);

  // Leaving the number box checks the number.
  boxOf(&PartnerInput::bsinsNo)->installEventFilter(this);
  // Unlike the supplier page, Enter in the last box (the address) saves directly. The chain and
  // the 확인 button share the same action.
  auto save = [this, picker] { picker ? mOk3Click() : mOk1Click(); };
  chainEnter(chain, save);
  connect(ok, &QPushButton::clicked, this, save);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  (picker ? dGubn : cGubn) = gubn;
  (picker ? mOk3 : mOk1) = ok;
  (picker ? mVode3 : mVode1) = cancel;
}

bool TInPutf::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The owner combo is dealt with first, so Enter there always moves to the name and never
    // reaches the chain maps.
    if (watched == slectSanoHo) {
      // Enter on the owner choice moves to the name.
      if (enter) {
        cSangHo->setFocus();
        return true;
      }
      return TChildWindow::eventFilter(watched, event);
    }
    // F11 is consumed even when the picker is dismissed. The clipboard value kNoSpecialCharacter
    // means nothing was chosen, and nothing is inserted.
    if (key->key() == Qt::Key_F11 && specialCharacterBoxes_.contains(watched)) {
      // The special-character picker leaves its choice on the clipboard.
      if (ShowSpecialCharacters()) {
        const QString chosen = QApplication::clipboard()->text();
        if (chosen != kNoSpecialCharacter) static_cast<QLineEdit*>(watched)->insert(chosen);
      }
      return true;
    }
    if (enter) {
      if (auto it = enterNext_.find(watched); it != enterNext_.end()) {
        it.value()->setFocus();
        return true;
      }
      if (auto it = enterLast_.find(watched); it != enterLast_.end()) {
        it.value()();
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusOut && (watched == cSaNo || watched == dSaNo)) {
    auto reason = static_cast<QFocusEvent*>(event)->reason();
    // No check runs when focus leaves because the window lost activation or a popup opened, or
    // while the dialog is hidden, so switching windows or closing does not raise the question.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
      CheckNumberOnLeave(static_cast<QLineEdit*>(watched));
  }
  return TChildWindow::eventFilter(watched, event);
}

// checking_ blocks re-entry while the question is open, since moving focus to it sends more
// FocusOut events. A blank number passes without any check. valid is the checker's result, and ok
// is whether the number is accepted on leaving.
bool TInPutf::CheckNumberOnLeave(QLineEdit* box) {
  if (checking_ || IsBlankNumber(box->text())) return true;
  checking_ = true;
  ckBsinsNo->setText(box->text());
  const bool valid = CheckIdNumber(ceBussiness, box->text()).ok;
  const bool ok = AcceptIdNumberOnLeave(ceBussiness, box->text());
  checking_ = false;
  // Three outcomes: not accepted sends focus back to the number; accepted but invalid moves it to
  // the page's business-type box; accepted and valid leaves focus where the user moved it.
  if (!ok)
    box->setFocus();  // No: back to the number
  else if (!valid)
    (box == cSaNo ? cUpTea : dUpTea)->setFocus();  // Yes: on to the business type
  return ok;
}

void TInPutf::preparePartnerPage() {
  const bool picker = page() == 2;
  // If the supplier names cannot be read, count stays 0 and the owner choice and shared-partner
  // box are hidden.
  int count = 0;
  QStringList names;
  try {
    names = SupplierNames(db());
    count = names.size();
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
  }
  if (picker) {
    // The shared-partner choice is shown only when there is more than one supplier.
    GrublChck->setVisible(count > 1);
    dSangHo->setFocus();
    // end(false) puts the cursor after the text without selecting it.
    dSangHo->end(false);
    return;
  }
  const bool show = count > 1;
  slectLabel->setVisible(show);
  slectSanoHo->setVisible(show);
  // With suppliers A and B, the combo holds the shared item, A and B. The remembered owner is
  // selected unless an edited partner belongs to a supplier, in which case that supplier's name is
  // selected. A name not in the list selects index 0, the shared item.
  if (show) {
    slectSanoHo->clear();
    slectSanoHo->addItem(kSharedOwnerItem);
    slectSanoHo->addItems(names);
    QString owner = cfg::Read(cfg::PUSER, kSharedOwnerItem);
    if (mode_ == Mode::Edit && partner_.hcd != 0) {
      try {
        owner = SupplierNameByHcd(db(), partner_.hcd);
      } catch (const DbError& e) {
        ReportDatabaseError(e.message());
      }
    }
    int idx = slectSanoHo->findText(owner);
    slectSanoHo->setCurrentIndex(idx >= 0 ? idx : 0);
  }
  cSangHo->setFocus();
  cSangHo->end(false);
}

void TInPutf::mOk1Click() { savePartner(true); }
void TInPutf::mOk3Click() { savePartner(false); }

void TInPutf::savePartner(bool listPage) {
  // The page's block read back through the binding table.
  PartnerInput in;
  for (const PartnerBox& row : kPartnerBoxes) {
    // listPage true reads the c boxes and false the d boxes, hence the negation.
    const BoxBinding<PartnerInput> b = partnerBinding(row, !listPage);
    in.*b.field = (this->*b.box)->text();
  }
  QLineEdit* sangho = listPage ? cSangHo : dSangHo;
  QLineEdit* sano = listPage ? cSaNo : dSaNo;
  // The checks run in this order and stop at the first refusal: no name, PartnerRefusal, a
  // telephone too long for the column, then the duplicate-number question.
  if (in.sangho.isEmpty()) {
    ShowInfo(kNoPartnerName);
    sangho->setFocus();
    return;
  }
  Database& d = db();
  const bool editing = mode_ == Mode::Edit;
  in.gubn = (listPage ? cGubn : dGubn)->currentText();
  if (const QString refusal = PartnerRefusal(in); !refusal.isEmpty()) {
    ShowMessage(kInfoCaption, refusal, MessageIcon::Warning);
    return;
  }
  if (!PhoneFits(in.tel, custm::kTel)) {
    ShowInfo(kPhoneTooLongText);
    (listPage ? cTel : dTel)->setFocus();
    return;
  }
  try {
    if (!IsBlankNumber(in.bsinsNo)) {
      const int holders = CountBusinessNumber(d, in.bsinsNo);
      // Answering No to the duplicate question puts focus back on the number and stores nothing.
      if (NeedsDuplicateQuestion(holders, editing) && !AskYesNo(kAskDuplicateNumber)) {
        sano->setFocus();
        return;
      }
    }
    if (listPage) {
      // isVisibleTo reflects the setVisible in preparePartnerPage, so the owner is read only when
      // there is more than one supplier.
      if (slectSanoHo->isVisibleTo(this)) {
        in.hcd = SupplierHcdByName(d, slectSanoHo->currentText());
        // Remembered for the next dialog; the ledger and the quotation editor
        // open on this supplier next time.
        QString error;
        if (!cfg::Write(cfg::PUSER, slectSanoHo->currentText(), &error) || !cfg::Write(cfg::PUSERCD, in.hcd, &error))
          ShowMessage(kInfoCaption, error, MessageIcon::Warning);
      }
    } else {
      // The session's supplier owns the partner only when the box is shown and unchecked. With a
      // single supplier the box is hidden and hcd is 0, which makes the partner shared.
      in.hcd = (GrublChck->isVisibleTo(this) && !GrublChck->isChecked()) ? session_.supplierHcd() : 0;
    }
    // A new partner goes in with 0 and is numbered inside the store. An edit keeps its key.
    in.mcd = editing ? partner_.mcd : 0;
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return;
  }

  // A new number is taken inside the write. A write that fails is said and
  // the dialog stays open with everything typed, to be stored again.
  int stored = 0;
  // The last two flags are the page and whether this is a new record. stored receives the key,
  // which callers read back through storedKey_ after acceptance.
  if (!Reported(Waiting(StorePartner, in, listPage, !editing, &stored))) return;
  storedKey_ = stored;
  done(QDialog::Accepted);
}

void TInPutf::showSealPreview() {
  // A blank, missing or unreadable path clears the preview instead of keeping the last picture.
  const QString path = imgDir->text().trimmed();
  QPixmap pix;
  if (!path.isEmpty() && QFileInfo::exists(path)) pix.load(path);
  if (pix.isNull()) {
    dojmge->clear();
    return;
  }
  // The picture is scaled into the 65×63 box, keeping its aspect ratio.
  dojmge->setPixmap(pix.scaled(dojmge->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TInPutf::imgBtnClick() {
  // Any picture Qt reads; the register keeps it as a bitmap.
  FileDialogRequest request;
  request.caption = QStringLiteral("도장그림을 선택합니다.");
  request.folder = ProgramFolder();
  request.filters = kSealFileFilters;
  request.defaultSuffix = QStringLiteral("bmp");
  const QString file = Ui().openFileDialog(request);
  // Cancelling returns an empty name and changes nothing. A file is accepted by its content, not
  // by its extension.
  if (file.isEmpty()) return;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly) || !IsPictureData(f.readAll())) {
    ShowMessage(kInfoCaption, kNotAPicture, MessageIcon::Warning);
    return;
  }
  // Setting the path fires textChanged, which updates the preview.
  imgDir->setText(file);
}

void TInPutf::imgPasteClick() {
  const QImage image = QApplication::clipboard()->image();
  if (image.isNull()) {
    ShowInfo(kNoClipboardPicture);
    return;
  }
  // The file name is made from the trade name, so a name is required before anything is written.
  if (SanghoEdit->text().trimmed().isEmpty()) {
    ShowInfo(kNoSupplierName);
    SanghoEdit->setFocus();
    return;
  }
  const QString path = SealFileName(SanghoEdit->text());
  QString error;
  if (!WriteSealPicture(image, path, &error)) {
    ShowMessage(kInfoCaption, error, MessageIcon::Warning);
    return;
  }
  imgDir->setText(path);
  // Called directly because pasting again under the same name leaves the path unchanged, so
  // textChanged would not fire even though the file is new.
  showSealPreview();
  // A pasted seal is taken as one to use.
  dojOk->setChecked(true);
}

void TInPutf::dojOkClick() {
  // Checking the box does nothing here; only unchecking saves a backup and clears the seal.
  if (dojOk->isChecked()) return;
  // Unchecking keeps a copy of the picture in the program folder's "bakup.bmp".
  const QString path = imgDir->text();
  if (path.size() >= 8 && QFileInfo::exists(path)) {
    const QString backup = ProgramPath(QStringLiteral("bakup.bmp"));
    // Nothing is copied when the chosen picture is itself the backup file.
    if (QFileInfo(path).absoluteFilePath() != QFileInfo(backup).absoluteFilePath()) {
      QFile picture(path);
      QString error;
      if (!picture.open(QIODevice::ReadOnly)) {
        // A file that cannot be read is reported with the system error text, and no backup is
        // written.
        error = AtomicWriteFailureText(backup, SystemErrorText(errno));
      } else {
        WriteFileAtomically(backup, picture.readAll(), &error);
      }
      if (!error.isEmpty()) ShowMessage(kInfoCaption, error, MessageIcon::Warning);
    }
  }
  // The path and the preview are cleared even when the backup failed; the warning has already been
  // shown.
  imgDir->clear();
  dojmge->clear();
}

void TInPutf::Ok0Click() {
  if (SanghoEdit->text().isEmpty()) {
    ShowInfo(kNoSupplierName);
    SanghoEdit->setFocus();
    return;
  }
  // The block read back through the binding table.
  SupplierInput in;
  for (const auto& b : kSupplierBoxes) in.*b.field = (this->*b.box)->text();
  if (const QString refusal = SupplierRefusal(in); !refusal.isEmpty()) {
    ShowMessage(kInfoCaption, refusal, MessageIcon::Warning);
    return;
  }
  if (!PhoneFits(in.tel, puser::kTel)) {
    ShowInfo(kPhoneTooLongText);
    TelEdit->setFocus();
    return;
  }
  QString img = imgDir->text();
  // remove works on the copy img, so a path of blanks alone counts as no picture. The seal is used
  // only when the box is checked and a path is given.
  in.useSeal = dojOk->isChecked() && !img.remove(QLatin1Char(' ')).isEmpty();
  if (in.useSeal) {
    QFile f(imgDir->text());
    QByteArray bytes;
    // A file that cannot be opened leaves bytes empty, so SealBitmap has nothing to convert and
    // the check below refuses it.
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    // Kept as a bitmap, whichever picture type was chosen.
    in.seal = SealBitmap(bytes);
    if (in.seal.isEmpty()) {
      // Nothing is stored until a real picture is named.
      ShowMessage(kInfoCaption, kNotAPicture, MessageIcon::Warning);
      imgDir->setFocus();
      return;
    }
  }
  const bool editing = mode_ == Mode::Edit;
  // An edit keeps the supplier's own key, and a new supplier is numbered inside the store.
  in.hcd = editing ? supplier_.hcd : 0;
  // As for partners: numbered inside the write; a failed write keeps the
  // dialog open with everything typed.
  int stored = 0;
  // The middle flag says whether this is a new supplier. On success the key is kept in storedKey_
  // and the dialog is accepted.
  if (!Reported(Waiting(StoreSupplier, in, !editing, &stored))) return;
  storedKey_ = stored;
  done(QDialog::Accepted);
}
