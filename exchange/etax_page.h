#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class Session;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class Dataset;
class DatasetModel;

// Page sht3 of TbasUntf: the e-tax selection list. The current supplier's
// sales tax invoices of a period (exchange/etax_selection.h), where a
// double-click marks a row for the upload workbook or takes the mark off,
// written to the database at once; "파일생성" opens the workbook page sht9.
// The list is a query of the page's own on the program's one connection.
class TEtaxPage : public QWidget {
  Q_OBJECT
 public:
  // The session's supplier's invoices, on the session's books; ledger: the
  // document ledger window the list was opened from (the workbook page is
  // centred on it).
  explicit TEtaxPage(Session& session, QWidget* ledger = nullptr, QWidget* parent = nullptr);

  QLabel* nSangho;        // "제출업체:" the supplier's name ([등록] fSangho)
  QLineEdit* fAday;       // "구간:" start date, yyyy.mm.dd
  QLineEdit* eAday;       // end date, yyyy.mm.dd
  QToolButton* eAdayBtn;  // the end date's button: runs the query
  QPushButton* Exclbtn;   // 파일생성: the workbook page sht9
  QPushButton* etaxBtn;   // 세로 홈페이지: the e-tax service's site
  QPushButton* ClsBtn3;   // 닫기
  QLabel* CntLbe;         // "전자세금계산서 … 건": the marked count
  QTableView* DutyFGrd;   // the list
  QLabel* LmMny;          // 금  액: sum of the marked supply values
  QLabel* LmVat;          // 세  액: sum of the marked taxes
  QLabel* LmSum;          // 합  계: both

  Dataset* list() const { return list_; }

  // Opening: the supplier's name, both dates today, the query.
  void FormShow();
  // Closing: the list is closed.
  void FormClose();
  // Runs the query for the dates as they stand and recounts.
  void RunQuery();
  // The marked count and sums into the footer; the grid gets the focus.
  void Recount();
  // Double-click: the current row's mark toggled and written (● stays).
  void ToggleMark();
  void ExclbtnClick();
  void etaxBtnClick();

  // The period as typed, each date empty when nothing was typed into it.
  QString fromText() const;
  QString toText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A date field's text passes IsDateText; otherwise the message, and the
  // focus goes back to it.
  bool acceptDate(QLineEdit* field);
  Session& session_;
  QWidget* ledger_;
  Dataset* list_;
  DatasetModel* model_ = nullptr;
};

// The ledger's e-tax button: the selection list in TbasUntf on page sht3,
// at ledger.Top + 58, ledger.Left + 12, ledger.Width - 20 by
// ledger.Height - 35 (less CaptionAdjust), shown modally.
void OpenEtaxSelection(Session& session, QWidget* ledger);
// Installs OpenEtaxSelection behind the ledger's e-tax button (start-up).
void InstallEtaxSelection();
