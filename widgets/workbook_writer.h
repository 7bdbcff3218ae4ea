#pragma once
#include <QDateTime>
#include <QString>

class Workbook;

// Writing a Workbook (common/workbook.h) as an .xlsx file, and handing a
// finished workbook to the user.
//
// The file is written through AtomicFile: a temporary beside the target is
// written, flushed and renamed, so the target never holds half a workbook and
// a file already there is replaced only by a complete one.

// Writes the workbook to path. False with a Korean text naming the path and
// the reason in *error (when given).
bool SaveWorkbook(const Workbook& workbook, const QString& path, QString* error = nullptr);

// The file name a workbook of a kind gets when it is made at `when`:
// kind + "_" + yyyy-MM-dd + "_" + HHmmss + ".xlsx", for example
// "세금계산서_2024-03-14_153012.xlsx".
QString WorkbookFileName(const QString& kind, const QDateTime& when);

// Saves the workbook in the work folder under WorkbookFileName(kind, when),
// never over an existing file (a name that is taken gets "_2", "_3", ...
// before ".xlsx"). Returns the path; empty with *error set on failure.
QString SaveWorkbookInWorkFolder(const Workbook& workbook, const QString& kind, QString* error = nullptr,
                                 const QDateTime& when = QDateTime::currentDateTime());

// What the user gets: the workbook saved in the work folder as above, opened
// with the desktop's application for spreadsheets (Ui().openFile) and its
// path told in the status line of the window in front; when no application
// opens it, a notice names the file. A workbook that cannot be written gives
// the failure notice with the path and the reason. Returns the path, empty
// on failure.
QString DeliverWorkbook(const Workbook& workbook, const QString& kind,
                        const QDateTime& when = QDateTime::currentDateTime());

// The second half of DeliverWorkbook, for callers that save first and close a
// wait notice in between: with a path, the workbook is opened and announced;
// without one, the failure notice shows `error`.
void ReportWorkbook(const QString& path, const QString& error);

// The status-line text after a workbook was saved.
QString WorkbookSavedText(const QString& path);
