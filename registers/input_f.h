#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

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

// The small input dialog of the registers. Page sht0: a supplier (PUSER);
// page sht1: a partner from the partner list; page sht2: a partner from the
// picker. The opener makes it for adding a row or editing one, chooses the
// page and fills the boxes; "확인"/"적용" saves and closes.
class TInPutf : public TChildWindow {
  Q_OBJECT
 public:
  enum class Mode { Add = 1, Edit = 2 };
  explicit TInPutf(Mode mode = Mode::Add, QWidget* parent = nullptr);
  Mode mode() const { return mode_; }

  QStackedWidget* PageControl = nullptr;  // the pages sht0 … sht2
  void setPage(int page);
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

  // The row being edited (Mode::Edit).
  int editMcd = 0;
  int editHcd = 0;
  // The key saved by the last successful "확인"/"적용"; 0 when nothing was saved.
  int savedKey() const { return savedKey_; }

  // Prepares page sht1 or sht2 as it opens: the owner choice, the focus.
  void PreparePartnerPage();
  // Shows the picture file named in imgDir (nothing when it is missing).
  void ShowSealPreview();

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
  void buildSupplierPage();
  void buildPartnerPage(bool picker);
  void savePartner(bool listPage);
  void chainEnter(const QList<QWidget*>& chain, std::function<void()> last);
  QHash<QObject*, QWidget*> enterNext_;
  QHash<QObject*, std::function<void()>> enterLast_;
  Mode mode_;
  int savedKey_ = 0;
  bool checking_ = false;
};
