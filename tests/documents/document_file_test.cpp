/*
 * Tests how document files of the tax invoice and statement pages are written and opened,
 * comparing against records built here from the format's offsets. Record lays out a fixed-size
 * record of length-prefixed code page 949 strings and little-endian 32-bit numbers at the offsets
 * of a SpecLayout. Party, Data and Line fill the party, document-data and line records, so an
 * expected file is their concatenation in order. The fixture requires that FakeInteraction records
 * no events and clears any forced write failure afterwards. Writing tests compare bytes, round
 * trips write and then open into an editor document, and the rest cover how opening picks
 * direction, lines and names, and how bad files are refused.
 */
#include "documents/document_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "tests/support/fake_interaction.h"

// Joins the party's eight fields with '|' so a failed comparison shows which field differs.
static void PrintTo(const PartyBlock& p, std::ostream* os) {
  *os << QStringList{p.number,       p.tradeName,    p.representative, p.address,
                     p.businessType, p.businessItem, p.telephone,      p.email}
             .join(QLatin1Char('|'))
             .toStdString();
}
// Same for a line, with its amounts as plain text.
static void PrintTo(const DocumentLine& l, std::ostream* os) {
  *os << QStringList{l.date,
                     l.item,
                     l.standard,
                     l.unit,
                     l.quantity,
                     l.unitPrice.toPlainText(),
                     l.supply.toPlainText(),
                     l.tax.toPlainText(),
                     l.remark}
             .join(QLatin1Char('|'))
             .toStdString();
}

namespace {

Money Won(qint64 won) { return Money::FromWon(won); }

// ---------------------------------------------------------------------------
// Records built byte by byte from the offsets of the file format tables, kept
// here apart from the program's own tables.

struct SpecLayout {
  // Record length in bytes. Every other member is a slot offset, and the byte at that offset holds
  // the text length.
  int size;
  int lead, month, day, name, representative, number, businessType, businessItem, address, unit;
  int type, partner;  // -1: none
};
// Current layout: 228-byte records, with a unit slot, the record type at 220 and the party
// records' partner value at 224.
const SpecLayout kDy5{228, 0, 11, 14, 17, 53, 74, 89, 115, 141, 212, 220, 224};
// The same slots in 220-byte records, without a unit slot.
const SpecLayout kDnt{220, 0, 11, 14, 17, 53, 74, 89, 115, 141, -1, 212, 216};
// Oldest layout: 156-byte records with narrower slots, and neither a unit slot nor a partner
// field.
const SpecLayout kDty{156, 0, 11, 14, 17, 43, 54, 67, 83, 99, -1, 152, -1};

// Builder calls return the same Record, and the conversion returns the finished bytes, so a
// temporary can be built and appended in one expression.
class Record {
 public:
  // filler: what the bytes nobody writes hold (older programs left them undefined).
  Record(const SpecLayout& l, int type, char filler = '\0') : bytes_(l.size, filler) {
    // The type is written at construction, so every record carries one even when no string is set.
    i32(l.type, type);
    // The partner value is zeroed only in zero-filled records; with a filler, the junk stays
    // unless a caller writes the value.
    if (l.partner >= 0 && filler == '\0') i32(l.partner, 0);
  }
  // Writes the length byte and then the encoded text. An offset of -1 marks a slot the layout
  // lacks and is skipped, so one builder serves all three layouts. Callers must give texts that
  // fit their slot, since nothing here limits them.
  Record& str(int offset, const QString& text) {
    if (offset < 0) return *this;
    const QByteArray b = cp949::Encode(text);
    bytes_[offset] = char(b.size());
    bytes_.replace(offset + 1, b.size(), b);
    return *this;
  }
  Record& i32(int offset, qint32 v) {
    // Little-endian whatever the host, as the file stores numbers.
    if (offset >= 0) qToLittleEndian<qint32>(v, bytes_.data() + offset);
    return *this;
  }
  operator QByteArray() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Records 1 and 2 take the date in the lead slot and the party's fields in the name-to-address
// slots. Telephone and e-mail are never written, which is why opening takes them from the editor.
QByteArray Party(const SpecLayout& l, int type, const QString& date, const PartyBlock& p, int partner,
                 char filler = '\0') {
  return Record(l, type, filler)
      .str(l.lead, date)
      .str(l.name, p.tradeName)
      .str(l.representative, p.representative)
      .str(l.number, p.number)
      .str(l.businessType, p.businessType)
      .str(l.businessItem, p.businessItem)
      .str(l.address, p.address)
      .i32(l.partner, partner);
}

// Record 3 reuses the party slots for document data: the flag in the lead slot, the packed
// numbering in the name slot, the payments in the next four slots and the title in the address
// slot.
QByteArray Data(const SpecLayout& l, const QString& flag, const QString& numbering, const QStringList& payments,
                const QString& title, char filler = '\0') {
  // payments: note, cheque, cash, credit
  return Record(l, 3, filler)
      .str(l.lead, flag)
      .str(l.name, numbering)
      .str(l.representative, payments.value(0))
      .str(l.number, payments.value(1))
      .str(l.businessType, payments.value(2))
      .str(l.businessItem, payments.value(3))
      .str(l.address, title);
}

// Amount and quantity slots default to "0", as the writer fills an empty line, so FileLine() is
// the expected bytes of an empty row.
struct FileLine {
  QString remark, month, day, standard, tax = QStringLiteral("0"), supply = QStringLiteral("0"),
                                        quantity = QStringLiteral("0"), unitPrice = QStringLiteral("0"), item, unit;
};

// Line records have type 3 + row, so row 1 is record type 4. The party slots hold the line's
// fields in file order: remark first, tax before supply, and the item in the address slot.
QByteArray Line(const SpecLayout& l, int row, const FileLine& f, char filler = '\0') {
  return Record(l, 3 + row, filler)
      .str(l.lead, f.remark)
      .str(l.month, f.month)
      .str(l.day, f.day)
      .str(l.name, f.standard)
      .str(l.representative, f.tax)
      .str(l.number, f.supply)
      .str(l.businessType, f.quantity)
      .str(l.businessItem, f.unitPrice)
      .str(l.address, f.item)
      .str(l.unit, f.unit);
}

// ---------------------------------------------------------------------------

const QString kOwnNumber = QStringLiteral("123-45-67891");
const PartyBlock kOwn{kOwnNumber,
                      QStringLiteral("우리상사"),
                      QStringLiteral("홍대표"),
                      QStringLiteral("서울 중구"),
                      QStringLiteral("도소매"),
                      QStringLiteral("문구"),
                      QStringLiteral("02-123-4567"),
                      QStringLiteral("our@co.kr")};
const PartyBlock kPartner{QStringLiteral("220-81-62517"), QStringLiteral("가나다물산(주)"),
                          QStringLiteral("김철수"),       QStringLiteral("부산시 해운대구 1"),
                          QStringLiteral("제조"),         QStringLiteral("기계"),
                          QStringLiteral("051-555-1234"), QStringLiteral("k@ga.kr")};

// Builds a line from whole-won amounts; an empty quantity leaves the line's default quantity in
// place.
DocumentLine L(const QString& date, const QString& item, const QString& standard, const QString& unit,
               const QString& quantity, qint64 price, qint64 supply, qint64 tax, const QString& remark) {
  DocumentLine l;
  l.date = date;
  l.item = item;
  l.standard = standard;
  l.unit = unit;
  if (!quantity.isEmpty()) l.quantity = quantity;
  l.unitPrice = Won(price);
  l.supply = Won(supply);
  l.tax = Won(tax);
  l.remark = remark;
  return l;
}

// The editor's document before a file is opened: the own company in its
// block, as the direction puts it, and something typed that opening clears.
Document EditorDocument(DocumentKind page, TradeDirection direction = TradeDirection::Sales) {
  Document d(page);
  d.direction = direction;
  d.ownBlock() = kOwn;
  d.partnerBlock() = kPartner;
  d.title = QStringLiteral("열기 전 제목");
  d.setLine(0, L(QStringLiteral("01/02"), QStringLiteral("열기 전"), {}, {}, QStringLiteral("1"), 10, 10, 1, {}));
  d.recalculate(false);
  d.documentChanged = true;
  return d;
}

// The own company's number here is what opening compares against the file's supplier to choose
// sales or purchase.
DocumentFileBase BaseOn(const Document& current) { return {&current, true, kOwnNumber}; }

// Compares field by field so a failure names the field. The line count is asserted first, because
// the loop indexes both documents by it.
void ExpectSameDocument(const Document& a, const Document& e) {
  EXPECT_EQ(a.page(), e.page());
  EXPECT_EQ(a.direction, e.direction);
  EXPECT_EQ(a.date, e.date);
  EXPECT_EQ(a.title, e.title);
  EXPECT_EQ(a.supplier, e.supplier);
  EXPECT_EQ(a.receiver, e.receiver);
  EXPECT_EQ(a.partnerType, e.partnerType);
  EXPECT_EQ(a.partnerCode, e.partnerCode);
  EXPECT_EQ(a.bookNumber, e.bookNumber);
  EXPECT_EQ(a.issueNumber, e.issueNumber);
  EXPECT_EQ(a.serial, e.serial);
  EXPECT_EQ(a.receipt, e.receipt);
  EXPECT_EQ(a.payment(), e.payment());
  EXPECT_EQ(a.documentChanged, e.documentChanged);
  ASSERT_EQ(a.lineCount(), e.lineCount());
  for (int r = 0; r < a.lineCount(); ++r) EXPECT_EQ(a.line(r), e.line(r)) << "row " << r + 1;
  EXPECT_EQ(a.supplyTotal(), e.supplyTotal());
  EXPECT_EQ(a.taxTotal(), e.taxTotal());
}

class DocumentFileTest : public ::testing::Test {
 protected:
  FakeInteraction ui;
  QTemporaryDir dir;
  QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
  // Resets the forced write failure even when a test stopped at an ASSERT before its own reset, so
  // it cannot leak into later tests.
  void TearDown() override {
    EXPECT_TRUE(ui.events().empty()) << "the file code showed something";
    SetAtomicWriteFailureForTests(0);
  }
  // Helpers that return a value cannot use ASSERT, so a failure adds an error and the empty result
  // then fails the caller's checks.
  static QByteArray bytesOf(const Document& d) {
    QByteArray b;
    QString error;
    EXPECT_TRUE(DocumentFileBytes(d, &b, &error)) << error.toStdString();
    return b;
  }
  // Opens bytes under a given file name without touching the disk, failing the test if they are
  // refused.
  static OpenedDocumentFile open(const QByteArray& bytes, const QString& name, const Document& current) {
    OpenedDocumentFile out;
    QString error;
    EXPECT_TRUE(ReadDocumentBytes(bytes, name, BaseOn(current), &out, &error)) << error.toStdString();
    return out;
  }
};

// ---------------------------------------------------------------------------
// Writing

TEST_F(DocumentFileTest, TaxInvoiceFileIsByteExact) {
  Document d(DocumentKind::TaxInvoice);
  d.date = QStringLiteral("2026.03.15");
  d.supplier = kOwn;
  d.receiver = kPartner;
  d.title = QStringLiteral("볼펜외 1종");
  d.bookNumber = 1;
  d.issueNumber = 23;
  d.serial = QStringLiteral("00-1234");
  d.receipt = false;
  d.setLine(0, L(QStringLiteral("03/14"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"), QStringLiteral("자루"),
                 QStringLiteral("3"), 1500, 4500, 450, QStringLiteral("급함")));
  d.setLine(2, L({}, QStringLiteral("공책"), {}, {}, {}, 0, 10000, 1000, {}));
  d.setPaymentSplit({Won(1000), Won(2000), Won(3000), Won(9950)});  // cash, cheque, note, credit
  d.recalculate(false);

  QByteArray expected;
  expected += Party(kDy5, 1, d.date, kOwn, 0);
  expected += Party(kDy5, 2, d.date, kPartner, 0);
  // The numbering text carries book 1, issue 23 and serial 00-1234 in the writer's packed form.
  // Payments go in the file as note, cheque, cash, credit, unlike setPaymentSplit's cash, cheque,
  // note, credit.
  expected +=
      Data(kDy5, QStringLiteral("B"), QStringLiteral("00102300-12340"),
           {QStringLiteral("3000"), QStringLiteral("2000"), QStringLiteral("1000"), QStringLiteral("9950")}, d.title);
  // Aggregate order follows FileLine's fields, so tax comes before supply here: 450 tax, then
  // 4,500 supply.
  FileLine first{QStringLiteral("급함"), QStringLiteral("03"),   QStringLiteral("14"), QStringLiteral("0.5mm"),
                 QStringLiteral("450"),  QStringLiteral("4500"), QStringLiteral("3"),  QStringLiteral("1500"),
                 QStringLiteral("볼펜"), QStringLiteral("자루")};
  FileLine third;
  third.item = QStringLiteral("공책");
  third.supply = QStringLiteral("10000");
  third.tax = QStringLiteral("1000");
  expected += Line(kDy5, 1, first);
  // The empty second row is still written, because line records are placed by position; the third
  // line stays in record 6.
  expected += Line(kDy5, 2, FileLine());
  expected += Line(kDy5, 3, third);
  expected += Line(kDy5, 4, FileLine());
  expected += Line(kDy5, 5, FileLine());  // the fifth row is always written, empty

  const QByteArray written = bytesOf(d);
  // Eight 228-byte records: two parties, the data record and five line rows.
  EXPECT_EQ(written.size(), 1824);
  EXPECT_EQ(written.size() / 228, 8);
  // Record types run from 1 to 8 in file order, each at offset 220.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(qFromLittleEndian<qint32>(written.constData() + i * 228 + 220), i + 1);
  // The numbering slot of record 3 at offset 17: a length byte of 14, then the 14 characters.
  EXPECT_EQ(written.mid(2 * 228 + 17, 15), QByteArray("\x0e"
                                                      "00102300-12340"));
  EXPECT_EQ(written, expected);

  // Written to disk as it was made.
  QString error;
  // What reaches the disk must be exactly the bytes that DocumentFileBytes produced.
  ASSERT_TRUE(WriteDocumentFile(path(QStringLiteral("a.Dy5")), d, &error)) << error.toStdString();
  QFile f(path(QStringLiteral("a.Dy5")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), expected);
}

TEST_F(DocumentFileTest, StatementFileHasThirtyLineRecordsAndPageDigitOne) {
  Document d(DocumentKind::Statement);
  d.date = QStringLiteral("2026.04.01");
  d.supplier = kOwn;
  d.receiver = kPartner;
  d.receiver.number = QStringLiteral("800101-1234567");
  d.partnerType = PartyType::Individual;
  // Only row 30 is filled, yet all thirty line records are written.
  d.setLine(29, L(QStringLiteral("04/01"), QStringLiteral("끝줄"), {}, QStringLiteral("EA"), QStringLiteral("2"), 50,
                  100, 10, {}));
  d.recalculate(false);
  const QByteArray b = bytesOf(d);
  // 33 records of 228 bytes: two parties, the data record and thirty lines.
  ASSERT_EQ(b.size(), 7524);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + i * 228 + 220), i + 1);
  EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 224), 1);        // partner type, supplier record
  EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 228 + 224), 1);  // and receiver record
  EXPECT_EQ(b.mid(228 + 74, 15), QByteArray("\x0e"
                                            "800101-1234567"));
  // With no book, issue or serial set, the statement's numbering slot still carries a page digit
  // of 1.
  EXPECT_EQ(b.mid(2 * 228 + 17, 15), QByteArray("\x0e"
                                                "000000  -    1"));
  EXPECT_EQ(b.mid(32 * 228 + 141, 9), QByteArray("\x04") + cp949::Encode(QStringLiteral("끝줄")) + QByteArray(4, '\0'));
}

TEST_F(DocumentFileTest, WriteRefusalsAndFailuresLeaveTheOldFile) {
  const QString target = path(QStringLiteral("keep.Dy5"));
  const QByteArray old("the old file");
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
  }
  auto fileNow = [&] {
    QFile f(target);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  Document d(DocumentKind::TaxInvoice);
  d.supplier = kOwn;

  // A character code page 949 cannot hold is never written as '?'.
  d.receiver.tradeName = QStringLiteral("스마일😀상사");
  QString error;
  // The refusal comes before any write, and the error names both the file and the field holding
  // the character.
  EXPECT_FALSE(WriteDocumentFile(target, d, &error));
  EXPECT_TRUE(error.contains(QDir::toNativeSeparators(target))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("공급받는자 상호"))) << error.toStdString();
  EXPECT_EQ(fileNow(), old);

  // A full disk.
  d.receiver.tradeName = QStringLiteral("가나상사");
  // Makes the next atomic write fail, as a full disk would; the old bytes must stay.
  SetAtomicWriteFailureForTests(1);
  EXPECT_FALSE(WriteDocumentFile(target, d, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("파일을 저장하지 못했습니다"))) << error.toStdString();
  EXPECT_EQ(fileNow(), old);
  SetAtomicWriteFailureForTests(0);
  // Hidden files are counted too, so this shows no temporary file is left beside keep.Dy5.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left

  // Decomposed Hangul is written as the syllables it spells.
  d.receiver.tradeName = QStringLiteral("가나상사").normalized(QString::NormalizationForm_D);
  ASSERT_TRUE(WriteDocumentFile(target, d, &error)) << error.toStdString();
  EXPECT_EQ(fileNow().mid(228 + 17, 9), QByteArray("\x08") + cp949::Encode(QStringLiteral("가나상사")));
}

// ---------------------------------------------------------------------------
// Round trips

struct RoundTrip {
  const char* name;
  const char* file;
  // Builds the document to write.
  std::function<Document()> make;
  // What opening gives: the written document with the format's cuts, lines
  // moved up over empty ones, telephones and e-mails as the editor had them.
  std::function<Document(const Document&)> expect;
};

// Builds the expected result: only the given lines, placed from row 0; the own company's telephone
// and e-mail taken from kOwn and the partner's left empty; partnerCode 0; and the document
// unchanged after opening.
Document Expected(const Document& written, const QVector<DocumentLine>& lines) {
  Document e = written;
  e.clearLines();
  for (int r = 0; r < lines.size(); ++r) e.setLine(r, lines.at(r));
  e.ownBlock().telephone = kOwn.telephone;
  e.ownBlock().email = kOwn.email;
  e.partnerBlock().telephone.clear();
  e.partnerBlock().email.clear();
  e.partnerCode = 0;
  e.documentChanged = false;
  e.recalculate(false);
  return e;
}

const RoundTrip kRoundTrips[] = {
    {"tax invoice, lines around an empty one, cut texts", "t.Dy5",
     [] {
       Document d(DocumentKind::TaxInvoice);
       d.date = QStringLiteral("2026.03.15");
       d.supplier = kOwn;
       d.receiver = kPartner;
       d.title = QStringLiteral("제목");
       d.bookNumber = 7;
       d.issueNumber = 123;
       d.serial = QStringLiteral("45-6789");
       d.receipt = false;
       // partnerCode 9 does not survive the trip; Expected sets 0.
       d.partnerCode = 9;
       // remark of 15 bytes, a Hangul item of 28 bytes, a standard of 17 bytes, a unit of 6
       d.setLine(0, L(QStringLiteral("03/14"), QStringLiteral("가나다라마바사아자차카타파하"),
                      QStringLiteral("규격규격규격규격x"), QStringLiteral("박스박스"), QStringLiteral("1.5"), 1000,
                      1500, 150, QStringLiteral("가나다라마바사a")));
       d.setLine(2, L({}, QStringLiteral("공책"), {}, {}, {}, 0, 10000, 1000, {}));
       d.setPaymentSplit({Won(5000), Won(0), Won(0), Won(7650)});
       d.recalculate(false);
       return d;
     },
     [](const Document& w) {
       // Opening returns each text cut by the format at character boundaries: the 14-syllable item
       // keeps 12, the standard loses its trailing x, the unit keeps two syllables and the remark
       // its first five. The line written at row 2 comes back at row 1, because the empty row
       // before it is dropped.
       return Expected(w, {L(QStringLiteral("03/14"), QStringLiteral("가나다라마바사아자차카타"),
                             QStringLiteral("규격규격규격규격"), QStringLiteral("박스"), QStringLiteral("1.5"), 1000,
                             1500, 150, QStringLiteral("가나다라마")),
                           w.line(2)});
     }},
    {"statement to an individual, thirty lines", "s.Gy5",
     [] {
       Document d(DocumentKind::Statement);
       d.date = QStringLiteral("2026.04.01");
       d.supplier = kOwn;
       d.receiver = kPartner;
       d.receiver.number = QStringLiteral("800101-1234567");
       d.partnerType = PartyType::Individual;
       d.title = QStringLiteral("4월 납품");
       // Supply is twice the price and tax a tenth of the supply, cut toward zero: row 0 has price
       // 100, supply 200 and tax 20.
       for (int r = 0; r < 30; ++r)
         d.setLine(
             r, L(QStringLiteral("04/%1").arg(r + 1, 2, 10, QLatin1Char('0')), QStringLiteral("품목%1").arg(r + 1), {},
                  QStringLiteral("EA"), QStringLiteral("2"), 100 + r, 2 * (100 + r), (200 + 2 * r) / 10, {}));
       d.recalculate(false);
       return d;
     },
     [](const Document& w) {
       QVector<DocumentLine> lines;
       for (int r = 0; r < 30; ++r) lines << w.line(r);
       return Expected(w, lines);
     }},
    {"purchase: the partner supplies", "p.Dy5",
     [] {
       Document d(DocumentKind::TaxInvoice);
       d.direction = TradeDirection::Purchase;
       d.date = QStringLiteral("2026.05.31");
       d.supplier = kPartner;
       d.receiver = kOwn;
       // Negative amounts on a purchase must come back unchanged.
       d.setLine(0, L({}, QStringLiteral("원자재"), {}, {}, {}, 0, -12345, -1234, {}));
       d.recalculate(false);
       return d;
     },
     [](const Document& w) { return Expected(w, {w.line(0)}); }},
};

TEST_F(DocumentFileTest, RoundTripsThroughWriterAndReader) {
  for (const RoundTrip& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    const Document written = c.make();
    const QString file = path(QString::fromLatin1(c.file));
    QString error;
    ASSERT_TRUE(WriteDocumentFile(file, written, &error)) << error.toStdString();
    // The editor document holds its own title and line, so any value opening fails to replace
    // would show in the comparison.
    const Document current = EditorDocument(written.page(), written.direction);
    OpenedDocumentFile opened;
    ASSERT_TRUE(ReadDocumentFile(file, BaseOn(current), &opened, &error)) << error.toStdString();
    ExpectSameDocument(opened.document, c.expect(written));
    EXPECT_EQ(opened.fileName, file);

    // Saved again and opened again: the same document.
    ASSERT_TRUE(WriteDocumentFile(file, opened.document, &error));
    OpenedDocumentFile again;
    ASSERT_TRUE(ReadDocumentFile(file, BaseOn(opened.document), &again, &error));
    ExpectSameDocument(again.document, opened.document);
  }
}

// ---------------------------------------------------------------------------
// Reading: the rules of opening

TEST_F(DocumentFileTest, DirectionFollowsTheOwnNumber) {
  // The file's supplier is the own company: 매출, whatever the editor showed.
  Document sales(DocumentKind::TaxInvoice);
  sales.supplier = kOwn;
  sales.supplier.number = QStringLiteral("1234567891");  // the same number without dashes
  sales.receiver = kPartner;
  // The editor shows purchase, yet the file's supplier number matches the own number once dashes
  // are ignored, so opening chooses sales.
  const Document onPurchase = EditorDocument(DocumentKind::TaxInvoice, TradeDirection::Purchase);
  const OpenedDocumentFile a = open(bytesOf(sales), QStringLiteral("a.Dy5"), onPurchase);
  EXPECT_EQ(a.document.direction, TradeDirection::Sales);
  EXPECT_EQ(a.document.receiver.tradeName, kPartner.tradeName);
  EXPECT_EQ(a.document.supplier.telephone, kOwn.telephone);  // the own company's, moved with it
  EXPECT_TRUE(a.document.receiver.telephone.isEmpty());

  // Any other supplier: 매입, the file's supplier in the supplier block.
  Document purchase = sales;
  purchase.supplier = kPartner;
  purchase.receiver = kOwn;
  purchase.partnerType = PartyType::Individual;  // only a sales receiver can be one
  const OpenedDocumentFile b =
      open(bytesOf(purchase), QStringLiteral("b.Dy5"), EditorDocument(DocumentKind::TaxInvoice));
  EXPECT_EQ(b.document.direction, TradeDirection::Purchase);
  EXPECT_EQ(b.document.supplier.tradeName, kPartner.tradeName);
  EXPECT_EQ(b.document.receiver.number, kOwnNumber);
  // The individual type written into this purchase file opens as business.
  EXPECT_EQ(b.document.partnerType, PartyType::Business);
  EXPECT_EQ(b.document.receiver.telephone, kOwn.telephone);
  EXPECT_TRUE(b.document.supplier.telephone.isEmpty());
}

TEST_F(DocumentFileTest, StatementFileOnTheTaxInvoicePageIsOneSummaryLine) {
  Document st(DocumentKind::Statement);
  st.supplier = kOwn;
  st.receiver = kPartner;
  st.date = QStringLiteral("2026.06.09");
  st.title = QStringLiteral("6월분");
  Money supply, tax;
  for (int r = 0; r < 12; ++r) {
    st.setLine(r, L({}, QStringLiteral("품목"), {}, {}, QStringLiteral("1"), 1000 * (r + 1), 1000 * (r + 1),
                    100 * (r + 1), {}));
    supply += Won(1000 * (r + 1));
    tax += Won(100 * (r + 1));
  }
  st.recalculate(false);
  const QByteArray file = bytesOf(st);
  // On the tax invoice page the twelve lines become one line: its date is the document's month and
  // day, its item is the title followed by 외, and its amounts are the sums 78,000 supply and 7,800
  // tax. The document then has no file name.
  const OpenedDocumentFile o = open(file, QStringLiteral("/w/six.Gy5"), EditorDocument(DocumentKind::TaxInvoice));
  EXPECT_EQ(o.fileName, kUntitledFileName);
  EXPECT_EQ(o.document.line(0).date, QStringLiteral("06/09"));
  EXPECT_EQ(o.document.line(0).item, QStringLiteral("6월분외"));
  EXPECT_EQ(o.document.line(0).supply, supply);
  EXPECT_EQ(o.document.line(0).tax, tax);
  // The other tax invoice rows are empty lines.
  for (int r = 1; r < 4; ++r) EXPECT_EQ(o.document.line(r), DocumentLine());
  EXPECT_EQ(o.document.grandTotal(), supply + tax);

  // On the statement page the same file shows its lines and keeps its name.
  const OpenedDocumentFile s = open(file, QStringLiteral("/w/six.Gy5"), EditorDocument(DocumentKind::Statement));
  EXPECT_EQ(s.fileName, QStringLiteral("/w/six.Gy5"));
  EXPECT_EQ(s.document.line(11).unitPrice, Won(12000));
  EXPECT_EQ(s.document.supplyTotal(), supply);
}

TEST_F(DocumentFileTest, LinesKeptSkippedAndRecomputed) {
  // A data record with flag A, empty numbering, no payments and no title.
  const QByteArray head = Party(kDy5, 1, QStringLiteral("2026.01.31"), kOwn, 0) +
                          Party(kDy5, 2, QStringLiteral("2026.01.31"), kPartner, 0) +
                          Data(kDy5, QStringLiteral("A"), QString(), {}, {});
  FileLine cancelling;  // amounts that add up to zero are still a line
  cancelling.supply = QStringLiteral("100");
  cancelling.tax = QStringLiteral("-100");
  FileLine remarkOnly;
  remarkOnly.remark = QStringLiteral("메모");
  FileLine blanks;  // nothing but blanks: skipped
  blanks.item = QStringLiteral("   ");
  blanks.quantity = QString();
  FileLine computed;  // 3 x 1,500 gives the supply whatever the file says; the tax stays
  computed.quantity = QStringLiteral("3");
  computed.unitPrice = QStringLiteral("1,500");
  computed.supply = QStringLiteral("1");
  computed.tax = QStringLiteral("7");
  const QByteArray file =
      head + Line(kDy5, 1, blanks) + Line(kDy5, 2, cancelling) + Line(kDy5, 3, remarkOnly) + Line(kDy5, 4, computed);
  const Document d = open(file, QStringLiteral("k.Dy5"), EditorDocument(DocumentKind::TaxInvoice)).document;
  EXPECT_EQ(d.line(0).supply, Won(100));
  EXPECT_EQ(d.line(0).tax, Won(-100));
  EXPECT_EQ(d.line(1).remark, QStringLiteral("메모"));
  EXPECT_EQ(d.line(2).quantity, QStringLiteral("3"));
  EXPECT_EQ(d.line(2).supply, Won(4500));
  EXPECT_EQ(d.line(2).tax, Won(7));
  // The fourth row is empty, but lineCount is still 4 as the next check shows.
  EXPECT_EQ(d.line(3), DocumentLine());
  // 100 from the cancelling line plus 4,500 from 3 x 1,500; the file's supply of 1 on that line is
  // not used.
  EXPECT_EQ(d.supplyTotal(), Won(4600));
  EXPECT_TRUE(d.title.isEmpty());  // the editor's title is cleared, the file has none
  EXPECT_EQ(d.lineCount(), 4);
}

// Files of the older programs, whose unused bytes are not zeros.
TEST_F(DocumentFileTest, OlderFormatsOpen) {
  // Filler for every unwritten byte, so reading must go by length bytes and not expect zeros.
  const char junk = '\xA7';
  {
    SCOPED_TRACE("V3.5~5.5 tax invoice with an individual receiver");
    PartyBlock person = kPartner;
    person.number = QStringLiteral("800101-1234567");
    FileLine one{QStringLiteral("비고"),   QStringLiteral("02"),
                 QStringLiteral("03"),     QStringLiteral("A4"),
                 QStringLiteral("300"),    QStringLiteral("3000"),
                 QStringLiteral("0"),      QStringLiteral("0"),
                 QStringLiteral("복사지"), QString()};
    FileLine two;
    two.item = QStringLiteral("토너");
    two.supply = QStringLiteral("50000");
    two.tax = QStringLiteral("5000");
    // The party records carry partner value 1, which opening reads as an individual receiver.
    const QByteArray file =
        Party(kDnt, 1, QStringLiteral("2009.02.03"), kOwn, 1, junk) +
        Party(kDnt, 2, QStringLiteral("2009.02.03"), person, 1, junk) +
        Data(kDnt, QStringLiteral("B"), QStringLiteral("00200512-34560"),
             {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("58300")},
             QStringLiteral("읽지 않는 제목"), junk) +
        Line(kDnt, 1, one, junk) + Line(kDnt, 2, FileLine(), junk) + Line(kDnt, 3, two, junk) +
        Line(kDnt, 4, FileLine(), junk) + Line(kDnt, 5, FileLine(), junk);
    // Eight 220-byte records, because this layout has no unit slot.
    ASSERT_EQ(file.size(), 8 * 220);
    const OpenedDocumentFile o = open(file, QStringLiteral("/w/old.dnt"), EditorDocument(DocumentKind::TaxInvoice));
    const Document& d = o.document;
    // The older extension is replaced by the current one in upper case.
    EXPECT_EQ(o.fileName, QStringLiteral("/w/old.DY5"));
    EXPECT_EQ(d.direction, TradeDirection::Sales);
    EXPECT_EQ(d.date, QStringLiteral("2009.02.03"));
    EXPECT_EQ(d.partnerType, PartyType::Individual);
    EXPECT_EQ(d.receiver.number, person.number);
    EXPECT_EQ(d.receiver.address, person.address);
    EXPECT_FALSE(d.receipt);
    // Book 2, issue 5 and serial 12-3456 all come from the packed numbering text.
    EXPECT_EQ(d.bookNumber, 2);
    EXPECT_EQ(d.issueNumber, 5);
    EXPECT_EQ(d.serial, QStringLiteral("12-3456"));
    EXPECT_EQ(d.payment().credit, Won(58300));
    EXPECT_TRUE(d.title.isEmpty());
    // A file quantity of 0 gives the line's default quantity and price 0, while supply and tax
    // stay as the file gave them.
    EXPECT_EQ(d.line(0), L(QStringLiteral("02/03"), QStringLiteral("복사지"), QStringLiteral("A4"), {}, {}, 0, 3000,
                           300, QStringLiteral("비고")));
    EXPECT_EQ(d.line(1).item, QStringLiteral("토너"));
    EXPECT_EQ(d.grandTotal(), Won(58300));
  }
  {
    SCOPED_TRACE("V3.1 statement from another supplier");
    FileLine one{QString(),
                 QStringLiteral("11"),
                 QStringLiteral("30"),
                 QString(),
                 QStringLiteral("90"),
                 QStringLiteral("900"),
                 QStringLiteral("9"),
                 QStringLiteral("100"),
                 QStringLiteral("나사"),
                 QString()};
    // The oldest layout with the partner as supplier, so opening chooses purchase and keeps the
    // title.
    const QByteArray file =
        Party(kDty, 1, QStringLiteral("2001.11.30"), kPartner, 0, junk) +
        Party(kDty, 2, QStringLiteral("2001.11.30"), kOwn, 0, junk) +
        Data(kDty, QStringLiteral("A"), QStringLiteral("000000  -    1"), {}, QStringLiteral("부품"), junk) +
        Line(kDty, 1, one, junk);
    ASSERT_EQ(file.size(), 4 * 156);
    const OpenedDocumentFile o = open(file, QStringLiteral("/w/old.Gty"), EditorDocument(DocumentKind::Statement));
    const Document& d = o.document;
    EXPECT_EQ(o.fileName, QStringLiteral("/w/old.GY5"));
    EXPECT_EQ(d.direction, TradeDirection::Purchase);
    EXPECT_EQ(d.supplier.number, kPartner.number);
    EXPECT_EQ(d.supplier.tradeName, kPartner.tradeName);
    EXPECT_EQ(d.receiver.tradeName, kOwn.tradeName);
    EXPECT_EQ(d.title, QStringLiteral("부품"));
    // The numbering holds no serial, so the serial reads empty.
    EXPECT_TRUE(d.serial.isEmpty());
    EXPECT_EQ(d.line(0).date, QStringLiteral("11/30"));
    EXPECT_EQ(d.line(0).quantity, QStringLiteral("9"));
    // The quantity 9 and unit price 100 give 900, the same as the file's supply.
    EXPECT_EQ(d.line(0).supply, Won(900));

    // A statement file of the older programs on the tax invoice page: one
    // summary line, and the document becomes untitled.
    const OpenedDocumentFile t = open(file, QStringLiteral("/w/old.Gty"), EditorDocument(DocumentKind::TaxInvoice));
    EXPECT_EQ(t.fileName, kUntitledFileName);
    EXPECT_EQ(t.document.line(0).item, QStringLiteral("부품외"));
    EXPECT_EQ(t.document.line(0).supply, Won(900));
  }
}

TEST_F(DocumentFileTest, FileNamesAfterOpeningAndTitleStrip) {
  const DocumentKind tax = DocumentKind::TaxInvoice;
  const DocumentKind st = DocumentKind::Statement;
  const struct {
    const char* name;
    DocumentKind page;
    const char* after;  // nullptr: untitled
    // clang-format off
  } cases[] = {
      {"/w/a.Dy5", tax, "/w/a.Dy5"}, {"/w/a.Gy5", tax, nullptr},      {"/w/a.Dy5", st, nullptr},
      {"/w/a.Gy5", st, "/w/a.Gy5"},  {"/w/a.dnt", tax, "/w/a.DY5"},   {"/w/a.Gnt", tax, nullptr},
      {"/w/a.Gnt", st, "/w/a.GY5"},  {"/w/a.DTY", tax, "/w/a.DY5"},   {"/w/a.gty", st, "/w/a.GY5"},
      {"/w/a.Dty", st, nullptr},     {"/w/a.txt", tax, nullptr},
  };
  // clang-format on
  for (const auto& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    // A name keeps its extension only on the page of its kind. Older extensions of that kind
    // become the current one in upper case, and any other extension leaves the document untitled.
    // Extensions compare without regard to case.
    EXPECT_EQ(FileNameAfterOpening(name, c.page), c.after ? QString::fromLatin1(c.after) : kUntitledFileName) << c.name;
  }
  EXPECT_EQ(DocumentFileFormatOf(QStringLiteral("a.GY5")), DocumentFileFormat::Current);
  // Format detection ignores case and the first letter, so Dnt and Gnt are both V35.
  EXPECT_EQ(DocumentFileFormatOf(QStringLiteral("a.DnT")), DocumentFileFormat::V35);
  EXPECT_EQ(DocumentFileFormatOf(QStringLiteral("a.Gnt")), DocumentFileFormat::V35);
  EXPECT_EQ(DocumentFileFormatOf(QStringLiteral("a.Dty")), DocumentFileFormat::V31);
  // Backslashes in the path are shown as full-width backslashes, after a five-space indent and the
  // page's name.
  EXPECT_EQ(DocumentFileTitle(tax, QStringLiteral("C:\\Work\\A.Dy5")),
            QStringLiteral("     세금계산서발행 C:＼Work＼A.Dy5"));
  EXPECT_EQ(DocumentFileTitle(st, QStringLiteral("/Home/B.Gy5")), QStringLiteral("     거래명세서발행 /Home/B.Gy5"));
}

// ---------------------------------------------------------------------------
// Refusals: nothing is half-read

QByteArray WithSlot(QByteArray file, int record, int offset, const QByteArray& slot) {
  file.replace(record * 228 + offset, slot.size(), slot);
  return file;
}

TEST_F(DocumentFileTest, MalformedFilesAreRefusedWhole) {
  Document valid(DocumentKind::Statement);
  valid.supplier = kOwn;
  valid.receiver = kPartner;
  valid.setLine(0, L({}, QStringLiteral("품목"), {}, {}, {}, 0, 1000, 100, {}));
  valid.recalculate(false);
  const QByteArray good = bytesOf(valid);
  // Rewrites only the type field, at offset 220 of the chosen record.
  auto typed = [&](int record, qint32 type) {
    QByteArray b = good;
    qToLittleEndian<qint32>(type, b.data() + record * 228 + 220);
    return b;
  };
  FileLine many;
  many.item = QStringLiteral("x");
  // The first three records, then 31 line records. Row numbers stop at 30, so every record type
  // stays valid and the refusal comes from the line count alone.
  QByteArray tooMany = good.left(3 * 228);
  for (int r = 1; r <= 31; ++r) tooMany += Line(kDy5, r > 30 ? 30 : r, many);

  const struct {
    const char* name;
    const char* file;
    QByteArray bytes;
    const char* says;
  } cases[] = {
      {"empty", "e.Gy5", QByteArray(), "레코드 하나(228바이트)보다 작습니다"},
      {"shorter than a record", "e.Gy5", good.left(227), "레코드 하나(228바이트)보다 작습니다"},
      {"not whole records", "e.Gy5", good.left(2 * 228 + 5), "배수가 아닙니다"},
      {"V3.1 not whole records", "e.Gty", good.left(2 * 156 + 1), "156바이트의 배수가 아닙니다"},
      {"record type 0", "e.Gy5", typed(4, 0), "5번째 레코드: 레코드 종류 0"},
      {"record type 34", "e.Gy5", typed(3, 34), "레코드 종류 34"},
      {"negative record type", "e.Gy5", typed(0, -1), "레코드 종류 -1"},
      {"length beyond the slot", "e.Gy5", WithSlot(good, 1, 17, QByteArray(1, char(36))), "상호 칸의 길이 36바이트"},
      {"length beyond a line slot", "e.Gy5", WithSlot(good, 3, 212, QByteArray(1, char(5))), "단위 칸의 길이 5바이트"},
      {"supply not a number", "e.Gy5",
       WithSlot(good, 3, 74,
                QByteArray("\x03"
                           "12a")),
       "공급가액 \"12a\"은(는) 숫자가 아닙니다"},
      {"cash not a number", "e.Gy5",
       WithSlot(good, 2, 89,
                QByteArray("\x01"
                           "x")),
       "현금 \"x\""},
      {"book number not a number", "e.Gy5",
       WithSlot(good, 2, 17,
                QByteArray("\x0e"
                           "1x3000  -    1")),
       "권 번호"},
      {"quantity with five decimals", "e.Gy5",
       WithSlot(good, 3, 89,
                QByteArray("\x07"
                           "1.23456")),
       "수량"},
      {"supply too wide for its cell", "e.Gy5",
       WithSlot(good, 3, 74,
                QByteArray("\x0e"
                           "99999999999999")),
       "4번째 레코드: 공급가액 칸에 다 들어가지 않는 금액입니다. (99999999999999)"},
      {"unit price too large to hold", "e.Gy5",
       WithSlot(good, 3, 115,
                QByteArray("\x14"
                           "99999999999999999999")),
       "4번째 레코드: 단가 칸에 다 들어가지 않는 금액입니다. (99999999999999999999)"},
      {"quantity too large to hold", "e.Gy5",
       WithSlot(good, 3, 89,
                QByteArray("\x14"
                           "99999999999999999999")),
       "4번째 레코드: 수량 칸에 다 들어가지 않는 수량입니다. (99999999999999999999)"},
      {"NUL in the receiver's trade name", "e.Gy5",
       WithSlot(good, 1, 17,
                QByteArray("\x04\xb0\xa1\x00"
                           "A",
                           5)),
       "2번째 레코드: 상호 칸에 글자가 아닌 바이트가 있습니다: \"가\\x00A\""},
      {"a byte of no character in an item", "e.Gy5",
       WithSlot(good, 3, 141,
                QByteArray("\x03"
                           "a\x80"
                           "b",
                           4)),
       "4번째 레코드: 품명 칸에 글자가 아닌 바이트가 있습니다: \"a\\x80b\""},
      {"a broken pair in the title", "e.Gy5", WithSlot(good, 2, 141, QByteArray("\x02\xc8\x0a", 3)),
       "3번째 레코드: 제목 칸에 글자가 아닌 바이트가 있습니다: \"\\xc8\\x0a\""},
      {"NUL in an older file's address", "e.Dty",
       WithSlot(Party(kDty, 1, QStringLiteral("2001.11.30"), kOwn, 0), 0, 99, QByteArray("\x01\x00", 2)),
       "1번째 레코드: 주소 칸에 글자가 아닌 바이트가 있습니다: \"\\x00\""},
      {"more lines than the statement has", "e.Gy5", tooMany, "31줄"},
  };
  // Every case opens against the same statement-page editor document.
  const Document current = EditorDocument(DocumentKind::Statement);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenedDocumentFile out;
    // The output is marked so the test can tell that a refused file leaves it exactly as it was.
    out.fileName = QStringLiteral("untouched");
    out.document.title = QStringLiteral("untouched");
    QString error;
    EXPECT_FALSE(ReadDocumentBytes(c.bytes, QString::fromLatin1(c.file), BaseOn(current), &out, &error));
    // Each message starts with the same heading and the file name as given, and then the reason.
    EXPECT_TRUE(error.startsWith(QStringLiteral("문서 파일을 열지 못했습니다.\n") + QString::fromLatin1(c.file)))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
    EXPECT_EQ(out.fileName, QStringLiteral("untouched"));
    EXPECT_EQ(out.document.title, QStringLiteral("untouched"));
  }

  // A double-byte character cut in half at the end of a slot (an older
  // writer's cut) is text: the half is dropped.
  {
    OpenedDocumentFile out;
    QString error;
    // A length of 3 covers one full double-byte character and the first byte of another. The
    // trailing half is dropped rather than the file refused.
    EXPECT_TRUE(ReadDocumentBytes(WithSlot(good, 1, 17, QByteArray("\x03\xb0\xa1\xb0", 4)), QStringLiteral("e.Gy5"),
                                  BaseOn(current), &out, &error))
        << error.toStdString();
    EXPECT_EQ(out.document.receiver.tradeName, QStringLiteral("가"));
  }

  // The quantity's refusal names it once.
  for (const QByteArray& quantity : {QByteArray("1.23456"), QByteArray("1.2.3")}) {
    OpenedDocumentFile out;
    QString error;
    // char(size) followed by the text forms a length-prefixed slot value.
    EXPECT_FALSE(ReadDocumentBytes(WithSlot(good, 3, 89, char(quantity.size()) + quantity), QStringLiteral("e.Gy5"),
                                   BaseOn(current), &out, &error));
    // The text and the field name each appear exactly once, so the quantity's reason is not
    // reported twice.
    EXPECT_EQ(error.count(QString::fromLatin1(quantity)), 1) << error.toStdString();
    EXPECT_EQ(error.count(QStringLiteral("수량")), 1) << error.toStdString();
  }

  // Files that cannot be read at all.
  for (const QString& p : {path(QStringLiteral("missing.Dy5")), dir.path()}) {
    OpenedDocumentFile out;
    QString error;
    EXPECT_FALSE(ReadDocumentFile(p, BaseOn(current), &out, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(p))) << error.toStdString();
  }
}

}  // namespace
