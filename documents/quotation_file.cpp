/*
 * Turns a Quotation into a file of fixed-size records and back. The file holds four header
 * records, seven memo records and twenty row records. Each record is kQuotationRecordSize bytes,
 * with little-endian numbers and length-prefixed code page 949 texts in fixed slots. Writing
 * builds each record with RecordWriter and stores the whole buffer atomically. Reading checks the
 * size and each record's type, slots and row count through RecordReader, fills a fresh Quotation
 * and ends with recalculate. A file whose rows cannot be worked out is refused. Header records are
 * matched by type; row records fill rows in the order they come.
 */
#include "documents/quotation_file.h"

#include <QDir>
#include <QtEndian>
#include <cstring>

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "common/format.h"
#include "documents/document_file.h"

namespace {

// ---------------------------------------------------------------------------
// Record layout: four text slots, the two numbers of a row, the row's mark,
// its number and the record type.

enum Slot { kMain, kStandard, kUnit, kTail, kMark, kSlotCount };

// A slot is one length byte at offset followed by capacity text bytes. For example, kMain spans
// bytes 0 to 90, and kStandard starts at 91.
struct StringSlot {
  int offset;
  int capacity;  // bytes of text after the length byte
};

// clang-format off
const StringSlot kSlots[kSlotCount] = {
  //  offset capacity
  {     0,     90 },  // kMain
  {    91,     20 },  // kStandard
  {   112,      4 },  // kUnit
  {   133,     15 },  // kTail
  {   161,      1 },  // kMark
};
// clang-format on
constexpr int kQuantityOffset = 117;  // 64-bit, value × 10000
// Quantity spans bytes 117 to 124 and price spans 125 to 132, between the kUnit slot (112 to 116)
// and the kTail slot (133 to 148).
constexpr int kPriceOffset = 125;     // 64-bit, value × 10000
constexpr int kRowOffset = 163;       // 32-bit
constexpr int kTypeOffset = 167;      // 32-bit

// These follow the header types 1 to 4, so the reader accepts record types 1 through 6.
constexpr int kMemoRecord = 5;
constexpr int kLineRecord = 6;
// No quotation file comes near this; anything larger is not one.
constexpr qint64 kMaxFileBytes = 1 << 20;

// What the header records keep, by record type: the main slot and the tail
// slot (nullptr: the record leaves it empty).
struct HeaderRecord {
  int type;
  // Member pointers let one loop both write and read every header field.
  QString Quotation::*main;
  const char* mainName;
  // Null for types 2 and 4, which keep only a main text.
  QString Quotation::*tail;
  const char* tailName;
};

// clang-format off
const HeaderRecord kHeaderRecords[] = {
  // type  main                     name        tail                       name
  {  1,   &Quotation::customer,    "제출처",    &Quotation::telephone,     "전화"     },
  {  2,   &Quotation::contact,     "담당자",    nullptr,                   nullptr    },
  {  3,   &Quotation::quoteDate,   "견적일자",  &Quotation::deliveryDate,  "납품일자" },
  {  4,   &Quotation::address,     "주소",      nullptr,                   nullptr    },
};

// What a row record keeps of the row's texts: the slot and the writer's cut.
struct LineText {
  Slot slot;
  QString QuotationLine::*text;
  // The writer's byte limit, which may be below the slot capacity: an item is cut to 30 bytes
  // although kMain holds 90.
  int cut;
  const char* name;
};
// Shared by writer and reader, so both use the same slot for each row text.
const LineText kLineTexts[] = {
  { kMain,          &QuotationLine::item,     30, "품명" },
  { kStandard, &QuotationLine::standard, 20, "규격" },
  { kUnit,          &QuotationLine::unit,      4, "단위" },
  { kTail,          &QuotationLine::remark,   15, "비고" },
};
// clang-format on

// ---------------------------------------------------------------------------
// Writing

class RecordWriter {
 public:
  // Zero-filled, so a slot that is never written keeps a length byte of 0.
  explicit RecordWriter(int type) : bytes_(kQuotationRecordSize, '\0') {
    qToLittleEndian<qint32>(type, bytes_.data() + kTypeOffset);
  }

  // The text in the slot, cut to `cut` bytes (0: the capacity) at a
  // character boundary. False with the reason for a character code page 949
  // cannot hold.
  bool text(Slot slot, const QString& value, int cut, const QString& name, QString* error) {
    const StringSlot s = kSlots[slot];
    // With a cut of 0 the full capacity applies. The item's cut of 30 gives min(30, 90) = 30.
    const int limit = cut > 0 ? std::min(cut, s.capacity) : s.capacity;
    QString t = cp949::Normalize(value);
    // Cutting happens before the character check, so a character beyond the cut is never checked
    // or reported.
    if (cp949::ByteLength(t) > limit) t = cp949::CutToBytes(t, limit);
    const QString bad = cp949::FirstUnheld(t);
    if (!bad.isEmpty()) {
      *error = cp949::RefusalText(name, bad);
      return false;
    }
    const QByteArray encoded = cp949::Encode(t);
    bytes_[s.offset] = char(encoded.size());
    // Only the encoded bytes are copied; the rest of the slot stays zero.
    std::memcpy(bytes_.data() + s.offset + 1, encoded.constData(), size_t(encoded.size()));
    return true;
  }
  void int64(int offset, qint64 value) { qToLittleEndian<qint64>(value, bytes_.data() + offset); }
  void int32(int offset, qint32 value) { qToLittleEndian<qint32>(value, bytes_.data() + offset); }
  const QByteArray& bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// ---------------------------------------------------------------------------
// Reading

class RecordReader {
 public:
  explicit RecordReader(const char* data) : data_(data) {}
  qint32 type() const { return qFromLittleEndian<qint32>(data_ + kTypeOffset); }
  qint64 int64(int offset) const { return qFromLittleEndian<qint64>(data_ + offset); }
  // False with the reason for a length byte beyond the slot's capacity or
  // bytes that are not text (ReadSlotText).
  bool text(Slot slot, const char* name, QString* value, QString* problem) const {
    const StringSlot s = kSlots[slot];
    // ReadSlotText checks the length byte against the capacity and decodes the text.
    return ReadSlotText(data_ + s.offset, s.capacity, QString::fromUtf8(name), value, problem);
  }

 private:
  const char* data_;
};

QString openFailureText(const QString& fileName, const QString& reason) {
  // The path is shown with native separators.
  return QStringLiteral("견적 파일을 열지 못했습니다.\n%1\n%2").arg(QDir::toNativeSeparators(fileName), reason);
}

}  // namespace

bool QuotationFileBytes(const Quotation& quotation, QByteArray* bytes, QString* error) {
  QByteArray out;
  QString reason;
  // On any failure the partly built buffer is discarded and *bytes is left untouched. The reason
  // is passed on only when error is given.
  auto failed = [&] {
    if (error) *error = reason;
    return false;
  };
  for (const HeaderRecord& h : kHeaderRecords) {
    RecordWriter r(h.type);
    if (!r.text(kMain, quotation.*h.main, 0, QString::fromUtf8(h.mainName), &reason)) return failed();
    if (h.tail && !r.text(kTail, quotation.*h.tail, 0, QString::fromUtf8(h.tailName), &reason)) return failed();
    out += r.bytes();
  }
  // Exactly seven memo records are always written: missing lines are written empty and lines past
  // the seventh are not written.
  for (int i = 0; i < kQuotationMemoLines; ++i) {
    RecordWriter r(kMemoRecord);
    const QString line = i < quotation.memo.size() ? quotation.memo.at(i) : QString();
    if (!r.text(kMain, line, 0, QStringLiteral("메모 %1번째 줄").arg(i + 1), &reason)) return failed();
    out += r.bytes();
  }
  for (int row = 0; row < kQuotationRows; ++row) {
    const QuotationLine& line = quotation.lines[size_t(row)];
    const QString where = QStringLiteral("%1번째 줄").arg(row + 1);
    RecordWriter r(kLineRecord);
    for (const LineText& t : kLineTexts)
      if (!r.text(t.slot, line.*t.text, t.cut, where + QLatin1Char(' ') + QString::fromUtf8(t.name), &reason))
        return failed();
    Money quantity;
    // A quantity that is not a number stops the whole write.
    if (!QuotationQuantityValue(line.quantity, &quantity)) {
      reason = QStringLiteral("%1 수량 \"%2\"은(는) 숫자가 아닙니다.").arg(where, line.quantity);
      return failed();
    }
    // Stored as value × 10000, so a quantity of 2.5 is written as 25000.
    r.int64(kQuantityOffset, quantity.raw());
    // The amount is not stored; reading derives it again through recalculate.
    r.int64(kPriceOffset, line.unitPrice.raw());
    r.text(kMark, QStringLiteral("N"), 0, QString(), &reason);
    // Stored 1-based. The reader ignores this number and fills rows in record order.
    r.int32(kRowOffset, row + 1);
    out += r.bytes();
  }
  *bytes = out;
  return true;
}

bool WriteQuotationFile(const QString& path, const Quotation& quotation, QString* error) {
  QByteArray bytes;
  QString reason;
  if (!QuotationFileBytes(quotation, &bytes, &reason)) {
    // The reason is wrapped with the path in the same form an atomic write failure takes.
    if (error) *error = AtomicWriteFailureText(path, reason);
    return false;
  }
  return WriteFileAtomically(path, bytes, error);
}

bool ReadQuotationBytes(const QByteArray& bytes, const QString& fileName, const QDate& today, Quotation* out,
                        QString* error) {
  auto fail = [&](const QString& reason) {
    if (error) *error = openFailureText(fileName, reason);
    return false;
  };
  // The checks run in this order: empty, not a whole number of records, then too large.
  if (bytes.isEmpty()) return fail(QStringLiteral("빈 파일입니다."));
  if (bytes.size() % kQuotationRecordSize != 0)
    return fail(QStringLiteral("파일 크기 %1바이트가 레코드 크기 %2바이트의 배수가 아닙니다.")
                    .arg(bytes.size())
                    .arg(kQuotationRecordSize));
  if (bytes.size() > kMaxFileBytes) return fail(QStringLiteral("파일이 견적 파일로 보기에 너무 큽니다."));

  // Starting from New means a file without a type 3 record keeps today's date for both dates.
  Quotation q = Quotation::New(today);
  int nextRow = 0;
  const int count = int(bytes.size() / kQuotationRecordSize);
  for (int i = 0; i < count; ++i) {
    const RecordReader record(bytes.constData() + qsizetype(i) * kQuotationRecordSize);
    const qint32 type = record.type();
    QString problem;
    auto recordFail = [&](const QString& what) {
      return fail(QStringLiteral("%1번째 레코드: %2").arg(i + 1).arg(what));
    };
    // The lowest valid type is taken from the first header record, which is 1.
    if (type < kHeaderRecords[0].type || type > kLineRecord)
      return recordFail(QStringLiteral("레코드 종류 %1은(는) 견적 파일에 없는 종류입니다.").arg(type));
    if (type == kMemoRecord) {
      QString line;
      if (!record.text(kMain, "메모", &line, &problem)) return recordFail(problem);
      // Every memo record is appended, so a file may yield more than seven memo lines.
      q.memo.append(line);
    } else if (type == kLineRecord) {
      // A twenty-first row record is refused rather than dropped.
      if (nextRow >= kQuotationRows)
        return recordFail(QStringLiteral("품목 줄이 %1줄을 넘습니다.").arg(kQuotationRows));
      QuotationLine& line = q.lines[size_t(nextRow)];
      for (const LineText& t : kLineTexts)
        if (!record.text(t.slot, t.name, &(line.*t.text), &problem)) return recordFail(problem);
      const Money quantity = Money::FromRaw(record.int64(kQuantityOffset));
      line.quantity = QuotationQuantityText(quantity);
      Money readBack;
      // The stored quantity is turned into text and parsed back. A value whose text does not parse
      // is refused.
      if (!QuotationQuantityValue(line.quantity, &readBack))
        return recordFail(QStringLiteral("수량 칸에 다 들어가지 않는 수량입니다. (%1)").arg(line.quantity));
      // A price its cell cannot show whole is refused, as the document files' are.
      line.unitPrice = Money::FromRaw(record.int64(kPriceOffset)).truncated();
      if (!AmountFits(line.unitPrice, kQuotationPriceWidth))
        return recordFail(
            QStringLiteral("단가 칸에 다 들어가지 않는 금액입니다. (%1)").arg(line.unitPrice.toWonText()));
      ++nextRow;
    } else {
      // A repeated header type overwrites the earlier record's texts.
      for (const HeaderRecord& h : kHeaderRecords) {
        if (h.type != type) continue;
        if (!record.text(kMain, h.mainName, &(q.*h.main), &problem)) return recordFail(problem);
        if (h.tail && !record.text(kTail, h.tailName, &(q.*h.tail), &problem)) return recordFail(problem);
      }
    }
  }
  const QString problem = q.recalculate();
  // A row whose amount cannot be worked out fails the whole read, reported as an open failure.
  if (!problem.isEmpty()) return fail(problem);
  *out = q;
  return true;
}

bool ReadQuotationFile(const QString& path, const QDate& today, Quotation* out, QString* error) {
  QByteArray bytes;
  QString reason;
  // The read is capped at kMaxFileBytes, the same limit ReadQuotationBytes checks.
  if (!ReadRegularFileBytes(path, kMaxFileBytes, &bytes, &reason)) {
    if (error) *error = openFailureText(path, reason);
    return false;
  }
  return ReadQuotationBytes(bytes, path, today, out, error);
}

bool IsQuotationFileName(const QString& fileName) {
  // Only the extension is checked, ignoring case.
  return fileName.endsWith(QStringLiteral(".prc"), Qt::CaseInsensitive);
}

QString QuotationFileTitle(const QString& fileName) {
  // The path as it is on disk: names differ by case on this file system.
  QString name = fileName;
  // Each backslash in the title becomes U+FF3C, the fullwidth reverse solidus.
  name.replace(QLatin1Char('\\'), QChar(0xFF3C));
  return QStringLiteral("     견적서작성  ") + name;
}

QString QuotationNewTitle() { return QStringLiteral("     견적서작성"); }
