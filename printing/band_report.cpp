/*
 * Lays out band reports page by page. UsableHeight turns the page's height inside its margins into
 * whole layout units, and ComposeBandReport stacks bands on fresh copies of the layout page until
 * every row and the summary are placed. Page headers and footers are filled only after all pages
 * exist, because their fill needs the page count.
 */
#include "printing/band_report.h"

#include <cmath>

namespace {

// Slack so that a band ending exactly at the footer is not pushed to the next page by rounding in
// the heights.
constexpr double kEpsilon = 0.01;

}  // namespace

double UsableHeight(const ReportForm& page) {
  const double mm = page.paperMm().height() - page.margins.top - page.margins.bottom;
  return std::round(mm / kMmPerUnit);
}

QVector<ReportForm> ComposeBandReport(const BandReportLayout& layout, int rowCount, const FillDetailBand& fillRow,
                                      const FillPageBand& fillPage) {
  const double usable = UsableHeight(layout.page);
  const double footerTop = usable - layout.pageFooter.height;
  QVector<ReportForm> pages;
  // Where each page's header and footer are, for filling them once the
  // number of pages is known.
  QVector<int> headerAt, footerAt;
  int row = 0;
  // A layout without a summary counts as having placed it already.
  bool summaryPlaced = layout.summary.height <= 0;
  // A do-while gives at least one page, even for zero rows.
  do {
    ReportForm page = layout.page;
    page.bands.clear();
    double used = 0;
    auto add = [&](const ReportBand& band) {
      page.bands.append(band);
      used += band.height;
      return int(page.bands.size()) - 1;
    };
    headerAt.append(layout.pageHeader.height > 0 ? add(layout.pageHeader) : -1);
    if (pages.isEmpty() && layout.title.height > 0) add(layout.title);
    if (layout.columnHeader.height > 0) add(layout.columnHeader);
    bool placed = false;
    // The first row on a page goes on even if it does not fit, so a detail band taller than the
    // page cannot loop forever.
    while (row < rowCount && (used + layout.detail.height <= footerTop + kEpsilon || !placed)) {
      ReportBand detail = layout.detail;
      if (fillRow) fillRow(detail, row);
      add(detail);
      ++row;
      placed = true;
    }
    // The summary follows the same rule; when it does not fit, the loop makes one more page for it
    // alone.
    if (row == rowCount && !summaryPlaced && (used + layout.summary.height <= footerTop + kEpsilon || !placed)) {
      add(layout.summary);
      summaryPlaced = true;
    }
    int footer = -1;
    if (layout.pageFooter.height > 0) {
      // A gap band fills the space so that the footer sits exactly at footerTop.
      if (used < footerTop) {
        ReportBand gap;
        gap.name = QStringLiteral("gap");
        gap.height = footerTop - used;
        add(gap);
      }
      footer = add(layout.pageFooter);
    }
    footerAt.append(footer);
    pages.append(page);
  } while (row < rowCount || !summaryPlaced);

  if (fillPage) {
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
      if (headerAt.at(i) >= 0) fillPage(pages[i].bands[headerAt.at(i)], i, count);
      if (footerAt.at(i) >= 0) fillPage(pages[i].bands[footerAt.at(i)], i, count);
    }
  }
  return pages;
}
