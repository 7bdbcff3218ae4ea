#pragma once
#include "printing/etc_untf.h"
#include "store/filing_file.h"
#include "store/partner_summary.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Page sht4 of the options dialog: the summary-table filing file (합계표
// 전자신고 파일) of the summary window's figures as they stand, the
// resident-number row as typed there. The records are made by
// store/filing_file.h.
//
// On show the submitter is filled from the supplier's copy in [등록]
// (fSaNo, fSangho, fName, fAddr, fUptea, fUpjong), the date of writing is
// today and both liquor kinds are "해당사항없음". 확인 checks the values,
// offers the save dialog in the work folder with the name "K" + the number's
// first seven digits + "." + its last three, and writes the whole file
// atomically; a refusal or a failed write is said in Korean and leaves any
// file of that name as it was. The dialog stays open; nothing is
// remembered.
class Sht4Page : public TetcPage {
  Q_OBJECT
 public:
  explicit Sht4Page(const SummaryFigures& figures, QWidget* parent = nullptr);

  void FormShow() override;
  QString helpPage() const override { return QStringLiteral("dutys04.htm"); }
  QList<QWidget*> enterChain() const override;

  void mOk4Click();

  // What 확인 writes now: the page's submitter and liquor kinds with the
  // summary's figures.
  FilingInput input() const;

  QLineEdit* vSaNo;     // N o: the submitter's business number ([등록] fSaNo)
  QLineEdit* vSangho;   // 상호: trade name, 30 bytes (fSangho)
  QLineEdit* vName;     // 대표: representative, 15 bytes (fName)
  QLineEdit* vAddr;     // 주소: address, 45 bytes (fAddr)
  QLineEdit* vUpTea;    // 업태: business type, 17 bytes (fUptea)
  QLineEdit* vUpJong;   // 업종: business item, 25 bytes (fUpjong)
  QLineEdit* SaveDay;   // 작성일자: the date of writing, today
  QComboBox* JluComA;   // 주류: the liquor wholesale kind (code = position)
  QComboBox* JluComB;   // 주류도매: the liquor retail kind (code = position)
  QPushButton* mOk4;    // 확인: write the file
  QPushButton* mVode4;  // 취소: close

 private:
  SummaryFigures figures_;
};

// The summary window's filing button: the options dialog with page sht4,
// 400 x 226 (less CaptionAdjust) at the window's top + 100 and left + 80,
// titled five blanks + "합계표 홈텍스 파일생성"; shown modally.
// What is said in the window once the filing file is written.
inline QString FilingFileSavedText(const QString& path) { return QStringLiteral("신고파일을 저장했습니다: ") + path; }

int OpenFilingFileDialog(QWidget* summaryWindow, const SummaryFigures& figures);
