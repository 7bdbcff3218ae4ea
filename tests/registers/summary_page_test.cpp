// The summary by partner opened from the tax-invoice ledger, its resident-
// number row, its print (page sht3) and the list prints of the ledger and
// the partner list (page sht6), worked in their windows.
#include "registers/summary_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include "common/atomic_file.h"
#include "common/caption_adjust.h"
#include "common/cp949.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "common/work_folder.h"
#include "printing/print_run.h"
#include "printing/sht3_page.h"
#include "printing/sht4_page.h"
#include "printing/sht6_page.h"
#include "registers/bas_untf.h"
#include "tests/printing/pdf_text.h"
#include "tests/registers/ledger_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/summary_fixture.h"

namespace {

template <class Page>
Page* PageOf(TetcUntf& d) {
  auto* page = qobject_cast<Page*>(d.page());
  EXPECT_NE(page, nullptr);
  return page;
}

void ChoosePdf(QComboBox* combo) {
  ASSERT_EQ(combo->itemText(combo->count() - 1), kPdfPrinterItem);
  combo->setCurrentIndex(combo->count() - 1);
}

// The words of a PDF, page by page.
QList<QStringList> PdfPages(const QString& path) {
  const PdfText pdf = ReadPdfWords(path);
  EXPECT_TRUE(pdf.ok) << pdf.error.toStdString();
  QList<QStringList> pages(pdf.pages);
  for (const PdfWord& w : pdf.words) pages[w.page - 1] << w.text;
  return pages;
}

// Types into a box as a person does: the focus on it, its text selected.
void TypeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  TypeIntoFocus(text);
}

class SummaryWindows : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    InsertSummaryFixture(db());
  }
  // The tax-invoice ledger on 2024 2/4 with a filter, worked.
  void onSecondQuarter(const QString& filter, const std::function<void(TLedgerPage&)>& work) {
    openLedger(2, [&](TsubUntf&, TLedgerPage& page) {
      page.CmGbn->setCurrentText(filter);
      page.YerEdit->setValue(2024);
      page.gCombo->setCurrentIndex(13);
      work(page);
    });
  }
  // Clicks 집계표 and works the summary window.
  void openSummary(TLedgerPage& ledger, const std::function<void(TbasUntf&, TSummaryPage&)>& work) {
    ui.onModalWindow<TbasUntf>([&](TbasUntf& w) {
      auto* page = qobject_cast<TSummaryPage*>(w.PageControl->currentWidget());
      ASSERT_NE(page, nullptr);
      work(w, *page);
      w.reject();
    });
    ASSERT_TRUE(ledger.dtySmbtn->isVisible());
    ledger.dtySmbtn->click();
  }
  QString pdfPath(const char* name) const {
    return folder.file(QStringLiteral("WorkData/") + QString::fromLatin1(name));
  }
};

}  // namespace

TEST_F(SummaryWindows, FiguresOfTheQuarterAndTheResidentRow) {
  onSecondQuarter(QStringLiteral("전체"), [&](TLedgerPage& ledger) {
    openSummary(ledger, [&](TbasUntf& w, TSummaryPage& s) {
      EXPECT_EQ(w.topTitle(), QStringLiteral("     세금계산서합계표  (2024년 2/4분기)"));
      EXPECT_EQ(w.geometry().size(), QSize(620, 646 - CaptionAdjust()));
      EXPECT_EQ(s.nSanoHo->text(), cfg::Read(cfg::fSangho));
      EXPECT_EQ(s.fDay->text(), QStringLiteral("2024.04.01"));
      EXPECT_EQ(s.eDay->text(), QStringLiteral("2024.06.30"));
      const auto boxes = [](std::initializer_list<QLineEdit*> row) {
        QStringList t;
        for (QLineEdit* e : row) t << e->text();
        return t;
      };
      EXPECT_EQ(boxes({s.nCtm, s.nCunt, s.nMny, s.nVAt}), QStringList({"5", "10", "4,550,000", "415,000"}));
      EXPECT_EQ(boxes({s.CtmEdt, s.CutEdt, s.MnyEdt, s.VatEdt}), QStringList({"2", "4", "650,000", "65,000"}));
      EXPECT_EQ(boxes({s.oCtm, s.oCunt, s.oMny, s.oVat}), QStringList({"2", "3", "1,300,000", "130,000"}));
      EXPECT_EQ(boxes({s.mCtm, s.mCunt, s.mMny, s.mVAt}), QStringList({"7", "14", "5,200,000", "480,000"}));
      // The filing button is offered, the grid has the rows.
      EXPECT_TRUE(s.SaveBtn2->isVisible());
      EXPECT_TRUE(s.SaveBtn2->isEnabled());
      QAbstractItemModel* grid = s.GrdtySum->model();
      ASSERT_EQ(grid->rowCount(), 7);
      EXPECT_EQ(grid->data(grid->index(1, 0)).toString(), QStringLiteral("2"));
      EXPECT_EQ(grid->data(grid->index(1, 2)).toString(), QStringLiteral("111-11-11111"));
      EXPECT_EQ(grid->data(grid->index(1, 3)).toString(), QStringLiteral("등록가나상사"));
      EXPECT_EQ(grid->data(grid->index(1, 4)).toString(), QStringLiteral("3,500,000"));
      EXPECT_EQ(grid->data(grid->index(6, 6)).toString(), QStringLiteral("매입"));

      // The resident-number row is typed over; Enter in the amount sets the
      // tax to a tenth, the fraction cut off, and moves on.
      TypeInto(s.MnyEdt, QStringLiteral("1000005"));
      QTest::keyClick(s.MnyEdt, Qt::Key_Return);
      EXPECT_EQ(s.VatEdt->text(), QStringLiteral("100,000"));
      EXPECT_EQ(QApplication::focusWidget(), s.VatEdt);
      EXPECT_EQ(s.MnyEdt->text(), QStringLiteral("1,000,005"));
      TypeInto(s.CtmEdt, QStringLiteral("3"));
      QTest::keyClick(s.CtmEdt, Qt::Key_Return);
      EXPECT_EQ(QApplication::focusWidget(), s.CutEdt);
      EXPECT_EQ(boxes({s.mCtm, s.mCunt, s.mMny, s.mVAt}), QStringList({"8", "14", "5,550,005", "515,000"}));
      QTest::keyClick(s.CutEdt, Qt::Key_Return);
      QTest::keyClick(s.MnyEdt, Qt::Key_Return);
      QTest::keyClick(s.VatEdt, Qt::Key_Return);
      EXPECT_EQ(QApplication::focusWidget(), s.GrdtySum);

      // With VISTREL_SHOTS set to a folder, pictures of the window go there.
      const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
      if (!shots.isEmpty()) w.grab().save(shots + QStringLiteral("/summary-window.png"));

      // The print takes the figures as they stand: the sales sheet to a PDF.
      const QString pdf = pdfPath("sales.pdf");
      ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
        Sht3Page* p = PageOf<Sht3Page>(d);
        EXPECT_EQ(d.topTitle(), QStringLiteral("     세금계산서 합계표인쇄"));
        EXPECT_EQ(d.geometry().topLeft(), w.frameGeometry().topLeft() + QPoint(85, 100));
        EXPECT_TRUE(p->pRadioa->isChecked());
        EXPECT_EQ(p->sSangho->text(), cfg::Read(cfg::fSangho));
        EXPECT_EQ(p->handedOver().size(), 7);
        const SummaryPrint print = p->print();
        EXPECT_EQ(print.resident.amount, Money::FromWon(1000005));
        EXPECT_EQ(print.total.partners, 8);
        EXPECT_EQ(print.rows.size(), 5);
        if (!shots.isEmpty()) d.grab().save(shots + QStringLiteral("/summary-print.png"));
        ChoosePdf(p->PrtComb3);
        ui.chooseFile(pdf);
        p->mOk3->click();
      });
      s.PrtBtn2->click();
      const QList<QStringList> pages = PdfPages(pdf);
      ASSERT_EQ(pages.size(), 1);
      EXPECT_TRUE(pages.at(0).contains(QStringLiteral("합계표(갑)")));
      EXPECT_TRUE(pages.at(0).contains(QStringLiteral("등록가나상사")));
      EXPECT_FALSE(pages.at(0).contains(QStringLiteral("등록라")));

      // The hand-over file holds the rows with the sales side numbered.
      QVector<SummaryRow> handed;
      QString error;
      ASSERT_TRUE(ReadSummaryHandOver(folder.file(kSummaryHandOverFile), &handed, &error)) << error.toStdString();
      QList<int> gcds;
      for (const SummaryRow& r : handed) gcds << r.gcd;
      EXPECT_EQ(gcds, (QList<int>{1, 2, 3, 4, 5, 0, 0}));

      // Then the purchase side: the rows as handed over, numbered again.
      const QString purchasePdf = pdfPath("purchases.pdf");
      ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
        Sht3Page* p = PageOf<Sht3Page>(d);
        p->pRadiob->click();
        ChoosePdf(p->PrtComb3);
        ui.chooseFile(purchasePdf);
        p->mOk3->click();
      });
      s.PrtBtn2->click();
      const QList<QStringList> purchasePages = PdfPages(purchasePdf);
      ASSERT_EQ(purchasePages.size(), 1);
      EXPECT_TRUE(purchasePages.at(0).contains(QStringLiteral("등록라")));
      ASSERT_TRUE(ReadSummaryHandOver(folder.file(kSummaryHandOverFile), &handed, &error));
      gcds.clear();
      for (const SummaryRow& r : handed) gcds << r.gcd;
      EXPECT_EQ(gcds, (QList<int>{0, 0, 0, 0, 0, 1, 2}));
    });
  });
  // Closing the window empties the summary dataset.
  EXPECT_EQ(bsf->cDtySum->rowCount(), 0);
}

TEST_F(SummaryWindows, FilingFileOfTheQuarter) {
  const FixedToday today(QDate(2024, 6, 30));
  const QString file = folder.file(QStringLiteral("WorkData/K1234567.890"));
  onSecondQuarter(QStringLiteral("전체"), [&](TLedgerPage& ledger) {
    openSummary(ledger, [&](TbasUntf& w, TSummaryPage& s) {
      // The resident-number row as typed goes into the file.
      TypeInto(s.CtmEdt, QStringLiteral("3"));
      ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
        Sht4Page* p = PageOf<Sht4Page>(d);
        EXPECT_EQ(d.topTitle(), QStringLiteral("     합계표 홈텍스 파일생성"));
        EXPECT_EQ(d.geometry().topLeft(), w.frameGeometry().topLeft() + QPoint(80, 100));
        EXPECT_EQ(d.geometry().size(), QSize(400, 226 - CaptionAdjust()));
        // The submitter is the current supplier's copy in the settings.
        const QList<std::pair<QLineEdit*, cfg::StringKey>> identity = {
            {p->vSaNo, cfg::fSaNo}, {p->vSangho, cfg::fSangho}, {p->vName, cfg::fName},
            {p->vAddr, cfg::fAddr}, {p->vUpTea, cfg::fUptea},   {p->vUpJong, cfg::fUpjong}};
        for (const auto& [box, key] : identity) EXPECT_EQ(box->text(), cfg::Read(key)) << key.key;
        EXPECT_EQ(p->SaveDay->text(), QStringLiteral("2024.06.30"));
        EXPECT_EQ(p->JluComA->currentText(), QStringLiteral("해당사항없음"));
        EXPECT_EQ(p->JluComB->count(), 8);
        EXPECT_EQ(p->JluComB->currentText(), QStringLiteral("해당사항없음"));

        // Enter runs from the number to the date, then to the notebook.
        p->vSaNo->setFocus();
        for (QWidget* next : {p->vSangho, p->vName, p->vAddr, p->vUpTea, p->vUpJong, p->SaveDay}) {
          QTest::keyClick(FocusedWidget(), Qt::Key_Return);
          EXPECT_EQ(FocusedWidget(), next);
        }
        QTest::keyClick(FocusedWidget(), Qt::Key_Return);
        EXPECT_EQ(FocusedWidget(), d.nPage());
        // Typed keys choose nothing in the liquor lists; a choice hands the
        // focus back to the page.
        p->JluComA->setFocus();
        TypeIntoFocus(QStringLiteral("종"));
        EXPECT_EQ(p->JluComA->currentIndex(), 0);
        p->JluComA->setCurrentIndex(1);
        emit p->JluComA->activated(1);
        EXPECT_EQ(FocusedWidget(), d.nPage());
        p->JluComB->setCurrentIndex(3);

        const QString shots = qEnvironmentVariable("VISTREL_SHOTS");
        if (!shots.isEmpty()) d.grab().save(shots + QStringLiteral("/filing-page.png"));

        // A number that is not ten digits names no file.
        p->vSaNo->setText(QStringLiteral("123-45-678"));
        p->mOk4->click();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().at(0).caption, QStringLiteral("저장실패"));
        EXPECT_TRUE(ui.fileDialogs().empty());
        ui.clear();
        p->vSaNo->setText(QStringLiteral("123-45-67890"));

        // The page's values are what is written.
        p->vSangho->setText(QStringLiteral("(주)한빛문구"));

        // Cancelled: nothing written.
        ui.chooseFile(QString());
        p->mOk4->click();
        EXPECT_FALSE(QFile::exists(file));
        ASSERT_EQ(ui.fileDialogs().size(), 1u);
        const FileDialogRequest& request = ui.fileDialogs().at(0).request;
        EXPECT_EQ(request.folder, WorkFolder());
        EXPECT_EQ(request.fileName, QStringLiteral("K1234567.890"));
        EXPECT_EQ(request.filters, QStringList({"*.890 (*.890)"}));

        // Written; the dialog stays open and says where, in its title strip.
        EXPECT_EQ(d.notice(), QString());
        ui.chooseFile(file);
        p->mOk4->click();
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.notice(), FilingFileSavedText(file));

        // A folder that cannot be written: the reason with the path.
        const QString nowhere = folder.file(QStringLiteral("없는폴더/K1234567.890"));
        ui.chooseFile(nowhere);
        p->mOk4->click();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages().at(0).text.contains(nowhere)) << ui.messages().at(0).text.toStdString();
        EXPECT_EQ(d.notice(), FilingFileSavedText(file)) << "a failed write says nothing of success";
        p->mVode4->click();
        EXPECT_FALSE(d.isVisible());
      });
      s.SaveBtn2->click();
      // Closed, the summary window under it shows where the file went.
      EXPECT_EQ(w.notice(), FilingFileSavedText(file));
    });
  });
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_EQ(lines.size(), 11);  // ten records, nothing after the last CR LF
  QByteArray types;
  for (int i = 0; i < 10; ++i) types += lines.at(i).at(0);
  EXPECT_EQ(types, "7341111122");
  EXPECT_EQ(lines.at(0).mid(1, 10), "1234567890");
  EXPECT_EQ(lines.at(0).mid(11, 30), cp949::Encode(QStringLiteral("(주)한빛문구")) + QByteArray(18, ' '));
  EXPECT_EQ(lines.at(0).mid(143, 12), "240401240630");
  // Sales partners: 5 business numbers and the 3 typed resident receivers.
  EXPECT_EQ(lines.at(1).mid(11, 7), "0000008");
  EXPECT_EQ(lines.at(1).mid(97, 7), "0000003");
  // The liquor codes are the positions chosen.
  EXPECT_EQ(lines.at(3).mid(133, 2), "13");
  EXPECT_EQ(lines.at(9).mid(133, 2), "13");
}

TEST_F(SummaryWindows, SalesFilterLeavesNoPurchasesToPrint) {
  onSecondQuarter(QStringLiteral("매출"), [&](TLedgerPage& ledger) {
    openSummary(ledger, [&](TbasUntf&, TSummaryPage& s) {
      EXPECT_FALSE(s.SaveBtn2->isVisibleTo(&s));
      EXPECT_EQ(s.oCtm->text(), QStringLiteral("0"));
      EXPECT_EQ(s.GrdtySum->model()->rowCount(), 5);
      ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
        Sht3Page* p = PageOf<Sht3Page>(d);
        p->pRadiob->click();
        p->mOk3->click();
        // Nothing of that side: the notice, the dialog stays open, and the
        // other side still prints.
        EXPECT_EQ(ui.messageTexts(), QStringList({"출력할 내용이 없습니다."}));
        EXPECT_TRUE(d.isVisible());
        p->pRadioa->click();
        ChoosePdf(p->PrtComb3);
        ui.chooseFile(pdfPath("after.pdf"));
        p->mOk3->click();
        EXPECT_FALSE(d.isVisible());
      });
      s.PrtBtn2->click();
    });
  });
  EXPECT_EQ(PdfPages(pdfPath("after.pdf")).size(), 1);
}

TEST_F(SummaryWindows, LedgerListPrintAndItsOffsets) {
  const QString pdf = pdfPath("ledger.pdf");
  QString count, sales;
  onSecondQuarter(QStringLiteral("전체"), [&](TLedgerPage& ledger) {
    count = ledger.CountLabel->text().trimmed();
    sales = ledger.pMny->text().trimmed();
    ASSERT_EQ(count, QString::number(bsf->TDtyBilFt->rowCount()) + QStringLiteral("건"));
    ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
      Sht6Page* p = PageOf<Sht6Page>(d);
      EXPECT_EQ(d.topTitle(), QStringLiteral("      인쇄물 여백을 확인하세요"));
      EXPECT_EQ(d.geometry().size(), QSize(240, 161 - CaptionAdjust()));
      EXPECT_EQ(p->TopEdit6->text(), QStringLiteral("0"));
      TypeInto(p->TopEdit6, QStringLiteral("25"));
      ChoosePdf(p->PrtComb6);
      ui.chooseFile(pdf);
      p->mOk6->click();
      // The dialog stays open after printing.
      EXPECT_TRUE(d.isVisible());
      EXPECT_DOUBLE_EQ(p->pages().first().margins.top, 12.5);
      p->mVode6->click();
    });
    ledger.PrtBtn1->click();
  });
  EXPECT_EQ(cfg::Read(cfg::fpTop), QStringLiteral("25"));
  const QList<QStringList> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  const QStringList& words = pages.at(0);
  for (const QString& w : {QStringLiteral("2024년"), QStringLiteral("2/4분기"), QStringLiteral("세금계산서"),
                           QStringLiteral("목록"), QStringLiteral("(04~06월)"), QStringLiteral("총"), count,
                           QStringLiteral("문서1"), QStringLiteral("문서26"), QStringLiteral("면세:"), sales})
    EXPECT_TRUE(words.contains(w)) << w.toStdString();
  EXPECT_FALSE(words.contains(QStringLiteral("문서4")));  // a statement
}

TEST_F(SummaryWindows, PartnerListPrintAndEmptyLists) {
  // An empty ledger opens neither the summary nor the list print.
  openLedger(2, [&](TsubUntf&, TLedgerPage& ledger) {
    ledger.YerEdit->setValue(2019);
    ledger.gCombo->setCurrentIndex(13);
    ASSERT_TRUE(bsf->TDtyBilFt->isEmpty());
    ledger.dtySmbtn->click();
    ledger.PrtBtn1->click();
  });
  TsubUntf win(session);
  win.setPage(0);
  TPartnerListPage* page = win.partnerList();
  page->FormShow();
  const QString pdf = pdfPath("partners.pdf");
  qsizetype said = 0;
  ui.onModalWindow<TetcUntf>([&](TetcUntf& d) {
    Sht6Page* p = PageOf<Sht6Page>(d);
    ChoosePdf(p->PrtComb6);
    // On a full disk the offsets' failed save is said first (nothing
    // printed either); with room again the list prints.
    ui.chooseFile(pdfPath("full.pdf"));
    said = ui.messageTexts().size();
    SetAtomicWriteFailureForTests(1);
    p->mOk6->click();
    SetAtomicWriteFailureForTests(0);
    ASSERT_GT(ui.messageTexts().size(), said);
    EXPECT_TRUE(ui.messageTexts().at(said).contains(QStringLiteral("VistrelCfg.ini")))
        << ui.messageTexts().at(said).toStdString();
    said = ui.messageTexts().size();
    ui.chooseFile(pdf);
    p->mOk6->click();
    p->mVode6->click();
  });
  page->PrtBtn0->click();
  EXPECT_EQ(ui.messageTexts().size(), said);
  const QList<QStringList> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  for (const char* w : {"구분:", "[전체]", "등록가나상사", "가등록", " 66-66-66666", "Page"})
    EXPECT_TRUE(pages.at(0).contains(QString::fromUtf8(w).trimmed())) << w;
}
