#include "printing/quotation_form.h"

#include <array>

#include "printing/form_tables.h"

namespace {

using namespace form_shorthand;

// clang-format off

constexpr PageMargins kQuotationMargins{10, 10, 10, 10};  // top, bottom, left, right (mm)
constexpr double kTitleBandHeight = 140;
constexpr double kDetailBandHeight = 892;

// ---- title band ---------------------------------------------------------------------
//  text                                   left  top  width height  pt  bold  align vertical
const InkTextRow kTitleInk[] = {
    {"見           積            書",      208, 105, 290, 29,  18, true,  C, false},
};
// Two rules under the title.
//  direction left  top  length
const InkLineRow kTitleLines[] = {
    {H, 208, 137, 290}, {H, 208, 139, 290},
};

// ---- detail band: the form's own texts ----------------------------------------------
const InkTextRow kDetailInk[] = {
    {"귀하",                                325,  73,  50, 22,  16, true,  L, false},
    {"담    당",                             26, 104,  60, 14,   9, false, L, false},
    {"주    소",                             26, 128,  60, 14,   9, false, L, false},
    {"납품일자",                             26, 152,  60, 14,   9, false, L, false},
    {"전    화",                            214, 152,  60, 14,   9, false, L, false},
    {"※ 아래와 같이 견적합니다.",            24, 184, 250, 14,   9, false, L, false},
    {"금액",                                 27, 205,  36, 14,  10, true,  L, false},
    // line headings
    {"No",                                   24, 240,  26, 14,   9, false, L, false},
    {"품                 명 ",               60, 240, 196, 14,   9, false, L, false},
    {"규         격",                       264, 240, 106, 14,   9, false, L, false},
    {"단위",                                378, 240,  34, 14,   9, false, L, false},
    {"수 량",                               420, 240,  40, 14,   9, false, L, false},
    {"단   가",                             468, 240,  68, 14,   9, false, L, false},
    {"금     액",                           544, 240,  72, 14,   9, false, L, false},
    {"비     고",                           624, 240,  74, 14,   9, false, L, false},
    {"※ 참고사항",                           28, 726, 120, 14,   9, false, L, false},
};

// The blocks and the line table drawn with rules and boxes.
struct Box {
  double left, top, width, height, pen;
};
const Box kDetailBoxes[] = {
    {418,  66, 288, 104, 2},   // the supplier block
    { 20, 199, 680,  26, 2},   // the amount line
    { 20, 234, 680, 482, 2},   // the line table
    { 20, 722, 680, 128, 2},   // the memo
};
const InkLineRow kDetailLines[] = {
    {H,  20,  97, 360},                                  // under the customer
    {H,  20, 120, 375}, {H,  20, 144, 375}, {H,  20, 168, 375},   // customer fields
    {H, 418,  98, 288},                                  // under the supplier's name
    {V,  64, 199,  26},                                  // after 금액
    {H,  20, 256, 680},                                  // under the headings
};
// The column rules of the line table, from its top to its foot.
const double kColumnRules[] = {52, 258, 374, 414, 462, 538, 618};
constexpr double kTableTop = 234, kTableHeight = 482;

// ---- detail band: data labels -------------------------------------------------------
//  name           left  top  width height  pt  bold  align wrap  rule fit
const LabelRow kDetailLabels[] = {
    {"SangHo1",      23,  73, 299, 22,  16, true,  C, true,  AsIs, 0},   // 제출처
    {"SangHo2",     423,  73, 282, 22,  16, true,  C, true,  AsIs, 0},   // supplier (oSangho)
    {"SaNoLabel",   428, 104, 272, 14,   9, false, L, true,  AsIs, 0},   // 위쪽 (oTexta)
    {"Name2",       428, 128, 272, 14,   9, false, C, false, AsIs, 0},   // 대표
    {"Addr2",       428, 148, 272, 14,   9, false, L, true,  AsIs, 0},   // 아래 (oTextb)
    {"Name1",        90, 104, 140, 14,   9, false, L, false, AsIs, 0},   // 담당자
    {"Addr1",        90, 128, 300, 14,   9, false, L, false, AsIs, 0},   // 주소
    {"DayLabel",     90, 152, 112, 14,   9, false, L, false, AsIs, 0},   // 납품일자
    {"mTel",        280, 152, 112, 14,   9, false, L, false, AsIs, 0},   // 전화
    {"mSgeLabel",   528, 184, 164, 14,   9, false, C, false, AsIs, 0},   // 견적일자
    {"TitleName",    70, 205, 499, 14,  10, true,  L, false, AsIs, 0},   // the amount line
    {"HRMemo",       27, 743, 669, 105,  9, false, L, true,  AsIs, 0},   // the memo lines
};
//                                     left  top  width height
constexpr double kSeal[] =           { 630,  99,  64, 64};
constexpr double kCredit[] =         { 587, 851, 114, 11};

// ---- the 20 line rows ---------------------------------------------------------------
constexpr std::array<double, kQuotationRows> kLineTops{260, 284, 308, 330, 352, 376, 400, 422, 446, 468,
                                                       492, 516, 536, 560, 584, 608, 630, 652, 676, 698};
constexpr double kLineHeight = 14;

constexpr LineRows kLineRows{kLineTops, kLineHeight, 9, RowNumber::TwoDigits};

enum class QuotationField { Number, Item, Standard, Unit, Quantity, UnitPrice, Amount, Remark };
//  stem (NoL01, …) content                 left width align rule fit wrap
const LineColumnRow<QuotationField> kLineColumns[] = {
    {"NoL",   QuotationField::Number,         24,  20, R, AsIs, 0},
    {"NAMEL", QuotationField::Item,           60, 196, L, Fit, 32, true},
    {"StanL", QuotationField::Standard,      264, 106, L, Fit, 17, true},
    {"UnitL", QuotationField::Unit,          378,  32, C, AsIs, 0},
    {"CntL",  QuotationField::Quantity,      420,  38, R, Zero, 0},
    {"CostL", QuotationField::UnitPrice,     468,  64, R, Zero, 0},
    {"MnyL",  QuotationField::Amount,        544,  68, R, Zero, 0},
    {"EtcL",  QuotationField::Remark,        624,  72, L, Fit, 12, true},
};

// clang-format on

// A cell's text as the quotation grid shows it.
QString LineText(const QuotationRowTexts& t, QuotationField field) {
  switch (field) {
    case QuotationField::Number: return t.number;
    case QuotationField::Item: return t.item;
    case QuotationField::Standard: return t.standard;
    case QuotationField::Unit: return t.unit;
    case QuotationField::Quantity: return t.quantity;
    case QuotationField::UnitPrice: return t.price;
    case QuotationField::Amount: return t.amount;
    case QuotationField::Remark: return t.remark;
  }
  return QString();
}

// A telephone of at most two characters besides blanks and dashes is none.
QString TelephoneText(const QString& telephone) {
  QString digits = telephone;
  digits.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
  return digits.size() <= 2 ? QString() : telephone;
}

}  // namespace

ReportForm QuotationForm() {
  ReportBand title;
  title.name = QStringLiteral("title");
  title.height = kTitleBandHeight;
  AddInkTexts(title, kTitleInk, 0, Qt::black, 1);
  title.items.last().name = QStringLiteral("TitleTopName");
  AddInkLines(title, kTitleLines, 0, Qt::black, 1);

  ReportBand detail;
  detail.name = QStringLiteral("detail");
  detail.height = kDetailBandHeight;
  for (const Box& b : kDetailBoxes)
    detail.items.push_back(InkRect(b.left, b.top, b.width, b.height, b.pen, Qt::black, 1));
  AddInkLines(detail, kDetailLines, 0, Qt::black, 1);
  AddColumnRules(detail, kColumnRules, kTableTop, kTableHeight, Qt::black, 1);
  AddRowRules(detail, kLineTops, kDetailBoxes[2].left, kDetailBoxes[2].width, Qt::black, 1);
  AddInkTexts(detail, kDetailInk, 0, Qt::black, 1);
  AddLabels(detail, kDetailLabels);
  AddLineColumns<QuotationField>(detail, kLineColumns, kLineRows);
  // A text wider than its box, or whose lines do not fit its height, is
  // drawn smaller, whole: nothing the quotation holds (a 규격 of 20 bytes,
  // an amount of 13 digits, a long name) is cut off or wrapped out of sight
  // below a box one line high. The memo keeps its size.
  for (ReportItem& it : detail.items)
    if (it.kind == ItemKind::Label && it.ink == 0 && it.name != QLatin1String("HRMemo")) it.shrinkToFit = true;
  detail.items.push_back(ImageArea(QStringLiteral("djmage"), kSeal[0], kSeal[1], kSeal[2], kSeal[3]));
  detail.items.push_back(CreditLabel(kCredit[0], kCredit[1], kCredit[2], kCredit[3]));

  return MakeForm(QStringLiteral("견적서"), kQuotationMargins, OffsetUnit::Mm, {title, detail});
}

void FillQuotationForm(ReportForm& form, const Quotation& q, const QuotationSupplier& supplier) {
  // The supplier block, as typed on the page.
  form.setLabel(QStringLiteral("SangHo2"), supplier.sangho);
  form.setLabel(QStringLiteral("SaNoLabel"), supplier.textA);
  form.setLabel(QStringLiteral("Name2"), QuotationRepresentativeText(supplier.name));
  form.setLabel(QStringLiteral("Addr2"), supplier.textB);
  // The customer block, the dates, the amount line and the memo.
  form.setLabel(QStringLiteral("SangHo1"), q.customer);
  form.setLabel(QStringLiteral("Name1"), q.contact);
  form.setLabel(QStringLiteral("mTel"), TelephoneText(q.telephone));
  form.setLabel(QStringLiteral("DayLabel"), QuotationDateText(q.deliveryDate));
  form.setLabel(QStringLiteral("Addr1"), q.address);
  form.setLabel(QStringLiteral("TitleName"), q.amountLine());
  const QString quoteDate = QuotationDateText(q.quoteDate);
  form.setLabel(QStringLiteral("mSgeLabel"),
                quoteDate.isEmpty() ? QString() : QStringLiteral(" 견적일자 : ") + quoteDate);
  form.setLabel(QStringLiteral("HRMemo"), q.memo.mid(0, kQuotationMemoLines).join(QLatin1Char('\n')));
  // The lines, column by column.
  std::array<QuotationRowTexts, kQuotationRows> rows;
  for (int row = 0; row < kQuotationRows; ++row) rows[row] = QuotationGridRow(q, row);
  FillLineColumns<QuotationField>(
      form, kLineColumns, "", kQuotationRows, RowNumber::TwoDigits,
      [&](int row, const LineColumnRow<QuotationField>& c) { return LineText(rows[row], c.field); });
}

QString QuotationRepresentativeText(const QString& name) {
  return QStringLiteral("대   표 :    ") + SpacedRepresentativeName(name) + QStringLiteral("    [印]");
}

QString QuotationDateText(const QString& d) {
  QString digits = d;
  digits.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
  if (digits.isEmpty()) return QString();
  return d.mid(0, 4) + QStringLiteral("년 ") + d.mid(5, 2) + QStringLiteral("월 ") + d.mid(8, 2) + QStringLiteral("일");
}

QString QuotationDocumentName(const Quotation& q) {
  QString name = QStringLiteral("견적서");
  if (!q.quoteDate.trimmed().isEmpty()) name += QLatin1Char(' ') + q.quoteDate.trimmed();
  if (!q.customer.trimmed().isEmpty()) name += QLatin1Char(' ') + q.customer.trimmed();
  return name;
}
