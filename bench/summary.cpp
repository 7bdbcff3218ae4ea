// Times the summary by partner of one quarter of the largest supplier on a
// benchmark database, as the summary window computes it:
//   bench_summary DATABASE MODE [REPETITIONS=10] [YEAR:PERIOD=2024:1/4] [HCD=1]
// connect: connect, nothing else (bench/summary.sh's baseline process).
// once:    connect and compute the figures once (cold), nothing else.
// repeat:  connect and compute the figures once plus REPETITIONS times, nothing
//          else (bench/summary.sh takes one warm computation by difference).
// warm:    refresh the index statistics as every start of the program does,
//          print the plans, compute once to warm the caches, then time the
//          repetitions in process (elapsed and CPU time).
// The figures are printed, so a run can be checked against isql-fb's output.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

#include "bench/process_figures.h"
#include "store/data_module.h"
#include "store/database_startup.h"
#include "store/partner_summary.h"

namespace {

QString Summary(QList<double> ms) {
  std::sort(ms.begin(), ms.end());
  return QStringLiteral("best %1 ms, median %2 ms").arg(ms.first(), 0, 'f', 2).arg(ms.at(ms.size() / 2), 0, 'f', 2);
}

QString CountText(const SummaryCount& c) {
  return QStringLiteral("%1 partners, %2 documents, %3 / %4")
      .arg(c.partners)
      .arg(c.documents)
      .arg(c.amount.toPlainText(), c.tax.toPlainText());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    out << "usage: bench_summary DATABASE connect|once|repeat|warm [REPETITIONS] [YEAR:PERIOD] [HCD]\n";
    return 2;
  }
  const QString mode = args.at(2);
  const int repetitions = args.size() > 3 ? args.at(3).toInt() : 10;
  SummaryPeriod period;
  if (!ParseSummaryPeriod(args.size() > 4 ? args.at(4) : QStringLiteral("2024:1/4"), &period)) {
    out << "not a quarter or half-year\n";
    return 2;
  }
  const int hcd = args.size() > 5 ? args.at(5).toInt() : 1;
  TBsf bsf;
  if (!bsf.connectDatabase(args.at(1))) {
    out << "cannot connect: " << bsf.lastError() << "\n";
    return 1;
  }
  Database& db = *bsf.iDatabase;
  if (mode == QLatin1String("connect")) return 0;
  auto compute = [&] { return ComputeSummaryFigures(db, hcd, period, SummaryScope::Both); };
  if (mode == QLatin1String("once") || mode == QLatin1String("repeat")) {
    const int runs = mode == QLatin1String("once") ? 1 : repetitions + 1;
    SummaryFigures f;
    for (int i = 0; i < runs; ++i) f = compute();
    out << f.rows.size() << " rows\n";
    return 0;
  }
  RefreshIndexStatistics(&db);
  const SummaryStatements sql = SummarySql(hcd, period, SummaryScope::Both);
  for (const SummaryStatement* s : {&sql.totals, &sql.documentNames, &sql.registerNames, &sql.resident})
    out << db.plan(s->sql) << "\n";
  SummaryFigures f = compute();
  QList<double> elapsed, cpu;
  for (int rep = 0; rep < repetitions; ++rep) {
    db.rollback();
    QElapsedTimer t;
    const double c0 = cpuMs();
    t.start();
    f = compute();
    elapsed.append(t.nsecsElapsed() / 1e6);
    cpu.append(cpuMs() - c0);
  }
  out << period.firstDay << " - " << period.lastDay << ", supplier " << hcd << ": " << f.rows.size() << " rows\n";
  out << "  business sales " << CountText(f.business) << "\n";
  out << "  resident sales " << CountText(f.resident) << "\n";
  out << "  purchases      " << CountText(f.purchases) << "\n";
  out << "  sales total    " << CountText(f.salesTotal()) << "\n";
  if (!elapsed.isEmpty())
    out << "summary in process: elapsed " << Summary(elapsed) << "; cpu " << Summary(cpu) << "; peak memory "
        << memoryMb("VmHWM") << " MB\n";
  return 0;
}
