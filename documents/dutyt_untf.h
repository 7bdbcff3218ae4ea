#pragma once
#include <QHash>
#include <QString>

#include <array>
#include <functional>

#include "common/child_window.h"
#include "documents/document.h"
#include "documents/document_store.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TChkEdit;
class THStringGrid;

// The document editor: tax invoice sheet and transaction statement sheet
// on the document page (the quotation page comes with the quotation editor).
//
// How the ledger opens it:
//   OpenDocumentEditor(ledger, DocumentKind::TaxInvoice, 0, refresh)   new tax invoice
//   OpenDocumentEditor(ledger, DocumentKind::Statement, fcd, refresh)  stored statement
// It sets EditorMode (1 new, 2 stored), the title strip, the position and
// size, runs the show algorithm and shows the window modally through
// runModal. refresh(fcd) is called when the editor wants the ledger to re-run
// its query and re-select the row whose FCD is fcd (after storing a changed
// document, after store as new, after a failed change, after registering a
// partner, after storing a new document started with Newfile in an editor
// opened on a stored one). After a new document is stored the ledger re-selects
// LedgerReturnFcd itself once the editor has closed.
class TdutytUntf : public TChildWindow {
  Q_OBJECT
 public:
  using LedgerRefresh = std::function<void(const QString& fcd)>;

  // page: DocumentKind::TaxInvoice or DocumentKind::Statement.
  explicit TdutytUntf(DocumentKind page, QWidget* parent = nullptr);

  // The stored document to show when EditorMode is 2.
  void setStoredFcd(int fcd) { storedFcd_ = fcd; }
  void setLedgerRefresh(LedgerRefresh refresh) { ledgerRefresh_ = std::move(refresh); }

  // The show algorithm: EditorMode 1 a new document, 2 the stored one.
  // False (message shown) when the stored document cannot be read.
  bool FormShow();

  // The document as the window holds it (party blocks, header fields and
  // marks copied from the controls first).
  const Document& document();
  DocumentKind page() const { return page_; }
  int mode() const { return mode_; }
  QString CurrentFileName() const { return currentFileName_; }
  bool DocumentChanged() const { return doc_.documentChanged; }

  // Commands.
  void NewfileClick();
  void GridCalClick();
  void mOk1Click();     // store
  void maSOkClick();    // 따로저장
  void cstmaddClick();  // partner registration
  // Partner picking for the supplier side (aSangho) or the receiver side (bSangho).
  void PickPartnerFor(bool supplierSide);

  // Controls (named as the form names them), for the ledger, print and tests.
  QLineEdit* grEdit;
  QCheckBox* gTChck;
  QComboBox* CmGbn;
  QLineEdit* grDay;
  QCheckBox* etaxchk;
  QStackedWidget* subPnl;
  QPushButton* cstmadd;
  QPushButton* maSOk;
  QPushButton* mOk1;
  QPushButton* mVoide1;
  QToolButton* fOpen;
  QToolButton* Newfile;
  QToolButton* SaveBtn;
  QToolButton* RnameBtn;
  QToolButton* PrtBtn;
  QToolButton* GridCal;
  QToolButton* ExlBtn0;
  QToolButton* mClose0;

  TChkEdit* aSaNo;
  QLineEdit* aSangho;
  QToolButton* aSanghoBtn;
  QLineEdit* aName;
  QLineEdit* aAddr;
  QLineEdit* aUpTea;
  QLineEdit* aUpJong;
  QLineEdit* aTel;
  QLineEdit* aMail;

  QStackedWidget* xPage;
  TChkEdit* bSaNo;
  TChkEdit* JuMinNo;
  QComboBox* Gbn;
  QLineEdit* bSangho;
  QToolButton* bSanghoBtn;
  QLineEdit* bName;
  QLineEdit* bAddr;
  QLineEdit* bUpTea;
  QLineEdit* bUpJong;
  QLineEdit* bTel;
  QLineEdit* bMail;

  QStackedWidget* sheets;   // 0 tax invoice sheet, 1 statement sheet
  QLineEdit* DayEdt;
  QLineEdit* DtyfNo;
  QLineEdit* DtyeNo;
  QLineEdit* DtysNo;
  QLineEdit* DtyEtc;
  QLabel* blankBox;
  std::array<QLabel*, kSupplyBoxCount> supplyBoxes;   // [0] 일
  std::array<QLabel*, kTaxBoxCount> taxBoxes;         // [0] 일
  THStringGrid* dGrid;
  QLineEdit* Totmy;
  QLineEdit* Cashmy;
  QLineEdit* Checkmy;
  QLineEdit* Billmy;
  QLineEdit* Creditmy;
  QRadioButton* rBtn1;
  QRadioButton* rBtn2;

  THStringGrid* gGrid;
  QLineEdit* gTotEdt;
  QLineEdit* gMnyEdt;
  QLineEdit* gVatEdt;

  // The grid of the page.
  THStringGrid* grid() const { return page_ == DocumentKind::Statement ? gGrid : dGrid; }
  // The partner's number field as shown (bSaNo or JuMinNo in 매출, aSaNo in 매입).
  QLineEdit* partnerNumberField() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildToolbar(QWidget* body);
  void buildSecondRow(QWidget* body);
  void buildParties(QWidget* body);
  void buildTaxSheet(QWidget* sheet);
  void buildStatementSheet(QWidget* sheet);
  THStringGrid* makeGrid(QWidget* parent, int rows);
  void setUpGridColumns(THStringGrid* g);

  // The direction rule: the own company into its block, the partner's block
  // cleared (new) or filled from the stored row.
  void DirectionRule();
  void GbnChange();
  void ownCompanyInto(bool supplierSide);
  void clearBlock(bool supplierSide);
  void reloadStoredHeader();
  void storedPartnerInto(bool supplierSide);

  // Document <-> controls.
  void showLines();
  void showTotals();
  void showPayments();
  void collectHeader();
  void applyIssuedTogetherAvailability();

  // Grid handling.
  bool gridKey(THStringGrid* g, QKeyEvent* e, bool inEditor);
  void gridEnter(THStringGrid* g);
  void gridItemChanged(THStringGrid* g, int row, int column);
  void gridDoubleClick(THStringGrid* g, int row, int column);
  void gridDeleteLine(THStringGrid* g);
  bool gridReadOnly() const { return doc_.summarizedLineCount > 0; }

  // Fields.
  bool fieldKey(QWidget* w, QKeyEvent* e);
  bool validateOnLeave(QWidget* w);
  void focusNextAfter(QWidget* w);
  void insertSpecialCharacter();
  void showHelp();
  void paymentEntered(QLineEdit* box);
  void paymentLeft(QLineEdit* box);
  void paymentDoubleClicked(QLineEdit* box);
  PaymentSplit::Part partOf(QLineEdit* box) const;

  void storeWithMode(int mode);
  void refreshLedger(const QString& fcd);

  DocumentKind page_;
  Document doc_;
  int mode_ = 1;
  int storedFcd_ = 0;
  // Opened on a stored document (a new document started in it stays new).
  bool openedOnStored_ = false;
  StoredHeader stored_;
  QString currentFileName_;
  LedgerRefresh ledgerRefresh_;
  bool syncing_ = false;
  bool leavingPayment_ = false;
  // Fields whose text was accepted on leaving (no second question for it).
  QHash<QWidget*, QString> accepted_;
};

// Opens the editor for a new document (fcd 0) or the stored document fcd,
// placed over the ledger window, and runs it modally. Returns runModal's result.
int OpenDocumentEditor(QWidget* ledger, DocumentKind page, int fcd, TdutytUntf::LedgerRefresh refresh);
