#pragma once
#include <QString>

#include "exchange/etax_upload.h"
#include "printing/etc_untf.h"

class QLineEdit;
class QPushButton;
class Dataset;

// Page sht9 of the options dialog: the upload workbook of the e-tax
// selection list's marked invoices. The seven supplier fields start from the
// supplier's copy in [등록] (fSangho, fName, fSaNo, fMail, fUptea, fUpjong,
// fAddr); what is changed here names the supplier in this one workbook and
// is never written back. 확인 refuses more than 100 marked invoices, else
// builds the workbook (exchange/etax_upload.h), saves it in the work folder
// and opens it; the dialog stays open. Building it changes no mark.
class Sht9Page : public TetcPage {
  Q_OBJECT
 public:
  // books: where the marked invoices are read; list: the selection list,
  // read for its marked rows in list order; from, to: its period as typed
  // (empty when a date was left empty).
  Sht9Page(Database& books, const Dataset* list, const QString& from, const QString& to, QWidget* parent = nullptr);

  void FormShow() override;
  QString helpPage() const override { return QStringLiteral("eserofile.htm"); }
  QList<QWidget*> enterChain() const override;

  // The supplier as the fields hold it now.
  EtaxSupplier supplier() const;

  // Returns the workbook's path; empty when nothing was written.
  QString mOk9Click();

  QLineEdit* eSangho;   // 상호: trade name, 35 bytes
  QLineEdit* eName;     // 대표: representative, 15 bytes
  QLineEdit* eSaNo;     // N o: business number, ###-##-#####
  QLineEdit* emmail;    // E-mail: 35 characters, Latin input
  QLineEdit* eUpTea;    // 업태: business type, 20 bytes
  QLineEdit* eUpJong;   // 업종: business item, 30 bytes
  QLineEdit* eAddr;     // 주소: address, 70 bytes
  QPushButton* mOk9;    // 확인: the workbook
  QPushButton* mVode9;  // 취소: close

 private:
  Database& books_;
  const Dataset* list_;
  QString from_;
  QString to_;
};

// "파일생성" of the selection list: the options dialog on page sht9,
// 430 x 215 (less CaptionAdjust), 100 pixels below the selection window's
// top and centred on the ledger, titled five blanks + "국세청 전자세금계산서
// 업로드 엑셀파일 생성"; shown modally.
int OpenEtaxWorkbookDialog(Database& books, QWidget* selectionWindow, QWidget* ledger, const Dataset* list,
                           const QString& from, const QString& to);
