#pragma once
#include <QHash>
#include <QWidget>
#include <functional>

#include "widgets/child_window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class Dataset;
class DatasetModel;
class Session;

// Page sht0 of TsubUntf: the partner list over the shared partner query
// (qCustm of the session's data module).
class TPartnerListPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPartnerListPage(Session& session, QWidget* parent = nullptr);

  QComboBox* sCmGbn;      // 구분 filter: 전체, 매입, 매출, 공통
  QLineEdit* skSangho;    // 상호검색: part of a trade name
  QToolButton* skBtn;     // 찾기: run the filter
  QRadioButton* cIndexA;  // "상호": sorted by trade name
  QRadioButton* cIndexB;  // "구분": sorted by side
  QPushButton* AppBtn0;   // 등록 (F2): a new partner in the dialog
  QPushButton* EdtBtn0;   // 수정 (F3, Enter): the selected partner in the dialog
  QPushButton* DelBtn0;   // 삭제 (Delete): delete the selected partner
  QPushButton* ExlBtn0;   // 엑셀: the list as a workbook
  QPushButton* PrtBtn0;   // 인쇄: the list printed
  QPushButton* ImpBtn0;   // 가져오기: partners from a workbook or .csv file
  QPushButton* ExpBtn0;   // 내보내기: the register as a workbook the import reads
  QToolButton* NavFirst;  // first row
  QToolButton* NavPrior;  // previous row
  QToolButton* NavNext;   // next row
  QToolButton* NavLast;   // last row
  QTableView* GdCustm;    // the partners, qCustm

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
  // Partners from a table file the person chooses, through the import
  // preview; the list shows them afterwards.
  void ImpBtn0Click();
  // The register into a workbook the person names.
  void ExpBtn0Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void layOut();
  void connectHandlers();
  void openDialog(bool editing);
  Dataset* partnerQ() const;
  Session& session_;
  DatasetModel* model_ = nullptr;
  bool showing_ = false;
};

// The list window with its pages: sht0 the partner list, sht1 the document
// ledger (installed by the ledger with setPageWidget).
class TsubUntf : public TChildWindow {
  Q_OBJECT
 public:
  explicit TsubUntf(Session& session, QWidget* parent = nullptr);
  QStackedWidget* PageControl;  // the pages sht0 (partner list) and sht1 (ledger)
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
void OpenPartnerRegister(Session& session, QWidget* mainWindow);
