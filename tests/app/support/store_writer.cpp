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
#include "store/write_discipline.h"
#include "tests/printing/sample_document.h"
#include "tests/support/server_writer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ServerWriter writer;
  if (const int refused = writer.connect(app.arguments(), "StoreWriterForTests HOST PORT PATH COUNT TAG"))
    return refused;
  const int count = writer.count;
  const QString tag = writer.tag;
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
    if (i % 4 == 0 && RegisterDocumentPartner(doc, 1).outcome != RegisterOutcome::Registered) {
      std::cerr << "partner " << i << " not registered: " << LastWriteError().toStdString() << '\n';
      return 4;
    }
  }
  return 0;
}
