// The pictures of the help pages, taken from the running program: not a test,
// run by scripts/help-shots.sh (the DISABLED_ case runs only when asked for).
// Each window is opened the way a person opens it, on a fresh program folder
// made from the delivered database with a shop's data put in (one supplier,
// a few partners, the tax invoices and statements of 2026's fourth quarter,
// today 2026.12.14), and saved as <folder>/<name>.png in the folder named by
// VISTREL_HELP_SHOTS. With VISTREL_HELP_TEXTS set to a folder, the texts each
// window shows (labels, buttons, hints, tabs, check boxes) are written there
// as <name>.txt, to compare the help pages with the windows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "app/mainf.h"
#include "app/program.h"
#include "app/shell_hooks.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "editors/dutyt_untf.h"
#include "editors/quotation_editor.h"
#include "exchange/backup_page.h"
#include "exchange/etax_page.h"
#include "exchange/sht1_page.h"
#include "printing/etc_untf.h"
#include "registers/bas_untf.h"
#include "registers/ledger_page.h"
#include "registers/partner_sql.h"
#include "registers/sub_untf.h"
#include "registers/summary_page.h"
#include "registers/supplier_sql.h"
#include "store/data_module.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"
#include "widgets/hstring_grid.h"
#include "widgets/interaction.h"

namespace {

// Returns the first top-level widget that is a Tmainf, or nullptr before the main window exists;
// the poll below calls it on every tick.
Tmainf* mainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<Tmainf*>(w)) return m;
  return nullptr;
}

// The texts a person reads in the window, one a line.
QString windowTexts(QWidget* w) {
  QStringList lines;
  const auto add = [&lines](const char* what, QWidget* x, const QString& text) {
    // Visibility is judged against the widget's own window, so the texts of a window are listed
    // the same way whether or not the window itself is on screen.
    if (!x->isVisibleTo(x->window()) || text.trimmed().isEmpty()) return;
    lines << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(what), x->objectName(), text);
  };
  for (QWidget* x : w->findChildren<QWidget*>()) {
    if (auto* l = qobject_cast<QLabel*>(x)) add("label", x, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(x))
      add(b->isEnabled() ? "button" : "button(disabled)", x, b->text() + QStringLiteral(" | ") + b->toolTip());
    if (auto* g = qobject_cast<QGroupBox*>(x)) add("group", x, g->title());
    if (auto* t = qobject_cast<QTabWidget*>(x))
      for (int i = 0; i < t->count(); ++i) add("tab", x, t->tabText(i));
    if (auto* c = qobject_cast<QComboBox*>(x)) {
      QStringList items;
      for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
      add("combo", x, items.join(QStringLiteral(" / ")));
    }
    if (auto* e = qobject_cast<QLineEdit*>(x)) add("field", x, e->text() + QStringLiteral(" | ") + e->toolTip());
    if (auto* v = qobject_cast<QTableView*>(x)) {
      QStringList headings;
      // Only visible columns are listed, in model order, with their horizontal headings.
      for (int c = 0; c < v->model()->columnCount(); ++c)
        if (!v->isColumnHidden(c)) headings << v->model()->headerData(c, Qt::Horizontal).toString();
      add("grid", x, headings.join(QStringLiteral(" / ")) + QStringLiteral(" | ") + v->toolTip());
    }
  }
  // Ends with a newline so each .txt file closes its last line.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Saves the picture as <VISTREL_HELP_SHOTS>/<name>.png and, only when VISTREL_HELP_TEXTS is set,
// the window's texts as <name>.txt next to it. A picture that cannot be saved fails the test but
// does not stop the steps; a texts file that cannot be opened is skipped without a message.
bool save(QWidget* w, const QString& name) {
  // Painted and laid out before the picture is taken.
  QApplication::processEvents();
  const QString file = qEnvironmentVariable("VISTREL_HELP_SHOTS") + QLatin1Char('/') + name + QStringLiteral(".png");
  const bool saved = w->grab().save(file);
  EXPECT_TRUE(saved) << file.toStdString();
  const QString texts = qEnvironmentVariable("VISTREL_HELP_TEXTS");
  if (!texts.isEmpty()) {
    // Created on every call, since the texts folder may not exist yet.
    QDir().mkpath(texts);
    QFile out(texts + QLatin1Char('/') + name + QStringLiteral(".txt"));
    if (out.open(QIODevice::WriteOnly)) out.write(windowTexts(w).toUtf8());
  }
  return saved;
}

// ---- the shop's data -------------------------------------------------------

struct ShotLine {
  const char* item;
  const char* standard;
  const char* unit;
  // quantity times unitPrice is the line's supply amount.
  int quantity;
  int unitPrice;
};

struct ShotDocument {
  // Used both as the head row's FCD and as its lines' SCD, which ties the lines to their document.
  int fcd;
  const char* day;
  int tg;   // 2 tax invoice, 1 statement
  int gcd;  // 3 sales, 1 purchase
  // An index into kPartners; it is stored as MCD partner + 1, to match the numbers PutShopData
  // gives the partners.
  int partner;
  const char* title;
  int etax;  // 1: marked for the electronic issue
  std::vector<ShotLine> lines;
};

struct ShotPartner {
  const char* gubn;
  const char* sangho;
  const char* name;
  const char* tel;
  const char* bsinsNo;
  const char* uptea;
  const char* upjng;
  const char* addr;
};

// clang-format off
const ShotPartner kPartners[] = {
  {"매출", "대성철물",     "박상철", "02-2634-5120",  "107-23-34678", "도소매", "철물, 공구",     "서울특별시 영등포구 당산로 45"},
  {"매출", "푸른인쇄",     "이수진", "031-905-2271",  "128-15-43091", "제조",   "인쇄",           "경기도 고양시 일산동구 중앙로 210"},
  {"매출", "새한식품(주)", "최동욱", "032-815-6630",  "131-86-35205", "제조",   "식품",           "인천광역시 남동구 논현로 88"},
  {"공통", "동해상사",     "김영희", "051-742-9015",  "617-24-58136", "도소매", "생활용품",       "부산광역시 해운대구 센텀중앙로 17"},
  {"매입", "미래토너",     "한지훈", "02-2164-3380",  "220-87-41964", "도매",   "프린터 소모품",  "서울특별시 구로구 디지털로 300"},
};

// Worked amounts for the first document: 10 × 28000 + 5 × 6000 = 310000 supply, 31000 VAT, 341000
// stored as HMNY.
const ShotDocument kDocuments[] = {
  {1, "2026.10.06", 2, 3, 0, "복사용지 외",     1, {{"복사용지 A4", "80g 2500매", "박스", 10, 28000}, {"볼펜", "0.7mm 흑색", "타", 5, 6000}}},
  {2, "2026.10.15", 2, 1, 4, "토너 매입",       0, {{"토너 카트리지", "TN-2480", "개", 6, 45000}}},
  {3, "2026.10.28", 2, 3, 1, "전단지 용지",     1, {{"아트지", "A3 150g", "박스", 4, 52000}}},
  {4, "2026.11.04", 2, 3, 2, "사무기기",        1, {{"레이저 프린터", "HL-L2360", "대", 1, 189000}, {"문서 세단기", "DS-10", "대", 1, 154000}}},
  {5, "2026.11.20", 2, 3, 3, "생활용품 납품",   0, {{"물티슈", "100매", "박스", 12, 15500}}},
  {6, "2026.12.01", 2, 3, 0, "공구 외",         1, {{"전동 드릴", "18V", "대", 2, 98000}, {"드릴 비트", "10종", "세트", 2, 17500}}},
  {7, "2026.12.03", 2, 1, 4, "토너 매입",       0, {{"토너 카트리지", "TN-2480", "개", 4, 45000}, {"드럼 유닛", "DR-2455", "개", 1, 86000}}},
  {8, "2026.12.08", 2, 3, 2, "12월 소모품",     1, {{"복사용지 A4", "80g 2500매", "박스", 6, 28000}, {"클립", "33mm", "통", 10, 1500}}},
  {9, "2026.12.09", 1, 3, 0, "12월 납품",       0, {{"복사용지 A4", "80g 2500매", "박스", 3, 28000}, {"볼펜", "0.7mm 흑색", "타", 2, 6000},
                                                    {"스테이플러", "35호", "개", 4, 7500}, {"포스트잇", "76x76", "패드", 20, 900}}},
  {10, "2026.12.11", 1, 3, 3, "생활용품",       0, {{"물티슈", "100매", "박스", 5, 15500}, {"종이컵", "6.5온스 1000개", "박스", 2, 21000}}},
};
// clang-format on

// The supplier, the partners and the documents, committed.
void PutShopData(Database& db) {
  // Overwrites the supplier row with the highest HCD instead of adding one, so the documents
  // belong to the supplier the program already has. Partners get MCD 1 to 5 in table order, and
  // each document writes a head row into DUTYFLST and its lines into DUTYSLST under the same HCD
  // and document number; none of it is committed until the end.
  SupplierInput supplier;
  supplier.hcd = db.scalar(QStringLiteral("select max(HCD) from PUSER")).toInt();
  supplier.sangho = QStringLiteral("한빛사무기기");
  supplier.name = QStringLiteral("정민호");
  supplier.tel = QStringLiteral("02-336-1847");
  supplier.bsno = QStringLiteral("105-81-23457");
  supplier.uptea = QStringLiteral("도소매");
  supplier.upjog = QStringLiteral("사무기기, 문구");
  supplier.addr = QStringLiteral("서울특별시 마포구 월드컵로 123, 2층");
  db.execute(SupplierUpdateSql(), SupplierParams(supplier));
  int mcd = 0;
  for (const ShotPartner& p : kPartners) {
    PartnerInput in;
    in.hcd = 0;
    // Numbers the partners from 1 in the order of kPartners, which is what d.partner + 1 below
    // relies on.
    in.mcd = ++mcd;
    in.gubn = QString::fromUtf8(p.gubn);
    in.sangho = QString::fromUtf8(p.sangho);
    in.name = QString::fromUtf8(p.name);
    in.tel = QString::fromUtf8(p.tel);
    in.bsinsNo = QString::fromUtf8(p.bsinsNo);
    in.uptea = QString::fromUtf8(p.uptea);
    in.upjng = QString::fromUtf8(p.upjng);
    in.addr = QString::fromUtf8(p.addr);
    db.execute(PartnerInsertSql(true), PartnerParams(in, true));
  }
  for (const ShotDocument& d : kDocuments) {
    const ShotPartner& p = kPartners[d.partner];
    qint64 cost = 0;
    // Summed in qint64 so quantity × price cannot overflow int.
    for (const ShotLine& l : d.lines) cost += qint64(l.quantity) * l.unitPrice;
    // Integer division, rounding toward zero: 310000 gives 31000.
    const qint64 vat = cost / 10;
    db.execute(
        QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, NNAME, NUPTEA, NUPJONG, NBSINSNO, NADDR, ETC, "
                       "COST, VAT, MCD, GCD, TAG, TG, RNCHK, DTYETC, NNEW, EMAIL, HMNY, SMNY, AMNY, MISU, ETAX) "
                       "values (:HCD, :FCD, :MDAY, :NSANGHO, :NNAME, :NUPTEA, :NUPJONG, :NBSINSNO, :NADDR, :ETC, "
                       ":COST, :VAT, :MCD, :GCD, 'F', :TG, 1, '', 0, '', :HMNY, 0, 0, 0, :ETAX)"),
        {{QStringLiteral("HCD"), supplier.hcd},
         {QStringLiteral("FCD"), d.fcd},
         {QStringLiteral("MDAY"), QString::fromLatin1(d.day)},
         {QStringLiteral("NSANGHO"), QString::fromUtf8(p.sangho)},
         {QStringLiteral("NNAME"), QString::fromUtf8(p.name)},
         {QStringLiteral("NUPTEA"), QString::fromUtf8(p.uptea)},
         {QStringLiteral("NUPJONG"), QString::fromUtf8(p.upjng)},
         {QStringLiteral("NBSINSNO"), QString::fromUtf8(p.bsinsNo)},
         {QStringLiteral("NADDR"), QString::fromUtf8(p.addr)},
         {QStringLiteral("ETC"), QString::fromUtf8(d.title)},
         {QStringLiteral("COST"), double(cost)},
         {QStringLiteral("VAT"), double(vat)},
         {QStringLiteral("MCD"), d.partner + 1},
         {QStringLiteral("GCD"), d.gcd},
         {QStringLiteral("TG"), d.tg},
         {QStringLiteral("HMNY"), double(cost + vat)},
         {QStringLiteral("ETAX"), d.etax}});
    // Line order restarts at 1 for each document.
    int order = 0;
    for (const ShotLine& l : d.lines) {
      // Each line's VAT is taken from that line's own supply amount, apart from the head's VAT.
      const qint64 supply = qint64(l.quantity) * l.unitPrice;
      db.execute(QStringLiteral("insert into DUTYSLST (HCD, SCD, MDAY, NAME, STAN, UNIT, INO, COST, VAT, MMNY, ETC, "
                                "MCD, TAG, TG, ORDERF) values (:HCD, :SCD, :MDAY, :NAME, :STAN, :UNIT, :INO, :COST, "
                                ":VAT, :MMNY, '', :MCD, 'F', :TG, :ORDERF)"),
                 {{QStringLiteral("HCD"), supplier.hcd},
                  {QStringLiteral("SCD"), d.fcd},
                  {QStringLiteral("MDAY"), QString::fromLatin1(d.day)},
                  {QStringLiteral("NAME"), QString::fromUtf8(l.item)},
                  {QStringLiteral("STAN"), QString::fromUtf8(l.standard)},
                  {QStringLiteral("UNIT"), QString::fromUtf8(l.unit)},
                  {QStringLiteral("INO"), double(l.quantity)},
                  {QStringLiteral("COST"), double(l.unitPrice)},
                  {QStringLiteral("VAT"), double(supply / 10)},
                  {QStringLiteral("MMNY"), double(supply)},
                  {QStringLiteral("MCD"), d.partner + 1},
                  {QStringLiteral("TG"), d.tg},
                  {QStringLiteral("ORDERF"), ++order}});
    }
  }
  // A single commit for the supplier, the partners, the documents and their lines.
  db.commit();
  // The quotation's supplier lines as the shop typed them once on its print page.
  cfg::Write(cfg::Texta, QStringLiteral("등록번호 : 105-81-23457  업태 : 도소매"));
  cfg::Write(cfg::Textb, QStringLiteral("서울특별시 마포구 월드컵로 123, 2층"));
}

// A quotation as a person would write it for a partner.
void FillQuotation(TQuotationEditor* q) {
  // Filled through the editor's own fields and grid, the way a person types them.
  q->SangHoEdt->setText(QStringLiteral("새한식품(주)"));
  q->mTelEdit->setText(QStringLiteral("032-815-6630"));
  q->NameEdt->setText(QStringLiteral("최동욱"));
  q->AddrEdt->setText(QStringLiteral("인천광역시 남동구 논현로 88"));
  q->Day2Edt->setText(QStringLiteral("2026.12.21"));
  q->fMemo->setPlainText(QStringLiteral("견적 유효기간: 견적일로부터 30일\n부가세 별도, 납품 후 30일 이내 결제"));
  // clang-format off
  const struct { const char* item; const char* standard; const char* unit; const char* quantity; const char* price; }
      rows[] = {
    {"레이저 복합기",  "MFC-L2750",   "대",   "1",  "420000"},
    {"복사용지 A4",    "80g 2500매",  "박스", "20", "28000"},
    {"토너 카트리지",  "TN-2480",     "개",   "4",  "45000"},
    {"설치 및 교육",   "",            "식",   "1",  "50000"},
  };
  // clang-format on
  int r = 0;
  // Rows 0 to 3 of the grid, one per quotation line; the quantity and price go in as text, as
  // typed.
  for (const auto& row : rows) {
    q->kGrid->setCellText(r, TQuotationEditor::ColItem, QString::fromUtf8(row.item));
    q->kGrid->setCellText(r, TQuotationEditor::ColStandard, QString::fromUtf8(row.standard));
    q->kGrid->setCellText(r, TQuotationEditor::ColUnit, QString::fromUtf8(row.unit));
    q->kGrid->setCellText(r, TQuotationEditor::ColQuantity, QString::fromLatin1(row.quantity));
    q->kGrid->setCellText(r, TQuotationEditor::ColPrice, QString::fromLatin1(row.price));
    ++r;
  }
  q->kGridCalClick();  // 재계산: the amounts, the figures and the amount line shown
}

// Gives the page of an options dialog when m is a TetcUntf holding a Page, or nullptr otherwise;
// qobject_cast of a null pointer gives null, so the step conditions can pass the modal as it is.
template <class Page>
Page* pageOf(QWidget* m) {
  auto* dialog = qobject_cast<TetcUntf*>(m);
  return dialog ? qobject_cast<Page*>(dialog->page()) : nullptr;
}

// gtest runs a test with the DISABLED_ prefix only when disabled tests are asked for, so an
// ordinary test run skips it.
TEST(HelpShots, DISABLED_Make) {
  // Without a folder for the pictures there is nothing to make.
  ASSERT_FALSE(qEnvironmentVariable("VISTREL_HELP_SHOTS").isEmpty());
  ASSERT_TRUE(QDir().mkpath(qEnvironmentVariable("VISTREL_HELP_SHOTS")));
  TempProgramFolder folder;
  FakeInteraction ui;
  FixedToday today(QDate(2026, 12, 14));
  SetModalRunner({});

  // Steps, each waiting for its condition: what must be in front, then what
  // to do. A step's action opens or closes the next window from a timer, out
  // of the poll.
  struct Step {
    // when receives the active modal widget, or nullptr while only the main window is up; act
    // receives the main window and that same modal.
    std::function<bool(QWidget* modal)> when;
    std::function<void(Tmainf*, QWidget* modal)> act;
  };
  // Defers the call until the poll's handler has returned, so a dialog's own event loop is not
  // started inside the handler; the poll keeps ticking inside that loop and finds the new dialog.
  auto later = [](std::function<void()> f) { QTimer::singleShot(0, f); };
  auto isLedger = [](QWidget* m) { return m && m->findChild<TLedgerPage*>(); };
  auto ledger = [](QWidget* m) { return m->findChild<TLedgerPage*>(); };
  auto isEditor = [](QWidget* m) { return qobject_cast<TdutytUntf*>(m) != nullptr; };
  auto isOptions = [](QWidget* m) { return qobject_cast<TetcUntf*>(m) != nullptr; };
  auto isSummary = [](QWidget* m) { return m && m->findChild<TSummaryPage*>(); };
  auto isEtax = [](QWidget* m) { return m && m->findChild<TEtaxPage*>(); };
  // True only when no dialog is in front, i.e. back at the main window.
  auto none = [](QWidget* m) { return m == nullptr; };
  auto close = [&](Tmainf*, QWidget* m) { later([m] { m->close(); }); };
  // Takes the picture at once, while m is in front, then runs next on it later; name and next are
  // copied into the returned action because it outlives this call.
  auto shoot = [&](const char* name, std::function<void(QWidget*)> next) {
    return [&, name, next](Tmainf*, QWidget* m) {
      save(m, QString::fromLatin1(name));
      later([m, next] { next(m); });
    };
  };
  auto shootAndClose = [&](const char* name) { return shoot(name, [](QWidget* m) { m->close(); }); };
  // item points to one of Tmainf's menu actions, e.g. &Tmainf::bakupmnu, which is triggered later
  // from the main window.
  auto openFromMain = [&](QAction* Tmainf::*item) {
    return [&, item](Tmainf* w, QWidget*) { later([w, item] { (w->*item)->trigger(); }); };
  };
  // The editor's print button opens its print options, which the following step waits for with
  // isOptions.
  auto clickEditorPrint = [](QWidget* m) { qobject_cast<TdutytUntf*>(m)->PrtBtn->click(); };
  // The steps run strictly in order: each condition must match the window that the previous action
  // opened, so inserting or moving a step means checking that the windows on both sides of it
  // still match.
  const std::vector<Step> steps = {
      {none,
       [&](Tmainf* w, QWidget*) {
         // The shop's data is put in only here, once the poll has seen the books ready, and before
         // any window reads it.
         PutShopData(*Bsf()->iDatabase);
         save(w, QStringLiteral("mainf"));
         later([w] { w->dtypaper->trigger(); });
       }},
      // 기타환경설정: both tabs.
      {[&](QWidget* m) { return pageOf<Sht1Page>(m) != nullptr; },
       shoot("dutycfg01", [](QWidget* m) { pageOf<Sht1Page>(m)->sPage->setCurrentIndex(1); })},
      {[&](QWidget* m) { return pageOf<Sht1Page>(m) && pageOf<Sht1Page>(m)->sPage->currentIndex() == 1; },
       shootAndClose("dutycfg03")},
      // Backup and restore, the folder as on a person's machine.
      {none, openFromMain(&Tmainf::bakupmnu)},
      {[&](QWidget* m) { return pageOf<TBackupPage>(m) != nullptr; },
       [&](Tmainf* w, QWidget* m) {
         pageOf<TBackupPage>(m)->PathEdt->setText(QStringLiteral("/home/hanbit/Vistrel/BakUp/"));
         // shootAndClose returns an action, which is called here at once with the same window.
         shootAndClose("dutybakup")(w, m);
       }},
      {none, openFromMain(&Tmainf::restormnu)},
      {[&](QWidget* m) { return pageOf<TBackupPage>(m) != nullptr; },
       [&](Tmainf* w, QWidget* m) {
         pageOf<TBackupPage>(m)->PathEdt->setText(QStringLiteral("/media/hanbit/USB/BakUp/"));
         shootAndClose("dutyrestor")(w, m);
       }},
      // The tax invoice ledger of December, then its fourth quarter.
      {none, openFromMain(&Tmainf::dutybil)},
      {isLedger, shoot("dutys01",
                       [&](QWidget* m) {
                         TLedgerPage* page = ledger(m);
                         page->YerEdit->setValue(2026);
                         page->gCombo->setCurrentIndex(15);  // 4/4
                         page->dtySmbtn->click();
                       })},
      {isSummary, shoot("dutys04", [](QWidget* m) { m->findChild<TSummaryPage*>()->PrtBtn2->click(); })},
      {isOptions, shootAndClose("dutys04-sht3")},
      {isSummary,
       [](Tmainf*, QWidget* m) { QTimer::singleShot(0, [m] { m->findChild<TSummaryPage*>()->SaveBtn2->click(); }); }},
      {isOptions, shootAndClose("dutys04-sht4")},
      {isSummary, close},
      {isLedger, [&](Tmainf*, QWidget* m) { later([&, m] { ledger(m)->etaxBtn->click(); }); }},
      {isEtax,
       [&](Tmainf*, QWidget* m) {
         // The dates and the query run together in one deferred call, so once fAday shows the new
         // date the query has run as well.
         later([m] {
           TEtaxPage* page = m->findChild<TEtaxPage*>();
           page->fAday->setText(QStringLiteral("2026.10.01"));
           page->eAday->setText(QStringLiteral("2026.12.31"));
           page->RunQuery();
         });
       }},
      {[&](QWidget* m) {
         return isEtax(m) && m->findChild<TEtaxPage*>()->fAday->text() == QLatin1String("2026.10.01");
       },
       shoot("eserofile", [](QWidget* m) { m->findChild<TEtaxPage*>()->Exclbtn->click(); })},
      {isOptions, shootAndClose("eserofile-sht9")},
      {isEtax, close},
      // A stored sales tax invoice, its print options and the partner picker.
      {isLedger,
       [&](Tmainf*, QWidget* m) {
         later([&, m] {
           ledger(m)->DutyFGrd->selectRow(2);  // 12월 소모품
           ledger(m)->DtEditClick();
         });
       }},
      {isEditor, shoot("dutys02", clickEditorPrint)},
      {isOptions, shootAndClose("dutys03")},
      {isEditor,
       [&](Tmainf*, QWidget* m) { later([m] { m->findChild<QToolButton*>(QStringLiteral("bSanghoBtn"))->click(); }); }},
      {[](QWidget* m) { return qobject_cast<TbasUntf*>(m) != nullptr; }, shootAndClose("dutyg04")},
      {isEditor, close},
      {isLedger, close},
      // A stored statement and its print options.
      {none, openFromMain(&Tmainf::gerabil)},
      {isLedger, [&](Tmainf*, QWidget* m) { later([&, m] { ledger(m)->DtEditClick(); }); }},
      {isEditor, shoot("dutyg02", clickEditorPrint)},
      {isOptions, shootAndClose("dutyg03")},
      {isEditor, close},
      {isLedger, close},
      // The registers.
      {none, openFromMain(&Tmainf::custmnu)},
      {[](QWidget* m) { return qobject_cast<TsubUntf*>(m) != nullptr; }, shootAndClose("dutycstm")},
      {none, openFromMain(&Tmainf::pusermnu)},
      {[](QWidget* m) { return qobject_cast<TbasUntf*>(m) != nullptr; }, shootAndClose("dutyuser")},
      // A quotation.
      {none, openFromMain(&Tmainf::prcebil)},
      {[](QWidget* m) { return qobject_cast<TQuotationEditor*>(m) != nullptr; },
       [&](Tmainf* w, QWidget* m) {
         FillQuotation(qobject_cast<TQuotationEditor*>(m));
         shoot("dtyprce", [](QWidget* m) { qobject_cast<TQuotationEditor*>(m)->PrtkBtn->click(); })(w, m);
       }},
      {isOptions, shootAndClose("dtyprce-sht5")},
      {[](QWidget* m) { return qobject_cast<TQuotationEditor*>(m) != nullptr; }, close},
      {none, [&](Tmainf* w, QWidget*) { later([w] { w->close(); }); }},
  };
  // next is the step that is waited for; ticks counts only polls made while the program is ready
  // and steps remain.
  size_t next = 0;
  int ticks = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Tmainf* w = mainWindow();
    // The books open and their commands enabled (the start-up has run).
    if (!w || !w->isVisible() || !w->booksReady() || !Shell().isConnected || !Shell().isConnected()) return;
    if (next >= steps.size()) return;
    // The limit covers the whole run, not one step: 3000 ticks of 50 ms are about 150 seconds.
    // When it is reached, the failure names the step and the main window is closed so RunProgram
    // returns.
    if (++ticks > 3000) {
      ADD_FAILURE() << "step " << next << " never came";
      next = steps.size();
      w->close();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    // A step is only matched against the window now in front; otherwise it waits for the next
    // tick.
    if (!steps[next].when(modal)) return;
    QApplication::processEvents();
    // The step index advances before the action runs, so the action's events never find the same
    // step waiting again.
    steps[next++].act(w, modal);
  });
  poll.start(50);
  // Runs the program until the last step closes its main window; it must end with 0.
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(next, steps.size());
  // The recalculation notice is the only message allowed; any other message the program showed
  // fails the run.
  for (const QString& m : ui.messageTexts())
    if (!m.contains(QStringLiteral("자료 재계산을 끝냈습니다."))) ADD_FAILURE() << "message: " << m.toStdString();
}

}  // namespace
