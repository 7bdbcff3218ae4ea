/*
 * Builds and fills a two-copy printed invoice form in two variants: the tax form, with supply and
 * tax digit boxes, and the exempt form, with supply boxes and a wide remark column. TaxInvoiceForm
 * assembles a ReportForm of two bands from CopyBand. The first copy is navy, with cut lines, the
 * foot message and the credit line. The second copy is red and sits a few units higher. Fixed ink
 * and data labels are laid out from the position tables, so label names depend on the variant.
 * FillTaxInvoiceForm must get a form built for the same variant, and writes each value into the
 * matching label on both copies. TaxInvoiceDocumentName builds a name for the printed document
 * from the variant, date and partner.
 */
#include "printing/tax_invoice_form.h"

#include <array>

#include "common/format.h"
#include "documents/amounts.h"
#include "printing/form_tables.h"

namespace {

using namespace form_shorthand;

// ---- page and bands -----------------------------------------------------------

constexpr PageMargins kBaseMargins{22.0, 10.0, 27.8, 20.2};  // top, bottom, left, right (mm)
// Full width of a copy's band; the dotted cut lines on the first copy span all of it.
constexpr double kBandWidth = 613;
// Height of each of the two copy bands.
constexpr double kBandHeight = 495;
// Given to the first band as its preprintedHeight, three units short of the band height.
constexpr double kPreprintedFirstBand = 492;
// The copy's outer frame, 4-unit pen; the ink rows below are written for the
// first copy, whose frame starts at 48; the second copy's starts at 43.
constexpr double kFrameTop1 = 48;
// Copy 2's ink is placed at the copy-1 positions plus dy = 43 - 48 = -5, so it is drawn 5 units
// higher.
constexpr double kFrameTop2 = 43;

// ---- data labels of both copies -------------------------------------------------
//  name copy 1 / copy 2       left  top  width height  top copy 2  pt  bold  align wrap  rule  fit
// clang-format off
const CopyLabelRow kLabels[] = {
    {"DtyfNoa", "DtyfNob",     488,  55,  29, 13,   48,   9, false, R, false, AsIs, 0},
    {"DtyeNoa", "DtyeNob",     544,  55,  41, 13,   48,   9, false, R, false, AsIs, 0},
    {"DtysNoa1", "DtysNob1",   488,  79,  11, 15,   72,   9, false, C, false, AsIs, 0},
    {"DtysNoa2", "DtysNob2",   506,  79,  11, 15,   72,   9, false, C, false, AsIs, 0},
    {"DtysNoa3", "DtysNob3",   541,  79,  11, 15,   72,   9, false, C, false, AsIs, 0},
    {"DtysNoa4", "DtysNob4",   560,  79,  11, 15,   72,   9, false, C, false, AsIs, 0},
    {"DtysNoa5", "DtysNob5",   578,  79,  11, 15,   72,   9, false, C, false, AsIs, 0},
    {"DtysNoa6", "DtysNob6",   594,  79,  11, 15,   72,   9, false, C, false, AsIs, 0},
    {"aSaNo", "cSaNo",          75, 107, 220, 20,   99,  12, true,  C, false, AsIs, 0},
    {"aSangho", "cSangho",      72, 136, 120, 24,  129,   9, true,  L, true,  Fit, 17},
    {"aName", "cName",         236, 135,  75, 24,  129,   8, false, L, true,  Rep, 0},
    {"aAddr", "cAddr",          73, 165, 228, 24,  160,   8, false, L, true,  Fit, 42},
    {"aUpTea", "cUpTea",        72, 194,  91, 24,  190,   8, false, L, true,  Fit, 16},
    {"aUpJong", "cUpJong",     206, 194,  94, 24,  190,   8, false, L, true,  Fit, 18},
    {"bSaNo", "dSaNo",         377, 107, 220, 20,   99,  12, true,  C, false, AsIs, 0},
    {"bSangho", "dSangho",     375, 136, 120, 24,  129,   9, true,  L, true,  Fit, 17},
    {"bName", "dName",         539, 135,  75, 24,  129,   8, false, L, true,  Rep, 0},
    {"bAddr", "dAddr",         375, 165, 228, 24,  160,   8, false, L, true,  Fit, 42},
    {"bUpTea", "dUpTea",       374, 194,  91, 24,  190,   8, false, L, true,  Fit, 16},
    {"bUpJong", "dUpJong",     508, 194,  98, 24,  190,   8, false, L, true,  Fit, 18},
    {"LabelYer", "bLablYer",     3, 260,  27, 13,  255,   8, false, L, false, AsIs, 0},
    {"LabelMth", "bLablMth",    32, 260,  16, 12,  255,   8, false, C, false, AsIs, 0},
    {"LabelDay", "bLablDay",    51, 260,  16, 13,  255,   8, false, C, false, AsIs, 0},
    {"La12", "bLa12",           75, 258,  35, 16,  253,  11, false, C, false, AsIs, 0},
    {"La11", "bLa11",          115, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La10", "bLa10",          133, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La9", "bLa9",            150, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La8", "bLa8",            168, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La7", "bLa7",            183, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La6", "bLa6",            202, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La5", "bLa5",            218, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La4", "bLa4",            235, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La3", "bLa3",            253, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La2", "bLa2",            269, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"La1", "bLa1",            286, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Totmy", "bTotmy",          2, 435,  87, 13,  427,   9, false, R, false, Won0, 0},
    {"Cashmy", "bCashmy",       94, 435,  87, 13,  427,   9, false, R, false, Won0, 0},
    {"Checkmy", "bCheckmy",    185, 435,  88, 13,  427,   9, false, R, false, Won0, 0},
    {"Billmy", "bBillmy",      277, 435,  88, 13,  427,   9, false, R, false, Won0, 0},
    {"Creditmy", "bCreditmy",  370, 435,  87, 13,  427,   9, false, R, false, Won0, 0},
    {"BtnA", "BtnB",           536, 425,  36, 13,  418,   9, false, C, false, AsIs, 0},
};
// clang-format on

// Tax form only: the tax digit boxes and the remark beside them.
// clang-format off
const CopyLabelRow kTaxLabels[] = {
    {"Lb10", "bLb10",          322, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Lb9", "bLb9",            339, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Lb8", "bLb8",            357, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Lb7", "bLb7",            372, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Lb6", "bLb6",            391, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Lb5", "bLb5",            408, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Lb4", "bLb4",            424, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Lb3", "bLb3",            442, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Lb2", "bLb2",            458, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"Lb1", "bLb1",            475, 261,  16, 14,  256,  10, false, C, false, AsIs, 0},
    {"LDtyEtc", "bLDtyEtc",    495, 248, 113, 24,  244,   8, false, L, true,  AsIs, 0},
};
// clang-format on

// clang-format off
const CopyLabelRow kExemptLabels[] = {
    {"LDtyEtc", "bLDtyEtc",    306, 243, 302, 24,  238,   8, false, L, true,  AsIs, 0},
};
// clang-format on

// The first copy's foot: the message line typed on the options page.
// clang-format off
const LabelRow kFootLabels[] = {
    {"ShangHo",                  3, 467, 446, 13,         8, false, L, false, AsIs, 0},
};
// clang-format on
// The small credit line (grey, empty on pre-printed paper).
constexpr double kCreditLeft = 495, kCreditTop = 450, kCreditWidth = 114, kCreditHeight = 11;

// ---- line rows --------------------------------------------------------------------
// Five rows per copy, 12 units high, 8 pt; the fifth always prints empty.
constexpr std::array<double, 5> kLineTops1{310, 330, 351, 372, 394};
// The second copy's row tops are 7, 7, 7, 8 and 7 units above the first copy's, not a uniform -5
// shift like the ink, so they need their own table.
constexpr std::array<double, 5> kLineTops2{303, 323, 344, 364, 387};

// The row table picked by copy in CopyBand; both copies print five rows of 12-unit-high, 8 pt text
// with plain numbering.
constexpr LineRows kLineRows1{kLineTops1, 12, 8, RowNumber::Plain};
constexpr LineRows kLineRows2{kLineTops2, 12, 8, RowNumber::Plain};
// The second copy's labels carry a "b" before the stem (LName1, bLName1).
const char* const kLinePrefix1 = "";
// The same prefix is used when the line labels are built (AddLineColumns) and when they are filled
// (FillLineColumns), so the two must stay in step.
const char* const kLinePrefix2 = "b";

using TaxLineColumn = LineColumnRow<LineField>;
//  stem      content               left width align rule  fit
// clang-format off
const TaxLineColumn kLineColumns[] = {
    {"LDy",   LineField::Date,         3,  18, C, AsIs, 0},   // month: characters 1-2
    {"LMy",   LineField::Date,        23,  18, C, AsIs, 0},   // day: characters 4-5
    {"LName", LineField::Item,        45, 156, L, Fit, 28},
    {"LStan", LineField::Standard,   203,  99, L, Fit, 19},
    {"LNo",   LineField::Quantity,   301,  43, R, Zero, 0},
    {"LCost", LineField::UnitPrice,  347,  64, R, Zero, 0},
    {"LMny",  LineField::Supply,     413,  77, R, Zero, 0},
};
// Tax-form columns after 공급가액: 세액 from left 491 and a narrow 비고 with a fit rule of 9.
const TaxLineColumn kTaxLineColumns[] = {
    {"LVat",  LineField::Tax,        491,  56, R, Zero, 0},
    {"LEtc",  LineField::Remark,     553,  55, L, Fit, 9},
};
// On the exempt form 비고 takes the space 세액 used, from left 501 and 105 wide, inside the column
// ruled at 497 by kExemptLines.
const TaxLineColumn kExemptLineColumns[] = {
    {"LEtc",  LineField::Remark,     501, 105, L, Fit, 19},
};
// clang-format on

// The columns after 공급가액: 세액 and 비고 on the tax form, a wide 비고 on the
// exempt form.
std::span<const TaxLineColumn> TaxOrExemptColumns(bool tax) {
  // Used by both CopyBand and FillTaxInvoiceForm, so the line labels filled are exactly the ones
  // the variant created.
  return tax ? std::span<const TaxLineColumn>(kTaxLineColumns) : std::span<const TaxLineColumn>(kExemptLineColumns);
}

// ---- form ink, written for the first copy ----------------------------------------

struct CopyInk {
  // Printed top-left above the frame, at left 1.
  const char* formNumber;
  // Printed right-aligned top-right, at left 532.
  const char* colourWord;
  // Printed beside the title at left 300.
  const char* copyName;
};
// Indexed by copy - 1: entry 0 is the navy first copy, entry 1 the red second copy.
const CopyInk kTaxCopyInk[2] = {
    {"(별지 제 11호 서식)", "(청  색)", "(공급받는자보관용)"},
    {"(별지 제 11호 서식)", "(적  색)", "(공급자보관용)"},
};
const CopyInk kExemptCopyInk[2] = {
    {"(별지 제 28호 서식)", "(청  색)", "(공급받는자보관용)"},
    {"(별지 제 28호 서식)", "(적  색)", "(공급자보관용)"},
};
// Printed bold at 18 pt above the head block; the exempt title spaces its three characters wider.
const char* const kTaxTitle = "세 금 계 산 서";
const char* const kExemptTitle = "계   산   서";

//  text                                   left  top  width height  pt   bold  align vertical
// clang-format off
const InkTextRow kHeadInk[] = {
    {"책 번 호",                            420,  55,  64, 14,   9, false, C, false},
    {"권",                                  518,  55,  20, 13,   9, false, C, false},
    {"호",                                  588,  55,  22, 13,   9, false, C, false},
    {"일련번호",                            420,  79,  64, 14,   9, false, C, false},
    {"―",                                   522,  79,  17, 15,   9, false, C, false},
    // supplier block
    {"공급자",                                3,  99,  15, 119,  10, true,  C, true},
    {"등록번호",                             20, 106,  48, 14,   9, false, C, false},
    {"상   호",                              20, 133,  48, 13,   8, false, C, false},
    {"(법인명)",                             20, 146,  48, 13,   8, false, C, false},
    {"성   명",                             193, 133,  41, 13,   8, false, C, false},
    {"(대표자)",                            193, 146,  41, 13,   8, false, C, false},
    {"사 업 장",                             20, 163,  48, 13,   8, false, C, false},
    {"주     소",                            20, 176,  48, 13,   8, false, C, false},
    {"업     태",                            20, 199,  48, 14,   8, false, C, false},
    {"종   목",                             163, 199,  41, 14,   8, false, C, false},
    // receiver block
    {"공급받는자",                          313,  99,  13, 119,   9, true,  C, true},
    {"등록번호",                            326, 106,  46, 14,   9, false, C, false},
    {"상   호",                             326, 133,  46, 13,   8, false, C, false},
    {"(법인명)",                            326, 146,  46, 13,   8, false, C, false},
    {"성   명",                             495, 133,  42, 13,   8, false, C, false},
    {"(대표자)",                            495, 146,  42, 13,   8, false, C, false},
    {"사 업 장",                            326, 163,  46, 13,   8, false, C, false},
    {"주     소",                           326, 176,  46, 13,   8, false, C, false},
    {"업     태",                           326, 199,  46, 14,   8, false, C, false},
    {"종   목",                             465, 199,  41, 14,   8, false, C, false},
    // date and digit headings
    {"작    성",                              1, 224,  69, 13,   9, false, C, false},
    {"년",                                    1, 242,  30, 12,   8, false, C, false},
    {"월",                                   31, 242,  19, 12,   8, false, C, false},
    {"일",                                   50, 242,  20, 12,   8, false, C, false},
    {"공란",                                 70, 242,  42, 12,   8, false, C, false},
    {"백",                                  115, 242,  16, 12,   8, false, C, false},
    {"십",                                  133, 242,  16, 12,   8, false, C, false},
    {"억",                                  150, 242,  16, 12,   8, false, C, false},
    {"천",                                  168, 242,  16, 12,   8, false, C, false},
    {"백",                                  183, 242,  16, 12,   8, false, C, false},
    {"십",                                  202, 242,  16, 12,   8, false, C, false},
    {"만",                                  218, 242,  16, 12,   8, false, C, false},
    {"천",                                  235, 242,  16, 12,   8, false, C, false},
    {"백",                                  253, 242,  16, 12,   8, false, C, false},
    {"십",                                  269, 242,  16, 12,   8, false, C, false},
    {"일",                                  286, 242,  16, 12,   8, false, C, false},
    // line headings
    {"월  일",                                1, 284,  42, 13,   8, false, C, false},
    {"품             명",                    43, 284, 159, 13,   8, false, C, false},
    {"규      격",                          202, 284,  99, 13,   8, false, C, false},
    {"수량",                                301, 284,  44, 13,   8, false, C, false},
    {"단   가",                             345, 284,  67, 13,   8, false, C, false},
    {"공급가액",                            412, 284,  78, 13,   8, false, C, false},
    // totals
    {"합 계 금 액",                           1, 414,  90, 13,   9, false, C, false},
    {"현       금",                          91, 414,  92, 13,   9, false, C, false},
    {"수       표",                         183, 414,  92, 13,   9, false, C, false},
    {"어       음",                         275, 414,  92, 13,   9, false, C, false},
    {"외상미수금",                          367, 414,  93, 13,   9, false, C, false},
    {"이 금액을            함",             460, 425, 152, 13,   9, false, C, false},
};
// clang-format on

// clang-format off
const InkTextRow kTaxInk[] = {
    {"공       급       가       액",        70, 224, 242, 13,   9, false, C, false},
    {"세           액",                     312, 224, 181, 13,   9, false, C, false},
    {"비        고",                        493, 224, 119, 13,   9, false, C, false},
    {"십",                                  322, 242,  16, 12,   8, false, C, false},
    {"억",                                  339, 242,  16, 12,   8, false, C, false},
    {"천",                                  357, 242,  16, 12,   8, false, C, false},
    {"백",                                  372, 242,  16, 12,   8, false, C, false},
    {"십",                                  391, 242,  16, 12,   8, false, C, false},
    {"만",                                  408, 242,  16, 12,   8, false, C, false},
    {"천",                                  424, 242,  16, 12,   8, false, C, false},
    {"백",                                  442, 242,  16, 12,   8, false, C, false},
    {"십",                                  458, 242,  16, 12,   8, false, C, false},
    {"일",                                  475, 242,  16, 12,   8, false, C, false},
    {"세   액",                             490, 284,  60, 13,   8, false, C, false},
    {"비  고",                              550, 284,  62, 13,   8, false, C, false},
};
// clang-format on

// clang-format off
const InkTextRow kExemptInk[] = {
    {"공       급       가       액",        70, 224, 234, 13,   9, false, C, false},
    {"비        고",                        304, 224, 308, 13,   9, false, C, false},
    {"비  고",                              497, 284, 115, 13,   8, false, C, false},
};
// clang-format on

// Separators after every third digit box (counted from the 일 place): a
// 3-unit "." with its right frame line on the box boundary.
const double kTaxSeparators[] = {149.5, 200.5, 252, 338.5, 389.5, 441};
// The exempt form has no tax digit boxes, so only the three separators inside the supply boxes
// remain.
const double kExemptSeparators[] = {149.5, 200.5, 252};
// Shifted by the copy's dy like the other ink.
constexpr double kSeparatorTop = 262, kSeparatorHeight = 12;

// Rules dividing the copy into cells (1 unit, the copy's colour).
//  direction left   top   length
// clang-format off
const InkLineRow kHeadLines[] = {
    // 책번호 and 일련번호
    {V, 418,  48,  48}, {V, 486,  48,  48}, {V, 539,  48,  24}, {H, 418,  72, 194},
    {V, 504,  72,  24}, {V, 522,  72,  24}, {V, 539,  72,  24}, {V, 557,  72,  24}, {V, 576,  72,  24},
    {V, 592,  72,  24},
    {H,   1,  96, 611},
    // supplier block
    {V,  20,  96, 125}, {V,  68,  96, 125},
    {H,  20, 130, 292}, {H,  20, 162, 292}, {H,  20, 191, 292},
    {V, 193, 130,  32}, {V, 234, 130,  32}, {V, 163, 191,  30}, {V, 204, 191,  30},
    {V, 312,  96, 125},
    // receiver block
    {V, 326,  96, 125}, {V, 372,  96, 125},
    {H, 326, 130, 286}, {H, 326, 162, 286}, {H, 326, 191, 286},
    {V, 495, 130,  32}, {V, 537, 130,  32}, {V, 465, 191,  30}, {V, 506, 191,  30},
    {H,   1, 221, 611},
    // date, blank count and supply digits
    {H,   1, 240, 611},
    {V,  70, 221,  55}, {V,  31, 240,  36}, {V,  50, 240,  36}, {V, 112, 240,  36},
    {V, 132, 240,  36}, {V, 149.5, 240, 36}, {V, 167, 240,  36}, {V, 183.5, 240, 36}, {V, 200.5, 240, 36},
    {V, 218, 240,  36}, {V, 234.5, 240, 36}, {V, 252, 240,  36}, {V, 269, 240,  36}, {V, 285.5, 240, 36},
    {H,   1, 276, 611},
    // line rows
    {H,   1, 305, 611}, {H,   1, 326, 611}, {H,   1, 347, 611}, {H,   1, 368, 611}, {H,   1, 389, 611},
    {V,  22, 305, 105}, {V,  43, 276, 134}, {V, 202, 276, 134}, {V, 301, 276, 134}, {V, 345, 276, 134},
    {V, 412, 276, 134},
    {H,   1, 410, 611},
    // totals
    {H,   1, 430, 459},
    {V,  91, 410,  40}, {V, 183, 410,  40}, {V, 275, 410,  40}, {V, 367, 410,  40}, {V, 460, 410,  40},
};
// clang-format on

// clang-format off
const InkLineRow kTaxLines[] = {
    {V, 312, 221,  55}, {V, 493, 221,  55}, {H,   1, 256, 492},
    {V, 338.5, 240, 36}, {V, 356, 240,  36}, {V, 372.5, 240, 36}, {V, 389.5, 240, 36}, {V, 407.5, 240, 36},
    {V, 424, 240,  36}, {V, 441, 240,  36}, {V, 458, 240,  36}, {V, 474.5, 240, 36},
    {V, 490, 276, 134}, {V, 550, 276, 134},
};
// clang-format on

// clang-format off
const InkLineRow kExemptLines[] = {
    {V, 304, 221,  55}, {H,   1, 256, 303},
    {V, 497, 276, 134},
};
// clang-format on

// ---- building ---------------------------------------------------------------------

bool IsTax(TaxInvoiceVariant v) { return v == TaxInvoiceVariant::Tax; }

// Builds one copy's band (copy 1 or 2). Fixed ink (texts, rules, separators) is written for copy 1
// and moved by dy. Data labels take their per-copy name and top from the label tables. Line
// columns use the copy's own row table and label prefix. Items exist only for the variant's
// tables, so a tax-only label such as Lb1 is absent from an exempt band.
ReportBand CopyBand(TaxInvoiceVariant variant, int copy) {
  const bool tax = IsTax(variant);
  ReportBand band;
  band.name = copy == 1 ? QStringLiteral("band1") : QStringLiteral("band2");
  band.height = kBandHeight;
  const QColor& ink = copy == 1 ? kNavyInk : kRedInk;
  // Worked example: copy 1 gives 48 - 48 = 0, copy 2 gives 43 - 48 = -5.
  const double dy = (copy == 1 ? kFrameTop1 : kFrameTop2) - kFrameTop1;
  // copy must be 1 or 2; any other value indexes outside the two-entry array.
  const CopyInk& words = (tax ? kTaxCopyInk : kExemptCopyInk)[copy - 1];

  // Only the first copy gets the preprinted height and the two dotted cut lines.
  if (copy == 1) {
    // The cut line along the band's top and bottom edges.
    band.preprintedHeight = kPreprintedFirstBand;
    // Dotted cut lines at y 1 and y 494 (1 + 493), 1 unit thick, across the full 613-unit width.
    band.items.push_back(InkLine(H, 0, 1, kBandWidth, ink, copy, 1, Qt::DotLine));
    band.items.push_back(InkLine(H, 0, 1 + 493, kBandWidth, ink, copy, 1, Qt::DotLine));
  }
  // Outer frame from left 1, 611 wide and 402 high, with a 4-unit pen; on copy 2 its top comes to
  // 48 - 5 = 43.
  band.items.push_back(InkRect(1, kFrameTop1 + dy, 611, 402, 4, ink, copy));
  band.items.push_back(InkText(QString::fromUtf8(words.formNumber), 1, 31 + dy, 160, 13, 8, L, ink, copy));
  band.items.push_back(InkText(QString::fromUtf8(words.colourWord), 532, 31 + dy, 80, 13, 8, R, ink, copy));
  // The title is built separately because it alone is bold.
  ReportItem title = InkText(QString::fromUtf8(tax ? kTaxTitle : kExemptTitle), 60, 58 + dy, 250, 28, 18, C, ink, copy);
  title.bold = true;
  band.items.push_back(title);
  band.items.push_back(InkText(QString::fromUtf8(words.copyName), 300, 66 + dy, 116, 14, 9, L, ink, copy));
  // Head texts and rules common to both variants; the variant-specific ones follow, so the shared
  // grid always exists.
  AddInkTexts(band, kHeadInk, dy, ink, copy);
  AddInkLines(band, kHeadLines, dy, ink, copy);
  // Tax form adds the 세액 and 비고 headings, the tax digit boxes and their rules; the exempt form
  // adds one wide 비고 instead.
  if (tax) {
    AddInkTexts(band, kTaxInk, dy, ink, copy);
    AddInkLines(band, kTaxLines, dy, ink, copy);
  } else {
    AddInkTexts(band, kExemptInk, dy, ink, copy);
    AddInkLines(band, kExemptLines, dy, ink, copy);
  }
  // Each separator is a 3-unit "." whose right frame lies on the boundary. For example, boundary
  // 149.5 gives a dot from left 146.5 to 149.5, at top 262 + dy.
  for (double boundary : tax ? std::span<const double>(kTaxSeparators) : std::span<const double>(kExemptSeparators)) {
    ReportItem dot =
        InkText(QStringLiteral("."), boundary - 3, kSeparatorTop + dy, 3, kSeparatorHeight, 8, C, ink, copy);
    dot.frame = FrameRight;
    band.items.push_back(dot);
  }

  // Labels shared by both variants first, then the variant's digit boxes and remark; the remark
  // stem LDtyEtc exists on both but at different places and widths.
  AddCopyLabels(band, kLabels, copy);
  AddCopyLabels(band, tax ? std::span<const CopyLabelRow>(kTaxLabels) : std::span<const CopyLabelRow>(kExemptLabels),
                copy);
  const LineRows& rows = copy == 1 ? kLineRows1 : kLineRows2;
  const char* prefix = copy == 1 ? kLinePrefix1 : kLinePrefix2;
  AddLineColumns<LineField>(band, kLineColumns, rows, prefix);
  // Appends the variant's trailing columns to the common line columns, with the same row tops and
  // prefix.
  AddLineColumns<LineField>(band, TaxOrExemptColumns(tax), rows, prefix);
  // The book numbers and the dates are numbers as the amounts are.
  MarkNumbers(band, QStringLiteral("Dty[fe]No[ab]|LabelYer|LabelMth|LabelDay|bLabl(Yer|Mth|Day)|b?L(Dy|My)\\d"));
  // Image area named per copy, 64 by 64 at left 259. Its top is 114 on copy 1 and 109 on copy 2,
  // the same 5-unit rise as dy.
  band.items.push_back(
      ImageArea(copy == 1 ? QStringLiteral("adjmge") : QStringLiteral("bdjmge"), 259, copy == 1 ? 114 : 109, 64, 64));

  // The foot message label and the credit label are added to copy 1 only, so ShangHo is filled
  // once.
  if (copy == 1) {
    AddLabels(band, kFootLabels);
    band.items.push_back(CreditLabel(kCreditLeft, kCreditTop, kCreditWidth, kCreditHeight));
  }
  return band;
}

// ---- filling ----------------------------------------------------------------------

void SetBoth(ReportForm& form, const char* name1, const char* name2, const QString& text) {
  // Writes one text into the pair of labels that show the same field on the two copies.
  form.setLabel(QString::fromUtf8(name1), text);
  form.setLabel(QString::fromUtf8(name2), text);
}

void SetBoth(ReportForm& form, const QString& name1, const QString& name2, const QString& text) {
  form.setLabel(name1, text);
  form.setLabel(name2, text);
}

// Text for the five totals boxes, made from the plain won text of the amount.
QString CurrencyText(const Money& value) { return FormatCurrencyText(0, PlainWonText(value), 16); }

// Label names are prefix plus field stem. For the supplier, "a" + "SaNo" gives aSaNo on copy 1 and
// "c" + "SaNo" gives cSaNo on copy 2; the receiver uses b and d, matching kLabels.
void FillParty(ReportForm& form, const PartyBlock& p, const char* copy1, const char* copy2) {
  const QString a = QString::fromUtf8(copy1);
  const QString c = QString::fromUtf8(copy2);
  // clang-format off
  const std::pair<const char*, const QString*> fields[] = {
      {"SaNo", &p.number},        {"Sangho", &p.tradeName}, {"Name", &p.representative},
      {"Addr", &p.address},       {"UpTea", &p.businessType}, {"UpJong", &p.businessItem},
  };
  // clang-format on
  for (const auto& [field, text] : fields)
    SetBoth(form, a + QString::fromUtf8(field), c + QString::fromUtf8(field), *text);
}

}  // namespace

// Two bands in order, band1 then band2, with the base margins and offsets counted in tenths of a
// millimetre; the form title follows the variant.
ReportForm TaxInvoiceForm(TaxInvoiceVariant variant) {
  return MakeForm(IsTax(variant) ? QStringLiteral("세금계산서") : QStringLiteral("계산서"), kBaseMargins,
                  OffsetUnit::TenthMm, {CopyBand(variant, 1), CopyBand(variant, 2)});
}

// Precondition: form came from TaxInvoiceForm with the same variant. Every value is set through
// label names, and the tax boxes are only written on the tax variant, where those labels exist.
void FillTaxInvoiceForm(ReportForm& form, TaxInvoiceVariant variant, const Document& doc,
                        const TaxInvoiceFillOptions& options) {
  const bool tax = IsTax(variant);
  // The foot message label exists only on copy 1, so it is set alone.
  form.setLabel(QStringLiteral("ShangHo"), options.message);

  // Book and issue numbers are printed with QString::number, so a zero prints as "0" rather than
  // blank.
  SetBoth(form, "DtyfNoa", "DtyfNob", QString::number(doc.bookNumber));
  SetBoth(form, "DtyeNoa", "DtyeNob", QString::number(doc.issueNumber));
  // The receipt flag chooses (영수) or (청구) for both copies; the second copy's text carries a
  // trailing space.
  form.setLabel(QStringLiteral("BtnA"), doc.receipt ? QStringLiteral("(영수)") : QStringLiteral("(청구)"));
  form.setLabel(QStringLiteral("BtnB"), doc.receipt ? QStringLiteral("(영수) ") : QStringLiteral("(청구) "));
  // 일련번호 "##-####": characters 1, 2, 4, 5, 6, 7 into the six boxes.
  constexpr int kSerialChars[6] = {0, 1, 3, 4, 5, 6};
  // Serial "##-####" traced: "12-3456" puts 1, 2, 3, 4, 5, 6 into boxes 1 to 6, skipping the dash
  // at index 2. A shorter serial leaves the trailing boxes empty, since mid past the end returns
  // an empty string.
  for (int i = 0; i < 6; ++i) {
    const QString n = QString::number(i + 1);
    SetBoth(form, QStringLiteral("DtysNoa") + n, QStringLiteral("DtysNob") + n, doc.serial.mid(kSerialChars[i], 1));
  }
  // Same stem on both variants; only its position differs.
  SetBoth(form, "LDtyEtc", "bLDtyEtc", doc.remark);

  FillParty(form, doc.supplier, "a", "c");
  // The receiver's number is the resident registration number for an
  // individual receiver; the document holds whichever the editor shows.
  FillParty(form, doc.receiver, "b", "d");

  const QString& date = doc.date;
  // Date "yyyy.mm.dd" is cut by position: "2024.04.05" gives "2024", "04" and "05". With dateless
  // set, all three stay empty.
  SetBoth(form, "LabelYer", "bLablYer", options.dateless ? QString() : date.mid(0, 4));
  SetBoth(form, "LabelMth", "bLablMth", options.dateless ? QString() : date.mid(5, 2));
  SetBoth(form, "LabelDay", "bLablDay", options.dateless ? QString() : date.mid(8, 2));

  // digitBoxes supplies the blank count and one string per place. Place 0 goes to La1 at left 286,
  // which is the 일 box, so labels count from the right.
  const DigitBoxes& boxes = doc.digitBoxes();
  // La12 is the 공란 box holding the count of unused leading digit boxes.
  SetBoth(form, "La12", "bLa12", boxes.blankCount);
  for (int place = 0; place < kSupplyBoxCount; ++place) {
    const QString n = QString::number(place + 1);
    SetBoth(form, QStringLiteral("La") + n, QStringLiteral("bLa") + n, boxes.supply[place]);
  }
  // Tax digit boxes Lb1 onward exist only on the tax form.
  if (tax) {
    for (int place = 0; place < kTaxBoxCount; ++place) {
      const QString n = QString::number(place + 1);
      SetBoth(form, QStringLiteral("Lb") + n, QStringLiteral("bLb") + n, boxes.tax[place]);
    }
  }

  // Tax form uses the document's grand total. The exempt form recomputes from the lines, e.g.
  // supplies 10000 and 5000 give 15000.
  Money total = doc.grandTotal();
  if (!tax) {
    // No tax anywhere on the exempt form: the sum of the lines' supply values.
    total = Money();
    for (int row = 0; row < doc.lineCount(); ++row) total += doc.line(row).supply;
  }
  // The four payment columns come from the document's payment split, each formatted like the
  // total.
  const PaymentSplit& pay = doc.payment();
  SetBoth(form, "Totmy", "bTotmy", CurrencyText(total));
  SetBoth(form, "Cashmy", "bCashmy", CurrencyText(pay.cash));
  SetBoth(form, "Checkmy", "bCheckmy", CurrencyText(pay.cheque));
  SetBoth(form, "Billmy", "bBillmy", CurrencyText(pay.note));
  SetBoth(form, "Creditmy", "bCreditmy", CurrencyText(pay.credit));

  // Gives the text for one cell. It is empty for row index 4 (the fifth row) and for rows past the
  // document's lines. Date cells are split by position: for a line date "04.05", LDy gets "04" and
  // LMy gets "05", and both stay empty when dateless.
  const auto lineText = [&](int row, const TaxLineColumn& c) {
    // The fifth row always prints empty: the editor has four lines.
    if (row >= 4 || row >= doc.lineCount()) return QString();
    const QString text = doc.line(row).text(c.field);
    if (c.field != LineField::Date) return text;
    const bool month = QLatin1String(c.stem) == QLatin1String("LDy");
    return options.dateless ? QString() : text.mid(month ? 0 : 3, 2);
  };
  // Both copies are filled from the same lambda, once with each prefix. The five rows
  // (kLineTops1.size()) are all written, so unused rows are set to empty text.
  for (const char* prefix : {kLinePrefix1, kLinePrefix2}) {
    FillLineColumns<LineField>(form, kLineColumns, prefix, int(kLineTops1.size()), RowNumber::Plain, lineText);
    FillLineColumns<LineField>(form, TaxOrExemptColumns(tax), prefix, int(kLineTops1.size()), RowNumber::Plain,
                               lineText);
  }
}

// Joins the variant word, the trimmed date and the partner's trimmed trade name with spaces,
// skipping any empty part. For example "세금계산서 2024.04.05 X", or just "계산서" when both are empty.
QString TaxInvoiceDocumentName(TaxInvoiceVariant variant, const Document& doc) {
  QString name = IsTax(variant) ? QStringLiteral("세금계산서") : QStringLiteral("계산서");
  if (!doc.date.trimmed().isEmpty()) name += QLatin1Char(' ') + doc.date.trimmed();
  const QString partner = doc.partnerBlock().tradeName.trimmed();
  if (!partner.isEmpty()) name += QLatin1Char(' ') + partner;
  return name;
}
