#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

#include "common/child_window.h"
#include "registers/partner_sql.h"
#include "registers/supplier_sql.h"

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

  QStackedWidget* PageControl = nullptr;
  void setPage(int page);
  int page() const;

  // Page sht0: supplier.
  QLineEdit* SanghoEdit = nullptr;
  QLineEdit* NameEdit = nullptr;
  QLineEdit* TelEdit = nullptr;
  QLineEdit* EmailEdit = nullptr;
  QLineEdit* SanoEdit = nullptr;
  QLineEdit* UpteaEdit = nullptr;
  QLineEdit* UpjongEdit = nullptr;
  QLineEdit* AddrEdit = nullptr;
  QLineEdit* imgDir = nullptr;
  QPushButton* imgBtn = nullptr;     // browse for the seal picture
  QPushButton* imgPaste = nullptr;   // take the seal picture from the clipboard
  QLabel* dojmge = nullptr;
  QCheckBox* dojOk = nullptr;
  QPushButton* Ok0 = nullptr;
  QPushButton* Vode0 = nullptr;

  // Page sht1: partner (list).
  QComboBox* cGubn = nullptr;
  QLabel* slectLabel = nullptr;
  QComboBox* slectSanoHo = nullptr;
  QLineEdit* cSangHo = nullptr;
  QLineEdit* cName = nullptr;
  QLineEdit* cTel = nullptr;
  QLineEdit* cEmail = nullptr;
  QLineEdit* cSaNo = nullptr;
  QLineEdit* cUpTea = nullptr;
  QLineEdit* cUpJng = nullptr;
  QLineEdit* cAddr = nullptr;
  QPushButton* mOk1 = nullptr;
  QPushButton* mVode1 = nullptr;
  TChkEdit* ckBsinsNo = nullptr;   // hidden: the business-number check of both pages

  // Page sht2: partner (picker).
  QComboBox* dGubn = nullptr;
  QCheckBox* GrublChck = nullptr;
  QLineEdit* dSangHo = nullptr;
  QLineEdit* dName = nullptr;
  QLineEdit* dTel = nullptr;
  QLineEdit* dMail = nullptr;
  QLineEdit* dSaNo = nullptr;
  QLineEdit* dUpTea = nullptr;
  QLineEdit* dUpJng = nullptr;
  QLineEdit* dAddr = nullptr;
  QPushButton* mOk3 = nullptr;
  QPushButton* mVode3 = nullptr;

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
