#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "common/format.h"
#include "common/settings_keys.h"
#include "documents/document_file.h"
#include "documents/stored_document.h"
#include "editors/dutyt_parts.h"
#include "editors/dutyt_untf.h"
#include "store/data_module.h"
#include "store/session.h"
#include "widgets/chkedit.h"
#include "widgets/digits_only.h"
#include "widgets/hstring_grid.h"
#include "widgets/input_method.h"
#include "widgets/interaction.h"

// The document editor's bindings: which control shows which part of the
// Document (the tables), the Enter order, and the Document shown in the
// controls and read back from them, a stored document included.

// "세금계산서 작성", "거래명세서 수정" … after the title strip's blanks.
QString dutyt::EditorTitle(DocumentKind page, StoreMode mode) {
  const QString what = page == DocumentKind::Statement ? QStringLiteral("거래명세서 ") : QStringLiteral("세금계산서 ");
  return QStringLiteral("      ") + what +
         (mode == StoreMode::Change ? QStringLiteral("수정") : QStringLiteral("작성"));
}

// A masked number field that holds no digit reads as empty.
QString dutyt::NumberText(const QLineEdit* e) {
  const QString t = e->text();
  for (QChar c : t)
    if (c.isDigit()) return t;
  return QString();
}

namespace {

// Shows text in a box. An empty text clears it, so that a masked box takes
// what is typed next from its first position.
void putText(QLineEdit* box, const QString& text) {
  if (text.isEmpty())
    box->clear();
  else
    box->setText(text);
}

}  // namespace

void TdutytUntf::buildBindings() {
  // The party blocks, field by field in the order of the form.
  partyFields_ = {
      {&PartyBlock::number, aSaNo, bSaNo, true},         // Ｎｏ: business number (an individual: JuMinNo)
      {&PartyBlock::tradeName, aSangho, bSangho},        // 상호
      {&PartyBlock::representative, aName, bName},       // 대표
      {&PartyBlock::address, aAddr, bAddr},              // 주소
      {&PartyBlock::businessType, aUpTea, bUpTea},       // 업태
      {&PartyBlock::businessItem, aUpJong, bUpJong},     // 업종
      {&PartyBlock::telephone, aTel, bTel, true, true},  // 전화 (tax invoice sheet)
      {&PartyBlock::email, aMail, bMail, false, true},   // Mail (tax invoice sheet)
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
  paymentBoxes_ = {{Cashmy, PaymentSplit::Cash},
                   {Checkmy, PaymentSplit::Cheque},
                   {Billmy, PaymentSplit::Note},
                   {Creditmy, PaymentSplit::Credit}};

  // Where Enter goes, chain by chain as the window follows them. The party
  // blocks and the payment boxes go box by box as their tables list them; the statement sheet
  // has no contact row and none of the tax invoice sheet's numbering, so
  // each block goes on past them.
  const bool statement = page_ == DocumentKind::Statement;
  QList<EnterStop> supplierChain, receiverChain;
  for (const PartyField& f : partyFields_) {
    if (statement && f.taxSheetOnly) continue;
    supplierChain << f.supplier;
    receiverChain << f.receiver;
  }
  supplierChain << EnterStop::ReceiverNumber;
  if (!statement) receiverChain << DayEdt << DtyfNo << DtyeNo << DtysNo;
  receiverChain << EnterStop::Grid;
  enterChain({grDay, grEdit, EnterStop::PartnerNumber});
  enterChain(supplierChain);
  enterChain(receiverChain);
  enterChain({JuMinNo, bSangho});
  enterChain({DtyEtc, EnterStop::Grid});
  QList<EnterStop> paymentChain;
  for (const PaymentBox& p : paymentBoxes_) paymentChain << p.box;
  enterChain(paymentChain << EnterStop::Grid);
  enterChain({Totmy, EnterStop::Grid});
}

bool TdutytUntf::digitsOnly(const HeaderField& f) { return f.number || !f.box->inputMask().isEmpty(); }

bool TdutytUntf::takesSpecialCharacters(const QLineEdit* e) const {
  for (const PartyField& f : partyFields_)
    if (!f.digitsOnly && (e == f.supplier || e == f.receiver)) return true;
  for (const HeaderField& f : headerFields_)
    if (e == f.box && !digitsOnly(f)) return true;
  return false;
}

void TdutytUntf::enterChain(const QList<EnterStop>& stops) {
  const EnterStop* previous = nullptr;
  for (const EnterStop& stop : stops) {
    if (previous) enterOrder_.insert(previous->field, stop);
    previous = &stop;
  }
}

QWidget* TdutytUntf::resolve(const EnterStop& stop) const {
  switch (stop.kind) {
    case EnterStop::Field: return stop.field;
    case EnterStop::PartnerNumber: return partnerNumberField();
    case EnterStop::ReceiverNumber:
      return Gbn->currentIndex() == 1 && CmGbn->currentIndex() == 0 ? static_cast<QWidget*>(JuMinNo)
                                                                    : static_cast<QWidget*>(bSaNo);
    case EnterStop::Grid: return grid();
  }
  return nullptr;
}

// Fields and marks: what they change in the document.
void TdutytUntf::connectFields() {
  // Digits-only boxes take no Hangul from the input method and no letters:
  // the party blocks' numbers and telephones, the header fields that hold a
  // number or a mask, the payment boxes.
  for (const PartyField& f : partyFields_)
    if (f.digitsOnly)
      for (QLineEdit* e : {f.supplier, f.receiver}) MakeDigitsOnly(e);
  for (const HeaderField& f : headerFields_)
    if (digitsOnly(f)) MakeDigitsOnly(f.box);
  for (QLineEdit* e : {static_cast<QLineEdit*>(JuMinNo), DayEdt}) MakeDigitsOnly(e);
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
    connect(e, &QLineEdit::textEdited, this, [this] { doc_.documentChanged = true; });
  }
  Totmy->installEventFilter(this);
  for (const PaymentBox& p : paymentBoxes_) p.box->installEventFilter(this);
  connect(grDay, &QLineEdit::textChanged, this, [this](const QString& t) {
    doc_.date = t;
    if (DayEdt->text() != t) DayEdt->setText(t);
  });
  connect(DayEdt, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (grDay->text() != t) grDay->setText(t);
  });
  connect(CmGbn, &QComboBox::currentIndexChanged, this, [this] {
    if (syncing_) return;
    DirectionRule();
    doc_.documentChanged = true;
  });
  connect(Gbn, &QComboBox::currentIndexChanged, this, [this] {
    if (!syncing_) GbnChange();
  });
  connect(gTChck, &QCheckBox::toggled, this, [this](bool on) {
    doc_.issuedTogether = on;
    if (!syncing_) doc_.documentChanged = true;
  });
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
  connect(etaxchk, &QCheckBox::clicked, this, [this](bool on) {
    cfg::Write(cfg::etax, on);
    doc_.electronicIssue = on;
    doc_.documentChanged = true;
  });
}

QLineEdit* TdutytUntf::partnerNumberField() const {
  if (CmGbn->currentIndex() == 1) return aSaNo;
  return Gbn->currentIndex() == 1 ? static_cast<QLineEdit*>(JuMinNo) : static_cast<QLineEdit*>(bSaNo);
}

bool TdutytUntf::FormShow() {
  const bool stored = mode_ == StoreMode::Change;
  currentFileName_ = kUntitledFileName;
  if (stored) {
    if (!readStoredDocument()) return false;
  } else {
    doc_ = Document(page_);
    doc_.clearLines();
    doc_.clearPayment();
  }
  doc_.recalculate(!stored);

  subPnl->setCurrentIndex(stored ? 1 : 0);
  syncing_ = true;
  if (!stored) {
    fillHeaderFields();
    CmGbn->setCurrentIndex(0);
    gTChck->setChecked(false);
    doc_.partnerCode = 0;
  } else {
    CmGbn->setCurrentIndex(stored_.direction == TradeDirection::Purchase ? 1 : 0);
    doc_.partnerCode = stored_.partnerCode;
  }
  syncing_ = false;
  DirectionRule();

  const bool receipt = cfg::Read(cfg::rBtn, true);
  (receipt ? rBtn1 : rBtn2)->setChecked(true);
  doc_.receipt = receipt;
  etaxchk->setChecked(cfg::Read(cfg::etax, true));
  doc_.electronicIssue = etaxchk->isChecked();
  if (stored) showStoredHeader();

  showLines();
  showTotals();
  showPayments();
  doc_.documentChanged = false;
  accepted_.clear();
  grEdit->setFocus();
  grEdit->end(false);
  return true;
}

bool TdutytUntf::readStoredDocument() {
  bool found = false;
  try {
    if (session_.module().isConnected()) found = LoadStoredDocument(session_.books(), storedFcd_, page_, &stored_);
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return false;
  }
  if (!found) {
    ShowInfo(QStringLiteral("저장된 자료를 찾을 수 없습니다."));
    return false;
  }
  doc_ = stored_;
  return true;
}

void TdutytUntf::showStoredHeader() {
  // doc_ holds the stored document's header fields and payment parts since
  // readStoredDocument; the marks the show algorithm preset from the
  // settings become the stored ones (a statement page keeps the preset
  // electronic-issue mark).
  if (page_ == DocumentKind::TaxInvoice) {
    etaxchk->setChecked(stored_.electronicIssue);
    doc_.electronicIssue = stored_.electronicIssue;
  }
  fillHeaderFields();
  DtyEtc->setCursorPosition(0);  // the remark from its start
  (stored_.receipt ? rBtn1 : rBtn2)->setChecked(true);
  doc_.receipt = stored_.receipt;
  doc_.recalculate(false);
}

void TdutytUntf::ownCompanyInto(Side side) {
  if (side == Side::Receiver) xPage->setCurrentIndex(0);
  fillParty(side, OwnCompanyBlock(), false);
}

void TdutytUntf::reloadStoredHeader() {
  grDay->setText(stored_.date);
  grEdit->setText(stored_.title);
  gTChck->setChecked(stored_.issuedTogether);
}

void TdutytUntf::storedPartnerInto(Side side) {
  const bool individual = side == Side::Receiver && stored_.partnerType == PartyType::Individual;
  if (side == Side::Receiver) {
    Gbn->setCurrentIndex(individual ? 1 : 0);
    xPage->setCurrentIndex(individual ? 1 : 0);
  }
  // The stored partner: the receiver of a sales document, the supplier of a
  // purchase.
  fillParty(side, stored_.direction == TradeDirection::Sales ? stored_.receiver : stored_.supplier, individual);
}

void TdutytUntf::DirectionRule() {
  const bool wasSyncing = syncing_;
  syncing_ = true;
  const bool sales = CmGbn->currentIndex() == 0;
  doc_.direction = sales ? TradeDirection::Sales : TradeDirection::Purchase;
  if (sales) {
    ownCompanyInto(Side::Supplier);
    Gbn->setVisible(true);
    if (mode_ == StoreMode::New) {
      clearParty(Side::Receiver);
      Gbn->setCurrentIndex(0);
      xPage->setCurrentIndex(0);
    } else {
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
  accepted_.clear();
}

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
      if (it->flags() != flags) it->setFlags(flags);
    }
  syncing_ = was;
}

void TdutytUntf::showTotals() {
  const QString total = AmountCellText(doc_.grandTotal(), kTotalWidth).trimmed();
  Totmy->setText(total);
  gTotEdt->setText(total);
  gMnyEdt->setText(AmountCellText(doc_.supplyTotal(), kTotalWidth).trimmed());
  gVatEdt->setText(AmountCellText(doc_.taxTotal(), kTotalWidth).trimmed());
  const DigitBoxes& boxes = doc_.digitBoxes();
  for (int k = 0; k < kSupplyBoxCount; ++k) supplyBoxes[k]->setText(boxes.supply[k]);
  for (int k = 0; k < kTaxBoxCount; ++k) taxBoxes[k]->setText(boxes.tax[k]);
  blankBox->setText(boxes.blankCount);
  applyIssuedTogetherAvailability();
}

void TdutytUntf::applyIssuedTogetherAvailability() {
  if (page_ != DocumentKind::Statement) return;
  const bool was = syncing_;
  syncing_ = true;
  const bool available = doc_.issuedTogetherAvailable();
  gTChck->setEnabled(available);
  if (!available) gTChck->setChecked(false);
  syncing_ = was;
}

void TdutytUntf::showPayments() {
  for (const PaymentBox& p : paymentBoxes_) p.box->setText(doc_.paymentText(p.part).trimmed());
}

QLineEdit* TdutytUntf::partyBox(const PartyField& f, Side side, bool individual) const {
  if (side == Side::Supplier) return f.supplier;
  return individual && f.field == &PartyBlock::number ? JuMinNo : f.receiver;
}

void TdutytUntf::fillParty(Side side, const PartyBlock& p, bool individual) {
  for (const PartyField& f : partyFields_) putText(partyBox(f, side, individual), p.*f.field);
  // The receiver's other number box holds nothing.
  if (side == Side::Receiver) (individual ? bSaNo : JuMinNo)->clear();
}

PartyBlock TdutytUntf::collectParty(Side side, bool individual) const {
  PartyBlock p;
  for (const PartyField& f : partyFields_) {
    const QLineEdit* box = partyBox(f, side, individual);
    p.*f.field = f.field == &PartyBlock::number ? dutyt::NumberText(box) : box->text();
  }
  return p;
}

void TdutytUntf::clearParty(Side side) {
  for (const PartyField& f : partyFields_) (side == Side::Supplier ? f.supplier : f.receiver)->clear();
  if (side == Side::Receiver) JuMinNo->clear();
}

void TdutytUntf::fillHeaderFields() {
  for (const HeaderField& f : headerFields_) putText(f.box, f.text ? doc_.*f.text : QString::number(doc_.*f.number));
}

void TdutytUntf::collectHeader() {
  // The fields are read by commands: a syllable still being composed (the
  // command's button was clicked, the focus stayed in the field) is taken.
  CommitComposition();
  const bool sales = CmGbn->currentIndex() == 0;
  doc_.direction = sales ? TradeDirection::Sales : TradeDirection::Purchase;
  for (const HeaderField& f : headerFields_) {
    if (f.text)
      doc_.*f.text = f.masked ? dutyt::NumberText(f.box) : f.box->text();
    else
      doc_.*f.number = f.box->text().trimmed().toInt();
  }
  const bool individual = sales && Gbn->currentIndex() == 1;
  doc_.supplier = collectParty(Side::Supplier, false);
  doc_.receiver = collectParty(Side::Receiver, individual);
  doc_.partnerType = individual ? PartyType::Individual : PartyType::Business;
  doc_.receipt = rBtn1->isChecked();
  doc_.electronicIssue = etaxchk->isChecked();
  doc_.issuedTogether = gTChck->isChecked();
}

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

const Document& TdutytUntf::document() {
  collectHeader();
  return doc_;
}
