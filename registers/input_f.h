#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

#include "registers/partner_sql.h"
#include "registers/supplier_sql.h"
#include "widgets/child_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TChkEdit;
class Session;

// The small input dialog of the registers: a supplier (PUSER, page sht0) or
// a trading partner (CUSTOMER) registered from the partner list (page sht1)
// or from the picker (page sht2). It is made with the record it edits and
// the mode: adding a new record (numbered inside the write) or editing the
// record given. Each block of boxes is bound once, through a table, to the
// fields of its record: filled from it as the dialog opens, read back into
// it as "확인"/"적용" stores and closes. storedKey() then gives the stored
// key (HCD or MCD); nothing when nothing was stored. The boxes stay
// reachable for tests that type into them; openers only make the dialog.
class TInPutf : public TChildWindow {
  Q_OBJECT
 public:
  enum class Mode { Add = 1, Edit = 2 };
  // Where a partner is registered from.
  enum class PartnerPlace { List, Picker };
  // A supplier; sealFile names the seal picture's file the dialog shows and
  // stores (empty when there is none).
  TInPutf(Session& session, Mode mode, const SupplierInput& supplier, const QString& sealFile = {},
          QWidget* parent = nullptr);
  // A partner of the partner list or of the picker. Adding from the list,
  // partner.gubn is the side the dialog opens on; editing, partner.hcd is
  // the owner it shows. A partner added from the picker belongs to the
  // session's supplier unless 공통 is checked.
  TInPutf(Session& session, Mode mode, PartnerPlace place, const PartnerInput& partner, QWidget* parent = nullptr);
  Mode mode() const { return mode_; }
  // The key stored by "확인"/"적용"; nothing while nothing was stored.
  std::optional<int> storedKey() const { return storedKey_; }

  QStackedWidget* PageControl = nullptr;  // the pages sht0 … sht2
  int page() const;

  // Page sht0: supplier (PUSER).
  QLineEdit* SanghoEdit = nullptr;  // 상호 → SANGHO
  QLineEdit* NameEdit = nullptr;    // 대표 → MNAME
  QLineEdit* TelEdit = nullptr;     // 전화 → MTEL (stored bracketed)
  QLineEdit* EmailEdit = nullptr;   // E-mail → EMAIL
  QLineEdit* SanoEdit = nullptr;    // 사업자No → BSNO
  QLineEdit* UpteaEdit = nullptr;   // 업태 → UPTEA
  QLineEdit* UpjongEdit = nullptr;  // 업종 → UPJOG
  QLineEdit* AddrEdit = nullptr;    // 주소 → ADDR
  QLineEdit* imgDir = nullptr;      // the seal picture's file → DJIMG
  QPushButton* imgBtn = nullptr;    // browse for the seal picture
  QPushButton* imgPaste = nullptr;  // take the seal picture from the clipboard
  QLabel* dojmge = nullptr;         // the seal picture shown
  QCheckBox* dojOk = nullptr;       // 도장사용 → DJUSER
  QPushButton* Ok0 = nullptr;       // 적용: save
  QPushButton* Vode0 = nullptr;     // 취소: close without saving

  // Page sht1: partner (CUSTOMER), from the partner list.
  QComboBox* cGubn = nullptr;        // 구분: 매입, 매출, 공통 → GUBN
  QLabel* slectLabel = nullptr;      // "사용업체" in front of the owner choice
  QComboBox* slectSanoHo = nullptr;  // the owning supplier → HCD (several suppliers only)
  QLineEdit* cSangHo = nullptr;      // 상호 → NSANGHO
  QLineEdit* cName = nullptr;        // 대표 → NNAME
  QLineEdit* cTel = nullptr;         // 전화 → MTEL (stored bracketed)
  QLineEdit* cEmail = nullptr;       // E-mail → EMAIL
  QLineEdit* cSaNo = nullptr;        // 사업자No → BSINSNO
  QLineEdit* cUpTea = nullptr;       // 업태 → NUPTEA
  QLineEdit* cUpJng = nullptr;       // 업종 → NUPJNG
  QLineEdit* cAddr = nullptr;        // 주소 → ADDR
  QPushButton* mOk1 = nullptr;       // 확인: save
  QPushButton* mVode1 = nullptr;     // 취소: close without saving
  TChkEdit* ckBsinsNo = nullptr;     // hidden: the business-number check of both pages

  // Page sht2: partner (CUSTOMER), from the picker.
  QComboBox* dGubn = nullptr;      // 구분 → GUBN
  QCheckBox* GrublChck = nullptr;  // 공통거래업체: shared by every supplier (HCD 0)
  QLineEdit* dSangHo = nullptr;    // 상호 → NSANGHO
  QLineEdit* dName = nullptr;      // 대표 → NNAME
  QLineEdit* dTel = nullptr;       // 전화 → MTEL (stored bracketed)
  QLineEdit* dMail = nullptr;      // E-mail → EMAIL
  QLineEdit* dSaNo = nullptr;      // 사업자No → BSINSNO
  QLineEdit* dUpTea = nullptr;     // 업태 → NUPTEA
  QLineEdit* dUpJng = nullptr;     // 업종 → NUPJNG
  QLineEdit* dAddr = nullptr;      // 주소 → ADDR
  QPushButton* mOk3 = nullptr;     // 확인: save
  QPushButton* mVode3 = nullptr;   // 취소: close without saving

  // Handlers.
  void mOk1Click();
  void mOk3Click();
  void Ok0Click();
  void imgBtnClick();
  void imgPasteClick();
  void dojOkClick();
  // The business-number check when a number box is left; false sends the
  // focus back to the box.
  bool CheckNumberOnLeave(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TInPutf(Session& session, Mode mode, QWidget* parent);
  Database& db() const;  // the session's books
  void setPage(int page);
  void buildSupplierPage();
  void buildPartnerPage(bool picker);
  // Prepares page sht1 or sht2 as it opens: the owner choice, the focus.
  void preparePartnerPage();
  // Shows the picture file named in imgDir (nothing when it is missing).
  void showSealPreview();
  void savePartner(bool listPage);
  void chainEnter(const QList<QWidget*>& chain, std::function<void()> last);
  QHash<QObject*, QWidget*> enterNext_;
  QHash<QObject*, std::function<void()>> enterLast_;
  QList<QObject*> specialCharacterBoxes_;  // F11 opens the special-character picker
  Session& session_;
  Mode mode_;
  SupplierInput supplier_;  // the supplier edited (page sht0)
  PartnerInput partner_;    // the partner edited (pages sht1, sht2)
  std::optional<int> storedKey_;
  bool checking_ = false;
};
