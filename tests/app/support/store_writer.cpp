// One copy of the program storing documents through a Firebird server, for
// the test of several writers on one server: it connects the data module to
// the server as the database location names it, says "ready", waits for a
// line on its input, then stores count tax invoices as the editor stores
// them (every fourth also registering its partner) and exits 0; on any
// failure it says why on stderr and exits non-zero.
//
//   StoreWriterForTests HOST PORT PATH COUNT TAG
#include <QApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "documents/document_store.h"
#include "store/data_module.h"
#include "store/write_discipline.h"
#include "tests/printing/sample_document.h"
#include "widgets/unattended.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 6) {
    std::cerr << "usage: StoreWriterForTests HOST PORT PATH COUNT TAG\n";
    return 64;
  }
  Unattended unattended;
  SetUi(&unattended);
  DatabaseLocation location;
  location.onServer = true;
  location.host = args.at(1);
  location.port = args.at(2).toInt();
  location.path = args.at(3);
  const int count = args.at(4).toInt();
  const QString tag = args.at(5);

  TBsf bsf;
  if (!bsf.connectServerDatabase(location)) {
    std::cerr << "no connection: " << bsf.lastError().toStdString() << '\n';
    return 2;
  }
  std::cout << "ready" << std::endl;
  std::string go;
  std::getline(std::cin, go);

  for (int i = 1; i <= count; ++i) {
    Document doc = SampleTaxInvoice();
    doc.remark = QStringLiteral("%1-%2").arg(tag).arg(i);
    // A partner number of its own: 9 + the writer's tag digit + the count.
    doc.receiver.number = QStringLiteral("9%1%2").arg(tag.right(1)).arg(i, 8, 10, QLatin1Char('0'));
    const StoreResult stored = StoreDocument(doc, StoreRequest{});
    if (stored.outcome != StoreOutcome::Stored) {
      std::cerr << "document " << i << " not stored: " << LastWriteError().toStdString() << '\n';
      return 3;
    }
    if (i % 4 == 0 && RegisterDocumentPartner(doc, 1) != RegisterOutcome::Registered) {
      std::cerr << "partner " << i << " not registered: " << LastWriteError().toStdString() << '\n';
      return 4;
    }
  }
  bsf.disconnectDatabase();
  SetUi(nullptr);
  return 0;
}
