// What the renderer makes of the texts and pictures it is given, read back
// from the PDF or the drawn page: numbers whole and clear of the rules,
// wrapping labels that break only where a line must, seals scaled into
// their boxes, and every character read back as the character drawn.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "printing/form_tables.h"
#include "printing/quotation_print.h"
#include "printing/report_render.h"
#include "printing/tax_invoice_form.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/sample_document.h"
#include "tests/support/qt_printers.h"

namespace {

// A one-band page at margins of 10 mm holding the given items.
ReportForm PageOf(const QVector<ReportItem>& items) {
  ReportBand band;
  band.name = QStringLiteral("band");
  band.height = 1000;
  band.items = items;
  ReportForm form;
  form.name = QStringLiteral("test");
  form.baseMargins = PageMargins{10, 10, 10, 10};
  form.margins = form.baseMargins;
  form.bands = {band};
  return form;
}

PdfText PdfOf(const ReportForm& form, QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QString error;
  EXPECT_TRUE(WriteReportPdf(form, path, &error)) << error.toStdString();
  const PdfText text = ReadPdfWords(path);
  EXPECT_TRUE(text.ok) << text.error.toStdString();
  return text;
}

// The words whose centre lies in the rectangle (millimetres), in reading
// order.
QVector<PdfWord> WordsIn(const PdfText& pdf, const QRectF& mm) {
  QVector<PdfWord> out;
  for (const PdfWord& w : pdf.words)
    if (mm.contains(w.mm.center())) out << w;
  return out;
}

// Layout units of the band to millimetres on the page (margins 10 mm).
double Mm(double units) { return 10 + units * kMmPerUnit; }

}  // namespace

// A number too wide for its label, or reaching under a rule that crosses
// the label, is drawn between the rules, smaller, whole; one that fits where
// its alignment puts it stays there at its size.
TEST(PrintedNumbers, WholeAndClearOfTheRulesThatCrossTheirLabel) {
  struct Case {
    const char* text;
    TextAlign align;
    double width;       // the label's, from x 100
    double ruleLeft;    // a vertical rule crossing the label (pen 3), or -1
    double ruleRight;   // likewise at the right, or -1
    bool keepsItsSize;  // drawn at its size where its alignment puts it
  };
  const Case cases[] = {
      {"12,345,678,900", TextAlign::Right, 60, -1, -1, false},      // too wide: smaller
      {"₩1,100,000,000,000", TextAlign::Right, 60, -1, -1, false},  // the sign stays
      {"24/03/02", TextAlign::Center, 49, 101, 150, false},         // reaches under both rules
      {"1,500", TextAlign::Right, 60, 101, -1, true},               // fits clear of it
      {"7", TextAlign::Center, 16, -1, -1, true},
  };
  QVector<ReportItem> items;
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    const double top = 40 + 40 * i;
    ReportItem label = DataLabel(QStringLiteral("n%1").arg(i), 100, top, c.width, 13, 8, false, c.align, false,
                                 LabelRule::BlankIfZero);
    ASSERT_TRUE(label.number);
    label.text = QString::fromUtf8(c.text);
    items << label;
    if (c.ruleLeft >= 0) items << InkLine(InkLineRow::V, c.ruleLeft, top - 5, 25, Qt::black, 1, 3);
    if (c.ruleRight >= 0) items << InkLine(InkLineRow::V, c.ruleRight, top - 5, 25, Qt::black, 1, 3);
    // The same text at its size where nothing limits it.
    ReportItem free = label;
    free.name = QStringLiteral("free%1").arg(i);
    free.left = 300;
    free.width = 300;
    items << free;
  }
  QTemporaryDir dir;
  const ReportForm form = PageOf(items);
  const PdfText pdf = PdfOf(form, dir, QStringLiteral("numbers.pdf"));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.text);
    const QRectF box = form.pageRectMm(QStringLiteral("n%1").arg(i));
    const QVector<PdfWord> words = WordsIn(pdf, box.adjusted(-5, -1, 5, 2));
    ASSERT_EQ(words.size(), 1);
    const PdfWord& w = words.first();
    EXPECT_EQ(w.text, QString::fromUtf8(c.text));
    // Clear of the rules' ink (pen 3: 1.5 units each side).
    const double left = c.ruleLeft >= 0 ? Mm(c.ruleLeft + 1.5) : box.left();
    const double right = c.ruleRight >= 0 ? Mm(c.ruleRight - 1.5) : box.right();
    EXPECT_GE(w.mm.left(), left - 0.02);
    EXPECT_LE(w.mm.right(), right + 0.02);
    const QVector<PdfWord> free = WordsIn(pdf, form.pageRectMm(QStringLiteral("free%1").arg(i)).adjusted(-1, -1, 1, 2));
    ASSERT_EQ(free.size(), 1);
    if (c.keepsItsSize) {
      EXPECT_NEAR(w.mm.width(), free.first().mm.width(), 0.02);
      if (c.align == TextAlign::Right) {
        EXPECT_NEAR(w.mm.right(), box.right(), 0.05);
      }
    } else {
      EXPECT_LE(w.mm.width(), right - left + 0.02);
    }
  }
}

// The wrapping labels break at spaces; the fit rule's space is a place to
// break only, and where the line goes on the word stays whole.
TEST(WrappingLabels, TheFitRulesSpaceBreaksALineButNeverShowsAsAGap) {
  QFont font(QStringLiteral("굴림"));
  font.setPixelSize(12);
  const QFontMetricsF fm(font);
  const QString fitted = FitLabelText(QStringLiteral("규격가나다라마바사아"), 17);
  const int soft = FitLabelBreak(QStringLiteral("규격가나다라마바사아"), 17);
  ASSERT_EQ(fitted, QStringLiteral("규격가나다라마바 사아"));
  ASSERT_EQ(soft, 8);
  const double wide = fm.horizontalAdvance(QStringLiteral("규격가나다라마바사아")) + 2;
  const double narrow = fm.horizontalAdvance(QStringLiteral("규격가나다라마바")) + 2;
  struct Case {
    QString text;
    int soft;
    double width;
    QStringList lines;
  };
  const Case cases[] = {
      {fitted, soft, wide, {QStringLiteral("규격가나다라마바사아")}},
      {fitted, soft, narrow, {QStringLiteral("규격가나다라마바"), QStringLiteral("사아")}},
      {fitted, -1, wide + 20, {fitted}},  // a real blank stays
      {QStringLiteral("A4 복사용지 규격가나다라마바 사아"),
       16,
       1000,
       {QStringLiteral("A4 복사용지 규격가나다라마바사아")}},
      {QStringLiteral("첫째 줄\n둘째 줄 가나다 라마"),
       13,
       1000,
       {QStringLiteral("첫째 줄"), QStringLiteral("둘째 줄 가나다라마")}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapLabelLines(c.text, fm, c.width, c.soft), c.lines) << c.text.toStdString();
}

// The quotation's 품명, 규격, 비고 and the supplier lines wrap; what does not
// fit its box after wrapping is drawn smaller, whole, and a word cut by the
// fit rule reads back whole.
TEST(WrappingLabels, QuotationTextsPrintWholeWithoutAGapInsideAWord) {
  Quotation q = SampleQuotation();
  q.lines[0].standard = QStringLiteral("규격가나다라마바사아");                        // 20 bytes, fit 17
  q.lines[1].item = QStringLiteral("고급 유광 컬러 복사용지 A4 80g 500매 박스 포장");  // 45 bytes, fit 32
  q.lines[2].remark = QStringLiteral("견본납품후정산");                                // 14 bytes, fit 12
  QuotationPrintOptions o;
  o.supplier = QuotationSupplier{QStringLiteral("(주)한빛문구"), QStringLiteral("이한빛"),
                                 QStringLiteral("등록번호 : 123-45-67890  업태 : 도소매  종목 : 문구"),
                                 QStringLiteral("서울특별시 중구 을지로 100 한빛빌딩 3층 전화 02-777")};
  const ReportForm form = BuildReport(QuotationPrintJob(q, o));
  for (const char* name : {"NAMEL01", "StanL01", "EtcL01", "SaNoLabel", "Addr2"})
    EXPECT_TRUE(form.item(QString::fromLatin1(name))->wrap) << name;
  QTemporaryDir dir;
  const PdfText pdf = PdfOf(form, dir, QStringLiteral("quotation.pdf"));
  struct Case {
    const char* label;
    QString typed;
  };
  const Case cases[] = {
      {"StanL01", q.lines[0].standard}, {"NAMEL02", q.lines[1].item}, {"EtcL03", q.lines[2].remark},
      {"SaNoLabel", o.supplier.textA},  {"Addr2", o.supplier.textB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const QRectF box = form.pageRectMm(QString::fromLatin1(c.label));
    const QVector<PdfWord> words = WordsIn(pdf, box.adjusted(-0.3, -0.3, 0.3, 0.3));
    QString read;
    for (const PdfWord& w : words) {
      EXPECT_GE(w.mm.left(), box.left() - 0.1) << w.text.toStdString();
      EXPECT_LE(w.mm.right(), box.right() + 0.1) << w.text.toStdString();
      EXPECT_GE(w.mm.top(), box.top() - 0.3) << w.text.toStdString();
      EXPECT_LE(w.mm.bottom(), box.bottom() + 0.6) << w.text.toStdString();
      read += w.text + QLatin1Char(' ');
    }
    // Word by word as typed: the words the user typed, none split by a gap.
    EXPECT_EQ(read.trimmed(), c.typed.simplified());
  }
}

// A seal sits centred in its box: a scan larger than the box scaled down
// into it keeping its proportions, a small one at its size.
TEST(SealImages, PlacedCentredAndScaledDownIntoTheirBox) {
  const QRectF box(259, 114, 64, 64);
  struct Case {
    QSize image;
    QRectF placed;
  };
  const Case cases[] = {
      {{600, 600}, {259, 114, 64, 64}},  // a scan: the whole of it, in the box
      {{640, 320}, {259, 130, 64, 32}},  // wide: the width fills, centred down
      {{100, 400}, {283, 114, 16, 64}},  // tall
      {{32, 32}, {275, 130, 32, 32}},    // small: its size, centred
      {{64, 64}, {259, 114, 64, 64}},    // exactly the box
      {{80, 20}, {259, 138, 64, 16}},    // wider than the box only
  };
  for (const Case& c : cases) {
    const QRectF placed = ImagePlacement(c.image, box);
    EXPECT_NEAR(placed.left(), c.placed.left(), 1e-9) << c.image.width() << "x" << c.image.height();
    EXPECT_NEAR(placed.top(), c.placed.top(), 1e-9) << c.image.width() << "x" << c.image.height();
    EXPECT_NEAR(placed.width(), c.placed.width(), 1e-9) << c.image.width() << "x" << c.image.height();
    EXPECT_NEAR(placed.height(), c.placed.height(), 1e-9) << c.image.width() << "x" << c.image.height();
  }

  // Drawn on the tax invoice: a 600 x 600 scan in four coloured quarters
  // shows all four inside the box and nothing outside; a 32-pixel seal sits
  // in the middle of its box.
  QImage scan(600, 600, QImage::Format_RGB32);
  const QColor quarters[4] = {Qt::red, Qt::green, Qt::blue, Qt::magenta};
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) scan.setPixelColor(x, y, quarters[(y >= 300) * 2 + (x >= 300)]);
  QImage small(32, 32, QImage::Format_RGB32);
  small.fill(Qt::blue);
  ReportForm form = TaxInvoiceForm(TaxInvoiceVariant::Tax);
  SetMargins(form, 0, 0);
  ApplyPreprinted(form);  // no ink around the boxes
  form.setImage(QStringLiteral("adjmge"), scan);
  form.setImage(QStringLiteral("bdjmge"), small);
  constexpr double kDpi = 192;  // two dots a layout unit
  QImage page(int(210 / 25.4 * kDpi), int(297 / 25.4 * kDpi), QImage::Format_RGB32);
  page.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
  page.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
  page.fill(Qt::white);
  PaintReportPage(&page, form);
  const auto at = [&](const char* name, double ux, double uy) {
    const QRectF mm = form.pageRectMm(QString::fromLatin1(name));
    const double x = (mm.left() + ux * kMmPerUnit) / 25.4 * kDpi;
    const double y = (mm.top() + uy * kMmPerUnit) / 25.4 * kDpi;
    return page.pixelColor(int(x), int(y));
  };
  EXPECT_EQ(at("adjmge", 16, 16), QColor(Qt::red));
  EXPECT_EQ(at("adjmge", 48, 16), QColor(Qt::green));
  EXPECT_EQ(at("adjmge", 16, 48), QColor(Qt::blue));
  EXPECT_EQ(at("adjmge", 48, 48), QColor(Qt::magenta));
  EXPECT_EQ(at("adjmge", 66, 32), QColor(Qt::white));  // nothing beyond the box
  EXPECT_EQ(at("adjmge", 32, 66), QColor(Qt::white));
  EXPECT_EQ(at("bdjmge", 32, 32), QColor(Qt::blue));
  EXPECT_EQ(at("bdjmge", 44, 44), QColor(Qt::blue));
  EXPECT_EQ(at("bdjmge", 8, 8), QColor(Qt::white));  // not from the corner
}

// Every character reads back from the PDF as the character drawn, also
// those the font draws with the glyph of another character (the Kangxi
// radicals share theirs with 見, 一, 金 …; the fullwidth signs with the
// narrow ones; ― with —).
TEST(PdfText, EveryCharacterReadsBackAsDrawn) {
  const QString texts[] = {
      QStringLiteral("見積書"),       QStringLiteral("一金"),       QStringLiteral("金剛山一見人日月木水火土"),
      QStringLiteral("大小子女長門"), QStringLiteral("12―3456"),    QStringLiteral("￠￡￥￢"),
      QStringLiteral("≪가나≫"),       QStringLiteral("1～3"),       QStringLiteral("가·나"),
      QStringLiteral("(주)한빛문구"), QStringLiteral("₩1,000,000"),
  };
  QVector<ReportItem> items;
  int i = 0;
  for (const QString& text : texts) {
    for (const bool bold : {false, true}) {
      for (const char* family : {"굴림", "바탕"}) {
        ReportItem label =
            DataLabel(QStringLiteral("t%1").arg(i), 20, 20 + 20 * i, 400, 16, 10, bold, TextAlign::Left, false);
        label.family = QString::fromUtf8(family);
        label.text = text;
        items << label;
        ++i;
      }
    }
  }
  QTemporaryDir dir;
  const ReportForm form = PageOf(items);
  const PdfText pdf = PdfOf(form, dir, QStringLiteral("texts.pdf"));
  for (int k = 0; k < items.size(); ++k) {
    const QVector<PdfWord> words = WordsIn(pdf, form.pageRectMm(items[k].name).adjusted(-1, -1, 1, 1));
    QString read;
    for (const PdfWord& w : words) read += w.text;
    EXPECT_EQ(read, items[k].text) << items[k].family.toStdString() << (items[k].bold ? " bold" : "");
    for (const QChar c : read)
      EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << "radical U+" << std::hex << int(c.unicode());
  }
}
