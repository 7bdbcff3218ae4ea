#pragma once
#include <QVector>
#include <functional>

#include "printing/report_form.h"

// Reports that run over pages (the partner and document lists, the summary
// tables): a few bands laid out as tables, repeated by rows and pages. Each
// page is a ReportForm of the report's paper and margins holding, from the
// top, the page header, the title (first page only), the column header, as
// many detail bands as fit, the summary band after the last row, and the
// page footer at the page's foot.
//
// Rows go onto a page while they fit above the page footer. The page's
// height inside its margins is taken in whole layout units, as the forms are
// drawn for (an A4 page inside margins of 28 mm holds 1017 units).

struct BandReportLayout {
  ReportForm page;          // name, orientation and margins; its bands are not used
  ReportBand pageHeader;    // on every page (height 0: none)
  ReportBand title;         // the first page only, below the page header
  ReportBand columnHeader;  // every page, above its rows
  ReportBand detail;        // once per row
  ReportBand summary;       // after the last row (height 0: none)
  ReportBand pageFooter;    // every page, at its foot
};

// Fills a copy of the detail band for row `row` (0-based; rows beyond the
// data print as the band's empty boxes: leave them as they are).
using FillDetailBand = std::function<void(ReportBand& detail, int row)>;
// Fills a copy of a page band (header, footer) for page `page` (0-based).
using FillPageBand = std::function<void(ReportBand& band, int page, int pageCount)>;

// The height of the page inside its margins, in whole layout units.
double UsableHeight(const ReportForm& page);

// The pages of a report with `rowCount` detail bands (at least one page,
// also for no rows). Page bands are filled through fillPage, detail bands
// through fillRow; the pages carry the layout page's margins.
QVector<ReportForm> ComposeBandReport(const BandReportLayout& layout, int rowCount, const FillDetailBand& fillRow,
                                      const FillPageBand& fillPage = {});
