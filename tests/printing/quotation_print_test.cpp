/*
 * Tests the quotation print from its text helpers to the finished page and the dialog that starts
 * it. A Quotation and its QuotationPrintOptions go through QuotationPrintJob and BuildReport into
 * a ReportForm. That form is written to PDF and read back as words, which are then checked against
 * the form's own boxes from pageRectMm. The dialog tests register each modal window's script
 * through ui.onModalWindow before calling OpenQuotationPrintDialog, because the dialog blocks and
 * the script acts inside it. Settings are set with cfg::Write and read back raw from
 * kSettingsFile.
 */
#include "printing/quotation_print.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/caption_adjust.h"
#include "common/settings_keys.h"
#include "documents/amounts.h"
#include "printing/prev_untf.h"
#include "printing/report_render.h"
#include "printing/sht5_page.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/print_fixture.h"
#include "tests/printing/sample_document.h"
#include "widgets/child_window.h"

namespace {

// A fixed supplier for FilledQuotation, so forms built outside the dialog carry the same supplier
// texts without reading any settings.
const QuotationSupplier kSupplier{QStringLiteral("(주)한빛문구"), QStringLiteral("이한빛"),
                                  QStringLiteral("등록번호 : 123-45-67890   업태 : 도소매"),
                                  QStringLiteral("서울 중구 을지로 100  전화 02-777-1234")};

// Builds the form exactly as a print would. top and left are the print offsets in millimetres:
// PdfReadBackInPlace checks that 5 and 3 move every word 5 mm down and 3 mm right.
ReportForm FilledQuotation(int top, int left, const Quotation& q = SampleQuotation(), const SealSource& seal = {}) {
  QuotationPrintOptions o;
  o.supplier = kSupplier;
  o.top = top;
  o.left = left;
  o.seal = seal;
  return BuildReport(QuotationPrintJob(q, o));
}

// Both failures are non-fatal EXPECTs, so the text read back is still returned and the caller's
// later checks still run and report.
PdfText WritePdf(const ReportForm& form, const QString& path) {
  QString error;
  EXPECT_TRUE(WriteReportPdf(form, path, &error)) << error.toStdString();
  const PdfText text = ReadPdfWords(path);
  EXPECT_TRUE(text.ok) << text.error.toStdString();
  return text;
}

// The word as the PDF carries it, character for character; nullptr when it
// is not there.
const PdfWord* Word(const PdfText& text, const QString& word) {
  // Returns the first exact match in the reader's word order, so a word printed twice is only
  // found at its first place.
  for (const PdfWord& w : text.words)
    if (w.text == word) return &w;
  return nullptr;
}

// The quotation dialog's page must be a Sht5Page, and a failure is recorded if the cast gives
// none.
Sht5Page& PageOf(TetcUntf& d) {
  auto* page = qobject_cast<Sht5Page*>(d.page());
  EXPECT_NE(page, nullptr);
  return *page;
}

// The "<absent>" default tells a key never written apart from one written empty.
QString Raw(const IniDocument& ini, const char* section, const char* key) {
  return ini.readString(QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("<absent>"));
}

}  // namespace

// The representative's name is spread with spaces by its syllable count, e.g. "이한" becomes "이
// 한". Five syllables, Latin letters or mixed text stay as typed.
TEST(QuotationForm, RepresentativeDatesAndTelephone) {
  struct Case {
    const char* name;
    const char* spread;
  };
  // clang-format off
  const Case cases[] = {
      {"이한",        "이       한"},
      {"이 한 빛",    "이    한    빛"},
      {"남궁한빛",    "남  궁  한  빛"},
      {"남궁한빛나",  "남궁한빛나"},    // five syllables: as it is
      {"Kim",         "Kim"},
      {"A가B",        "A가B"},          // does not split into two-byte pieces
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(QuotationRepresentativeText(QString::fromUtf8(c.name)),
              QStringLiteral("대   표 :    ") + QString::fromUtf8(c.spread) + QStringLiteral("    [印]"))
        << c.name;
  // A full date becomes 년/월/일 text. A date mask with no digits in it gives an empty string.
  EXPECT_EQ(QuotationDateText(QStringLiteral("2024.03.14")), "2024년 03월 14일");
  EXPECT_EQ(QuotationDateText(QStringLiteral("    .  .  ")), "");

  Quotation q = SampleQuotation();
  ReportForm form = FilledQuotation(0, 0, q);
  EXPECT_EQ(form.text(QStringLiteral("mTel")), "051-123-4567");
  EXPECT_EQ(form.text(QStringLiteral("mSgeLabel")), " 견적일자 : 2024년 03월 14일");
  EXPECT_EQ(form.text(QStringLiteral("DayLabel")), "2024년 04월 01일");
  EXPECT_EQ(form.text(QStringLiteral("TitleName")), q.amountLine());
  // A zero quantity and the rows below the quotation's lines print blank.
  EXPECT_EQ(form.text(QStringLiteral("CntL04")), "");
  EXPECT_EQ(form.text(QStringLiteral("MnyL04")), "");
  // A zero quantity blanks the count and the amount, but the unit price of that row still prints.
  EXPECT_EQ(form.text(QStringLiteral("CostL04")), "1,500");
  EXPECT_EQ(form.text(QStringLiteral("MnyL05")), "20,000");
  EXPECT_EQ(form.text(QStringLiteral("NAMEL06")), "");
  // Row numbers print on every row down to the twentieth, even below the quotation's lines.
  EXPECT_EQ(form.text(QStringLiteral("NoL20")), "20");
  // Empty text, a bare mask, a lone separator and "0-1" all print no telephone, while "0-12"
  // prints as typed.
  for (const char* telephone : {"", "  -  -  ", "0-1", " 02 - "}) {
    q.telephone = QString::fromLatin1(telephone);
    EXPECT_EQ(FilledQuotation(0, 0, q).text(QStringLiteral("mTel")), "") << telephone;
  }
  q.telephone = QStringLiteral("0-12");
  EXPECT_EQ(FilledQuotation(0, 0, q).text(QStringLiteral("mTel")), "0-12");
}

// The PDF: every data text in its place with the offsets applied, the amount
// line, the supplier lines, the memo's lines and the form's captions.
TEST(QuotationForm, PdfReadBackInPlace) {
  QTemporaryDir dir;
  const ReportForm base = FilledQuotation(0, 0);
  const ReportForm moved = FilledQuotation(5, 3);
  const PdfText baseText = WritePdf(base, dir.filePath(QStringLiteral("base.pdf")));
  const PdfText text = WritePdf(moved, dir.filePath(QStringLiteral("moved.pdf")));
  EXPECT_EQ(text.pages, 1);
  // ExpectDataTextsInPlace returns how many data texts it found in place, and a full quotation has
  // more than 40.
  EXPECT_GT(ExpectDataTextsInPlace(moved, text), 40);

  // The form's captions, the amount line's words and figures.
  for (const char* word : {"見", "積", "書", "귀하", "담", "납품일자", "※", "아래와", "견적합니다.", "금액", "No", "규",
                           "단위", "참고사항", "一金", "이십오만일천원整", "₩251,000"})
    EXPECT_NE(Word(text, QString::fromUtf8(word)), nullptr) << word;
  const QRectF amount = moved.pageRectMm(QStringLiteral("TitleName"));
  const PdfWord* won = Word(text, QStringLiteral("一金"));
  ASSERT_NE(won, nullptr);
  // The amount line starts with 一金, and that word's top must sit at the top of the TitleName box
  // within half a millimetre.
  EXPECT_NEAR(won->mm.top(), amount.top(), 0.5);

  // The form's own texts where the form places them (layout units from the
  // detail band's corner, the band 140 units below the title band's), at
  // the base margins of 10 mm.
  struct Caption {
    const char* word;
    double left, top;
  };
  // Coordinates are in detail-band units, so 귀하 is expected at a top of 10 mm plus (140 + 73)
  // units.
  for (const Caption& c :
       {Caption{"귀하", 325, 73}, Caption{"납품일자", 26, 152}, Caption{"※", 24, 184}, Caption{"금액", 27, 205},
        Caption{"No", 24, 240}, Caption{"단위", 378, 240}, Caption{"참고사항", 28 + 12, 726}}) {
    const PdfWord* w = Word(baseText, QString::fromUtf8(c.word));
    ASSERT_NE(w, nullptr) << c.word;
    EXPECT_NEAR(w->mm.left(), 10 + c.left * kMmPerUnit, 0.8) << c.word;
    EXPECT_NEAR(w->mm.top(), 10 + (140 + c.top) * kMmPerUnit, 0.5) << c.word;
  }

  // Offsets 5 and 3 move the print 5 mm down and 3 mm right, the title too.
  for (const char* word : {"見", "가나다물산", "(주)한빛문구", "참고사항", "20"}) {
    const PdfWord* a = Word(baseText, QString::fromUtf8(word));
    const PdfWord* b = Word(text, QString::fromUtf8(word));
    ASSERT_TRUE(a && b) << word;
    EXPECT_NEAR(b->mm.top() - a->mm.top(), 5.0, 0.05) << word;
    EXPECT_NEAR(b->mm.left() - a->mm.left(), 3.0, 0.05) << word;
  }
  // With VISTREL_SHOTS set to a folder, the form at its base margins goes there.
  const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
  // The copy is only made when the variable names a folder, and a failed copy is ignored.
  if (!shots.isEmpty()) QFile::copy(dir.filePath(QStringLiteral("base.pdf")), shots + QStringLiteral("/quotation.pdf"));
}

// What a row or the header holds at its widest prints whole, drawn smaller
// inside its box: no 규격 cut after its first line, no amount cut at the
// left edge.
TEST(QuotationForm, TheWidestTextsPrintWholeInsideTheirBoxes) {
  Quotation q = SampleQuotation();
  // The byte counts show each text is longer than its box holds at full size.
  q.customer = QStringLiteral("가나다라마바사아자차카타파하가");  // 30 bytes
  q.lines[0].standard = QStringLiteral("스테인리스판 304 2T");    // 19 bytes
  q.lines[0].remark = QStringLiteral("견본 후 납품 예정");        // 17 bytes
  q.lines[1].quantity = QStringLiteral("99");
  // The row amount is 99 × 99,999,999 = 9,899,999,901, which is the widest amount the row can
  // hold.
  q.lines[1].unitPrice = Money::FromWon(99'999'999);
  q.recalculate();
  // The cell text is compared trimmed, so only the figures count.
  ASSERT_EQ(AmountCellText(q.lines[1].amount, kQuotationAmountWidth).trimmed(), "9,899,999,901");
  QTemporaryDir dir;
  const ReportForm form = FilledQuotation(0, 0, q);
  const PdfText text = WritePdf(form, dir.filePath(QStringLiteral("wide.pdf")));
  struct Case {
    const char* label;
    const char* word;
  };
  for (const Case& c : {Case{"SangHo1", "가나다라마바사아자차카타파하가"}, Case{"StanL01", "2T"},
                        Case{"EtcL01", "예정"}, Case{"MnyL02", "9,899,999,901"}, Case{"CostL02", "99,999,999"}}) {
    const PdfWord* w = Word(text, QString::fromUtf8(c.word));
    ASSERT_NE(w, nullptr) << c.word;
    const QRectF box = form.pageRectMm(QString::fromLatin1(c.label));
    // A 0.3 mm tolerance is allowed on each side. Only the word's top is bounded below, because
    // text drawn smaller may sit anywhere inside the box.
    EXPECT_GE(w->mm.left(), box.left() - 0.3) << c.label;
    EXPECT_LE(w->mm.right(), box.right() + 0.3) << c.label;
    EXPECT_LT(w->mm.top(), box.bottom()) << c.label;
  }
}

using Sht5Test = PrintTest;

// The seal whenever "dojuser" is on.
TEST_F(Sht5Test, TheSealWheneverDojuserIsOn) {
  // Stores a seal picture for supplier 1 and returns it, so the pixels can be compared with what
  // the form holds.
  const QImage seal = storeSeal();
  for (const bool dojuser : {true, false}) {
    cfg::Write(cfg::dojuser, dojuser);
    const ReportForm form = FilledQuotation(0, 0, SampleQuotation(), SessionSeal(session));
    const ReportItem* area = form.item(QStringLiteral("djmage"));
    ASSERT_NE(area, nullptr);
    // The seal area holds an image exactly when dojuser is on. The pixel check shows it is the
    // stored picture.
    EXPECT_EQ(area->image.isNull(), !dojuser);
    if (dojuser) {
      EXPECT_EQ(area->image.pixel(10, 10), seal.pixel(10, 10));
    }
  }
}

TEST_F(Sht5Test, TheSupplierLinesAreMadeFromTheCurrentSupplierUntilTheUserWritesThem) {
  cfg::Write(cfg::fSaNo, QStringLiteral("123-45-67890"));
  cfg::Write(cfg::fUptea, QStringLiteral("도소매"));
  cfg::Write(cfg::fUpjong, QStringLiteral("문구"));
  cfg::Write(cfg::fAddr, QStringLiteral("서울 중구"));
  // The parentheses and spaces of the stored telephone are dropped in the line, giving "TEL
  // 02-123-4567".
  cfg::Write(cfg::fTel, QStringLiteral("(  02) 123-4567"));
  QWidget editor;
  editor.setGeometry(200, 100, 680, 600);
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht5Page& p = PageOf(d);
    EXPECT_EQ(p.oTexta->text(), QStringLiteral("등록번호 : 123-45-67890  도소매 / 문구"));
    EXPECT_EQ(p.oTextb->text(), QStringLiteral("서울 중구  TEL 02-123-4567"));
    p.mVode5->click();
  });
  OpenQuotationPrintDialog(session, &editor, Quotation());
  // Cancelling after the lines are shown raises no message.
  EXPECT_EQ(ui.messageTexts(), QStringList());
}

TEST_F(Sht5Test, FreshSettingsShowTheDefaultsAndCancelWritesNothing) {
  QWidget editor;
  editor.setGeometry(200, 100, 680, 600);
  // The dialog is expected 150 pixels below the editor's top, centred over the editor at its width
  // of 340.
  const int expectedTop = TopOf(&editor) + 150;
  const int expectedLeft = CentredLeft(&editor, 340);
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht5Page& p = PageOf(d);
    EXPECT_EQ(d.topTitle(), "      인쇄물 여백을 확인하세요");
    EXPECT_EQ(d.geometry().size(), QSize(340, 231 - CaptionAdjust()));
    EXPECT_EQ(d.geometry().top(), expectedTop);
    EXPECT_EQ(d.geometry().left(), expectedLeft);
    EXPECT_EQ(p.oSangho->text(), cfg::defaults::kSangho);
    EXPECT_EQ(p.oName->text(), cfg::defaults::kName);
    // No supplier loaded: no sample company's lines to print by mistake.
    EXPECT_EQ(p.oTexta->text(), QString());
    EXPECT_EQ(p.oTextb->text(), QString());
    EXPECT_TRUE(p.PrvCheck5->isChecked());
    EXPECT_EQ(p.TopEdit5->text(), "0");
    EXPECT_EQ(p.LftEdit5->text(), "0");
    EXPECT_EQ(p.PrtComb5->itemText(p.PrtComb5->count() - 1), kPdfPrinterItem);
    EXPECT_EQ(p.helpPage(), "");
    // Tab runs through the page in its order; Enter through the supplier's
    // four fields, then to the notebook.
    const QList<QWidget*> tabs{p.PrtComb5,  p.oSangho,  p.oName,    p.oTexta, p.oTextb,
                               p.PrvCheck5, p.TopEdit5, p.LftEdit5, p.mOk5,   p.mVode5};
    for (int i = 1; i < tabs.size(); ++i)
      EXPECT_EQ(tabs[i - 1]->nextInFocusChain(), tabs[i]) << tabs[i]->objectName().toStdString();
    p.oSangho->setFocus();
    // Enter moves through the supplier's four fields in order, then to the notebook itself.
    for (QWidget* next : QList<QWidget*>{p.oName, p.oTexta, p.oTextb, static_cast<QWidget*>(d.nPage())}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_EQ(QApplication::focusWidget(), next);
    }
    const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
    if (!shots.isEmpty()) d.grab().save(shots + QStringLiteral("/sht5.png"));
    // Edits made and then cancelled must leave no settings file behind.
    p.TopEdit5->setText(QStringLiteral("7"));
    p.oTexta->setText(QStringLiteral("바뀐 문구"));
    p.mVode5->click();
  });
  EXPECT_EQ(OpenQuotationPrintDialog(session, &editor, SampleQuotation()), int(QDialog::Rejected));
  EXPECT_FALSE(QFile::exists(folder.settingsFile()));
}

// 확인 with the PDF file: the page's texts on the print, the two lines,
// offsets and preview choice remembered, 상호 and 대표 not.
TEST_F(Sht5Test, PrintToPdfRemembersTheLinesButNotTheNames) {
  cfg::Write(cfg::fSangho, QStringLiteral("(주)한빛문구"));
  // These two names are stored beforehand. After printing they must still hold these values, since
  // the names typed in the dialog are not saved.
  cfg::Write(cfg::fName, QStringLiteral("이한빛"));
  const QString pdf = workFile(QStringLiteral("quotation.pdf"));
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht5Page& p = PageOf(d);
    EXPECT_EQ(p.oSangho->text(), "(주)한빛문구");
    p.oSangho->setText(QStringLiteral("한빛문구 본점"));
    p.oName->setText(QStringLiteral("이빛"));
    p.oTexta->setText(QStringLiteral("등록번호 : 123-45-67890"));
    p.oTextb->setText(QStringLiteral("팩스 02-777-1235"));
    p.TopEdit5->setText(QStringLiteral("5"));
    p.LftEdit5->setText(QStringLiteral("3"));
    p.PrvCheck5->setChecked(false);
    p.PrtComb5->setCurrentIndex(p.PrtComb5->count() - 1);
    ui.chooseFile(pdf);
    p.mOk5->click();
    EXPECT_FALSE(d.isVisible());
  });
  OpenQuotationPrintDialog(session, nullptr, SampleQuotation());
  EXPECT_TRUE(ui.scriptUsedUp());
  const IniDocument ini(kSettingsFile);
  EXPECT_EQ(Raw(ini, "견적서", "fkTop"), "5");
  EXPECT_EQ(Raw(ini, "견적서", "fkLft"), "3");
  EXPECT_EQ(Raw(ini, "견적서", "Texta"), "등록번호 : 123-45-67890");
  EXPECT_EQ(Raw(ini, "견적서", "Textb"), "팩스 02-777-1235");
  // The preview box was unchecked, so "0" is remembered.
  EXPECT_EQ(Raw(ini, "미리보기", "Prvew"), "0");
  EXPECT_EQ(Raw(ini, "등록", "fSangho"), "(주)한빛문구");
  EXPECT_EQ(Raw(ini, "등록", "fName"), "이한빛");
  const PdfText text = ReadPdfWords(pdf);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  // The margins of the page: 10 mm + 5 down, 10 mm + 3 right.
  QuotationPrintOptions o;
  o.top = 5;
  o.left = 3;
  o.supplier = {QStringLiteral("한빛문구 본점"), QStringLiteral("이빛"), QStringLiteral("등록번호 : 123-45-67890"),
                QStringLiteral("팩스 02-777-1235")};
  const ReportForm expected = BuildReport(QuotationPrintJob(SampleQuotation(), o));
  // Each offset adds to one margin and takes from the opposite one: 10 + 5 and 10 − 5, 10 + 3 and
  // 10 − 3.
  EXPECT_EQ(expected.margins, (PageMargins{15, 5, 13, 7}));
  EXPECT_GT(ExpectDataTextsInPlace(expected, text), 40);
}

// With 미리보기 the preview window opens beside the editor; the settings and
// the printer choice are in force by then.
TEST_F(Sht5Test, PreviewComesAfterThePrinterChoiceAndTheSettings) {
  TChildWindow editor;
  editor.setGeometry(10, 120, 680, 560);  // the preview, 100 wider, fits the 800-pixel screen
  const QRect e = editor.frameGeometry();
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht5Page& p = PageOf(d);
    ASSERT_TRUE(p.PrvCheck5->isChecked());
    p.PrtComb5->setCurrentIndex(p.PrtComb5->count() - 1);
    p.oTexta->setText(QStringLiteral("미리 보는 문구"));
    p.mOk5->click();
  });
  ui.onModalWindow<TprevUntf>([&](TprevUntf& w) {
    // The preview opens 50 pixels above the editor, 100 wider and 150 taller less the caption
    // adjustment.
    EXPECT_EQ(w.geometry().topLeft(), e.topLeft() - QPoint(0, 50));
    EXPECT_EQ(w.geometry().size(), QSize(e.width() + 100, e.height() + 150 - CaptionAdjust()));
    // The typed line and the PDF printer choice are already saved when the preview opens.
    EXPECT_EQ(Raw(IniDocument(kSettingsFile), "견적서", "Texta"), "미리 보는 문구");
    EXPECT_EQ(session.printerName(), kPdfPrinterItem);
    w.ClsBtn->click();
  });
  OpenQuotationPrintDialog(session, &editor, SampleQuotation());
  EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(Sht5Test, ALineTheSettingsCannotHoldIsRefusedBeforeAnything) {
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht5Page& p = PageOf(d);
    // The emoji cannot be held by the settings file, so 확인 must refuse the line.
    p.oTextb->setText(QStringLiteral("전화 😀"));
    p.mOk5->click();
    // The dialog stays open with focus back on the refused line. One message is shown, and no
    // settings file is written.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), p.oTextb);
    p.mVode5->click();
  });
  OpenQuotationPrintDialog(session, nullptr, SampleQuotation());
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts()[0].contains(QStringLiteral("아래"))) << ui.messageTexts()[0].toStdString();
  EXPECT_FALSE(QFile::exists(folder.settingsFile()));
}
