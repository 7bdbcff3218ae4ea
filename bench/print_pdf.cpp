// Times printing one tax invoice to PDF in process: building the report form
// (margins, transforms, fill), rendering it to PDF bytes, and the whole
// write through the atomic file helper; next to poppler's pdftoppm
// rasterising the same page, as a yardstick of what one page costs a PDF
// tool. Median of repeated runs; the first render (fonts loaded) apart.
// The invoice is the tests' sample (three lines, payment split).
//
//   bench_print_pdf [ROUNDS=50] [OUT_FOLDER=/tmp]

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "documents/document.h"
#include "printing/print_run.h"
#include "printing/report_render.h"
#include "printing/tax_invoice_print.h"
#include "tests/printing/sample_document.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// CPU time of this process, and of its finished children, in milliseconds:
// on a loaded machine the wall time says more about the neighbours.
double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
double ChildrenCpuMs() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
  const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 50;
  const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp");
  const QString pdf = folder + QStringLiteral("/vistrel-bench-invoice.pdf");

  const Document doc = SampleTaxInvoice();
  TaxInvoicePrintOptions options;
  options.message = QStringLiteral("항상 감사드립니다");
  options.printer.pdf = true;
  const PrintJob job = TaxInvoicePrintJob(doc, options);

  QElapsedTimer t;
  t.start();
  QByteArray first = ReportPdfBytes(BuildReport(job));
  const double firstMs = Ms(t);

  std::vector<double> build, render, renderCpu, whole, raster, rasterCpu;
  for (int i = 0; i < rounds; ++i) {
    t.restart();
    const ReportForm form = BuildReport(job);
    build.push_back(Ms(t));
    const double cpu = ProcessCpuMs();
    t.restart();
    const QByteArray bytes = ReportPdfBytes(form);
    render.push_back(Ms(t));
    renderCpu.push_back(ProcessCpuMs() - cpu);
    t.restart();
    QString error;
    if (!WriteReportPdf(BuildReport(job), pdf, &error)) {
      std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
      return 1;
    }
    whole.push_back(Ms(t));
  }
  const int rasterRounds = std::min(rounds, 15);
  for (int i = 0; i < rasterRounds; ++i) {
    QProcess p;
    const double cpu = ChildrenCpuMs();
    t.restart();
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-singlefile"), pdf,
             folder + QStringLiteral("/vistrel-bench-invoice")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      std::fprintf(stderr, "pdftoppm failed (poppler-utils installed?)\n");
      return 1;
    }
    raster.push_back(Ms(t));
    rasterCpu.push_back(ChildrenCpuMs() - cpu);
  }

  std::printf("one tax invoice, %d rounds (PDF %lld bytes)\n", rounds, static_cast<long long>(first.size()));
  std::printf("  first render in the process (fonts loaded)   %8.2f ms\n", firstMs);
  std::printf("  build the report form (median)               %8.2f ms\n", Median(build));
  std::printf("  render it to PDF bytes (median)              %8.2f ms  (CPU %.2f ms)\n", Median(render),
              Median(renderCpu));
  std::printf("  build, render, write atomically (median)     %8.2f ms\n", Median(whole));
  std::printf("  pdftoppm -r 150 of the page, whole process   %8.2f ms  (CPU %.2f ms, median of %d)\n", Median(raster),
              Median(rasterCpu), rasterRounds);
  QFile::remove(pdf);
  QFile::remove(folder + QStringLiteral("/vistrel-bench-invoice.png"));
  return 0;
}
