#pragma once
#include <QString>

#include "documents/quotation.h"
#include "editors/editor_keys.h"
#include "widgets/child_window.h"

class QComboBox;
class Session;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class THStringGrid;

// The quotation editor (견적서작성): the quotation page with its toolbar, the
// supplier choice, the header fields, the memo, the amount line and the
// 20-row grid; quotation files (.Prc) are opened and saved from it and the
// quotation is printed through the print options page sht5. The quotation
// itself and its arithmetic are documents/quotation.h; this window binds its
// controls to a Quotation and shows what recalculation reports.
//
// The main window opens it through ConnectQuotationEditor (menu item
// "견적서작성" and the tool button 견적서작업), a quotation file handed to
// the program through OpenQuotationEditor(session, mainWindow, file):
//   TQuotationEditor editor(session, mainWindow);
//   editor.Open(file);
class TQuotationEditor : public TChildWindow {
  Q_OBJECT
 public:
  // session: the books, the supplier it quotes for and the printer.
  explicit TQuotationEditor(Session& session, QWidget* parent = nullptr);

  // Placed on the window it was made for (width 680, centred horizontally,
  // 50 below its top), the page shown, modal; a quotation file given is
  // opened on the new quotation first (OpenFile).
  int Open(const QString& file = QString());
  // Showing the page: the supplier choice, then a new quotation.
  void FormShow();

  // The quotation as the window holds it (fields and grid read first).
  const Quotation& quotation();
  QString CurrentFileName() const { return currentFileName_; }
  bool DocumentChanged() const { return documentChanged_; }

  // Opens a quotation file: the open command after its dialog, with the save
  // question first when the quotation has changed (Cancel stops). A file
  // that cannot be read is refused with a Korean message and the quotation
  // stays as it was. False when nothing was opened.
  bool OpenFile(const QString& path);

  // Commands.
  void kOpenClick();
  bool NewkfileClick();
  bool SavekBtnClick();
  bool RnamekBtnClick();
  void PrtkBtnClick();
  void kGridCalClick();
  void ExlBtn2Click();
  // The quotation written as a PDF into the work folder and the mail
  // composer opened with it attached, addressed to the customer's e-mail in
  // the partner register (a quotation keeps none of its own).
  void MailkBtnClick();
  void PickCustomer();

  // Controls, named as the form names them.
  QToolButton* kOpen;
  QToolButton* Newkfile;
  QToolButton* SavekBtn;
  QToolButton* RnamekBtn;
  QToolButton* PrtkBtn;  // 인쇄 (Alt+P): the print options page sht5
  QToolButton* kGridCal;
  QToolButton* ExlBtn2;   // the quotation as a worksheet
  QToolButton* MailkBtn;  // 메일보내기: the quotation's PDF mailed to the customer
  QToolButton* mClose1;
  QLabel* ShoLabe;         // 사용업체
  QComboBox* slectSanoHo;  // the current supplier, list only
  QLineEdit* SangHoEdt;    // 제출처
  QToolButton* SangHoBtn;  // the picker
  QLineEdit* mTelEdit;     // 전화
  QLineEdit* NameEdt;      // 담당자
  QLineEdit* AddrEdt;      // 주소
  QLineEdit* Day1Edt;      // 견적일자
  QLineEdit* Day2Edt;      // 납품일자
  QPlainTextEdit* fMemo;   // 메모
  QLabel* MsgLabel;        // the amount line
  THStringGrid* kGrid;     // the 20 rows

  // CurrentFileName of an untitled quotation.
  static inline const QString kUntitledQuotation = QStringLiteral("이름없음");

  // Grid columns.
  enum Column { ColNo, ColItem, ColStandard, ColUnit, ColQuantity, ColPrice, ColAmount, ColRemark, ColCount };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  Session& session_;
  void buildPage(QWidget* b);
  // The fields and the grid into quotation_ (the amounts are derived).
  void collect();
  // quotation_ into the fields and the grid.
  void showQuotation();
  void showAmounts();
  // Recalculation: the grid's numbers read, every amount and the amount
  // line worked out. The problem (empty when none).
  QString recalculate();
  bool gridKey(QKeyEvent* e, bool inEditor);
  void gridEnter();
  void deleteCurrentRow();
  void insertSpecialCharacter();
  // The save question before new and open; false when the command stops.
  bool askToSaveChanges();
  bool saveTo(const QString& fileName);
  bool readFile(const QString& path);

  Quotation quotation_;
  QString currentFileName_;
  bool documentChanged_ = false;
  bool syncing_ = false;
  // F1 (the help page "dtyprce.htm") and F11.
  EditorKeys keys_{QStringLiteral("dtyprce.htm"), [this] { insertSpecialCharacter(); }};
};

// The telephone box's text for a partner's stored telephone (MTEL): the
// dashed form the document editors show, digits and "-" only, at most the 15
// characters a quotation file keeps.
inline constexpr int kQuotationTelephoneBytes = 15;
QString QuotationTelephone(const QString& storedTel);

// Opens the quotation editor over the main window, on a quotation file when
// one is given, and returns when it has been closed.
void OpenQuotationEditor(Session& session, QWidget* mainWindow, const QString& file = QString());

// Wires the main window's menu item and tool button to the quotation editor.
class QAction;
class QAbstractButton;
void ConnectQuotationEditor(Session& session, QWidget* mainWindow, QAction* menuItem, QAbstractButton* button);
