/*
 * Builds the two landscape list reports, the partner list and the document list, as band layouts
 * handed to ComposeBandReport. ListLayout supplies the page with its margins, the page header and
 * the page footer. Each report then adds a title band, a column header of captioned boxes and a
 * detail band of the same boxes with data labels. The document list also gets a summary band whose
 * totals are set before composing. Each report's fill lambda sets one detail row from the list's
 * rows. The public helpers make the title, filter line, total caption and amount texts that the
 * print structures carry.
 */
#include "printing/list_forms.h"

#include "common/format.h"
#include "common/periods.h"
#include "printing/band_report.h"
#include "printing/form_tables.h"

namespace {

using namespace form_shorthand;
// The ink mark of every box, rule and caption in these lists. Data labels keep ink 0, which is how
// ShrinkDataLabels tells them apart.
constexpr int kInk = 1;

// ---- page -------------------------------------------------------------------------

// top, bottom, left, right (mm): 100 / 100 / 220 / 200 tenths of a millimetre.
constexpr PageMargins kListMargins{10.0, 10.0, 22.0, 20.0};
constexpr double kPageBand = 20;
constexpr double kTitleBand = 50;
// The height of the column header, detail and summary bands; AddColumnBoxes draws its boxes this
// tall.
constexpr double kRowBand = 24;

// A ruled column: its box from x to x2 over the band's height.
struct ColumnBox {
  // The x positions of the box's edges; its width is to - from, so 30 to 206 gives 176.
  double from, to;
  const char* caption;
};

// ---- partner list -------------------------------------------------------------------

const ColumnBox kPartnerColumns[] = {
    {1, 31, "구분"},
    {30, 206, "상     호      명"},
    {205, 299, "사업자번호"},
    {298, 382, "대    표"},
    {381, 478, "업       태"},
    {478, 603, "업       종"},
    {602, 952, "주                                 소"},
};

//  name        left top width height  pt  bold  align wrap  rule  fit
// clang-format off
const LabelRow kPartnerDetail[] = {
    {"GUBN",       3, 5,  26, 17,  9, false, C, false, AsIs, 0},
    {"NSANGHO",   35, 5, 167, 17,  9, false, L, false, AsIs, 0},
    {"BSINSNO",  208, 5,  88, 17,  9, false, C, false, AsIs, 0},
    {"NNAME",    301, 5,  78, 17,  9, false, L, false, AsIs, 0},
    {"NUPTEA",   385, 5,  89, 17,  9, false, L, false, AsIs, 0},
    {"NUPJNG",   481, 5, 119, 17,  9, false, L, false, AsIs, 0},
    {"ADDR",     607, 5, 341, 17,  9, false, L, false, AsIs, 0},
};
// clang-format on

// ---- document list -------------------------------------------------------------------

const ColumnBox kDocumentColumns[] = {
    {1, 31, "구분"},
    {30, 105, "작성일자"},
    {105, 328, "내           용"},
    {328, 514, "거     래      처"},
    {513, 613, "사업자등록번호"},
    {613, 703, "금     액"},
    {702, 782, "세   액"},
    {781, 873, "계"},
    {872, 952, "비    고"},
};

// clang-format off
const LabelRow kDocumentDetail[] = {
    {"gTg",        3, 5,  26, 17,  9, false, C, false, AsIs, 0},
    {"MDAY",      33, 5,  70, 17,  9, false, C, false, AsIs, 0},
    {"ETC",      108, 5, 216, 17,  9, false, L, false, AsIs, 0},
    {"NSANGHO",  332, 5, 179, 17,  9, false, L, false, AsIs, 0},
    {"NBSINSNO", 519, 5,  89, 17,  9, false, L, false, AsIs, 0},
    {"COST",     615, 5,  84, 17,  9, false, R, false, AsIs, 0},
    {"VAT",      705, 5,  75, 17,  9, false, R, false, AsIs, 0},
    {"mSumMny",  784, 5,  86, 17,  9, false, R, false, AsIs, 0},
};
// clang-format on

// The summary band: one box over the width, the ledger's totals in it.
// clang-format off
const LabelRow kDocumentSummary[] = {
    {"TotalLabel",     7, 6, 128, 13,  9, false, L, false, AsIs, 0},
    {"TaxFree",      136, 6,  85, 13,  9, false, R, false, AsIs, 0},
    {"SalesAmount",  290, 6,  95, 13,  9, false, R, false, AsIs, 0},
    {"SalesTax",     401, 6,  85, 13,  9, false, R, false, AsIs, 0},
    {"BuyAmount",    558, 6,  95, 13,  9, false, R, false, AsIs, 0},
    {"BuyTax",       669, 6,  85, 13,  9, false, R, false, AsIs, 0},
    {"Difference",   840, 6,  95, 13,  9, false, R, false, AsIs, 0},
};
// clang-format on
//  text           left top width height  pt  bold  align vertical
// clang-format off
const InkTextRow kDocumentSummaryInk[] = {
    {"매출계: ",    243, 6,  45, 13,  9, false, R, false},
    {"/",           388, 6,  11, 13,  9, false, C, false},
    {"매입계: ",    511, 6,  45, 13,  9, false, R, false},
    {"/",           656, 6,  11, 13,  9, false, C, false},
    {"차감세액: ",  780, 6,  58, 13,  9, false, R, false},
};
// clang-format on

// ---- shared bands ---------------------------------------------------------------------

ReportBand Band(const char* name, double height) {
  // Only the name and height are set, and the band starts with no items.
  ReportBand band;
  band.name = QString::fromLatin1(name);
  band.height = height;
  return band;
}

void AddColumnBoxes(ReportBand& band, std::span<const ColumnBox> columns, bool captions) {
  for (const ColumnBox& c : columns) {
    // Each box runs from the band's top over its full height, so the height must already be set,
    // as Band does. Captions are 9 pt, centred across the same span, 5 units down.
    band.items.append(InkRect(c.from, 0, c.to - c.from, band.height, 1, Qt::black, kInk));
    if (captions)
      band.items.append(InkText(QString::fromUtf8(c.caption), c.from, 5, c.to - c.from, 17, 9, C, Qt::black, kInk));
  }
}

// "Page " + number, right-aligned at the top right.
ReportBand PageHeaderBand() {
  ReportBand band = Band("pageHeader", kPageBand);
  // The only data label here; FillPageNumber sets it for each page.
  band.items.append(DataLabel(QStringLiteral("PageNo"), 860, 2, 69, 17, 9, false, R, false));
  return band;
}

// One label, printed empty.
ReportBand PageFooterBand() {
  ReportBand band = Band("pageFooter", kPageBand);
  // Nothing in this file sets FootLabel.
  band.items.append(DataLabel(QStringLiteral("FootLabel"), 6, 2, 515, 17, 9, false, L, false));
  return band;
}

// The title band: a 15 pt bold title over a double rule, the filter line below.
ReportBand TitleBand(const QString& title, double left, double width, double ruleLeft, double ruleWidth,
                     double filterWidth) {
  ReportBand band = Band("title", kTitleBand);
  // The title is a data label given its text at once. The two half-width rules at y 27 and 29 make
  // the double rule under it. FilterLine is left for each report to set after this returns.
  ReportItem t = DataLabel(QStringLiteral("mTitel"), left, 6, width, 22, 15, true, C, false);
  t.text = title;
  band.items.append(t);
  band.items.append(InkLine(InkLineRow::H, ruleLeft, 27, ruleWidth, Qt::black, kInk, 0.5));
  band.items.append(InkLine(InkLineRow::H, ruleLeft, 29, ruleWidth, Qt::black, kInk, 0.5));
  band.items.append(DataLabel(QStringLiteral("FilterLine"), 3, 34, filterWidth, 13, 9, false, L, false));
  return band;
}

BandReportLayout ListLayout(const QString& name, int top, int left) {
  BandReportLayout layout;
  // The default margins are in tenths of a millimetre on a landscape page; SetMargins then takes
  // the caller's top and left offsets.
  layout.page = MakeForm(name, kListMargins, OffsetUnit::TenthMm, {}, PageOrientation::Landscape);
  SetMargins(layout.page, top, left);
  layout.pageHeader = PageHeaderBand();
  layout.pageFooter = PageFooterBand();
  return layout;
}

// Long texts in the rows are drawn smaller rather than cut.
void ShrinkDataLabels(ReportBand& band) {
  // Only data labels (ink 0) shrink; the boxes and captions marked kInk keep their size. This has
  // to run after AddLabels has put the labels into the band.
  for (ReportItem& it : band.items)
    if (it.kind == ItemKind::Label && it.ink == 0) it.shrinkToFit = true;
}

void FillPageNumber(ReportBand& band, int page, int) {
  // The page index counts from 0, so the first page reads "Page 1"; the third argument is ignored.
  band.setLabel(QStringLiteral("PageNo"), QStringLiteral("Page ") + QString::number(page + 1));
}

}  // namespace

QString DocumentListTitle(int year, int periodItem, const QString& kindLabel) {
  QString word = QStringLiteral(" ");
  // Items below kFirstQuarterItem are months and get "월 ", items below kFirstHalfItem are quarters
  // and get "분기 ", and any later item gets a lone space. The result is year + "년 " + period text +
  // that word + kind + "목록".
  if (periodItem < kFirstQuarterItem)
    word = QStringLiteral("월 ");
  else if (periodItem < kFirstHalfItem)
    word = QStringLiteral("분기 ");
  return QString::number(year) + QStringLiteral("년 ") + PeriodItemText(periodItem) + word + kindLabel +
         QStringLiteral("목록");
}

QString DocumentListFilterLine(const QString& filter, const QString& gigan, const QString& countLabel) {
  return QStringLiteral("구분: ") + filter + QStringLiteral("  ") + gigan + QStringLiteral(" 총") + countLabel;
}

QString DocumentListTotalLabel(bool taxInvoices) {
  // The tax-invoice caption ends in "면세:", which stands just left of the TaxFree amount at x 136;
  // the other caption has no such word.
  return taxInvoices ? QStringLiteral("집계 >>>          면세:") : QStringLiteral("      집계 >>>");
}

// Pads the row count so the last page is filled out. Pages hold 27 rows. If the rest fits in 24
// (partners) or 23 (documents), the count becomes 27 × pages + that size; otherwise rest + 26 (or
// 25) is added. For partners, 10 rows give 24, 25 give 51 and 27 give 27 + 24 = 51. For documents,
// 24 rows give 24 + 25 = 49. The count is never below n.
int ListRowCount(ListKind kind, int n) {
  const int pages = n / 27;
  const int rest = n % 27;
  const int small = kind == ListKind::Partners ? 24 : 23;
  if (rest <= small) return 27 * pages + small;
  return 27 * pages + rest + (kind == ListKind::Partners ? 26 : 25);
}

QString DocumentListAmount(const Money& value) {
  // A zero amount prints as an empty cell rather than 0.
  if (value.isZero()) return QString();
  return FormatCurrencyText(1, value.toPlainText(), 13);
}

QVector<ReportForm> PartnerListReport(const PartnerListPrint& list, int top, int left) {
  BandReportLayout layout = ListLayout(QStringLiteral("거래업체 목록표"), top, left);
  layout.title = TitleBand(QStringLiteral("거  래  업  체  목  록  표"), 331, 252, 324, 276, 154);
  // The partner filter line is built here from sideFilter in brackets; the document list gets its
  // own filter line ready-made in list.filterLine.
  layout.title.setLabel(QStringLiteral("FilterLine"),
                        QStringLiteral("구분: [") + list.sideFilter + QStringLiteral("] "));
  layout.columnHeader = Band("columnHeader", kRowBand);
  AddColumnBoxes(layout.columnHeader, kPartnerColumns, true);
  layout.detail = Band("detail", kRowBand);
  // The detail band reuses the header's column table, so its boxes line up under the captions;
  // false leaves the captions out.
  AddColumnBoxes(layout.detail, kPartnerColumns, false);
  AddLabels(layout.detail, kPartnerDetail);
  ShrinkDataLabels(layout.detail);
  const auto fill = [&list](ReportBand& band, int row) {
    // Rows at or past the data are the padding ListRowCount adds; they return without setting any
    // label.
    if (row >= list.rows.size()) return;
    const PartnerListRow& r = list.rows.at(row);
    band.setLabel(QStringLiteral("GUBN"), r.gubn);
    band.setLabel(QStringLiteral("NSANGHO"), r.nsangho);
    band.setLabel(QStringLiteral("BSINSNO"), r.bsinsno);
    band.setLabel(QStringLiteral("NNAME"), r.nname);
    band.setLabel(QStringLiteral("NUPTEA"), r.nuptea);
    band.setLabel(QStringLiteral("NUPJNG"), r.nupjng);
    band.setLabel(QStringLiteral("ADDR"), r.addr);
  };
  // The composed report asks for the padded count, not list.rows.size().
  return ComposeBandReport(layout, ListRowCount(ListKind::Partners, int(list.rows.size())), fill, FillPageNumber);
}

QVector<ReportForm> DocumentListReport(const DocumentListPrint& list, int top, int left) {
  BandReportLayout layout = ListLayout(list.title, top, left);
  layout.title = TitleBand(list.title, 296, 344, 297, 341, 286);
  layout.title.setLabel(QStringLiteral("FilterLine"), list.filterLine);
  layout.columnHeader = Band("columnHeader", kRowBand);
  AddColumnBoxes(layout.columnHeader, kDocumentColumns, true);
  layout.detail = Band("detail", kRowBand);
  AddColumnBoxes(layout.detail, kDocumentColumns, false);
  AddLabels(layout.detail, kDocumentDetail);
  ShrinkDataLabels(layout.detail);
  layout.summary = Band("summary", kRowBand);
  // A single box from x 1 to 952, the right edge of the last column, frames the whole summary.
  layout.summary.items.append(InkRect(1, 0, 951, kRowBand, 1, Qt::black, kInk));
  AddLabels(layout.summary, kDocumentSummary);
  AddInkTexts(layout.summary, kDocumentSummaryInk, 0, Qt::black, kInk);
  // The summary is not filled per row, so its totals are set once here, before composing.
  layout.summary.setLabel(QStringLiteral("TotalLabel"), list.totalLabel);
  layout.summary.setLabel(QStringLiteral("TaxFree"), list.taxFree);
  layout.summary.setLabel(QStringLiteral("SalesAmount"), list.salesAmount);
  layout.summary.setLabel(QStringLiteral("SalesTax"), list.salesTax);
  layout.summary.setLabel(QStringLiteral("BuyAmount"), list.purchaseAmount);
  layout.summary.setLabel(QStringLiteral("BuyTax"), list.purchaseTax);
  layout.summary.setLabel(QStringLiteral("Difference"), list.difference);
  const auto fill = [&list](ReportBand& band, int row) {
    if (row >= list.rows.size()) return;
    const DocumentListRow& r = list.rows.at(row);
    band.setLabel(QStringLiteral("gTg"), r.gtg);
    band.setLabel(QStringLiteral("MDAY"), r.mday);
    band.setLabel(QStringLiteral("ETC"), r.etc);
    band.setLabel(QStringLiteral("NSANGHO"), r.nsangho);
    band.setLabel(QStringLiteral("NBSINSNO"), r.nbsinsno);
    // Money amounts go through DocumentListAmount, so zero cost, tax or sum prints blank.
    band.setLabel(QStringLiteral("COST"), DocumentListAmount(r.cost));
    band.setLabel(QStringLiteral("VAT"), DocumentListAmount(r.vat));
    band.setLabel(QStringLiteral("mSumMny"), DocumentListAmount(r.sum));
  };
  return ComposeBandReport(layout, ListRowCount(ListKind::Documents, int(list.rows.size())), fill, FillPageNumber);
}
