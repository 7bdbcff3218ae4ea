// Where every printed form puts its texts on the paper: for each form one
// table of places typed from the form's layout (the first and last line row
// of each column, every party field of one copy and a few of the other, the
// totals), with the page margins and band heights of the layout, compared
// with the words of the PDF the print run writes.
#include <gtest/gtest.h>

#include "printing/list_forms.h"
#include "printing/quotation_print.h"
#include "printing/statement_print.h"
#include "printing/summary_forms.h"
#include "printing/tax_invoice_print.h"
#include "tests/printing/sample_document.h"
#include "tests/printing/summary_figures.h"
#include "tests/printing/text_places.h"
#include "tests/support/qt_printers.h"

namespace {

constexpr Sit L = Sit::Left;
constexpr Sit C = Sit::Center;
constexpr Sit R = Sit::Right;
constexpr Sit CIn = Sit::CenterIn;
constexpr Sit In = Sit::Inside;

const char kMessage[] = "항상 감사드립니다 다음달도 잘 부탁드립니다";

// ---- tax invoice and tax-exempt invoice ---------------------------------------

// The sample tax invoice with a fourth line and every payment part filled:
// supply 355,400, tax 35,540, total 390,940.
Document FourLineTaxInvoice() {
  Document d = SampleTaxInvoice();
  const auto column = [](LineField f) { return LineColumn(DocumentKind::TaxInvoice, f); };
  EXPECT_TRUE(d.setCell(3, LineField::Date, QStringLiteral("03/20")).ok);
  EXPECT_TRUE(d.setCell(3, LineField::Item, QStringLiteral("지우개")).ok);
  EXPECT_TRUE(d.setCell(3, LineField::Standard, QStringLiteral("소")).ok);
  EXPECT_TRUE(d.setCell(3, LineField::Remark, QStringLiteral("낱개")).ok);
  EXPECT_TRUE(d.enterCell(3, column(LineField::Quantity), QStringLiteral("10")).ok);
  EXPECT_TRUE(d.enterCell(3, column(LineField::UnitPrice), QStringLiteral("500")).ok);
  d.setPaymentSplit(
      PaymentSplit{Money::FromWon(300000), Money::FromWon(50000), Money::FromWon(30000), Money::FromWon(10940)});
  return d;
}

// Both forms, first copy (band 1): the numbering, both party blocks, the
// date, the supply digit boxes, line rows 1 and 4 and the payment parts.
// clang-format off
const Place kInvoiceCopy1[] = {
    {"DtyfNoa",  "3",            488,  55,  29, 13, R},
    {"DtyeNoa",  "27",           544,  55,  41, 13, R},
    {"DtysNoa1", "1",            488,  79,  11, 15, C},
    {"DtysNoa3", "3",            541,  79,  11, 15, C},
    {"DtysNoa6", "6",            594,  79,  11, 15, C},
    {"aSaNo",    "123-45-67890",  75, 107, 220, 20, C},
    {"aSangho",  "(주)한빛문구",  72, 136, 120, 24, L},
    {"aName",    "이한빛(인)",   236, 135,  75, 24, L},
    {"aAddr",    "서울특별시 중구 을지로 100 한빛빌딩 3층", 73, 165, 228, 24, L},
    {"aUpTea",   "도소매",        72, 194,  91, 24, L},
    {"aUpJong",  "문구 사무용품", 206, 194,  94, 24, L},
    {"bSaNo",    "220-81-62517", 377, 107, 220, 20, C},
    {"bSangho",  "가나다물산",   375, 136, 120, 24, L},
    {"bName",    "김철수(인)",   539, 135,  75, 24, L},
    {"bAddr",    "부산광역시 해운대구 센텀중앙로 55", 375, 165, 228, 24, L},
    {"bUpTea",   "제조",         374, 194,  91, 24, L},
    {"bUpJong",  "전자부품",     508, 194,  98, 24, L},
    {"LabelYer", "2024",           3, 260,  27, 13, L},
    {"LabelMth", "03",            32, 260,  16, 12, C},
    {"LabelDay", "14",            51, 260,  16, 13, C},
    {"La12",     "⑤",             75, 258,  35, 16, C},
    {"La8",      "",             168, 261,  16, 14, C},
    {"La6",      "3",            202, 261,  16, 14, C},
    {"La3",      "4",            253, 261,  16, 14, C},
    {"La1",      "0",            286, 261,  16, 14, C},
    {"LDy1",     "03",             3, 310,  18, 12, C},
    {"LMy1",     "14",            23, 310,  18, 12, C},
    {"LName1",   "볼펜",          45, 310, 156, 12, L},
    {"LStan1",   "0.5mm",        203, 310,  99, 12, L},
    {"LNo1",     "30",           301, 310,  43, 12, R},
    {"LCost1",   "1,500",        347, 310,  64, 12, R},
    {"LMny1",    "45,000",       413, 310,  77, 12, R},
    {"LDy4",     "03",             3, 372,  18, 12, C},
    {"LMy4",     "20",            23, 372,  18, 12, C},
    {"LName4",   "지우개",        45, 372, 156, 12, L},
    {"LStan4",   "소",           203, 372,  99, 12, L},
    {"LNo4",     "10",           301, 372,  43, 12, R},
    {"LCost4",   "500",          347, 372,  64, 12, R},
    {"LMny4",    "5,000",        413, 372,  77, 12, R},
    {"LName5",   "",              45, 394, 156, 12, L},
    {"Cashmy",   "₩300,000",      94, 435,  87, 13, R},
    {"Checkmy",  "₩50,000",      185, 435,  88, 13, R},
    {"Billmy",   "₩30,000",      277, 435,  88, 13, R},
    {"Creditmy", "₩10,940",      370, 435,  87, 13, R},
    {"BtnA",     "(청구)",       536, 425,  36, 13, C},
    {"ShangHo",  kMessage,         3, 467, 446, 13, L},
};

// Both forms, second copy (band 2): the tops of the second copy.
const Place kInvoiceCopy2[] = {
    {"DtyfNob",  "3",            488,  48,  29, 13, R},
    {"DtysNob1", "1",            488,  72,  11, 15, C},
    {"cSaNo",    "123-45-67890",  75,  99, 220, 20, C},
    {"cSangho",  "(주)한빛문구",  72, 129, 120, 24, L},
    {"cAddr",    "서울특별시 중구 을지로 100 한빛빌딩 3층", 73, 160, 228, 24, L},
    {"dSaNo",    "220-81-62517", 377,  99, 220, 20, C},
    {"dSangho",  "가나다물산",   375, 129, 120, 24, L},
    {"dName",    "김철수(인)",   539, 129,  75, 24, L},
    {"dUpJong",  "전자부품",     508, 190,  98, 24, L},
    {"bLablYer", "2024",           3, 255,  27, 13, L},
    {"bLablDay", "14",            51, 255,  16, 13, C},
    {"bLa12",    "⑤",             75, 253,  35, 16, C},
    {"bLa1",     "0",            286, 256,  16, 14, C},
    {"bLDy1",    "03",             3, 303,  18, 12, C},
    {"bLName1",  "볼펜",          45, 303, 156, 12, L},
    {"bLMny1",   "45,000",       413, 303,  77, 12, R},
    {"bLName4",  "지우개",        45, 364, 156, 12, L},
    {"bLNo4",    "10",           301, 364,  43, 12, R},
    {"bCreditmy","₩10,940",      370, 427,  87, 13, R},
    {"BtnB",     "(청구)",       536, 418,  36, 13, In},
};

// The tax form only: the tax digit boxes, the tax and remark columns, the
// remark beside the tax boxes, and the total with the tax.
const Place kTaxCopy1[] = {
    {"Lb6",      "",             391, 261,  16, 14, C},
    {"Lb5",      "3",            408, 261,  16, 14, C},
    {"Lb1",      "0",            475, 261,  16, 14, C},
    {"LDtyEtc",  "3월분 납품",   495, 248, 113, 24, L},
    {"LVat1",    "4,500",        491, 310,  56, 12, R},
    {"LEtc1",    "흑색",         553, 310,  55, 12, L},
    {"LVat4",    "500",          491, 372,  56, 12, R},
    {"LEtc4",    "낱개",         553, 372,  55, 12, L},
    {"Totmy",    "₩390,940",       2, 435,  87, 13, R},
};
const Place kTaxCopy2[] = {
    {"bLb1",     "0",            475, 256,  16, 14, C},
    {"bLVat4",   "500",          491, 364,  56, 12, R},
    {"bTotmy",   "₩390,940",       2, 427,  87, 13, R},
};

// The exempt form only: the wider remark columns and the total of the
// supply values (no tax anywhere).
const Place kExemptCopy1[] = {
    {"LDtyEtc",  "3월분 납품",   306, 243, 302, 24, L},
    {"LEtc1",    "흑색",         501, 310, 105, 12, L},
    {"LEtc4",    "낱개",         501, 372, 105, 12, L},
    {"Totmy",    "₩355,400",       2, 435,  87, 13, R},
};
const Place kExemptCopy2[] = {
    {"bLEtc1",   "흑색",         501, 303, 105, 12, L},
    {"bTotmy",   "₩355,400",       2, 427,  87, 13, R},
};
// clang-format on

}  // namespace

TEST(FormPositions, TaxInvoiceAndExemptInvoice) {
  // Offsets T = 25 and L = -13 tenths of a millimetre on margins of 22.0
  // and 27.8 mm; the second copy starts 495 units below the first, 492 on
  // pre-printed paper.
  const BandCorner copy1{27.8 - 1.3, 22.0 + 2.5};
  for (const TaxInvoiceVariant variant : {TaxInvoiceVariant::Tax, TaxInvoiceVariant::Exempt}) {
    for (const bool preprinted : {false, true}) {
      const bool tax = variant == TaxInvoiceVariant::Tax;
      SCOPED_TRACE(std::string(tax ? "tax form" : "exempt form") + (preprinted ? ", pre-printed paper" : ""));
      TaxInvoicePrintOptions o;
      o.variant = variant;
      o.preprinted = preprinted;
      o.top = 25;
      o.left = -13;
      o.message = QString::fromUtf8(kMessage);
      const PdfText pdf = PdfOf(QVector<PrintJob>{TaxInvoicePrintJob(FourLineTaxInvoice(), o)});
      const BandCorner copy2 = copy1.down(preprinted ? 492 : 495);
      ExpectTextsInPlace(pdf, 1, copy1, kInvoiceCopy1);
      ExpectTextsInPlace(pdf, 1, copy2, kInvoiceCopy2);
      ExpectTextsInPlace(pdf, 1, copy1, tax ? std::span<const Place>(kTaxCopy1) : std::span<const Place>(kExemptCopy1));
      ExpectTextsInPlace(pdf, 1, copy2, tax ? std::span<const Place>(kTaxCopy2) : std::span<const Place>(kExemptCopy2));
    }
  }
}

namespace {

// ---- transaction statements and the receipt -------------------------------------

StatementPrintOptions StatementOptions(int top, int left) {
  StatementPrintOptions o;
  o.message = QString::fromUtf8(kMessage);
  o.misu = Money::FromWon(1234567);
  o.top = top;
  o.left = left;
  return o;
}

// The two-copy statement, first copy: both party blocks, line rows 1 and 12
// of every column (a remark on row 10), the totals and the message line. The
// sample statement's line k holds 품목k, 규격k, EA, quantity k, price
// 1,000 x k, dated 03/k: 12 lines make 650,000 + 65,000 = 715,000.
// clang-format off
const Place kStatementCopy1[] = {
    {"NumberA",  "",              47,  36,  54, 14, C},
    {"aLDate",   "작성일자 2024년 03월 14일", 498, 38, 156, 13, In},
    {"aSaNo",    "123-45-67890",  92,  63, 235, 17, C},
    {"aSangho",  "(주)한빛문구",  85,  88, 125, 24, L},
    {"aName",    "이한빛(인)",   249,  90,  93, 24, L},
    {"aAddr",    "서울특별시 중구 을지로 100 한빛빌딩 3층", 84, 117, 258, 24, L},
    {"aUpTea",   "도소매",        84, 146, 110, 24, L},
    {"aUpJong",  "문구 사무용품", 228, 146, 110, 24, L},
    {"aSaNob",   "220-81-62517", 431,  63, 235, 17, C},
    {"aSanghob", "가나다물산",   424,  88, 125, 24, L},
    {"aNameb",   "김철수(인)",   588,  90,  93, 24, L},
    {"aAddrb",   "부산광역시 해운대구 센텀중앙로 55", 423, 117, 258, 24, L},
    {"aUpTeab",  "제조",         423, 146, 110, 24, L},
    {"aUpJongb", "전자부품",     567, 146, 110, 24, L},
    {"aDy01",    "24/03/01",       0, 194,  49, 13, C},
    {"aName01",  "품목01",        51, 194, 171, 13, L},
    {"aStan01",  "규격01",       227, 194, 111, 13, L},
    {"aUnit01",  "EA",           342, 194,  26, 13, C},
    {"aNo01",    "1",            371, 194,  46, 13, R},
    {"aCost01",  "1,000",        422, 194,  59, 13, R},
    {"aMny01",   "1,000",        487, 194,  75, 13, R},
    {"aVat01",   "100",          567, 194,  59, 13, R},
    {"aEtc01",   "비고01",       630, 194,  46, 13, L},
    {"aEtc10",   "비고10",       630, 393,  46, 13, L},
    {"aDy12",    "24/03/12",       0, 436,  49, 13, C},
    {"aName12",  "품목12",        51, 436, 171, 13, L},
    {"aStan12",  "규격12",       227, 436, 111, 13, L},
    {"aUnit12",  "EA",           342, 436,  26, 13, C},
    {"aNo12",    "12",           371, 436,  46, 13, R},
    {"aCost12",  "12,000",       422, 436,  59, 13, R},
    {"aMny12",   "144,000",      487, 436,  75, 13, R},
    {"aVat12",   "14,400",       567, 436,  59, 13, R},
    {"aMisum",   "1,234,567",     52, 461,  99, 13, R},
    {"aTotmy",   "650,000",      190, 461,  94, 13, R},
    {"aVatmy",   "65,000",       326, 461,  91, 13, R},
    {"aSummy",   "715,000",      457, 461, 103, 13, R},
    {"ShangHo",  kMessage,         3, 489, 446, 13, L},
};

// The second copy: the same places in its own band.
const Place kStatementCopy2[] = {
    {"bSaNo",    "123-45-67890",  92,  63, 235, 17, C},
    {"bSangho",  "(주)한빛문구",  85,  88, 125, 24, L},
    {"bName",    "이한빛(인)",   249,  90,  93, 24, L},
    {"bSaNob",   "220-81-62517", 431,  63, 235, 17, C},
    {"bSanghob", "가나다물산",   424,  88, 125, 24, L},
    {"bUpJongb", "전자부품",     567, 146, 110, 24, L},
    {"bDy01",    "24/03/01",       0, 194,  49, 13, C},
    {"bName01",  "품목01",        51, 194, 171, 13, L},
    {"bMny12",   "144,000",      487, 436,  75, 13, R},
    {"bVat12",   "14,400",       567, 436,  59, 13, R},
    {"bMisum",   "1,234,567",     52, 461,  99, 13, R},
    {"bSummy",   "715,000",      457, 461, 103, 13, R},
    {"ShangHo",  "",               3, 489, 446, 13, L},  // the first copy's only
};

// The single-copy statement of 30 lines (9,455,000 + 945,500 = 10,400,500):
// 등록번호 at 60, 상호 and 대표 at 90, the rest of the party blocks as on
// the two-copy form, line rows 1 and 30, the totals at 855.
const Place kStatement30[] = {
    {"NumberA",  "1",             47,  36,  54, 14, C},
    {"TilteLabel", "(공급받는자 보관용)", 247, 34, 123, 13, C},
    {"aLDate",   "작성일자 2024년 03월 14일", 498, 38, 156, 13, In},
    {"aSaNo",    "123-45-67890",  92,  60, 235, 17, C},
    {"aSangho",  "(주)한빛문구",  85,  90, 125, 24, L},
    {"aName",    "이한빛(인)",   249,  90,  93, 24, L},
    {"aAddr",    "서울특별시 중구 을지로 100 한빛빌딩 3층", 84, 117, 258, 24, L},
    {"aUpTea",   "도소매",        84, 146, 110, 24, L},
    {"aUpJong",  "문구 사무용품", 228, 146, 110, 24, L},
    {"aSaNob",   "220-81-62517", 431,  60, 235, 17, C},
    {"aSanghob", "가나다물산",   424,  90, 125, 24, L},
    {"aNameb",   "김철수(인)",   588,  90,  93, 24, L},
    {"aAddrb",   "부산광역시 해운대구 센텀중앙로 55", 423, 117, 258, 24, L},
    {"aUpTeab",  "제조",         423, 146, 110, 24, L},
    {"aUpJongb", "전자부품",     567, 146, 110, 24, L},
    {"aDy01",    "24/03/01",       0, 194,  49, 13, C},
    {"aName01",  "품목01",        51, 194, 171, 13, L},
    {"aVat01",   "100",          567, 194,  59, 13, R},
    {"aEtc01",   "비고01",       630, 194,  46, 13, L},
    {"aEtc28",   "비고28",       630, 788,  46, 13, L},
    {"aDy30",    "24/03/02",       0, 832,  49, 13, C},
    {"aName30",  "품목30",        51, 832, 171, 13, L},
    {"aStan30",  "규격30",       227, 832, 111, 13, L},
    {"aUnit30",  "EA",           342, 832,  26, 13, C},
    {"aNo30",    "30",           371, 832,  46, 13, R},
    {"aCost30",  "30,000",       422, 832,  59, 13, R},
    {"aMny30",   "900,000",      487, 832,  75, 13, R},
    {"aVat30",   "90,000",       567, 832,  59, 13, R},
    {"aMisum",   "1,234,567",     52, 855,  99, 13, R},
    {"aTotmy",   "9,455,000",    190, 855,  94, 13, R},
    {"aVatmy",   "945,500",      326, 855,  91, 13, R},
    {"aSummy",   "10,400,500",   457, 855, 103, 13, R},
    {"ShangHo",  kMessage,         3, 886, 446, 13, L},
};

// The receipt of 15 lines (supply 1,240,000), both copies side by side.
const Place kReceipt[] = {
    {"aLSangho", "가나다물산",   100, 124, 185, 14, C},
    {"aSaNo",    "123-45-67890", 103, 150, 218, 14, C},
    {"aSangho",  "(주)한빛문구", 102, 178, 105, 24, L},
    {"aName",    "이한빛(인)",   260, 177,  75, 23, L},
    {"aAddr",    "서울특별시 중구 을지로 100 한빛빌딩 3층", 102, 209, 230, 25, L},
    {"aUpTea",   "도소매",       102, 236,  91, 25, L},
    {"aUpJong",  "문구 사무용품", 235, 236,  94, 25, L},
    {"aLDate",   "2024.03.14",    36, 286,  73, 13, In},
    {"aMnyMsg",  "₩1,240,000",   119, 285, 132, 14, In},
    {"aName01",  "품목01",        31, 352, 128, 13, L},
    {"aNo01",    "1",            163, 352,  31, 13, R},
    {"aCost01",  "1,000",        198, 352,  53, 13, R},
    {"aMny01",   "1,000",        257, 352,  66, 13, R},
    {"aName15",  "품목15",        31, 646, 128, 13, L},
    {"aNo15",    "15",           163, 646,  31, 13, R},
    {"aCost15",  "15,000",       198, 646,  53, 13, R},
    {"aMny15",   "225,000",      257, 646,  66, 13, R},
    {"ShangHo",  kMessage,        18, 719, 321, 13, L},
    {"bLSangho", "가나다물산",   457, 124, 185, 14, C},
    {"bSaNo",    "123-45-67890", 459, 150, 218, 14, C},
    {"bSangho",  "(주)한빛문구", 458, 178, 105, 24, L},
    {"bName",    "이한빛(인)",   616, 177,  75, 23, L},
    {"bAddr",    "서울특별시 중구 을지로 100 한빛빌딩 3층", 459, 209, 230, 25, L},
    {"bUpTea",   "도소매",       459, 236,  91, 25, L},
    {"bUpJong",  "문구 사무용품", 592, 236,  94, 25, L},
    {"bLDate",   "2024.03.14",   393, 286,  73, 13, In},
    {"bMnyMsg",  "₩1,240,000",   476, 285, 132, 14, In},
    {"bName01",  "품목01",       387, 352, 128, 13, L},
    {"bNo01",    "1",            519, 352,  31, 13, R},
    {"bCost01",  "1,000",        554, 352,  53, 13, R},
    {"bMny01",   "1,000",        613, 352,  66, 13, R},
    {"bName15",  "품목15",       387, 646, 128, 13, L},
    {"bMny15",   "225,000",      613, 646,  66, 13, R},
};

// A statement of 13 lines on pre-printed paper, two pages: page 1 numbered
// 1 without totals, page 2 numbered 2 with line 13 in its first row and the
// totals (819,000 + 81,900 = 900,900); the second copy 524 units down.
const Place kPagedFirstPage[] = {
    {"NumberA",  "1",             47,  36,  54, 14, C},
    {"aName01",  "품목01",        51, 194, 171, 13, L},
    {"aName12",  "품목12",        51, 436, 171, 13, L},
    {"aMisum",   "",              52, 461,  99, 13, R},
    {"aTotmy",   "",             190, 461,  94, 13, R},
    {"aSummy",   "",             457, 461, 103, 13, R},
};
const Place kPagedSecondPage[] = {
    {"NumberA",  "2",             47,  36,  54, 14, C},
    {"aSaNob",   "220-81-62517", 431,  63, 235, 17, C},
    {"aDy01",    "24/03/13",       0, 194,  49, 13, C},
    {"aName01",  "품목13",        51, 194, 171, 13, L},
    {"aMny01",   "169,000",      487, 194,  75, 13, R},
    {"aName02",  "",              51, 216, 171, 13, L},
    {"aMisum",   "1,234,567",     52, 461,  99, 13, R},
    {"aTotmy",   "819,000",      190, 461,  94, 13, R},
    {"aVatmy",   "81,900",       326, 461,  91, 13, R},
    {"aSummy",   "900,900",      457, 461, 103, 13, R},
};
const Place kPagedSecondPageCopy2[] = {
    {"NumberB",  "2",             47,  36,  54, 14, C},
    {"bSangho",  "(주)한빛문구",  85,  88, 125, 24, L},
    {"bName01",  "품목13",        51, 194, 171, 13, L},
    {"bSummy",   "900,900",      457, 461, 103, 13, R},
};
// clang-format on

}  // namespace

TEST(FormPositions, StatementFormsAndReceipt) {
  {
    SCOPED_TRACE("two-copy statement");
    // Offsets 15 and 20 tenths of a millimetre on 19.5 and 18.0 mm; the
    // second copy 512 units below the first.
    const BandCorner copy1{18.0 + 2.0, 19.5 + 1.5};
    const PdfText pdf = PdfOf(StatementPrintJobs(SampleStatement(12), StatementOptions(15, 20)));
    ExpectTextsInPlace(pdf, 1, copy1, kStatementCopy1);
    ExpectTextsInPlace(pdf, 1, copy1.down(512), kStatementCopy2);
  }
  {
    SCOPED_TRACE("two-copy statement on pre-printed paper, 13 lines");
    StatementPrintOptions o = StatementOptions(15, 20);
    o.preprinted = true;
    const BandCorner copy1{18.0 + 2.0, 19.5 + 1.5};
    const PdfText pdf = PdfOf(StatementPrintJobs(SampleStatement(13), o));
    ASSERT_EQ(pdf.pages, 2);
    ExpectTextsInPlace(pdf, 1, copy1, kPagedFirstPage);
    ExpectTextsInPlace(pdf, 2, copy1, kPagedSecondPage);
    ExpectTextsInPlace(pdf, 2, copy1.down(524), kPagedSecondPageCopy2);
  }
  {
    SCOPED_TRACE("single-copy statement");
    StatementPrintOptions o = StatementOptions(15, 20);
    o.thirtyLines = true;
    const PdfText pdf = PdfOf(StatementPrintJobs(SampleStatement(30), o));
    ExpectTextsInPlace(pdf, 1, {15.0 + 2.0, 29.0 + 1.5}, kStatement30);
  }
  {
    SCOPED_TRACE("receipt");
    // Offsets in whole millimetres on 35 and 10 mm.
    StatementPrintOptions o = StatementOptions(3, 2);
    o.receipt = true;
    const PdfText pdf = PdfOf(StatementPrintJobs(SampleStatement(15), o));
    ExpectTextsInPlace(pdf, 1, {10.0 + 2, 35.0 + 3}, kReceipt);
  }
}

namespace {

// ---- quotation ---------------------------------------------------------------------

// The detail band (below the title band of 140 units): both blocks, the
// dates, line rows 1, 4 (a zero quantity: quantity and amount blank), 5 (the
// last filled) and 20, and the memo.
// clang-format off
const Place kQuotation[] = {
    {"SangHo1",   "가나다물산",       23,  73, 299, 22, In},
    {"SangHo2",   "(주)한빛문구",    423,  73, 282, 22, In},
    {"SaNoLabel", "등록번호 123-45-67890", 428, 104, 272, 14, L},
    {"Name2",     "대   표 :    김    대    표    [印]", 428, 128, 272, 14, C},
    {"Addr2",     "서울특별시 중구 을지로 100", 428, 148, 272, 14, L},
    {"Name1",     "김철수 과장",      90, 104, 140, 14, L},
    {"Addr1",     "부산광역시 해운대구 센텀중앙로 55", 90, 128, 300, 14, L},
    {"DayLabel",  "2024년 04월 01일", 90, 152, 112, 14, L},
    {"mTel",      "051-123-4567",    280, 152, 112, 14, L},
    {"mSgeLabel", " 견적일자 : 2024년 03월 14일", 528, 184, 164, 14, In},
    {"NoL01",     "1",                24, 260,  20, 14, R},
    {"NAMEL01",   "볼펜 0.5mm 흑색",  60, 260, 196, 14, In},
    {"StanL01",   "12자루/갑",       264, 260, 106, 14, In},
    {"UnitL01",   "갑",              378, 260,  32, 14, C},
    {"CntL01",    "10",              420, 260,  38, 14, R},
    {"CostL01",   "6,500",           468, 260,  64, 14, R},
    {"MnyL01",    "65,000",          544, 260,  68, 14, R},
    {"EtcL01",    "재고",            624, 260,  72, 14, In},
    {"CntL04",    "",                420, 330,  38, 14, R},
    {"CostL04",   "1,500",           468, 330,  64, 14, R},
    {"MnyL04",    "",                544, 330,  68, 14, R},
    {"NoL05",     "5",                24, 352,  20, 14, R},
    {"NAMEL05",   "화이트보드 마커",  60, 352, 196, 14, In},
    {"UnitL05",   "세트",            378, 352,  32, 14, C},
    {"CntL05",    "2.5",             420, 352,  38, 14, R},
    {"CostL05",   "8,000",           468, 352,  64, 14, R},
    {"MnyL05",    "20,000",          544, 352,  68, 14, R},
    {"NoL20",     "20",               24, 698,  20, 14, R},
    {"NAMEL20",   "",                 60, 698, 196, 14, In},
    {"HRMemo",    "견적 유효기간: 30일 부가세 별도 납품 장소: 본사 창고", 27, 743, 669, 105, In},
};
// clang-format on

}  // namespace

TEST(FormPositions, Quotation) {
  QuotationPrintOptions o;
  o.supplier = {QStringLiteral("(주)한빛문구"), QStringLiteral("김대표"), QStringLiteral("등록번호 123-45-67890"),
                QStringLiteral("서울특별시 중구 을지로 100")};
  o.top = 5;  // millimetres on 10 mm
  o.left = 3;
  const PdfText pdf = PdfOf(QVector<PrintJob>{QuotationPrintJob(SampleQuotation(), o)});
  ExpectTextsInPlace(pdf, 1, BandCorner{10.0 + 3, 10.0 + 5}.down(140), kQuotation);
}

namespace {

// ---- partner summary tables --------------------------------------------------------

SummaryFigures Figures(int salesPartners) {
  return SummaryFiguresOf(SummaryPartnerRows(salesPartners), kSummaryResidents);
}

// The sales first sheet of 11 partners, title band: the period, section 1
// (values in the cells of the submitter grid), section 2's three rows
// (13 partners, 69 documents, 66,650,066 / 6,665,000 in all; 11, 66,
// 66,000,066 / 6,600,000 by business number; 2, 3, 650,000 / 65,000 by
// resident number), a few digit boxes each: the units box, the highest
// digit and the blank box left of it.
// clang-format off
const Place kSalesSheet[] = {
    {"TopLabel", "(  2024년 2/4분기  )", 201,  60, 250, 22, C},
    {"aSaNo",    "123-45-67890",        128, 144, 173, 33, CIn},
    {"aSangho",  "(주)한빛문구",        419, 144, 267, 33, In},
    {"aName",    "김대표",              128, 176, 173, 33, In},
    {"aAddr",    "서울특별시 중구 세종대로 110", 419, 176, 267, 33, In},
    {"feDay",    "2024.04.01 ~ 2024.06.30", 128, 208, 173, 33, CIn},
    {"PrtDay",   "2024년 07월 05일",    419, 208, 267, 33, In},
    {"HRtNo",    "13",                  110, 360,  50, 17, R},
    {"HRtcnt",   "69",                  177, 360,  41, 17, R},
    {"HTa9",     "",                    316, 360,  12, 17, CIn},
    {"HTa8",     "6",                   332, 360,  12, 17, CIn},
    {"HTa1",     "6",                   448, 360,  12, 17, CIn},
    {"HTb8",     "",                    554, 360,  12, 17, CIn},
    {"HTb7",     "6",                   569, 360,  12, 17, CIn},
    {"HTb4",     "5",                   619, 360,  12, 17, CIn},
    {"HTb1",     "0",                   670, 360,  12, 17, CIn},
    {"HRcNo",    "11",                  110, 399,  50, 17, R},
    {"HRccnt",   "66",                  177, 399,  41, 17, R},
    {"HCa8",     "6",                   332, 399,  12, 17, CIn},
    {"HCa1",     "6",                   448, 399,  12, 17, CIn},
    {"HCb7",     "6",                   569, 399,  12, 17, CIn},
    {"HRpNo",    "2",                   110, 438,  50, 17, R},
    {"HRpcnt",   "3",                   177, 438,  41, 17, R},
    {"HPa7",     "",                    347, 438,  12, 17, CIn},
    {"HPa6",     "6",                   367, 438,  12, 17, CIn},
    {"HPa1",     "0",                   448, 438,  12, 17, CIn},
    {"HPb5",     "6",                   604, 438,  12, 17, CIn},
};

// A detail row of the sheets (its band's own corner), for partner i of
// Figures: 1 (1,000,001 / 100,000) and 10 (10,000,010 / 1,000,000).
const Place kSummaryRow1[] = {
    {"GCD",      "1",                     9,   9,  22, 14, C},
    {"NBSINSNO", "100-00-00001",         34,   9,  78, 14, C},
    {"NSANGHO",  "매출처1",             116,   9, 113, 24, L},
    {"CNT",      "1",                   225,  11,  24, 16, C},
    {"supply 8", "",                    345,  14,  11, 17, In},
    {"supply 7", "1",                   359,  14,  11, 17, In},
    {"supply 1", "1",                   445,  14,  11, 17, In},
    {"tax 7",    "",                    553,  14,  11, 17, In},
    {"tax 6",    "1",                   570,  14,  11, 17, In},
    {"tax 1",    "0",                   640,  14,  11, 17, In},
};
const Place kSummaryRow10[] = {
    {"GCD",      "10",                    9,   9,  22, 14, C},
    {"NBSINSNO", "100-00-00010",         34,   9,  78, 14, C},
    {"NSANGHO",  "매출처10",            116,   9, 113, 24, L},
    {"CNT",      "10",                  225,  11,  24, 16, C},
    {"supply 9", "",                    331,  14,  11, 17, In},
    {"supply 8", "1",                   345,  14,  11, 17, In},
    {"supply 2", "1",                   432,  14,  11, 17, In},
    {"tax 7",    "1",                   553,  14,  11, 17, In},
};

// The continuation sheet: its page header, row 11 first, the last row of the
// page empty, the page number in the footer (863 units down: the page header
// of 195, the column header of 48 and 20 rows of 31).
const Place kContinuationHeader[] = {
    {"TitlLabel", "매출처별 세금계산서 합계표(을)", 169, 34, 332, 22, C},
    {"TopLabel", "(  2024년 2/4분기  )", 201,  60, 250, 22, C},
    {"aSaNo",    "123-45-67890",        501, 164, 167, 18, C},
};
const Place kSummaryRow11[] = {
    {"GCD",      "11",                    9,   9,  22, 14, C},
    {"NBSINSNO", "100-00-00011",         34,   9,  78, 14, C},
    {"NSANGHO",  "매출처11",            116,   9, 113, 24, L},
    {"CNT",      "11",                  225,  11,  24, 16, C},
};
const Place kSummaryEmptyRow[] = {
    {"GCD",      "",                      9,   9,  22, 14, C},
    {"NSANGHO",  "",                    116,   9, 113, 24, L},
    {"CNT",      "",                    225,  11,  24, 16, C},
};
const Place kContinuationFooter[] = {
    {"PageNo",   "(   2   ) 쪽",        609,  23,  66, 14, C},
};

// The purchase first sheet: section 1 in rows of 50, the totals row of
// section 2 (2 partners, 3 documents, 1,000,000 / 100,000), the two rows.
const Place kPurchaseSheet[] = {
    {"TopLabel", "(  2024년 2/4분기  )", 201,  60, 250, 22, C},
    {"aSaNo",    "123-45-67890",        128, 144, 173, 50, CIn},
    {"aSangho",  "(주)한빛문구",        419, 144, 267, 50, In},
    {"aName",    "김대표",              128, 193, 173, 50, In},
    {"aAddr",    "서울특별시 중구 세종대로 110", 419, 193, 267, 50, In},
    {"feDay",    "2024.04.01 ~ 2024.06.30", 128, 242, 173, 50, In},
    {"PrtDay",   "2024년 07월 05일",    419, 242, 267, 50, In},
    {"HRtNo",    "2",                   110, 422,  50, 17, R},
    {"HRtcnt",   "3",                   177, 422,  41, 17, R},
    {"HTa8",     "",                    332, 429,  12, 17, CIn},
    {"HTa7",     "1",                   347, 429,  12, 17, CIn},
    {"HTa1",     "0",                   448, 429,  12, 17, CIn},
    {"HTb7",     "",                    569, 429,  12, 17, CIn},
    {"HTb6",     "1",                   589, 429,  12, 17, CIn},
    {"HTb1",     "0",                   670, 429,  12, 17, CIn},
};
const Place kPurchaseRows[] = {
    {"GCD 1",     "1",                    9,   9,  22, 14, C},
    {"NBSINSNO 1", "200-00-00001",       34,   9,  78, 14, C},
    {"NSANGHO 1", "매입처1",            116,   9, 113, 24, L},
    {"CNT 1",     "2",                  225,  11,  24, 16, C},
    {"supply 1 of 1", "0",              445,  14,  11, 17, In},
    {"supply 6 of 1", "7",              375,  14,  11, 17, In},
    {"GCD 2",     "2",                    9,  40,  22, 14, C},
    {"NSANGHO 2", "매입처2",            116,  40, 113, 24, L},
    {"CNT 2",     "1",                  225,  42,  24, 16, C},
    {"GCD 3",     "",                     9,  71,  22, 14, C},
};
// clang-format on

}  // namespace

TEST(FormPositions, SummaryTables) {
  // Margins of 18 mm at the top and 15 mm at the left; the first sheet's
  // title band of 505 units, the column header of 48, detail rows of 31.
  const BandCorner page{15.0, 18.0};
  const SummaryFigures f = Figures(11);
  {
    SCOPED_TRACE("sales, first sheet and continuation");
    const QVector<ReportForm> pages =
        SummaryTablePages(MakeSummaryPrint(f, f.rows, SummarySide::Sales, kSummarySubmitter, false));
    ASSERT_EQ(pages.size(), 2);
    const PdfText pdf = PdfOf(pages);
    ExpectTextsInPlace(pdf, 1, page, kSalesSheet);
    ExpectTextsInPlace(pdf, 1, page.down(505 + 48), kSummaryRow1);
    ExpectTextsInPlace(pdf, 1, page.down(505 + 48 + 9 * 31), kSummaryRow10);
    ExpectTextsInPlace(pdf, 2, page, kContinuationHeader);
    ExpectTextsInPlace(pdf, 2, page.down(195 + 48), kSummaryRow11);
    ExpectTextsInPlace(pdf, 2, page.down(195 + 48 + 19 * 31), kSummaryEmptyRow);
    ExpectTextsInPlace(pdf, 2, page.down(195 + 48 + 20 * 31), kContinuationFooter);
  }
  {
    SCOPED_TRACE("purchases, first sheet");
    const QVector<ReportForm> pages =
        SummaryTablePages(MakeSummaryPrint(f, f.rows, SummarySide::Purchases, kSummarySubmitter, false));
    ASSERT_EQ(pages.size(), 1);
    const PdfText pdf = PdfOf(pages);
    ExpectTextsInPlace(pdf, 1, page, kPurchaseSheet);
    ExpectTextsInPlace(pdf, 1, page.down(505 + 48), kPurchaseRows);
  }
}

namespace {

// ---- the two lists -------------------------------------------------------------------

// A detail row of the partner list (its band's corner): partner i.
// clang-format off
const Place kPartnerRow1[] = {
    {"GUBN",    "매출",              3, 5,  26, 17, C},
    {"NSANGHO", "거래처1",          35, 5, 167, 17, L},
    {"BSINSNO", "123-45-00001",    208, 5,  88, 17, C},
    {"NNAME",   "대표1",           301, 5,  78, 17, L},
    {"NUPTEA",  "도소매",          385, 5,  89, 17, L},
    {"NUPJNG",  "문구",            481, 5, 119, 17, L},
    {"ADDR",    "서울특별시 중구 세종대로 1", 607, 5, 341, 17, L},
};
const Place kPartnerRow3[] = {
    {"GUBN",    "매출",              3, 5,  26, 17, C},
    {"NSANGHO", "거래처3",          35, 5, 167, 17, L},
    {"BSINSNO", "123-45-00003",    208, 5,  88, 17, C},
    {"ADDR",    "서울특별시 중구 세종대로 3", 607, 5, 341, 17, L},
};
const Place kEmptyListRow[] = {
    {"first column", "",             3, 5,  26, 17, C},
    {"name",    "",                 35, 5, 167, 17, L},
};
const Place kPartnerTop[] = {
    {"page number", "Page 1",      860,  2,  69, 17, R},
    {"filter line", "구분: [매출]",  3, 54, 154, 13, L},  // the title band from 20
};

// The document list: the title band, rows 1 and 3 (row 3 without tax: its
// tax cell empty) and the summary band.
const Place kDocumentTop[] = {
    {"page number", "Page 1",      860,  2,  69, 17, R},
    {"mTitel",  "2004년 1/4분기 세금계산서 목록", 296, 26, 344, 22, C},
    {"filter line", "구분: 전체  (01~03월) 자료 총  3건", 3, 54, 286, 13, L},
};
const Place kDocumentRow1[] = {
    {"gTg",      "매출",             3, 5,  26, 17, C},
    {"MDAY",     "2004.01.02",      33, 5,  70, 17, C},
    {"ETC",      "문서1",          108, 5, 216, 17, L},
    {"NSANGHO",  "거래처1",        332, 5, 179, 17, L},
    {"NBSINSNO", "123-45-67890",   519, 5,  89, 17, L},
    {"COST",     "1,000,000",      615, 5,  84, 17, R},
    {"VAT",      "100,000",        705, 5,  75, 17, R},
    {"mSumMny",  "1,100,000",      784, 5,  86, 17, R},
};
const Place kDocumentRow3[] = {
    {"gTg",      "매출",             3, 5,  26, 17, C},
    {"ETC",      "문서3",          108, 5, 216, 17, L},
    {"COST",     "3,000,000",      615, 5,  84, 17, R},
    {"VAT",      "",               705, 5,  75, 17, R},
    {"mSumMny",  "3,000,000",      784, 5,  86, 17, R},
};
const Place kDocumentSummary[] = {
    {"total label", "집계 >>>          면세:", 7, 6, 128, 13, L},
    {"tax-free",  "200,000",       136, 6,  85, 13, R},
    {"매출계",    "매출계:",       243, 6,  45, 13, In},
    {"sales",     "29,000,000",    290, 6,  95, 13, R},
    {"sales tax", "2,900,000",     401, 6,  85, 13, R},
    {"purchases", "1,000,000",     558, 6,  95, 13, R},
    {"purchase tax", "100,000",    669, 6,  85, 13, R},
    {"difference", "2,800,000",    840, 6,  95, 13, R},
};
// clang-format on

}  // namespace

TEST(FormPositions, PartnerAndDocumentLists) {
  // Landscape, margins 10 and 22 mm moved by T = 30 and L = -20 tenths of a
  // millimetre; the page header of 20, the title band of 50 and the column
  // header of 24 above rows of 24.
  const BandCorner page{22.0 - 2.0, 10.0 + 3.0};
  const BandCorner row1 = page.down(20 + 50 + 24);
  {
    SCOPED_TRACE("partner list");
    PartnerListPrint list;
    list.sideFilter = QStringLiteral("매출");
    for (int i = 1; i <= 3; ++i)
      list.rows.append({QStringLiteral("매출"), QStringLiteral("거래처%1").arg(i),
                        QStringLiteral("123-45-%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("대표%1").arg(i),
                        QStringLiteral("도소매"), QStringLiteral("문구"),
                        QStringLiteral("서울특별시 중구 세종대로 %1").arg(i)});
    const PdfText pdf = PdfOf(PartnerListReport(list, 30, -20));
    ExpectTextsInPlace(pdf, 1, page, kPartnerTop);
    ExpectTextsInPlace(pdf, 1, row1, kPartnerRow1);
    ExpectTextsInPlace(pdf, 1, row1.down(2 * 24), kPartnerRow3);
    ExpectTextsInPlace(pdf, 1, row1.down(3 * 24), kEmptyListRow);
  }
  {
    SCOPED_TRACE("document list");
    DocumentListPrint list;
    list.title = QStringLiteral("2004년 1/4분기 세금계산서 목록");
    list.filterLine = QStringLiteral("구분: 전체  (01~03월) 자료 총  3건");
    list.totalLabel = QStringLiteral("집계 >>>          면세:");
    list.taxFree = QStringLiteral("200,000");
    list.salesAmount = QStringLiteral("29,000,000");
    list.salesTax = QStringLiteral("2,900,000");
    list.purchaseAmount = QStringLiteral("1,000,000");
    list.purchaseTax = QStringLiteral("100,000");
    list.difference = QStringLiteral("2,800,000");
    for (int i = 1; i <= 3; ++i) {
      const Money cost = Money::FromWon(i * 1000000LL);
      const Money vat = i == 3 ? Money() : Money::FromWon(i * 100000LL);
      list.rows.append({QStringLiteral("매출"), QStringLiteral("2004.01.%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                        QStringLiteral("문서%1").arg(i), QStringLiteral("거래처%1").arg(i),
                        QStringLiteral("123-45-67890"), cost, vat, cost + vat});
    }
    const PdfText pdf = PdfOf(DocumentListReport(list, 30, -20));
    ExpectTextsInPlace(pdf, 1, page, kDocumentTop);
    ExpectTextsInPlace(pdf, 1, row1, kDocumentRow1);
    ExpectTextsInPlace(pdf, 1, row1.down(2 * 24), kDocumentRow3);
    ExpectTextsInPlace(pdf, 1, row1.down(3 * 24), kEmptyListRow);
    // Three rows print 23 (the page filled with empty rows), then the
    // summary band.
    ExpectTextsInPlace(pdf, 1, row1.down(23 * 24), kDocumentSummary);
  }
}
