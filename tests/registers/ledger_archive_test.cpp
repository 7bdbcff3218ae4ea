#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "printing/archive_run.h"
#include "registers/ledger_page.h"
#include "tests/printing/pdf_text.h"
#include "tests/registers/ledger_fixture.h"

namespace {

// "PDF보관" worked in the ledger window: the listed documents into the file
// the person chose, or, cancelled on the progress window, no file at all.
class LedgerArchive : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    addDoc({1, QStringLiteral("2024.03.14"), 2, 3, 280000, 28000, 1, 0, 0, QStringLiteral("(주)대한상사")});
    addDoc({2, QStringLiteral("2024.02.03"), 2, 3, 5000, 500, 1, 0, 0, QStringLiteral("가나다물산")});
    addDoc({3, QStringLiteral("2023.12.30"), 2, 3, 7000, 700, 1, 0, 0, QStringLiteral("지난분기상사")});
  }
  QString pdf() const { return folder.file(QStringLiteral("WorkData/보관.pdf")); }
};

}  // namespace

TEST_F(LedgerArchive, TheListedDocumentsInTheLedgersOrder) {
  ui.chooseFile(pdf());
  openLedger(2, [&](TsubUntf&, TLedgerPage& page) {
    ASSERT_TRUE(page.pdfBtn->isVisible());
    page.pdfBtn->click();
  });
  ASSERT_EQ(ui.fileDialogs().size(), 1u);
  EXPECT_TRUE(ui.fileDialogs().front().save);
  EXPECT_EQ(ui.fileDialogs().front().request.fileName, QStringLiteral("세금계산서 2024년 1_4 전체.pdf"));
  EXPECT_EQ(QDir(ui.fileDialogs().front().request.folder), QDir(folder.file(QStringLiteral("WorkData"))));
  const PdfText text = ReadPdfWords(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages, 2);  // the quarter's two, not last year's
  QStringList first, second;
  for (const PdfWord& w : text.words) (w.page == 1 ? first : second) << w.text;
  // The ledger lists by kind, the latest date first.
  EXPECT_TRUE(first.contains(QStringLiteral("(주)대한상사")));
  EXPECT_TRUE(second.contains(QStringLiteral("가나다물산")));
  EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join('\n').toStdString();
}

TEST_F(LedgerArchive, CancelledOnTheProgressWindowLeavesNoFile) {
  ui.chooseFile(pdf());
  bool cancelled = false;
  openLedger(2, [&](TsubUntf&, TLedgerPage& page) {
    // The person presses 취소 as soon as the progress window shows.
    auto* timer = new QTimer(&page);
    QObject::connect(timer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->objectName() == kArchiveProgressName && !cancelled) {
          p->cancel();
          cancelled = true;
        }
    });
    timer->start(0);
    page.pdfBtn->click();
    timer->stop();
  });
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(QFile::exists(pdf()));
  EXPECT_EQ(QDir(folder.file(QStringLiteral("WorkData"))).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_TRUE(ui.messageTexts().isEmpty());
}
