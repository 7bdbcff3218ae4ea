#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "common/format.h"
#include "common/settings_keys.h"
#include "registers/bas_untf.h"
#include "registers/input_f.h"
#include "registers/sub_untf.h"
#include "store/data_module.h"
#include "store/session.h"
#include "tests/registers/register_fixture.h"
#include "tests/support/keys.h"

namespace {

struct PartnerBoxes {
  QString sangho, name = {}, tel = {}, mail = {}, sano = {}, uptea = {}, upjng = {}, addr = {};
};

void fillList(TInPutf* d, const PartnerBoxes& b) {
  d->cSangHo->setText(b.sangho);
  d->cName->setText(b.name);
  d->cTel->setText(b.tel);
  d->cEmail->setText(b.mail);
  d->cSaNo->setText(b.sano);
  d->cUpTea->setText(b.uptea);
  d->cUpJng->setText(b.upjng);
  d->cAddr->setText(b.addr);
}

class PartnerList : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    win = std::make_unique<TsubUntf>(session);
    win->setPage(0);
    page = win->partnerList();
  }
  QString currentSangho() { return bsf->qCustm->text(QStringLiteral("NSANGHO")); }
  int currentMcd() { return bsf->qCustm->value(QStringLiteral("MCD")).toInt(); }
  // The next modal window is the partner dialog: fill it and press "확인".
  void saveWith(const PartnerBoxes& b, std::function<void(TInPutf*)> more = {}) {
    ui.onModal([b, more](QDialog* dlg) {
      auto* d = qobject_cast<TInPutf*>(dlg);
      EXPECT_TRUE(d);
      EXPECT_EQ(d->page(), 1);
      fillList(d, b);
      if (more) more(d);
      d->mOk1->click();
      return d->result();
    });
  }
  std::unique_ptr<TsubUntf> win;
  TPartnerListPage* page = nullptr;
};

}  // namespace

TEST_F(PartnerList, AddStoresTheRowAndSelectsIt) {
  addPartner(0, 1, QStringLiteral("가나상사"));
  page->FormShow();
  saveWith({QStringLiteral("O'Neil 상회") + QString(30, QChar(0xB2E4)), QStringLiteral("김대표"),
            QStringLiteral("051-123-4567"), QStringLiteral("a@b.kr"), QStringLiteral("123-45-67891"),
            QStringLiteral("도매"), QStringLiteral("잡화"), QStringLiteral("부산")});
  page->AppBtn0Click();
  ASSERT_TRUE(ui.scriptUsedUp());
  const int mcd = 2;  // largest + 1
  EXPECT_EQ(currentMcd(), mcd);
  const QString stored = partnerField(mcd, QStringLiteral("NSANGHO")).toString();
  EXPECT_EQ(stored, QStringLiteral("O'Neil 상회") + QString(12, QChar(0xB2E4)));  // 35 bytes at most, whole syllables
  EXPECT_EQ(partnerField(mcd, QStringLiteral("HCD")).toInt(), 0);                 // one supplier: shared
  EXPECT_EQ(partnerField(mcd, QStringLiteral("GUBN")).toString(), QStringLiteral("매입"));  // filter "전체"
  EXPECT_EQ(partnerField(mcd, QStringLiteral("MTEL")).toString(), QStringLiteral("( 051) 123-4567"));
  EXPECT_EQ(partnerField(mcd, QStringLiteral("BSINSNO")).toString(), QStringLiteral("123-45-67891"));
  EXPECT_EQ(partnerField(mcd, QStringLiteral("TAG")).toString(), QStringLiteral("C"));
  EXPECT_EQ(partnerField(mcd, QStringLiteral("CTG")).toInt(), 2);
  EXPECT_EQ(partnerField(mcd, QStringLiteral("NNEW")).toInt(), 0);

  // The apostrophe name is found by the search.
  page->skSangho->setText(QStringLiteral("O'Neil"));
  page->skBtn->click();
  ASSERT_EQ(bsf->qCustm->rowCount(), 1);
  EXPECT_EQ(currentMcd(), mcd);
}

TEST_F(PartnerList, EmptyNameAndDuplicateNumber) {
  addPartner(0, 1, QStringLiteral("가나상사"), QStringLiteral("매출"), QStringLiteral("123-45-67891"));
  page->FormShow();
  // Empty name: the notice, nothing saved, the dialog stays; then cancelled.
  ui.onModal([](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    d->mOk1->click();
    EXPECT_FALSE(d->result() == QDialog::Accepted);
    d->mVode1->click();
    return d->result();
  });
  page->AppBtn0Click();
  EXPECT_EQ(ui.messageTexts(), QStringList{kNoPartnerName});
  // A number someone holds: asked; No keeps the dialog open, nothing saved.
  ui.answer(false);
  ui.onModal([](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    d->cSangHo->setText(QStringLiteral("다라"));
    d->cSaNo->setText(QStringLiteral("123-45-67891"));
    d->mOk1->click();
    EXPECT_EQ(d->storedKey(), std::nullopt);
    d->mVode1->click();
    return d->result();
  });
  page->AppBtn0Click();
  EXPECT_EQ(ui.questionTexts(), QStringList{kAskDuplicateNumber});
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 1);
  // Editing the one holder itself saves without asking.
  ui.clear();
  page->RunFilter(1);
  ui.onModal([](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    EXPECT_EQ(d->cSangHo->text(), QStringLiteral("가나상사"));
    EXPECT_EQ(d->cTel->text(), PhoneToDashed(QStringLiteral("( 051) 123-4567")).trimmed());
    d->cName->setText(QStringLiteral("새대표"));
    d->mOk1->click();
    return d->result();
  });
  page->EdtBtn0Click();
  EXPECT_TRUE(ui.questionTexts().isEmpty());
  EXPECT_EQ(partnerField(1, QStringLiteral("NNAME")).toString(), QStringLiteral("새대표"));
  EXPECT_EQ(partnerField(1, QStringLiteral("MTEL")).toString(), QStringLiteral("( 051) 123-4567"));
}

TEST_F(PartnerList, TextsTheCodePageCannotHoldAreRefusedAndNothingIsStored) {
  page->FormShow();
  ui.onModal([](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    // Decomposed Hangul as some input methods give it, and an address the
    // code page cannot hold.
    fillList(d, {QString::fromUtf16(u"\u1100\u1161\u1102\u1161\uC0C1\uC0AC"),
                 QStringLiteral("김대표"),
                 {},
                 {},
                 {},
                 {},
                 {},
                 QStringLiteral("Rua São 1")});
    d->mOk1->click();
    EXPECT_EQ(d->storedKey(), std::nullopt);  // refused, the dialog stays
    d->cAddr->setText(QStringLiteral("부산"));
    d->mOk1->click();
    return d->result();
  });
  page->AppBtn0Click();
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts()[0].startsWith(QStringLiteral("주소에 저장할 수 없는 문자 \"ã\"")))
      << ui.messageTexts()[0].toStdString();
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 1);
  EXPECT_EQ(partnerField(1, QStringLiteral("NSANGHO")).toString(), QStringLiteral("가나상사"));

  SupplierInput supplier;
  supplier.sangho = QStringLiteral("Café 상사");
  EXPECT_TRUE(SupplierRefusal(supplier).startsWith(QStringLiteral("상호에 저장할 수 없는 문자 \"é\"")));
}

TEST_F(PartnerList, DeleteSelectsTheNeighbour) {
  addPartner(0, 1, QStringLiteral("가"));
  addPartner(0, 2, QStringLiteral("나"));
  addPartner(0, 3, QStringLiteral("다"));
  page->FormShow();
  page->RunFilter(2);
  ui.answer(false);
  page->DelBtn0Click();
  EXPECT_EQ(bsf->qCustm->rowCount(), 3);
  ui.answer(true);
  page->DelBtn0Click();
  EXPECT_EQ(ui.questionTexts().last(), kAskDelete);
  EXPECT_EQ(currentSangho(), QStringLiteral("다"));  // the following row
  ui.answer(true);
  page->DelBtn0Click();
  EXPECT_EQ(currentSangho(), QStringLiteral("가"));  // the last row went: the one before
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 1);
}

TEST_F(PartnerList, FilterSortAndEmptyList) {
  page->FormShow();
  page->EdtBtn0Click();  // nothing happens on an empty list
  page->DelBtn0Click();
  EXPECT_TRUE(ui.events().empty());
  addPartner(0, 1, QStringLiteral("나"), QStringLiteral("매출"));
  addPartner(0, 2, QStringLiteral("가"), QStringLiteral("매입"));
  addPartner(3, 3, QStringLiteral("다"), QStringLiteral("공통"));  // another supplier's: listed too
  page->FormShow();
  EXPECT_EQ(bsf->qCustm->rowCount(), 3);
  EXPECT_EQ(currentSangho(), QStringLiteral("가"));
  page->cIndexB->click();  // by side: 공통, 매입, 매출
  EXPECT_EQ(currentSangho(), QStringLiteral("다"));
  page->sCmGbn->setCurrentText(QStringLiteral("매출"));
  ASSERT_EQ(bsf->qCustm->rowCount(), 1);
  EXPECT_EQ(currentSangho(), QStringLiteral("나"));
  // Adding with the filter on a side proposes that side.
  ui.onModal([](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    EXPECT_EQ(d->cGubn->currentText(), QStringLiteral("매출"));
    d->mVode1->click();
    return d->result();
  });
  page->AppBtn0Click();
}

TEST_F(PartnerList, OwnerChoiceWithSeveralSuppliers) {
  addSupplier(2, QStringLiteral("둘째상사"));
  addSupplier(3, QStringLiteral("셋째상사"));
  page->FormShow();
  saveWith({QStringLiteral("셋째 거래처")}, [](TInPutf* d) {
    EXPECT_TRUE(d->slectSanoHo->isVisibleTo(d));
    EXPECT_EQ(d->slectSanoHo->itemText(0), kSharedOwnerItem);
    EXPECT_EQ(d->slectSanoHo->currentText(), kSharedOwnerItem);  // nothing remembered yet
    d->slectSanoHo->setCurrentText(QStringLiteral("셋째상사"));
  });
  page->AppBtn0Click();
  EXPECT_EQ(partnerField(1, QStringLiteral("HCD")).toInt(), 3);
  EXPECT_EQ(cfg::Read(cfg::PUSER, QString()), QStringLiteral("셋째상사"));
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, -1), 3);
  // The next dialog remembers the owner; the shared item stores 0.
  saveWith({QStringLiteral("공통 거래처")}, [](TInPutf* d) {
    EXPECT_EQ(d->slectSanoHo->currentText(), QStringLiteral("셋째상사"));
    d->slectSanoHo->setCurrentIndex(0);
  });
  page->AppBtn0Click();
  EXPECT_EQ(partnerField(2, QStringLiteral("HCD")).toInt(), 0);
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, -1), 0);
}

TEST_F(PartnerList, FailedWriteShowsTheMessageAndRequeries) {
  db().execute(QStringLiteral("CREATE EXCEPTION E_NO 'no'"));
  db().commit();
  db().execute(QStringLiteral("CREATE TRIGGER T_NO FOR CUSTOMER BEFORE INSERT AS BEGIN EXCEPTION E_NO; END"));
  db().commit();
  addSupplier(2, QStringLiteral("둘째상사"));  // PUSER is unaffected
  page->FormShow();
  const PartnerBoxes typed{
      QStringLiteral("실패"), QStringLiteral("김대표"), QStringLiteral("051-123-4567"), QStringLiteral("a@b.kr"), {},
      QStringLiteral("도매"), QStringLiteral("잡화"),   QStringLiteral("부산")};
  // The failed write is said and the dialog stays with everything typed; once
  // the cause is gone, "확인" again stores it.
  ui.onModal([&](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    EXPECT_TRUE(d);
    if (!d) return 0;
    fillList(d, typed);
    QSignalSpy finished(d, &QDialog::finished);
    d->mOk1->click();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(finished.count(), 0) << "the dialog is not closed";
    const QStringList boxes = {d->cSangHo->text(), d->cName->text(),  d->cTel->text(), d->cEmail->text(),
                               d->cUpTea->text(),  d->cUpJng->text(), d->cAddr->text()};
    EXPECT_EQ(boxes,
              QStringList({typed.sangho, typed.name, typed.tel, typed.mail, typed.uptea, typed.upjng, typed.addr}));
    EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 0);
    db().execute(QStringLiteral("DROP TRIGGER T_NO"));
    db().commit();
    d->mOk1->click();
    return d->result();
  });
  page->AppBtn0Click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages().at(0).caption, QStringLiteral("저장실패"));
  EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("저장에 실패했습니다. 다시 시도해 주세요."));
  EXPECT_TRUE(bsf->qCustm->isOpen());
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 1);
  EXPECT_EQ(currentSangho(), typed.sangho);
  EXPECT_EQ(partnerField(1, QStringLiteral("NNAME")).toString(), typed.name);
}

TEST_F(PartnerList, GridKeysAndTheNumberCheck) {
  addPartner(0, 1, QStringLiteral("가"));
  addPartner(0, 2, QStringLiteral("나"));
  page->FormShow();
  // F2 adds, F3 and Enter edit; the invalid number asks, No keeps the focus
  // in the box.
  ui.onModal([](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    EXPECT_EQ(d->mode(), TInPutf::Mode::Add);
    d->cSaNo->setText(QStringLiteral("123-45-67890"));
    d->cEmail->setFocus();  // the user left the box for another one
    EXPECT_FALSE(d->CheckNumberOnLeave(d->cSaNo));
    EXPECT_EQ(d->focusWidget(), d->cSaNo);
    // Yes: the focus goes on to the business type.
    d->cEmail->setFocus();
    EXPECT_TRUE(d->CheckNumberOnLeave(d->cSaNo));
    EXPECT_EQ(d->focusWidget(), d->cUpTea);
    // A valid number asks nothing and leaves the focus where the user went.
    d->cSaNo->setText(QStringLiteral("123-45-67891"));
    d->cEmail->setFocus();
    EXPECT_TRUE(d->CheckNumberOnLeave(d->cSaNo));
    EXPECT_EQ(d->focusWidget(), d->cEmail);
    d->cSaNo->setText(QString());
    EXPECT_TRUE(d->CheckNumberOnLeave(d->cSaNo));  // an empty box is not checked
    d->mVode1->click();
    return d->result();
  });
  ui.answers({false, true});
  QTest::keyClick(page->GdCustm, Qt::Key_F2);
  EXPECT_EQ(ui.questionTexts(), QStringList(2, QStringLiteral("올바르지 못한 사업자번호입니다. 허용하시겠습니까?")));
  for (Qt::Key key : {Qt::Key_F3, Qt::Key_Return}) {
    ui.onModal([](QDialog* dlg) {
      auto* d = qobject_cast<TInPutf*>(dlg);
      EXPECT_EQ(d->mode(), TInPutf::Mode::Edit);
      EXPECT_EQ(d->cSangHo->text(), QStringLiteral("가"));
      d->mVode1->click();
      return d->result();
    });
    QTest::keyClick(page->GdCustm, key);
  }
  ui.answer(true);
  QTest::keyClick(page->GdCustm, Qt::Key_Delete);
  EXPECT_EQ(currentSangho(), QStringLiteral("나"));
  EXPECT_TRUE(ui.scriptUsedUp());
}

// Search texts and numbers longer than their columns find what they can and
// never fail in the database: a full-width trade name is found by itself.
TEST_F(PartnerList, LongSearchTextsAndNumbersAreNoDatabaseError) {
  const QString full = QString(17, QChar(0xAC00)) + QStringLiteral("A");  // 35 bytes
  addPartner(0, 1, full, QStringLiteral("매출"), QStringLiteral("123-45-67891"));
  page->FormShow();
  struct Case {
    QString search;
    int rows;
  };
  for (const Case& c : {Case{full, 1}, Case{full.left(16), 1}, Case{full + QStringLiteral("B"), 0},
                        Case{QString(200, QChar(0xB098)), 0}}) {
    SCOPED_TRACE(c.search.toStdString());
    page->skSangho->setText(c.search);
    page->skBtn->click();
    EXPECT_TRUE(bsf->qCustm->isOpen());
    EXPECT_EQ(bsf->qCustm->rowCount(), c.rows);
    const SqlText pick = PartnerPickerSql(c.search, QStringLiteral("매출"), 1);
    EXPECT_EQ(int(db().query(pick.text(), pick.params).rows.size()), c.rows);
  }
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(CountBusinessNumber(db(), QStringLiteral("123-45-67891")), 1);
  EXPECT_EQ(CountBusinessNumber(db(), QStringLiteral("123-45-67891  ")), 1);
  EXPECT_EQ(CountBusinessNumber(db(), QStringLiteral("123-45-678912")), 1);  // stored cut: the same number
  EXPECT_EQ(CountBusinessNumber(db(), QStringLiteral("123-45-67892")), 0);
  db().commit();
}

// The duplicate check looks for the number as it will be stored: without
// spaces and cut to the column. A number one digit too long, or with a
// space in it, is the number a partner already holds.
TEST_F(PartnerList, ANumberIsCheckedForDuplicatesAsItWillBeStored) {
  addPartner(0, 1, QStringLiteral("가나상사"), QStringLiteral("매출"), QStringLiteral("123-45-67891"));
  page->FormShow();
  for (const QString& typed : {QStringLiteral("123-45-678912"), QStringLiteral("123 -45-67891")}) {
    SCOPED_TRACE(typed.toStdString());
    ui.clear();
    ui.answer(false);
    ui.onModal([&](QDialog* dlg) {
      auto* d = qobject_cast<TInPutf*>(dlg);
      d->cSangHo->setText(QStringLiteral("다라"));
      d->cSaNo->setText(typed);
      d->mOk1->click();
      EXPECT_EQ(d->storedKey(), std::nullopt);
      d->mVode1->click();
      return d->result();
    });
    page->AppBtn0Click();
    EXPECT_EQ(ui.questionTexts(), QStringList{kAskDuplicateNumber});
    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 1);
  }
  // Yes stores it, cut as the column holds it.
  ui.clear();
  ui.answer(true);
  ui.onModal([](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    d->cSangHo->setText(QStringLiteral("다라"));
    d->cSaNo->setText(QStringLiteral("123-45-678912"));
    d->mOk1->click();
    return d->result();
  });
  page->AppBtn0Click();
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER where BSINSNO='123-45-67891'")), 2);
}

// ---------------------------------------------------------------- picker

namespace {
class Picker : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    addSupplier(2, QStringLiteral("둘째상사"));
    addSupplier(3, QStringLiteral("셋째상사"));
    addPartner(0, 1, QStringLiteral("공통상사"), QStringLiteral("매입"), QStringLiteral("111-11-11111"));
    addPartner(3, 2, QStringLiteral("셋째의상사"), QStringLiteral("매출"), QStringLiteral("222-22-22222"));
    addPartner(2, 3, QStringLiteral("둘째의상회"));
  }
  // Opens the picker; work() runs on it while it is shown.
  bool pick(int mode, PickedPartner* out, std::function<void(TbasUntf*)> work) {
    ui.onModal([work](QDialog* dlg) {
      auto* w = qobject_cast<TbasUntf*>(dlg);
      EXPECT_TRUE(w);
      work(w);
      return w->result();
    });
    const std::optional<PickedPartner> picked = PickPartner(session, nullptr, PickerMode(mode));
    if (picked && out) *out = *picked;
    return picked.has_value();
  }
  static QStringList listed(TbasUntf* w) {
    const Dataset* found = w->pickerPage()->partners();
    QStringList out;
    for (int r = 0; r < found->rowCount(); ++r) out << found->text(r, QStringLiteral("NSANGHO"));
    return out;
  }
};
}  // namespace

TEST_F(Picker, OffersSharedAndCurrentSupplierPartnersOnly) {
  InstallPartnerPicker();
  session.setSupplierHcd(3);
  QApplication::clipboard()->setText(QString());
  QStringList seen;
  pick(20, nullptr, [&](TbasUntf* w) { seen = listed(w); });
  EXPECT_EQ(seen, (QStringList{QStringLiteral("공통상사"), QStringLiteral("셋째의상사")}));
  session.setSupplierHcd(1);
  pick(20, nullptr, [&](TbasUntf* w) { seen = listed(w); });
  EXPECT_EQ(seen, QStringList{QStringLiteral("공통상사")});
}

TEST_F(Picker, PickFillsTheCallerInEachMode) {
  InstallPartnerPicker();
  session.setSupplierHcd(3);
  for (int mode : {10, 20, 80}) {
    SCOPED_TRACE(mode);
    QApplication::clipboard()->setText(QStringLiteral("셋째"));
    PickedPartner got;
    int modeSeen = 0;
    QString search;
    const bool ok = pick(mode, &got, [&](TbasUntf* w) {
      modeSeen = int(w->pickerPage()->mode());
      search = w->pickerPage()->SeekEdt->text();
      EXPECT_FALSE(w->pickerPage()->picked());
      EXPECT_EQ(w->pickerPage()->partners()->rowCount(), 1);
      w->pickerPage()->Pick();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(modeSeen, mode);
    EXPECT_EQ(search, QStringLiteral("셋째"));
    EXPECT_EQ(got.mcd, 2);
    EXPECT_EQ(got.sangho, QStringLiteral("셋째의상사"));
    EXPECT_EQ(got.name, QStringLiteral("대표2"));
    EXPECT_EQ(got.bsinsNo, QStringLiteral("222-22-22222"));
    EXPECT_EQ(got.tel, QStringLiteral("( 051) 123-4567"));
    EXPECT_EQ(got.addr, QStringLiteral("부산시"));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  }
}

TEST_F(Picker, EmptyPickAndEscape) {
  InstallPartnerPicker();
  session.setSupplierHcd(3);
  QApplication::clipboard()->setText(QStringLiteral("없는이름"));
  PickedPartner got;
  EXPECT_FALSE(pick(20, &got, [](TbasUntf* w) { w->pickerPage()->Pick(); }));
  EXPECT_EQ(got.mcd, 0);
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  // Closing without a pick leaves the clipboard as it was.
  QApplication::clipboard()->setText(QStringLiteral("상사"));
  EXPECT_FALSE(pick(80, &got, [](TbasUntf* w) { w->reject(); }));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("상사"));
}

TEST_F(Picker, AddAndEditThroughThePickerDialog) {
  InstallPartnerPicker();
  session.setSupplierHcd(3);
  QApplication::clipboard()->setText(QString());
  pick(80, nullptr, [&](TbasUntf* w) {
    ui.onModal([](QDialog* dlg) {
      auto* d = qobject_cast<TInPutf*>(dlg);
      EXPECT_EQ(d->page(), 2);
      EXPECT_EQ(d->mode(), TInPutf::Mode::Add);
      EXPECT_TRUE(d->GrublChck->isVisibleTo(d));
      EXPECT_FALSE(d->GrublChck->isChecked());
      EXPECT_EQ(d->dGubn->currentText(), QStringLiteral("매출"));
      d->dSangHo->setText(QStringLiteral("새상사"));
      d->dTel->setText(QStringLiteral("02-123-4567"));
      d->mOk3->click();
      return d->result();
    });
    w->pickerPage()->AppBtn1Click();
    EXPECT_EQ(w->pickerPage()->partners()->text(QStringLiteral("NSANGHO")), QStringLiteral("새상사"));
    // Edit it into a shared partner.
    ui.onModal([](QDialog* dlg) {
      auto* d = qobject_cast<TInPutf*>(dlg);
      EXPECT_EQ(d->mode(), TInPutf::Mode::Edit);
      EXPECT_EQ(d->dSangHo->text(), QStringLiteral("새상사"));
      EXPECT_EQ(d->dTel->text(), PhoneToDashed(QStringLiteral("(  02) 123-4567")).trimmed());
      d->GrublChck->setChecked(true);
      d->mOk3->click();
      return d->result();
    });
    w->pickerPage()->EditPartner();
    w->reject();
  });
  EXPECT_EQ(partnerField(4, QStringLiteral("NSANGHO")).toString(), QStringLiteral("새상사"));
  EXPECT_EQ(partnerField(4, QStringLiteral("HCD")).toInt(), 0);
  EXPECT_TRUE(partnerField(4, QStringLiteral("NNEW")).isNull());  // the picker's dialog leaves it empty
  EXPECT_EQ(partnerField(4, QStringLiteral("MTEL")).toString(), QStringLiteral("(  02) 123-4567"));
}

// ---------------------------------------------------------------- wiring

#include <QAction>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTableView>

#include "registers/register_wiring.h"

TEST_F(RegisterTest, MenuItemsAndButtonOpenTheRegisters) {
  QMainWindow main;
  main.setGeometry(100, 100, 800, 689);
  QAction puser(QStringLiteral("사용업체등록")), custm(QStringLiteral("거래업체등록"));
  QToolButton button;
  SetPartnerPicker({});
  ConnectRegisterWindows(session, &main, &puser, &custm, &button);
  addPartner(0, 1, QStringLiteral("가"));
  QString title;
  ui.onModal([&](QDialog* dlg) {
    auto* w = qobject_cast<TbasUntf*>(dlg);
    EXPECT_TRUE(w);
    title = w->topTitle();
    EXPECT_EQ(w->PageControl->currentIndex(), 0);
    EXPECT_EQ(w->supplierPage()->suppliers()->rowCount(), 1);
    return 0;
  });
  puser.trigger();
  EXPECT_EQ(title, QStringLiteral("     자료등록 상호명관리"));
  for (auto open : {std::function<void()>([&] { custm.trigger(); }), std::function<void()>([&] { button.click(); })}) {
    ui.onModal([&](QDialog* dlg) {
      auto* w = qobject_cast<TsubUntf*>(dlg);
      EXPECT_TRUE(w);
      title = w->topTitle();
      EXPECT_EQ(w->partnerList()->sCmGbn->currentText(), QStringLiteral("전체"));
      EXPECT_EQ(bsf->qCustm->rowCount(), 1);
      return 0;
    });
    open();
    EXPECT_EQ(title, QStringLiteral("     거래업체명등록"));
    EXPECT_FALSE(bsf->qCustm->isOpen());  // closed with the list
  }
  EXPECT_TRUE(ui.scriptUsedUp());
  // The picker is installed for the editors.
  ui.onModal([](QDialog* dlg) { return qobject_cast<TbasUntf*>(dlg) ? 0 : -1; });
  EXPECT_FALSE(PickPartner(session, &main, PickerMode::SupplierSide));
  EXPECT_TRUE(ui.scriptUsedUp());
}

// ---------------------------------------------------------------- geometry

TEST_F(RegisterTest, PartnerListFitsTheWindowOverTheMainWindow) {
  QMainWindow main;
  main.setGeometry(100, 100, 800, 689);
  addPartner(0, 1, QStringLiteral("가"));
  ui.onModal([&](QDialog* dlg) {
    auto* w = qobject_cast<TsubUntf*>(dlg);
    EXPECT_TRUE(w);
    if (!w) return 0;
    EXPECT_EQ(w->width(), 796);
    // The page asks no more room than the window gives it: shown, the window
    // keeps its width and every control of the top row lies inside the page,
    // none over another.
    EXPECT_LE(w->minimumSizeHint().width(), 796);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->width(), 796);
    TPartnerListPage* page = w->partnerList();
    const QList<QWidget*> row{page->sCmGbn,   page->skSangho, page->skBtn,   page->cIndexA, page->cIndexB,
                              page->NavFirst, page->NavPrior, page->NavNext, page->NavLast, page->AppBtn0,
                              page->EdtBtn0,  page->DelBtn0,  page->ExlBtn0, page->PrtBtn0};
    for (int i = 0; i < row.size(); ++i) {
      const QRect g = row.at(i)->geometry();
      EXPECT_TRUE(page->rect().contains(g)) << row.at(i)->objectName().toStdString();
      // No text cut: a push button's text with a little room, any other
      // control its own minimum.
      auto* push = qobject_cast<QPushButton*>(row.at(i));
      EXPECT_GE(g.width(),
                push ? push->fontMetrics().horizontalAdvance(push->text()) + 8 : row.at(i)->minimumSizeHint().width())
          << row.at(i)->objectName().toStdString();
      for (int j = i + 1; j < row.size(); ++j)
        EXPECT_FALSE(g.intersects(row.at(j)->geometry()))
            << row.at(i)->objectName().toStdString() << " " << row.at(j)->objectName().toStdString();
    }
    // A full telephone and business number are not cut in the grid.
    const QFontMetrics fm(page->GdCustm->font());
    EXPECT_GT(page->GdCustm->columnWidth(3), fm.horizontalAdvance(QStringLiteral("( 010)1234-5678")) + 4);
    EXPECT_GT(page->GdCustm->columnWidth(5), fm.horizontalAdvance(QStringLiteral("123-45-67890")) + 4);
    w->hide();
    return 0;
  });
  OpenPartnerRegister(session, &main);
  EXPECT_TRUE(ui.scriptUsedUp());
}

// The telephone and number boxes take digits and "-" only; a number shown
// back from its stored form (with blanks, "051- 123-4567") stays editable.
TEST(PartnerDialog, PhoneAndNumberBoxesTakeDigitsAndDashOnly) {
  TBsf bsf;
  Session session(bsf);
  TInPutf d(session, TInPutf::Mode::Add, SupplierInput{});  // every page's boxes
  for (QLineEdit* box : {d.cTel, d.cSaNo, d.dTel, d.dSaNo, d.TelEdit, d.SanoEdit}) {
    SCOPED_TRACE(box->objectName().toStdString());
    box->setText(PhoneToDashed(QStringLiteral("( 051) 123-4567")).trimmed());
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("8a-"));
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->text(), QStringLiteral("051- 123-4568-"));
    // No Hangul composition either: the input method is told to stay out.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(box, &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
  }
}

// The text boxes hold what their columns keep, counted in bytes of code page
// 949 (two a Hangul syllable): typing beyond it is refused as typed, whether
// keys or the input method's committed syllables, instead of being cut
// silently when stored.
TEST(PartnerDialog, TextBoxesRefuseMoreThanTheirColumnKeeps) {
  TBsf bsf;
  Session session(bsf);
  TInPutf d(session, TInPutf::Mode::Add, SupplierInput{});  // every page's boxes
  // Hangul arrives as the input method's committed syllables.
  const auto commit = [](QLineEdit* box, const QString& syllable) {
    QInputMethodEvent event;
    event.setCommitString(syllable);
    QApplication::sendEvent(box, &event);
  };
  struct Case {
    QLineEdit* box;
    int bytes;
  };
  for (const Case& c : {Case{d.cSangHo, 35}, Case{d.cName, 20}, Case{d.cAddr, 70}, Case{d.SanghoEdit, 30},
                        Case{d.AddrEdit, 90}, Case{d.dSangHo, 35}}) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    for (int i = 0; i < c.bytes; ++i) commit(c.box, QStringLiteral("가"));
    EXPECT_EQ(c.box->text(), QString(c.bytes / 2, QChar(0xAC00)));
    QTest::keyClicks(c.box, QStringLiteral("ab"));
    commit(c.box, QStringLiteral("나"));
    // An odd column still takes one more byte.
    EXPECT_EQ(c.box->text(), QString(c.bytes / 2, QChar(0xAC00)) + (c.bytes % 2 ? QStringLiteral("a") : QString()));
  }
}

TEST_F(PartnerList, TelephonesWithoutDashesKeepEveryDigitOrAreRefused) {
  page->FormShow();
  // Too long to be held bracketed in the column: refused, the dialog stays on the telephone.
  ui.onModal([](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    fillList(d, {QStringLiteral("가나상사"), {}, QStringLiteral("010123456789")});
    d->mOk1->click();
    EXPECT_EQ(d->storedKey(), std::nullopt);
    d->cTel->setText(QStringLiteral("01012345678"));
    d->mOk1->click();
    return d->result();
  });
  page->AppBtn0Click();
  EXPECT_EQ(ui.messageTexts(), QStringList{kPhoneTooLongText});
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 1);
  EXPECT_EQ(partnerField(1, QStringLiteral("MTEL")).toString(), QStringLiteral("( 010)1234-5678"));
}

TEST_F(PartnerList, OwnerChoiceIgnoresTypingButNotTabAndEsc) {
  addSupplier(2, QStringLiteral("둘째상사"));
  page->FormShow();
  ui.onModal([](QDialog* dlg) {
    auto* d = qobject_cast<TInPutf*>(dlg);
    d->show();
    QApplication::setActiveWindow(d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    d->slectSanoHo->setFocus();
    const QString before = d->slectSanoHo->currentText();
    QTest::keyClick(d->slectSanoHo, Qt::Key_D);  // no jump to "둘째상사" or any name
    EXPECT_EQ(d->slectSanoHo->currentText(), before);
    QTest::keyClick(d->slectSanoHo, Qt::Key_Tab);
    EXPECT_NE(FocusedWidget(), d->slectSanoHo);
    d->slectSanoHo->setFocus();
    QTest::keyClick(d->slectSanoHo, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    return d->result();
  });
  page->AppBtn0Click();
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 0);
}
