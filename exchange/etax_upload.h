#pragma once
#include <QList>
#include <QString>

#include "common/periods.h"
#include "common/workbook.h"
#include "documents/document_store.h"

class Database;
class Session;

// The upload workbook of the national e-tax service (국세청 e세로): sales tax
// invoices in the service's fixed layout, sheet "업로드 양식", one row per
// invoice from row 7, at most 100 invoices a file. The layout is the tables
// in etax_upload.cpp (the 59 columns with their headings, widths and
// values, the four item groups); EtaxUploadWorkbook walks them and touches
// no window or file. Every value of a data row is a text cell (numbers and
// dates included, so the service reads "01" and "20240105" as written)
// except the empty columns and the line remarks, which are taken as the
// spreadsheet application takes a typed value.

// The supplier as the workbook page shows it (page sht9): started from the
// supplier's copy in the settings, changed there for one workbook only.
struct EtaxSupplier {
  QString sangho;  // 상호
  QString name;    // 대표
  QString saNo;    // 등록번호 as typed, "123-45-67890"
  QString email;
  QString uptea;   // 업태
  QString upjong;  // 업종 (종목)
  QString addr;    // 주소
};
// The current supplier's copy in [등록] (fSangho, fName, fSaNo, fMail,
// fUptea, fUpjong, fAddr).
EtaxSupplier EtaxSupplierFromSettings();

// One invoice as stored: its header and its lines in the order they were
// written.
struct EtaxInvoice {
  StoredHeader header;
  QList<StoredLine> lines;
};
// The invoices of the numbers, in the order given; a number without a
// header is left out. Throws DbError.
QList<EtaxInvoice> ReadEtaxInvoices(Database& db, const QList<int>& fcds);

struct EtaxUpload {
  EtaxSupplier supplier;
  QString from;  // the period as the list was selected ("2024.01.01")
  QString to;
  QList<EtaxInvoice> invoices;
};

inline constexpr int kEtaxUploadLimit = 100;
inline constexpr int kEtaxFirstDataRow = 7;
inline constexpr int kEtaxColumnCount = 59;  // A … BG
inline constexpr int kEtaxItemGroups = 4;

// The workbook: sheet 1 "업로드 양식", sheets 2 and 3 hidden.
Workbook EtaxUploadWorkbook(const EtaxUpload& upload);

// The cells of an invoice's data row, columns A … BG (index 0 is A): the
// text and whether it is written as text.
struct EtaxCell {
  QString text;
  bool asText = true;
};
QList<EtaxCell> EtaxRowCells(const EtaxSupplier& supplier, const EtaxInvoice& invoice);

// The receiver's number as the service takes it: without dashes and
// blanks, an individual's stored marker "P" dropped.
QString EtaxReceiverNumber(const StoredHeader& header);

// Refusals and the busy notice.
inline const QString kEtaxLimitText = QStringLiteral(
    " 국세청 e세로 홈페이지에 한 번에 업로드 할 수 있는\n\n 전자세금계산서는 100건 이하로 제한 되어 있습니다.");
inline const QString kEtaxSendingText = QStringLiteral("자료를 엑셀파일로 전송 중입니다. 잠시만");
// The file's name in the work folder: kind + date and time (WorkbookFileName).
inline const QString kEtaxWorkbookKind = QStringLiteral("전자세금계산서업로드");

// The command line's --etax-workbook YEAR:PERIOD OUT.xlsx: the session's
// supplier's marked invoices of the period (the period list's item in the
// year, from its first to its last day) with the supplier from the
// settings, written to out. False with a one-line Korean reason: a period
// that is not one, no marked invoice, more than 100, a database error, a
// file that cannot be written. Needs the session's books open.
bool WriteEtaxWorkbookBatch(const Session& session, const YearPeriod& period, const QString& out, QString* error);
