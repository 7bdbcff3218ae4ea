#pragma once
#include <QWidget>

#include "common/child_window.h"
#include "common/partner_pick.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class DatasetModel;

// Page sht0 of TbasUntf: the supplier register over the supplier query.
class TSupplierPage : public QWidget {
  Q_OBJECT
 public:
  explicit TSupplierPage(QWidget* parent = nullptr);

  QPushButton* EdtBtn0;
  QPushButton* AppBtn0;
  QPushButton* DelBtn0;
  QTableView* GrdPuser;
  // The selected supplier, read-only.
  QLineEdit* vSangho;
  QLineEdit* vBsno;
  QLineEdit* vName;
  QLineEdit* vUptea;
  QLineEdit* vUpjog;
  QLineEdit* vAddr;
  QLineEdit* vTel;
  QLineEdit* vEmail;
  QCheckBox* vDjuser;
  QLabel* DjImage;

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
  DatasetModel* model_ = nullptr;
};

// Page sht1 of TbasUntf: choosing a partner for the document editor.
class TPickerPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPickerPage(QWidget* parent = nullptr);

  QComboBox* Combfilter;
  QLineEdit* SeekEdt;
  QToolButton* SeekBtn;
  QPushButton* AppBtn1;
  QTableView* GrdCutm;

  // As the picker opens for mode: nothing picked yet, the clipboard text as
  // search text, filter "전체", the search runs, the grid has the focus.
  void FormShow(PickerMode mode);
  PickerMode mode() const { return mode_; }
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
  DatasetModel* model_ = nullptr;
  bool showing_ = false;
  PickerMode mode_ = PickerMode::SupplierSide;
  bool picked_ = false;
  PickedPartner result_;
};

// The register window with its pages: sht0 the supplier register, sht1 the
// partner picker; sht2 and sht3 are installed by their owners with
// setPageWidget.
class TbasUntf : public TChildWindow {
  Q_OBJECT
 public:
  explicit TbasUntf(QWidget* parent = nullptr);
  QStackedWidget* PageControl;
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
void OpenSupplierRegister(QWidget* mainWindow);

// The picker as the document editors call it through PickPartner, placed
// over the editor by mode; the picked partner, nothing when none was picked.
std::optional<PickedPartner> RunPartnerPicker(QWidget* editor, PickerMode mode);
// Installs RunPartnerPicker as the program's partner picker (start-up).
void InstallPartnerPicker();

// The picker's title: ">> 거 래 업 체 를 선 택 하 세 요 <<" centred in 51 characters.
QString PickerTitle();
