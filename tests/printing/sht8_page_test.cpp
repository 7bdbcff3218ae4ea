#include "printing/sht8_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "common/caption_adjust.h"
#include "common/format.h"
#include "common/settings_keys.h"
#include "printing/prev_untf.h"
#include "printing/report_render.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/print_fixture.h"
#include "tests/printing/sample_document.h"
#include "widgets/child_window.h"

namespace {

Sht8Page& PageOf(TetcUntf& d) {
  auto* page = qobject_cast<Sht8Page*>(d.page());
  EXPECT_NE(page, nullptr);
  return *page;
}

void ChoosePdf(Sht8Page& p) {
  ASSERT_EQ(p.PrtComb8->itemText(p.PrtComb8->count() - 1), kPdfPrinterItem);
  p.PrtComb8->setCurrentIndex(p.PrtComb8->count() - 1);
}

PdfText Read(const QString& pdf) {
  const PdfText text = ReadPdfWords(pdf);
  EXPECT_TRUE(text.ok) << text.error.toStdString();
  return text;
}

QStringList WordsOf(const PdfText& text) {
  QStringList words;
  for (const PdfWord& w : text.words) words << w.text;
  return words;
}

QString Raw(const IniDocument& ini, const char* section, const char* key) {
  return ini.readString(QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("<absent>"));
}

}  // namespace

using Sht8Test = PrintTest;

// The enabling rules as the page shows them, by the statement's length
// and the remembered 양식지사용 and 거래명세표/간이영수증.
TEST_F(Sht8Test, EnablingRulesOnShow) {
  struct Case {
    int lines;
    bool preprinted;
    bool statement;
    // expected
    bool previewEnabled;
    bool preprintedEnabled;
    bool receiptEnabled;
    bool copyShown;
  };
  // clang-format off
  const Case cases[] = {
      //lines pFrm  gType   PrvCheck8 PrvFrm8 PrtBRadio8 DtyPnl
      { 5,  false, true,   true,  true,  true,  false},
      {12,  false, true,   true,  true,  true,  false},
      {13,  false, true,   true,  true,  true,  true },
      {14,  true,  true,   false, true,  true,  false},
      {15,  false, true,   true,  true,  true,  true },
      {16,  false, true,   true,  true,  false, true },
      {20,  true,  true,   false, true,  false, false},
      { 5,  true,  false,  true,  false, true,  false},
      {14,  false, false,  true,  false, true,  true },
      {20,  false, false,  true,  false, false, true },
  };
  // clang-format on
  for (const Case& c : cases) {
    cfg::Write(cfg::pFrm, c.preprinted);
    cfg::Write(cfg::gType, c.statement);
    Sht8Page p(session, SampleStatement(c.lines), nullptr);
    p.FormShow();
    const std::string at = std::to_string(c.lines) + " lines, pFrm " + std::to_string(c.preprinted) + ", gType " +
                           std::to_string(c.statement);
    EXPECT_EQ(p.PrvCheck8->isEnabled(), c.previewEnabled) << at;
    EXPECT_EQ(p.PrvFrm8->isEnabled(), c.preprintedEnabled) << at;
    EXPECT_EQ(p.PrtBRadio8->isEnabled(), c.receiptEnabled) << at;
    EXPECT_EQ(!p.DtyPnl->isHidden(), c.copyShown) << at;
    // Disabled boxes keep what was remembered.
    EXPECT_EQ(p.PrvFrm8->isChecked(), c.preprinted) << at;
    EXPECT_TRUE(p.PrvCheck8->isChecked()) << at;
    EXPECT_EQ(p.PrtARadio8->isChecked(), c.statement) << at;
  }
}

TEST_F(Sht8Test, EnablingRulesOnClicks) {
  Sht8Page p(session, SampleStatement(14), nullptr);
  p.FormShow();
  ASSERT_FALSE(p.DtyPnl->isHidden());
  // 간이영수증: 양식지사용 disabled, 미리보기설정 enabled, no copy choice.
  p.PrtBRadio8->click();
  EXPECT_FALSE(p.PrvFrm8->isEnabled());
  EXPECT_TRUE(p.PrvCheck8->isEnabled());
  EXPECT_TRUE(p.DtyPnl->isHidden());
  // Back to 거래명세표: the copy choice again.
  p.PrtARadio8->click();
  EXPECT_TRUE(p.PrvFrm8->isEnabled());
  EXPECT_FALSE(p.DtyPnl->isHidden());
  // 양식지사용: no preview (the box keeps its check), no copy choice.
  p.PrvFrm8->click();
  EXPECT_FALSE(p.PrvCheck8->isEnabled());
  EXPECT_TRUE(p.PrvCheck8->isChecked());
  EXPECT_TRUE(p.DtyPnl->isHidden());
  // 간이영수증 with 양식지사용 still checked: the box is disabled and keeps it.
  p.PrtBRadio8->click();
  EXPECT_FALSE(p.PrvFrm8->isEnabled());
  EXPECT_TRUE(p.PrvFrm8->isChecked());
  EXPECT_TRUE(p.PrvCheck8->isEnabled());
  p.PrvCheck8->click();
  EXPECT_FALSE(p.PrvFrm8->isEnabled());

  // 미수금표시: the amount back to 0 on every change, typed only while on.
  EXPECT_TRUE(p.misuCk->isChecked());
  EXPECT_TRUE(p.Mismny->isEnabled());
  // The amount shows its separators once typed.
  p.Mismny->setText(QStringLiteral("1234000"));
  emit p.Mismny->editingFinished();
  EXPECT_EQ(p.Mismny->text(), "1,234,000");
  p.Mismny->setText(QStringLiteral("50,000"));
  p.misuCk->click();
  EXPECT_EQ(p.Mismny->text(), "0");
  EXPECT_FALSE(p.Mismny->isEnabled());
  EXPECT_FALSE(p.misuPnl->isEnabled());
  p.misuCk->click();
  EXPECT_EQ(p.Mismny->text(), "0");
  EXPECT_TRUE(p.Mismny->isEnabled());
}

TEST_F(Sht8Test, FreshSettingsShowTheDefaultsAndCancelWritesNothing) {
  QWidget editor;
  editor.setGeometry(200, 150, 710, 537);
  const int expectedTop = TopOf(&editor) + 130;
  const int expectedLeft = CentredLeft(&editor, 380);
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht8Page& p = PageOf(d);
    EXPECT_EQ(d.topTitle(), CenterText(QStringLiteral("출력 형태 및 인쇄물의 여백을 확인하세요"), 62));
    EXPECT_EQ(d.geometry().size(), QSize(380, 271 - CaptionAdjust()));
    EXPECT_EQ(d.geometry().top(), expectedTop);
    EXPECT_EQ(d.geometry().left(), expectedLeft);
    EXPECT_TRUE(p.PrvCheck8->isChecked());
    EXPECT_FALSE(p.PrvFrm8->isChecked());
    EXPECT_FALSE(p.pKind8->isChecked());
    EXPECT_TRUE(p.PrtARadio8->isChecked());
    EXPECT_EQ(p.PrtARadio8->text(), "거래명세표 ");
    EXPECT_TRUE(p.misuCk->isChecked());
    EXPECT_EQ(p.Mismny->text(), "0");
    EXPECT_EQ(p.TopEdit8->text(), "0");
    EXPECT_EQ(p.LftEdit8->text(), "0");
    // No message until the user writes one; the sample text is only a hint.
    EXPECT_EQ(p.ptMsg8->text(), QString());
    EXPECT_EQ(p.ptMsg8->placeholderText(), "명세서에 전달할 메시지 적는 부분....");
    EXPECT_FALSE(p.DtyPnl->isHidden());  // 14 lines
    EXPECT_TRUE(p.DtyReceiver->isChecked());
    EXPECT_EQ(p.helpPage(), "dutyg03.htm");
    // With VISTREL_SHOTS set to a folder, a picture of the page goes there.
    const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
    if (!shots.isEmpty()) d.grab().save(shots + QStringLiteral("/sht8.png"));
    p.TopEdit8->setText(QStringLiteral("55"));
    p.mVode8->click();
  });
  EXPECT_EQ(OpenStatementPrintDialog(session, &editor, SampleStatement(14)), int(QDialog::Rejected));
  EXPECT_FALSE(QFile::exists(folder.settingsFile()));
}

TEST_F(Sht8Test, AReceiptOfSixteenLinesIsRefusedAfterTheSettingsAreWritten) {
  cfg::Write(cfg::gType, false);
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht8Page& p = PageOf(d);
    EXPECT_TRUE(p.PrtBRadio8->isChecked());
    EXPECT_FALSE(p.PrtBRadio8->isEnabled());
    p.pKind8->setChecked(true);
    p.mOk8->click();  // no file asked for, no preview: an unexpected one fails the test
    EXPECT_FALSE(d.isVisible());
  });
  OpenStatementPrintDialog(session, nullptr, SampleStatement(16));
  EXPECT_EQ(ui.messageTexts(), QStringList{"간이 영수증은 15줄 이상 기록할 수 없습니다."});
  const IniDocument ini(kSettingsFile);
  EXPECT_EQ(Raw(ini, "등록", "PKind"), "1");
  EXPECT_EQ(Raw(ini, "인쇄타입", "gType"), "0");
}

TEST_F(Sht8Test, ThirtyLinesForTheSupplierWithTheOutstandingAmount) {
  const QString pdf = workFile(QStringLiteral("supplier.pdf"));
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht8Page& p = PageOf(d);
    ASSERT_FALSE(p.DtyPnl->isHidden());
    p.PrvCheck8->setChecked(false);
    p.DtySupplier->setChecked(true);
    p.Mismny->setText(QStringLiteral("1234000"));
    p.TopEdit8->setText(QStringLiteral("-7"));
    p.LftEdit8->setText(QStringLiteral("12"));
    p.ptMsg8->setText(QStringLiteral("입금 계좌는 뒷면을 보세요"));
    ChoosePdf(p);
    ui.chooseFile(pdf);
    p.mOk8->click();
  });
  OpenStatementPrintDialog(session, nullptr, SampleStatement(14));
  const IniDocument ini(kSettingsFile);
  EXPECT_EQ(Raw(ini, "여백", "fgTop"), "-7");
  EXPECT_EQ(Raw(ini, "여백", "fgLft"), "12");
  EXPECT_EQ(Raw(ini, "미리보기", "Prvew"), "0");
  EXPECT_EQ(Raw(ini, "등록", "misu"), "1");
  EXPECT_EQ(Raw(ini, "등록", "fMsg2"), "입금 계좌는 뒷면을 보세요");
  EXPECT_EQ(Raw(ini, "인쇄타입", "gType"), "1");
  const PdfText text = Read(pdf);
  EXPECT_EQ(text.pages, 1);
  const QStringList words = WordsOf(text);
  EXPECT_TRUE(words.contains(QStringLiteral("(공급자")));
  EXPECT_FALSE(words.contains(QStringLiteral("(공급받는자")));
  EXPECT_TRUE(words.contains(QStringLiteral("1,234,000")));
  EXPECT_TRUE(words.contains(QStringLiteral("품목14")));
  EXPECT_TRUE(words.contains(QStringLiteral("뒷면을")));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Sht8Test, PreprintedPaperPrintsTwelveLinesAPageStraightAway) {
  const QString pdf = workFile(QStringLiteral("paged.pdf"));
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht8Page& p = PageOf(d);
    p.PrvFrm8->click();
    EXPECT_TRUE(p.PrvCheck8->isChecked());  // left checked: pre-printed paper never previews
    ChoosePdf(p);
    ui.chooseFile(pdf);  // one file for every page
    p.mOk8->click();
  });
  OpenStatementPrintDialog(session, nullptr, SampleStatement(25));
  EXPECT_EQ(Raw(IniDocument(kSettingsFile), "양식지", "pFrm"), "1");
  const PdfText text = Read(pdf);
  EXPECT_EQ(text.pages, 3);
  const QStringList words = WordsOf(text);
  EXPECT_TRUE(words.contains(QStringLiteral("품목25")));
  EXPECT_FALSE(words.contains(QStringLiteral("등록번호")));
}

TEST_F(Sht8Test, PreviewOfTheTwoCopyStatementAndOfTheReceipt) {
  TChildWindow editor;
  editor.setGeometry(150, 200, 710, 537);
  const QRect e = editor.frameGeometry();
  // The receipt previews even when 양식지사용 was left checked: it has no
  // pre-printed mode, and its box is disabled while it is chosen.
  for (const bool receipt : {false, true}) {
    SCOPED_TRACE(receipt ? "receipt" : "statement");
    cfg::Write(cfg::gType, !receipt);
    cfg::Write(cfg::pFrm, receipt);
    ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
      Sht8Page& p = PageOf(d);
      EXPECT_EQ(p.PrvFrm8->isEnabled(), !receipt);
      p.mOk8->click();
    });
    ui.onModalWindow<TprevUntf>([&](TprevUntf& w) {
      // 810 pixels wide beside the editor would run off the 800-pixel test
      // screen at the right and the bottom: as wide as the screen, at its
      // left edge, as tall as asked and moved up to end at its bottom.
      const QRect area = w.screen()->availableGeometry();
      ASSERT_EQ(area, QRect(0, 0, 800, 800));
      const int height = e.height() + 150 - CaptionAdjust();
      EXPECT_EQ(w.geometry(), QRect(0, std::min(e.top() - 50, 800 - height), 800, height));
      w.ClsBtn->click();
    });
    OpenStatementPrintDialog(session, &editor, SampleStatement(5));
    EXPECT_TRUE(ui.scriptUsedUp());
  }
}

// The same offsets move the receipt in millimetres, the statements in
// tenths of a millimetre.
TEST_F(Sht8Test, OffsetsMoveAReceiptTenTimesAsFarAsAStatement) {
  const auto where = [this](const Document& doc, bool receipt, const char* top, const char* left, bool thirty = false) {
    Sht8Page p(session, doc, nullptr);
    p.FormShow();
    (receipt ? p.PrtBRadio8 : p.PrtARadio8)->click();
    p.TopEdit8->setText(QString::fromLatin1(top));
    p.LftEdit8->setText(QString::fromLatin1(left));
    StatementPrintOptions o;
    QString error;
    EXPECT_TRUE(p.options(&o, &error));
    EXPECT_EQ(o.thirtyLines, thirty);
    return BuildReport(StatementPrintJobs(doc, o).first()).pageRectMm(QStringLiteral("aSaNo"));
  };
  const Document five = SampleStatement(5);
  const Document twenty = SampleStatement(20);
  struct Case {
    const Document* doc;
    bool receipt;
    bool thirty;
    double mm;
  };
  for (const Case& c : {Case{&five, true, false, 10}, Case{&five, false, false, 1}, Case{&twenty, false, true, 1}}) {
    const QRectF base = where(*c.doc, c.receipt, "0", "0", c.thirty);
    const QRectF moved = where(*c.doc, c.receipt, "10", "-5", c.thirty);
    EXPECT_NEAR(moved.top() - base.top(), c.mm, 1e-9);
    EXPECT_NEAR(moved.left() - base.left(), -c.mm / 2, 1e-9);
    EXPECT_EQ(moved.size(), base.size());
  }
  // Where a PDF puts it: the statement's supplier number 0.1 mm per unit down.
  StatementPrintOptions o;
  o.top = 10;
  const ReportForm moved = BuildReport(StatementPrintJobs(five, o).first());
  const QString path = workFile(QStringLiteral("moved.pdf"));
  QString error;
  ASSERT_TRUE(WriteReportPdf(moved, path, &error));
  const PdfText text = Read(path);
  EXPECT_GT(ExpectDataTextsInPlace(moved, text), 50);
}

TEST_F(Sht8Test, AnAmountThatIsNoNumberIsRefusedBeforeAnythingIsWritten) {
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht8Page& p = PageOf(d);
    p.Mismny->setText(QStringLiteral("1-2"));
    p.mOk8->click();
    EXPECT_TRUE(d.isVisible());
    p.mVode8->click();
  });
  OpenStatementPrintDialog(session, nullptr, SampleStatement(3));
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts()[0].startsWith(QStringLiteral("전회까지미수금"))) << ui.messageTexts()[0].toStdString();
  EXPECT_FALSE(QFile::exists(folder.settingsFile()));
}
