// Times a period's documents archived in one PDF, as "PDF보관" of the ledger
// writes it (each document read from the database, built on its form, drawn
// into the file, the outline appended), on a benchmark database:
//   bench_period_archive DATABASE OUT.pdf [all|one] [YEAR:PERIOD=2024:1/4] [HCD=1]
// all: every document of the period in the tax-invoice ledger of the
//      supplier (filter 전체, by date); one: only the first of them (the
//      baseline for peak memory: run both under /usr/bin/time -v).
// Prints the number of documents and pages, the elapsed and CPU time per
// document and the process's peak memory.
#include "printing/period_archive.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QTextStream>

#include "bench/process_figures.h"
#include "common/periods.h"
#include "registers/ledger_sql.h"
#include "store/data_module.h"
#include "store/session.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
  QTextStream out(stdout);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    out << "usage: bench_period_archive DATABASE OUT.pdf [all|one] [YEAR:PERIOD] [HCD]\n";
    return 2;
  }
  const bool one = args.size() > 3 && args.at(3) == QLatin1String("one");
  YearPeriod period;
  if (!ParseYearPeriod(args.size() > 4 ? args.at(4) : QStringLiteral("2024:1/4"), &period)) {
    out << "not a period\n";
    return 2;
  }
  TBsf bsf;
  Session session(bsf);
  if (!bsf.connectDatabase(args.at(1))) {
    out << "cannot connect: " << bsf.lastError() << "\n";
    return 1;
  }
  LedgerSelection selection;
  selection.kind = DocumentKind::TaxInvoice;
  selection.hcd = args.size() > 5 ? args.at(5).toInt() : 1;
  selection.filter = QStringLiteral("전체");
  selection.period = {period.year, period.item};
  selection.sortKey = QStringLiteral("일자");
  selection.descending = false;
  const SqlText sql = LedgerSql(selection);
  const DbResult rows = bsf.iDatabase->query(sql.text(), sql.params);
  QList<int> fcds;
  const int column = rows.columnIndex(QStringLiteral("FCD"));
  for (const auto& row : rows.rows) fcds << row.at(column).toInt();
  if (one) fcds = fcds.mid(0, 1);
  const PeriodArchiveRequest request =
      LedgerArchiveRequest(DocumentKind::TaxInvoice, period.year, period.item, selection.filter, fcds);

  QElapsedTimer t;
  const double cpu0 = cpuMs();
  t.start();
  QString error;
  double peakAtHalf = 0;
  const ArchiveOutcome outcome = WritePeriodArchive(
      session, request, args.at(2),
      [&](int done, int total) {
        if (done == total / 2) peakAtHalf = memoryMb("VmHWM");
        return true;
      },
      &error);
  const double ms = t.nsecsElapsed() / 1e6;
  const double cpu = cpuMs() - cpu0;
  if (outcome != ArchiveOutcome::Written) {
    out << "failed: " << error << "\n";
    return 1;
  }
  const qint64 size = QFile(args.at(2)).size();
  out << fcds.size() << " documents, " << size / 1024 << " KB\n";
  out << QStringLiteral("elapsed %1 ms (%2 ms a document), cpu %3 ms (%4 ms a document)\n")
             .arg(ms, 0, 'f', 0)
             .arg(ms / fcds.size(), 0, 'f', 2)
             .arg(cpu, 0, 'f', 0)
             .arg(cpu / fcds.size(), 0, 'f', 2);
  out << QStringLiteral("peak memory %1 MB (%2 MB halfway)\n")
             .arg(memoryMb("VmHWM"), 0, 'f', 1)
             .arg(peakAtHalf, 0, 'f', 1);
  return 0;
}
