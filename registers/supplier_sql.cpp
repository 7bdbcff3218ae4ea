/*
 * Turns PUSER rows into dialog input and dialog input into SQL parameters, and stores a supplier
 * in one RunWrite pass that numbers new ones inside the write. It also manages the seal picture
 * files in the program folder. Those files get sanitised names, with a fallback to names written
 * the older way. Stored bytes are converted to BMP when needed, written atomically, and compared
 * pixel by pixel with the stored seal.
 */
#include "registers/supplier_sql.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "common/format.h"
#include "common/program_folder.h"
#include "store/write_discipline.h"

namespace {
// Cuts by bytes in code page 949, where a Hangul syllable takes two bytes, so a column width in
// bytes holds fewer Korean characters.
QString cut(const QString& text, int bytes) { return cp949::CutToBytes(text, bytes); }
}  // namespace

SupplierInput SupplierOfRow(const Dataset& row) {
  SupplierInput s;
  s.hcd = row.value(QStringLiteral("HCD")).toInt();
  s.sangho = row.text(QStringLiteral("SANGHO"));
  s.name = row.text(QStringLiteral("MNAME"));
  s.tel = PhoneToDashed(row.text(QStringLiteral("MTEL"))).trimmed();
  s.email = row.text(QStringLiteral("EMAIL"));
  s.bsno = row.text(QStringLiteral("BSNO"));
  s.uptea = row.text(QStringLiteral("UPTEA"));
  s.upjog = row.text(QStringLiteral("UPJOG"));
  s.addr = row.text(QStringLiteral("ADDR"));
  // Any DJUSER value other than exactly 1 reads as no seal.
  s.useSeal = row.value(QStringLiteral("DJUSER")).toInt() == 1;
  s.seal = row.bytes(QStringLiteral("DJIMG"));
  return s;
}

QString SupplierRefusal(const SupplierInput& in) {
  return cp949::Refusal({{QStringLiteral("상호"), in.sangho},
                         {QStringLiteral("대표"), in.name},
                         {QStringLiteral("전화번호"), in.tel},
                         {QStringLiteral("E-mail"), in.email},
                         {QStringLiteral("사업자No"), in.bsno},
                         {QStringLiteral("업태"), in.uptea},
                         {QStringLiteral("업종"), in.upjog},
                         {QStringLiteral("주소"), in.addr}});
}

SqlParams SupplierParams(const SupplierInput& in) {
  SqlParams p;
  QString bsno = in.bsno;
  // Spaces are removed before the 12-character cut, so "123 - 45 - 67890" becomes "123-45-67890",
  // which fits exactly.
  bsno.remove(QLatin1Char(' '));
  p.insert(QStringLiteral("HCD"), in.hcd);
  p.insert(QStringLiteral("SANGHO"), cut(in.sangho, puser::kSangho));
  p.insert(QStringLiteral("MNAME"), cut(in.name, puser::kName));
  p.insert(QStringLiteral("MTEL"), cut(PhoneToBracketed(4, in.tel), puser::kTel));
  p.insert(QStringLiteral("EMAIL"), cut(in.email, puser::kEmail));
  p.insert(QStringLiteral("UPTEA"), cut(in.uptea, puser::kUptea));
  p.insert(QStringLiteral("UPJOG"), cut(in.upjog, puser::kUpjog));
  p.insert(QStringLiteral("BSNO"), cut(bsno.left(12), puser::kBsno));
  p.insert(QStringLiteral("ADDR"), cut(in.addr, puser::kAddr));
  // A seal box that is unchecked, or checked with no picture, stores 0 and NULL, so an update
  // removes any stored picture.
  const bool seal = in.useSeal && !in.seal.isEmpty();
  p.insert(QStringLiteral("DJUSER"), seal ? 1 : 0);
  p.insert(QStringLiteral("DJIMG"), seal ? QVariant(in.seal) : QVariant());
  return p;
}

QString SupplierInsertSql() {
  return QStringLiteral(
      "insert into PUSER\n(HCD,SANGHO,MNAME,MTEL,UPTEA,UPJOG,\nBSNO,ADDR,DJUSER,DJIMG,EMAIL) Values\n"
      "(:HCD,:SANGHO,:MNAME,:MTEL,:UPTEA,\n:UPJOG,:BSNO,:ADDR,:DJUSER,:DJIMG,:EMAIL)");
}

QString SupplierUpdateSql() {
  return QStringLiteral(
      "Update PUSER Set\nSANGHO=:SANGHO,\nMNAME=:MNAME,\nMTEL=:MTEL,\nEMAIL=:EMAIL,\nUPTEA=:UPTEA,\nUPJOG=:UPJOG,\n"
      "BSNO=:BSNO,\nADDR=:ADDR,\nDJIMG=:DJIMG,\nDJUSER=:DJUSER\nWhere HCD=:HCD");
}

// Each statement takes only :HCD and they run in this order: supplier first, then partners,
// documents and lines.
QStringList SupplierDeleteSqls() {
  return {QStringLiteral("Delete from PUSER where\nHCD=:HCD"), QStringLiteral("Delete from CUSTOMER where\nHCD=:HCD"),
          QStringLiteral("Delete from DUTYFLST where\nHCD=:HCD"),
          QStringLiteral("Delete from DutySlst  where\nHCD=:HCD")};
}

int NextSupplierHcd(Database& db) { return NextNumber(db, NumberedKey::SupplierHcd); }

// When adding, the number is taken inside the same write that inserts, so the two cannot drift
// apart. With a largest HCD of 3 the new supplier becomes 4. *hcd is left untouched when the write
// fails.
WriteResult StoreSupplier(const SupplierInput& in, bool adding, int* hcd) {
  int number = in.hcd;
  const WriteResult result = RunWrite(adding ? WriteKind::Save : WriteKind::Update, [&](Database& db) {
    SupplierInput row = in;
    if (adding) row.hcd = NextSupplierHcd(db);
    db.execute(adding ? SupplierInsertSql() : SupplierUpdateSql(), SupplierParams(row));
    number = row.hcd;
  });
  if (result.ok() && hcd) *hcd = number;
  return result;
}

namespace {
// Only trailing spaces are removed; leading ones stay part of the file name.
QString TrimmedTradeName(const QString& sangho) {
  QString name = sangho;
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name;
}
}  // namespace

QString SealFileName(const QString& sangho) {
  QString name = TrimmedTradeName(sangho);
  for (QChar& ch : name) {
    // Characters below 0x20 and the nine listed ones become "_", so "A/B" gives "A_B.bmp".
    if (ch.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(ch)) ch = QLatin1Char('_');
  }
  return ProgramPath(name + QStringLiteral(".bmp"));
}

QString SealFileToRead(const QString& sangho) {
  const QString file = SealFileName(sangho);
  if (QFileInfo::exists(file)) return file;
  // Earlier versions named the file after the trade name as it is; a name
  // with "/" could never be written, any other one may still be there.
  const QString name = TrimmedTradeName(sangho);
  // Checks for "/" and for a NUL character, which an older-style name could not contain as a file.
  if (!name.contains(QLatin1Char('/')) && !name.contains(QChar())) {
    const QString old = ProgramPath(name + QStringLiteral(".bmp"));
    // isFile skips a directory that happens to carry the name.
    if (QFileInfo(old).isFile()) return old;
  }
  return file;
}

bool IsPictureData(const QByteArray& bytes) {
  if (bytes.isEmpty()) return false;
  QImage image;
  return image.loadFromData(bytes) && !image.isNull();
}

QByteArray SealBitmap(const QByteArray& bytes) {
  QImage image;
  if (bytes.isEmpty() || !image.loadFromData(bytes) || image.isNull()) return {};
  // The probe reads a copy, because QBuffer needs a modifiable array and the bytes must stay as
  // given.
  QByteArray probed = bytes;
  QBuffer probe(&probed);
  probe.open(QIODevice::ReadOnly);
  // A bitmap is returned byte for byte; any other readable picture is re-encoded as BMP, and an
  // empty result means the save failed.
  if (QImageReader(&probe).format() == "bmp") return bytes;
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) return {};
  return out;
}

bool WriteSealFile(const QByteArray& stored, const QString& path, QString* error) {
  const QByteArray out = SealBitmap(stored);
  if (out.isEmpty()) {
    if (error) *error = kNotAPicture;
    return false;
  }
  // Written atomically, so a failed write leaves any existing seal file as it was.
  return WriteFileAtomically(path, out, error);
}

bool WriteSealPicture(const QImage& image, const QString& path, QString* error) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // A null image is refused before saving, with the same message as unreadable bytes.
  if (image.isNull() || !image.save(&buffer, "BMP")) {
    if (error) *error = kNotAPicture;
    return false;
  }
  return WriteFileAtomically(path, out, error);
}

bool SealFileMatches(const QString& path, const QByteArray& stored) {
  QImage onDisk(path);
  QImage inStore;
  if (onDisk.isNull() || !inStore.loadFromData(stored) || inStore.isNull()) return false;
  // Both pictures are compared at ARGB32, so the same pixels held as BMP on disk and PNG in the
  // store still match. If either fails to load, the result is false.
  return onDisk.convertToFormat(QImage::Format_ARGB32) == inStore.convertToFormat(QImage::Format_ARGB32);
}

bool SealFileForEditing(const SupplierInput& stored, QString* file, QString* error) {
  // Cleared first, so *file is empty on every path that returns false or finds no seal.
  file->clear();
  if (stored.seal.isEmpty()) return true;
  QString path = SealFileToRead(stored.sangho);
  // A missing or differing file is rewritten under SealFileName, never under the older-style name,
  // so the dialog afterwards edits the new-style file.
  if (!QFileInfo::exists(path) || !SealFileMatches(path, stored.seal)) {
    path = SealFileName(stored.sangho);
    if (!WriteSealFile(stored.seal, path, error)) return false;
  }
  *file = path;
  return true;
}
