#pragma once
#include <QString>

#include "common/grid_workbook.h"
#include "common/workbook.h"

class Dataset;
class DatasetModel;
class QTableView;

// The workbooks of the lists: the partner list's and the document ledger's
// workbook buttons (a printable list with a title, a frame over whole pages
// and page setup), and Alt+E on their grids (the grid as it shows, see
// common/grid_workbook.h). The layouts are tables in list_workbooks.cpp;
// the builders read the list's dataset in list order and touch no window.

// The partner list (sheet "Sheet1"): title "거래업체목록", one row per partner.
Workbook PartnerListWorkbook(const Dataset& partners);

// The document ledger: title as LedgerListTitle, one row per listed document.
Workbook LedgerListWorkbook(const Dataset& ledger, const QString& title);

// "[" + the window title without blanks + "]  구분:" + filter + five blanks +
// year + "년" + period item + period unit ("분기", "월" or nothing) + the
// period's range label.
QString LedgerListTitle(const QString& windowTitle, const QString& filter, int year, const QString& periodItem,
                        const QString& periodUnit, const QString& rangeLabel);

// The columns and rows a grid over a dataset shows, each column marked text
// when its field holds text.
GridExportData GridExportDataOf(const DatasetModel& model);

// ---- the flows the windows call ------------------------------------------------
// Each does nothing for an empty list. While the workbook is made and saved
// the wait notice "자료를 엑셀파일로 전송 중입니다. 잠시만..." shows; then the
// workbook is saved in the work folder under the kind's name, opened and
// announced, and a beep sounds. A workbook that cannot be written gives the
// failure notice instead. Each returns the path, empty when nothing was
// written.

// Alt+E on a data grid whose model is a DatasetModel.
QString ExportGridToExcel(QTableView* grid, const QString& kind);
// The partner list's workbook button.
QString ExportPartnerList(const Dataset& partners);
// The ledger's workbook button; kind names the file ("세금계산서목록").
QString ExportLedgerList(const Dataset& ledger, const QString& title, const QString& kind);

inline const QString kPartnerListKind = QStringLiteral("거래업체목록");
inline const QString kSendingToSpreadsheet = QStringLiteral("자료를 엑셀파일로 전송 중입니다. 잠시만...");
