#include "printing/statement_form.h"

#include <array>
#include <span>

#include "common/format.h"
#include "documents/amounts.h"
#include "printing/form_tables.h"

namespace {

using namespace form_shorthand;

// clang-format off

// ==== the statement forms (two-copy and single-copy) =================================

constexpr PageMargins kStatementMargins{19.5, 5.0, 18.0, 12.0};    // top, bottom, left, right (mm)
constexpr PageMargins kStatement30Margins{29.0, 8.0, 15.0, 15.0};
constexpr double kStatementWidth = 681;
constexpr double kCopy1Height = 512;
constexpr double kCopy1PreprintedHeight = 524;
constexpr double kCopy2Height = 491;
constexpr double kStatement30Height = 919;

// ---- data labels of both copies (both copies at the same positions) ----------------
//  name copy 1 / copy 2        left  top  width height top2  pt  bold  align wrap  rule fit
const CopyLabelRow kStatementLabels[] = {
    {"NumberA", "NumberB",        47,  36,  54, 14,   36,  10, false, C, false, Zero, 0},
    {"aLDate", "bLDate",         498,  38, 156, 13,   38,   9, false, C, false, AsIs, 0},
    {"aSaNo", "bSaNo",            92,  63, 235, 17,   63,  12, true,  C, false, AsIs, 0},
    {"aSangho", "bSangho",        85,  88, 125, 24,   88,   9, true,  L, true,  Fit, 18},
    {"aName", "bName",           249,  90,  93, 24,   90,   8, false, L, true,  Rep, 0},
    {"aAddr", "bAddr",            84, 117, 258, 24,  117,   8, false, L, true,  Fit, 42},
    {"aUpTea", "bUpTea",          84, 146, 110, 24,  146,   8, false, L, true,  Fit, 20},
    {"aUpJong", "bUpJong",       228, 146, 110, 24,  146,   8, false, L, true,  Fit, 20},
    {"aSaNob", "bSaNob",         431,  63, 235, 17,   63,  12, true,  C, false, AsIs, 0},
    {"aSanghob", "bSanghob",     424,  88, 125, 24,   88,   9, true,  L, true,  Fit, 18},
    {"aNameb", "bNameb",         588,  90,  93, 24,   90,   8, false, L, true,  Rep, 0},
    {"aAddrb", "bAddrb",         423, 117, 258, 24,  117,   8, false, L, true,  Fit, 42},
    {"aUpTeab", "bUpTeab",       423, 146, 110, 24,  146,   8, false, L, true,  Fit, 20},
    {"aUpJongb", "bUpJongb",     567, 146, 110, 24,  146,   8, false, L, true,  Fit, 20},
};

// The single-copy form carries the first copy's labels; these sit elsewhere.
struct LabelTop {
  const char* name;
  double top;
};
const LabelTop kStatement30Tops[] = {
    {"aSaNo", 60}, {"aSaNob", 60}, {"aSangho", 90}, {"aName", 90}, {"aSanghob", 90}, {"aNameb", 90},
};

// ---- line rows ---------------------------------------------------------------------
constexpr std::array<double, 12> kPageLineTops{194, 216, 237, 260, 282, 304, 327, 349, 371, 393, 414, 436};
constexpr std::array<double, 30> k30LineTops{194, 216, 237, 260, 282, 304, 327, 349, 371, 393, 414, 436, 458, 479,
                                             501, 523, 545, 567, 589, 611, 634, 656, 678, 699, 721, 743, 766, 788,
                                             810, 832};
constexpr double kLineHeight = 13;
constexpr LineRows kPageLineRows{kPageLineTops, kLineHeight, 8, RowNumber::TwoDigits};
constexpr LineRows k30LineRows{k30LineTops, kLineHeight, 8, RowNumber::TwoDigits};

//  stem (aDy01, bDy01, …) content    left width align rule fit
const LineColumnRow<LineField> kStatementColumns[] = {
    {"Dy",   LineField::Date,         0,  49, C, AsIs, 0},   // the line date text
    {"Name", LineField::Item,        51, 171, L, Fit, 29},
    {"Stan", LineField::Standard,   227, 111, L, Fit, 19},
    {"Unit", LineField::Unit,       342,  26, C, AsIs, 0},
    {"No",   LineField::Quantity,   371,  46, R, Zero, 0},
    {"Cost", LineField::UnitPrice,  422,  59, R, Zero, 0},
    {"Mny",  LineField::Supply,     487,  75, R, Zero, 0},
    {"Vat",  LineField::Tax,        567,  59, R, Zero, 0},
    {"Etc",  LineField::Remark,     630,  46, L, Fit, 9},
};

// ---- totals: 미수금, 금액, 세액, 합계 (9 pt, right, zero blank) ---------------------
struct TotalColumn {
  const char* stem;  // aMisum, bMisum
  double left, width;
};
const TotalColumn kTotalColumns[] = {
    {"Misum",  52,  99},
    {"Totmy", 190,  94},
    {"Vatmy", 326,  91},
    {"Summy", 457, 103},
};
constexpr double kPageTotalsTop = 461;
constexpr double k30TotalsTop = 855;
// The totals row of the form ink (24 units high) around them.
constexpr double kPageTotalsRow = 454;
constexpr double k30TotalsRow = 850;

// The message line and the credit line of the first copy.
//                                   left  top  width height
constexpr double kPageMessage[] =  {   3, 489, 446, 13};
constexpr double kPageCredit[] =   { 565, 483, 114, 11};
constexpr double k30Message[] =    {   3, 886, 446, 13};
constexpr double k30Credit[] =     { 562, 879, 114, 11};

// ---- form ink of a copy -------------------------------------------------------------
// The copy's frame runs from 56 to the foot of the totals row; the party
// blocks fill 56 to 172, the line headings 172 to 190, the lines follow
// down to the totals row (24 units high). Texts and rules of the head are
// the same on both statement forms; the lines and totals follow each
// form's rows.
constexpr double kFrameLeft = 1, kFrameTop = 56, kFrameWidth = 679;
constexpr double kHeadingTop = 172;
constexpr double kTotalsRowHeight = 24;

const char* const kStatementTitle = "거  래  명  세  표";
const char* const kReceiverCopyName = "(공급받는자 보관용)";
const char* const kSupplierCopyName = "(공급자 보관용)";

//  text                      left  top  width height  pt  bold  align vertical
const InkTextRow kStatementTitleInk[] = {
    {kStatementTitle,          158,   4, 301, 26,  17, true,  C, false},
    {"No.",                     18,  36,  28, 14,  10, false, R, false},
};
// The copy's name, where the single-copy form has its label TilteLabel.
constexpr double kCopyNameBox[] = {247, 34, 123, 13};

const InkTextRow kStatementHeadInk[] = {
    // supplier block
    {" 공   급   자",             1,  56,  18, 116,  10, true,  C, true},
    {"등록번호",                  19,  64,  63, 14,   9, false, C, false},
    {"상      호",                19,  93,  63, 14,   9, false, C, false},
    {"대 표",                    210,  93,  37, 14,   9, false, C, false},
    {"주      소",                19, 122,  63, 14,   9, false, C, false},
    {"업      태",                19, 151,  63, 14,   9, false, C, false},
    {"종 목",                    195, 151,  31, 14,   9, false, C, false},
    // receiver block
    {" 공 급 받 는 자",          342,  56,  18, 116,  10, true,  C, true},
    {"등록번호",                 360,  64,  61, 14,   9, false, C, false},
    {"상      호",               360,  93,  61, 14,   9, false, C, false},
    {"대 표",                    549,  93,  37, 14,   9, false, C, false},
    {"주      소",               360, 122,  61, 14,   9, false, C, false},
    {"업      태",               360, 151,  61, 14,   9, false, C, false},
    {"종 목",                    534, 151,  31, 14,   9, false, C, false},
    // line headings
    {"날 짜",                      1, 175,  49, 13,   8, false, C, false},
    {"품         목",             50, 175, 175, 13,   8, false, C, false},
    {"규      격",               225, 175, 115, 13,   8, false, C, false},
    {"단위",                     340, 175,  30, 13,   8, false, C, false},
    {"수 량",                    370, 175,  50, 13,   8, false, C, false},
    {"단  가",                   420, 175,  64, 13,   8, false, C, false},
    {"공급가액",                 484, 175,  81, 13,   8, false, C, false},
    {"세 액",                    565, 175,  63, 13,   8, false, C, false},
    {"비 고",                    628, 175,  52, 13,   8, false, C, false},
};

// Rules of the head (1 unit).
//  direction left  top  length
const InkLineRow kStatementHeadLines[] = {
    // supplier block: side heading, captions, 대표 and 종목 cells
    {V,  19,  56, 116}, {V,  82,  56, 116},
    {H,  19,  85, 323}, {H,  19, 114, 323}, {H,  19, 143, 323},
    {V, 210,  85,  29}, {V, 247,  85,  29}, {V, 195, 143,  29}, {V, 226, 143,  29},
    {V, 342,  56, 116},
    // receiver block
    {V, 360,  56, 116}, {V, 421,  56, 116},
    {H, 360,  85, 320}, {H, 360, 114, 320}, {H, 360, 143, 320},
    {V, 549,  85,  29}, {V, 586,  85,  29}, {V, 534, 143,  29}, {V, 565, 143,  29},
    // line headings
    {H,   1, 172, 679}, {H,   1, 190, 679},
};
// The column rules of the lines, from the headings to the totals row.
const double kColumnRules[] = {50, 225, 340, 370, 420, 484, 565, 628};

// The header cells the single-copy form fills with its tint (left, top,
// width, height).
struct Cell {
  double left, top, width, height;
};
const Cell kHeadCells[] = {
    {  1,  56,  81, 116},   // supplier side heading and captions
    {210,  85,  37,  29},   // 대표
    {195, 143,  31,  29},   // 종목
    {342,  56,  79, 116},   // receiver side heading and captions
    {549,  85,  37,  29},
    {534, 143,  31,  29},
    {  1, 172, 679,  18},   // line headings
};

// The totals row, relative to its top.
//  text                         left  dy  width height  pt  bold  align vertical
const InkTextRow kTotalsInk[] = {
    {"미수금",                     1,   6,  49, 14,   9, false, C, false},
    {"금액",                     153,   6,  35, 14,   9, false, C, false},
    {"세액",                     286,   6,  38, 14,   9, false, C, false},
    {"합계",                     419,   6,  36, 14,   9, false, C, false},
    {"인수자           (인)",    562,   6, 118, 14,   9, false, C, false},
};
const double kTotalsRules[] = {50, 153, 188, 286, 324, 419, 455, 562};
const Cell kTotalsCells[] = {
    {  1, 0, 49, 24}, {153, 0, 35, 24}, {286, 0, 38, 24}, {419, 0, 36, 24},
};

// ==== the simple receipt ===========================================================

constexpr PageMargins kReceiptMargins{35, 10, 10, 10};
constexpr double kReceiptHeight = 755;
// The right copy's form ink sits this far right of the left copy's.
constexpr double kReceiptCopyShift = 356;

// ---- data labels: left copy / right copy ------------------------------------------
struct ReceiptLabelRow {
  const char* name1;
  const char* name2;
  double left1, left2, top, width, height;
  double pointSize;
  bool bold;
  TextAlign align;
  bool wrap;
  LabelRule rule;
  int fit;
};
//  name left / right           left  left2 top width height pt  bold  align wrap  rule fit
const ReceiptLabelRow kReceiptLabels[] = {
    {"aLSangho", "bLSangho",    100, 457, 124, 185, 14,  10, true,  C, false, Fit, 28},
    {"aSaNo", "bSaNo",          103, 459, 150, 218, 14,  10, true,  C, false, AsIs, 0},
    {"aSangho", "bSangho",      102, 458, 178, 105, 24,   9, false, L, true,  Fit, 18},
    {"aName", "bName",          260, 616, 177,  75, 23,   8, false, L, true,  Rep, 0},
    {"aAddr", "bAddr",          102, 459, 209, 230, 25,   8, false, L, true,  Fit, 38},
    {"aUpTea", "bUpTea",        102, 459, 236,  91, 25,   8, false, L, true,  Fit, 16},
    {"aUpJong", "bUpJong",      235, 592, 236,  94, 25,   8, false, L, true,  Fit, 18},
    {"aLDate", "bLDate",         36, 393, 286,  73, 13,   9, false, C, false, AsIs, 0},
    {"aMnyMsg", "bMnyMsg",      119, 476, 285, 132, 14,  10, false, R, false, AsIs, 0},
};
//  seal left / right: left, left2, top, size
constexpr double kReceiptSeal[] = {278, 633, 161, 65};

constexpr std::array<double, 15> kReceiptLineTops{352, 373, 393, 414, 435, 456, 477, 499, 520, 540, 562, 582,
                                                  603, 625, 646};
constexpr LineRows kReceiptLineRows{kReceiptLineTops, kLineHeight, 8, RowNumber::TwoDigits};
// The left copy's columns; the right copy's stand kReceiptCopyShift right.
//  stem (aName01, bName01, …) content left width align rule fit
const LineColumnRow<LineField> kReceiptColumns[] = {
    {"Name", LineField::Item,       31, 128, L, Fit, 23},
    {"No",   LineField::Quantity,  163,  31, R, Zero, 0},
    {"Cost", LineField::UnitPrice, 198,  53, R, Zero, 0},
    {"Mny",  LineField::Supply,    257,  66, R, Zero, 0},
};
//                                     left  top  width height
constexpr double kReceiptMessage[] = {  18, 719, 321, 13};
constexpr double kReceiptCredit[] =  { 229, 697,  99, 11};

// ---- form ink of the left copy (the right copy 356 units right) -------------------
const char* const kReceiptReceiverCopy = "(공급받는자용)";
const char* const kReceiptSupplierCopy = "(공급자용)";

//  text                                           left  top  width height  pt  bold  align vertical
const InkTextRow kReceiptInk[] = {
    {" 0303-1B (95.6.26 개정)",                      28,   4, 160, 12,   8, false, L, false},
    {"영   수   증",                                 28,  32, 309, 28,  18, true,  C, false},
    {"No.",                                          28,  98,  30, 14,  10, false, L, false},
    // supplier block
    {"공",                                           28, 150,  20, 14,  10, true,  C, false},
    {"급",                                           28, 197,  20, 14,  10, true,  C, false},
    {"자",                                           28, 242,  20, 14,  10, true,  C, false},
    {"등록번호",                                     48, 151,  52, 13,   9, false, C, false},
    {"상    호",                                     48, 174,  52, 12,   8, false, C, false},
    {"(법인명)",                                     48, 188,  52, 12,   8, false, C, false},
    {"성    명",                                    207, 174,  51, 12,   8, false, C, false},
    {"(대표자)",                                    207, 188,  51, 12,   8, false, C, false},
    {"사 업 장",                                     48, 207,  52, 12,   8, false, C, false},
    {"주   소",                                      48, 220,  52, 12,   8, false, C, false},
    {"업    태",                                     48, 242,  52, 13,   8, false, C, false},
    {"업 종",                                       193, 242,  40, 13,   8, false, C, false},
    // date, total, remark
    {"작성년월일",                                   28, 267,  84, 13,   8, false, C, false},
    {"공급가액총액",                                112, 267, 142, 13,   8, false, C, false},
    {"비   고",                                     254, 267,  83, 13,   8, false, C, false},
    // the lines
    {"공        급         내         역",          28, 307, 309, 13,   9, false, C, false},
    {"품          목",                               28, 328, 133, 13,   8, false, C, false},
    {"수량",                                        161, 328,  35, 13,   8, false, C, false},
    {"단  가",                                      196, 328,  58, 13,   8, false, C, false},
    {"공급가액",                                    254, 328,  83, 13,   8, false, C, false},
    // foot
    {"부가가치세법시행규칙 제25조의 규정에 의하여",  28, 669, 309, 13,   9, false, C, false},
    {"위 금액을 정히 영수함",                        28, 684, 309, 13,   9, false, C, false},
};
// "귀하" after the customer, black on every copy.
constexpr double kReceiptGuhaBox[] = {287, 124, 40, 14};
// The copy's name under the title.
constexpr double kReceiptCopyNameBox[] = {28, 66, 309, 13};

// The copy's frame (2 units) and its rules (1 unit).
constexpr double kReceiptFrame[] = {28, 145, 309, 518};
//  direction left  top  length
const InkLineRow kReceiptRules[] = {
    {H,  28, 114, 122},   // under No.
    {H,  40, 140, 245},   // under the customer
    // supplier block
    {V,  48, 145, 118}, {V, 100, 145, 118},
    {H,  48, 170, 289}, {H,  48, 205, 289}, {H,  48, 234, 289},
    {V, 207, 170,  35}, {V, 258, 170,  35}, {V, 193, 234,  29}, {V, 233, 234,  29},
    {H,  28, 263, 309},
    // date, total, remark
    {H,  28, 281, 309}, {V, 112, 263,  40}, {V, 254, 263,  40}, {H,  28, 303, 309},
    // the lines
    {H,  28, 323, 309}, {H,  28, 346, 309},
    {V, 161, 323, 340}, {V, 196, 323, 340}, {V, 254, 323, 340},
    {H,  28, 369, 309}, {H,  28, 389, 309}, {H,  28, 410, 309}, {H,  28, 431, 309}, {H,  28, 452, 309},
    {H,  28, 473, 309}, {H,  28, 495, 309}, {H,  28, 516, 309}, {H,  28, 536, 309}, {H,  28, 558, 309},
    {H,  28, 578, 309}, {H,  28, 599, 309}, {H,  28, 621, 309}, {H,  28, 642, 309},
};

// clang-format on

// ---- building ---------------------------------------------------------------------

QString Utf8(const char* s) { return QString::fromUtf8(s); }

ReportItem Credit(const double (&box)[4]) { return CreditLabel(box[0], box[1], box[2], box[3]); }

ReportItem Message(const double (&box)[4]) {
  return DataLabel(QStringLiteral("ShangHo"), box[0], box[1], box[2], box[3], 8, false, L, false);
}

// A header cell of the single-copy form: a filled shape of the form ink.
ReportItem TintedCell(const Cell& c, double dy, const QColor& pen, const QColor& tint) {
  ReportItem it = InkRect(c.left, c.top + dy, c.width, c.height, 1, pen, 1);
  it.fill = tint;
  return it;
}

// The form ink of one statement copy: title, head, line and totals rules,
// with the lines at `tops` and the totals row at totalsTop. tint: the fill
// of the header cells (invalid: none).
void AddStatementInk(ReportBand& band, const LineRows& lines, double totalsRowTop, const QColor& ink, int mark,
                     const QColor& tint) {
  if (tint.isValid()) {
    for (const Cell& c : kHeadCells) band.items.push_back(TintedCell(c, 0, ink, tint));
    for (const Cell& c : kTotalsCells) band.items.push_back(TintedCell(c, totalsRowTop, ink, tint));
  }
  band.items.push_back(
      InkRect(kFrameLeft, kFrameTop, kFrameWidth, totalsRowTop + kTotalsRowHeight - kFrameTop, 3, ink, mark));
  AddInkTexts(band, kStatementTitleInk, 0, ink, mark);
  AddInkTexts(band, kStatementHeadInk, 0, ink, mark);
  AddInkLines(band, kStatementHeadLines, 0, ink, mark);
  AddColumnRules(band, kColumnRules, kHeadingTop, totalsRowTop - kHeadingTop, ink, mark);
  // A rule above every line but the first; the last one ends at the totals row.
  AddRowRules(band, lines.tops, kFrameLeft, kFrameWidth, ink, mark);
  band.items.push_back(InkLine(H, kFrameLeft, totalsRowTop, kFrameWidth, ink, mark));
  AddInkTexts(band, kTotalsInk, totalsRowTop, ink, mark);
  AddColumnRules(band, kTotalsRules, totalsRowTop, kTotalsRowHeight, ink, mark);
}

void AddStatementData(ReportBand& band, int copy, const LineRows& lines, double totalsTop) {
  AddCopyLabels(band, kStatementLabels, copy);
  const char* prefix = copy == 1 ? "a" : "b";
  AddLineColumns<LineField>(band, kStatementColumns, lines, prefix);
  // The line dates ("24/03/02") are numbers as the amounts are.
  MarkNumbers(band, QStringLiteral("[ab]Dy\\d\\d"));
  for (const TotalColumn& t : kTotalColumns)
    band.items.push_back(
        DataLabel(Utf8(prefix) + Utf8(t.stem), t.left, totalsTop, t.width, kLineHeight, 9, false, R, false, Zero));
}

ReportBand StatementCopyBand(int copy) {
  ReportBand band;
  band.name = copy == 1 ? QStringLiteral("band1") : QStringLiteral("band2");
  band.height = copy == 1 ? kCopy1Height : kCopy2Height;
  const QColor& ink = copy == 1 ? kNavyInk : kRedInk;
  AddStatementInk(band, kPageLineRows, kPageTotalsRow, ink, copy, QColor());
  band.items.push_back(InkText(Utf8(copy == 1 ? kReceiverCopyName : kSupplierCopyName), kCopyNameBox[0],
                               kCopyNameBox[1], kCopyNameBox[2], kCopyNameBox[3], 9, C, ink, copy));
  AddStatementData(band, copy, kPageLineRows, kPageTotalsTop);
  band.items.push_back(ImageArea(copy == 1 ? QStringLiteral("adjmge") : QStringLiteral("bdjmge"), 290, 73, 64, 64));
  if (copy == 1) {
    band.preprintedHeight = kCopy1PreprintedHeight;
    band.items.push_back(Message(kPageMessage));
    band.items.push_back(Credit(kPageCredit));
    // The cut line between the copies.
    band.items.push_back(InkLine(H, 0, kCopy1Height - 4, kStatementWidth, ink, copy, 1, Qt::DotLine));
  }
  return band;
}

// ---- filling ----------------------------------------------------------------------

void FillParties(ReportForm& form, const Document& doc, const char* prefix) {
  const QString p = Utf8(prefix);
  const std::pair<const char*, QString PartyBlock::*> fields[] = {
      {"SaNo", &PartyBlock::number},  {"Sangho", &PartyBlock::tradeName},   {"Name", &PartyBlock::representative},
      {"Addr", &PartyBlock::address}, {"UpTea", &PartyBlock::businessType}, {"UpJong", &PartyBlock::businessItem},
  };
  // The receiver's number is the resident registration number for an
  // individual receiver: the document holds whichever the editor shows.
  for (const auto& [field, member] : fields) {
    form.setLabel(p + Utf8(field), doc.supplier.*member);
    form.setLabel(p + Utf8(field) + QLatin1Char('b'), doc.receiver.*member);
  }
}

void FillTotals(ReportForm& form, const char* prefix, const Document& doc, const Money& misu, bool blank) {
  const Money values[] = {misu, doc.supplyTotal(), doc.taxTotal(), doc.grandTotal()};
  for (int i = 0; i < 4; ++i)
    form.setLabel(Utf8(prefix) + Utf8(kTotalColumns[i].stem),
                  blank ? QStringLiteral("0") : StatementTotalText(values[i]));
}

void FillLines(ReportForm& form, const Document& doc, const char* prefix, int start, int count) {
  FillLineColumns<LineField>(
      form, kStatementColumns, prefix, count, RowNumber::TwoDigits, [&](int row, const LineColumnRow<LineField>& c) {
        const int at = start + row;
        if (at >= doc.lineCount()) return QString();
        const DocumentLine& line = doc.line(at);
        return c.field == LineField::Date ? StatementLineDate(doc.date, line.date) : line.text(c.field);
      });
}

QString NameWith(const QString& form, const Document& doc) {
  QString name = form;
  if (!doc.date.trimmed().isEmpty()) name += QLatin1Char(' ') + doc.date.trimmed();
  const QString partner = doc.partnerBlock().tradeName.trimmed();
  if (!partner.isEmpty()) name += QLatin1Char(' ') + partner;
  return name;
}

}  // namespace

// ---- the forms --------------------------------------------------------------------

ReportForm StatementForm() {
  return MakeForm(QStringLiteral("거래명세표"), kStatementMargins, OffsetUnit::TenthMm,
                  {StatementCopyBand(1), StatementCopyBand(2)});
}

ReportForm Statement30Form(StatementCopy copy) {
  const bool receiver = copy == StatementCopy::Receiver;
  const QColor ink = receiver ? kNavyInk : kRedInk;
  const QColor tint = receiver ? QColor(243, 247, 252) : QColor(255, 238, 242);
  ReportBand band;
  band.name = QStringLiteral("band1");
  band.height = kStatement30Height;
  AddStatementInk(band, k30LineRows, k30TotalsRow, ink, 1, tint);
  // The copy's name is a label of the form ink, filled at print time.
  ReportItem title =
      InkText(QString(), kCopyNameBox[0], kCopyNameBox[1], kCopyNameBox[2], kCopyNameBox[3], 9, C, ink, 1);
  title.name = QStringLiteral("TilteLabel");
  band.items.push_back(title);
  AddStatementData(band, 1, k30LineRows, k30TotalsTop);
  for (const LabelTop& t : kStatement30Tops) band.item(Utf8(t.name))->top = t.top;
  band.items.push_back(ImageArea(QStringLiteral("djmage"), 290, 73, 64, 64));
  band.items.push_back(Message(k30Message));
  band.items.push_back(Credit(k30Credit));

  return MakeForm(QStringLiteral("거래명세표"), kStatement30Margins, OffsetUnit::TenthMm, {band});
}

ReportForm ReceiptForm() {
  ReportBand band;
  band.name = QStringLiteral("band1");
  band.height = kReceiptHeight;
  for (int copy = 1; copy <= 2; ++copy) {
    const QColor& ink = copy == 1 ? kNavyInk : kRedInk;
    const double dx = copy == 1 ? 0 : kReceiptCopyShift;
    band.items.push_back(
        InkRect(kReceiptFrame[0] + dx, kReceiptFrame[1], kReceiptFrame[2], kReceiptFrame[3], 3, ink, copy));
    AddInkLines(band, kReceiptRules, 0, ink, copy, dx);
    AddInkTexts(band, kReceiptInk, 0, ink, copy, dx);
    band.items.push_back(InkText(Utf8(copy == 1 ? kReceiptReceiverCopy : kReceiptSupplierCopy),
                                 kReceiptCopyNameBox[0] + dx, kReceiptCopyNameBox[1], kReceiptCopyNameBox[2],
                                 kReceiptCopyNameBox[3], 9, C, ink, copy));
    ReportItem guha = InkText(QStringLiteral("귀하"), kReceiptGuhaBox[0] + dx, kReceiptGuhaBox[1], kReceiptGuhaBox[2],
                              kReceiptGuhaBox[3], 10, L, Qt::black, copy);
    guha.bold = true;
    band.items.push_back(guha);
  }
  for (const ReceiptLabelRow& r : kReceiptLabels)
    for (int copy = 1; copy <= 2; ++copy)
      band.items.push_back(DataLabel(Utf8(copy == 1 ? r.name1 : r.name2), copy == 1 ? r.left1 : r.left2, r.top, r.width,
                                     r.height, r.pointSize, r.bold, r.align, r.wrap, r.rule, r.fit));
  for (const LineColumnRow<LineField>& c : kReceiptColumns)
    for (int copy = 1; copy <= 2; ++copy)
      AddLineColumn(band, c, kReceiptLineRows, copy == 1 ? "a" : "b", copy == 1 ? 0 : kReceiptCopyShift);
  // The date and the total are numbers as the line amounts are.
  MarkNumbers(band, QStringLiteral("[ab](LDate|MnyMsg)"));
  band.items.push_back(
      ImageArea(QStringLiteral("adjmge"), kReceiptSeal[0], kReceiptSeal[2], kReceiptSeal[3], kReceiptSeal[3]));
  band.items.push_back(
      ImageArea(QStringLiteral("bdjmge"), kReceiptSeal[1], kReceiptSeal[2], kReceiptSeal[3], kReceiptSeal[3]));
  band.items.push_back(Message(kReceiptMessage));
  band.items.push_back(Credit(kReceiptCredit));

  return MakeForm(QStringLiteral("간이영수증"), kReceiptMargins, OffsetUnit::Mm, {band});
}

// ---- texts ------------------------------------------------------------------------

QString StatementLineDate(const QString& statementDate, const QString& lineDate) {
  // A line without date holds only the year and the slash: it prints empty.
  if (lineDate.trimmed().isEmpty()) return QString();
  return statementDate.mid(2, 2) + QLatin1Char('/') + lineDate;
}

QString StatementDateHeading(const QString& d) {
  return QStringLiteral("작성일자 ") + d.mid(0, 4) + QStringLiteral("년 ") + d.mid(5, 2) + QStringLiteral("월 ") +
         d.mid(8, 2) + QStringLiteral("일");
}

QString StatementTotalText(const Money& value) { return FormatCurrencyText(1, PlainWonText(value), 16); }

bool IsStatementLineUsed(const Document& doc, int n) {
  if (n < 1 || n > doc.lineCount()) return false;
  const DocumentLine& line = doc.line(n - 1);
  const QString texts = line.item + line.standard;
  for (QChar c : texts)
    if (c != QLatin1Char(' ')) return true;
  return !line.quantityValue().isZero() || !line.unitPrice.isZero() || !line.supply.isZero() || !line.tax.isZero();
}

int LastUsedStatementLine(const Document& doc) {
  for (int n = doc.lineCount(); n >= 1; --n)
    if (IsStatementLineUsed(doc, n)) return n;
  return 0;
}

// ---- filling ----------------------------------------------------------------------

void FillStatementPage(ReportForm& form, const Document& doc, int start, bool morePages,
                       const StatementFillOptions& options) {
  form.setLabel(QStringLiteral("ShangHo"), options.message);
  const QString page = LastUsedStatementLine(doc) > kStatementPageLines
                           ? QString::number((start + kStatementPageLines) / kStatementPageLines)
                           : QString();
  const QString heading = StatementDateHeading(doc.date);
  for (const char* prefix : {"a", "b"}) {
    const bool first = *prefix == 'a';
    form.setLabel(first ? QStringLiteral("NumberA") : QStringLiteral("NumberB"), page);
    FillParties(form, doc, prefix);
    form.setLabel(Utf8(prefix) + QStringLiteral("LDate"), heading);
    FillTotals(form, prefix, doc, options.misu, morePages);
    FillLines(form, doc, prefix, start, kStatementPageLines);
  }
}

void FillStatement30(ReportForm& form, const Document& doc, StatementCopy copy, const StatementFillOptions& options) {
  form.setLabel(QStringLiteral("TilteLabel"),
                Utf8(copy == StatementCopy::Supplier ? kSupplierCopyName : kReceiverCopyName));
  form.setLabel(QStringLiteral("NumberA"), QStringLiteral("1"));
  form.setLabel(QStringLiteral("ShangHo"), options.message);
  FillParties(form, doc, "a");
  form.setLabel(QStringLiteral("aLDate"), StatementDateHeading(doc.date));
  FillTotals(form, "a", doc, options.misu, false);
  FillLines(form, doc, "a", 0, kStatement30Lines);
}

void FillReceipt(ReportForm& form, const Document& doc, const QString& message) {
  const QString total = FormatCurrencyText(0, PlainWonText(doc.supplyTotal()), 15) + QLatin1Char(' ');
  for (const char* prefix : {"a", "b"}) {
    const QString p = Utf8(prefix);
    const std::pair<const char*, QString PartyBlock::*> fields[] = {
        {"SaNo", &PartyBlock::number},  {"Sangho", &PartyBlock::tradeName},   {"Name", &PartyBlock::representative},
        {"Addr", &PartyBlock::address}, {"UpTea", &PartyBlock::businessType}, {"UpJong", &PartyBlock::businessItem},
    };
    for (const auto& [field, member] : fields) form.setLabel(p + Utf8(field), doc.supplier.*member);
    form.setLabel(p + QStringLiteral("LDate"), doc.date);
    form.setLabel(p + QStringLiteral("LSangho"), doc.receiver.tradeName);
    form.setLabel(p + QStringLiteral("MnyMsg"), total);
    FillLineColumns<LineField>(form, kReceiptColumns, prefix, kReceiptLines, RowNumber::TwoDigits,
                               [&](int row, const LineColumnRow<LineField>& c) {
                                 return row < doc.lineCount() ? doc.line(row).text(c.field) : QString();
                               });
  }
  form.setLabel(QStringLiteral("ShangHo"), message);
}

QString StatementDocumentName(const Document& doc) { return NameWith(QStringLiteral("거래명세표"), doc); }
QString ReceiptDocumentName(const Document& doc) { return NameWith(QStringLiteral("간이영수증"), doc); }
