/*
 * GUI tests for the tax invoice print dialog, a TetcUntf window showing a Sht7Page, and for the
 * printer helpers behind it, run on the PrintTest fixture. A test first queues a handler with
 * ui.onModalWindow, then calls OpenTaxInvoicePrintDialog, which shows the modal window. The
 * handler drives the page's widgets and leaves through mOk7 or mVode7. Outcomes are read from the
 * settings file through IniDocument, from the PDF written by the combo's last entry through
 * ReadPdfWords, and from ui messages. The later tests call BuildReport, SendToPrinter and the
 * printer-combo functions directly, without a dialog.
 */
#include "printing/sht7_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "common/caption_adjust.h"
#include "common/format.h"
#include "common/settings_keys.h"
#include "printing/prev_untf.h"
#include "store/data_module.h"
#include "store/session.h"
#include "tests/printing/pdf_text.h"
#include "tests/printing/print_fixture.h"
#include "tests/printing/sample_document.h"

namespace {

// This returns a reference, and gtest's ASSERT macros work only in functions returning void, so a
// wrong page type is reported with EXPECT.
Sht7Page& PageOf(TetcUntf& d) {
  auto* page = qobject_cast<Sht7Page*>(d.page());
  EXPECT_NE(page, nullptr);
  return *page;
}

// The PDF entry is the combo's last item; the assertion guards selecting it by index.
void ChoosePdf(Sht7Page& p) {
  ASSERT_EQ(p.PrtComb7->itemText(p.PrtComb7->count() - 1), kPdfPrinterItem);
  p.PrtComb7->setCurrentIndex(p.PrtComb7->count() - 1);
}

// Expects the written PDF to be a single page and flattens its words into plain strings for
// contains checks.
QStringList WordsOf(const QString& pdf) {
  QStringList words;
  const PdfText text = ReadPdfWords(pdf);
  EXPECT_TRUE(text.ok) << text.error.toStdString();
  EXPECT_EQ(text.pages, 1);
  for (const PdfWord& w : text.words) words << w.text;
  return words;
}

QString Raw(const IniDocument& ini, const char* section, const char* key) {
  // The sentinel default tells a missing key apart from a key stored empty.
  return ini.readString(QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("<absent>"));
}

}  // namespace

using Sht7Test = PrintTest;

TEST_F(Sht7Test, FreshSettingsShowTheDefaultsAndCancelWritesNothing) {
  QWidget editor;
  editor.setGeometry(200, 150, 680, 438);
  // The dialog is expected 100 pixels below the editor's top and centred horizontally over the
  // editor for its 380-pixel width.
  const int expectedTop = TopOf(&editor) + 100;
  const int expectedLeft = CentredLeft(&editor, 380);
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht7Page& p = PageOf(d);
    EXPECT_EQ(d.topTitle(), CenterText(QStringLiteral("출력 형태 및 인쇄물의 여백을 확인하세요"), 62));
    EXPECT_EQ(d.geometry().size(), QSize(380, 246 - CaptionAdjust()));
    EXPECT_EQ(d.geometry().top(), expectedTop);
    EXPECT_EQ(d.geometry().left(), expectedLeft);
    EXPECT_TRUE(p.PrvCheck7->isChecked());
    EXPECT_TRUE(p.PrvCheck7->isEnabled());
    EXPECT_FALSE(p.PrvFrm7->isChecked());
    EXPECT_FALSE(p.pKind7->isChecked());
    EXPECT_TRUE(p.PrtARadio7->isChecked());
    EXPECT_FALSE(p.PakdayChek->isChecked());
    EXPECT_EQ(p.TopEdit7->text(), "0");
    EXPECT_EQ(p.LftEdit7->text(), "0");
    // No message until the user writes one; the sample text is only a hint.
    EXPECT_EQ(p.ptMsg7->text(), QString());
    EXPECT_EQ(p.ptMsg7->placeholderText(), "계산서에 전달할 메시지 적는 부분....");
    EXPECT_EQ(p.helpPage(), "dutys03.htm");
    // The printers, then the PDF file; with no default printer the PDF file is chosen.
    EXPECT_EQ(p.PrtComb7->itemText(p.PrtComb7->count() - 1), kPdfPrinterItem);
    // With no printer installed, the PDF entry is the only item, and the session's choice must
    // then be the PDF file.
    if (p.PrtComb7->count() == 1) {
      EXPECT_TRUE(ChosenPrinter(session, p.PrtComb7).pdf);
    }
    // Typed keys never change the printer.
    const int before = p.PrtComb7->currentIndex();
    p.PrtComb7->setFocus();
    QTest::keyClicks(p.PrtComb7, QStringLiteral("PDFx"));
    EXPECT_EQ(p.PrtComb7->currentIndex(), before);
    // The message line counts bytes: 50 at most.
    p.ptMsg7->clear();
    p.ptMsg7->setFocus();
    // Sixty ASCII characters of one byte each are typed, and the line keeps only 50.
    QTest::keyClicks(p.ptMsg7, QString(60, QLatin1Char('a')));
    EXPECT_EQ(p.ptMsg7->text().size(), 50);
    // A changed top offset followed by mVode7 must still leave no settings file, which is checked
    // after the dialog returns.
    p.TopEdit7->setText(QStringLiteral("55"));
    p.mVode7->click();
  });
  EXPECT_EQ(OpenTaxInvoicePrintDialog(session, &editor, SampleTaxInvoice()), int(QDialog::Rejected));
  EXPECT_FALSE(QFile::exists(folder.settingsFile()));
}

TEST_F(Sht7Test, OkWritesTheSettingsThenPrintsStraightOnPreprintedPaper) {
  const QString pdf = workFile(QStringLiteral("exempt.pdf"));
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht7Page& p = PageOf(d);
    p.TopEdit7->setText(QStringLiteral("10"));
    p.LftEdit7->setText(QStringLiteral("-5"));
    QTest::mouseClick(p.PrvFrm7, Qt::LeftButton);
    // 양식지사용 disables 미리보기설정, which stays checked.
    EXPECT_FALSE(p.PrvCheck7->isEnabled());
    EXPECT_TRUE(p.PrvCheck7->isChecked());
    p.pKind7->setChecked(true);
    p.PrtBRadio7->setChecked(true);
    p.PakdayChek->setChecked(true);
    p.ptMsg7->setText(QStringLiteral("다음 달도 부탁드립니다"));
    ChoosePdf(p);
    ui.chooseFile(pdf);
    p.mOk7->click();  // no preview window: an unexpected one fails the test
    EXPECT_FALSE(d.isVisible());
  });
  OpenTaxInvoicePrintDialog(session, nullptr, SampleTaxInvoice());

  const IniDocument ini(kSettingsFile);
  EXPECT_EQ(Raw(ini, "여백", "fdTop"), "10");
  EXPECT_EQ(Raw(ini, "여백", "fdLft"), "-5");
  EXPECT_EQ(Raw(ini, "등록", "PKind"), "1");
  // Prvew is written as 1 because the disabled preview box kept its check.
  EXPECT_EQ(Raw(ini, "미리보기", "Prvew"), "1");
  EXPECT_EQ(Raw(ini, "양식지", "pFrm"), "1");
  EXPECT_EQ(Raw(ini, "인쇄타입", "dType"), "0");
  EXPECT_EQ(Raw(ini, "등록", "fMsge"), "다음 달도 부탁드립니다");

  // The exempt form on pre-printed paper without dates: no form ink, no
  // date, the data and the message line.
  ASSERT_TRUE(QFile::exists(pdf));
  const QStringList words = WordsOf(pdf);
  EXPECT_TRUE(words.contains(QStringLiteral("(주)한빛문구")));
  EXPECT_TRUE(words.contains(QStringLiteral("부탁드립니다")));
  EXPECT_TRUE(words.contains(QStringLiteral("₩350,400")));  // no tax on the exempt form
  EXPECT_FALSE(words.contains(QStringLiteral("₩385,440")));
  EXPECT_FALSE(words.contains(QStringLiteral("등록번호")));
  EXPECT_FALSE(words.contains(QStringLiteral("2024")));
  EXPECT_FALSE(words.contains(QStringLiteral("Vistrel")));  // credit line blank on pre-printed paper
  // The print went through without any message box.
  EXPECT_TRUE(ui.messages().empty());

  // The next dialog reads them back; 날짜없이인쇄 starts unchecked again.
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht7Page& p = PageOf(d);
    EXPECT_EQ(p.TopEdit7->text(), "10");
    EXPECT_EQ(p.LftEdit7->text(), "-5");
    EXPECT_TRUE(p.PrvFrm7->isChecked());
    EXPECT_FALSE(p.PrvCheck7->isEnabled());
    EXPECT_TRUE(p.pKind7->isChecked());
    EXPECT_TRUE(p.PrtBRadio7->isChecked());
    EXPECT_FALSE(p.PakdayChek->isChecked());
    EXPECT_EQ(p.ptMsg7->text(), "다음 달도 부탁드립니다");
    p.mVode7->click();
  });
  OpenTaxInvoicePrintDialog(session, nullptr, SampleTaxInvoice());
}

TEST_F(Sht7Test, AMessageTheSettingsFileCannotHoldIsRefusedBeforeAnythingIsWrittenOrPrinted) {
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht7Page& p = PageOf(d);
    // The message holds characters the settings file cannot store. The check runs on OK before
    // anything is saved or printed, so exactly one message appears, the dialog stays open, and no
    // settings file is created.
    p.ptMsg7->setText(QStringLiteral("Merci ☺ très bien"));
    p.pKind7->setChecked(true);
    p.mOk7->click();  // refused: nothing printed, the dialog stays
    EXPECT_TRUE(d.isVisible());
    p.mVode7->click();
  });
  OpenTaxInvoicePrintDialog(session, nullptr, SampleTaxInvoice());
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts()[0].startsWith(QStringLiteral("메시지에 저장할 수 없는 문자")))
      << ui.messageTexts()[0].toStdString();
  EXPECT_FALSE(QFile::exists(folder.settingsFile()));
}

TEST_F(Sht7Test, PreviewShowsTheReportAndItsPrintButtonWritesThePdf) {
  TChildWindow editor;                    // frameless, as the document editor is
  editor.setGeometry(10, 200, 680, 438);  // the preview, 100 wider, fits the 800-pixel screen
  const QRect e = editor.frameGeometry();
  const QString pdf = workFile(QStringLiteral("preview.pdf"));
  // With VISTREL_SHOTS set to a folder, pictures of the page and the preview go there.
  const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht7Page& p = PageOf(d);
    ChoosePdf(p);
    if (!shots.isEmpty()) d.grab().save(shots + QStringLiteral("/sht7.png"));
    p.mOk7->click();
  });
  ui.onModalWindow<TprevUntf>([&](TprevUntf& w) {
    EXPECT_EQ(w.topTitle(), "        리포트 미리보기");
    EXPECT_EQ(w.geometry().topLeft(), e.topLeft() - QPoint(0, 50));
    EXPECT_EQ(w.geometry().size(), QSize(e.width() + 100, e.height() + 180 - CaptionAdjust()));
    EXPECT_EQ(w.ZoomSpin->minimum(), 40);
    EXPECT_EQ(w.ZoomSpin->maximum(), 140);
    EXPECT_EQ(w.ZoomSpin->singleStep(), 20);
    // The spin box starts at 80 while the page view starts at 100 %. Two steps of 20 take the spin
    // to 120, where the view's zoom is also 120 and its width grows by the same factor, within one
    // pixel of rounding.
    EXPECT_EQ(w.ZoomSpin->value(), 80);
    EXPECT_EQ(w.view->zoom(), 100);  // the page starts at 100 %
    const QSize at100 = w.view->size();
    w.ZoomSpin->stepUp();
    w.ZoomSpin->stepUp();
    EXPECT_EQ(w.view->zoom(), 120);
    EXPECT_NEAR(w.view->width(), at100.width() * 1.2, 1);
    // The page view shows the form: ink in navy somewhere on it.
    const QImage shot = w.view->grab().toImage();
    bool navy = false;
    // Samples every third pixel in both directions and stops at the first navy one, so the whole
    // picture need not be scanned.
    for (int y = 0; y < shot.height() && !navy; y += 3)
      for (int x = 0; x < shot.width() && !navy; x += 3) navy = shot.pixelColor(x, y) == QColor(0, 0, 128);
    EXPECT_TRUE(navy);
    EXPECT_EQ(w.ClsBtn->mapTo(&w, QPoint(0, 0)).x(), w.width() - 35);
    EXPECT_EQ(w.closeButton()->x(), w.width() - 26);
    if (!shots.isEmpty()) w.grab().save(shots + QStringLiteral("/preview.png"));
    ui.chooseFile(pdf);
    w.PrtBtn->click();
    // Printing from the preview leaves its tool row and close button enabled, so the window can
    // still be closed afterwards.
    EXPECT_TRUE(w.toolRow->isEnabled());
    EXPECT_TRUE(w.closeButton()->isEnabled());
    w.ClsBtn->click();
  });
  OpenTaxInvoicePrintDialog(session, &editor, SampleTaxInvoice());
  ASSERT_TRUE(QFile::exists(pdf));
  const QStringList words = WordsOf(pdf);
  EXPECT_TRUE(words.contains(QStringLiteral("등록번호")));
  EXPECT_TRUE(words.contains(QStringLiteral("₩385,440")));
  EXPECT_TRUE(words.contains(QStringLiteral("2024")));
}

TEST_F(Sht7Test, SealOnSalesDocumentsOnlyAndOnlyWithDojuser) {
  storeSeal();
  struct Case {
    TradeDirection direction;
    bool dojuser;
    bool sealed;
  };
  // Only a sales document printed with dojuser on gets the seal in both image areas; a purchase
  // document, or dojuser off, leaves them null.
  for (const Case c : {Case{TradeDirection::Sales, true, true}, Case{TradeDirection::Purchase, true, false},
                       Case{TradeDirection::Sales, false, false}}) {
    cfg::Write(cfg::dojuser, c.dojuser);
    Document doc = SampleTaxInvoice();
    doc.direction = c.direction;
    TaxInvoicePrintOptions options;
    options.seal = SessionSeal(session);
    const ReportForm form = BuildReport(TaxInvoicePrintJob(doc, options));
    for (const char* area : {"adjmge", "bdjmge"}) {
      const ReportItem* it = form.item(QString::fromLatin1(area));
      ASSERT_NE(it, nullptr);
      EXPECT_EQ(!it->image.isNull(), c.sealed) << area << " direction " << int(c.direction) << " dojuser " << c.dojuser;
      if (c.sealed) {
        // The sampled pixel must carry the stored seal's colour, so the test knows the stored seal
        // itself was placed.
        EXPECT_EQ(it->image.pixelColor(10, 10), QColor(220, 30, 30));
      }
    }
  }
}

TEST_F(Sht7Test, CancelledFileNameWritesNothing) {
  // An empty file name stands for a cancelled save dialog; SendToPrinter then reports Cancelled
  // without showing a message.
  ui.chooseFile(QString());
  const ReportForm form = BuildReport(TaxInvoicePrintJob(SampleTaxInvoice(), {}));
  EXPECT_EQ(SendToPrinter(form, PrinterChoice{QString(), true}, QStringLiteral("세금계산서")), PrintOutcome::Cancelled);
  EXPECT_TRUE(ui.messages().empty());
  // The suggested name replaces each '/' and ':' with '_' and places the file in WorkData, so
  // "A/B:상사" becomes "A_B_상사".
  EXPECT_EQ(SuggestedPdfPath(QStringLiteral("세금계산서 2024.03.14 A/B:상사")),
            folder.file(QStringLiteral("WorkData/세금계산서 2024.03.14 A_B_상사.pdf")));
}

TEST(PrinterChoiceTest, ComboSelectsTheCurrentPrinterThenTheDefaultThenThePdfFile) {
  struct Case {
    QStringList installed;
    const char* defaultName;
    QString current;
    const char* selected;
  };
  // The combo selects the current printer if it is still installed, else the default, else the PDF
  // entry. For example, when the current printer C was removed, the default A is chosen. Each
  // combo holds the installed printers plus that last entry.
  const Case cases[] = {
      {{"A", "B"}, "B", QString(), "B"},
      {{"A", "B"}, "", QString(), "PDF 파일로 저장"},
      {{"A", "B"}, "B", QStringLiteral("A"), "A"},
      {{"A"}, "A", QStringLiteral("C"), "A"},  // the current printer was removed
      {{"A"}, "A", kPdfPrinterItem, "PDF 파일로 저장"},
      {{}, "", QString(), "PDF 파일로 저장"},
  };
  for (const Case& c : cases) {
    QComboBox combo;
    FillPrinterCombo(&combo, c.installed, QString::fromUtf8(c.defaultName), c.current);
    EXPECT_EQ(combo.count(), c.installed.size() + 1);
    EXPECT_EQ(combo.itemText(combo.count() - 1), kPdfPrinterItem);
    EXPECT_EQ(combo.currentText(), QString::fromUtf8(c.selected)) << c.installed.join(',').toStdString();
  }
  // A print page's choice is the current printer for the next page.
  TBsf bsf;
  Session session(bsf);
  QComboBox combo;
  FillPrinterCombo(&combo, {"A", "B"}, QString(), QString());
  combo.setCurrentIndex(1);
  // ApplyPrinterChoice stores the chosen name in the session, so the next combo filled from it
  // selects B over the default A.
  const PrinterChoice chosen = ApplyPrinterChoice(session, &combo);
  EXPECT_EQ(chosen.printerName, "B");
  EXPECT_FALSE(chosen.pdf);
  EXPECT_EQ(session.printerName(), "B");
  QComboBox next;
  FillPrinterCombo(&next, {"A", "B"}, QStringLiteral("A"), session.printerName());
  EXPECT_EQ(next.currentText(), "B");
  // Back to the PDF file, as a fresh run without a default printer chooses.
  next.setCurrentIndex(next.count() - 1);
  // Choosing the last entry yields the PDF file.
  EXPECT_TRUE(ApplyPrinterChoice(session, &next).pdf);
}
