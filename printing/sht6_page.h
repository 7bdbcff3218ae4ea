#pragma once
#include <variant>

#include "printing/etc_untf.h"
#include "printing/list_forms.h"

class Session;
class QComboBox;
class QLineEdit;
class QPushButton;

// Page sht6 of the options dialog: the partner list or the ledger's document
// list printed directly (no preview) to the chosen printer or a PDF file,
// with the margin offsets [여백] fpTop and fpLft (tenths of a millimetre),
// read on show and written by 확인. The chosen printer becomes the current
// one (the next print page selects it). The dialog stays open after printing.
using ListPrintSource = std::variant<PartnerListPrint, DocumentListPrint>;

class Sht6Page : public TetcPage {
  Q_OBJECT
 public:
  Sht6Page(Session& session, ListPrintSource list, QWidget* parent = nullptr);

  void FormShow() override;

  void mOk6Click();

  // The pages 확인 prints with the offsets typed now.
  QVector<ReportForm> pages() const;
  QString documentName() const;

  QComboBox* PrtComb6;  // Print: the printer
  QLineEdit* TopEdit6;  // 위쪽여백: top offset ([여백] fpTop)
  QLineEdit* LftEdit6;  // 좌측여백: left offset ([여백] fpLft)
  QPushButton* mOk6;    // 확인: print
  QPushButton* mVode6;  // 취소: close

 private:
  Session& session_;  // the printer chosen last
  ListPrintSource list_;
};

// The list print buttons of the partner list and the ledger: the options
// dialog with page sht6, 240 x 161 (less CaptionAdjust), centred on the
// calling window at its top + 200, titled six blanks + "인쇄물 여백을
// 확인하세요"; shown modally. Nothing happens for an empty list.
void OpenListPrintDialog(Session& session, QWidget* caller, const ListPrintSource& list);
