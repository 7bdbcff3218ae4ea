#pragma once
#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>

#include "documents/document_codes.h"
#include "registers/ledger_sql.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;
class DatasetModel;
class Dataset;
class Session;

// Page sht1 of TsubUntf: the document ledger of one kind (transaction
// statements or tax invoices) over the shared header query TDtyBilFt of the
// session's supplier and a chosen period, with totals; documents are
// written, opened for change and deleted from here.
class TLedgerPage : public QWidget {
  Q_OBJECT
 public:
  // kind: DocumentKind::Statement or DocumentKind::TaxInvoice.
  TLedgerPage(Session& session, DocumentKind kind, QWidget* parent = nullptr);
  DocumentKind kind() const { return kind_; }

  QLabel* TagetTg;         // "구분:" in front of the filter
  QComboBox* CmGbn;        // document filter: 전체, 매출, 매입, 면세, 개인, 수정
  QSpinBox* YerEdit;       // year of the period
  QComboBox* gCombo;       // period item: 01 … 12, 1/4 … 4/4, 1기, 2기, 1년
  QLabel* AddLabel;        // period unit: "분기", "월" or nothing
  QLabel* Gigan;           // period description, e.g. "(01~03월) 자료"
  QComboBox* IndexCmbo;    // sort key: 구분, 일자, 상호
  QCheckBox* indexDec;     // 내림순정렬: descending order
  QCheckBox* Cmbofix;      // 자료입력 동안 기간고정: the period stays after a change
  QLabel* CountLabel;      // number of listed documents + "건"
  QLabel* ShoLabe;         // "사용업체" in front of the supplier choice
  QComboBox* slectSanoHo;  // the current supplier (hidden with a single supplier)
  QLabel* TagMege;         // kind label: "세금계산서 " or "거래명세서 "
  QPushButton* AppBtn;     // 등록 (F2): a new document in the editor
  QPushButton* DtEdit;     // 수정 (F3, Enter): the selected document in the editor
  QPushButton* DelBtn;     // 삭제 (Delete): delete the selected document
  QPushButton* ExlBtn1;    // 엑셀: the list as a workbook
  QPushButton* PrtBtn1;    // 인쇄: the list printed
  QPushButton* MailBtn1;   // 메일보내기: the selected document mailed as a PDF
  QPushButton* pdfBtn;     // PDF보관: the listed documents, each on its form, in one PDF
  QPushButton* etaxBtn;    // e-세로: the electronic-issue selection (tax invoices)
  QPushButton* dtySmbtn;   // 집계표: the summary by partner (quarter or half-year)
  QToolButton* NavFirst;   // first row
  QToolButton* NavPrior;   // previous row
  QToolButton* NavNext;    // next row
  QToolButton* NavLast;    // last row
  QTableView* DutyFGrd;    // the documents of the period, TDtyBilFt
  QWidget* BtmsPnl;        // "면세:" and its amount: tax-invoice ledger only
  QLabel* vMny;            // 면세: tax-free sales amount
  QLabel* pMny;            // 매출: taxed sales amount (statements: with the tax-free)
  QLabel* pVat;            // 매출 tax
  QLabel* mMny;            // 매입: purchase amount
  QLabel* mVat;            // 매입 tax
  QLabel* pmCal;           // 차감: sales tax − purchase tax

  // Opening: the supplier choice, the period of the latest document (the
  // quarter holding its month; today's month when there is none), sort key
  // "구분", the query.
  void FormShow();
  // Closing: the query and the partner-name lookups are closed and the
  // current supplier is written to [등록] PUSERCD.
  void FormClose();

  LedgerPeriod period() const;
  // Sets year and period item without running the query.
  void setPeriod(const LedgerPeriod& p);
  // The selection the controls describe.
  LedgerSelection selection() const;

  // Runs the ledger query, updates the period labels, the summary button
  // and the totals, and focuses the grid; the first row is current.
  void RunLedger();
  // Runs the query and selects the row of fcd (the first row when none).
  void RefreshAndSelect(const QString& fcd);
  // After a new document or a deletion: unless the period is locked it
  // follows the latest document of the kind and supplier; then the query
  // runs and the row of fcd is selected.
  void PeriodFollowUp(const QString& fcd);

  void AppBtnClick();  // new document (F2)
  // A new document read from a document file of the ledger's kind (a file
  // the desktop handed to the program), then the period follow-up as after
  // AppBtnClick.
  void OpenFileInEditor(const QString& path);
  void DtEditClick();  // open the selected document (F3, Enter, double-click)
  void DelBtnClick();  // delete the selected document (Delete)
  // The listed documents as a workbook (Alt+E on the grid: the grid as it shows).
  void ExlBtn1Click();
  // The listed documents printed (page sht6 of the options dialog); nothing
  // on an empty ledger.
  void PrtBtn1Click();
  // The selected document, as this ledger's editor page shows it, written
  // as a PDF and mailed to its partner (printing/document_mail.h); nothing
  // on an empty ledger.
  void MailBtn1Click();
  // "PDF보관": every listed document on its own form in one PDF file, in
  // the ledger's order; nothing on an empty ledger.
  void pdfBtnClick();
  // "집계표": the summary by partner of the chosen quarter or half-year;
  // nothing on an empty ledger.
  void dtySmbtnClick();
  // "e-세로": the electronic-issue selection over the ledger; afterwards the
  // query runs again and the row that was selected is selected again.
  // Nothing on an empty ledger.
  void etaxBtnClick();
  void HelpKey();  // F1

  const LedgerTotals& totals() const { return totals_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildSelectionControls();
  void buildButtonsGridAndTotals();
  // Two rows of controls over the grid, the totals below.
  void layOut();
  // The grid's columns over the ledger query, their widths, the row look.
  void setUpGrid();
  void connectHandlers();
  void periodChanged();
  // The name of the list's workbooks: "세금계산서목록" or "거래명세서목록".
  QString listKind() const;
  void showTotals();
  // Runs the editor on a new document (fcd 0) or the stored document fcd;
  // returns the FCD to select after it: the stored document's, else the row
  // it was opened from.
  QString openEditor(int fcd, const QString& file = QString());
  // The data module's header query, which this page lists.
  Dataset* ledgerQ() const;
  // The selected FCD of the ledger, empty when none.
  QString currentFcd() const;
  // A one-value query on the books; empty (the error said) when it fails.
  QString scalarText(const SqlText& s) const;
  Session& session_;
  DocumentKind kind_;
  QLabel* yearUnit_ = nullptr;  // "년" after the year
  bool quiet_ = false;
  LedgerTotals totals_;
  DatasetModel* model_ = nullptr;
};

// The electronic-issue selection behind the tax invoice ledger's e-tax
// button, run modally over the ledger window. The exchange module installs
// it at start-up (the ledger cannot depend on it); without one the button
// stays disabled. An empty one removes it. It works on the ledger's session.
using EtaxSelection = std::function<void(Session& session, QWidget* ledger)>;
void SetEtaxSelection(EtaxSelection selection);

// The document editor the ledger runs (F2 and the open button on a new
// document, a double-click on a stored one, a file handed to the program),
// modal over the ledger window. The editors install it at start-up (the
// ledger cannot depend on them); without one the ledger opens no editor.
// What the editor did with the data comes back through the events.
struct DocumentEditorRequest {
  QWidget* over = nullptr;  // the ledger window
  DocumentKind page = DocumentKind::TaxInvoice;
  int storedFcd = 0;  // the stored document to open, 0 for a new one
  QString file;       // a document file to read into the new document
};
struct DocumentEditorEvents {
  std::function<void(int fcd)> stored;      // a document was stored under fcd
  std::function<void()> storeFailed;        // storing failed; nothing was written
  std::function<void()> partnerRegistered;  // the partner register was written to
};
// The editor works on the ledger's session.
using DocumentEditorOpener =
    std::function<void(Session& session, const DocumentEditorRequest&, const DocumentEditorEvents&)>;
// Installs the editor; an empty one removes it.
void SetDocumentEditor(DocumentEditorOpener opener);

// The ledger window of a kind ("세금계산서"/"거래명세서" menu items and tool
// buttons): TsubUntf on its ledger page, placed over the main window, shown
// modally, destroyed after it closes. With a file, the editor opens over the
// ledger on a new document read from that file as soon as the ledger shows.
void OpenDocumentLedger(Session& session, QWidget* mainWindow, DocumentKind kind, const QString& file = QString());
// The same window made ready (placed, titled, its ledger page opened) without
// showing it; OpenDocumentLedger runs it modally and closes the page after.
class TsubUntf;
TLedgerPage* PrepareDocumentLedger(Session& session, TsubUntf& window, QWidget* mainWindow, DocumentKind kind);

// The help page F1 opens in a ledger: "dutys01.htm" for tax invoices,
// "dutyg01.htm" for statements, whatever period is chosen.
QString LedgerHelpPage(DocumentKind kind);

// Connects the main window's two ledger menu items and tool buttons.
void ConnectLedgerWindows(Session& session, QWidget* mainWindow, QAction* taxMenu, QAction* statementMenu,
                          QAbstractButton* taxBtn, QAbstractButton* stmtBtn);
