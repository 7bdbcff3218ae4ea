#pragma once
#include "documents/quotation.h"
#include "printing/etc_untf.h"
#include "printing/quotation_print.h"

class Session;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Page sht5 of the options dialog: the quotation (견적서) print of the
// quotation open in the editor, as the editor holds it now, saved or not.
// Settings are read on show and written by 확인 before anything is printed;
// 취소 writes nothing.
//
// Settings: [견적서] fkTop, fkLft (TopEdit5, LftEdit5, millimetres), [견적서]
// Texta, Textb (oTexta, oTextb: the supplier's two lines, remembered for the
// next quotation), [미리보기] Prvew (PrvCheck5, shared with sht7 and sht8).
// 상호 and 대표 start from the current supplier's [등록] fSangho and fName
// and are used for this print only, never written.
class Sht5Page : public TetcPage {
  Q_OBJECT
 public:
  // quotation: the editor's quotation; editor: where the preview window goes.
  Sht5Page(Session& session, const Quotation& quotation, QWidget* editor, QWidget* parent = nullptr);

  void FormShow() override;
  // No help page of its own.
  QList<QWidget*> enterChain() const override;

  void mOk5Click();

  // The print as the page's controls set it (what 확인 prints).
  QuotationPrintOptions options() const;

  QComboBox* PrtComb5;   // Print: the printer
  QLineEdit* oSangho;    // 상호: the supplier's name (max 30 bytes; this print only)
  QLineEdit* oName;      // 대표: the representative (max 15 bytes; this print only)
  QLineEdit* oTexta;     // 위쪽: the line under the name ([견적서] Texta, max 45 bytes)
  QLineEdit* oTextb;     // 아래: the line under the representative ([견적서] Textb, max 45 bytes)
  QCheckBox* PrvCheck5;  // 미리보기: preview first ([미리보기] Prvew)
  QLineEdit* TopEdit5;   // 위쪽여백 ([견적서] fkTop, millimetres)
  QLineEdit* LftEdit5;   // 좌측여백 ([견적서] fkLft, millimetres)
  QPushButton* mOk5;     // 확인: print or preview
  QPushButton* mVode5;   // 취소: close

 private:
  Session& session_;  // the printer chosen last; the supplier's seal
  Quotation quotation_;
  QWidget* editor_;
};

// The quotation editor's print button: the options dialog with page sht5,
// 340 x 231 (less CaptionAdjust), 150 pixels below the editor's top and
// centred on it, titled six blanks + "인쇄물 여백을 확인하세요"; shown
// modally.
int OpenQuotationPrintDialog(Session& session, QWidget* editor, const Quotation& quotation);
