#include "documents/document_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "common/format.h"
#include "common/settings_keys.h"
#include "common/system_error.h"
#include "documents/stored_document.h"

namespace {

// ---------------------------------------------------------------------------
// Record layouts

// The text slots of a record: a length byte followed by the text in a slot of
// fixed capacity. Each record type gives the slots its own meaning (the
// binding tables below); the layouts give their place and capacity.
enum Slot {
  kLead,
  kMonth,
  kDay,
  kName,
  kRepresentative,
  kNumber,
  kBusinessType,
  kBusinessItem,
  kAddress,
  kUnit,
  kSlotCount
};

struct StringSlot {
  int offset;
  int capacity;  // bytes of text after the length byte; 0: the format has no such slot
};

struct RecordLayout {
  DocumentFileFormat format;
  int size;
  StringSlot fields[kSlotCount];
  int typeOffset;         // 32-bit little-endian record type
  int partnerTypeOffset;  // 32-bit little-endian partner type; -1: none
};

// clang-format off
const RecordLayout kLayouts[] = {
  //                          size   lead     month    day      name      repr.     number    b.type    b.item     address    unit       type  partner
  {DocumentFileFormat::Current, 228, {{0, 10}, {11, 2}, {14, 2}, {17, 35}, {53, 20}, {74, 14}, {89, 25}, {115, 25}, {141, 70}, {212, 4}}, 220, 224},
  {DocumentFileFormat::V35,     220, {{0, 10}, {11, 2}, {14, 2}, {17, 35}, {53, 20}, {74, 14}, {89, 25}, {115, 25}, {141, 70}, {0, 0}},   212, 216},
  {DocumentFileFormat::V31,     156, {{0, 10}, {11, 2}, {14, 2}, {17, 25}, {43, 10}, {54, 12}, {67, 15}, {83, 15}, {99, 52},  {0, 0}},   152, -1},
};
// clang-format on

const RecordLayout& layoutOf(DocumentFileFormat format) {
  for (const RecordLayout& l : kLayouts)
    if (l.format == format) return l;
  return kLayouts[0];
}

// Record types: 1 supplier, 2 receiver, 3 document data, 3 + n grid row n.
constexpr int kSupplierRecord = 1;
constexpr int kReceiverRecord = 2;
constexpr int kDataRecord = 3;
constexpr int kFirstLineRecord = 4;
// The largest grid has 30 rows.
constexpr int kMaxRecordType = kDataRecord + 30;
// Grid rows written from the tax invoice page (the fifth is always empty).
constexpr int kTaxInvoiceFileRows = 5;
// No document file comes near this; anything larger is not one.
constexpr qint64 kMaxFileBytes = 1 << 20;

// ---------------------------------------------------------------------------
// What the slots mean for each kind of record

struct PartyRecord {
  QString date, tradeName, representative, number, businessType, businessItem, address;
};
struct DataRecord {
  QString receipt, numbering, note, cheque, cash, credit, title;
};
struct LineRecord {
  QString remark, month, day, standard, tax, supply, quantity, unitPrice, item, unit;
};

enum class SlotKind { Text, Number };  // a number is never cut

template <class R>
struct SlotBinding {
  Slot slot;
  QString R::*text;
  const char* name;  // for messages
  SlotKind kind;
  int cut;  // the writer's cut in bytes; 0: the slot's capacity
};

constexpr SlotKind T = SlotKind::Text;
constexpr SlotKind N = SlotKind::Number;

const SlotBinding<PartyRecord> kPartySlots[] = {
    {kLead, &PartyRecord::date, "작성일", T, 0},
    {kName, &PartyRecord::tradeName, "상호", T, 0},
    {kRepresentative, &PartyRecord::representative, "대표", T, 0},
    {kNumber, &PartyRecord::number, "등록번호", T, 0},
    {kBusinessType, &PartyRecord::businessType, "업태", T, 0},
    {kBusinessItem, &PartyRecord::businessItem, "종목", T, 0},
    {kAddress, &PartyRecord::address, "주소", T, 0},
};

const SlotBinding<DataRecord> kDataSlots[] = {
    {kLead, &DataRecord::receipt, "영수/청구", T, 0},   {kName, &DataRecord::numbering, "권/호/일련번호", T, 0},
    {kRepresentative, &DataRecord::note, "어음", N, 0}, {kNumber, &DataRecord::cheque, "수표", N, 0},
    {kBusinessType, &DataRecord::cash, "현금", N, 0},   {kBusinessItem, &DataRecord::credit, "외상미수금", N, 0},
    {kAddress, &DataRecord::title, "제목", T, 0},
};

const SlotBinding<LineRecord> kLineSlots[] = {
    {kLead, &LineRecord::remark, "비고", T, 10},
    {kMonth, &LineRecord::month, "월", T, 0},
    {kDay, &LineRecord::day, "일", T, 0},
    {kName, &LineRecord::standard, "규격", T, 16},
    {kRepresentative, &LineRecord::tax, "세액", N, 0},
    {kNumber, &LineRecord::supply, "공급가액", N, 0},
    {kBusinessType, &LineRecord::quantity, "수량", N, 0},
    {kBusinessItem, &LineRecord::unitPrice, "단가", N, 0},
    {kAddress, &LineRecord::item, "품명", T, 25},
    {kUnit, &LineRecord::unit, "단위", T, 4},
};

// ---------------------------------------------------------------------------
// The generic packer and reader

// Appends one record: the bound texts in their slots, the record type and,
// when given (>= 0) and the format has one, the partner type; zeros elsewhere.
// `what` names the record in messages ("공급자", "3번째 줄").
template <class R, size_t Count>
bool packRecord(const RecordLayout& layout, const SlotBinding<R> (&bindings)[Count], const R& texts, int type,
                int partnerType, const QString& what, QByteArray* out, QString* error) {
  QByteArray record(layout.size, '\0');
  for (const SlotBinding<R>& b : bindings) {
    const StringSlot slot = layout.fields[b.slot];
    if (slot.capacity == 0) continue;
    const int limit = b.cut > 0 ? std::min(b.cut, slot.capacity) : slot.capacity;
    QString text = cp949::Normalize(texts.*b.text);
    const QString name = what + QLatin1Char(' ') + QString::fromUtf8(b.name);
    if (b.kind == SlotKind::Number && cp949::ByteLength(text) > limit) {
      *error = QStringLiteral("%1 \"%2\"이(가) 파일의 %3바이트 칸보다 깁니다.").arg(name, text).arg(limit);
      return false;
    }
    if (cp949::ByteLength(text) > limit) text = cp949::CutToBytes(text, limit);
    const QString bad = cp949::FirstUnheld(text);
    if (!bad.isEmpty()) {
      *error = cp949::RefusalText(name, bad);
      return false;
    }
    const QByteArray bytes = cp949::Encode(text);
    record[slot.offset] = char(bytes.size());
    std::memcpy(record.data() + slot.offset + 1, bytes.constData(), size_t(bytes.size()));
  }
  qToLittleEndian<qint32>(type, record.data() + layout.typeOffset);
  if (partnerType >= 0 && layout.partnerTypeOffset >= 0)
    qToLittleEndian<qint32>(partnerType, record.data() + layout.partnerTypeOffset);
  out->append(record);
  return true;
}

// One record of a file being read.
class RecordView {
 public:
  RecordView(const RecordLayout& layout, const char* data) : layout_(layout), data_(data) {}

  qint32 type() const { return qFromLittleEndian<qint32>(data_ + layout_.typeOffset); }
  bool hasPartnerType() const { return layout_.partnerTypeOffset >= 0; }
  qint32 partnerType() const { return qFromLittleEndian<qint32>(data_ + layout_.partnerTypeOffset); }

  // The bound texts; the slots the record kind does not use are not looked
  // at (their bytes are undefined). False with the reason for a length byte
  // beyond its slot's capacity or a text that is not text (ReadSlotText).
  template <class R, size_t Count>
  bool read(const SlotBinding<R> (&bindings)[Count], R* texts, QString* problem) const {
    for (const SlotBinding<R>& b : bindings) {
      const StringSlot slot = layout_.fields[b.slot];
      if (slot.capacity == 0) continue;
      if (!ReadSlotText(data_ + slot.offset, slot.capacity, QString::fromUtf8(b.name), &(texts->*b.text), problem))
        return false;
    }
    return true;
  }

 private:
  const RecordLayout& layout_;
  const char* data_;
};

// ---------------------------------------------------------------------------
// Document -> records

QString numberText(const QString& typed) {
  QString t = RemoveBlanks(typed);
  t.remove(QLatin1Char(','));
  return t;
}

PartyRecord partyRecordOf(const PartyBlock& p, const QString& date) {
  return {date, p.tradeName, p.representative, p.number, p.businessType, p.businessItem, p.address};
}

// Book and issue number right-aligned with "0" to three characters, the
// serial as the masked field shows it (seven characters), the page digit.
bool numberingText(const Document& doc, QString* text, QString* error) {
  const QString book = QString::number(doc.bookNumber).rightJustified(3, QLatin1Char('0'));
  const QString issue = QString::number(doc.issueNumber).rightJustified(3, QLatin1Char('0'));
  if (book.size() > 3 || issue.size() > 3) {
    *error = QStringLiteral("권 번호와 호 번호는 세 자리까지만 파일에 저장할 수 있습니다. (%1권 %2호)")
                 .arg(doc.bookNumber)
                 .arg(doc.issueNumber);
    return false;
  }
  const bool hasDigit = std::any_of(doc.serial.begin(), doc.serial.end(), [](QChar c) { return c.isDigit(); });
  const QString serial = hasDigit ? doc.serial.left(7).leftJustified(7, QLatin1Char(' ')) : QStringLiteral("  -    ");
  const QString page = doc.page() == DocumentKind::Statement ? QStringLiteral("1") : QStringLiteral("0");
  *text = book + issue + serial + page;
  return true;
}

// Month and day of a line date "mm/dd"; a date without "/" by position.
void splitLineDate(const QString& date, QString* month, QString* day) {
  const int slash = date.indexOf(QLatin1Char('/'));
  if (slash >= 0) {
    *month = date.left(slash).trimmed();
    *day = date.mid(slash + 1).trimmed();
  } else {
    *month = date.mid(0, 2);
    *day = date.mid(3, 2);
  }
}

LineRecord lineRecordOf(const DocumentLine& l, int quantityCapacity) {
  LineRecord r;
  r.remark = l.remark;
  splitLineDate(l.date, &r.month, &r.day);
  r.standard = l.standard;
  r.tax = PlainWonText(l.tax);
  r.supply = PlainWonText(l.supply);
  r.quantity = numberText(l.quantity);
  // A quantity typed with more characters than the slot holds is written as
  // its value, which is the same number in fewer characters.
  if (cp949::ByteLength(r.quantity) > quantityCapacity) r.quantity = l.quantityValue().toPlainText();
  r.unitPrice = PlainWonText(l.unitPrice);
  r.item = l.item;
  r.unit = l.unit;
  return r;
}

// ---------------------------------------------------------------------------
// Records -> document

QString openFailureText(const QString& fileName, const QString& reason) {
  return QStringLiteral("문서 파일을 열지 못했습니다.\n%1\n%2").arg(QDir::toNativeSeparators(fileName), reason);
}

QString digitsOf(const QString& text) {
  QString d;
  for (QChar c : text)
    if (c.isDigit()) d += c;
  return d;
}

bool hasNonBlank(const QString& text) { return !RemoveBlanks(text).isEmpty(); }

// The refusal of a number wider than the cell it goes to.
QString notFittingText(const QString& name, const QString& number) {
  return QStringLiteral("%1 칸에 다 들어가지 않는 금액입니다. (%2)").arg(name, number);
}

// A text that is written as a number, however large: an optional sign,
// digits, at most one decimal point; blanks and commas ignored.
bool isNumberText(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
  QString plain = RemoveBlanks(text);
  plain.remove(QLatin1Char(','));
  return number.match(plain).hasMatch();
}

// An amount slot: blanks and commas ignored, empty reads 0; whole won. A
// number too large to hold is said to be one.
bool readAmount(const QString& text, const char* name, Money* value, QString* problem) {
  bool ok = false;
  const Money m = ParseAmount(text, &ok);
  if (!ok) {
    const QString field = QString::fromUtf8(name);
    *problem = isNumberText(text) ? notFittingText(field, text.trimmed())
                                  : QStringLiteral("%1 \"%2\"은(는) 숫자가 아닙니다.").arg(field, text);
    return false;
  }
  *value = m.truncated();
  return true;
}

// A book or issue number of the numbering text: leading zeros, then an
// integer; blanks or nothing read 0.
bool readNumberingPart(const QString& text, const char* name, int* value, QString* problem) {
  QString t = text.trimmed();
  while (t.startsWith(QLatin1Char('0'))) t.remove(0, 1);
  if (t.isEmpty()) {
    *value = 0;
    return true;
  }
  bool ok = false;
  const int v = t.toInt(&ok);
  if (!ok) {
    *problem = QStringLiteral("%1 \"%2\"은(는) 숫자가 아닙니다.").arg(QString::fromUtf8(name), text);
    return false;
  }
  *value = v;
  return true;
}

QString monthSlashDay(const QString& date) { return date.mid(5, 2) + QLatin1Char('/') + date.mid(8, 2); }

// A line record as the grid row it fills. *keep is false for a line that has
// nothing in it: no character in month, day, item, standard, unit or remark
// and every amount zero.
bool lineOf(const LineRecord& r, bool withUnit, DocumentLine* line, bool* keep, QString* problem) {
  DocumentLine l;
  if (!readAmount(r.unitPrice, "단가", &l.unitPrice, problem)) return false;
  if (!readAmount(r.supply, "공급가액", &l.supply, problem)) return false;
  if (!readAmount(r.tax, "세액", &l.tax, problem)) return false;
  const QString quantity = r.quantity.trimmed();
  Money q;
  QString error;
  if (!ParseQuantity(quantity, &q, &error)) {
    // What is wrong, with the quantity named once.
    const int point = int(quantity.indexOf(QLatin1Char('.')));
    if (!isNumberText(quantity))
      *problem = QStringLiteral("수량 \"%1\"은(는) 숫자가 아닙니다.").arg(quantity);
    else if (point >= 0 && RemoveBlanks(quantity.mid(point + 1)).size() > kQuantityDecimals)
      *problem = QStringLiteral("수량 %1은(는) 소수점 아래 %2자리를 넘습니다.").arg(quantity).arg(kQuantityDecimals);
    else
      *problem = QStringLiteral("수량 칸에 다 들어가지 않는 수량입니다. (%1)").arg(quantity);
    return false;
  }
  if (!quantity.isEmpty() && quantity != QStringLiteral("0")) l.quantity = quantity;
  for (auto [value, width, name] :
       {std::tuple{l.unitPrice, kUnitPriceWidth, "단가"}, std::tuple{l.supply, kSupplyWidth, "공급가액"},
        std::tuple{l.tax, kTaxWidth, "세액"}}) {
    if (!AmountFits(value, width)) {
      *problem = notFittingText(QString::fromUtf8(name), PlainWonText(value));
      return false;
    }
  }
  if (hasNonBlank(r.month) || hasNonBlank(r.day)) l.date = r.month + QLatin1Char('/') + r.day;
  l.item = r.item;
  l.standard = r.standard;
  l.remark = r.remark;
  if (withUnit) l.unit = r.unit;
  *keep = hasNonBlank(r.month) || hasNonBlank(r.day) || hasNonBlank(r.item) || hasNonBlank(r.standard) ||
          hasNonBlank(l.unit) || hasNonBlank(r.remark) || !q.isZero() || !l.unitPrice.isZero() || !l.supply.isZero() ||
          !l.tax.isZero();
  *line = l;
  return true;
}

// The supply value is recomputed from quantity and unit price when their
// product is not zero (the tax stays), as a recalculation with recompute does.
bool recomputeSupply(DocumentLine* line, QString* problem) {
  const Money q = line->quantityValue();
  if (q.isZero() || line->unitPrice.isZero()) return true;
  Money s;
  if (!LineSupplyValue(q, line->unitPrice, &s) || !AmountFits(s, kSupplyWidth)) {
    *problem = QStringLiteral("수량과 단가를 곱한 공급가액이 칸에 다 표시할 수 없는 금액입니다.");
    return false;
  }
  line->supply = s;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

DocumentFileFormat DocumentFileFormatOf(const QString& fileName) {
  if (fileName.endsWith(QLatin1Char('5'))) return DocumentFileFormat::Current;
  if (fileName.endsWith(QLatin1Char('T')) || fileName.endsWith(QLatin1Char('t'))) return DocumentFileFormat::V35;
  return DocumentFileFormat::V31;
}

int DocumentFileRecordSize(DocumentFileFormat format) { return layoutOf(format).size; }

bool DocumentFileBytes(const Document& doc, QByteArray* bytes, QString* error) {
  const RecordLayout& layout = layoutOf(DocumentFileFormat::Current);
  const int partnerType = int(doc.partnerType);
  QByteArray out;
  QString reason;
  QString numbering;
  bool ok = packRecord(layout, kPartySlots, partyRecordOf(doc.supplier, doc.date), kSupplierRecord, partnerType,
                       QStringLiteral("공급자"), &out, &reason) &&
            packRecord(layout, kPartySlots, partyRecordOf(doc.receiver, doc.date), kReceiverRecord, partnerType,
                       QStringLiteral("공급받는자"), &out, &reason) &&
            numberingText(doc, &numbering, &reason);
  if (ok) {
    const PaymentSplit& pay = doc.payment();
    const DataRecord data{doc.receipt ? QStringLiteral("A") : QStringLiteral("B"),
                          numbering,
                          PlainWonText(pay.note),
                          PlainWonText(pay.cheque),
                          PlainWonText(pay.cash),
                          PlainWonText(pay.credit),
                          doc.title};
    ok = packRecord(layout, kDataSlots, data, kDataRecord, -1, QStringLiteral("문서"), &out, &reason);
  }
  const int rows =
      doc.page() == DocumentKind::Statement ? Document::LineCountOf(DocumentKind::Statement) : kTaxInvoiceFileRows;
  for (int row = 0; ok && row < rows; ++row) {
    const DocumentLine line = row < doc.lineCount() ? doc.line(row) : DocumentLine();
    ok = packRecord(layout, kLineSlots, lineRecordOf(line, layout.fields[kBusinessType].capacity),
                    kFirstLineRecord + row, -1, QStringLiteral("%1번째 줄").arg(row + 1), &out, &reason);
  }
  if (!ok) {
    if (error) *error = reason;
    return false;
  }
  *bytes = out;
  return true;
}

bool WriteDocumentFile(const QString& path, const Document& doc, QString* error) {
  QByteArray bytes;
  QString reason;
  if (!DocumentFileBytes(doc, &bytes, &reason)) {
    if (error) *error = AtomicWriteFailureText(path, reason);
    return false;
  }
  return WriteFileAtomically(path, bytes, error);
}

bool ReadSlotText(const char* slot, int capacity, const QString& field, QString* text, QString* problem) {
  const int length = static_cast<unsigned char>(slot[0]);
  if (length > capacity) {
    *problem =
        QStringLiteral("%1 칸의 길이 %2바이트가 칸의 크기 %3바이트를 넘습니다.").arg(field).arg(length).arg(capacity);
    return false;
  }
  const QByteArray bytes(slot + 1, length);
  if (!cp949::IsText(bytes)) {
    *problem = QStringLiteral("%1 칸에 글자가 아닌 바이트가 있습니다: \"%2\"").arg(field, cp949::Printable(bytes));
    return false;
  }
  *text = cp949::Decode(bytes);
  return true;
}

bool ReadDocumentFile(const QString& path, const DocumentFileBase& base, OpenedDocumentFile* out, QString* error) {
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFileBytes(path, kMaxFileBytes, &bytes, &reason)) {
    if (error) *error = openFailureText(path, reason);
    return false;
  }
  return ReadDocumentBytes(bytes, path, base, out, error);
}

bool ReadDocumentBytes(const QByteArray& bytes, const QString& fileName, const DocumentFileBase& base,
                       OpenedDocumentFile* out, QString* error) {
  auto fail = [&](const QString& reason) {
    if (error) *error = openFailureText(fileName, reason);
    return false;
  };
  const DocumentFileFormat format = DocumentFileFormatOf(fileName);
  const RecordLayout& layout = layoutOf(format);
  if (bytes.size() < layout.size)
    return fail(
        QStringLiteral("파일 크기 %1바이트가 레코드 하나(%2바이트)보다 작습니다.").arg(bytes.size()).arg(layout.size));
  if (bytes.size() % layout.size != 0)
    return fail(QStringLiteral("파일 크기 %1바이트가 레코드 크기 %2바이트의 배수가 아닙니다.")
                    .arg(bytes.size())
                    .arg(layout.size));
  if (bytes.size() > kMaxFileBytes) return fail(QStringLiteral("파일이 문서 파일로 보기에 너무 큽니다."));

  // Cleared as for a new document: the own company's block, the direction
  // and the marks stay.
  Document doc = base.current ? *base.current : Document();
  const QString ownTelephone = doc.ownBlock().telephone;
  const QString ownEmail = doc.ownBlock().email;
  doc.startNew(base.receiptChoice);
  if (format != DocumentFileFormat::Current) doc.partnerType = PartyType::Business;

  // Tax invoice files written by this program carry their title too; it is
  // read from them as from the statement files.
  const QString extension = fileName.right(3).toUpper();
  const bool readTitle = extension == QStringLiteral("GY5") || extension == QStringLiteral("GNT") ||
                         extension == QStringLiteral("GTY") || extension == QStringLiteral("DY5");

  QString pageDigit = QStringLiteral("0");
  QVector<DocumentLine> kept;
  Money readSupply;
  Money readTax;
  const int count = int(bytes.size() / layout.size);
  for (int i = 0; i < count; ++i) {
    const RecordView record(layout, bytes.constData() + qsizetype(i) * layout.size);
    const qint32 type = record.type();
    QString problem;
    auto recordFail = [&](const QString& what) {
      return fail(QStringLiteral("%1번째 레코드: %2").arg(i + 1).arg(what));
    };
    if (type < kSupplierRecord || type > kMaxRecordType)
      return recordFail(QStringLiteral("레코드 종류 %1은(는) 문서 파일에 없는 종류입니다.").arg(type));

    if (type == kSupplierRecord || type == kReceiverRecord) {
      PartyRecord p;
      if (!record.read(kPartySlots, &p, &problem)) return recordFail(problem);
      PartyBlock& block = type == kSupplierRecord ? doc.supplier : doc.receiver;
      block.number = p.number;
      block.tradeName = p.tradeName;
      block.representative = p.representative;
      block.address = p.address;
      block.businessType = p.businessType;
      block.businessItem = p.businessItem;
      doc.date = p.date;
      if (record.hasPartnerType())
        doc.partnerType = record.partnerType() == 1 ? PartyType::Individual : PartyType::Business;
      // The file's supplier is the own company exactly when the numbers agree.
      if (type == kSupplierRecord)
        doc.direction =
            digitsOf(p.number) == digitsOf(base.ownNumber) ? TradeDirection::Sales : TradeDirection::Purchase;
    } else if (type == kDataRecord) {
      DataRecord d;
      if (!record.read(kDataSlots, &d, &problem)) return recordFail(problem);
      doc.receipt = d.receipt.trimmed() == QStringLiteral("A");
      if (!d.numbering.trimmed().isEmpty()) {
        if (!readNumberingPart(d.numbering.mid(0, 3), "권 번호", &doc.bookNumber, &problem) ||
            !readNumberingPart(d.numbering.mid(3, 3), "호 번호", &doc.issueNumber, &problem))
          return recordFail(problem);
        const QString serial = d.numbering.mid(6, 7);
        doc.serial =
            std::any_of(serial.begin(), serial.end(), [](QChar c) { return c.isDigit(); }) ? serial : QString();
        const QString digit = d.numbering.mid(13, 1);
        if (!digit.isEmpty()) pageDigit = digit;
      }
      PaymentSplit pay;
      if (!readAmount(d.note, "어음", &pay.note, &problem) || !readAmount(d.cheque, "수표", &pay.cheque, &problem) ||
          !readAmount(d.cash, "현금", &pay.cash, &problem) ||
          !readAmount(d.credit, "외상미수금", &pay.credit, &problem))
        return recordFail(problem);
      for (PaymentSplit::Part part :
           {PaymentSplit::Cash, PaymentSplit::Cheque, PaymentSplit::Note, PaymentSplit::Credit})
        if (!AmountFits(pay[part], kTotalWidth))
          return recordFail(notFittingText(QStringLiteral("결제 금액"), PlainWonText(pay[part])));
      doc.setPaymentSplit(pay);
      if (readTitle) doc.title = d.title;
    } else {
      LineRecord l;
      if (!record.read(kLineSlots, &l, &problem)) return recordFail(problem);
      DocumentLine line;
      bool keep = false;
      if (!lineOf(l, format == DocumentFileFormat::Current, &line, &keep, &problem)) return recordFail(problem);
      readSupply += line.supply;
      readTax += line.tax;
      if (keep) kept.append(line);
    }
  }

  // A statement opened on the tax invoice page, or more lines than its grid
  // has, shows as one summary line with the totals of the lines read.
  const int rows = doc.lineCount();
  const bool summary =
      doc.page() != DocumentKind::Statement && (pageDigit != QStringLiteral("0") || kept.size() > rows);
  if (summary) {
    DocumentLine s;
    s.date = monthSlashDay(doc.date);
    s.item = doc.title + QStringLiteral("외");
    s.supply = readSupply;
    s.tax = readTax;
    doc.setLine(0, s);
  } else {
    if (kept.size() > rows)
      return fail(QStringLiteral("품목 %1줄은 거래명세서 %2줄에 다 들어가지 않습니다.").arg(kept.size()).arg(rows));
    for (int row = 0; row < kept.size(); ++row) {
      DocumentLine line = kept.at(row);
      QString problem;
      if (!recomputeSupply(&line, &problem)) return fail(QStringLiteral("%1번째 품목: %2").arg(row + 1).arg(problem));
      doc.setLine(row, line);
    }
  }

  // Only a sales receiver can be an individual. The telephone and e-mail are
  // not in the file: the own company keeps its own, the partner has none.
  if (doc.direction == TradeDirection::Purchase) doc.partnerType = PartyType::Business;
  doc.ownBlock().telephone = ownTelephone;
  doc.ownBlock().email = ownEmail;
  doc.partnerBlock().telephone.clear();
  doc.partnerBlock().email.clear();

  doc.recalculate(false);
  const QString problem = doc.amountProblem();
  if (!problem.isEmpty()) return fail(problem);
  doc.documentChanged = false;

  out->document = doc;
  out->fileName = FileNameAfterOpening(fileName, doc.page());
  return true;
}

bool LoadDocumentFile(const QString& path, DocumentKind page, OpenedDocumentFile* out, QString* error) {
  Document current(page);
  current.ownBlock() = OwnCompanyBlock();
  current.receipt = cfg::Read(cfg::rBtn, true);
  current.electronicIssue = cfg::Read(cfg::etax, true);
  const DocumentFileBase base{&current, current.receipt, cfg::Read(cfg::fSaNo, cfg::defaults::kSaNo)};
  return ReadDocumentFile(path, base, out, error);
}

bool DocumentFilePageOf(const QString& fileName, DocumentKind* page) {
  const QString extension = fileName.right(4).toUpper();
  for (const char* e : {".DY5", ".DNT", ".DTY", ".GY5", ".GNT", ".GTY"}) {
    if (extension != QLatin1String(e)) continue;
    *page = e[1] == 'G' ? DocumentKind::Statement : DocumentKind::TaxInvoice;
    return true;
  }
  return false;
}

QString FileNameAfterOpening(const QString& fileName, DocumentKind page) {
  const DocumentKind pageKind = page == DocumentKind::Statement ? DocumentKind::Statement : DocumentKind::TaxInvoice;
  DocumentKind fileKind;
  const bool known = DocumentFilePageOf(fileName, &fileKind);
  if (DocumentFileFormatOf(fileName) == DocumentFileFormat::Current)
    return known && fileKind != pageKind ? kUntitledFileName : fileName;
  if (known && fileKind == pageKind)
    return fileName.left(fileName.size() - 3) +
           (pageKind == DocumentKind::TaxInvoice ? QStringLiteral("DY5") : QStringLiteral("GY5"));
  return kUntitledFileName;
}

QString DocumentFileTitle(DocumentKind page, const QString& fileName) {
  // The path as it is on disk: names differ by case on this file system.
  QString name = fileName;
  name.replace(QLatin1Char('\\'), QChar(0xFF3C));
  return QStringLiteral("     ") +
         (page == DocumentKind::Statement ? QStringLiteral("거래명세서발행 ") : QStringLiteral("세금계산서발행 ")) +
         name;
}
