#pragma once
#include "documents/document.h"
#include "printing/etc_untf.h"
#include "printing/statement_print.h"

class Session;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Page sht8 of the options dialog: the transaction statement (거래명세표)
// or simple receipt (간이영수증) print of the statement open in the editor,
// as the editor holds it now, saved or not. Settings are read on show and
// written by 확인 before anything is printed; 취소 writes nothing.
//
// Settings: [여백] fgTop, fgLft (TopEdit8, LftEdit8: tenths of a millimetre
// on the statements, millimetres on the receipt), [등록] PKind (pKind8),
// [미리보기] Prvew (PrvCheck8), [양식지] pFrm (PrvFrm8), [인쇄타입] gType
// (PrtARadio8 / PrtBRadio8), [등록] misu (misuCk), [등록] fMsg2 (ptMsg8).
// The 전회까지미수금 amount and the copy choice are not remembered.
//
// The enabling rules follow the statement's length: the copy choice DtyPnl
// for a statement of more than 12 lines on plain paper, 간이영수증 only up
// to 15 lines. A disabled check box keeps its checked state, and 확인 reads
// the checked state.
class Sht8Page : public TetcPage {
  Q_OBJECT
 public:
  // doc: the editor's statement; editor: where the preview window goes.
  Sht8Page(Session& session, const Document& doc, QWidget* editor, QWidget* parent = nullptr);

  void FormShow() override;
  QString helpPage() const override { return QStringLiteral("dutyg03.htm"); }

  // Handlers: the enabling rules, then 확인.
  void PrvFrm8Click();
  void PrtARadio8Click();
  void PrtBRadio8Click();
  void PrvCheck8Click();
  void misuCkClick();
  void mOk8Click();

  // The print as the page's controls set it (what 확인 prints); false with a
  // Korean reason when the 전회까지미수금 amount is not a number.
  bool options(StatementPrintOptions* out, QString* error) const;

  QComboBox* PrtComb8;        // Print: the printer
  QCheckBox* PrvCheck8;       // 미리보기설정: preview first ([미리보기] Prvew)
  QCheckBox* PrvFrm8;         // 양식지사용: pre-printed form paper ([양식지] pFrm)
  QLineEdit* TopEdit8;        // top offset ([여백] fgTop)
  QLineEdit* LftEdit8;        // left offset ([여백] fgLft)
  QRadioButton* PrtARadio8;   // "거래명세표 ": the statement ([인쇄타입] gType)
  QRadioButton* PrtBRadio8;   // 간이영수증: the simple receipt
  QCheckBox* pKind8;          // 흑백전용인쇄: black and white ([등록] PKind)
  QCheckBox* misuCk;          // 미수금표시: print 전회까지미수금 ([등록] misu)
  QWidget* misuPnl;           // " 전회까지미수금" with its amount
  QLineEdit* Mismny;          // the amount, whole won with separators; 0 on every misuCk change
  QGroupBox* DtyPnl;          // the single-copy form's copy, shown for more than 12 lines on plain paper
  QRadioButton* DtyReceiver;  // item 0 "공급받는자용" (default)
  QRadioButton* DtySupplier;  // item 1 "공급자용"
  QLineEdit* ptMsg8;          // the message printed on the form ([등록] fMsg2)
  QPushButton* mOk8;          // 확인: print or preview
  QPushButton* mVode8;        // 취소: close

 private:
  Session& session_;        // the printer chosen last; the supplier's seal
  bool line13Used() const;  // more than 12 lines
  bool line16Used() const;  // more than 15 lines

  Document doc_;
  QWidget* editor_;
};

// The editor's print button on the statement sheet: the options dialog with
// page sht8, 380 x 271 (less CaptionAdjust), 130 pixels below the editor's
// top and centred on it, titled "출력 형태 및 인쇄물의 여백을 확인하세요"
// centred in 62 characters; shown modally.
int OpenStatementPrintDialog(Session& session, QWidget* editor, const Document& doc);
