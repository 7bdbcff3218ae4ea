#pragma once
#include <QWidget>

#include "store/partner_summary.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DatasetModel;
class Session;

// Page sht2 of TbasUntf: the summary by partner (집계표) of the current
// supplier's tax invoices for the ledger's quarter or half-year. It shows
// the figures computed on opening (ComputeSummaryFigures) and the per-partner
// rows in the summary dataset cDtySum; only the resident-number row can be
// changed afterwards, by hand, and the sales totals follow it. The print
// (page sht3) and the filing file take the figures as they stand
// (figures()).
class TSummaryPage : public QWidget {
  Q_OBJECT
 public:
  // filingShown: the ledger's filter is neither "매출" nor "매입".
  TSummaryPage(Session& session, const SummaryFigures& figures, bool filingShown, QWidget* parent = nullptr);

  // Header.
  QLabel* nSanoHo;        // "제출업체:" the supplier's name ([등록] fSangho)
  QLabel* fDay;           // "거래기간" first day
  QLabel* eDay;           // last day
  QPushButton* PrtBtn2;   // the summary tables print
  QPushButton* SaveBtn2;  // the filing file (hidden when the ledger shows one direction)
  QPushButton* dtySmbtn;  // the national tax service's filing site
  QPushButton* ClsBtn2;   // close
  // Figures: business-number sales, resident-number sales (editable),
  // business-number purchases, sales total.
  QLineEdit* nCtm;       // 사업자발행분 매출처: partners
  QLineEdit* nCunt;      //   documents
  QLineEdit* nMny;       //   supply value
  QLineEdit* nVAt;       //   tax
  QLineEdit* CtmEdt;     // 주민번호발행 매출처: partners
  QLineEdit* CutEdt;     //   documents
  QLineEdit* MnyEdt;     //   supply value
  QLineEdit* VatEdt;     //   tax
  QLineEdit* oCtm;       // 사업자발행분 매입처: partners
  QLineEdit* oCunt;      //   documents
  QLineEdit* oMny;       //   supply value
  QLineEdit* oVat;       //   tax
  QLineEdit* mCtm;       // 매출집계: partners
  QLineEdit* mCunt;      //   documents
  QLineEdit* mMny;       //   supply value
  QLineEdit* mVAt;       //   tax
  QTableView* GrdtySum;  // the per-partner rows, cDtySum

  // Opening: the rows into cDtySum, the figures into their boxes, the grid
  // focused.
  void FormShow();
  // Closing: cDtySum emptied.
  void FormClose();

  // The figures as they stand, the resident-number row as typed.
  SummaryFigures figures() const;

  void PrtBtn2Click();
  // The filing file (page sht4), offered only when the ledger shows both
  // directions.
  void SaveBtn2Click();
  void dtySmbtnClick();
  // A change of a resident-number box: the sales totals follow.
  void ResidentChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Session& session_;  // the summary dataset cDtySum of its data module
  SummaryFigures figures_;
  DatasetModel* model_ = nullptr;
};

// The address of the national tax service's electronic filing site.
inline const QString kHometaxAddress = QStringLiteral("https://www.hometax.go.kr");

// The ledger's "집계표": the summary of the session's supplier for the
// ledger's year and quarter or half-year (period items 12 to 17) with the
// ledger's filter, in TbasUntf on page sht2 at ledger.Top + 15,
// ledger.Left + ledger.Width - 622, 620 x 646 less CaptionAdjust; shown
// modally. False when the summary could not be read (the database's message
// has been shown) or the period is not a quarter or half-year.
bool OpenSummaryByPartner(Session& session, QWidget* ledger, int year, int periodItem, const QString& ledgerFilter);
