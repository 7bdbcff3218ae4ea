/*
 * Tests the quotation document end to end. Quotation::recalculate turns each row's quantity text
 * and unit price into a whole-won amount and a total, and amountLine spells that total out. The
 * file functions write and read a file of 171-byte records, each with its record type as a
 * little-endian int at offset 167: four header records of types 1 to 4, seven memo records and
 * twenty item rows. The read tests check that a malformed file is refused with a message naming
 * the record, and that the target quotation stays as it was. The write tests check that a refused
 * save leaves the file on disk untouched.
 */
#include "documents/quotation_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "common/cp949.h"
#include "tests/support/qt_printers.h"

namespace {

// The fixed "today" given to Quotation::New and to the readers. A file with no quotation-date
// header record takes this date, which reads back as 2026.03.15.
const QDate kToday(2026, 3, 15);

Money Won(qint64 won) { return Money::FromWon(won); }

// Sets only the item, the quantity text and the unit price. The amount is left for recalculate to
// fill.
QuotationLine Line(const QString& item, const QString& quantity, qint64 price) {
  QuotationLine l;
  l.item = item;
  l.quantity = quantity;
  l.unitPrice = Won(price);
  return l;
}

// ---------------------------------------------------------------------------
// Arithmetic and the amount line

TEST(QuotationArithmetic, AmountIsQuantityTimesPriceCutTowardZero) {
  // Traced cases: 0.3333 × 3 = 0.9999 is cut to 0, not rounded to 1. 3 × 41,234,567 = 123,703,701.
  // " 12 " loses its spaces and gives 300. A negative quantity gives a negative amount.
  struct Case {
    const char* quantity;
    qint64 price;
    qint64 amount;
  };
  // clang-format off
  const Case cases[] = {
    {"2.5",      1000,     2500},
    {"1,5",      100,      1500},   // commas are ignored
    {"0.3333",   3,        0},      // 0.9999 cut, no nudge
    {"0.0001",   9999,     0},
    {"3",        41234567, 123703701},
    {"",         700,      0},      // empty reads 0
    {" 12 ",     25,       300},
    {"-2",       1500,     -3000},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The row sits at index 3 rather than 0, so the amount is shown to be worked out for whichever
    // row holds it. The total equals that one amount because every other row of a new quotation is
    // blank.
    Quotation q = Quotation::New(kToday);
    q.lines[3] = Line(QStringLiteral("품목"), QString::fromUtf8(c.quantity), c.price);
    // An empty string from recalculate means every row's quantity parsed.
    EXPECT_EQ(q.recalculate(), QString()) << c.quantity;
    EXPECT_EQ(q.lines[3].amount, Won(c.amount)) << c.quantity << " x " << c.price;
    EXPECT_EQ(q.total, Won(c.amount)) << c.quantity;
  }
}

TEST(QuotationArithmetic, AmountLineInWordsAndFigures) {
  struct Case {
    std::vector<std::pair<const char*, qint64>> rows;
    const char* line;
  };
  // The figure is right-aligned in a 17-character field inside the parentheses: 11 spaces precede
  // the 6-character ₩2,500, 5 precede ₩123,703,702 and 15 precede ₩0. A zero total leaves the
  // words empty, so only 원整 remains.
  const Case cases[] = {
      {{{"2.5", 1000}}, " 一金 : 이천오백원整  (           ₩2,500 )"},
      {{{"3", 41234567}, {"1", 1}}, " 一金 : 일억이천삼백칠십만삼천칠백이원整  (     ₩123,703,702 )"},
      {{}, " 一金 : 원整  (               ₩0 )"},
  };
  for (const Case& c : cases) {
    Quotation q = Quotation::New(kToday);
    int row = 0;
    // Rows are filled from index 0 in the order of the case. Each pair gives the quantity text and
    // price, and the item stays empty.
    for (const auto& [quantity, price] : c.rows) q.lines[size_t(row++)] = Line({}, QString::fromUtf8(quantity), price);
    q.recalculate();
    EXPECT_EQ(q.amountLine(), QString::fromUtf8(c.line));
  }
}

TEST(QuotationArithmetic, TypedAmountNeverSurvivesAndBadQuantitiesAreReported) {
  Quotation q = Quotation::New(kToday);
  // The row has quantity 0 and a typed amount of 777. recalculate works the amount out again from
  // quantity and price, so the typed figure becomes zero.
  q.lines[0] = Line(QStringLiteral("a"), QStringLiteral("0"), 5000);
  q.lines[0].amount = Won(777);
  q.lines[1] = Line(QStringLiteral("b"), QStringLiteral("1.2.3"), 10);
  q.lines[2] = Line(QStringLiteral("c"), QStringLiteral("2"), 10);
  // The bad row is reported by its 1-based number, yet the other rows are still summed. Its own
  // amount becomes zero, so the total is 0 + 0 + 2 × 10 = 20.
  EXPECT_EQ(q.recalculate(), QStringLiteral("2번째 줄: 수량 \"1.2.3\"은(는) 숫자가 아닙니다."));
  EXPECT_EQ(q.lines[0].amount, Money());
  EXPECT_EQ(q.lines[1].amount, Money());
  EXPECT_EQ(q.total, Won(20));

  // An amount the 16-wide cell cannot show is refused, not cut.
  q.lines[1] = Line(QStringLiteral("b"), QStringLiteral("100000"), 100000);
  // 100,000 × 100,000 = 10,000,000,000 won is refused with a message. 99,999 × 100,000 =
  // 9,999,900,000 is accepted and stored exactly.
  EXPECT_EQ(q.recalculate(),
            QStringLiteral("2번째 줄: 수량과 단가를 곱한 공급가액이 칸에 다 표시할 수 없는 금액입니다."));
  q.lines[1] = Line(QStringLiteral("b"), QStringLiteral("99999"), 100000);
  EXPECT_EQ(q.recalculate(), QString());
  EXPECT_EQ(q.lines[1].amount, Won(9999900000));
}

TEST(QuotationArithmetic, DeleteRowMovesTheRowsUpAndLeavesAnEmptyLastRow) {
  Quotation q = Quotation::New(kToday);
  // Row r gets quantity 1 and price r + 1, so the total is 1 + 2 + … + 20 = 210. Deleting index 4,
  // whose item is "5", leaves 205.
  for (int r = 0; r < kQuotationRows; ++r)
    q.lines[size_t(r)] = Line(QString::number(r + 1), QStringLiteral("1"), r + 1);
  q.recalculate();
  ASSERT_EQ(q.total, Won(210));
  // The rows after index 4 move up one place, so index 18 now holds the former last row. deleteRow
  // updates the total itself, since no recalculate call follows.
  q.deleteRow(4);
  EXPECT_EQ(q.lines[4].item, QStringLiteral("6"));
  EXPECT_EQ(q.lines[18].item, QStringLiteral("20"));
  EXPECT_TRUE(q.lines[19].isBlank());
  EXPECT_EQ(q.total, Won(205));
}

// ---------------------------------------------------------------------------
// Files

Quotation Sample() {
  Quotation q = Quotation::New(kToday);
  q.customer = QStringLiteral("(주)한빛상사");
  q.telephone = QStringLiteral("02-123-4567");
  q.contact = QStringLiteral("김담당");
  q.address = QStringLiteral("서울 중구 세종대로 1");
  q.quoteDate = QStringLiteral("2026.03.14");
  q.deliveryDate = QStringLiteral("2026.04.01");
  // Nine memo lines, two more than the file keeps, so the round trip shows the cut to seven.
  for (int i = 1; i <= 9; ++i) q.memo.append(QStringLiteral("메모 %1째 줄").arg(i));
  for (int r = 0; r < kQuotationRows; ++r) {
    QuotationLine& l = q.lines[size_t(r)];
    l.item = QStringLiteral("볼펜%1").arg(r + 1);
    l.standard = QStringLiteral("0.7mm");
    l.unit = QStringLiteral("EA");
    // Fractional quantities such as 1.5 in the first row, whose scaled file value the layout test
    // checks.
    l.quantity = QStringLiteral("%1.5").arg(r + 1);
    l.unitPrice = Won(1000 + r);
    l.remark = QStringLiteral("비고");
  }
  q.recalculate();
  return q;
}

TEST(QuotationFile, WritesThirtyOneRecordsOfTheirTypes) {
  Quotation q = Sample();
  QByteArray bytes;
  QString error;
  ASSERT_TRUE(QuotationFileBytes(q, &bytes, &error)) << error.toStdString();
  // 5301 = 31 × 171. The size does not depend on the content, as the empty quotation at the end of
  // this test also shows.
  ASSERT_EQ(bytes.size(), 5301);
  const char* d = bytes.constData();
  const int types[] = {1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
  // Checks the type at offset 167 of each record: one record each of types 1 to 4, then seven memo
  // records of type 5 and twenty rows of type 6.
  for (int i = 0; i < 31; ++i) EXPECT_EQ(qFromLittleEndian<qint32>(d + i * 171 + 167), types[i]) << i;
  // Customer: length byte and code page 949 bytes; telephone at 133.
  const QByteArray customer = cp949::Encode(q.customer);
  // A text slot is a length byte followed by the code page 949 bytes. The telephone slot at offset
  // 133 is the same, with length 11 for 02-123-4567.
  EXPECT_EQ(bytes.mid(0, 1 + customer.size()), char(customer.size()) + customer);
  EXPECT_EQ(bytes.mid(133, 12), QByteArray("\x0b"
                                           "02-123-4567"));
  // Contact record: nothing in the tail slot.
  EXPECT_EQ(bytes.mid(171 + 133, 16), QByteArray(16, '\0'));
  // The third record keeps the delivery date in the same slot, with length byte 10.
  EXPECT_EQ(bytes.mid(2 * 171 + 133, 11), QByteArray("\x0a"
                                                     "2026.04.01"));
  // The first row: quantity 1.5 and price 1000 times 10000, "N", row 1.
  const char* row1 = d + 11 * 171;
  // Quantity and price are little-endian 64-bit integers scaled by 10000. Quantity 1.5 is stored
  // as 15000, and 1000 won as 10,000,000.
  EXPECT_EQ(qFromLittleEndian<qint64>(row1 + 117), 15000);
  EXPECT_EQ(qFromLittleEndian<qint64>(row1 + 125), 10000000);
  EXPECT_EQ(QByteArray(row1 + 149, 12), QByteArray(12, '\0'));
  EXPECT_EQ(QByteArray(row1 + 161, 2), QByteArray("\x01N"));
  // The row number at 163 counts from 1, so the last record, index 30, holds row 20.
  EXPECT_EQ(qFromLittleEndian<qint32>(row1 + 163), 1);
  EXPECT_EQ(qFromLittleEndian<qint32>(d + 30 * 171 + 163), 20);
  // An empty quotation is just as long.
  ASSERT_TRUE(QuotationFileBytes(Quotation::New(kToday), &bytes, &error));
  EXPECT_EQ(bytes.size(), 5301);
}

TEST(QuotationFile, RoundTripKeepsSevenMemoLinesAndCutsTextsAtCharacterBoundaries) {
  Quotation q = Sample();
  // 16 syllables (32 bytes) keep 15; "A" + 15 syllables (31 bytes) keeps "A" + 14.
  q.lines[0].item = QString(16, QChar(0xAC00));
  q.lines[1].item = QLatin1Char('A') + QString(15, QChar(0xAC01));
  q.lines[2].standard = QString(11, QChar(0xD55C));        // 22 bytes -> 10 syllables
  q.lines[3].remark = QStringLiteral("가나다라마바사아");  // 16 bytes -> 7 syllables
  q.lines[4].unit = QStringLiteral("박스단위");            // 8 bytes -> 2 syllables
  QTemporaryDir dir;
  // Named with the .Prc extension used throughout these tests.
  const QString path = dir.filePath(QStringLiteral("견적.Prc"));
  QString error;
  ASSERT_TRUE(WriteQuotationFile(path, q, &error)) << error.toStdString();
  EXPECT_EQ(QFileInfo(path).size(), 5301);

  Quotation back;
  // The reader is given 2020-01-01 as today. The file carries its own quotation-date record, so
  // the stored date comes back and the whole quotation still compares equal.
  ASSERT_TRUE(ReadQuotationFile(path, QDate(2020, 1, 1), &back, &error)) << error.toStdString();
  Quotation expected = q;
  // Only the first seven memo lines survive the file. Every other field, amounts included, must
  // come back as written apart from the cut texts below.
  expected.memo = q.memo.mid(0, 7);
  expected.lines[0].item = QString(15, QChar(0xAC00));
  expected.lines[1].item = QLatin1Char('A') + QString(14, QChar(0xAC01));
  expected.lines[2].standard = QString(10, QChar(0xD55C));
  expected.lines[3].remark = QStringLiteral("가나다라마바사");
  expected.lines[4].unit = QStringLiteral("박스");
  EXPECT_EQ(back.customer, expected.customer);
  EXPECT_EQ(back.memo, expected.memo);
  for (int r = 0; r < kQuotationRows; ++r) EXPECT_EQ(back.lines[size_t(r)], expected.lines[size_t(r)]) << r;
  EXPECT_EQ(back, expected);
  // The reader works the amounts out again from the stored quantities and prices, and the result
  // matches the written total.
  EXPECT_EQ(back.total, q.total);
}

// A record of the given type, zeros elsewhere.
QByteArray Record(qint32 type) {
  // All 171 bytes are zero except the type at offset 167, so every text slot has length 0 and
  // every number is 0.
  QByteArray r(171, '\0');
  qToLittleEndian<qint32>(type, r.data() + 167);
  return r;
}

TEST(QuotationFile, ReadsFilesOfOtherShapesInFileOrder) {
  // Rows fill the grid in file order whatever their row numbers; a header
  // record missing leaves the field as a new quotation has it.
  QByteArray row = Record(6);
  // Item slot: length byte 2 followed by "ab".
  row[0] = 2;
  row.replace(1, 2, "ab");
  // Quantity 20000 reads as 2 after the scale of 10000.
  qToLittleEndian<qint64>(20000, row.data() + 117);
  qToLittleEndian<qint64>(12345678, row.data() + 125);  // 1234.5678 won: the grid shows whole won
  // Row number 17 is ignored; the two row records fill grid rows 0 and 1 in file order.
  qToLittleEndian<qint32>(17, row.data() + 163);
  QByteArray memo = Record(5);
  memo[0] = 1;
  memo[1] = 'x';
  Quotation q;
  QString error;
  // Four records in the order memo, row, row, memo, with no header records at all.
  ASSERT_TRUE(ReadQuotationBytes(memo + row + row + memo, QStringLiteral("a.Prc"), kToday, &q, &error))
      << error.toStdString();
  EXPECT_EQ(q.memo, QStringList({QStringLiteral("x"), QStringLiteral("x")}));
  EXPECT_EQ(q.lines[1].item, QStringLiteral("ab"));
  EXPECT_EQ(q.lines[1].quantity, QStringLiteral("2"));
  // 12,345,678 / 10000 = 1234.5678 won, kept as 1234. Each row is then 2 × 1234 = 2468, and the
  // two rows total 4936.
  EXPECT_EQ(q.lines[1].unitPrice, Won(1234));
  EXPECT_EQ(q.lines[1].amount, Won(2468));
  EXPECT_TRUE(q.lines[2].isBlank());
  EXPECT_EQ(q.quoteDate, QStringLiteral("2026.03.15"));
  EXPECT_EQ(q.total, Won(4936));
}

TEST(QuotationFile, BrokenFilesAreRefusedAndNothingIsFilled) {
  QByteArray good;
  QString error;
  ASSERT_TRUE(QuotationFileBytes(Sample(), &good, &error));
  // A copy of the good bytes with one record's type overwritten.
  auto withType = [&](int record, qint32 type) {
    QByteArray b = good;
    qToLittleEndian<qint32>(type, b.data() + record * 171 + 167);
    return b;
  };
  // A copy of the good bytes with one byte replaced.
  auto withByte = [&](int at, char value) {
    QByteArray b = good;
    b[at] = value;
    return b;
  };
  QByteArray huge = good;
  // Quantity and unit price of the first row are both one million won. Their product, 10^12 won,
  // is too wide for the amount cell, and that error is reported by row number rather than by
  // record number.
  qToLittleEndian<qint64>(Money::FromWon(1000000).raw(), huge.data() + 11 * 171 + 117);
  qToLittleEndian<qint64>(Money::FromWon(1000000).raw(), huge.data() + 11 * 171 + 125);
  QByteArray overflow = good;
  // The smallest qint64 as a quantity cannot fit the quantity cell. The message shows it divided
  // by 10000.
  qToLittleEndian<qint64>(std::numeric_limits<qint64>::min(), overflow.data() + 11 * 171 + 117);
  // A unit price wider than the price cell (999,999,999 is the widest it shows).
  QByteArray widePrice = good;
  qToLittleEndian<qint64>(Money::FromWon(1000000000).raw(), widePrice.data() + 11 * 171 + 125);
  QByteArray widestPrice = good;
  qToLittleEndian<qint64>(Money::FromWon(999999999).raw(), widestPrice.data() + 11 * 171 + 125);
  // Quantity 1 keeps the amount equal to the widest price, so this file must be read.
  qToLittleEndian<qint64>(Money::FromWon(1).raw(), widestPrice.data() + 11 * 171 + 117);
  // Texts whose bytes are not text: a NUL, a byte that is no character of the code page.
  auto withText = [&](int at, const QByteArray& slot) {
    QByteArray b = good;
    b.replace(at, slot.size(), slot);
    return b;
  };

  struct Case {
    const char* what;
    QByteArray bytes;
    const char* reason;
  };
  // Each reason follows the common prefix and path checked below. Record numbers count from 1, so
  // record index 3 is the 4th. 5302 is one byte past 31 records. Appending a copy of the last row
  // makes a 21st row in record 32. The customer slot holds 90 bytes and the unit slot 4. A byte
  // outside code page 949, a NUL, or a lead byte followed by a space is shown escaped in the
  // message.
  const Case cases[] = {
      {"empty", QByteArray(), "빈 파일입니다."},
      {"short", good.left(170), "파일 크기 170바이트가 레코드 크기 171바이트의 배수가 아닙니다."},
      {"long", good + QByteArray(1, '\0'), "파일 크기 5302바이트가 레코드 크기 171바이트의 배수가 아닙니다."},
      {"type 0", withType(3, 0), "4번째 레코드: 레코드 종류 0은(는) 견적 파일에 없는 종류입니다."},
      {"type 7", withType(30, 7), "31번째 레코드: 레코드 종류 7은(는) 견적 파일에 없는 종류입니다."},
      {"21 rows", good + good.right(171), "32번째 레코드: 품목 줄이 20줄을 넘습니다."},
      {"customer length", withByte(0, char(91)),
       "1번째 레코드: 제출처 칸의 길이 91바이트가 칸의 크기 90바이트를 넘습니다."},
      {"unit length", withByte(12 * 171 + 112, char(5)),
       "13번째 레코드: 단위 칸의 길이 5바이트가 칸의 크기 4바이트를 넘습니다."},
      {"amount too wide", huge, "1번째 줄: 수량과 단가를 곱한 공급가액이 칸에 다 표시할 수 없는 금액입니다."},
      {"quantity out of range", overflow,
       "12번째 레코드: 수량 칸에 다 들어가지 않는 수량입니다. (-922337203685477.5808)"},
      {"price too wide", widePrice, "12번째 레코드: 단가 칸에 다 들어가지 않는 금액입니다. (1000000000)"},
      {"NUL in the customer", withText(0, QByteArray("\x03\xb0\xa1\x00", 4)),
       "1번째 레코드: 제출처 칸에 글자가 아닌 바이트가 있습니다: \"가\\x00\""},
      {"not code page 949 in a memo line",
       withText(4 * 171, QByteArray("\x03"
                                    "a\xff"
                                    "b",
                                    4)),
       "5번째 레코드: 메모 칸에 글자가 아닌 바이트가 있습니다: \"a\\xffb\""},
      {"broken pair in a remark", withText(11 * 171 + 133, QByteArray("\x02\xb0\x20", 3)),
       "12번째 레코드: 비고 칸에 글자가 아닌 바이트가 있습니다: \"\\xb0 \""},
  };
  for (const Case& c : cases) {
    Quotation q = Sample();
    const Quotation before = q;
    QString why;
    // q starts as the sample, so any partial fill by a refused read would show as a difference
    // from before.
    EXPECT_FALSE(ReadQuotationBytes(c.bytes, QStringLiteral("/w/x.Prc"), kToday, &q, &why)) << c.what;
    EXPECT_EQ(why, QStringLiteral("견적 파일을 열지 못했습니다.\n/w/x.Prc\n") + QString::fromUtf8(c.reason)) << c.what;
    EXPECT_EQ(q, before) << c.what;
  }
  // The widest price the cell shows is read.
  Quotation q;
  QString why;
  // The widest price the cell shows goes into grid row 0 unchanged.
  EXPECT_TRUE(ReadQuotationBytes(widestPrice, QStringLiteral("/w/x.Prc"), kToday, &q, &why)) << why.toStdString();
  EXPECT_EQ(q.lines[0].unitPrice, Money::FromWon(999999999));
}

TEST(QuotationFile, ARefusedSaveLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.Prc"));
  QString error;
  ASSERT_TRUE(WriteQuotationFile(path, Sample(), &error));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();

  Quotation q = Sample();
  // The emoji has no code page 949 form, so the save is refused. The message names the memo line
  // by its 1-based number.
  q.memo[0] = QStringLiteral("웃음 \U0001F600");
  EXPECT_FALSE(WriteQuotationFile(path, q, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("메모 1번째 줄"))) << error.toStdString();
  q = Sample();
  // A quantity that does not parse also refuses the save, naming the 1-based row and quoting the
  // text.
  q.lines[5].quantity = QStringLiteral("1..2");
  EXPECT_FALSE(WriteQuotationFile(path, q, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("6번째 줄 수량 \"1..2\""))) << error.toStdString();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Neither refused save changed a byte of the existing file.
  EXPECT_EQ(f.readAll(), before);
}

TEST(QuotationFile, OnlyRegularFilesAreRead) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("pipe.Prc"));
  // mkfifo makes a named pipe: it exists but is not a regular file, and opening it for reading
  // would wait for a writer. The reader must therefore refuse it by its type.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  Quotation q;
  QString error;
  EXPECT_FALSE(ReadQuotationFile(fifo, kToday, &q, &error));
  EXPECT_TRUE(error.endsWith(QStringLiteral("보통 파일이 아닙니다."))) << error.toStdString();
  // A path that does not exist is refused too.
  EXPECT_FALSE(ReadQuotationFile(dir.filePath(QStringLiteral("none.Prc")), kToday, &q, &error));
}

TEST(QuotationFile, TitleStrip) {
  EXPECT_EQ(QuotationFileTitle(QStringLiteral("/home/a/Q1.Prc")), QStringLiteral("     견적서작성  /home/a/Q1.Prc"));
  // A backslash in the path appears in the title as the full-width ＼, while forward slashes stay
  // as they are.
  EXPECT_EQ(QuotationFileTitle(QStringLiteral("C:\\A.PRC")), QStringLiteral("     견적서작성  C:＼A.PRC"));
  // The upper-case .PRC extension counts as a quotation file name; .Dy5 does not.
  EXPECT_TRUE(IsQuotationFileName(QStringLiteral("x.PRC")));
  EXPECT_FALSE(IsQuotationFileName(QStringLiteral("x.Dy5")));
}

}  // namespace
