// libFuzzer entry for one document-file reader. Each input is read as a tax
// invoice file and as a statement file of the reader's layout, on both pages
// of the editor. Besides what the sanitizers catch it checks that a refusal
// always says why, that what is read is a document the editor can show, and
// that a file written from it reads back.
#include <cstdint>
#include <cstdlib>

#include "documents/document_file.h"
#include "widgets/interaction.h"

namespace {

#if defined(VISTREL_FUZZ_READER_current)
const char* const kExtensions[] = {"Dy5", "Gy5"};
#elif defined(VISTREL_FUZZ_READER_v35)
const char* const kExtensions[] = {"Dnt", "Gnt"};
#else
const char* const kExtensions[] = {"Dty", "Gty"};
#endif

const QString kOwnNumber = QStringLiteral("123-45-67891");

// Reading shows nothing to anyone: a message, question or dialog is a fault.
class NoInteraction final : public Interaction {
 public:
  void message(const QString&, const QString&, MessageIcon) override { std::abort(); }
  bool question(const QString&, const QString&) override { std::abort(); }
  void beep() override { std::abort(); }
  QString openFileName(const QString&, const QString&, const QString&) override { std::abort(); }
  QString saveFileName(const QString&, const QString&, const QString&) override { std::abort(); }
  QString folderName(const QString&, const QString&) override { std::abort(); }
  bool openUrl(const QUrl&) override { std::abort(); }
  bool openFile(const QString&) override { std::abort(); }
};

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static NoInteraction ui;
  SetUi(&ui);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  for (DocumentKind page : {DocumentKind::TaxInvoice, DocumentKind::Statement}) {
    Document current(page);
    current.supplier.number = kOwnNumber;
    current.supplier.tradeName = QStringLiteral("우리상사");
    current.supplier.telephone = QStringLiteral("02-123-4567");
    const DocumentFileBase base{&current, true, kOwnNumber};
    for (const char* extension : kExtensions) {
      const QString name = QStringLiteral("/w/fuzz.") + QString::fromLatin1(extension);
      OpenedDocumentFile opened;
      QString error;
      if (!ReadDocumentBytes(bytes, name, base, &opened, &error)) {
        check(!error.isEmpty());
        continue;
      }
      const Document& doc = opened.document;
      check(doc.page() == page && doc.lineCount() == current.lineCount());
      check(doc.amountProblem().isEmpty() && !doc.documentChanged);

      // A file written from what was read opens again.
      QByteArray written;
      QString why;
      if (!DocumentFileBytes(doc, &written, &why)) {
        check(!why.isEmpty());
        continue;
      }
      const QString own =
          page == DocumentKind::Statement ? QStringLiteral("/w/again.Gy5") : QStringLiteral("/w/again.Dy5");
      OpenedDocumentFile again;
      check(ReadDocumentBytes(written, own, {&doc, true, kOwnNumber}, &again, &error));
      check(again.document.grandTotal() == doc.grandTotal());
    }
  }
  return 0;
}
