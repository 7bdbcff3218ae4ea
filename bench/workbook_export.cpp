// Times the workbook exports of the document ledger on a benchmark database:
//   bench_workbook_export DATABASE [REPETITIONS=5] [OUT_FOLDER]
// The tax-invoice ledger window of supplier 1 (the largest) is opened as the
// main window opens it and set to the whole year 2024; then, repeatedly:
//   grid:  Alt+E as the ledger does it without the desktop: the grid's texts
//          collected from its model, the grid workbook built, the .xlsx
//          written through the atomic file helper;
//   list:  the ledger's workbook button the same way (the list workbook
//          from the ledger dataset, written).
// Each step is timed on its own. With OUT_FOLDER the files are kept there.
// Runs headless with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>

#include "bench/process_figures.h"
#include "common/grid_workbook.h"
#include "common/periods.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "registers/ledger_page.h"
#include "registers/list_workbooks.h"
#include "registers/sub_untf.h"
#include "store/data_module.h"
#include "store/database_startup.h"
#include "store/session.h"
#include "widgets/workbook_writer.h"

namespace {

struct Series {
  QList<double> ms;
  QString summary() const {
    QList<double> s = ms;
    std::sort(s.begin(), s.end());
    return QStringLiteral("best %1 ms, median %2 ms").arg(s.first(), 0, 'f', 1).arg(s.at(s.size() / 2), 0, 'f', 1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    out << "usage: bench_workbook_export DATABASE [REPETITIONS] [OUT_FOLDER]\n";
    return 2;
  }
  const int repetitions = args.size() > 2 ? args.at(2).toInt() : 5;
  QTemporaryDir temp;
  const QString outFolder = args.size() > 3 ? args.at(3) : temp.path();
  QDir().mkpath(outFolder);

  QTemporaryDir folder;
  SetProgramFolder(folder.path());
  cfg::Write(cfg::PUSERCD, 1);
  TBsf bsf;
  Session session(bsf);
  if (!bsf.connectDatabase(args.at(1))) {
    out << "cannot connect: " << bsf.lastError() << "\n";
    return 1;
  }
  RefreshIndexStatistics(bsf.iDatabase);

  TsubUntf window(session);
  TLedgerPage* page = PrepareDocumentLedger(session, window, nullptr, DocumentKind::TaxInvoice);
  page->setPeriod({2024, kYearItem});
  page->RunLedger();
  const auto* model = qobject_cast<const DatasetModel*>(page->DutyFGrd->model());
  if (!model) {
    out << "the ledger grid has no dataset model\n";
    return 1;
  }
  const int rows = model->rowCount();
  const double baseline = memoryMb("VmRSS");
  const QString title = LedgerListTitle(window.topTitle(), page->CmGbn->currentText(), 2024,
                                        page->gCombo->currentText(), page->AddLabel->text(), page->Gigan->text());

  Series collect, build, write, whole, cpu, list;
  qint64 gridBytes = 0, listBytes = 0;
  for (int rep = 0; rep <= repetitions; ++rep) {  // the first run warms up
    const QString gridPath = outFolder + QStringLiteral("/ledger-grid.xlsx");
    const QString listPath = outFolder + QStringLiteral("/ledger-list.xlsx");
    const double c0 = cpuMs();
    QElapsedTimer t;
    t.start();
    const GridExportData data = GridExportDataOf(*model);
    const double t1 = t.nsecsElapsed() / 1e6;
    const Workbook book = GridWorkbook(data);
    const double t2 = t.nsecsElapsed() / 1e6;
    QString error;
    if (!SaveWorkbook(book, gridPath, &error)) {
      out << error << "\n";
      return 1;
    }
    const double t3 = t.nsecsElapsed() / 1e6;
    const double c1 = cpuMs();
    QElapsedTimer l;
    l.start();
    if (!SaveWorkbook(LedgerListWorkbook(*bsf.TDtyBilFt, title), listPath, &error)) {
      out << error << "\n";
      return 1;
    }
    const double t4 = l.nsecsElapsed() / 1e6;
    gridBytes = QFileInfo(gridPath).size();
    listBytes = QFileInfo(listPath).size();
    if (rep == 0) continue;
    collect.ms << t1;
    build.ms << t2 - t1;
    write.ms << t3 - t2;
    whole.ms << t3;
    cpu.ms << c1 - c0;
    list.ms << t4;
  }
  out << "ledger 2024, supplier 1: " << rows << " rows, " << model->columnCount() << " columns\n";
  out << "grid export (Alt+E), whole: " << whole.summary() << " (CPU " << cpu.summary() << "), file "
      << gridBytes / 1024 << " KB\n";
  out << "  collect the grid texts: " << collect.summary() << "\n";
  out << "  build the workbook:     " << build.summary() << "\n";
  out << "  write the .xlsx:        " << write.summary() << "\n";
  out << "list workbook (button), build and write: " << list.summary() << ", file " << listBytes / 1024 << " KB\n";
  out << "memory: " << baseline << " MB with the ledger open, peak " << memoryMb("VmHWM") << " MB\n";
  return 0;
}
