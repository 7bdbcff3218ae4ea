/*
 * Builds one-sheet workbooks for a tax invoice, a transaction statement and a quotation. Constant
 * tables describe each sheet: its setup, frame lines, fixed labels, and data cells with plain
 * functions that read the document. The three builder functions walk those tables in a fixed order
 * through the shared layout helpers. Order matters because later white frame lines clear lines
 * drawn earlier, which leaves titles and blocks free of lines. The statement's height depends on
 * StatementTotalsRow (totals in row 22 or row 40). An amount whose text is "0" shows as an empty
 * cell, and the seal picture goes in only when the options give one (for invoices and statements,
 * only in sales).
 */
#include "documents/document_workbook.h"

#include <array>
#include <span>

#include "common/format.h"
#include "common/workbook_layout.h"

namespace {

using namespace wbcolor;
using LW = LineWeight;

// ---------------------------------------------------------------- looks

const Look kBlackText{.color = kBlack};
// Black looks for the values written over the navy form: left for texts, right for amounts, and
// wrapped left for the party fields.
const Look kBlackLeft{.h = HAlign::Left, .color = kBlack};
const Look kBlackRight{.h = HAlign::Right, .color = kBlack};
const Look kBlackLeftWrapped{.h = HAlign::Left, .wrap = true, .color = kBlack};
// Registration numbers of both parties use this look: 13-point bold and centered.
const Look kPartyNumber{.size = 13, .bold = true, .h = HAlign::Center, .color = kBlack};

// ---------------------------------------------------------------- tax invoice

const SizeOf kTaxColumnWidths[] = {{"D:E", 2}};
// Rows 5 to 8 hold the party fields and row 11 the digit boxes, so they are taller than the
// setup's default height of 15.
const SizeOf kTaxRowHeights[] = {{"5:8", 24}, {"11", 24}};

// Every column defaults to 9-point navy, centered both ways, with white cell lines; columns are 1
// wide except D:E, which kTaxColumnWidths widens to 2.
const SheetSetup kTaxSetup{
    .name = "세금계산서",
    .everyColumn = {.font = "굴림", .size = 9, .h = HAlign::Center, .v = VAlign::Center, .color = kNavy},
    .cellLines = kWhite,
    .columnWidth = 1,
    .rowHeight = 15,
    .columnWidths = kTaxColumnWidths,
    .rowHeights = kTaxRowHeights};

// The hairline grid over all of B3:AN19 comes first; the thin entries after it then redraw the
// outline, the party number boxes and the date, supply and tax heading block over that grid.
const FrameLine kTaxFrame[] = {
    {"B3:AN19", edge::kAll, LW::Hairline, kNavy},
    {"B3:B19", edge::kLeft, LW::Thin, kNavy},
    {"AN3:AN19", edge::kRight, LW::Thin, kNavy},
    {"B2:AN2", edge::kBottom, LW::Thin, kNavy},
    {"B19:AN19", edge::kBottom, LW::Thin, kNavy},
    {"C5:C6", edge::kLeft, LW::Thin, kNavy},
    {"T5:T6", edge::kRight, LW::Thin, kNavy},
    {"C5:T5", edge::kTop, LW::Thin, kNavy},
    {"C6:T6", edge::kBottom, LW::Thin, kNavy},
    {"V5", edge::kLeft, LW::Thin, kNavy},
    {"V5:AN5", edge::kTop | edge::kBottom, LW::Thin, kNavy},
    {"B9:AB9", edge::kTop, LW::Thin, kNavy},
    {"B11:AB11", edge::kBottom, LW::Thin, kNavy},
    {"E9:E11", edge::kRight, LW::Thin, kNavy},
    {"K10:K11", edge::kRight, LW::Thin, kNavy},
    {"N10:N11", edge::kRight, LW::Thin, kNavy},
    {"Q10:Q11", edge::kRight, LW::Thin, kNavy},
    {"V10:V11", edge::kRight, LW::Thin, kNavy},
    {"Y10:Y11", edge::kRight, LW::Thin, kNavy},
    {"AB10:AB11", edge::kRight, LW::Thin, kNavy},
    {"AE9:AE11", edge::kRight, LW::Thin, kNavy},
    {"AC9:AE9", edge::kTop, LW::Thin, kNavy},
    {"AC11:AE11", edge::kBottom, LW::Thin, kNavy},
};

// Drawn after the title: the title and the copy name stand free of lines.
const FrameLine kTaxFrameAfterTitle[] = {
    {"R3:R4", edge::kAll, LW::Thin, kWhite},
    {"S3:S4", edge::kAll, LW::Thin, kWhite},
};

// Entries without a look take the sheet's navy centered default; entries with an empty text, such
// as AH3:AN3 and U9:U11, are placed like the others with nothing in them.
const FixedText kTaxTexts[] = {
    {"B2:G2", "(별지 제 11호 서식)"},
    {"AM2", "(청색)"},
    {"B3:R4", "세  금  계  산  서", {.font = "굴림", .size = 18, .bold = true, .h = HAlign::Right}},
    {"S3:AC4", "(공급받는자보관용)", looks::kLeft},
    {"AD3:AG4", "책 번 호  일련번호", looks::kWrapped},
    {"AH3:AJ3", ""},
    {"AK3:AN3", ""},
    {"AJ4", "-"},
    {"B5:B8", "공 급 자", looks::kLeftWrapped},
    {"U5:U8", "공급자받는자", looks::kLeftWrapped},
    {"C5:E5", "등록번호"},
    {"V5:Y5", "등록번호"},
    {"C6:E6", "상   호  (법인명)", looks::kWrapped},
    {"V6:Y6", "상   호  (법인명)", looks::kWrapped},
    {"O6:P6", "대표"},
    {"AI6:AJ6", "대표"},
    {"C7:E7", "사 업 장 주 소", looks::kWrapped},
    {"V7:Y7", "사 업 장 주 소", looks::kWrapped},
    {"C8:E8", " 업  태"},
    {"V8:Y8", " 업  태"},
    {"L8:M8", "종목"},
    {"AF8:AG8", "종목"},
    {"B9:E9", "작   성"},
    {"F9:T9", "공  급  가  액"},
    {"V9:AE9", "세    액"},
    {"AF9:AN9", "비    고"},
    {"U9:U11", ""},
    {"B10:C10", "년"},
    {"D10", "월"},
    {"E10", "일"},
    {"F10:I10", "공란수"},
    {"B12", "월"},
    {"C12", "일"},
    {"D12:O12", "품     목"},
    {"P12:T12", "규  격"},
    {"U12:W12", "수량"},
    {"X12:AA12", "단가"},
    {"AB12:AF12", "공급가액"},
    {"AG12:AJ12", "세 액"},
    {"AK12:AN12", "비 고"},
    {"B18:H18", "합계금액"},
    {"I18:N18", "현   금"},
    {"O18:T18", "수   표"},
    {"U18:Z18", "어   음"},
    {"AA18:AF18", "외상미수금"},
};

// Digit headings over the supply boxes (J10 ... T10) and the tax boxes (V10 ... AE10).
const char* const kSupplyHeadings[] = {"백", "십", "억", "천", "백", "십", "만", "천", "백", "십", "일"};
// One heading fewer than kSupplyHeadings: the supply series runs J to T (11 cells) and the tax
// series runs V to AE (10 cells). These counts must match the counts given to headings().
const char* const kTaxHeadings[] = {"십", "억", "천", "백", "십", "만", "천", "백", "십", "일"};

// Data cells of the tax invoice: where and how each value of the document goes.
struct TaxData {
  const char* range;
  // A plain function pointer, which the captureless lambdas in kTaxData convert to, so the table
  // can stay a constant array.
  QString (*value)(const Document&);
  Look look;
};

// Placed in table order once the form is drawn. The date cells assume "yyyy.mm.dd": characters 2-3
// become the year with a leading "'" so it stays text, 5-6 become the month and 8-9 the day.
const TaxData kTaxData[] = {
    {"F5:T5", [](const Document& d) { return d.supplier.number; }, kPartyNumber},
    {"F6:N6", [](const Document& d) { return d.supplier.tradeName; }, kBlackLeftWrapped},
    {"Q6:T6", [](const Document& d) { return d.supplier.representative; }, kBlackLeftWrapped},
    {"F7:T7", [](const Document& d) { return d.supplier.address; }, kBlackLeftWrapped},
    {"F8:K8", [](const Document& d) { return d.supplier.businessType; }, kBlackLeftWrapped},
    {"N8:T8", [](const Document& d) { return d.supplier.businessItem; }, kBlackLeftWrapped},
    // The receiver's number field of its kind: the resident number of an individual.
    {"Z5:AN5", [](const Document& d) { return d.receiver.number; }, kPartyNumber},
    {"Z6:AH6", [](const Document& d) { return d.receiver.tradeName; }, kBlackLeftWrapped},
    {"AK6:AN6", [](const Document& d) { return d.receiver.representative; }, kBlackLeftWrapped},
    {"Z7:AN7", [](const Document& d) { return d.receiver.address; }, kBlackLeftWrapped},
    {"Z8:AE8", [](const Document& d) { return d.receiver.businessType; }, kBlackLeftWrapped},
    {"AH8:AN8", [](const Document& d) { return d.receiver.businessItem; }, kBlackLeftWrapped},
    {"B11:C11", [](const Document& d) { return QStringLiteral("'") + d.date.mid(2, 2); }, kBlackText},
    {"D11", [](const Document& d) { return d.date.mid(5, 2); }, kBlackText},
    {"E11", [](const Document& d) { return d.date.mid(8, 2); }, kBlackText},
    {"F11:I11", [](const Document& d) { return d.digitBoxes().blankCount; }, kBlackText},
    {"AF10:AN11", [](const Document& d) { return d.remark; }, kBlackText},
    {"AG18:AN19",
     [](const Document& d) {
       // The receipt flag chooses between the two closing phrases. This entry has an empty look,
       // so it keeps the sheet's navy centered default.
       return d.receipt ? QStringLiteral("이 금액을 영수함") : QStringLiteral("이 금액을 청구함");
     },
     {}},
};

// The totals under the lines: currency texts of width 17, only when not zero.
struct TaxTotal {
  const char* range;
  Money (*value)(const Document&);
};
// The grand total and the four payment parts fill row 19. Each goes through currencyUnlessZero at
// width 17, so a zero part leaves its box empty.
const TaxTotal kTaxTotals[] = {
    {"B19:H19", [](const Document& d) { return d.grandTotal(); }},
    {"I19:N19", [](const Document& d) { return d.payment().cash; }},
    {"O19:T19", [](const Document& d) { return d.payment().cheque; }},
    {"U19:Z19", [](const Document& d) { return d.payment().note; }},
    {"AA19:AF19", [](const Document& d) { return d.payment().credit; }},
};

// Line rows 13 to 16 show grid rows 1 to 4; row 17 has the same spans, empty.
// The line date "MM/DD" is split: its month (characters 1-2) and its day
// (characters 4-5), each kept as text.
enum class DatePart { Whole, Month, Day };
struct LineColumnCell {
  const char* columns;
  LineField field;
  Look look;
  // Month takes characters 0-1 of the line date and Day takes characters 3-4; for "05/27" that
  // gives "05" and "27", each prefixed with "'" when placed.
  DatePart part = DatePart::Whole;
};
// Columns B and C both read the Date field, split by part; every other entry maps one field to a
// column span that is repeated on each line row.
const LineColumnCell kTaxLineColumns[] = {
    {"B", LineField::Date, kBlackText, DatePart::Month},
    {"C", LineField::Date, kBlackText, DatePart::Day},
    {"D:O", LineField::Item, kBlackLeft},
    {"P:T", LineField::Standard, kBlackLeft},
    {"U:W", LineField::Quantity, kBlackRight},
    {"X:AA", LineField::UnitPrice, kBlackRight},
    {"AB:AF", LineField::Supply, kBlackRight},
    {"AG:AJ", LineField::Tax, kBlackRight},
    {"AK:AN", LineField::Remark, kBlackLeft},
};
constexpr int kTaxFirstLineRow = 13;
// Only four grid rows are shown. The line loop also visits kTaxEmptyLineRow, one row past them, so
// that row gets the same cells with no values.
constexpr int kTaxLineRows = 4;
constexpr int kTaxEmptyLineRow = 17;

constexpr double kTaxSealLeft = 220;
constexpr double kTaxSealTop = 75;
// The footer takes the row just under the frame, which ends at row 19.
const char* const kTaxFooter = "B20:AN20";

// ---------------------------------------------------------------- statement

const SizeOf kStatementColumnWidths[] = {
    {"A", 1}, {"B", 1}, {"C", 1}, {"E", 1}, {"L", 1}, {"N", 1}, {"O", 1}, {"Q", 1}, {"V", 1},
    {"I", 4}, {"J", 4}, {"P", 4}, {"R", 4}, {"S", 4}, {"T", 4}, {"U", 4}, {"F", 5}, {"W", 5},
};
// Row 3 is a 5-high gap under the title rule, and rows 5 to 8 are the party rows.
const SizeOf kStatementRowHeights[] = {{"2", 21}, {"3", 5}, {"4", 15}, {"5:8", 21}};

// Same defaults as the tax invoice except a base column width of 2 and a row height of 16.
const SheetSetup kStatementSetup{
    .name = "거래명세서",
    .everyColumn = {.font = "굴림", .size = 9, .h = HAlign::Center, .v = VAlign::Center, .color = kNavy},
    .cellLines = kWhite,
    .columnWidth = 2,
    .rowHeight = 16,
    .columnWidths = kStatementColumnWidths,
    .rowHeights = kStatementRowHeights};

// T4:W4 is an empty light-blue box next to "No.". These texts are placed after the frame lines are
// drawn.
const FixedText kStatementTexts[] = {
    {"B2:G2", ""},
    {"H2:R2", "거  래  명  세  표", {.font = "명조", .size = 18, .bold = true}},
    {"H3:R3", "〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓"},
    {"H4:R4", "(공급받는자 보관용)"},
    {"B4", "    No."},
    {"T4:W4", "", {.fill = kLightBlue}},
    {"B5:B8", "공    급    자", looks::kLeftWrapped},
    {"C5:E5", "등록번호"},
    {"O5:P5", "등록번호"},
    {"C6:E6", "상    호"},
    {"O6:P6", "상   호"},
    {"J6", "대표"},
    {"U6", "대표"},
    {"C7:E7", "주    소"},
    {"O7:P7", "주    소"},
    {"C8:E8", "업    태"},
    {"O8:P8", "업    태"},
    {"I8", "종목"},
    {"T8", "종목"},
    {"N5:N8", "공급자받는자", looks::kLeftWrapped},
};

struct StatementData {
  const char* range;
  // Also takes the sheet options, so a cell can show a value that the document itself does not
  // hold.
  QString (*value)(const Document&, const DocumentSheetOptions&);
  Look look;
};
// Unlike the tax invoice, the receiver's number is taken from options.receiverBusinessNumber and
// not from d.receiver.number; the caller decides what appears there.
const StatementData kStatementData[] = {
    {"F5:M5", [](const Document& d, const DocumentSheetOptions&) { return d.supplier.number; }, kPartyNumber},
    {"F6:I6", [](const Document& d, const DocumentSheetOptions&) { return d.supplier.tradeName; }, kBlackLeftWrapped},
    {"K6:M6", [](const Document& d, const DocumentSheetOptions&) { return d.supplier.representative; },
     kBlackLeftWrapped},
    {"F7:M7", [](const Document& d, const DocumentSheetOptions&) { return d.supplier.address; }, kBlackLeftWrapped},
    {"F8:H8", [](const Document& d, const DocumentSheetOptions&) { return d.supplier.businessType; },
     kBlackLeftWrapped},
    {"J8:M8", [](const Document& d, const DocumentSheetOptions&) { return d.supplier.businessItem; },
     kBlackLeftWrapped},
    // The business registration number field, also for an individual receiver.
    {"Q5:W5", [](const Document&, const DocumentSheetOptions& o) { return o.receiverBusinessNumber; }, kPartyNumber},
    {"Q6:T6", [](const Document& d, const DocumentSheetOptions&) { return d.receiver.tradeName; }, kBlackLeftWrapped},
    {"V6:W6", [](const Document& d, const DocumentSheetOptions&) { return d.receiver.representative; },
     kBlackLeftWrapped},
    {"Q7:W7", [](const Document& d, const DocumentSheetOptions&) { return d.receiver.address; }, kBlackLeftWrapped},
    {"Q8:S8", [](const Document& d, const DocumentSheetOptions&) { return d.receiver.businessType; },
     kBlackLeftWrapped},
    {"U8:W8", [](const Document& d, const DocumentSheetOptions&) { return d.receiver.businessItem; },
     kBlackLeftWrapped},
};

// Rows 9 to T - 1: headings in row 9, the lines below (grid row = sheet row - 9).
struct StatementColumn {
  const char* columns;
  const char* heading;
  LineField field;
  Look look;
};
// Each entry is used twice: its heading in the heading row, then its field in every line row
// below, over the same span.
const StatementColumn kStatementColumns[] = {
    {"B:D", "날  짜", LineField::Date, kBlackText},       {"E:I", "품       목", LineField::Item, kBlackLeft},
    {"J:M", "규    격", LineField::Standard, kBlackLeft}, {"N:O", "단위", LineField::Unit, kBlackText},
    {"P", "수량", LineField::Quantity, kBlackRight},      {"Q:R", "단가", LineField::UnitPrice, kBlackRight},
    {"S:T", "공급가액", LineField::Supply, kBlackRight},  {"U:V", "세액", LineField::Tax, kBlackRight},
    {"W", "비고", LineField::Remark, kBlackLeft},
};
constexpr int kStatementHeadingRow = 9;
// Lines fill rows 10 up to the totals row minus 1: 12 lines (rows 10-21) with the short form and
// 30 lines (rows 10-39) with the long form.
constexpr int kLongTotalsRow = 40;
constexpr int kShortTotalsRow = 22;
constexpr int kFirstLongOnlyLine = 12;  // 0-based: grid row 13

// Totals row T.
enum class StatementTotal { None, Supply, Tax, Grand };
const Look kTotalsFill{.fill = kLightBlue};
const Look kTotalsAmount{.h = HAlign::Right, .color = kBlack, .fill = kLightBlue};
// An amount cell has text nullptr, and its StatementTotal picks the sum that takes the text's
// place; cells with None show their text as given.
struct StatementTotalsCell {
  const char* columns;
  const char* text;
  StatementTotal amount;
  Look look;
};
const StatementTotalsCell kStatementTotals[] = {
    {"B:D", "미수금", StatementTotal::None, kTotalsFill},     {"E:H", "", StatementTotal::None, kTotalsFill},
    {"I", "금액", StatementTotal::None, kTotalsFill},         {"J:L", nullptr, StatementTotal::Supply, kTotalsAmount},
    {"M:N", "세액", StatementTotal::None, kTotalsFill},       {"O:Q", nullptr, StatementTotal::Tax, kTotalsAmount},
    {"R", "합계", StatementTotal::None, kTotalsFill},         {"S:T", nullptr, StatementTotal::Grand, kTotalsAmount},
    {"U:W", "인수자         (인)", StatementTotal::None, {}},
};

constexpr double kStatementSealLeft = 220;
constexpr double kStatementSealTop = 83;

// ---------------------------------------------------------------- quotation

// clang-format off
const SizeOf kQuotationColumnWidths[] = {
    {"C", 3}, {"D", 10}, {"E", 5}, {"F", 13}, {"G", 3}, {"H", 5}, {"I", 7}, {"J", 8}, {"K", 9},
};
// Rows 11, 13 and 35 are only 2 or 3 high, so the rules drawn under rows 11, 12 and 13 sit close
// around the amount row. Memo rows 37-43 are 11 high.
const SizeOf kQuotationRowHeights[] = {
    {"1", 10}, {"2", 20}, {"4", 30}, {"5", 20}, {"9", 10}, {"11", 2}, {"13", 3}, {"35", 3}, {"36", 13}, {"37:43", 11},
};
// clang-format on

const SheetSetup kQuotationSetup{
    .name = "견적서",
    .everyColumn = {.font = "굴림", .size = 9, .h = HAlign::Center, .v = VAlign::Center, .color = kBlack},
    .cellLines = kWhite,
    .columnWidth = 2,
    .rowHeight = 18,
    .columnWidths = kQuotationColumnWidths,
    .rowHeights = kQuotationRowHeights};

// Used for both the addressee and the supplier name: 16-point bold.
const Look kAddressee{.font = "굴림", .size = 16, .bold = true};

// The quotation's cells that hold its data or the settings' texts.
struct QuotationCell {
  const char* range;
  QString (*value)(const Quotation&, const QuotationSheetOptions&);
  // An empty look leaves the sheet's default: black, centered.
  Look look = {};
};

// "yyyy.mm.dd" written as year "년" month "월" day "일".
QString quotationDate(const QString& date) {
  // Takes characters 0-3, 5-6 and 8-9 of the date. A shorter text yields empty pieces, so an empty
  // date still gives the three unit characters.
  return date.mid(0, 4) + QStringLiteral("년") + date.mid(5, 2) + QStringLiteral("월") + date.mid(8, 2) +
         QStringLiteral("일");
}

// Drawn in this order, one table a step.
// 1. The title.
const FixedText kQuotationTitle[] = {
    {"B2:K2", "見       積        書", {.font = "명조", .size = 18, .bold = true}},
    {"B3:K3", "〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓"},
};
// 2. The frame.
const FrameLine kQuotationFrame[] = {
    {"B5:K43", edge::kAll, LW::Hairline, kBlack}, {"B5:B43", edge::kLeft, LW::Thin, kBlack},
    {"K5:K43", edge::kRight, LW::Thin, kBlack},   {"B4:K4", edge::kBottom, LW::Thin, kBlack},
    {"B43:K43", edge::kBottom, LW::Thin, kBlack},
};
// 3. The addressee, standing free of lines.
const QuotationCell kQuotationAddressee[] = {
    {"B5:F5", [](const Quotation& q, const QuotationSheetOptions&) { return q.customer + QStringLiteral("  귀하"); },
     kAddressee},
};
// Drawn right after the addressee. White lines clear the hairlines around B5:F5 and under B4:G4
// and G4:G8, so the name stands alone.
const FrameLine kQuotationAddresseeFree[] = {
    {"B4:G4", edge::kBottom, LW::Thin, kWhite},
    {"B5:F5", edge::kAll, LW::Thin, kWhite},
    {"G4:G8", edge::kBottom, LW::Thin, kWhite},
};
// 4. The customer block.
const FixedText kQuotationCustomerLabels[] = {
    {"B6:C6", "담    당"},
    {"B7:C7", "주    소"},
    {"B8:C8", "납품일자"},
    {"E8", "전  화"},
};
// The leading blanks indent the contact, the address and the delivery date from the left edge.
const QuotationCell kQuotationCustomer[] = {
    {"D6:F6", [](const Quotation& q, const QuotationSheetOptions&) { return QStringLiteral("  ") + q.contact; },
     looks::kLeft},
    {"D7:F7", [](const Quotation& q, const QuotationSheetOptions&) { return QStringLiteral("  ") + q.address; },
     looks::kLeft},
    {"D8",
     [](const Quotation& q, const QuotationSheetOptions&) {
       return QStringLiteral(" ") + quotationDate(q.deliveryDate);
     },
     looks::kLeft},
    // As typed: kept as text, so that a number typed without dashes keeps its leading zero.
    {"F8", [](const Quotation& q, const QuotationSheetOptions&) { return QStringLiteral("'") + q.telephone; }},
};
// 5. The blocks' edges.
const FrameLine kQuotationBlockLines[] = {
    {"B5:F5", edge::kBottom, LW::Thin, kBlack}, {"B8:F8", edge::kBottom, LW::Thin, kBlack},
    {"H8:K8", edge::kBottom, LW::Thin, kBlack}, {"G5:G8", edge::kRight, LW::Thin, kBlack},
    {"F6:F8", edge::kRight, LW::Thin, kBlack},
};
// 6. The supplier block, from the settings.
const QuotationCell kQuotationSupplier[] = {
    {"H5:K5", [](const Quotation&, const QuotationSheetOptions& o) { return o.supplierName; }, kAddressee},
    {"H6:K6", [](const Quotation&, const QuotationSheetOptions& o) { return o.lineA; }, looks::kLeft},
    {"H7:K7",
     [](const Quotation&, const QuotationSheetOptions& o) {
       return QStringLiteral("대     표 :    ") + SpacedRepresentativeName(o.representative) +
              QStringLiteral("   [印]");
     }},
    {"H8:K8", [](const Quotation&, const QuotationSheetOptions& o) { return o.lineB; }, looks::kLeft},
};
// Clears only the rule under H5:K7, so the supplier's first three lines read as one block; the
// rule under H8:K8 from kQuotationBlockLines stays.
const FrameLine kQuotationSupplierFree[] = {
    {"H5:K7", edge::kBottom, LW::Thin, kWhite},
};
// 7. Empty merged rows and the gap between the blocks.
const FixedText kQuotationGaps[] = {{"A9:L9", ""}, {"A11:L11", ""}, {"A13:L13", ""}, {"G5:G8", ""}};
// 8. The line before the amount, free of lines.
const FixedText kQuotationIntro[] = {{"B10:I10", "※  아래와 같이 견적합니다.  ", looks::kLeft}};
// The quotation date sits at the right end of the intro row, using the same year, month and day
// form.
const QuotationCell kQuotationDate[] = {
    {"J10:K10", [](const Quotation& q,
                   const QuotationSheetOptions&) { return QStringLiteral("견적일:") + quotationDate(q.quoteDate); }},
};
// Drawn after both intro cells are placed; it clears all lines in row 10 from A to L.
const FrameLine kQuotationIntroFree[] = {{"A10:L10", edge::kAll, LW::Thin, kWhite}};
// 9. The amount line.
const FrameLine kQuotationAmountLines[] = {
    {"B11:K11", edge::kBottom, LW::Thin, kBlack},
    {"B12:K12", edge::kBottom, LW::Thin, kBlack},
    {"B13:K13", edge::kBottom, LW::Thin, kBlack},
};
// Row 12 lies between the rules under rows 11 and 12.
const QuotationCell kQuotationAmount[] = {
    {"B12:K12",
     [](const Quotation& q, const QuotationSheetOptions&) { return QStringLiteral("금액  ") + q.amountLine(); },
     looks::kLeft},
};
// 10. Under the lines.
const FixedText kQuotationBelowLines[] = {{"A35:L35", ""}};
// Closes the line table (rows 15 to 34) and the narrow gap row 35 below it.
const FrameLine kQuotationBelowLinesEdges[] = {
    {"B34:K34", edge::kBottom, LW::Thin, kBlack},
    {"B35:K35", edge::kBottom, LW::Thin, kBlack},
};
// 11. The memo: a heading and seven lines, no lines between them.
constexpr int kQuotationMemoRow = 36;
const char* const kQuotationMemoHeading = " ※ 참고사항 ";
// Clears the bottom and inner horizontal lines of B36:K42, so the heading and memo lines share one
// box; the frame's rule under row 43 stays.
const FrameLine kQuotationMemoFree[] = {
    {"B36:K42", edge::kBottom | edge::kInsideHorizontal, LW::Thin, kWhite},
};
// 12, 13. The lines: headings in row 14, grid rows 1 to 20 in rows 15 to 34.
enum class QuotationRule {
  AsIs,
  BlankZero,  // empty when the text without blanks is "0"
  RowNumber,  // "'" + the number, only when quantity, price and amount are not all "0"
};
struct QuotationColumn {
  const char* columns;
  const char* heading;
  // A pointer to a member of QuotationRowTexts; quotationCellText reads the column's text as
  // row.*text.
  QString QuotationRowTexts::*text;
  Look look;
  QuotationRule rule = QuotationRule::AsIs;
};
const QuotationColumn kQuotationColumns[] = {
    {"B", "No", &QuotationRowTexts::number, {}, QuotationRule::RowNumber},
    {"C:E", "품       목", &QuotationRowTexts::item, looks::kLeft},
    {"F", "규    격", &QuotationRowTexts::standard, looks::kLeft},
    {"G", "단위", &QuotationRowTexts::unit, {}},
    {"H", "수 량", &QuotationRowTexts::quantity, looks::kRight, QuotationRule::BlankZero},
    {"I", "단 가", &QuotationRowTexts::price, looks::kRight, QuotationRule::BlankZero},
    {"J", "금  액", &QuotationRowTexts::amount, looks::kRight, QuotationRule::BlankZero},
    {"K", "비  고", &QuotationRowTexts::remark, looks::kLeft},
};
// Line i (0-based) goes to row 15 + i.
constexpr int kQuotationHeadingRow = 14;

constexpr double kQuotationSealLeft = 455;
constexpr double kQuotationSealTop = 103;
// The footer takes the row just under the frame, which ends at row 43.
const char* const kQuotationFooter = "B44:K44";

// ---------------------------------------------------------------- shared steps

// A quantity, unit price, supply value or tax whose text is "0" once blanks
// are removed shows as an empty cell.
bool isAmountField(LineField f) {
  return f == LineField::Quantity || f == LineField::UnitPrice || f == LineField::Supply || f == LineField::Tax;
}

QString lineText(const Document& doc, int row, LineField field) {
  // LineColumn maps the field to the grid column of the document's current page, so the same field
  // can read different columns on the invoice and on the statement.
  const QString text = doc.cellText(row, LineColumn(doc.page(), field));
  // With blanks removed, " 0 " becomes "0" and shows empty; "10" or "0.5" are kept as typed.
  if (isAmountField(field) && RemoveBlanks(text) == QLatin1String("0")) return {};
  return text;
}

// A currency text of the width, or nothing for zero.
QString currencyUnlessZero(const Money& value, int width) {
  // A zero sum gives an empty string, so its box stays blank instead of showing 0.
  if (value.isZero()) return {};
  return FormatCurrencyText(0, PlainWonText(value), width);
}

void placeSeal(Worksheet& sheet, const Document& doc, const DocumentSheetOptions& options, double left, double top) {
  // No seal path, or a purchase document, means no picture.
  if (options.seal.isEmpty() || doc.direction != TradeDirection::Sales) return;
  sheet.insertPicture({options.seal, 1, 1, left, top});
}

void placeFooter(Worksheet& sheet, const QString& range, const QString& text) {
  PlaceValue(sheet, range, text, looks::kLeft);
}

// Converts the first count UTF-8 headings; count must not exceed the array's length.
QStringList headings(const char* const* texts, int count) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << QString::fromUtf8(texts[i]);
  return out;
}

}  // namespace

// Draws the invoice in a fixed order: setup, frame, labels, digit headings, white lines around the
// title, then values, digit boxes, totals, lines, seal and footer.
Workbook TaxInvoiceWorkbook(const Document& doc, const DocumentSheetOptions& options) {
  Workbook book;
  Worksheet& sheet = book.addSheet(QString::fromUtf8(kTaxSetup.name));
  ApplySetup(sheet, kTaxSetup);
  DrawFrameLines(sheet, kTaxFrame);
  PlaceTexts(sheet, kTaxTexts);
  PlaceSeries(sheet, QStringLiteral("J10"), headings(kSupplyHeadings, 11));
  PlaceSeries(sheet, QStringLiteral("V10"), headings(kTaxHeadings, 10));
  // Must come after the frame and the title text, because these white lines override the hairlines
  // drawn around R3:S4.
  DrawFrameLines(sheet, kTaxFrameAfterTitle);

  for (const TaxData& d : kTaxData) PlaceValue(sheet, QString::fromUtf8(d.range), d.value(doc), d.look);
  // The digit boxes, one character each from the highest place; only the
  // first box of each is black, the others keep the navy of the form.
  const DigitBoxes& boxes = doc.digitBoxes();
  QStringList supply, tax;
  // Walks the boxes from the last index down to index 0, so the series runs from the highest
  // place. An empty box becomes one blank, so every box gets a text.
  for (int i = kSupplyBoxCount - 1; i >= 0; --i)
    supply << (boxes.supply[size_t(i)].isEmpty() ? QStringLiteral(" ") : boxes.supply[size_t(i)]);
  for (int i = kTaxBoxCount - 1; i >= 0; --i)
    tax << (boxes.tax[size_t(i)].isEmpty() ? QStringLiteral(" ") : boxes.tax[size_t(i)]);
  // The values start under their headings: supply at J11 under J10, tax at V11 under V10.
  PlaceSeries(sheet, QStringLiteral("J11"), supply);
  PlaceSeries(sheet, QStringLiteral("V11"), tax);
  sheet.format(QStringLiteral("J11"), [](CellStyle& s) { s.fontColor = kBlack; });
  sheet.format(QStringLiteral("V11"), [](CellStyle& s) { s.fontColor = kBlack; });
  for (const TaxTotal& t : kTaxTotals)
    PlaceValue(sheet, QString::fromUtf8(t.range), currencyUnlessZero(t.value(doc), 17), kBlackRight);

  // Runs five times (i from 0 to 4), over rows 13 to 17.
  for (int i = 0; i <= kTaxLineRows; ++i) {
    const int row = kTaxFirstLineRow + i;
    // Row 17 is always empty, and so is any row past the document's lines; with two lines, rows 15
    // and 16 are empty too.
    const bool empty = row == kTaxEmptyLineRow || i >= doc.lineCount();
    for (const LineColumnCell& c : kTaxLineColumns) {
      QString value;
      if (!empty) {
        value = lineText(doc, i, c.field);
        // Only B and C slice the date; the "'" keeps a month such as "05" as text with its leading
        // zero.
        if (c.part != DatePart::Whole) value = QStringLiteral("'") + value.mid(c.part == DatePart::Month ? 0 : 3, 2);
      }
      PlaceValue(sheet, SpanInRow(QString::fromUtf8(c.columns), row), value, c.look);
    }
  }

  // The seal and the footer come last, after every cell is placed.
  placeSeal(sheet, doc, options, kTaxSealLeft, kTaxSealTop);
  placeFooter(sheet, QString::fromUtf8(kTaxFooter), options.footer);
  return book;
}

// Looks only at lines from index 12 on. The first of them with a non-blank item or standard, or
// with a non-zero quantity, unit price, supply or tax, selects the long form (40); otherwise the
// short form (22) is used. With 15 lines of which only the first 10 are filled, the result is 22.
int StatementTotalsRow(const Document& doc) {
  for (int row = kFirstLongOnlyLine; row < doc.lineCount(); ++row) {
    const DocumentLine& l = doc.line(row);
    if (!RemoveBlanks(l.item).isEmpty() || !RemoveBlanks(l.standard).isEmpty() || !l.quantityValue().isZero() ||
        !l.unitPrice.isZero() || !l.supply.isZero() || !l.tax.isZero())
      return kLongTotalsRow;
  }
  return kShortTotalsRow;
}

Workbook StatementWorkbook(const Document& doc, const DocumentSheetOptions& options) {
  // Computed first, because the frame, the line rows, the totals row and the footer row all depend
  // on it.
  const int totals = StatementTotalsRow(doc);
  Workbook book;
  Worksheet& sheet = book.addSheet(QString::fromUtf8(kStatementSetup.name));
  ApplySetup(sheet, kStatementSetup);
  sheet.setRowHeight(totals, totals, 21);

  // The ranges are built from the totals row and kept in QByteArrays, because FrameLine holds
  // const char* pointers that must stay valid until DrawFrameLines returns.
  const QByteArray frame = QStringLiteral("B5:W%1").arg(totals).toUtf8();
  const QByteArray left = QStringLiteral("B5:B%1").arg(totals).toUtf8();
  const QByteArray right = QStringLiteral("W5:W%1").arg(totals).toUtf8();
  const QByteArray bottom = QStringLiteral("B%1:W%1").arg(totals).toUtf8();
  // Same scheme as the tax invoice: a hairline grid over B5 to the totals row, then thin left,
  // right and bottom edges and the rule under row 4.
  const FrameLine lines[] = {
      {frame.constData(), edge::kAll, LW::Hairline, kNavy}, {left.constData(), edge::kLeft, LW::Thin, kNavy},
      {right.constData(), edge::kRight, LW::Thin, kNavy},   {"B4:W4", edge::kBottom, LW::Thin, kNavy},
      {bottom.constData(), edge::kBottom, LW::Thin, kNavy},
  };
  DrawFrameLines(sheet, lines);
  // Labels and party values go in after the frame lines.
  PlaceTexts(sheet, kStatementTexts);
  for (const StatementData& d : kStatementData)
    PlaceValue(sheet, QString::fromUtf8(d.range), d.value(doc, options), d.look);

  for (const StatementColumn& c : kStatementColumns)
    PlaceValue(sheet, SpanInRow(QString::fromUtf8(c.columns), kStatementHeadingRow), QString::fromUtf8(c.heading));
  for (int row = kStatementHeadingRow + 1; row < totals; ++row) {
    const int line = row - kStatementHeadingRow - 1;
    for (const StatementColumn& c : kStatementColumns) {
      QString value;
      // Rows past the document's lines get empty cells.
      if (line < doc.lineCount()) {
        value = lineText(doc, line, c.field);
        // The "'" keeps the date "MM/DD" as text.
        if (c.field == LineField::Date) value.prepend(QLatin1Char('\''));
      }
      PlaceValue(sheet, SpanInRow(QString::fromUtf8(c.columns), row), value, c.look);
    }
  }

  for (const StatementTotalsCell& c : kStatementTotals) {
    // A null text marks an amount cell; the switch below replaces it with the formatted sum.
    QString value = c.text ? QString::fromUtf8(c.text) : QString();
    switch (c.amount) {
      // These totals are formatted at width 15, narrower than the invoice's 17.
      case StatementTotal::Supply: value = currencyUnlessZero(doc.supplyTotal(), 15); break;
      case StatementTotal::Tax: value = currencyUnlessZero(doc.taxTotal(), 15); break;
      case StatementTotal::Grand: value = currencyUnlessZero(doc.grandTotal(), 15); break;
      case StatementTotal::None: break;
    }
    PlaceValue(sheet, SpanInRow(QString::fromUtf8(c.columns), totals), value, c.look);
  }

  placeSeal(sheet, doc, options, kStatementSealLeft, kStatementSealTop);
  // The footer goes in the row just under the totals: 23 or 41.
  placeFooter(sheet, QStringLiteral("B%1:W%1").arg(totals + 1), options.footer);
  return book;
}

namespace {

// Places each cell with its value taken from the quotation and the sheet options, in table order.
void placeQuotationCells(Worksheet& sheet, std::span<const QuotationCell> cells, const Quotation& q,
                         const QuotationSheetOptions& o) {
  for (const QuotationCell& c : cells) PlaceValue(sheet, QString::fromUtf8(c.range), c.value(q, o), c.look);
}

QString quotationCellText(const QuotationColumn& c, const QuotationRowTexts& row) {
  const QString text = row.*c.text;
  switch (c.rule) {
    case QuotationRule::AsIs: return text;
    case QuotationRule::BlankZero: return RemoveBlanks(text) == QLatin1String("0") ? QString() : text;
    case QuotationRule::RowNumber:
      // Concatenates the quantity, price and amount texts and removes blanks. "0", "0", "0" give
      // "000", so the row number is left out.
      if (RemoveBlanks(row.quantity + row.price + row.amount) == QLatin1String("000")) return {};
      return QStringLiteral("'") + text;
  }
  return text;
}

}  // namespace

// Follows the numbered steps of the tables above. Each white frame table is drawn right after the
// cells it must clear, and before anything that needs its own lines.
Workbook QuotationWorkbook(const Quotation& q, const QuotationSheetOptions& o) {
  Workbook book;
  Worksheet& sheet = book.addSheet(QString::fromUtf8(kQuotationSetup.name));
  ApplySetup(sheet, kQuotationSetup);
  PlaceTexts(sheet, kQuotationTitle);
  DrawFrameLines(sheet, kQuotationFrame);
  placeQuotationCells(sheet, kQuotationAddressee, q, o);
  DrawFrameLines(sheet, kQuotationAddresseeFree);
  PlaceTexts(sheet, kQuotationCustomerLabels);
  placeQuotationCells(sheet, kQuotationCustomer, q, o);
  DrawFrameLines(sheet, kQuotationBlockLines);
  placeQuotationCells(sheet, kQuotationSupplier, q, o);
  DrawFrameLines(sheet, kQuotationSupplierFree);
  PlaceTexts(sheet, kQuotationGaps);
  PlaceTexts(sheet, kQuotationIntro);
  placeQuotationCells(sheet, kQuotationDate, q, o);
  DrawFrameLines(sheet, kQuotationIntroFree);
  DrawFrameLines(sheet, kQuotationAmountLines);
  placeQuotationCells(sheet, kQuotationAmount, q, o);
  PlaceTexts(sheet, kQuotationBelowLines);
  DrawFrameLines(sheet, kQuotationBelowLinesEdges);

  // The memo heading goes in row 36, spanning B to K.
  PlaceValue(sheet, SpanInRow(QStringLiteral("B:K"), kQuotationMemoRow), QString::fromUtf8(kQuotationMemoHeading),
             looks::kLeft);
  for (int i = 0; i < kQuotationMemoLines; ++i)
    PlaceValue(sheet, SpanInRow(QStringLiteral("B:K"), kQuotationMemoRow + 1 + i), q.memo.value(i), looks::kLeft);
  // Drawn after the memo texts, so the white lines override the hairlines around them.
  DrawFrameLines(sheet, kQuotationMemoFree);

  for (const QuotationColumn& c : kQuotationColumns)
    PlaceValue(sheet, SpanInRow(QString::fromUtf8(c.columns), kQuotationHeadingRow), QString::fromUtf8(c.heading));
  // Each grid row's texts are fetched once and used for all columns of that row.
  for (int line = 0; line < kQuotationRows; ++line) {
    const QuotationRowTexts row = QuotationGridRow(q, line);
    for (const QuotationColumn& c : kQuotationColumns)
      PlaceValue(sheet, SpanInRow(QString::fromUtf8(c.columns), kQuotationHeadingRow + 1 + line),
                 quotationCellText(c, row), c.look);
  }

  // A quotation has no direction: the seal goes on whenever it may.
  if (!o.seal.isEmpty()) sheet.insertPicture({o.seal, 1, 1, kQuotationSealLeft, kQuotationSealTop});
  // The footer is built from the supplier name and telephone in the options, not from
  // options.footer as the other two sheets use.
  placeFooter(sheet, QString::fromUtf8(kQuotationFooter), o.supplierName + QStringLiteral("  Tel.") + o.telephone);
  return book;
}
