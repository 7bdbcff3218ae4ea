// The summary-table filing file: every record byte for byte against lines
// put together here from the record tables' positions, the field kinds and
// their cuts, which records a period writes, and the refusals.
#include "store/filing_file.h"

#include <QDir>
#include <QFile>

#include "common/cp949.h"
#include "tests/store/store_fixture.h"
#include "tests/support/summary_fixture.h"

namespace {

// A record put together field by field at the tabled positions: each field
// must start where the one before it ended.
class Line {
 public:
  // Positions are 1-based: a field at pos must start right after the bytes already added, so a gap
  // or overlap in the expected layout fails here. Returning *this lets the fields chain.
  Line& at(int pos, const QByteArray& field) {
    EXPECT_EQ(bytes_.size() + 1, pos) << "field at " << pos;
    bytes_ += field;
    return *this;
  }
  Line& at(int pos, const char* latin) { return at(pos, QByteArray(latin)); }
  // Checks the record's byte width and appends the CR LF that ends every record.
  QByteArray end(int width) const {
    EXPECT_EQ(bytes_.size(), width);
    return bytes_ + "\r\n";
  }

 private:
  // The record's bytes so far. Their count is one less than the next field's position.
  QByteArray bytes_;
};

// The text's code page 949 bytes followed by blanks up to width (the texts
// given here need no cut).
QByteArray Text(const char* utf8, int width) {
  // Pads on the right with blanks. The EXPECT_LE fails a text longer than its field instead of
  // cutting it here.
  QByteArray b = cp949::Encode(QString::fromUtf8(utf8));
  EXPECT_LE(b.size(), width) << utf8;
  return b + QByteArray(width - b.size(), ' ');
}

// Builds the SummaryRow in that struct's own member order, which differs from the argument order:
// count, supply, tax, name, partner number, gcd, type, item.
SummaryRow Row(const char* number, int gcd, int cnt, qint64 cost, qint64 vat, const char* name, const char* type,
               const char* item) {
  return SummaryRow{
      cnt, Money::FromWon(cost),    Money::FromWon(vat),    QString::fromUtf8(name), QString::fromLatin1(number),
      gcd, QString::fromUtf8(type), QString::fromUtf8(item)};
}

// Totals of one direction: partner count, document count, supply amount and tax.
SummaryCount Count(int partners, int documents, qint64 amount, qint64 tax) {
  return SummaryCount{partners, documents, Money::FromWon(amount), Money::FromWon(tax)};
}

// Fifteen syllables then "A" (31 bytes): the cut at 29 would split the 15th
// syllable. "A" then fifteen syllables (31 bytes): the cut at 29 ends on a
// syllable's second byte.
const char* const kSyllablesFirst = "가나다라마바사아자차카타파하거A";
const char* const kLetterFirst = "A가나다라마바사아자차카타파하거";

// A 2024 2/4 summary with three sales partners (one with a negative supply
// amount of 5,000 and a 31-byte name, one with a 31-byte name starting with
// a letter), resident-number sales and two purchase partners.
FilingInput Fixture() {
  FilingInput in;
  in.submitter = {QStringLiteral("123-45-67890"), QStringLiteral("(주)한빛문구"),
                  QStringLiteral("김한빛"),       QStringLiteral("서울특별시 중구 세종대로 110"),
                  QStringLiteral("도소매"),       QStringLiteral("문구"),
                  QStringLiteral("2024.07.25")};
  // The period's first and last days appear in the submitter record as 240401 and 240630.
  EXPECT_TRUE(SummaryPeriodOf(2024, 13, &in.figures.period));
  in.figures.hcd = 1;
  // The expected file shows the gcd 3 rows as sales records (type 1) and the gcd 1 rows as
  // purchase records (type 2), kept in this order.
  in.figures.rows = {
      Row("111-11-11111", 3, 3, 3500000, 350000, "가나상사", "도매", "문구류"),
      Row("222-22-22222", 3, 1, -5000, -500, kSyllablesFirst, "서비스", "용역"),
      Row("333-33-33333", 3, 2, 400000, 0, kLetterFirst, "제조", "종이"),
      Row("444-44-44444", 1, 2, 1000000, 100000, "라마상회", "제조", "부품"),
      Row("555-55-55555", 1, 1, 300000, -30000, "바사", "운수", "화물"),
  };
  // The business totals match the gcd 3 rows: 3500000 - 5000 + 400000 = 3895000 supply and 350000
  // - 500 + 0 = 349500 tax. The purchase totals likewise come from 1000000 + 300000 and 100000 -
  // 30000.
  in.figures.business = Count(3, 6, 3895000, 349500);
  in.figures.resident = Count(2, 4, 650000, 65000);
  in.figures.purchases = Count(2, 3, 1300000, 70000);
  // These codes land at positions 134 and 135 of every partner record.
  in.liquorWholesale = 2;
  in.liquorRetail = 5;
  return in;
}

QByteArray Bytes(const FilingInput& in) {
  QByteArray out;
  QString error;
  // Fails the test with the builder's reason if it refuses the input.
  EXPECT_TRUE(FilingFileBytes(in, &out, &error)) << error.toStdString();
  return out;
}

// The file's lines without their CR LF; every line must end in CR LF and
// hold no other line break.
QList<QByteArray> Lines(const QByteArray& file) {
  EXPECT_TRUE(file.endsWith("\r\n"));
  // Splitting on LF leaves an empty last piece after the final CR LF, which is checked and
  // dropped. Each remaining piece must then end in exactly one CR.
  QList<QByteArray> lines = file.split('\n');
  EXPECT_TRUE(lines.takeLast().isEmpty());
  for (QByteArray& l : lines) {
    EXPECT_TRUE(l.endsWith('\r'));
    l.chop(1);
    EXPECT_FALSE(l.contains('\r'));
  }
  return lines;
}

// The record types of a file in order, and every line as wide as its record.
QByteArray RecordTypes(const QByteArray& file) {
  // Record widths by type byte: 161 for the submitter (7), 140 for the sales totals (3), 54 for
  // the purchase totals (4) and 142 for each partner record (1 for sales, 2 for purchases).
  const QHash<char, int> widths{{'7', 161}, {'3', 140}, {'4', 54}, {'1', 142}, {'2', 142}};
  QByteArray types;
  for (const QByteArray& line : Lines(file)) {
    EXPECT_TRUE(widths.contains(line.at(0))) << line.constData();
    EXPECT_EQ(line.size(), widths.value(line.at(0))) << line.constData();
    // Every line must also be valid code page 949.
    EXPECT_TRUE(cp949::IsValid(line));
    types += line.at(0);
  }
  return types;
}

}  // namespace

TEST(FilingFile, EveryRecordByteForByte) {
  // Record 3 holds three blocks of totals at 12, 55 and 98: all sales, business-number sales and
  // resident-number sales. The first block is the sum of the other two (3 + 2 = 5 partners, 6 + 4
  // = 10 documents, 3895000 + 650000 = 4545000, 349500 + 65000 = 414500). In each partner record,
  // the two digits at 105 count the zero fill before the supply amount's digits: 3500000 leaves 14
  // - 7 = 07, 400000 leaves 08, and -5,000 written as 500} leaves 10.
  const QByteArray expected = Line()
                                  .at(1, "7")
                                  .at(2, "1234567890")
                                  .at(12, Text("(주)한빛문구", 30))
                                  .at(42, Text("김한빛", 15))
                                  .at(57, Text("서울특별시 중구 세종대로 110", 45))
                                  .at(102, Text("도소매", 17))
                                  .at(119, Text("문구", 25))
                                  .at(144, "240401")
                                  .at(150, "240630")
                                  .at(156, "240725")
                                  .end(161) +
                              Line()
                                  .at(1, "3")
                                  .at(2, "1234567890")
                                  .at(12, "0000005")
                                  .at(19, "0000010")
                                  .at(26, "000000004545000")
                                  .at(41, "00000000414500")
                                  .at(55, "0000003")
                                  .at(62, "0000006")
                                  .at(69, "000000003895000")
                                  .at(84, "00000000349500")
                                  .at(98, "0000002")
                                  .at(105, "0000004")
                                  .at(112, "000000000650000")
                                  .at(127, "00000000065000")
                                  .end(140) +
                              Line()
                                  .at(1, "4")
                                  .at(2, "1234567890")
                                  .at(12, "0000002")
                                  .at(19, "0000003")
                                  .at(26, "000000001300000")
                                  .at(41, "00000000070000")
                                  .end(54) +
                              Line()
                                  .at(1, "1")
                                  .at(2, "1234567890")
                                  .at(12, "0001")
                                  .at(16, "1111111111")
                                  .at(26, Text("가나상사", 30))
                                  .at(56, Text("도매", 17))
                                  .at(73, Text("문구류", 25))
                                  .at(98, "0000003")
                                  .at(105, "07")
                                  .at(107, "00000003500000")
                                  .at(121, "0000000350000")
                                  .at(134, "2")
                                  .at(135, "5")
                                  .at(136, "9001")
                                  .at(140, "123")
                                  .end(142) +
                              // The 31-byte name: 14 syllables (28 bytes), not half of the 15th,
                              // then two blanks; -5,000 is 500} with 10 blanks counted.
                              Line()
                                  .at(1, "1")
                                  .at(2, "1234567890")
                                  .at(12, "0002")
                                  .at(16, "2222222222")
                                  .at(26, Text("가나다라마바사아자차카타파하", 30))
                                  .at(56, Text("서비스", 17))
                                  .at(73, Text("용역", 25))
                                  .at(98, "0000001")
                                  .at(105, "10")
                                  .at(107, "0000000000500}")
                                  .at(121, "000000000050}")
                                  .at(134, "2")
                                  .at(135, "5")
                                  .at(136, "9001")
                                  .at(140, "123")
                                  .end(142) +
                              // "A" and 14 syllables make exactly 29 bytes, then one blank.
                              Line()
                                  .at(1, "1")
                                  .at(2, "1234567890")
                                  .at(12, "0003")
                                  .at(16, "3333333333")
                                  .at(26, Text("A가나다라마바사아자차카타파하", 30))
                                  .at(56, Text("제조", 17))
                                  .at(73, Text("종이", 25))
                                  .at(98, "0000002")
                                  .at(105, "08")
                                  .at(107, "00000000400000")
                                  .at(121, "0000000000000")
                                  .at(134, "2")
                                  .at(135, "5")
                                  .at(136, "9001")
                                  .at(140, "123")
                                  .end(142) +
                              // Purchases are numbered from 0001 again.
                              Line()
                                  .at(1, "2")
                                  .at(2, "1234567890")
                                  .at(12, "0001")
                                  .at(16, "4444444444")
                                  .at(26, Text("라마상회", 30))
                                  .at(56, Text("제조", 17))
                                  .at(73, Text("부품", 25))
                                  .at(98, "0000002")
                                  .at(105, "07")
                                  .at(107, "00000001000000")
                                  .at(121, "0000000100000")
                                  .at(134, "2")
                                  .at(135, "5")
                                  .at(136, "9501")
                                  .at(140, "123")
                                  .end(142) +
                              Line()
                                  .at(1, "2")
                                  .at(2, "1234567890")
                                  .at(12, "0002")
                                  .at(16, "5555555555")
                                  .at(26, Text("바사", 30))
                                  .at(56, Text("운수", 17))
                                  .at(73, Text("화물", 25))
                                  .at(98, "0000001")
                                  .at(105, "08")
                                  .at(107, "00000000300000")
                                  .at(121, "000000003000}")
                                  .at(134, "2")
                                  .at(135, "5")
                                  .at(136, "9501")
                                  .at(140, "123")
                                  .end(142);

  // Comparing line by line first makes a mismatch report its line number before the whole-file
  // comparison.
  const QByteArray file = Bytes(Fixture());
  const QList<QByteArray> got = Lines(file);
  const QList<QByteArray> want = Lines(expected);
  ASSERT_EQ(got.size(), want.size());
  for (int i = 0; i < want.size(); ++i) EXPECT_EQ(got.at(i), want.at(i)) << "line " << i + 1;
  EXPECT_EQ(file, expected);
  // Seven records: submitter, sales totals, purchase totals, three sales partners and two purchase
  // partners.
  EXPECT_EQ(RecordTypes(file), QByteArray("73411122"));
}

TEST(FilingFile, WhichRecordsAPeriodWrites) {
  struct Case {
    const char* what;
    void (*shape)(FilingInput&);
    const char* types;
  };
  const Case cases[] = {
      {"sales only: no purchase totals, no 2 records",
       [](FilingInput& in) {
         // Keeping the first three rows keeps only the gcd 3 sales rows, and emptying the purchase
         // totals drops record 4.
         in.figures.rows.resize(3);
         in.figures.purchases = {};
       },
       "73111"},
      {"purchases only: no sales totals, no 1 records",
       [](FilingInput& in) {
         // Removing the first three rows leaves the two purchase rows.
         in.figures.rows.remove(0, 3);
         in.figures.business = {};
         in.figures.resident = {};
       },
       "7422"},
      {"resident-number sales only: the sales totals, no partner records",
       [](FilingInput& in) {
         // With no rows and only resident totals, record 3 is still written but no type 1 record
         // follows.
         in.figures.rows.clear();
         in.figures.business = {};
         in.figures.purchases = {};
       },
       "73"},
      {"nothing at all: the submitter alone",
       [](FilingInput& in) {
         // Keeps the fixture's hcd and period and leaves every row and total empty, so only the
         // submitter record remains.
         in.figures = {in.figures.hcd, in.figures.period};
       },
       "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilingInput in = Fixture();
    c.shape(in);
    const QByteArray file = Bytes(in);
    EXPECT_EQ(RecordTypes(file), QByteArray(c.types));
    // Each direction's partner records are numbered from 0001.
    QHash<char, int> serials;
    for (const QByteArray& line : Lines(file)) {
      if (line.at(0) == '1' || line.at(0) == '2') {
        // mid(11, 4) is the field at position 12, the serial, which must count 1, 2, ...
        // separately for types 1 and 2.
        EXPECT_EQ(line.mid(11, 4).toInt(), ++serials[line.at(0)]) << line.constData();
      }
    }
  }

  // Resident-number sales only: the business-number fields of record 3 are zero.
  FilingInput resident = Fixture();
  resident.figures.rows.clear();
  resident.figures.business = {};
  resident.figures.purchases = {};
  // The second line is record 3. mid(11, 43) covers positions 12 to 54, the all-sales block, and
  // mid(54, 43) covers positions 55 to 97, the business-number block.
  const QByteArray sales = Lines(Bytes(resident)).at(1);
  EXPECT_EQ(sales.mid(11, 43), QByteArray("0000002") + "0000004" + "000000000650000" + "00000000065000");
  EXPECT_EQ(sales.mid(54, 43), QByteArray("0000000") + "0000000" + "000000000000000" + "00000000000000");

  // No liquor kind chosen: both codes 0.
  FilingInput plain = Fixture();
  plain.liquorWholesale = 0;
  plain.liquorRetail = 0;
  for (const QByteArray& line : Lines(Bytes(plain))) {
    if (line.at(0) == '1' || line.at(0) == '2') {
      // mid(133, 2) covers positions 134 and 135, the wholesale and retail liquor codes.
      EXPECT_EQ(line.mid(133, 2), "00");
    }
  }
}

TEST(FilingFile, FieldKinds) {
  struct Case {
    FilingFieldKind kind;
    int width, cut;
    const char* value;
    QByteArray bytes;  // empty: refused
  };
  using K = FilingFieldKind;
  // N writes digits right-aligned with zero fill and refuses a sign, a dash or too many digits. S
  // does the same but turns a negative number's last digit into a sign character (4 into M, 5 into
  // N, 0 into }), so -1234 in 14 bytes is 0000000000123M. D turns YYYY.MM.DD into YYMMDD and
  // refuses a date that does not exist. B keeps the ten digits of a dashed business number.
  const Case cases[] = {
      {K::N, 4, 0, "7", "0007"},
      {K::N, 10, 0, " 6666666666", "6666666666"},  // blanks around a number are dropped
      {K::N, 4, 0, "", "0000"},
      {K::N, 4, 0, "12345", ""},  // longer than its field
      {K::N, 10, 0, "12345-6789", ""},
      {K::N, 2, 0, "-1", ""},
      {K::S, 14, 0, "0", "00000000000000"},
      {K::S, 14, 0, "-1234", "0000000000123M"},
      {K::S, 6, 0, "-5000", "00500}"},
      {K::S, 6, 0, "-98765", "09876N"},  // the sign costs no byte
      {K::S, 6, 0, "1234567", ""},
      {K::S, 6, 0, "12.5", ""},
      {K::D, 6, 0, "2024.02.29", "240229"},
      {K::D, 6, 0, "2023.02.29", ""},
      {K::D, 6, 0, "2024.  .  ", ""},
      {K::B, 10, 0, "123-45-67890", "1234567890"},
      {K::B, 10, 0, "123-45-6789", ""},
      {K::B, 10, 0, "  -  -     ", ""},
      {K::X, 5, 5, "가나", "\xb0\xa1\xb3\xaa "},
      {K::X, 5, 5, "가나다", "\xb0\xa1\xb3\xaa "},  // never half of 다
      {K::X, 6, 5, "AB가나", "AB\xb0\xa1  "},       // cut at 5 bytes, padded to 6
      {K::X, 4, 4, "  A가", "A   "},                // the first 4 bytes "  A" + half: "  A", trimmed
      {K::X, 6, 6, "A\r\nB", "A  B  "},             // a line break inside a text is blanks
      {K::X, 4, 4, "😀", ""},                        // not in the code page
  };
  // For X, the cut applies to the code page 949 bytes and backs off rather than splitting a
  // two-byte character. Leading blanks are then dropped and blanks pad to the width. For example,
  // "  A가" cut at 4 keeps "  A", trims to "A" and pads to "A   ". CR and LF become blanks, and a
  // character outside the code page is refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    QByteArray out;
    QString reason;
    const bool ok = FilingFieldBytes(c.kind, c.width, c.cut, QString::fromUtf8(c.value), &out, &reason);
    // An empty expected value means the field must be refused with a reason, so no case can expect
    // empty output.
    if (c.bytes.isEmpty()) {
      EXPECT_FALSE(ok) << out.constData();
      EXPECT_FALSE(reason.isEmpty());
    } else {
      EXPECT_TRUE(ok) << reason.toStdString();
      EXPECT_EQ(out, c.bytes);
    }
  }
}

TEST(FilingFile, RefusedValuesNameTheRecordAndWriteNothing) {
  struct Case {
    void (*spoil)(FilingInput&);
    const char* part;
  };
  // Each case spoils one value. The message must start with the fixed prefix and name the record
  // and field. Partners are numbered by their serial within the record, so rows[3], the first gcd
  // 1 row, is purchase record 1 and rows[1] is sales record 2. A 15-digit supply amount does not
  // fit the 14-byte field.
  const Case cases[] = {
      {[](FilingInput& in) { in.submitter.number = QStringLiteral("123-45-6789"); },
       "제출자 레코드(7)의 사업자등록번호"},
      {[](FilingInput& in) { in.submitter.writtenOn = QStringLiteral("2024.13.01"); }, "작성일자"},
      {[](FilingInput& in) { in.submitter.tradeName = QStringLiteral("한빛😀"); }, "상호"},
      {[](FilingInput& in) { in.figures.rows[1].nbsinsno = QStringLiteral("222-22-222220"); },
       "매출처 레코드(1) 2번의 거래처 사업자번호"},
      {[](FilingInput& in) { in.figures.rows[3].cost = Money::FromWon(123456789012345); },
       "매입처 레코드(2) 1번의 공급가액"},
  };
  // A good file is written first, so each refusal can be checked to leave it unchanged byte for
  // byte.
  const QString path = QDir::temp().filePath(QStringLiteral("vistrel-filing-test-K1234567.890"));
  QFile::remove(path);
  ASSERT_TRUE(WriteFilingFile(path, Fixture(), nullptr));
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  const QByteArray before = kept.readAll();
  kept.close();
  EXPECT_EQ(before, Bytes(Fixture()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    FilingInput in = Fixture();
    c.spoil(in);
    // out starts with a marker so the test can see that a refusal writes nothing into it.
    QByteArray out = "untouched";
    QString error;
    EXPECT_FALSE(FilingFileBytes(in, &out, &error));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.part))) << error.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("신고파일을 만들 수 없습니다."))) << error.toStdString();
    // The file of that name stays as it was.
    EXPECT_FALSE(WriteFilingFile(path, in, &error));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    kept.close();
  }
  QFile::remove(path);

  // A folder that does not exist: the reason names the path; no file.
  const QString nowhere = QDir::temp().filePath(QStringLiteral("vistrel-no-such-folder/K1234567.890"));
  QString error;
  // The parent folder does not exist, so the write fails, the reason includes the full path, and
  // no file appears.
  EXPECT_FALSE(WriteFilingFile(nowhere, Fixture(), &error));
  EXPECT_TRUE(error.contains(nowhere)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(FilingFile, NameAndLiquorKinds) {
  // The name is K, the first seven digits, a dot and the last three. Dashes are optional, but
  // anything other than exactly ten digits gives an empty name.
  EXPECT_EQ(FilingFileName(QStringLiteral("123-45-67890")), QStringLiteral("K1234567.890"));
  EXPECT_EQ(FilingFileName(QStringLiteral("1234567890")), QStringLiteral("K1234567.890"));
  for (const char* bad : {"123-45-6789", "", "  -  -     ", "12a-45-67890", "123-45-678901"})
    EXPECT_TRUE(FilingFileName(QString::fromLatin1(bad)).isEmpty()) << bad;
  // Each list holds eight kinds, and two entries are pinned by index.
  EXPECT_EQ(LiquorWholesaleKinds().size(), 8);
  EXPECT_EQ(LiquorRetailKinds().size(), 8);
  EXPECT_EQ(LiquorWholesaleKinds().at(4), QStringLiteral("농ㆍ수ㆍ축협"));
  EXPECT_EQ(LiquorRetailKinds().at(7), QStringLiteral("국가및공공기관"));
}

namespace {
class FilingFromTheDatabase : public StoreTest {
 protected:
  // Each test starts connected, with the summary documents inserted by InsertSummaryFixture.
  void SetUp() override {
    connect();
    InsertSummaryFixture(db());
  }
};
}  // namespace

// The summary of a quarter straight from the documents: the records follow
// the summary rows; the partner number written with a blank for its first
// digit gives nine digits, padded with "0".
TEST_F(FilingFromTheDatabase, QuarterOfTheDocuments) {
  SummaryPeriod period;
  ASSERT_TRUE(SummaryPeriodOf(2024, 13, &period));
  FilingInput in = Fixture();
  // Only the figures come from the database; the submitter and liquor codes stay those of
  // Fixture().
  in.figures = ComputeSummaryFigures(db(), 1, period, SummaryScope::Both);
  const QByteArray file = Bytes(in);
  // Five sales partner records and two purchase ones.
  EXPECT_EQ(RecordTypes(file), QByteArray("7341111122"));
  const QList<QByteArray> lines = Lines(file);
  // Sales: 5 business partners + 2 resident receivers, 10 + 4 documents.
  EXPECT_EQ(lines.at(1).mid(11, 14), "00000070000014");
  // In a partner record, the same span is the four-digit serial followed by the ten-digit partner
  // number.
  EXPECT_EQ(lines.at(3).mid(11, 14), "00010666666666");
  EXPECT_EQ(lines.at(4).mid(11, 14), "00021111111111");
  EXPECT_EQ(lines.at(8).mid(11, 14), "00011111111111");
  EXPECT_EQ(lines.at(9).mid(11, 14), "00024444444444");
  // mid(25, 30) is the 30-byte name field of the second purchase record.
  EXPECT_EQ(lines.at(9).mid(25, 30), Text("등록라", 30));
}
