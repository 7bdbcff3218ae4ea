// Partners brought in from a table: the columns found by their headings,
// each row checked as the register checks a typed partner and skipped with
// its reason, the good rows stored in one write under the given owner, and
// the register written out as a workbook the import reads back.
#include "registers/partner_import.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "common/cp949.h"
#include "common/table_file.h"
#include "common/workbook.h"
#include "registers/partner_import_dialog.h"
#include "registers/sub_untf.h"
#include "tests/registers/register_fixture.h"
#include "widgets/workbook_writer.h"

namespace {

using Rows = QList<QStringList>;

// Shared by the import tests. import() runs the whole path from column guess to report text, and
// register_() reads the stored partners back so they can be compared.
class PartnerImport : public RegisterTest {
 protected:
  // Checks and stores the table; the report's lines.
  QStringList import(const Rows& rows, int hcd = 0, const QString& side = QStringLiteral("공통")) {
    const ColumnGuess guess = GuessColumns(rows);
    EXPECT_GE(guess.headingRow, 0);
    // Rows are checked against the database as it stands. hcd becomes the owner of every new
    // partner, and side is used for rows that give no 구분. ImportPartners then returns the rows it
    // stored and the ones it left out.
    const QList<ImportRow> checked = CheckImportRows(db(), rows, guess, hcd, side);
    QList<ImportRow> stored, skipped;
    EXPECT_TRUE(ImportPartners(checked, &stored, &skipped).ok());
    return ImportReport(stored, skipped).split(QLatin1Char('\n'));
  }
  // Every stored partner as one line, in key order.
  QStringList register_() {
    QStringList lines;
    for (const auto& row : db().query(QStringLiteral("select HCD, MCD, GUBN, NSANGHO, BSINSNO, NNAME, NUPTEA, NUPJNG, "
                                                     "ADDR, MTEL, EMAIL, NNEW from CUSTOMER order by MCD"))
                               .rows) {
      QStringList cells;
      // Leading and trailing spaces are dropped from each cell before joining.
      for (const QVariant& v : row) cells << v.toString().trimmed();
      lines << cells.join(QLatin1Char('|'));
    }
    // Ends the transaction the select ran in, which wrote nothing.
    db().rollback();
    return lines;
  }
};

// Headings match with their inner spaces ignored, so '상   호    명' is taken as the name. Once a
// field has a column, a later heading for it, such as the second '상호', gets None. The heading row
// here is 1, below the title row.
TEST(PartnerImportColumns, HeadingsAreFoundWhereverTheHeadingRowIsAndEachFieldOnce) {
  const Rows rows{{QStringLiteral("거래업체목록")},
                  {QString(), QStringLiteral("구분"), QStringLiteral("상   호    명"), QStringLiteral("대     표"),
                   QStringLiteral("사업자번호"), QStringLiteral("E-Mail"), QStringLiteral("연락처"),
                   QStringLiteral("상호"), QStringLiteral("비   고")}};
  const ColumnGuess g = GuessColumns(rows);
  EXPECT_EQ(g.headingRow, 1);
  EXPECT_EQ(g.columns, (QList<ImportField>{ImportField::None, ImportField::Gubn, ImportField::Sangho, ImportField::Name,
                                           ImportField::BsinsNo, ImportField::Email, ImportField::Tel,
                                           ImportField::None, ImportField::None}));
  // -1 means no row of the table was taken as the heading row.
  EXPECT_EQ(GuessColumns({{QStringLiteral("이름"), QStringLiteral("주소")}}).headingRow, -1);
}

TEST_F(PartnerImport, GoodRowsAreStoredInOneWriteAndTheOthersSkippedWithTheirReasons) {
  addPartner(0, 1, QStringLiteral("기존상사"), QStringLiteral("매출"), QStringLiteral("220-81-11115"));
  const QString longName = QString(18, QChar(0xAC00));  // 36 bytes: one more than the column holds
  const Rows rows{
      {QStringLiteral("상호"), QStringLiteral("사업자등록번호"), QStringLiteral("대표자"), QStringLiteral("전화"),
       QStringLiteral("구분"), QStringLiteral("업태"), QStringLiteral("종목"), QStringLiteral("주소"),
       QStringLiteral("이메일")},
      {QStringLiteral("(주)한빛문구"), QStringLiteral("123-45-67891"), QStringLiteral("김철수"),
       QStringLiteral("(02) 123-4567"), QStringLiteral("매출"), QStringLiteral("도소매"), QStringLiteral("문구"),
       QStringLiteral("서울 중구"), QStringLiteral("hb@example.com")},
      {},
      {QStringLiteral("번호없는상회"), QString(), QString(), QStringLiteral("051 987 6543")},
      {QString(), QStringLiteral("104-81-23454"), QStringLiteral("이름만")},
      {QStringLiteral("틀린번호"), QStringLiteral("123-45-67890")},
      {QStringLiteral("개인고객"), QStringLiteral("800101-1234567")},
      {QStringLiteral("이미있음"), QStringLiteral("2208111115")},
      {QStringLiteral("두번째한빛"), QStringLiteral("1234567891")},
      {longName},
      {QStringLiteral("이모지😀상점")},
      {QStringLiteral("구분틀림"), QString(), QString(), QString(), QStringLiteral("거래처")},
      {QStringLiteral("전화틀림"), QString(), QString(), QStringLiteral("내선 12")},
  };
  // Report rows are table rows counted from 1, with the heading as row 1. Of the twelve rows under
  // it, two are stored, nine are reported, and the empty row 3 is passed over without a line.
  // Business numbers are compared by their digits: '2208111115' matches the stored 220-81-11115,
  // and '1234567891' matches row 2 of the same table.
  const QStringList report = import(rows);
  EXPECT_EQ(report.value(0), QStringLiteral("거래업체 2곳을 가져왔습니다."));
  EXPECT_EQ(report.mid(1).join(QLatin1Char('\n')),
            QStringLiteral("가져오지 않은 행 9개:\n"
                           "5행 : 업체명이 입력되지 않았습니다.\n"
                           "6행 틀린번호: 올바르지 못한 사업자번호입니다.\n"
                           "7행 개인고객: 주민등록번호는 거래업체의 사업자번호 칸(12자)에 다 들어가지 않아 가져오지 "
                           "않습니다.\n"
                           "8행 이미있음: 이미 등록되어있는 사업자번호입니다.\n"
                           "9행 두번째한빛: 같은 사업자번호가 2행에 먼저 있습니다.\n"
                           "10행 %1: 상호이(가) 너무 깁니다 (35바이트까지, 한글은 한 자에 2바이트).\n"
                           "11행 이모지😀상점: %2\n"
                           "12행 구분틀림: 구분은 매출, 매입, 공통 중 하나여야 합니다 (\"거래처\").\n"
                           "13행 전화틀림: 전화번호에는 숫자와 - 만 쓸 수 있습니다.")
                .arg(longName, cp949::Refusal({{QStringLiteral("상호명"), QStringLiteral("이모지😀상점")}})));
  // New keys follow the stored 1, and a row without 구분 takes the default '공통'. Phones are stored
  // with the area code right-aligned in four places inside brackets, so '051 987 6543' becomes '(
  // 051) 987-6543'.
  EXPECT_EQ(register_(),
            (QStringList{
                QStringLiteral("0|1|매출|기존상사|220-81-11115|대표1|||부산시|( 051) 123-4567||0"),
                QStringLiteral("0|2|매출|(주)한빛문구|123-45-67891|김철수|도소매|문구|서울 중구|(  02) 123-4567|"
                               "hb@example.com|0"),
                QStringLiteral("0|3|공통|번호없는상회||||||( 051) 987-6543||0"),
            }));
}

TEST_F(PartnerImport, NewPartnersBelongToTheOwnerGivenAndAFailedWriteStoresNone) {
  const Rows rows{{QStringLiteral("상호")}, {QStringLiteral("가나상사")}, {QStringLiteral("다라상사")}};
  import(rows, 1, QStringLiteral("매입"));
  // Neither row gives its own 구분, so both take owner 1 and side '매입'.
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER where HCD = 1 and GUBN = '매입'")), 2);

  // A number stored meanwhile (another PC, after the preview was checked)
  // is found again inside the write, and only its row is left out.
  const Rows numbered{{QStringLiteral("상호"), QStringLiteral("사업자번호")},
                      {QStringLiteral("먼저온상사"), QStringLiteral("104-81-23454")},
                      {QStringLiteral("바사상사"), QStringLiteral("211-86-22229")}};
  const QList<ImportRow> previewed = CheckImportRows(db(), numbered, GuessColumns(numbered), 0, QStringLiteral("공통"));
  addPartner(0, 50, QStringLiteral("다른PC상사"), QStringLiteral("매출"), QStringLiteral("104-81-23454"));
  QList<ImportRow> stored, skipped;
  // previewed was checked before 다른PC상사 existed. Only the repeated check inside the write can find
  // the clash, and the other row, 바사상사, is still stored.
  ASSERT_TRUE(ImportPartners(previewed, &stored, &skipped).ok());
  EXPECT_EQ(ImportReport(stored, skipped), QStringLiteral("거래업체 1곳을 가져왔습니다.\n가져오지 않은 행 1개:\n"
                                                          "2행 먼저온상사: 이미 등록되어있는 사업자번호입니다."));

  // The register cannot be written: nothing of the table is stored and every
  // row is reported as not stored.
  const QList<ImportRow> checked = CheckImportRows(db(), {{QStringLiteral("상호")}, {QStringLiteral("마바상사")}},
                                                   GuessColumns(rows), 0, QStringLiteral("공통"));
  // The first table's guess is reused here, which fits because this table has the same single 상호
  // heading. The database is disconnected only after the check, so that only the write fails.
  bsf->disconnectDatabase();
  EXPECT_FALSE(ImportPartners(checked, &stored, &skipped).ok());
  EXPECT_TRUE(stored.isEmpty());
  EXPECT_EQ(skipped.size(), 1);
  ASSERT_TRUE(bsf->connectDatabase(folder.file(QStringLiteral("DbData/vistrel.gdb"))));
  // Four partners: the two from the first import, the one added as if from another PC, and 바사상사.
  // 마바상사 is absent.
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 4);
}

// The second row's name holds a comma and quotes and its address a line break, so these must
// survive the trip out to a cell and back.
TEST_F(PartnerImport, TheExportedRegisterReadsBackIntoAnEmptyRegisterAsItWas) {
  const Rows rows{
      {QStringLiteral("구분"), QStringLiteral("상호"), QStringLiteral("사업자등록번호"), QStringLiteral("대표자"),
       QStringLiteral("업태"), QStringLiteral("종목"), QStringLiteral("주소"), QStringLiteral("전화"),
       QStringLiteral("이메일")},
      {QStringLiteral("매출"), QStringLiteral("(주)한빛문구"), QStringLiteral("123-45-67891"), QStringLiteral("김철수"),
       QStringLiteral("도소매"), QStringLiteral("문구"), QStringLiteral("서울 중구"), QStringLiteral("02-123-4567"),
       QStringLiteral("hb@example.com")},
      {QStringLiteral("매입"), QStringLiteral("가나, \"다\" 상사"), QString(), QString(), QString(), QString(),
       QStringLiteral("부산\n사하구"), QStringLiteral("051-987-6543")},
  };
  import(rows);
  const QStringList before = register_();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("거래업체.xlsx"));
  QString error;
  // error is filled when the export fails and is printed with the assertion.
  ASSERT_TRUE(ExportPartners(db(), path, &error)) << error.toStdString();
  // The register is emptied and committed so the read-back import starts from no partners.
  db().execute(QStringLiteral("delete from CUSTOMER"));
  db().commit();
  const TableFile back = ReadTableFile(path);
  ASSERT_TRUE(back.ok()) << back.error.toStdString();
  EXPECT_EQ(import(back.rows).value(0), QStringLiteral("거래업체 2곳을 가져왔습니다."));
  QStringList after = register_();
  // Numbered again from 1, in name order.
  EXPECT_EQ(after.size(), 2);
  // section 2 drops HCD and MCD, the owner and the freshly given key. The sort then removes any
  // order difference before comparing.
  for (QString& line : after) line = line.section(QLatin1Char('|'), 2);
  QStringList expected = before;
  for (QString& line : expected) line = line.section(QLatin1Char('|'), 2);
  std::sort(after.begin(), after.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(after, expected);
}

}  // namespace

namespace {

// The partner list's buttons: a workbook chosen, the preview's column choice
// changed by the person, the good rows stored and the list showing them; the
// register written out from the list and read back.
class PartnerImportWindow : public PartnerImport {
 protected:
  // Each test opens the window on the partner list page and shows it before pressing its buttons.
  void SetUp() override {
    PartnerImport::SetUp();
    win = std::make_unique<TsubUntf>(session);
    win->setPage(0);
    page = win->partnerList();
    page->FormShow();
  }
  std::unique_ptr<TsubUntf> win;
  TPartnerListPage* page = nullptr;
  // dir holds the workbook that gets chosen and the exported file, and is removed with the test.
  QTemporaryDir dir;
};

TEST_F(PartnerImportWindow, APreviewedWorkbookComesIntoTheListAndTheListGoesOutAgain) {
  // '거래처명' and '사업자번호' are recognised as headings. '담당' is not, so its column starts as '사용안함'.
  Workbook book;
  Worksheet& sheet = book.addSheet(QStringLiteral("거래처"));
  const QStringList cells[] = {
      {QStringLiteral("거래처명"), QStringLiteral("담당"), QStringLiteral("사업자번호")},
      {QStringLiteral("(주)한빛문구"), QStringLiteral("김철수"), QStringLiteral("1234567891")},
      {QStringLiteral("틀린번호상사"), QStringLiteral("이영희"), QStringLiteral("1234567890")},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) sheet.setText(r + 1, c + 1, cells[r][c]);
  const QString path = dir.filePath(QStringLiteral("partners.xlsx"));
  ASSERT_TRUE(SaveWorkbook(book, path));

  // chooseFile answers the next file dialog and onModal the next modal dialog. The import button
  // closes the dialog, and its result becomes the modal's return value.
  ui.chooseFile(path);
  ui.onModal([](QDialog* d) {
    auto* dlg = dynamic_cast<TPartnerImportDialog*>(d);
    EXPECT_TRUE(dlg);
    if (!dlg) return int(QDialog::Rejected);
    // "담당" is no heading the import knows: the person names it 대표자.
    EXPECT_EQ(dlg->columnChoices.at(1)->currentText(), QStringLiteral("사용안함"));
    dlg->columnChoices.at(1)->setCurrentIndex(dlg->columnChoices.at(1)->findText(QStringLiteral("대표자")));
    EXPECT_EQ(dlg->summary->text(), QStringLiteral("가져올 행 1개, 가져오지 않을 행 1개"));
    EXPECT_EQ(dlg->grid->item(1, 0)->text(), QStringLiteral("가져옴"));
    EXPECT_EQ(dlg->grid->item(2, 0)->text(), QStringLiteral("올바르지 못한 사업자번호입니다."));
    dlg->importBtn->click();
    return dlg->result();
  });
  // ImpBtn0 runs the file choice, the preview and the store. The report is the only message, and
  // qCustm stands on the stored partner, its number written as 123-45-67891.
  page->ImpBtn0->click();
  EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("거래업체 1곳을 가져왔습니다.\n가져오지 않은 행 1개:\n"
                                                          "3행 틀린번호상사: 올바르지 못한 사업자번호입니다.")});
  EXPECT_EQ(bsf->qCustm->text(QStringLiteral("NSANGHO")), QStringLiteral("(주)한빛문구"));
  EXPECT_EQ(bsf->qCustm->text(QStringLiteral("NNAME")), QStringLiteral("김철수"));
  EXPECT_EQ(bsf->qCustm->text(QStringLiteral("BSINSNO")), QStringLiteral("123-45-67891"));

  // Out again, and a file that is not a table is refused with its name.
  const QString out = dir.filePath(QStringLiteral("거래업체.xlsx"));
  ui.clear();
  ui.chooseFile(out);
  // ExpBtn0 writes to the chosen path. In the read-back table, column 1 of row 1 holds the
  // partner's name.
  page->ExpBtn0->click();
  EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("거래업체를 %1 파일로 내보냈습니다.").arg(out)});
  const TableFile back = ReadTableFile(out);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.rows.value(1).value(1), QStringLiteral("(주)한빛문구"));
  ui.clear();
  // A missing file is refused with a message that begins with its path. scriptUsedUp confirms that
  // every scripted answer was consumed.
  ui.chooseFile(dir.filePath(QStringLiteral("missing.csv")));
  page->ImpBtn0->click();
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts()[0].startsWith(dir.filePath(QStringLiteral("missing.csv"))));
  EXPECT_TRUE(ui.scriptUsedUp());
}

}  // namespace
