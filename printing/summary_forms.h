#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/money.h"
#include "printing/report_form.h"
#include "store/partner_summary.h"

// The partner summary tables as printed on A4 portrait, replicas of the
// official forms: the first sheet (갑) of the sales table (TprtqFlstAf,
// "매출처별 세금계산서 합계표(갑)", [별지 제20호의2 서식(1)]) or of the
// purchase table (TprtqFlstBf, "매입처별 세금계산서 합계표(갑)", [별지
// 제20호의3 서식(1)]) with the partner rows 1 to 10, and the continuation
// sheets (을, TprtqFlstCf) with the rows from 11 on, 20 a page. Layouts are
// the tables in summary_forms.cpp.
//
// Margins: top 18 mm, bottom 10 mm, left 15 mm, right 12 mm. Amounts go one
// digit a box (SummaryDigitBoxes); counts are blank when 0.

enum class SummarySide { Sales, Purchases };

// The submitter as the print dialog shows it.
struct SummarySubmitter {
  QString saNo;  // business number "123-45-67890"
  QString sangho;
  QString name;
  QString addr;
  QString date;  // date of writing "yyyy.mm.dd"
};

// One print of the tables: the side printed, the window's figures for its
// totals and the numbered rows of that side (SummaryRow::gcd holding the
// serial number 1, 2, 3, …; see NumberRowsForPrint).
struct SummaryPrint {
  SummaryPeriod period;
  SummarySubmitter submitter;
  SummarySide side = SummarySide::Sales;
  bool continuationOnly = false;  // 을지만
  SummaryCount total;             // sales: mCtm …; purchases: oCtm …
  SummaryCount business;          // sales only: nCtm …
  SummaryCount resident;          // sales only: CtmEdt …
  QVector<SummaryRow> rows;
};

// The serial numbers of the printed side: walking the rows in their order,
// each row of the side (GCD 3 for sales, 1 for purchases) gets the next
// number 1, 2, 3, … in its GCD and every other row 0. Returns the rows of
// the side, numbered, in order.
QVector<SummaryRow> NumberRowsForPrint(QVector<SummaryRow>& rows, SummarySide side);

// The print of one side of the figures: the rows (as handed over) numbered
// for the side, the side's totals (the sales side adds the business-number
// and resident-number rows).
SummaryPrint MakeSummaryPrint(const SummaryFigures& figures, QVector<SummaryRow> rows, SummarySide side,
                              const SummarySubmitter& submitter, bool continuationOnly);

// The boxes of an amount written one digit a box, from the right (index 0 is
// the units box): the plain number padded on the left to `boxes` positions,
// a padding position an empty box, a minus sign a box of its own. A zero
// amount leaves every box empty. An amount with more characters than boxes
// fills every box with "#", so that no cut number is ever printed.
QStringList SummaryDigitBoxes(const Money& value, int boxes);
inline constexpr int kSupplyDigitBoxes = 14;
inline constexpr int kTaxDigitBoxes = 13;

// "2024년 04월 05일" from "2024.04.05" (the text as it is when it is not a
// date of that form).
QString SummaryWritingDate(const QString& date);

// The empty forms (margins at their base, data labels empty).
ReportForm SummaryFirstSheet(SummarySide side);
// The continuation sheet's bands: page header, column header, detail, page
// footer, in that order.
ReportForm SummaryContinuationSheet(SummarySide side);

// The printed pages: the first sheet unless only the continuation sheets
// are asked for, then the continuation sheets when more than 10 rows are
// left. Empty when nothing is to be printed (no row; or 을지만 with at most
// 10 rows).
QVector<ReportForm> SummaryTablePages(const SummaryPrint& print);
