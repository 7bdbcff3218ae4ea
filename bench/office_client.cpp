// One copy of the program in a shared office, for bench/office.sh: connects
// the data module to the books on a Firebird server as the database
// location names them, says "ready", waits until the file GO exists, then
// stores COUNT tax invoices through the editor's store path (each numbered
// inside its own write) and registers a new partner through the
// registration dialog's store path after every fifth. Prints one line:
//   stored N failed F partners P partner-failures Q seconds S
// A failure is what a person at the screen would have been told
// ("저장실패"); the run goes on after one. Exits 0 when nothing failed.
//
//   bench_office_client HOST PORT PATH COUNT TAG GO
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <iostream>

#include "documents/document_store.h"
#include "registers/partner_sql.h"
#include "store/write_discipline.h"
#include "tests/printing/sample_document.h"
#include "tests/support/server_writer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ServerWriter writer;
  if (const int refused = writer.connect(app.arguments(), "bench_office_client HOST PORT PATH COUNT TAG GO", 1))
    return refused;
  const int count = writer.count;
  const QString tag = writer.tag;
  const QString go = writer.more.at(0);
  while (!QFileInfo::exists(go)) QThread::msleep(2);

  QElapsedTimer clock;
  clock.start();
  int stored = 0, failed = 0, partners = 0, partnerFailures = 0;
  for (int i = 1; i <= count; ++i) {
    Document doc = SampleTaxInvoice();
    // Its own remark, found again by the check of the books.
    doc.remark = QStringLiteral("%1-%2").arg(tag).arg(i);
    const StoreResult result = StoreDocument(doc, StoreRequest{});
    if (result.outcome == StoreOutcome::Stored) {
      ++stored;
    } else {
      ++failed;
      std::cerr << "document " << i << ": " << LastWriteError().toStdString() << '\n';
    }
    if (i % 5 == 0) {
      PartnerInput partner;
      partner.gubn = QStringLiteral("매출");
      partner.sangho = QStringLiteral("거래처 %1-%2").arg(tag).arg(i);
      partner.bsinsNo = QStringLiteral("9%1%2").arg(tag.right(1)).arg(i, 8, 10, QLatin1Char('0'));
      int mcd = 0;
      if (const WriteResult r = StorePartner(partner, true, true, &mcd); r.ok()) {
        ++partners;
      } else {
        ++partnerFailures;
        std::cerr << "partner " << i << ": " << r.error.toStdString() << '\n';
      }
    }
  }
  const double seconds = clock.elapsed() / 1000.0;
  std::printf("stored %d failed %d partners %d partner-failures %d seconds %.3f\n", stored, failed, partners,
              partnerFailures, seconds);
  std::fflush(stdout);
  return failed == 0 && partnerFailures == 0 ? 0 : 3;
}
