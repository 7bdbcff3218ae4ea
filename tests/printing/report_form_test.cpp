/*
 * Tests the report-form layer that prints tax invoices: the label text rules (byte-width
 * splitting, the seal mark after a representative's name, blanking of zero amounts), the margin
 * offsets, the pre-printed and black-and-white paper transforms, and the filled tax invoice form.
 * Most tests build a form with TaxInvoiceForm, set margins with SetMargins or fill it from
 * SampleTaxInvoice through FillTaxInvoiceForm, then read item texts with text() and page
 * rectangles in millimetres with pageRectMm. Positions are given in layout units scaled by
 * kMmPerUnit. An item of the second copy sits one band height, 495 units, below the same spot in
 * the first.
 */
#include "printing/report_form.h"

#include <gtest/gtest.h>

#include "common/format.h"
#include "printing/tax_invoice_form.h"
#include "tests/printing/sample_document.h"
#include "tests/support/qt_printers.h"

// N counts bytes, with each Korean syllable taking two, as the cases' byte counts show. When the
// text is longer than N bytes, a blank goes in after byte N, unless a two-byte character covers
// byte N; that whole character then moves to the second part, so the split falls after N - 1 or N
// - 2 bytes. For example, "ABCDEFGHIJKL가나" is 16 bytes and 가 fills bytes 13 and 14, so the split
// comes after 12. Whether a text fits is judged without its trailing blanks.
TEST(LabelRules, FitLabelTextSplitsAtACharacterBoundary) {
  struct Case {
    const char* text;
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {"가나다", 14, "가나다"},
      {"ABCDEFGHIJ", 14, "ABCDEFGHIJ"},                                           // 10 bytes, N 14: unchanged
      {"ABCDEFGHIJKLMNOP", 14, "ABCDEFGHIJKLMN OP"},                              // byte 14 single-byte: after it
      {"ABCDEFGHIJKLM가", 14, "ABCDEFGHIJKLM 가"},                                // byte 14 starts 가: after 13
      {"ABCDEFGHIJKL가나", 14, "ABCDEFGHIJKL 가나"},                              // byte 14 ends 가: after 12
      {"가나다라마바사아자차카타파하가", 17, "가나다라마바사아 자차카타파하가"},  // 30 bytes: after 16
      {"ABCDEFGHIJKLMNOPQRS", 17, "ABCDEFGHIJKLMNOPQ RS"},
      {"가나다라마바사아자   ", 17, "가나다라마바사아 자"},  // trailing blanks go when it splits
      {"가나  ", 4, "가나  "},                               // fits once trimmed: as it came
      {"", 17, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitLabelText(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.expected)) << c.text << " / " << c.n;
}

// The mark is added when the untrimmed text is at most 8 bytes, and that result drops trailing
// blanks. A three-syllable name with two trailing blanks is 8 bytes and gets the mark; a third
// blank makes 9 bytes, and the text then comes back untouched because it fits the 14-byte limit.
// An empty name yields the mark alone.
TEST(LabelRules, RepresentativeGetsTheSealMarkUpToEightBytes) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"홍길동", "홍길동(인)"},
      {"남궁길동", "남궁길동(인)"},  // 8 bytes
      {"홍길동  ", "홍길동(인)"},    // 8 bytes untrimmed
      {"남궁길동A", "남궁길동A"},    // 9 bytes: fitting to 14
      {"홍길동   ", "홍길동   "},    // 9 bytes untrimmed
      {"", "(인)"},
      {"대표이사김철수외1인", "대표이사김철 수외1인"},  // 19 bytes, byte 14 ends 수: after 12
  };
  for (const Case& c : cases)
    EXPECT_EQ(RepresentativeText(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(LabelRules, ZeroBlanking) {
  // The expected blank is built with the same formatter and width as the totals, so the case
  // compares against exactly the text a zero total would hold.
  const QString currencyZero = FormatCurrencyText(0, QStringLiteral("0"), 16);
  struct Case {
    LabelRule rule;
    QString text;
    QString expected;
  };
  const Case cases[] = {
      {LabelRule::BlankIfZero, QStringLiteral("0"), QString()},
      {LabelRule::BlankIfZero, QStringLiteral("        0"), QString()},
      {LabelRule::BlankIfZero, QStringLiteral("10"), QStringLiteral("10")},
      {LabelRule::BlankIfZero, QStringLiteral("     1,500"), QStringLiteral("1,500")},
      {LabelRule::BlankIfCurrencyZero, currencyZero, QString()},
      {LabelRule::BlankIfCurrencyZero, FormatCurrencyText(0, QStringLiteral("300000"), 16), QStringLiteral("₩300,000")},
      // The totals compare with the currency zero, not with "0".
      {LabelRule::BlankIfCurrencyZero, QStringLiteral("0"), QStringLiteral("0")},
  };
  // BlankIfZero also strips the leading blanks of a value it keeps, as the 1,500 case shows.
  for (const Case& c : cases) EXPECT_EQ(ApplyLabelRule(c.rule, 0, c.text), c.expected) << c.text.toStdString();
}

TEST(ReportFormModel, OffsetsMoveThePrintAndKeepItsSize) {
  ReportForm form = TaxInvoiceForm(TaxInvoiceVariant::Tax);
  SetMargins(form, 0, 0);
  const QRectF before = form.pageRectMm(QStringLiteral("aSaNo"));
  EXPECT_EQ(form.margins, (PageMargins{22.0, 10.0, 27.8, 20.2}));
  // T = 10 on a tax invoice is 1 mm down; L = -13 is 1.3 mm left.
  SetMargins(form, 10, -13);
  const QRectF after = form.pageRectMm(QStringLiteral("aSaNo"));
  EXPECT_NEAR(after.top() - before.top(), 1.0, 1e-9);
  EXPECT_NEAR(after.left() - before.left(), -1.3, 1e-9);
  // The opposite margins give back what the top and left take, so the printable area keeps its
  // size. The top goes from 22.0 to 23.0 and the bottom from 10.0 to 9.0; the left goes from 27.8
  // to 26.5 and the right from 20.2 to 21.5.
  EXPECT_NEAR(form.margins.bottom, 9.0, 1e-9);
  EXPECT_NEAR(form.margins.right, 21.5, 1e-9);
  EXPECT_EQ(after.size(), before.size());
  // A form counting its offsets in millimetres moves ten times as far.
  form.offsetUnit = OffsetUnit::Mm;
  // The shift is measured from the zero-offset position, so new offsets replace the previous ones
  // rather than adding to them: the move is 10 mm, not 11.
  SetMargins(form, 10, 0);
  EXPECT_NEAR(form.pageRectMm(QStringLiteral("aSaNo")).top() - before.top(), 10.0, 1e-9);
  // A layout unit is 25.4 / 96 mm wherever it lands.
  EXPECT_NEAR(before.left(), 27.8 + 75 * 25.4 / 96, 1e-9);
  EXPECT_NEAR(before.width(), 220 * 25.4 / 96, 1e-9);
}

namespace {

// Tallies one form's items by kind, so a transform's effect can be compared with the untransformed
// form. Shapes are counted with their visibility and pen, and labels with non-zero ink with their
// text, colour and frame. Data labels are kept as name=text strings in band order, and images are
// counted only when they are non-null.
struct Census {
  int visibleShapes = 0, blackShapes = 0, shapes = 0;
  int inkWithText = 0, inkBlack = 0, inkFramed = 0, inkFramedBlack = 0, inkLabels = 0;
  QStringList dataTexts;
  int images = 0;
};

// Every item falls into exactly one branch: shapes first, then labels with ink, then other labels
// as data. Anything else counts only when it carries an image.
Census Count(const ReportForm& form) {
  Census c;
  for (const ReportBand& band : form.bands) {
    for (const ReportItem& it : band.items) {
      if (it.isShape()) {
        ++c.shapes;
        c.visibleShapes += it.visible;
        c.blackShapes += it.pen == QColor(Qt::black);
      } else if (it.kind == ItemKind::Label && it.ink != 0) {
        ++c.inkLabels;
        c.inkWithText += !it.text.isEmpty();
        c.inkBlack += it.color == QColor(Qt::black);
        c.inkFramed += it.frame != FrameNone;
        c.inkFramedBlack += it.frame != FrameNone && it.frameColor == QColor(Qt::black);
      } else if (it.kind == ItemKind::Label) {
        c.dataTexts << it.name + QLatin1Char('=') + it.text;
      } else {
        c.images += !it.image.isNull();
      }
    }
  }
  return c;
}

}  // namespace

TEST(ReportFormModel, PaperTransformsAndTheirCombination) {
  QImage seal(64, 64, QImage::Format_RGB32);
  seal.fill(Qt::red);
  // Each case rebuilds the filled form because ApplyPreprinted and ApplyMonochrome change the form
  // they are given, and no case may see an earlier case's changes.
  auto filled = [&] {
    ReportForm form = TaxInvoiceForm(TaxInvoiceVariant::Tax);
    FillTaxInvoiceForm(form, TaxInvoiceVariant::Tax, SampleTaxInvoice(), {false, QStringLiteral("메시지")});
    form.setImage(QStringLiteral("adjmge"), seal);
    form.setImage(QStringLiteral("bdjmge"), seal);
    return form;
  };
  const ReportForm plain = filled();
  const Census base = Count(plain);
  // These checks fix the baseline: every shape is visible, every ink label holds text, no ink
  // label is black, some are framed, and both seal images are in place.
  ASSERT_GT(base.shapes, 50);
  ASSERT_EQ(base.visibleShapes, base.shapes);
  ASSERT_EQ(base.inkWithText, base.inkLabels);
  ASSERT_EQ(base.inkBlack, 0);
  ASSERT_GT(base.inkFramed, 0);  // the digit-group separators
  ASSERT_EQ(base.images, 2);
  // Data labels without the credit line, which is the only data the paper
  // transform touches.
  QStringList baseData = base.dataTexts;
  baseData.removeIf([](const QString& s) { return s.startsWith(QStringLiteral("credit=")); });

  struct Case {
    bool preprinted, mono;
  };
  // The cases are pre-printed alone, black-and-white alone, and both together; the untransformed
  // form above is the baseline for all three.
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.preprinted ? "pre-printed " : "") + (c.mono ? "black-and-white" : ""));
    ReportForm form = filled();
    if (c.preprinted) ApplyPreprinted(form);
    if (c.mono) ApplyMonochrome(form);
    const Census n = Count(form);
    EXPECT_EQ(n.visibleShapes, c.preprinted ? 0 : n.shapes);
    EXPECT_EQ(n.blackShapes, c.mono ? n.shapes : 0);
    EXPECT_EQ(n.inkWithText, c.preprinted ? 0 : n.inkLabels);
    EXPECT_EQ(n.inkFramed, c.preprinted ? 0 : base.inkFramed);
    EXPECT_EQ(n.inkBlack, c.mono ? n.inkLabels : 0);
    // Frames turn black only where they survive: pre-printed paper removes them, so the combined
    // case counts none.
    EXPECT_EQ(n.inkFramedBlack, c.mono && !c.preprinted ? base.inkFramed : 0);
    EXPECT_EQ(form.text(QStringLiteral("credit")).isEmpty(), c.preprinted);
    // Data labels, the message line and the seal stay as they were.
    QStringList data = n.dataTexts;
    data.removeIf([](const QString& s) { return s.startsWith(QStringLiteral("credit=")); });
    EXPECT_EQ(data, baseData);
    EXPECT_EQ(n.images, 2);
    // On pre-printed paper the second copy starts 3 units higher.
    EXPECT_EQ(form.bands[0].height, c.preprinted ? 492 : 495);
    EXPECT_EQ(form.bands[1].height, 495);
    // The second copy's item moves by exactly the 3 units the first band lost, -3 × kMmPerUnit,
    // which ties the shift to the first band's height.
    const double shift =
        form.pageRectMm(QStringLiteral("cSaNo")).top() - plain.pageRectMm(QStringLiteral("cSaNo")).top();
    EXPECT_NEAR(shift, c.preprinted ? -3 * kMmPerUnit : 0.0, 1e-9);
  }
}

TEST(TaxInvoiceForm, LabelsOfBothCopiesCarryTheDocument) {
  Document doc = SampleTaxInvoice();
  ReportForm form = TaxInvoiceForm(TaxInvoiceVariant::Tax);
  SetMargins(form, 0, 0);
  FillTaxInvoiceForm(form, TaxInvoiceVariant::Tax, doc, {false, QStringLiteral("감사합니다")});
  // With zero offsets, an item's rectangle is the left margin 27.8 or top margin 22.0 plus its
  // band position in units, plus 495 units in the second copy. For example, dName at top 129 in
  // band 1 lands at 22.0 + 624 × kMmPerUnit.
  const double band2 = 495 * kMmPerUnit;
  struct Case {
    const char* name;
    double left, top, width, height;  // layout units in the band
    int band;
    const char* text;
  };
  // The texts are SampleTaxInvoice's values after the form's rules. Representatives gain the seal
  // mark, and totals carry the currency text. The cheque total is blanked because it is zero, and
  // an unused line's quantity is blank.
  const Case cases[] = {
      {"DtyfNoa", 488, 55, 29, 13, 0, "3"},
      {"DtyeNob", 544, 48, 41, 13, 1, "27"},
      {"DtysNoa3", 541, 79, 11, 15, 0, "3"},
      {"DtysNob6", 594, 72, 11, 15, 1, "6"},
      {"aSaNo", 75, 107, 220, 20, 0, "123-45-67890"},
      {"cSangho", 72, 129, 120, 24, 1, "(주)한빛문구"},
      {"aName", 236, 135, 75, 24, 0, "이한빛(인)"},
      {"dName", 539, 129, 75, 24, 1, "김철수(인)"},
      {"bAddr", 375, 165, 228, 24, 0, "부산광역시 해운대구 센텀중앙로 55"},
      {"dUpJong", 508, 190, 98, 24, 1, "전자부품"},
      {"LabelYer", 3, 260, 27, 13, 0, "2024"},
      {"bLablMth", 32, 255, 16, 12, 1, "03"},
      {"LabelDay", 51, 260, 16, 13, 0, "14"},
      {"La12", 75, 258, 35, 16, 0, "⑤"},
      {"La6", 202, 261, 16, 14, 0, "3"},
      {"bLa1", 286, 256, 16, 14, 1, "0"},
      {"Lb5", 408, 261, 16, 14, 0, "3"},
      {"bLb2", 458, 256, 16, 14, 1, "4"},
      {"LDtyEtc", 495, 248, 113, 24, 0, "3월분 납품"},
      {"Totmy", 2, 435, 87, 13, 0, "₩385,440"},
      {"bCashmy", 94, 427, 87, 13, 1, "₩300,000"},
      {"Checkmy", 185, 435, 88, 13, 0, ""},
      {"bCreditmy", 370, 427, 87, 13, 1, "₩85,440"},
      {"BtnA", 536, 425, 36, 13, 0, "(청구)"},
      {"BtnB", 536, 418, 36, 13, 1, "(청구) "},
      {"ShangHo", 3, 467, 446, 13, 0, "감사합니다"},
      {"LDy1", 3, 310, 18, 12, 0, "03"},
      {"bLMy3", 23, 344, 18, 12, 1, "15"},
      {"LName2", 45, 330, 156, 12, 0, "복사용지"},
      {"bLStan2", 203, 323, 99, 12, 1, "A4 80g"},
      {"LNo1", 301, 310, 43, 12, 0, "30"},
      {"bLCost2", 347, 323, 64, 12, 1, "23,000"},
      {"LMny3", 413, 351, 77, 12, 0, "29,400"},
      {"bLVat1", 491, 303, 56, 12, 1, "4,500"},
      {"LEtc3", 553, 351, 55, 12, 0, "청색"},
      {"LNo4", 301, 372, 43, 12, 0, ""},  // an empty line: quantity "0" blank
      {"bLName5", 45, 387, 156, 12, 1, ""},
  };
  // ASSERT ends the test at a missing item, so text and position are never checked on a null
  // lookup.
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    ASSERT_NE(form.item(name), nullptr) << c.name;
    EXPECT_EQ(form.text(name), QString::fromUtf8(c.text)) << c.name;
    const QRectF r = form.pageRectMm(name);
    EXPECT_NEAR(r.left(), 27.8 + c.left * kMmPerUnit, 1e-9) << c.name;
    EXPECT_NEAR(r.top(), 22.0 + c.top * kMmPerUnit + c.band * band2, 1e-9) << c.name;
    EXPECT_NEAR(r.width(), c.width * kMmPerUnit, 1e-9) << c.name;
    EXPECT_NEAR(r.height(), c.height * kMmPerUnit, 1e-9) << c.name;
  }
}

TEST(TaxInvoiceForm, ExemptFormRulesAndDatelessPrinting) {
  Document doc = SampleTaxInvoice();
  ReportForm form = TaxInvoiceForm(TaxInvoiceVariant::Exempt);
  // These options ask for dateless printing with no message, as the checks below show.
  FillTaxInvoiceForm(form, TaxInvoiceVariant::Exempt, doc, {true, QString()});
  // No tax part: the total is the sum of the supply values.
  EXPECT_EQ(form.text(QStringLiteral("Totmy")), "₩350,400");
  EXPECT_EQ(form.text(QStringLiteral("bTotmy")), "₩350,400");
  // The exempt form has no tax cells at all, so these lookups return null. The remark box takes
  // the freed width: 302 units starting at unit 306, instead of 113 starting at 495.
  EXPECT_EQ(form.item(QStringLiteral("Lb1")), nullptr);
  EXPECT_EQ(form.item(QStringLiteral("LVat1")), nullptr);
  EXPECT_EQ(form.pageRectMm(QStringLiteral("LDtyEtc")),
            QRectF(27.8 + 306 * kMmPerUnit, 22.0 + 243 * kMmPerUnit, 302 * kMmPerUnit, 24 * kMmPerUnit));
  EXPECT_EQ(form.text(QStringLiteral("LEtc1")), "흑색");
  // Date-less: the date boxes and the line dates are empty, nothing else.
  for (const char* name :
       {"LabelYer", "LabelMth", "LabelDay", "bLablYer", "bLablMth", "bLablDay", "LDy1", "LMy1", "bLDy3", "bLMy3"})
    EXPECT_EQ(form.text(QString::fromUtf8(name)), QString()) << name;
  EXPECT_EQ(form.text(QStringLiteral("LName1")), "볼펜");
  EXPECT_EQ(form.text(QStringLiteral("La3")), "4");

  // An individual receiver shows the resident number; an empty serial six
  // empty boxes; 영수 its mark.
  doc.partnerType = PartyType::Individual;
  doc.receiver.number = QStringLiteral("800101-1234567");
  doc.serial.clear();
  doc.receipt = true;
  // This form is filled with default options, so dates print again, as the final month check
  // shows.
  ReportForm tax = TaxInvoiceForm(TaxInvoiceVariant::Tax);
  FillTaxInvoiceForm(tax, TaxInvoiceVariant::Tax, doc, {});
  EXPECT_EQ(tax.text(QStringLiteral("bSaNo")), "800101-1234567");
  EXPECT_EQ(tax.text(QStringLiteral("dSaNo")), "800101-1234567");
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(tax.text(QStringLiteral("DtysNoa%1").arg(i)), QString());
    EXPECT_EQ(tax.text(QStringLiteral("DtysNob%1").arg(i)), QString());
  }
  EXPECT_EQ(tax.text(QStringLiteral("BtnA")), "(영수)");
  EXPECT_EQ(tax.text(QStringLiteral("BtnB")), "(영수) ");
  EXPECT_EQ(tax.text(QStringLiteral("LabelMth")), "03");
}
