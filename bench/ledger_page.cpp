// Times the document ledger page itself on a benchmark database, next to the
// engine's own fetch of the same rows:
//   bench_ledger_page DATABASE page|raw|rawkeep|rawwide|plans quarter|year [REPETITIONS=5] [SHOT.png]
// page:  the tax-invoice ledger window (TsubUntf with its ledger page) of
//        supplier 1, shown; each run is the page's RunLedger (the selection
//        with its parameters, the dataset with its calculated fields, the
//        grid's model reset, the totals) followed by painting the window.
// raw:   the same statement with the same parameters through the connection
//        layer (engine fetch and conversion of every column), the result
//        released at once.
// rawkeep: the same, each result kept until just before the next fetch (as
//        the ledger keeps its rows until it runs again).
// rawwide: as raw, each row read with room for four more values (as the
//        ledger dataset reads them for its calculated fields).
// plans: the access plan of every statement the ledger runs.
// With SHOT.png the window is saved as a picture after the runs.
// Runs headless with QT_QPA_PLATFORM=offscreen. Peak memory (VmHWM) is printed
// at the end; run each mode in a process of its own to compare it.
#include "registers/ledger_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>

#include "bench/process_figures.h"
#include "common/periods.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "registers/ledger_sql.h"
#include "registers/sub_untf.h"
#include "store/data_module.h"
#include "store/database_startup.h"
#include "store/session.h"

namespace {

LedgerSelection selection(bool year) {
  LedgerSelection s;
  s.kind = DocumentKind::TaxInvoice;
  s.hcd = 1;
  s.filter = QStringLiteral("전체");
  s.period = {2024, year ? kYearItem : kFirstQuarterItem};
  s.sortKey = QStringLiteral("구분");
  s.descending = true;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    out << "usage: bench_ledger_page DATABASE page|raw|rawkeep|rawwide|plans quarter|year [REPETITIONS] [SHOT.png]\n";
    return 2;
  }
  const QString mode = args.at(2);
  const bool year = args.at(3) == QLatin1String("year");
  const int repetitions = args.size() > 4 ? args.at(4).toInt() : 5;
  const QString shot = args.size() > 5 ? args.at(5) : QString();

  // A program folder of its own for the settings file the supplier choice writes.
  QTemporaryDir folder;
  SetProgramFolder(folder.path());
  cfg::Write(cfg::PUSERCD, 1);

  TBsf bsf;
  Session session(bsf);
  if (!bsf.connectDatabase(args.at(1))) {
    out << "cannot connect: " << bsf.lastError() << "\n";
    return 1;
  }
  Database& db = *bsf.iDatabase;
  RefreshIndexStatistics(&db);
  const double baseline = memoryMb("VmRSS");

  if (mode == QLatin1String("plans")) {
    // Each selection with its plan, its rows and the time of one fetch after
    // a warming run.
    auto show = [&](const QString& what, const SqlText& t) {
      out << what << "\n  " << t.lines.join(QLatin1Char(' ')) << "\n  " << db.plan(t.text()) << "\n";
      db.query(t.text(), t.params);
      QElapsedTimer timer;
      timer.start();
      const DbResult r = db.query(t.text(), t.params);
      out << "  " << r.rows.size() << " rows in " << timer.nsecsElapsed() / 1e6 << " ms\n";
    };
    for (int hcd : {1, 0})
      for (const QString& filter : LedgerFilterTexts()) {
        LedgerSelection s = selection(year);
        s.hcd = hcd;
        s.filter = filter;
        show(QStringLiteral("ledger %1, supplier %2").arg(filter).arg(hcd), LedgerSql(s));
      }
    show(QStringLiteral("latest date up to a month"),
         LatestDocumentDaySql(DocumentKind::TaxInvoice, 1, QStringLiteral("2024.12.31")));
    show(QStringLiteral("latest date"), LatestDocumentDaySql(DocumentKind::TaxInvoice, 1, QString()));
    for (const SqlStep& step : LedgerDeleteSteps(4711))
      out << "delete\n  " << QString(step.sql).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n  "
          << db.plan(step.sql) << "\n";
    return 0;
  }

  const SqlText sql = LedgerSql(selection(year));
  TsubUntf window(session);
  TLedgerPage* page = nullptr;
  if (mode == QLatin1String("page")) {
    page = PrepareDocumentLedger(session, window, nullptr, DocumentKind::TaxInvoice);
    window.show();
    QApplication::processEvents();
  }

  QList<double> times, cpu;
  int rows = 0;
  const bool keepRows = mode == QLatin1String("rawkeep");
  DbResult kept;
  double first = 0;
  for (int rep = 0; rep <= repetitions; ++rep) {  // the first run warms the caches
    bsf.TDtyBilFt->close();
    db.rollback();
    QElapsedTimer t;
    const double cpuStart = cpuMs();
    t.start();
    if (page) {
      page->setPeriod(selection(year).period);
      page->RunLedger();
      window.grab();  // lays out and paints the window with the grid's visible rows
      rows = bsf.TDtyBilFt->rowCount();
    } else if (keepRows) {
      kept = DbResult();  // as the ledger does: the old rows go, the new ones come
      kept = db.query(sql.text(), sql.params);
      rows = int(kept.rows.size());
    } else if (mode == QLatin1String("rawwide")) {
      rows = int(db.query(sql.text(), sql.params, 4).rows.size());
    } else {
      rows = int(db.query(sql.text(), sql.params).rows.size());
    }
    if (rep > 0) {
      times.append(t.nsecsElapsed() / 1e6);
      cpu.append(cpuMs() - cpuStart);
    } else {
      first = t.nsecsElapsed() / 1e6;
    }
  }
  out << "CPU times in run order:";
  for (double c : cpu) out << " " << qRound(c);
  out << "\n";
  std::sort(times.begin(), times.end());
  std::sort(cpu.begin(), cpu.end());
  out << mode << " " << (year ? "year" : "quarter") << ": " << rows << " rows, best " << times.first() << " ms, median "
      << times.at(times.size() / 2) << " ms, first " << first << " ms; CPU time best " << cpu.first() << " ms, median "
      << cpu.at(cpu.size() / 2) << " ms; memory: " << baseline << " MB after connecting, peak " << memoryMb("VmHWM")
      << " MB\n";
  if (page) {
    out << "totals: " << page->CountLabel->text() << " |" << page->pMny->text() << "|" << page->pVat->text() << "|"
        << page->mMny->text() << "|" << page->pmCal->text() << "|\n";
    if (!shot.isEmpty()) {
      window.grab().save(shot);
      out << "picture: " << shot << "\n";
    }
  }
  return 0;
}
