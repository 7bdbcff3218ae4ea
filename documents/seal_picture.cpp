/*
 * Turns the supplier's stored seal into the picture the worksheets place. PrepareSealPicture reads
 * one supplier's PUSER row, writes whether the seal is used to the settings, and saves the seal as
 * a BMP in the program folder. SealPictureForWorkbook later reads that flag and file back and
 * returns them as PNG bytes. The two share only the settings flag and the BMP file, so preparation
 * must run before the picture is read.
 */
#include "documents/seal_picture.h"

#include <QBuffer>
#include <QImage>

#include "common/atomic_file.h"
#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "store/dataset.h"

Outcome PrepareSealPicture(Database& books, int hcd) {
  Dataset seal(QStringLiteral("qSeal"), &books);
  Dataset* q = &seal;
  q->setSql(QStringLiteral("SELECT DJIMG, DJUSER FROM PUSER Where HCD=:HCD"));
  q->setParam(QStringLiteral("HCD"), hcd);
  QString error;
  if (!q->tryOpen(&error)) return Outcome::Refused(DatabaseErrorNotice(error));
  // An empty result, meaning no such supplier, counts as not using a seal, so the flag is written
  // false and nothing is decoded.
  const bool uses = !q->isEmpty() && q->integer(QStringLiteral("DJUSER")) == 1;
  const QByteArray stored = uses ? q->bytes(QStringLiteral("DJIMG")) : QByteArray();
  q->close();
  cfg::Write(cfg::djnousr, uses);
  if (!uses) return Outcome::Done();
  QImage image;
  if (!image.loadFromData(stored) || image.isNull())
    return Outcome::Refused(
        QStringLiteral("사용업체의 도장 그림을 읽을 수 없습니다. 사용업체등록에서 도장 그림을 다시 넣어 주세요."));
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  // A picture that cannot be written leaves an older file in place, as
  // before; the worksheet then shows that one.
  if (image.save(&buffer, "BMP")) WriteFileAtomically(ProgramPath(QStringLiteral("dojang.bmp")), bmp);
  return Outcome::Done();
}

QByteArray SealPictureForWorkbook() {
  if (!cfg::Read(cfg::djnousr)) return {};
  const QImage image(ProgramPath(QStringLiteral("dojang.bmp")));
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return png;
}
