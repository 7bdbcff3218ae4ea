#pragma once
#include <QHash>
#include <QWidget>

#include <functional>

#include "common/child_window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class DatasetModel;

// Page sht0 of TsubUntf: the partner list over the shared partner query.
class TPartnerListPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPartnerListPage(QWidget* parent = nullptr);

  QComboBox* sCmGbn;
  QLineEdit* skSangho;
  QToolButton* skBtn;
  QRadioButton* cIndexA;   // "상호"
  QRadioButton* cIndexB;   // "구분"
  QPushButton* AppBtn0;
  QPushButton* EdtBtn0;
  QPushButton* DelBtn0;
  QPushButton* ExlBtn0;
  QPushButton* PrtBtn0;
  QToolButton* NavFirst;
  QToolButton* NavPrior;
  QToolButton* NavNext;
  QToolButton* NavLast;
  QTableView* GdCustm;

  // As the page opens: filter "전체", empty search, the filter runs.
  void FormShow();
  // Re-runs the filter; re-selects the row of mcd when given (searching
  // from the first row).
  void RunFilter(int reselectMcd = -1);

  void AppBtn0Click();
  void EdtBtn0Click();
  void DelBtn0Click();
  // The list as a workbook (Alt+E on the grid: the grid as it shows).
  void ExlBtn0Click();
  // The list printed (page sht6 of the options dialog); nothing for an empty list.
  void PrtBtn0Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void layOut();
  void connectHandlers();
  void openDialog(bool editing);
  DatasetModel* model_ = nullptr;
  bool showing_ = false;
};

// The list window with its pages: sht0 the partner list, sht1 the document
// ledger (installed by the ledger with setPageWidget).
class TsubUntf : public TChildWindow {
  Q_OBJECT
 public:
  explicit TsubUntf(QWidget* parent = nullptr);
  QStackedWidget* PageControl;
  TPartnerListPage* partnerList() const { return partnerList_; }
  void setPageWidget(int index, QWidget* page);
  void setPage(int index);
  // F1 on a page other than the partner list.
  void setPageHelp(int index, std::function<void()> help) { pageHelp_.insert(index, std::move(help)); }

 private:
  TPartnerListPage* partnerList_;
  QHash<int, std::function<void()>> pageHelp_;
};

// "거래업체등록" and the partner tool button: the partner list placed over the
// main window, shown modally, destroyed after it closes.
void OpenPartnerRegister(QWidget* mainWindow);
