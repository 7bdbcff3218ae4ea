#pragma once
#include "documents/document.h"
#include "printing/etc_untf.h"
#include "printing/tax_invoice_print.h"

class Session;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Page sht7 of the options dialog: the tax invoice (세금계산서) or tax-exempt
// invoice (계산서) print of the document open in the editor, as the editor
// holds it now, saved or not. Settings are read on show and written by 확인
// before anything is printed; 취소 writes nothing.
//
// Settings: [여백] fdTop, fdLft (TopEdit7, LftEdit7), [등록] PKind (pKind7),
// [미리보기] Prvew (PrvCheck7), [양식지] pFrm (PrvFrm7), [인쇄타입] dType
// (PrtARadio7 / PrtBRadio7), [등록] fMsge (ptMsg7). 날짜없이인쇄 is not
// remembered.
class Sht7Page : public TetcPage {
  Q_OBJECT
 public:
  // doc: the editor's document; editor: where the preview window goes.
  Sht7Page(Session& session, const Document& doc, QWidget* editor, QWidget* parent = nullptr);

  void FormShow() override;
  QString helpPage() const override { return QStringLiteral("dutys03.htm"); }

  // Handlers.
  void PrvFrm7Click();  // 미리보기설정 enabled exactly when 양식지사용 is unchecked
  void mOk7Click();

  // The print as the page's controls set it (what 확인 prints).
  TaxInvoicePrintOptions options() const;

  QComboBox* PrtComb7;       // Print: the printer
  QCheckBox* PrvCheck7;      // 미리보기설정: preview first ([미리보기] Prvew)
  QCheckBox* PrvFrm7;        // 양식지사용: pre-printed form paper ([양식지] pFrm)
  QLineEdit* TopEdit7;       // top offset ([여백] fdTop)
  QLineEdit* LftEdit7;       // left offset ([여백] fdLft)
  QRadioButton* PrtARadio7;  // 세금계산서: the tax invoice form ([인쇄타입] dType)
  QRadioButton* PrtBRadio7;  // 계산서인쇄: the tax-exempt invoice form
  QCheckBox* PakdayChek;     // 날짜없이인쇄: print without the date (not remembered)
  QCheckBox* pKind7;         // 흑백전용: black and white ([등록] PKind)
  QLineEdit* ptMsg7;         // the message printed on the form ([등록] fMsge)
  QPushButton* mOk7;         // 확인: print or preview
  QPushButton* mVode7;       // 취소: close

 private:
  Session& session_;  // the printer chosen last; the supplier's seal
  Document doc_;
  QWidget* editor_;
};

// The editor's print button on the tax invoice sheet: the options dialog
// with page sht7, 380 x 246 (less CaptionAdjust), 100 pixels below the
// editor's top and centred on it, titled "출력 형태 및 인쇄물의 여백을
// 확인하세요" centred in 62 characters; shown modally.
int OpenTaxInvoicePrintDialog(Session& session, QWidget* editor, const Document& doc);
