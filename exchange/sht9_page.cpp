/*
 * Fills a supplier form from the stored settings and builds the e-tax upload workbook from the
 * selection list's marked invoices. supplier() reads the seven fields as they stand. mOk9Click
 * collects the marked FCDs, refuses too many or none, reads those invoices from the books, builds
 * and saves the workbook, and reports the path or the error.
 */
#include "exchange/sht9_page.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "common/settings_keys.h"
#include "exchange/etax_selection.h"
#include "store/data_module.h"
#include "widgets/input_method.h"
#include "widgets/interaction.h"
#include "widgets/splash.h"
#include "widgets/workbook_writer.h"

Sht9Page::Sht9Page(Database& books, const Dataset* list, const QString& from, const QString& to, QWidget* parent)
    : TetcPage(QStringLiteral("sht9"), parent), books_(books), list_(list), from_(from), to_(to) {
  eSangho = NamedEdit(this, "eSangho", 35);
  eName = NamedEdit(this, "eName", 15);
  eSaNo = NamedEdit(this, "eSaNo", 0);
  // The ###-##-##### layout takes digits only; a 0 in the mask allows a digit but does not require
  // one, and untyped places show as _.
  eSaNo->setInputMask(QStringLiteral("000-00-00000;_"));
  emmail = NamedEdit(this, "emmail", 0);
  // Set here rather than through NamedEdit's last argument, which is 0 for this field.
  emmail->setMaxLength(35);
  MakeLatinBox(emmail, LatinText::Email);
  eUpTea = NamedEdit(this, "eUpTea", 20);
  eUpJong = NamedEdit(this, "eUpJong", 30);
  eAddr = NamedEdit(this, "eAddr", 70);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(14, 10, 14, 8);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(5);
  grid->addWidget(new QLabel(QStringLiteral("상호:"), this), 0, 0);
  grid->addWidget(eSangho, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("대표:"), this), 0, 2);
  grid->addWidget(eName, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("N o: "), this), 1, 0);
  grid->addWidget(eSaNo, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 1, 2);
  grid->addWidget(emmail, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("업태:"), this), 2, 0);
  grid->addWidget(eUpTea, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("업종:"), this), 2, 2);
  grid->addWidget(eUpJong, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("주소:"), this), 3, 0);
  grid->addWidget(eAddr, 3, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  // The 확인/취소 row goes in row 4, spanning all four columns. Stretching row 5 keeps the fields at
  // the top.
  std::tie(mOk9, mVode9) = AddOkCancelRow(this, grid, 4, 4, "mOk9", "mVode9");
  grid->setRowStretch(5, 1);

  // A lambda is used because mOk9Click returns the workbook's path, which the click discards.
  connect(mOk9, &QPushButton::clicked, this, [this] { mOk9Click(); });
}

// The fields in the order the Enter key moves through them.
QList<QWidget*> Sht9Page::enterChain() const { return {eSangho, eName, eSaNo, emmail, eUpTea, eUpJong, eAddr}; }

void Sht9Page::FormShow() {
  const EtaxSupplier s = EtaxSupplierFromSettings();
  eSaNo->setText(s.saNo);
  eSangho->setText(s.sangho);
  emmail->setText(s.email);
  eName->setText(s.name);
  eAddr->setText(s.addr);
  eUpTea->setText(s.uptea);
  eUpJong->setText(s.upjong);
}

EtaxSupplier Sht9Page::supplier() const {
  return {eSangho->text(), eName->text(),   eSaNo->text(), emmail->text(),
          eUpTea->text(),  eUpJong->text(), eAddr->text()};
}

QString Sht9Page::mOk9Click() {
  // Without a list, no FCDs are collected, and the call ends with the "no documents" message.
  const QList<int> fcds = list_ ? MarkedEtaxFcds(*list_) : QList<int>();
  // The upload limit is checked before emptiness; with one more than kEtaxUploadLimit marked, the
  // page beeps, shows the limit text and writes nothing.
  if (fcds.size() > kEtaxUploadLimit) {
    Beep();
    ShowInfo(kEtaxLimitText);
    return {};
  }
  if (fcds.isEmpty()) {
    ShowInfo(kNoEtaxDocumentsText);
    return {};
  }
  EtaxUpload upload;
  upload.supplier = supplier();
  upload.from = from_;
  upload.to = to_;
  ShowMessageStrip(QColor(0, 0, 128), kEtaxSendingText);
  try {
    upload.invoices = ReadEtaxInvoices(books_, fcds);
  } catch (const DbError& e) {
    CloseSplash();
    ReportDatabaseError(e.message());
    return {};
  }
  QString error;
  const QString path = SaveWorkbookInWorkFolder(EtaxUploadWorkbook(upload), kEtaxWorkbookKind, &error);
  CloseSplash();
  // ReportWorkbook gets the path and the error. The beep sounds only when a file was written.
  ReportWorkbook(path, error);
  if (!path.isEmpty()) Beep();
  return path;
}

int OpenEtaxWorkbookDialog(Database& books, QWidget* selectionWindow, QWidget* ledger, const Dataset* list,
                           const QString& from, const QString& to) {
  constexpr int kWidth = 430;
  constexpr int kHeight = 215;
  // The dialog is centred horizontally on the ledger, or on the selection window when there is no
  // ledger, and placed 100 pixels below the selection window's top.
  return RunPageDialog(selectionWindow, new Sht9Page(books, list, from, to),
                       CentredLeft(ledger ? ledger : selectionWindow, kWidth), TopOf(selectionWindow) + 100, kWidth,
                       kHeight, QStringLiteral("     국세청 전자세금계산서 업로드 엑셀파일 생성"));
}
