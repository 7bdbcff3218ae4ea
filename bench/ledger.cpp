// Times the document ledger's selection on a benchmark database:
//   bench_ledger DATABASE raw|dataset|none quarter|year [REPETITIONS=5]
// With 0 repetitions the statement runs once (cold) and that run is printed:
// bench/run.sh compares whole processes of 0 and of N repetitions.
// raw:     the statement through the connection layer (engine fetch and
//          conversion of every column).
// dataset: the ledger dataset TDtyBilFt opened on the same statement (its
//          calculated fields computed) and every cell of the ledger grid's
//          columns formatted through the table model.
// none:    connect only (the baseline for memory figures).
// connect: connect, nothing else (no statistics refresh): bench/run.sh times
//          the whole process against isql-fb's start-up.
// once:    connect and run the statement once (cold), nothing else.
// Run each under /usr/bin/time -v for its peak memory.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

#include "store/data_module.h"
#include "store/database_startup.h"

namespace {

QStringList ledgerSql(const QString& from, const QString& to) {
  return {QStringLiteral("Select * from DUTYFLST where"), QStringLiteral("TG In (0,'2') and"),
          QStringLiteral("HCD='1' and"), QStringLiteral("mDay Between '%1' and '%2'").arg(from, to),
          QStringLiteral("Order By gCd, mDay, nSangho")};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    out << "usage: bench_ledger DATABASE raw|dataset|none|connect|once quarter|year [REPETITIONS]\n";
    return 2;
  }
  const QString mode = args.at(2);
  const bool year = args.at(3) == QLatin1String("year");
  const int repetitions = args.size() > 4 ? args.at(4).toInt() : 5;
  const QString sql =
      ledgerSql(QStringLiteral("2024.01.01"), year ? QStringLiteral("2024.12.31") : QStringLiteral("2024.03.31"))
          .join(QLatin1Char('\n'));
  TBsf bsf;
  if (!bsf.connectDatabase(args.at(1))) {
    out << "cannot connect: " << bsf.lastError() << "\n";
    return 1;
  }
  Database& db = *bsf.iDatabase;
  if (mode == QLatin1String("connect")) return 0;
  if (mode == QLatin1String("once")) {
    // One cold run and nothing else, as a one-shot isql-fb script does it.
    const DbResult r = db.query(sql);
    out << r.rows.size() << " rows\n";
    return 0;
  }
  if (mode == QLatin1String("none")) out << "ledger plan before the start-up's statistics: " << db.plan(sql) << "\n";
  // What every start of the program does.
  QElapsedTimer refresh;
  refresh.start();
  RefreshIndexStatistics(&db);
  out << "index statistics refreshed in " << refresh.elapsed() << " ms\n";
  out << "ledger plan: " << db.plan(sql) << "\n";
  if (mode == QLatin1String("none")) {
    // The other selections that run on every ledger or editor.
    const char* others[] = {
        "Select Max(mDay) from DUTYFLST where\nTG In (0,'2')\nand HCD='1' and\nmDay<='2024.12.31'",
        ("Select count(*) cnt, sum(Cost) cost,sum(Vat) vat,\nnBsinsNo, gCd from DutyFlst where Tg<>1 and nNew=0\n"
         "and HCD='1' and \nmDay Between '2024.04.01' and '2024.06.30'\ngroup by nBsinsNo, gCd order by gCd desc, nBsinsNo"),
        "Select Max(fCd) from DutyFlst",
        "Select * from DutySlst where SCD='4711' order by OrderF",
    };
    for (const char* other : others)
      out << QString::fromLatin1(other).simplified() << "\n  " << db.plan(QString::fromLatin1(other)) << "\n";
    return 0;
  }

  // The ledger grid's columns.
  DatasetModel model(bsf.TDtyBilFt, {{QStringLiteral("mTax"), {}},
                                     {QStringLiteral("mTg"), {}},
                                     {QStringLiteral("MDAY"), {}},
                                     {QStringLiteral("gTg"), {}},
                                     {QStringLiteral("NSANGHO"), {}},
                                     {QStringLiteral("NBSINSNO"), {}},
                                     {QStringLiteral("COST"), {}},
                                     {QStringLiteral("VAT"), {}},
                                     {QStringLiteral("mSumMny"), {}},
                                     {QStringLiteral("ETC"), {}},
                                     {QStringLiteral("FCD"), {}}});
  QList<double> times, opens;
  double first = 0;
  int rows = 0;
  qint64 checksum = 0;
  for (int rep = 0; rep <= repetitions; ++rep) {  // the first run warms the page cache
    bsf.TDtyBilFt->close();
    db.rollback();
    checksum = 0;
    QElapsedTimer t;
    t.start();
    if (mode == QLatin1String("raw")) {
      const DbResult r = db.query(sql);
      rows = int(r.rows.size());
    } else {
      bsf.TDtyBilFt->setSql(sql);
      QString error;
      if (!bsf.TDtyBilFt->tryOpen(&error)) {
        out << error << "\n";
        return 1;
      }
      rows = model.rowCount();
      if (rep > 0) opens.append(t.nsecsElapsed() / 1e6);
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < model.columnCount(); ++c) checksum += model.data(model.index(r, c)).toString().size();
    }
    if (rep > 0)
      times.append(t.nsecsElapsed() / 1e6);
    else
      first = t.nsecsElapsed() / 1e6;
  }
  if (times.isEmpty()) {
    out << mode << " " << (year ? "year" : "quarter") << ": " << rows << " rows, first run " << first << " ms\n";
    return 0;
  }
  std::sort(times.begin(), times.end());
  std::sort(opens.begin(), opens.end());
  if (!opens.isEmpty())
    out << "dataset open with calculated fields (no formatting): best " << opens.first() << " ms, median "
        << opens.at(opens.size() / 2) << " ms\n";
  out << mode << " " << (year ? "year" : "quarter") << ": " << rows << " rows, best " << times.first() << " ms, median "
      << times.at(times.size() / 2) << " ms" << (checksum ? " (" : "")
      << (checksum ? QString::number(checksum) + QStringLiteral(" characters formatted)") : QString()) << "\n";
  return 0;
}
