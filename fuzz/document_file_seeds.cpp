// Writes starting corpora for the document-file fuzz targets:
//   document_file_seeds DIR   ->  DIR/current, DIR/v35, DIR/v31, DIR/quotation, DIR/table
// A tax invoice and a statement in the current layout, and the same records
// moved into the two older layouts (slot by slot, texts cut to the older
// capacities), a quotation file, and a partner table as .csv and .xlsx.
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/workbook.h"
#include "documents/document_file.h"
#include "documents/quotation_file.h"
#include "widgets/workbook_writer.h"

namespace {

// Offsets of the ten text slots, the record type and the partner type.
struct Layout {
  // Bytes in one record of this layout. Convert steps through its input in kCurrent.size strides
  // and makes each output record exactly this long.
  int size;
  // Offset of each slot's length byte, with the text right after it; -1 marks a slot the layout
  // lacks, which Convert skips.
  int slot[10];
  // The most text bytes each slot holds; longer texts are cut to this length when converting.
  int capacity[10];
  int type;
  // Offset of the four-byte partner type, or -1 when the layout has none, in which case it is
  // dropped.
  int partner;
};
// The two older layouts drop the tenth slot. The v35 layout keeps the first nine offsets and
// capacities and is 8 bytes shorter, while v31 narrows slots 3 to 8.
const Layout kCurrent{228, {0, 11, 14, 17, 53, 74, 89, 115, 141, 212}, {10, 2, 2, 35, 20, 14, 25, 25, 70, 4}, 220, 224};
const Layout kV35{220, {0, 11, 14, 17, 53, 74, 89, 115, 141, -1}, {10, 2, 2, 35, 20, 14, 25, 25, 70, 0}, 212, 216};
const Layout kV31{156, {0, 11, 14, 17, 43, 54, 67, 83, 99, -1}, {10, 2, 2, 25, 10, 12, 15, 15, 52, 0}, 152, -1};

// Rebuilds each whole current-layout record as a zero-filled record of layout `to`, copying each
// slot's length byte and text cut to the target capacity, and the type fields as raw bytes. A
// trailing part shorter than one record is dropped. For example, a 30-byte text in slot 3 stays 30
// bytes in kV35, whose capacity is 35, but becomes 25 bytes in kV31, with its length byte
// rewritten to 25.
QByteArray Convert(const QByteArray& current, const Layout& to) {
  QByteArray out;
  for (int at = 0; at + kCurrent.size <= current.size(); at += kCurrent.size) {
    const char* from = current.constData() + at;
    QByteArray record(to.size, '\0');
    for (int s = 0; s < 10; ++s) {
      if (to.slot[s] < 0) continue;
      // The length byte is read unsigned so that a length above 127 is not negative, and it is
      // capped so the copy stays inside the target slot.
      const int length = std::min(int(static_cast<unsigned char>(from[kCurrent.slot[s]])), to.capacity[s]);
      record[to.slot[s]] = char(length);
      // Replacing length bytes with length bytes keeps the record at to.size.
      record.replace(to.slot[s] + 1, length, QByteArray(from + kCurrent.slot[s] + 1, length));
    }
    // Copied as raw bytes, with no change of byte order.
    std::memcpy(record.data() + to.type, from + kCurrent.type, 4);
    if (to.partner >= 0) std::memcpy(record.data() + to.partner, from + kCurrent.partner, 4);
    out += record;
  }
  return out;
}

// Supply is the price times the quantity read as an integer, so the quantity must be a whole
// number: 1500 × 3 = 4500. The tax is given, not computed.
DocumentLine Line(const QString& item, const QString& quantity, qint64 price, qint64 tax) {
  DocumentLine l;
  l.date = QStringLiteral("03/14");
  l.item = item;
  l.standard = QStringLiteral("규격");
  l.unit = QStringLiteral("EA");
  l.quantity = quantity;
  l.unitPrice = Money::FromWon(price);
  l.supply = Money::FromWon(price * quantity.toLongLong());
  l.tax = Money::FromWon(tax);
  l.remark = QStringLiteral("비고");
  return l;
}

// Fills the first `lines` lines alike except for item names numbered from 1, sets a payment split,
// then recalculates so the totals agree with the lines before the file is written.
Document Sample(DocumentKind page, int lines) {
  Document d(page);
  d.date = QStringLiteral("2026.03.15");
  d.supplier = {QStringLiteral("123-45-67891"),
                QStringLiteral("우리상사"),
                QStringLiteral("홍대표"),
                QStringLiteral("서울 중구"),
                QStringLiteral("도소매"),
                QStringLiteral("문구"),
                {},
                {}};
  d.receiver = {QStringLiteral("800101-1234567"),
                QStringLiteral("김개인"),
                QStringLiteral("김개인"),
                QStringLiteral("부산"),
                QString(),
                QString(),
                {},
                {}};
  d.partnerType = PartyType::Individual;
  d.title = QStringLiteral("볼펜외");
  d.bookNumber = 1;
  d.issueNumber = 23;
  d.serial = QStringLiteral("00-1234");
  for (int r = 0; r < lines; ++r)
    d.setLine(r, Line(QStringLiteral("볼펜%1").arg(r + 1), QStringLiteral("3"), 1500, 450));
  d.setPaymentSplit({Money::FromWon(1000), Money(), Money(), Money::FromWon(500)});
  d.recalculate(false);
  return d;
}

// Succeeds only if the file opened and every byte was written. Truncate makes a rerun replace an
// older, longer seed instead of leaving its tail.
bool Save(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage and 1 means any failure to build or write a seed.
  if (argc != 2) {
    std::fprintf(stderr, "usage: document_file_seeds DIR\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const struct {
    const char* name;
    Document doc;
  } samples[] = {{"invoice", Sample(DocumentKind::TaxInvoice, 3)}, {"statement", Sample(DocumentKind::Statement, 12)}};
  // mkpath also creates DIR itself. Its result is not checked; a folder that could not be made
  // shows up when Save fails.
  for (const char* sub : {"current", "v35", "v31", "quotation", "table"})
    QDir().mkpath(dir + QLatin1Char('/') + QLatin1String(sub));
  for (const auto& s : samples) {
    QByteArray bytes;
    QString error;
    if (!DocumentFileBytes(s.doc, &bytes, &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    const QString name = QLatin1String(s.name);
    // The v35 and v31 seeds are converted from the same current bytes, so all three folders hold
    // the same records.
    if (!Save(dir + QStringLiteral("/current/") + name, bytes) ||
        !Save(dir + QStringLiteral("/v35/") + name, Convert(bytes, kV35)) ||
        !Save(dir + QStringLiteral("/v31/") + name, Convert(bytes, kV31))) {
      std::fprintf(stderr, "cannot write the seeds in %s\n", argv[1]);
      return 1;
    }
  }
  Quotation q = Quotation::New(QDate(2026, 3, 15));
  q.customer = QStringLiteral("(주)한빛상사");
  q.telephone = QStringLiteral("02-123-4567");
  q.contact = QStringLiteral("김담당");
  q.address = QStringLiteral("서울 중구");
  q.memo = QStringList{QStringLiteral("납기 협의"), QStringLiteral("부가세 별도")};
  // Only the first three quotation lines are filled. The quantity 2.5 is fractional, unlike the
  // document seeds.
  for (int r = 0; r < 3; ++r) {
    q.lines[size_t(r)].item = QStringLiteral("볼펜%1").arg(r + 1);
    q.lines[size_t(r)].quantity = QStringLiteral("2.5");
    q.lines[size_t(r)].unitPrice = Money::FromWon(1200);
  }
  QByteArray bytes;
  QString error;
  if (!QuotationFileBytes(q, &bytes, &error) || !Save(dir + QStringLiteral("/quotation/quotation"), bytes)) {
    std::fprintf(stderr, "cannot write the quotation seed in %s\n", argv[1]);
    return 1;
  }
  // A partner table: the same rows as .csv and as a workbook.
  const QList<QStringList> partners{
      {QStringLiteral("상호"), QStringLiteral("사업자등록번호"), QStringLiteral("대표자"), QStringLiteral("전화")},
      {QStringLiteral("(주)한빛상사"), QStringLiteral("123-45-67890"), QStringLiteral("김대표"),
       QStringLiteral("02-123-4567")},
      {QStringLiteral("\"대한, 문구\""), QString(), QStringLiteral("이대표"), QStringLiteral("051-987-6543")}};
  QByteArray csv;
  Workbook book;
  Worksheet& sheet = book.addSheet(QStringLiteral("거래업체"));
  for (int r = 0; r < partners.size(); ++r) {
    // Rows are written as UTF-8 with CRLF and joined with plain commas. The third row's own quotes
    // therefore make its comma part of one .csv field, while the workbook cell keeps the quotes as
    // text.
    csv += partners[r].join(QLatin1Char(',')).toUtf8() + "\r\n";
    // Workbook rows and columns start at 1, so the header lands in row 1.
    for (int c = 0; c < partners[r].size(); ++c) sheet.setText(r + 1, c + 1, partners[r][c]);
  }
  if (!Save(dir + QStringLiteral("/table/partners.csv"), csv) ||
      !SaveWorkbook(book, dir + QStringLiteral("/table/partners.xlsx"))) {
    std::fprintf(stderr, "cannot write the table seeds in %s\n", argv[1]);
    return 1;
  }
  return 0;
}
