#pragma once
#include <QWidget>

#include "widgets/child_window.h"
#include "widgets/partner_pick.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class Dataset;
class DatasetModel;
class Session;

// Page sht0 of TbasUntf: the supplier register over its own supplier list
// (qPUser on the session's books). Deleting the session's supplier hands
// the session to its neighbour.
class TSupplierPage : public QWidget {
  Q_OBJECT
 public:
  explicit TSupplierPage(Session& session, QWidget* parent = nullptr);

  QPushButton* EdtBtn0;  // 수정: the selected supplier in the dialog
  QPushButton* AppBtn0;  // 등록: a new supplier (up to five)
  QPushButton* DelBtn0;  // 삭제: the supplier with its partners and documents
  QTableView* GrdPuser;  // the suppliers, suppliers()
  // The selected supplier, read-only.
  QLineEdit* vSangho;  // 상호 → PUSER.SANGHO
  QLineEdit* vBsno;    // 사업자No → PUSER.BSNO
  QLineEdit* vName;    // 대표 → PUSER.MNAME
  QLineEdit* vUptea;   // 업태 → PUSER.UPTEA
  QLineEdit* vUpjog;   // 업종 → PUSER.UPJOG
  QLineEdit* vAddr;    // 주소 → PUSER.ADDR
  QLineEdit* vTel;     // 전화 → PUSER.MTEL
  QLineEdit* vEmail;   // E-mail → PUSER.EMAIL
  QCheckBox* vDjuser;  // 도장사용 → PUSER.DJUSER
  QLabel* DjImage;     // 사용도장: the seal picture, PUSER.DJIMG

  // The page's supplier list.
  Dataset* suppliers() const { return suppliers_; }
  // Opens the supplier query and focuses the grid.
  void FormShow();
  // Re-opens the supplier query on hcd (the first row when none matches)
  // and shows the add and delete buttons by the supplier count.
  void Requery(int hcd);

  void AppBtn0Click();
  void EdtBtn0Click();
  void DelBtn0Click();
  // F12: removes the selected supplier's seal image.
  void RemoveSeal();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openDialog(bool editing);
  void updateButtons();
  void showDetail();
  Session& session_;
  Dataset* suppliers_ = nullptr;
  DatasetModel* model_ = nullptr;
};

// Page sht1 of TbasUntf: choosing a partner for the document editor among
// the shared partners and the session's supplier's, over its own partner
// query (qCustm on the session's books).
class TPickerPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPickerPage(Session& session, QWidget* parent = nullptr);

  QComboBox* Combfilter;  // side filter: 전체, 매출, 매입, 공통
  QLineEdit* SeekEdt;     // trade name to search for
  QToolButton* SeekBtn;   // 찾기: run the search
  QPushButton* AppBtn1;   // 등록 (F2): a new partner in the dialog
  QTableView* GrdCutm;    // the partners found, partners(); Enter picks

  // As the picker opens for mode: nothing picked yet, the clipboard text as
  // search text, filter "전체", the search runs, the grid has the focus.
  void FormShow(PickerMode mode);
  PickerMode mode() const { return mode_; }
  // The partners the search found.
  Dataset* partners() const { return partners_; }
  void RunSearch(int reselectMcd = -1);
  // Enter or double-click: the selected partner is picked (when there is
  // one), the clipboard cleared and the picker closed.
  void Pick();
  void AppBtn1Click();
  void EditPartner();

  bool picked() const { return picked_; }
  const PickedPartner& result() const { return result_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openDialog(bool editing);
  Session& session_;
  Dataset* partners_ = nullptr;
  DatasetModel* model_ = nullptr;
  bool showing_ = false;
  PickerMode mode_ = PickerMode::SupplierSide;
  bool picked_ = false;
  PickedPartner result_;
};

// The register window with its pages: sht0 the supplier register, sht1 the
// partner picker, both on the session the window is made with; sht2 and
// sht3 are installed by their owners with setPageWidget.
class TbasUntf : public TChildWindow {
  Q_OBJECT
 public:
  explicit TbasUntf(Session& session, QWidget* parent = nullptr);
  QStackedWidget* PageControl;  // the pages sht0 … sht3
  TSupplierPage* supplierPage() const { return supplier_; }
  TPickerPage* pickerPage() const { return picker_; }
  void setPageWidget(int index, QWidget* page);
  void setPage(int index);

 private:
  TSupplierPage* supplier_;
  TPickerPage* picker_;
};

// "사용업체등록": the supplier register placed over the main window, shown
// modally, destroyed after it closes.
void OpenSupplierRegister(Session& session, QWidget* mainWindow);

// The picker as the document editors call it through PickPartner, placed
// over the editor by mode; the picked partner, nothing when none was picked.
std::optional<PickedPartner> RunPartnerPicker(Session& session, QWidget* editor, PickerMode mode);
// Installs RunPartnerPicker as the program's partner picker (start-up).
void InstallPartnerPicker();

// The picker's title: ">> 거 래 업 체 를 선 택 하 세 요 <<" centred in 51 columns
// (code-page-949 bytes, as CenterText counts them).
QString PickerTitle();
