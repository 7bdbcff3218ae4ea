#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "common/format.h"
#include "documents/document_print.h"
#include "editors/dutyt_parts.h"
#include "editors/dutyt_untf.h"
#include "editors/editor_workbooks.h"
#include "printing/document_mail.h"
#include "store/session.h"
#include "widgets/chkedit.h"
#include "widgets/hstring_grid.h"
#include "widgets/interaction.h"
#include "widgets/partner_pick.h"
#include "widgets/wait_cursor.h"

// The document editor's commands: storing (also as a new document),
// recalculation, the worksheet, the mail, the partner registered or picked.

namespace {

// The display form of a telephone: the stored bracketed form "(02)123-4567"
// becomes "02-123-4567"; a dashed one stays.
QString displayPhone(const QString& tel) {
  if (tel.contains(QLatin1Char('('))) return PhoneToDashed(tel).trimmed();
  return tel.trimmed();
}

}  // namespace

void TdutytUntf::connectCommands() {
  connect(fOpen, &QToolButton::clicked, this, &TdutytUntf::fOpenClick);
  connect(SaveBtn, &QToolButton::clicked, this, &TdutytUntf::SaveBtnClick);
  connect(RnameBtn, &QToolButton::clicked, this, &TdutytUntf::RnameBtnClick);
  connect(Newfile, &QToolButton::clicked, this, &TdutytUntf::NewfileClick);
  connect(GridCal, &QToolButton::clicked, this, &TdutytUntf::GridCalClick);
  connect(mOk1, &QPushButton::clicked, this, &TdutytUntf::mOk1Click);
  connect(maSOk, &QPushButton::clicked, this, &TdutytUntf::maSOkClick);
  connect(cstmadd, &QPushButton::clicked, this, &TdutytUntf::cstmaddClick);
  connect(mVoide1, &QPushButton::clicked, this, &QDialog::reject);
  connect(mClose0, &QToolButton::clicked, this, &QDialog::reject);
  connect(aSanghoBtn, &QToolButton::clicked, this, [this] { PickPartnerFor(true); });
  connect(bSanghoBtn, &QToolButton::clicked, this, [this] { PickPartnerFor(false); });

  connect(ExlBtn0, &QToolButton::clicked, this, &TdutytUntf::ExlBtn0Click);
  connect(MailBtn, &QToolButton::clicked, this, &TdutytUntf::MailBtnClick);
  // The tooltips' Alt+O and Alt+S.
  fOpen->setShortcut(QKeySequence(Qt::ALT | Qt::Key_O));
  SaveBtn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  // Print (Alt+P): the print options dialog for the document as it is now.
  PrtBtn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  PrtBtn->setEnabled(CanPrintDocument(page_));
  connect(PrtBtn, &QToolButton::clicked, this, [this] {
    // A cell being edited counts as confirmed, as for storing.
    if (grid()->isEditing()) grid()->commitEditor();
    PrintDocument(session_, this, document());
  });
}

void TdutytUntf::GridCalClick() {
  Reported(doc_.recalculate(true));
  showLines();
  showTotals();
  Beep();
  ShowInfo(QStringLiteral("자료 재계산을 끝냈습니다."));
}

void TdutytUntf::storeWithMode(StoreMode mode) {
  // A cell being edited counts as confirmed.
  if (grid()->isEditing()) grid()->commitEditor();
  for (const HeaderField& f : headerFields_)
    if (f.number && !validateOnLeave(f.box)) {
      f.box->setFocus();
      return;
    }
  collectHeader();
  if (!IsDocumentDate(doc_.date)) {
    // Without a date the document would fall outside every ledger period.
    ShowInfo(kNoDocumentDateText);
    (grDay->isVisibleTo(this) ? grDay : DayEdt)->setFocus();
    return;
  }
  const StoreResult r = Waiting(StoreDocument, doc_, StoreRequest{mode, storedFcd_, session_.supplierHcd()});
  Reported(r);
  if (r.outcome == StoreOutcome::NothingToStore || r.outcome == StoreOutcome::Refused) return;
  showLines();
  showTotals();
  if (r.outcome == StoreOutcome::Stored)
    emit documentStored(r.fcd);
  else
    emit storeFailed();
  done(r.outcome == StoreOutcome::Stored ? QDialog::Accepted : QDialog::Rejected);
}

void TdutytUntf::mOk1Click() { storeWithMode(mode_); }

void TdutytUntf::maSOkClick() { storeWithMode(StoreMode::AsNew); }

void TdutytUntf::ExlBtn0Click() {
  // A cell being edited counts as confirmed, as for storing.
  if (grid()->isEditing()) grid()->commitEditor();
  // The statement worksheet shows the business number field even for an
  // individual receiver.
  ExportDocumentWorkbook(session_, document(), dutyt::NumberText(bSaNo));
}

void TdutytUntf::MailBtnClick() {
  // A cell being edited counts as confirmed, as for printing.
  if (grid()->isEditing()) grid()->commitEditor();
  SendDocumentByMail(session_, document());
}

void TdutytUntf::cstmaddClick() {
  collectHeader();
  const RegisterResult r = Waiting(RegisterDocumentPartner, doc_, session_.supplierHcd());
  Reported(r);
  if (r.outcome != RegisterOutcome::Refused) emit partnerRegistered();
}

void TdutytUntf::PickPartnerFor(bool supplierSide) {
  const bool sales = CmGbn->currentIndex() == 0;
  if (sales == supplierSide) {
    ShowInfo(QStringLiteral("자료관리 업체는 선택할 수 없습니다."));
    return;
  }
  QLineEdit* name = supplierSide ? aSangho : bSangho;
  QGuiApplication::clipboard()->setText(name->text());
  // The partner code is the pick's: a picker closed without a pick leaves
  // none, so the earlier partner's code is not stored with what is typed now.
  doc_.partnerCode = 0;
  const std::optional<PickedPartner> picked =
      PickPartner(session_, this, supplierSide ? PickerMode::SupplierSide : PickerMode::ReceiverSide);
  if (picked) {
    const PickedPartner& p = *picked;
    syncing_ = true;
    if (!supplierSide) {
      // A picked partner is a business.
      Gbn->setCurrentIndex(0);
      xPage->setCurrentIndex(0);
    }
    fillParty(supplierSide ? Side::Supplier : Side::Receiver,
              PartyBlock{p.bsinsNo, p.sangho, p.name, p.addr, p.uptea, p.upjong, displayPhone(p.tel), p.email}, false);
    syncing_ = false;
    doc_.partnerCode = p.mcd;
    doc_.documentChanged = true;
    accepted_.clear();
  }
  name->setFocus();
  name->end(false);
}
