#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <array>

#include "documents/document.h"
#include "documents/document_store.h"
#include "editors/editor_keys.h"
#include "widgets/child_window.h"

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
class Session;

// The document editor: tax invoice sheet and transaction statement sheet
// on the document page. The quotation page is the quotation editor
// (editors/quotation_editor.h).
//
// The ledger makes it for a new document or a stored one and runs it:
//   TdutytUntf editor(session, DocumentKind::TaxInvoice, 0, ledgerWindow);    new tax invoice
//   TdutytUntf editor(session, DocumentKind::Statement, fcd, ledgerWindow);   stored statement
//   connect(&editor, &TdutytUntf::documentStored, ...);
//   editor.Open();
// Open places it over the ledger window, runs the show algorithm and shows it
// modally through runModal. What happens to the data is reported back by
// signals, never through shared state.
//
// Its code is split by role: dutyt_untf.cpp builds and places the controls,
// dutyt_bindings.cpp binds them to the Document (tables, Enter order, showing
// and reading back, a stored document read in), dutyt_entry.cpp handles keys
// and focus in the fields and the grid, dutyt_commands.cpp the buttons
// (storing, recalculation, worksheet, mail, partners), dutyt_files.cpp the
// document files.
class TdutytUntf : public TChildWindow {
  Q_OBJECT
 public:
  // session: the books, the supplier it stores for and the printer; page:
  // DocumentKind::TaxInvoice or DocumentKind::Statement; storedFcd: the
  // stored document to show, 0 for a new document.
  TdutytUntf(Session& session, DocumentKind page, int storedFcd = 0, QWidget* parent = nullptr);

  // Placed over the window it was made for (its parent; the screen without
  // one), the show algorithm, then modal. Returns runModal's result, Rejected
  // when the stored document cannot be read. With a file (a new document
  // only), the file is read in as by the open command before the window
  // shows; a file that cannot be read leaves the new document and says why.
  int Open(const QString& file = QString());

  // The show algorithm: a new document, or the stored one read back.
  // False (message shown) when the stored document cannot be read.
  bool FormShow();

  // The document as the window holds it (party blocks, header fields and
  // marks copied from the controls first).
  const Document& document();
  DocumentKind page() const { return page_; }
  // New until a document is stored over the one the editor was opened on
  // (Change); Newfile makes it New again.
  StoreMode mode() const { return mode_; }
  QString CurrentFileName() const { return currentFileName_; }
  bool DocumentChanged() const { return doc_.documentChanged; }

  // Commands.
  // Document files: open a file (after the question about unsaved changes),
  // save to CurrentFileName (save as when untitled), save under a new name.
  // The saves return false when nothing was written (cancelled or failed).
  void fOpenClick();
  // The file read into the editor, as the open command does after its
  // dialog. False (the reason shown, the document unchanged) when it cannot
  // be read.
  bool OpenFile(const QString& path);
  bool SaveBtnClick();
  bool RnameBtnClick();
  void NewfileClick();
  void GridCalClick();
  void mOk1Click();   // store
  void maSOkClick();  // 따로저장
  // The open document as a worksheet (tax invoice or statement, by the page).
  void ExlBtn0Click();
  // The document as it is now written as a PDF into the work folder and
  // the mail composer opened for the partner's e-mail with it attached
  // (printing/document_mail.h).
  void MailBtnClick();
  void cstmaddClick();  // partner registration
  // Partner picking for the supplier side (aSangho) or the receiver side (bSangho).
  void PickPartnerFor(bool supplierSide);

  // Controls (named as the form names them), for the ledger, print and tests.
  // Toolbar and second row.
  QLineEdit* grEdit;       // 제목 → document.title
  QCheckBox* gTChck;       // 거래명세서와/세금계산서와 동시발행 → document.issuedTogether
  QComboBox* CmGbn;        // 구분: 매출 / 매입 → document.direction
  QLineEdit* grDay;        // 작성일 → document.date
  QCheckBox* etaxchk;      // e-세로 전자세금계산서 발행 → document.electronicIssue
  QStackedWidget* subPnl;  // cstmadd for a new document, maSOk for a stored one
  QPushButton* cstmadd;    // 거래처등록: the partner into the register
  QPushButton* maSOk;      // 따로저장: the stored document stored as a new one
  QPushButton* mOk1;       // 저  장: store
  QPushButton* mVoide1;    // 취  소: close without storing
  QToolButton* fOpen;      // 열기: open a document file
  QToolButton* Newfile;    // 새로: start a new document
  QToolButton* SaveBtn;    // 저장: save to the document file
  QToolButton* RnameBtn;   // 딴이름: save under another file name
  QToolButton* PrtBtn;     // 인쇄: the print options dialog
  QToolButton* GridCal;    // 재계산: recalculate every line
  QToolButton* ExlBtn0;    // 엑셀: the document as a worksheet
  QToolButton* MailBtn;    // 메일보내기: the document's PDF mailed to the partner
  QToolButton* mClose0;    // 닫기

  // 공급자 (the supplier's block).
  TChkEdit* aSaNo;          // 공급자 No → supplier.number (business number)
  QLineEdit* aSangho;       // 공급자 상호 → supplier.tradeName
  QToolButton* aSanghoBtn;  // … : pick the supplier from the partner register (매입)
  QLineEdit* aName;         // 공급자 대표 → supplier.representative
  QLineEdit* aAddr;         // 공급자 주소 → supplier.address
  QLineEdit* aUpTea;        // 공급자 업태 → supplier.businessType
  QLineEdit* aUpJong;       // 공급자 업종 → supplier.businessItem
  QLineEdit* aTel;          // 공급자 전화 → supplier.telephone (tax invoice sheet)
  QLineEdit* aMail;         // 공급자 Mail → supplier.email (tax invoice sheet)

  // 공급받는자 (the receiver's block).
  QStackedWidget* xPage;    // bSaNo for a business, JuMinNo for an individual
  TChkEdit* bSaNo;          // 공급받는자 No → receiver.number (business number)
  TChkEdit* JuMinNo;        // 공급받는자 No → receiver.number (resident number, 개인)
  QComboBox* Gbn;           // 업체 / 개인 → document.partnerType (매출 only)
  QLineEdit* bSangho;       // 공급받는자 상호 → receiver.tradeName
  QToolButton* bSanghoBtn;  // … : pick the receiver from the partner register (매출)
  QLineEdit* bName;         // 공급받는자 대표 → receiver.representative
  QLineEdit* bAddr;         // 공급받는자 주소 → receiver.address
  QLineEdit* bUpTea;        // 공급받는자 업태 → receiver.businessType
  QLineEdit* bUpJong;       // 공급받는자 업종 → receiver.businessItem
  QLineEdit* bTel;          // 공급받는자 전화 → receiver.telephone (tax invoice sheet)
  QLineEdit* bMail;         // 공급받는자 Mail → receiver.email (tax invoice sheet)

  // The tax invoice sheet.
  QStackedWidget* sheets;                            // 0 tax invoice sheet, 1 statement sheet
  QLineEdit* DayEdt;                                 // 작성 년월일: grDay again
  QLineEdit* DtyfNo;                                 // 권 → document.bookNumber
  QLineEdit* DtyeNo;                                 // 호 → document.issueNumber
  QLineEdit* DtysNo;                                 // 일련번호 → document.serial
  QLineEdit* DtyEtc;                                 // 비고 → document.remark
  QLabel* blankHeading;                              // "공란" above blankBox
  QLabel* blankBox;                                  // 공란: the number of empty supply boxes
  std::array<QLabel*, kSupplyBoxCount> supplyBoxes;  // 공급가액 digit boxes, [0] 일
  std::array<QLabel*, kTaxBoxCount> taxBoxes;        // 세액 digit boxes, [0] 일
  THStringGrid* dGrid;                               // the four lines → document lines
  QLineEdit* Totmy;                                  // 합계금액: the grand total
  QLineEdit* Cashmy;                                 // 현금 → payment cash
  QLineEdit* Checkmy;                                // 수표 → payment cheque
  QLineEdit* Billmy;                                 // 어음 → payment note
  QLineEdit* Creditmy;                               // 외상미수금 → payment credit
  QRadioButton* rBtn1;                               // 영수 → document.receipt
  QRadioButton* rBtn2;                               // 청구

  // The statement sheet.
  THStringGrid* gGrid;  // the thirty lines → document lines
  QLineEdit* gTotEdt;   // 합계금액: the grand total
  QLineEdit* gMnyEdt;   // 계: the supply total
  QLineEdit* gVatEdt;   // 세액: the tax total

  // The grid of the page.
  THStringGrid* grid() const { return page_ == DocumentKind::Statement ? gGrid : dGrid; }
  // The partner's number field as shown (bSaNo or JuMinNo in 매출, aSaNo in 매입).
  QLineEdit* partnerNumberField() const;

 signals:
  // A document was stored under fcd: a new one, the stored one changed, or a
  // copy stored as new.
  void documentStored(int fcd);
  // Storing failed in the database; nothing was written.
  void storeFailed();
  // The partner register was written to (or the write was tried and failed):
  // lists over it re-query.
  void partnerRegistered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildToolbar(QWidget* body);
  void buildSheets(QWidget* body);
  void connectFields();
  void connectCommands();
  void buildSecondRow(QWidget* body);
  void buildParties(QWidget* body);
  void buildTaxSheet(QWidget* sheet);
  void buildContactRow(QWidget* sheet);
  void buildNumberingRow(QWidget* sheet);
  void buildPaymentRow(QWidget* sheet);
  void buildStatementSheet(QWidget* sheet);
  THStringGrid* makeGrid(QWidget* parent, int rows);
  void setUpGridColumns(THStringGrid* g);

  // The two party blocks: 공급자 (controls named a…) and 공급받는자 (b…).
  enum class Side { Supplier, Receiver };

  // One field of the party blocks: the PartyBlock member it shows and its box
  // on each side, whether the boxes take digits only, and whether they are on
  // the tax invoice sheet only (its contact row). The receiver's number box of
  // an individual is JuMinNo.
  struct PartyField {
    QString PartyBlock::*field;
    QLineEdit* supplier;
    QLineEdit* receiver;
    bool digitsOnly = false;
    bool taxSheetOnly = false;
  };
  // One header field: the Document member it shows (a text or a number) and
  // its box. A masked number box without a digit reads as empty.
  struct HeaderField {
    QLineEdit* box;
    QString Document::*text = nullptr;
    int Document::*number = nullptr;
    bool masked = false;
  };
  // A header box that holds a number or a mask takes digits only.
  static bool digitsOnly(const HeaderField& f);
  // A stop of the Enter order: a field, or one decided when Enter is pressed.
  struct EnterStop {
    enum Kind { Field, PartnerNumber, ReceiverNumber, Grid };
    // A field or a kind stands for its stop in the chains.
    EnterStop(QWidget* w) : kind(Field), field(w) {}
    EnterStop(Kind k) : kind(k) {}
    Kind kind;
    QWidget* field = nullptr;
  };
  // A payment box and the part it holds.
  struct PaymentBox {
    QLineEdit* box;
    PaymentSplit::Part part;
  };

  // The tables above, made once the controls exist.
  void buildBindings();
  // Each stop's next stop, one chain of Enter after another.
  void enterChain(const QList<EnterStop>& stops);
  QWidget* resolve(const EnterStop& stop) const;

  // The direction rule: the own company into its block, the partner's block
  // cleared (new) or filled from the stored row.
  void DirectionRule();
  void GbnChange();
  void ownCompanyInto(Side side);
  void reloadStoredHeader();
  void storedPartnerInto(Side side);

  // Document <-> controls, by the tables.
  QLineEdit* partyBox(const PartyField& f, Side side, bool individual) const;
  void fillParty(Side side, const PartyBlock& p, bool individual);
  PartyBlock collectParty(Side side, bool individual) const;
  void clearParty(Side side);
  void fillHeaderFields();
  void showLines();
  void showTotals();
  void showPayments();
  void collectHeader();
  // The header fields, party blocks and marks of doc_ into the controls.
  void showHeader();
  void applyIssuedTogetherAvailability();

  // Grid handling.
  bool gridKey(THStringGrid* g, QKeyEvent* e, bool inEditor);
  void gridEnter(THStringGrid* g);
  void gridItemChanged(THStringGrid* g, int row, int column);
  // typed: the text of the cell editor the double-click came from.
  void gridDoubleClick(THStringGrid* g, int row, int column, const QString* typed = nullptr);
  void gridDeleteLine(THStringGrid* g);
  bool gridReadOnly() const { return doc_.summarizedLineCount > 0; }

  // Fields.
  bool fieldKey(QWidget* w, QKeyEvent* e);
  bool validateOnLeave(QWidget* w);
  void focusNextAfter(QWidget* w);
  void insertSpecialCharacter();
  // The fields F11 writes a special character into, by the tables: the party
  // blocks' text fields and the header's free texts (title, remark).
  bool takesSpecialCharacters(const QLineEdit* e) const;
  void paymentEntered(QLineEdit* box);
  void paymentLeft(QLineEdit* box);
  void paymentDoubleClicked(QLineEdit* box);
  // The payment box's entry in paymentBoxes_, nullptr for another widget.
  const PaymentBox* paymentBoxOf(const QWidget* w) const;

  // FormShow's parts for a stored document: read into stored_ and doc_
  // (LoadStoredDocument; false, message shown, when it cannot be), then its
  // numbering, payment parts and marks shown.
  bool readStoredDocument();
  void showStoredHeader();

  void storeWithMode(StoreMode mode);
  // What is shown from here on is not the stored document the editor was
  // opened on: storing adds a new document.
  void leaveStoredDocument();
  // "자료내용이 변경되었습니다 저장할 까요??" when a changed document with a
  // grand total has a file; Yes saves to it. False when that save failed.
  bool askToSaveChanges();
  bool saveTo(const QString& fileName);

  Session& session_;
  DocumentKind page_;
  Document doc_;
  StoreMode mode_ = StoreMode::New;
  int storedFcd_ = 0;
  // The stored document the editor was opened on, as read (Change).
  Document stored_{DocumentKind::TaxInvoice};
  QString currentFileName_;
  bool syncing_ = false;
  bool leavingPayment_ = false;
  // Fields whose text was accepted on leaving (no second question for it).
  QHash<QWidget*, QString> accepted_;

  QList<PartyField> partyFields_;
  QList<HeaderField> headerFields_;
  QList<PaymentBox> paymentBoxes_;
  QHash<QWidget*, EnterStop> enterOrder_;
  // F1 (the page's help: "dutys02.htm", "dutyg02.htm") and F11.
  EditorKeys keys_;
};
