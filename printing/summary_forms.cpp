/*
 * Builds the sales or purchase 세금계산서 합계표: the first sheet (갑) has the submitter section, the
 * totals section and 10 partner rows, and the continuation sheet (을) has 20 partner rows a page.
 * Constant tables of boxes, texts, lines and data labels are turned into ReportBand items by the
 * Add helpers, and the bands are stacked as title or page header, column header, detail and foot.
 * NumberRowsForPrint and MakeSummaryPrint prepare the figures. SummaryTablePages fills the fixed
 * labels and lets ComposeBandReport repeat the detail band once per row, and FillDetail looks up
 * each row by its serial. Amounts go into digit boxes, one character per box, units first, through
 * SummaryDigitBoxes.
 */
#include "printing/summary_forms.h"

#include <QHash>
#include <QRegularExpression>
#include <array>
#include <span>

#include "printing/band_report.h"
#include "printing/form_tables.h"

namespace {

using namespace form_shorthand;
// The ink value passed to every ruled line, box and fixed text. Data labels carry it only where it
// is set explicitly, as on the first sheets' management number.
constexpr int kInk = 1;
const char* const kBatang = "바탕";
const char* const kGulim = "굴림";

// ---- page -------------------------------------------------------------------------

constexpr PageMargins kSheetMargins{18.0, 10.0, 15.0, 12.0};  // top, bottom, left, right (mm)
// The frame's left side is drawn at x 0 and its right side at this x, in every band.
constexpr double kWidth = 692;                                // the frame's width
constexpr double kThick = 3;                                  // thick lines and boxes
// The title band reaches below the "3." caption at y 488, so the column header starts right after
// it.
constexpr double kTitleBand = 505;
constexpr double kColumnBand = 48;
constexpr double kDetailBand = 31;
constexpr double kFooterBand = 154;
constexpr double kContinuationHeaderBand = 195;
// The first sheet always composes 10 detail rows. The continuation sheet composes whole pages of
// 20.
constexpr int kFirstSheetRows = 10;
constexpr int kContinuationRows = 20;

// ---- rows of the tables ---------------------------------------------------------------

// A text of the form; family nullptr: "바탕".
struct SheetText {
  const char* text;
  double left, top, width, height;
  double pointSize;
  bool bold;
  TextAlign align;
  const char* family;
};

// A data label.
struct SheetLabel {
  const char* name;
  double left, top, width, height;
  double pointSize;
  bool bold;
  bool italic;
  TextAlign align;
  bool wrap;
  LabelRule rule;
  // Passed to DataLabel with the rule. Only the LabelRule::Fit rows set it above 0 (20 for 상호, 44
  // for the address).
  int fit;
  const char* family;
};

// A ruled box from x to x2 and y to y2; pen 1 or thick.
struct SheetBox {
  double x, x2, y, y2;
  double pen;
};

// A line: horizontal (length along x) or vertical (along y).
struct SheetLine {
  InkLineRow::Direction direction;
  double left, top, length;
  double pen;
};

// Each text is converted from UTF-8 and drawn black with kInk. Any bold setting and font family
// are set after InkText, and a null family falls back to 바탕.
void AddTexts(ReportBand& band, std::span<const SheetText> rows) {
  for (const SheetText& r : rows) {
    ReportItem it =
        InkText(QString::fromUtf8(r.text), r.left, r.top, r.width, r.height, r.pointSize, r.align, Qt::black, kInk);
    it.bold = r.bold;
    it.family = QString::fromUtf8(r.family ? r.family : kBatang);
    band.items.append(it);
  }
}

// Turns a table row into a data label. The italic flag and the family are set on the item after
// DataLabel builds it.
ReportItem SheetDataLabel(const SheetLabel& r) {
  ReportItem it = DataLabel(QString::fromUtf8(r.name), r.left, r.top, r.width, r.height, r.pointSize, r.bold, r.align,
                            r.wrap, r.rule, r.fit);
  it.italic = r.italic;
  it.family = QString::fromUtf8(r.family ? r.family : kBatang);
  // A single-line value too long for its box is drawn smaller, never cut.
  it.shrinkToFit = !r.wrap;
  return it;
}

void AddSheetLabels(ReportBand& band, std::span<const SheetLabel> rows) {
  for (const SheetLabel& r : rows) band.items.append(SheetDataLabel(r));
}

void AddBoxes(ReportBand& band, std::span<const SheetBox> rows) {
  // Converts the x to x2 and y to y2 corners into width and height. For example, {5, 35, 0, 48}
  // becomes a 30 by 48 box at (5, 0). Neighbouring boxes overlap by one unit (35 and 34), so their
  // shared edges fall on the same line.
  for (const SheetBox& b : rows) band.items.append(InkRect(b.x, b.y, b.x2 - b.x, b.y2 - b.y, b.pen, Qt::black, kInk));
}

void AddLines(ReportBand& band, std::span<const SheetLine> rows) {
  for (const SheetLine& l : rows)
    band.items.append(InkLine(l.direction, l.left, l.top, l.length, Qt::black, kInk, l.pen));
}

// The frame's sides over the band (the frame runs from the title down to the
// foot's thick rule).
void AddSideLines(ReportBand& band, double height) {
  // Both sides span the whole band height, so stacked bands form one unbroken frame.
  band.items.append(InkLine(InkLineRow::V, 0, 0, height, Qt::black, kInk, kThick));
  band.items.append(InkLine(InkLineRow::V, kWidth, 0, height, Qt::black, kInk, kThick));
}

// A frame starting at `top`: its top rule and its sides down to the band's
// foot, where the next band's side lines take over.
void AddOpenFrame(ReportBand& band, double top) {
  band.items.append(InkLine(InkLineRow::H, 0, top, kWidth, Qt::black, kInk, kThick));
  // The sides run from the top rule to the band's foot. In the title band (height 505, top 20)
  // they are 485 long.
  band.items.append(InkLine(InkLineRow::V, 0, top, band.height - top, Qt::black, kInk, kThick));
  band.items.append(InkLine(InkLineRow::V, kWidth, top, band.height - top, Qt::black, kInk, kThick));
}

// Digit boxes of one amount: labels named prefix + 1 (units) … prefix + n,
// at the x positions given from the left.
void AddDigitLabels(ReportBand& band, const QString& prefix, std::span<const double> xs, double top, double width,
                    double height, double pointSize, bool italic) {
  const int n = int(xs.size());
  for (int i = 0; i < n; ++i) {
    // Names count down from the left: with 14 supply boxes, x 252 is a14 and x 445 is a1, the
    // units box. This matches SetDigits, which puts the units digit into prefix + 1.
    ReportItem it = DataLabel(prefix + QString::number(n - i), xs[i], top, width, height, pointSize, false, C, false);
    it.italic = italic;
    it.family = QString::fromUtf8(kBatang);
    band.items.append(it);
  }
}

void SetDigits(ReportBand& band, const QString& prefix, const Money& value, int boxes) {
  // The list comes units first, so index i goes into label prefix + (i + 1).
  const QStringList digits = SummaryDigitBoxes(value, boxes);
  for (int i = 0; i < boxes; ++i) band.setLabel(prefix + QString::number(i + 1), digits.at(i));
}

// A zero count prints "0". The count labels blank it through their BlankIfZero rule.
QString CountText(int n) { return QString::number(n); }

// ---- the column header, the detail row and the foot (all three sheets) ------------------

//  x     x2    y   y2   pen
// clang-format off
const SheetBox kColumnBoxes[] = {
    {5, 35, 0, 48, 1},     {34, 113, 0, 48, 1},  {112, 224, 0, 48, 1}, {223, 251, 0, 48, 1},
    {250, 459, 0, 48, 1},  {458, 653, 0, 48, 1}, {652, 686, 0, 48, 1},
};
// clang-format on
//  text                                left  top width height  pt  bold align family
// clang-format off
const SheetText kColumnTexts[] = {
    {"일련",                              5,  10,  30, 14,  10, false, C, nullptr},
    {"번호",                              5,  27,  30, 14,  10, false, C, nullptr},
    {"사업자번호",                       34,  18,  79, 14,  10, false, C, nullptr},
    {"상호(법인명)",                    112,  18, 112, 14,  10, false, C, nullptr},
    {"매수",                            223,  18,  28, 14,  10, false, C, nullptr},
    {"공     급     가     액",         250,   8, 209, 14,  10, false, C, nullptr},
    {"세                 액",           458,   8, 195, 14,  10, false, C, nullptr},
    {"조      십억      백만     천   일", 275, 31, 184, 14,  10, false, L, nullptr},
    {"조      십억      백만     천   일", 469, 31, 184, 14,  10, false, L, nullptr},
    {"비고",                            652,  18,  34, 14,  10, false, C, nullptr},
};
// clang-format on
const SheetLine kColumnLines[] = {
    {InkLineRow::H, 250, 26, 403, 1},  // under the amount captions
};

// clang-format off
const SheetBox kDetailBoxes[] = {
    {5, 35, 0, 31, 1},     {34, 113, 0, 31, 1},  {112, 224, 0, 31, 1}, {223, 251, 0, 31, 1},
    {250, 459, 0, 31, 1},  {458, 653, 0, 31, 1}, {652, 686, 0, 31, 1},
};
// clang-format on
//  name        left top width height  pt  bold  italic align wrap  rule                fit  family
// clang-format off
const SheetLabel kDetailLabels[] = {
    {"GCD",        9,  9,  22, 14,   9, false, false, C, false, LabelRule::BlankIfZero, 0, kGulim},
    {"NBSINSNO",  34,  9,  78, 14,   8, false, false, C, false, LabelRule::AsIs,        0, nullptr},
    {"NSANGHO",  116,  9, 113, 24,   8, false, false, L, true,  LabelRule::Fit,        20, nullptr},
    {"CNT",      225, 11,  24, 16,   9, false, true,  C, false, LabelRule::BlankIfZero, 0, nullptr},
};
// clang-format on
constexpr std::array<double, kSupplyDigitBoxes> kDetailSupplyX{252, 266, 285, 299, 313, 331, 345,
                                                               359, 375, 389, 402, 419, 432, 445};
// The tax has one digit box fewer than the supply amount (13 against 14).
constexpr std::array<double, kTaxDigitBoxes> kDetailTaxX{461, 480, 494, 508, 525, 540, 553,
                                                         570, 584, 597, 614, 627, 640};
// The x positions of the short rules AddColumnRules draws among the digit boxes: four inside the
// supply column (below x 459) and four inside the tax column.
constexpr std::array<double, 8> kDetailMarks{279, 414, 328, 375, 473, 608, 522, 569};

// The first three boxes form the empty closing row under the last detail row. The two thick boxes
// at y 81 to 111 hold the management number and its "－".
const SheetBox kFootBoxes[] = {
    {5, 251, 0, 18, 1},        {250, 459, 0, 18, 1},        {458, 686, 0, 18, 1},
    {0, 135, 81, 111, kThick}, {133, 293, 81, 111, kThick},  // management number
};
// clang-format off
const SheetText kFootTexts[] = {
    {"－",                                         195, 87,  20, 17, 13, false, C, nullptr},
    {"210mm x 297mm    [보존용지(1종) 70g/㎡ ]", 401, 83, 280, 14, 10, false, L, nullptr},
};
// clang-format on

ReportBand Band(const char* name, double height) {
  // A band with only a name and a height. Callers add its items.
  ReportBand band;
  band.name = QString::fromLatin1(name);
  band.height = height;
  return band;
}

ReportBand ColumnHeaderBand() {
  ReportBand band = Band("columnHeader", kColumnBand);
  // Side lines first, then boxes, captions and the rule under the amount captions. The header is
  // the same on both sheets and both sides.
  AddSideLines(band, kColumnBand);
  AddBoxes(band, kColumnBoxes);
  AddTexts(band, kColumnTexts);
  AddLines(band, kColumnLines);
  return band;
}

ReportBand DetailBand() {
  // The band ComposeBandReport repeats per row. It holds the labels GCD, NBSINSNO, NSANGHO and
  // CNT, plus digit labels a1 to a14 and b1 to b13, which FillDetail fills.
  ReportBand band = Band("detail", kDetailBand);
  AddSideLines(band, kDetailBand);
  AddBoxes(band, kDetailBoxes);
  AddSheetLabels(band, kDetailLabels);
  // The supply and tax digits sit at the same top and size, 14 and 11 by 17 at 9 points, so one
  // row reads level.
  AddDigitLabels(band, QStringLiteral("a"), kDetailSupplyX, 14, 11, 17, 9, false);
  AddDigitLabels(band, QStringLiteral("b"), kDetailTaxX, 14, 11, 17, 9, false);
  AddColumnRules(band, kDetailMarks, 12, 18, Qt::black, kInk);
  return band;
}

QString ManagementNumberText(SummarySide side) {
  return side == SummarySide::Sales ? QStringLiteral("관리번호(매출)") : QStringLiteral("관리번호(매입)");
}

// The foot: side lines over its first 74 units, the empty closing row, the
// thick rule closing the frame, the management number and the paper line.
ReportBand FootBand(SummarySide side, bool continuation) {
  ReportBand band = Band("pageFooter", kFooterBand);
  // The side lines stop at 74 and the thick rule at 73 closes the frame. Everything below it lies
  // outside the frame.
  band.items.append(InkLine(InkLineRow::V, 0, 0, 74, Qt::black, kInk, kThick));
  band.items.append(InkLine(InkLineRow::V, kWidth, 0, 74, Qt::black, kInk, kThick));
  band.items.append(InkLine(InkLineRow::H, 0, 73, kWidth, Qt::black, kInk, kThick));
  AddBoxes(band, kFootBoxes);
  AddTexts(band, kFootTexts);
  // The management label's text is fixed per side here, so nothing fills it later.
  const SheetLabel management{"HRbtmLab", 9, 88, 118, 17, 12, true, false, L, false, LabelRule::AsIs, 0, nullptr};
  ReportItem label = SheetDataLabel(management);
  label.text = ManagementNumberText(side);
  // On continuation sheets the label keeps the ink SheetDataLabel leaves on it.
  if (!continuation) label.ink = kInk;  // the first sheets print it as part of the form
  band.items.append(label);
  // Only continuation sheets get a PageNo label, filled per page by SummaryTablePages, and the
  // two-line remark. Its second line sits at y 46, under the first at 29.
  if (continuation) {
    band.items.append(
        SheetDataLabel({"PageNo", 609, 23, 66, 14, 10, false, false, C, false, LabelRule::AsIs, 0, nullptr}));
    ReportItem remark =
        SheetDataLabel({"aHRL02", 24, 29, 528, 14, 10, false, false, L, false, LabelRule::AsIs, 0, nullptr});
    remark.text =
        side == SummarySide::Sales
            ? QStringLiteral("비고 :  이 서식은 매출처가 10개 이상으로서 매출처별세금계산서합계표(갑)을 초과하는 ")
            : QStringLiteral("비고 :  이 서식은 매입처가 10개 이상으로서 매입처별세금계산서합계표(갑)을 초과하는 ");
    band.items.append(remark);
    const SheetText rest[] = {{"경우에 사용합니다.", 65, 46, 151, 14, 10, false, L, nullptr}};
    AddTexts(band, rest);
  } else {
    // The first sheet's page number is fixed text, because it is always page 1.
    const SheetText page[] = {{"  (  1  )쪽", 609, 21, 66, 14, 10, false, L, nullptr}};
    AddTexts(band, page);
  }
  return band;
}

// ---- the first sheets' title band ----------------------------------------------------------

// Section 1 (submitter): the grid's columns and, per side, its rows and the
// tops of the values in them.
constexpr std::array<double, 5> kSection1X{5, 129, 301, 420, 686};

// Per side: each row's top and bottom, the top of the value labels in each row, and the y of the
// "2." caption that follows section 1.
struct Section1 {
  std::array<double, 3> rowTop;
  std::array<double, 3> rowBottom;
  std::array<double, 3> valueTop;
  double section2CaptionTop;
};
// Sales rows are 33 units tall, and purchase rows 50. Each row starts one unit above the previous
// row's bottom, so the rules coincide.
const Section1 kSalesSection1{{144, 176, 208}, {177, 209, 241}, {151, 183, 215}, 274};
const Section1 kPurchaseSection1{{144, 193, 242}, {194, 243, 292}, {164, 209, 258}, 324};

// Section 2 (totals): columns, the header's captions, the rows.
constexpr std::array<double, 6> kSection2X{5, 106, 175, 226, 464, 686};
constexpr std::array<double, kSupplyDigitBoxes> kTotalSupplyX{231, 246, 267, 282, 297, 316, 332,
                                                              347, 367, 382, 397, 418, 433, 448};
constexpr std::array<double, kTaxDigitBoxes> kTotalTaxX{468, 489, 504, 519, 538, 554, 569,
                                                        589, 604, 619, 640, 655, 670};
constexpr std::array<double, 8> kTotalMarks{262, 412, 312, 365, 484, 634, 534, 586};

struct Section2Row {
  const char* caption1;
  const char* caption2;  // second line, or nullptr
  const char* prefix;    // "HT", "HC", "HP": counts HxtNo … and digits HxA, HxB
  const char* partners;  // label names
  const char* documents;
};
const Section2Row kTotalRow{"합        계", nullptr, "HT", "HRtNo", "HRtcnt"};
const Section2Row kBusinessRow{"사업자등록", "번호발행분", "HC", "HRcNo", "HRccnt"};
const Section2Row kResidentRow{"주 민 등 록", "번호발행분", "HP", "HRpNo", "HRpcnt"};

void AddSection1(ReportBand& band, const Section1& s, bool sales) {
  // Three rows by four columns of boxes. Columns after the first start one unit left and are one
  // unit wider to share the left edge. For example, column 1 spans 128 to 301 (width 173).
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      band.items.append(InkRect(kSection1X[col] - (col > 0 ? 1 : 0), s.rowTop[row],
                                kSection1X[col + 1] - kSection1X[col] + (col > 0 ? 1 : 0),
                                s.rowBottom[row] - s.rowTop[row], 1, Qt::black, kInk));
  // The captions go in columns 0 and 2, and the values in columns 1 and 3.
  const char* captions[3][2] = {{"사업자등록번호", "상 호 (법인명)"},
                                {"성  명  (대표자)", "사업장소재지"},
                                {"거   래   기   간", "작  성  일  자"}};
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 2; ++c) {
      const double x = kSection1X[c * 2], x2 = kSection1X[c * 2 + 1];
      const SheetText t{captions[row][c], x, s.valueTop[row] + 2, x2 - x, 14, 10, false, C, nullptr};
      AddTexts(band, std::span<const SheetText>(&t, 1));
    }
  }
  // Values in column 1 are inset 3 units on each side, and values in column 3 are inset 4.
  const double v1 = kSection1X[1] + 3, w1 = kSection1X[2] - kSection1X[1] - 6;
  const double v2 = kSection1X[3] + 4, w2 = kSection1X[4] - kSection1X[3] - 8;
  // The address wraps onto two lines inside its row.
  const double addrTop = sales ? s.rowTop[1] + 3 : s.valueTop[1] - 6;
  const double addrHeight = sales ? 29 : 32;
  // clang-format off
  const SheetLabel labels[] = {
      {"aSaNo",   v1, s.valueTop[0], w1, 18, 13, false, false, C, false, LabelRule::AsIs, 0, kGulim},
      {"aSangho", v2, s.valueTop[0], w2, 18, 13, false, false, L, false, LabelRule::AsIs, 0, kGulim},
      {"aName",   v1, s.valueTop[1], w1, 18, 12, false, false, C, false, LabelRule::AsIs, 0, kGulim},
      {"aAddr",   v2, addrTop,       w2, addrHeight, 9, false, false, L, true, LabelRule::Fit, 44, kGulim},
      {"feDay",   v1, s.valueTop[2],     w1, 16,  9, false, false, C, false, LabelRule::AsIs, 0, kGulim},
      {"PrtDay",  v2, s.valueTop[2],     w2, 16,  9, false, false, C, false, LabelRule::AsIs, 0, kGulim},
  };
  // clang-format on
  AddSheetLabels(band, labels);
  // The period "yyyy.mm.dd ~ yyyy.mm.dd" fits its cell at its size; as a
  // number it is never cut.
  ReportItem* period = band.item(QStringLiteral("feDay"));
  period->shrinkToFit = false;
  period->number = true;
}

// One totals row of section 2 from rowTop to rowBottom, its values at
// countTop (counts) and digitTop (digit boxes).
void AddSection2Row(ReportBand& band, const Section2Row& r, double rowTop, double rowBottom, double countTop,
                    double digitTop) {
  // The same shared-edge boxes as section 1, over the five columns of kSection2X.
  for (int col = 0; col < 5; ++col)
    band.items.append(InkRect(kSection2X[col] - (col > 0 ? 1 : 0), rowTop,
                              kSection2X[col + 1] - kSection2X[col] + (col > 0 ? 1 : 0), rowBottom - rowTop, 1,
                              Qt::black, kInk));
  // Two-line captions sit at mid - 15 and mid + 1, and a single line at mid - 7, which centres a
  // 14-high text. For example, the sales total row from 339 to 379 has mid 359, so its caption is
  // at 352.
  const double mid = (rowTop + rowBottom) / 2;
  const double w0 = kSection2X[1] - kSection2X[0];
  if (r.caption2) {
    const SheetText t[] = {{r.caption1, kSection2X[0], mid - 15, w0, 14, 10, false, C, nullptr},
                           {r.caption2, kSection2X[0], mid + 1, w0, 14, 10, false, C, nullptr}};
    AddTexts(band, t);
  } else {
    const SheetText t{r.caption1, kSection2X[0], mid - 7, w0, 14, 10, false, C, nullptr};
    AddTexts(band, std::span<const SheetText>(&t, 1));
  }
  // Zero counts print blank, like the per-partner CNT.
  band.items.append(SheetDataLabel(
      {r.partners, 110, countTop, 50, 17, 9, false, true, R, false, LabelRule::BlankIfZero, 0, nullptr}));
  band.items.append(SheetDataLabel(
      {r.documents, 177, countTop, 41, 17, 9, false, true, R, false, LabelRule::BlankIfZero, 0, nullptr}));
  // Prefixes such as "HTa" and "HTb" give the labels HTa1 to HTa14 and HTb1 to HTb13 that
  // FillCount writes.
  AddDigitLabels(band, QString::fromLatin1(r.prefix) + QLatin1Char('a'), kTotalSupplyX, digitTop, 12, 17, 9, true);
  AddDigitLabels(band, QString::fromLatin1(r.prefix) + QLatin1Char('b'), kTotalTaxX, digitTop, 12, 17, 9, true);
  // The short digit-group rules start 2 units above the digits.
  AddColumnRules(band, kTotalMarks, digitTop - 2, 18, Qt::black, kInk);
}

// Section 2's header row from top to bottom; the amount captions at
// captionTop, the digit-group captions at groupTop.
void AddSection2Header(ReportBand& band, bool sales, double top, double bottom, double captionTop, double groupTop) {
  for (int col = 0; col < 5; ++col)
    band.items.append(InkRect(kSection2X[col] - (col > 0 ? 1 : 0), top,
                              kSection2X[col + 1] - kSection2X[col] + (col > 0 ? 1 : 0), bottom - top, 1, Qt::black,
                              kInk));
  // The horizontal rule between the amount captions and the group captions spans both amount
  // columns. On the sales sheet it lies at (295 + 320 + 14) / 2 = 314.5.
  band.items.append(InkLine(InkLineRow::H, kSection2X[3], (captionTop + groupTop + 14) / 2,
                            kSection2X[5] - kSection2X[3], Qt::black, kInk, 1));
  // The other captions are centred on the header row, 7 units above its middle.
  const double mid = (top + bottom) / 2 - 7;
  const SheetText texts[] = {
      {"구       분", kSection2X[0], mid, kSection2X[1] - kSection2X[0], 14, 10, false, C, nullptr},
      // The purchase sheet counts purchase partners.
      {sales ? "매출처수" : "매입처수", kSection2X[1], mid, kSection2X[2] - kSection2X[1], 14, 10, false, C, nullptr},
      {"매수", kSection2X[2], mid, kSection2X[3] - kSection2X[2], 14, 10, false, C, nullptr},
      {"공     급     가     액", kSection2X[3], captionTop, kSection2X[4] - kSection2X[3], 14, 10, false, C, nullptr},
      {"조       십억      백만      천       일", kSection2X[3], groupTop, kSection2X[4] - kSection2X[3], 14, 10,
       false, C, nullptr},
      {"세                 액", kSection2X[4], captionTop, kSection2X[5] - kSection2X[4], 14, 10, false, C, nullptr},
      {"조       십억      백만      천       일", kSection2X[4], groupTop, kSection2X[5] - kSection2X[4], 14, 10,
       false, C, nullptr},
  };
  AddTexts(band, texts);
}

// The sales sheet has three totals rows (total, business number, resident number). The purchase
// sheet has only the total row, in taller rows placed lower to follow its taller section 1.
ReportBand FirstSheetTitleBand(SummarySide side) {
  const bool sales = side == SummarySide::Sales;
  ReportBand band = Band("title", kTitleBand);
  // The frame's top rule is at y 20, below the form number line.
  AddOpenFrame(band, 20);
  const SheetText texts[] = {
      {sales ? "[별지 제20호의2 서식(1)]" : "[별지 제20호의3 서식(1)]", 3, 5, 156, 14, 10, false, L, nullptr},
      {"(앞쪽)", 638, 5, 50, 14, 10, false, L, nullptr},
      {sales ? "매출처별 세금계산서 합계표(갑)" : "매입처별 세금계산서 합계표(갑)", 169, 34, 332, 22, 16, true, C,
       kGulim},
      {"1. 제출자인적사항", 10, 128, 200, 14, 10, true, L, nullptr},
      {sales ? "2. 매출세금계산서 총합계" : "2. 매입세금계산서 총합계", 10,
       sales ? kSalesSection1.section2CaptionTop : kPurchaseSection1.section2CaptionTop, 250, 14, 10, true, L, nullptr},
      {sales ? "3. 매출처별 명세(합계금액으로 기재)" : "3. 매입처별 명세(합계금액으로 기재)", 8, 488, 300, 14, 10, true,
       L, nullptr},
  };
  AddTexts(band, texts);
  // TopLabel stays empty here. SummaryTablePages writes the period line into it.
  band.items.append(
      SheetDataLabel({"TopLabel", 201, 60, 250, 22, 14, true, false, C, false, LabelRule::AsIs, 0, kGulim}));
  AddSection1(band, sales ? kSalesSection1 : kPurchaseSection1, sales);
  if (sales) {
    AddSection2Header(band, true, 290, 340, 295, 320);
    AddSection2Row(band, kTotalRow, 339, 379, 360, 360);
    AddSection2Row(band, kBusinessRow, 378, 418, 399, 399);
    AddSection2Row(band, kResidentRow, 417, 457, 438, 438);
  } else {
    AddSection2Header(band, false, 341, 396, 351, 375);
    AddSection2Row(band, kTotalRow, 395, 450, 422, 429);
  }
  return band;
}

// ---- the continuation sheet's page header ---------------------------------------------------

ReportBand ContinuationHeaderBand(SummarySide side) {
  ReportBand band = Band("pageHeader", kContinuationHeaderBand);
  // The continuation frame starts higher, at y 10, and only the submitter's business number is
  // repeated.
  AddOpenFrame(band, 10);
  ReportItem title =
      SheetDataLabel({"TitlLabel", 169, 34, 332, 22, 16, true, false, C, false, LabelRule::AsIs, 0, kGulim});
  title.text = side == SummarySide::Sales ? QStringLiteral("매출처별 세금계산서 합계표(을)")
                                          : QStringLiteral("매입처별 세금계산서 합계표(을)");
  band.items.append(title);
  band.items.append(
      SheetDataLabel({"TopLabel", 201, 60, 250, 22, 14, true, false, C, false, LabelRule::AsIs, 0, kGulim}));
  const SheetBox boxes[] = {{359, 483, 155, 188, 1}, {482, 686, 155, 188, 1}};
  AddBoxes(band, boxes);
  const SheetText caption{"사업자등록번호", 359, 166, 124, 14, 10, false, C, nullptr};
  AddTexts(band, std::span<const SheetText>(&caption, 1));
  band.items.append(
      SheetDataLabel({"aSaNo", 501, 164, 167, 18, 13, false, false, C, false, LabelRule::AsIs, 0, kGulim}));
  return band;
}

// A page with the sheet margins, offsets in tenths of a millimetre and no bands yet.
ReportForm SheetPage(const QString& name) { return MakeForm(name, kSheetMargins, OffsetUnit::TenthMm, {}); }

QString SheetName(SummarySide side, bool continuation) {
  const QString base = side == SummarySide::Sales ? QStringLiteral("매출처별 세금계산서 합계표")
                                                  : QStringLiteral("매입처별 세금계산서 합계표");
  // The name also serves as the page name in SummaryTablePages.
  return base + (continuation ? QStringLiteral("(을)") : QStringLiteral("(갑)"));
}

// Fills a detail band from a numbered row.
void FillDetail(ReportBand& band, const SummaryRow& r) {
  // The serial from NumberRowsForPrint. Unlike the counts it is never zero for a kept row.
  band.setLabel(QStringLiteral("GCD"), QString::number(r.gcd));
  band.setLabel(QStringLiteral("NBSINSNO"), r.nbsinsno);
  band.setLabel(QStringLiteral("NSANGHO"), r.nsangho);
  band.setLabel(QStringLiteral("CNT"), QString::number(r.cnt));
  SetDigits(band, QStringLiteral("a"), r.cost, kSupplyDigitBoxes);
  SetDigits(band, QStringLiteral("b"), r.vat, kTaxDigitBoxes);
}

void FillCount(ReportBand& band, const Section2Row& row, const SummaryCount& c) {
  // Writes the two counts and both amounts into one totals row, using the labels named by the
  // row's table entry.
  band.setLabel(QString::fromLatin1(row.partners), CountText(c.partners));
  band.setLabel(QString::fromLatin1(row.documents), CountText(c.documents));
  SetDigits(band, QString::fromLatin1(row.prefix) + QLatin1Char('a'), c.amount, kSupplyDigitBoxes);
  SetDigits(band, QString::fromLatin1(row.prefix) + QLatin1Char('b'), c.tax, kTaxDigitBoxes);
}

}  // namespace

// Renumbers rows in place. A row whose gcd is the side's printed code gets the next serial from 1,
// and every other row gets 0 and is left out. For example, gcd codes [printed, other, printed]
// become 1, 0, 2, and two rows are returned. The caller's vector is changed as well.
QVector<SummaryRow> NumberRowsForPrint(QVector<SummaryRow>& rows, SummarySide side) {
  const int printed = side == SummarySide::Sales ? kSalesGcd : kPurchaseGcd;
  QVector<SummaryRow> kept;
  int next = 0;
  for (SummaryRow& r : rows) {
    r.gcd = r.gcd == printed ? ++next : 0;
    if (r.gcd != 0) kept.append(r);
  }
  return kept;
}

SummaryPrint MakeSummaryPrint(const SummaryFigures& figures, QVector<SummaryRow> rows, SummarySide side,
                              const SummarySubmitter& submitter, bool continuationOnly) {
  // Sales takes the combined total and the business and resident totals. Purchase takes only its
  // total and leaves those two at their defaults, since its sheet has no rows for them.
  SummaryPrint p;
  p.period = figures.period;
  p.submitter = submitter;
  p.side = side;
  p.continuationOnly = continuationOnly;
  if (side == SummarySide::Sales) {
    p.total = figures.salesTotal();
    p.business = figures.business;
    p.resident = figures.resident;
  } else {
    p.total = figures.purchases;
  }
  // rows is this function's own parameter copy, so the renumbering does not touch the caller's
  // vector.
  p.rows = NumberRowsForPrint(rows, side);
  return p;
}

QStringList SummaryDigitBoxes(const Money& value, int boxes) {
  QStringList out;
  // Zero prints as all empty boxes.
  if (value.isZero()) {
    for (int i = 0; i < boxes; ++i) out << QString();
    return out;
  }
  const QString plain = value.toWonText();
  // A value with more characters than boxes prints as a row of "#" rather than losing its high
  // digits.
  if (plain.size() > boxes) {
    for (int i = 0; i < boxes; ++i) out << QStringLiteral("#");
    return out;
  }
  // Units first: 12345 in 14 boxes gives "5", "4", "3", "2", "1" and then nine empty strings.
  for (int i = 0; i < boxes; ++i) out << (i < plain.size() ? QString(plain.at(plain.size() - 1 - i)) : QString());
  return out;
}

QString SummaryWritingDate(const QString& date) {
  // The pattern needs exactly yyyy.mm.dd after trimming. For example, "2024.03.14" becomes "2024년
  // 03월 14일", keeping the leading zeros.
  static const QRegularExpression re(QStringLiteral("^([0-9]{4})\\.([0-9]{2})\\.([0-9]{2})$"));
  const auto m = re.match(date.trimmed());
  // Input that does not match is returned as given, untrimmed.
  if (!m.hasMatch()) return date;
  return m.captured(1) + QStringLiteral("년 ") + m.captured(2) + QStringLiteral("월 ") + m.captured(3) +
         QStringLiteral("일");
}

ReportForm SummaryFirstSheet(SummarySide side) {
  ReportForm form = SheetPage(SheetName(side, false));
  // The band order matters: SummaryTablePages reads them by index as title, column header, detail
  // and foot.
  form.bands = {FirstSheetTitleBand(side), ColumnHeaderBand(), DetailBand(), FootBand(side, false)};
  return form;
}

ReportForm SummaryContinuationSheet(SummarySide side) {
  ReportForm form = SheetPage(SheetName(side, true));
  // The same order, with the page header in place of the title.
  form.bands = {ContinuationHeaderBand(side), ColumnHeaderBand(), DetailBand(), FootBand(side, true)};
  return form;
}

QVector<ReportForm> SummaryTablePages(const SummaryPrint& print) {
  QVector<ReportForm> pages;
  const int n = int(print.rows.size());
  // No partner rows means no pages at all, not even the first sheet with its totals.
  if (n == 0) return pages;
  const QString periodLine = SummaryPeriodLine(print.period);
  QHash<int, const SummaryRow*> bySerial;
  // Rows are keyed by serial. A serial without a row makes rowOf return null, and that detail row
  // stays empty.
  for (const SummaryRow& r : print.rows) bySerial.insert(r.gcd, &r);
  const auto rowOf = [&bySerial](int serial) { return bySerial.value(serial, nullptr); };

  if (!print.continuationOnly) {
    const ReportForm sheet = SummaryFirstSheet(print.side);
    BandReportLayout layout;
    // A fresh page with the sheet's name. The bands go into the layout's slots instead of the
    // page.
    layout.page = SheetPage(sheet.name);
    layout.title = sheet.bands.at(0);
    layout.columnHeader = sheet.bands.at(1);
    layout.detail = sheet.bands.at(2);
    layout.pageFooter = sheet.bands.at(3);
    ReportBand& title = layout.title;
    // The fixed labels are filled once in the layout's title band, before composing.
    title.setLabel(QStringLiteral("TopLabel"), periodLine);
    title.setLabel(QStringLiteral("aSaNo"), print.submitter.saNo);
    title.setLabel(QStringLiteral("aSangho"), print.submitter.sangho);
    title.setLabel(QStringLiteral("aName"), print.submitter.name);
    title.setLabel(QStringLiteral("aAddr"), print.submitter.addr);
    title.setLabel(QStringLiteral("feDay"), print.period.firstDay + QStringLiteral(" ~ ") + print.period.lastDay);
    title.setLabel(QStringLiteral("PrtDay"), SummaryWritingDate(print.submitter.date));
    FillCount(title, kTotalRow, print.total);
    if (print.side == SummarySide::Sales) {
      FillCount(title, kBusinessRow, print.business);
      FillCount(title, kResidentRow, print.resident);
    }
    // Exactly 10 rows for serials 1 to 10. With fewer partners the remaining rows print empty.
    pages += ComposeBandReport(layout, kFirstSheetRows, [&](ReportBand& band, int row) {
      if (const SummaryRow* r = rowOf(row + 1)) FillDetail(band, *r);
    });
  }

  // Continuation pages take the rows after the first 10 serials.
  const int rest = n - kFirstSheetRows;
  if (rest > 0) {
    const ReportForm sheet = SummaryContinuationSheet(print.side);
    BandReportLayout layout;
    layout.page = SheetPage(sheet.name);
    layout.pageHeader = sheet.bands.at(0);
    layout.columnHeader = sheet.bands.at(1);
    layout.detail = sheet.bands.at(2);
    layout.pageFooter = sheet.bands.at(3);
    layout.pageHeader.setLabel(QStringLiteral("TopLabel"), periodLine);
    layout.pageHeader.setLabel(QStringLiteral("aSaNo"), print.submitter.saNo);
    // Whole pages of 20 rows, empty rows after the last partner.
    const int detailRows = (rest + kContinuationRows - 1) / kContinuationRows * kContinuationRows;
    pages += ComposeBandReport(
        layout, detailRows,
        [&](ReportBand& band, int row) {
          // Continuation row 0 is serial 11.
          if (const SummaryRow* r = rowOf(kFirstSheetRows + 1 + row)) FillDetail(band, *r);
        },
        [](ReportBand& band, int page, int) {
          // The first sheet is page 1.
          band.setLabel(QStringLiteral("PageNo"), QStringLiteral("(   %1   ) 쪽").arg(page + 2));
        });
  }
  return pages;
}
