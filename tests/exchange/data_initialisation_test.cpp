// Page sht1 of the options window: data initialisation (자료초기화) over the
// check boxes with one and with three suppliers, its two questions, the
// rollback of a failed deletion; the Firebird SQL tab's settings.
#include "exchange/data_initialisation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <set>

#include "common/settings_keys.h"
#include "exchange/sht1_page.h"
#include "store/database_location.h"
#include "tests/store/store_fixture.h"

namespace {

// A row of the books: table, supplier and, for documents, kind.
struct Row {
  char table;  // 'C' partner, 'F' document header, 'S' document line
  int hcd;
  int tg;
  auto operator<=>(const Row&) const = default;
};

class InitialisationTest : public StoreTest {
 public:
  void SetUp() override { connect(); }

  // Suppliers 1 .. suppliers; partners of every supplier and shared ones
  // (HCD 0); of every supplier a statement (TG 1), a tax invoice (TG 2) and
  // a tax invoice issued with a statement (TG 0), each with two lines.
  std::set<Row> fillBooks(int suppliers) {
    for (int hcd = 2; hcd <= suppliers; ++hcd)
      db().execute(QStringLiteral("insert into PUSER (HCD, SANGHO) values (:HCD, :SANGHO)"),
                   {{"HCD", hcd}, {"SANGHO", QStringLiteral("업체%1").arg(hcd)}});
    std::set<Row> rows;
    int mcd = 0;
    int fcd = 0;
    for (int hcd = 0; hcd <= suppliers; ++hcd) {
      db().execute(QStringLiteral("insert into CUSTOMER (HCD, MCD, NSANGHO) values (:HCD, :MCD, '거래처')"),
                   {{"HCD", hcd}, {"MCD", ++mcd}});
      rows.insert({'C', hcd, 0});
      if (hcd == 0) continue;
      for (int tg : {0, 1, 2}) {
        db().execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, TG) values (:HCD, :FCD, '2024.05.01', :TG)"),
                     {{"HCD", hcd}, {"FCD", ++fcd}, {"TG", tg}});
        for (int line = 1; line <= 2; ++line)
          db().execute(QStringLiteral("insert into DUTYSLST (HCD, SCD, TG, ORDERF) values (:HCD, :SCD, :TG, :L)"),
                       {{"HCD", hcd}, {"SCD", fcd}, {"TG", tg}, {"L", line}});
        rows.insert({'F', hcd, tg});
        rows.insert({'S', hcd, tg});
      }
    }
    db().commit();
    return rows;
  }

  std::set<Row> rowsNow() {
    std::set<Row> rows;
    for (const auto& r : db().query(QStringLiteral("select HCD from CUSTOMER")).rows)
      rows.insert({'C', r[0].toInt(), 0});
    for (const auto& r : db().query(QStringLiteral("select HCD, TG from DUTYFLST")).rows)
      rows.insert({'F', r[0].toInt(), r[1].toInt()});
    // Every line with its header's supplier and kind (none left orphaned).
    for (const auto& r : db().query(QStringLiteral("select HCD, TG, SCD from DUTYSLST")).rows) {
      const QVariant header = db().scalar(QStringLiteral("select count(*) from DUTYFLST where FCD = :F and HCD = :H "
                                                         "and TG = :T"),
                                          {{"F", r[2]}, {"H", r[0]}, {"T", r[1]}});
      EXPECT_EQ(header.toInt(), 1) << "a line without its header";
      rows.insert({'S', r[0].toInt(), r[1].toInt()});
    }
    db().rollback();
    return rows;
  }

  int count(const char* table) {
    const int n = db().scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)).toInt();
    db().rollback();
    return n;
  }

  // Opens the window through the main window's item and works its page.
  void openAndWork(const std::function<void(TetcUntf&, Sht1Page&)>& work) {
    QWidget main;
    main.setGeometry(120, 80, 800, 650);
    QAction item(QStringLiteral("기타환경설정"));
    ConnectWorkSettingsWindow(session, &main, &item);
    mainFrame = main.frameGeometry();
    bool worked = false;
    ui.onModalWindow<TetcUntf>([&](TetcUntf& w) {
      auto* page = qobject_cast<Sht1Page*>(w.page());
      ASSERT_NE(page, nullptr);
      worked = true;
      work(w, *page);
    });
    item.trigger();
    EXPECT_TRUE(worked);
  }

  QRect mainFrame;  // the main window's outer edges when the window opened

  static void check(Sht1Page& page, const InitialisationChoice& c) {
    page.Check0->setChecked(c.allWorkData);
    page.Check1->setChecked(c.partners);
    page.Check2->setChecked(c.statements);
    page.Check3->setChecked(c.taxInvoices);
  }
  static bool anyChecked(const Sht1Page& page) {
    return page.Check0->isChecked() || page.Check1->isChecked() || page.Check2->isChecked() || page.Check3->isChecked();
  }
};

// What stays, as the deletion binds it: suppliers always; a partner unless
// partners (or all work data) are chosen; a document unless its kind is
// chosen, a combined one (TG 0) only with both kinds or all work data;
// lines with their headers. With a target only its rows go.
bool Deleted(const Row& r, const InitialisationChoice& c, std::optional<int> target) {
  if (target && r.hcd != *target) return false;
  if (r.table == 'C') return c.allWorkData || c.partners;
  if (c.allWorkData || (c.statements && c.taxInvoices)) return true;
  return (c.statements && r.tg == 1) || (c.taxInvoices && r.tg == 2);
}

}  // namespace

TEST_F(InitialisationTest, StatementsRunInTheirOrderWithTheSupplierBound) {
  InitialisationChoice c;
  c.allWorkData = c.statements = c.taxInvoices = true;
  const QStringList unrestricted{"Delete from CUSTOMER", "Delete from DUTYFLST", "Delete from DUTYSLST",
                                 "Delete from DUTYFLST", "Delete from DUTYSLST", "Delete from DUTYFLST",
                                 "Delete from DUTYSLST"};
  QStringList texts;
  for (const SqlStep& s : InitialisationSteps(c, std::nullopt)) {
    texts << s.sql;
    EXPECT_TRUE(s.params.isEmpty());
  }
  EXPECT_EQ(texts, unrestricted);

  InitialisationChoice one;
  one.partners = one.taxInvoices = true;
  const QList<SqlStep> steps = InitialisationSteps(one, 4);
  ASSERT_EQ(steps.size(), 3);
  EXPECT_EQ(steps[0].sql, "Delete from CUSTOMER\nwhere HCD=:HCD");
  EXPECT_EQ(steps[1].sql, "Delete from DUTYFLST where TG=2\nand HCD=:HCD");
  EXPECT_EQ(steps[2].sql, "Delete from DUTYSLST where TG=2\nand HCD=:HCD");
  for (const SqlStep& s : steps) EXPECT_EQ(s.params, (SqlParams{{"HCD", 4}}));
}

// The supplier list is in key order however the rows were stored: a later
// supplier stored in a freed place still comes after the earlier ones.
TEST_F(InitialisationTest, SuppliersAreListedInKeyOrder) {
  for (int hcd : {4, 2, 3})
    db().execute(QStringLiteral("insert into PUSER (HCD, SANGHO) values (:HCD, :SANGHO)"),
                 {{"HCD", hcd}, {"SANGHO", QStringLiteral("업체%1").arg(hcd)}});
  db().commit();
  QList<int> keys;
  for (const SupplierName& s : ReadSupplierNames(db())) keys << s.hcd;
  db().commit();
  EXPECT_EQ(keys, (QList<int>{1, 2, 3, 4}));
}

TEST_F(InitialisationTest, ChosenDataGoesAsTheBoxesBindWithOneAndWithThreeSuppliers) {
  struct Case {
    const char* name;
    InitialisationChoice choice;
  };
  const auto choice = [](bool all, bool partners, bool statements, bool taxInvoices) {
    InitialisationChoice c;
    c.allWorkData = all;
    c.partners = partners;
    c.statements = statements;
    c.taxInvoices = taxInvoices;
    return c;
  };
  const Case cases[] = {
      {"작업자료전체", choice(true, false, false, false)},
      {"거래업체자료", choice(false, true, false, false)},
      {"거래명세서자료", choice(false, false, true, false)},
      {"세금계산서자료", choice(false, false, false, true)},
      {"거래명세서자료+세금계산서자료", choice(false, false, true, true)},
      {"거래업체자료+거래명세서자료", choice(false, true, true, false)},
  };
  for (const int suppliers : {1, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(QStringLiteral("%1 suppliers, %2").arg(suppliers).arg(QString::fromUtf8(c.name)).toStdString());
      db().execute(QStringLiteral("delete from DUTYSLST"));
      db().execute(QStringLiteral("delete from DUTYFLST"));
      db().execute(QStringLiteral("delete from CUSTOMER"));
      db().execute(QStringLiteral("delete from PUSER where HCD > 1"));
      db().commit();
      const std::set<Row> before = fillBooks(suppliers);
      // With three suppliers the second is chosen in the list.
      const std::optional<int> target = suppliers > 1 ? std::optional<int>(2) : std::nullopt;
      ui.clear();
      ui.answers({true, true});
      openAndWork([&](TetcUntf& w, Sht1Page& page) {
        EXPECT_EQ(!page.slectSanoHo->isHidden(), suppliers > 1);
        EXPECT_EQ(!page.ShoLabe->isHidden(), suppliers > 1);
        page.sPage->setCurrentIndex(1);
        if (target) {
          ASSERT_EQ(page.slectSanoHo->count(), 3);
          EXPECT_EQ(page.slectSanoHo->itemText(1), QStringLiteral("업체2"));
          page.slectSanoHo->setCurrentIndex(1);
          EXPECT_EQ(page.targetSupplier(), 2);
        }
        check(page, c.choice);
        EXPECT_TRUE(page.sOk3->isEnabled());
        // With VISTREL_SHOTS set to a folder, pictures of both tabs go there.
        if (const QString shots = qEnvironmentVariable("VISTREL_SHOTS"); !shots.isEmpty() && target) {
          w.grab().save(shots + QStringLiteral("/sht1-init.png"));
          page.sPage->setCurrentIndex(0);
          w.grab().save(shots + QStringLiteral("/sht1-firebird.png"));
          page.sPage->setCurrentIndex(1);
          page.slectSanoHo->setCurrentIndex(1);
          check(page, c.choice);
        }
        page.sOk3->click();
        // Done: the window stays open with every box cleared.
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(anyChecked(page));
        EXPECT_FALSE(page.sOk3->isEnabled());
        page.sVoide3->click();
        EXPECT_FALSE(w.isVisible());
      });
      EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join('|').toStdString();
      EXPECT_EQ(ui.beeps(), 2);
      std::set<Row> expected;
      for (const Row& r : before)
        if (!Deleted(r, c.choice, target)) expected.insert(r);
      EXPECT_TRUE(rowsNow() == expected);
      EXPECT_EQ(count("PUSER"), suppliers);
    }
  }
}

TEST_F(InitialisationTest, NoToTheFirstQuestionClearsTheBoxesNoToTheSecondKeepsThem) {
  const std::set<Row> books = fillBooks(1);
  for (const bool secondAsked : {false, true}) {
    SCOPED_TRACE(secondAsked ? "No to the second" : "No to the first");
    ui.clear();
    if (secondAsked)
      ui.answers({true, false});
    else
      ui.answer(false);
    openAndWork([&](TetcUntf& w, Sht1Page& page) {
      page.sPage->setCurrentIndex(1);
      EXPECT_FALSE(page.sOk3->isEnabled());
      page.Check0->setChecked(true);
      page.sOk3->click();
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(page.Check0->isChecked(), secondAsked);
      EXPECT_EQ(page.sOk3->isEnabled(), secondAsked);
      w.reject();
    });
    QStringList asked{kInitialiseFirstQuestion};
    if (secondAsked) asked << kInitialiseSecondQuestion;
    EXPECT_EQ(ui.questionTexts(), asked);
    EXPECT_EQ(ui.beeps(), asked.size());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(rowsNow() == books);
  }
}

TEST_F(InitialisationTest, FailingStatementRollsEverythingBackWithDeletionFailure) {
  const std::set<Row> books = fillBooks(1);
  // The last of the three statements fails; the first two ran already.
  db().execute(QStringLiteral("CREATE EXCEPTION LINES_STAY 'lines stay'"));
  db().commit();
  db().execute(
      QStringLiteral("CREATE TRIGGER LINES_STAY FOR DUTYSLST BEFORE DELETE AS BEGIN EXCEPTION LINES_STAY; END"));
  db().commit();
  ui.answers({true, true});
  openAndWork([&](TetcUntf& w, Sht1Page& page) {
    page.sPage->setCurrentIndex(1);
    // Another window's pending change is discarded, never committed.
    db().execute(QStringLiteral("update PUSER set SANGHO = '미확정' where HCD = 1"));
    page.Check0->setChecked(true);
    page.sOk3->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(anyChecked(page));
    w.reject();
  });
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("삭제실패"));
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("삭제에 실패했습니다. 다시 시도해 주세요."));
  EXPECT_TRUE(rowsNow() == books);
  EXPECT_NE(db().scalar(QStringLiteral("select SANGHO from PUSER where HCD = 1")).toString(), QStringLiteral("미확정"));
}

TEST_F(InitialisationTest, WindowOpensUnderTheMainWindowOnTheFirebirdTab) {
  fillBooks(1);
  openAndWork([&](TetcUntf& w, Sht1Page& page) {
    EXPECT_EQ(w.topTitle(), QStringLiteral("     작업환경설정"));  // five leading blanks, as every title
    EXPECT_EQ(page.pageName(), QStringLiteral("sht1"));
    EXPECT_EQ(w.frameGeometry().left(), mainFrame.left() + 15);
    EXPECT_EQ(w.frameGeometry().top(), mainFrame.top() + 55);
    EXPECT_EQ(w.width(), 460);
    EXPECT_EQ(page.sPage->currentWidget(), page.sTabSheet2);
    EXPECT_EQ(page.sPage->tabText(0), QStringLiteral("Firebird SQL"));
    EXPECT_EQ(page.sPage->tabText(1), QStringLiteral("자료초기화"));
    EXPECT_EQ(page.helpPage(), QStringLiteral("dutycfg01.htm"));
    page.sPage->setCurrentIndex(1);
    EXPECT_EQ(page.helpPage(), QStringLiteral("dutycfg03.htm"));
    // One supplier: no list, every row is the target's.
    EXPECT_TRUE(page.slectSanoHo->isHidden());
    EXPECT_TRUE(page.ShoLabe->isHidden());
    // 취소 with nothing checked closes.
    page.sVoide3->click();
    EXPECT_FALSE(w.isVisible());
  });
}

TEST_F(InitialisationTest, FirebirdTabShowsAndStoresItsSettings) {
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    ASSERT_TRUE(cfg::Write(cfg::FirebirdClose, stored));
    ui.clear();
    openAndWork([&](TetcUntf& w, Sht1Page& page) {
      // Right after opening, and again after a tab change.
      EXPECT_EQ(page.FiClose->isChecked(), stored);
      EXPECT_TRUE(page.DbLocal->isChecked());
      EXPECT_FALSE(page.DbHostEdt->isEnabled());
      page.FiClose->setChecked(!stored);
      page.sPage->setCurrentIndex(1);
      page.sPage->setCurrentIndex(0);
      EXPECT_EQ(page.FiClose->isChecked(), stored);
      // 취소 stores nothing.
      page.FiClose->setChecked(!stored);
      page.sVoide1->click();
      EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(cfg::Read(cfg::FirebirdClose), stored);
    openAndWork([&](TetcUntf& w, Sht1Page& page) {
      page.FiClose->setChecked(!stored);
      page.sOk1->click();
      EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(cfg::Read(cfg::FirebirdClose), !stored);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(ui.messages().empty());
  }
}

TEST_F(InitialisationTest, FirebirdTabStoresTheOfficeServerForTheNextStart) {
  // A server location with a box left empty is refused; nothing is stored.
  openAndWork([&](TetcUntf& w, Sht1Page& page) {
    page.DbServer->setChecked(true);
    EXPECT_TRUE(page.DbHostEdt->isEnabled());
    page.DbPathEdt->setText(QStringLiteral("/srv/vistrel.gdb"));
    page.FiClose->setChecked(true);
    page.sOk1->click();
    EXPECT_TRUE(w.isVisible());
    page.DbHostEdt->setText(QStringLiteral("192.168.0.10"));
    page.DbPortEdt->setText(QStringLiteral("3051"));
    page.sOk1->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(ui.messageTexts(),
            QStringList({QStringLiteral("서버 주소를 입력하시기 바랍니다."), kLocationAtNextStartText}));
  DatabaseLocation office;
  office.onServer = true;
  office.host = QStringLiteral("192.168.0.10");
  office.port = 3051;
  office.path = QStringLiteral("/srv/vistrel.gdb");
  EXPECT_EQ(ReadDatabaseLocation(), office);
  EXPECT_TRUE(cfg::Read(cfg::FirebirdClose));

  // Back to this machine: the server's boxes are kept for later.
  ui.clear();
  openAndWork([&](TetcUntf& w, Sht1Page& page) {
    EXPECT_TRUE(page.DbServer->isChecked());
    EXPECT_EQ(page.DbHostEdt->text(), office.host);
    EXPECT_EQ(page.DbPortEdt->text(), QStringLiteral("3051"));
    EXPECT_EQ(page.DbPathEdt->text(), office.path);
    page.DbLocal->setChecked(true);
    page.sOk1->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(ui.messageTexts(), QStringList{kLocationAtNextStartText});
  EXPECT_FALSE(ReadDatabaseLocation().onServer);
  EXPECT_EQ(cfg::Read(cfg::DbHost), office.host);
}

// This machine's server is a choice of its own; [등록] FirebirdClose applies
// only to a server the chosen location makes the program start.
TEST_F(InitialisationTest, FirebirdTabOffersThisMachinesServerAndFiCloseOnlyWhereItApplies) {
  openAndWork([&](TetcUntf& w, Sht1Page& page) {
    EXPECT_TRUE(page.DbLocal->isChecked());
    EXPECT_FALSE(page.FiClose->isEnabled());
    page.DbLocalServer->setChecked(true);
    EXPECT_TRUE(page.FiClose->isEnabled());
    EXPECT_FALSE(page.DbHostEdt->isEnabled());
    page.DbServer->setChecked(true);
    page.DbHostEdt->setText(QStringLiteral("office-pc"));
    EXPECT_FALSE(page.FiClose->isEnabled());
    page.DbHostEdt->setText(QStringLiteral("localhost"));
    EXPECT_TRUE(page.FiClose->isEnabled());
    page.DbLocalServer->setChecked(true);
    page.FiClose->setChecked(true);
    page.sOk1->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(ui.messageTexts(), QStringList{kLocationAtNextStartText});
  DatabaseLocation local;
  local.localServer = true;
  local.host = QStringLiteral("localhost");  // kept for a later change back
  EXPECT_EQ(ReadDatabaseLocation(), local);
  EXPECT_TRUE(ReadDatabaseLocation().startsLocalServer());
  EXPECT_TRUE(cfg::Read(cfg::FirebirdClose));

  ui.clear();
  openAndWork([&](TetcUntf& w, Sht1Page& page) {
    EXPECT_TRUE(page.DbLocalServer->isChecked());
    EXPECT_TRUE(page.FiClose->isEnabled());
    EXPECT_TRUE(page.FiClose->isChecked());
    page.DbLocal->setChecked(true);
    EXPECT_FALSE(page.FiClose->isEnabled());
    EXPECT_TRUE(page.FiClose->isChecked()) << "the stored choice stays as it is";
    page.sOk1->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(ui.messageTexts(), QStringList{kLocationAtNextStartText});
  EXPECT_FALSE(ReadDatabaseLocation().startsLocalServer());
  EXPECT_FALSE(cfg::Read(cfg::DbLocalServer));
}
