#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "store/column_widths.h"
#include "store/dataset.h"
#include "store/fb_database.h"
#include "store/write_discipline.h"

// Statements and rules of the supplier register (table PUSER) and the seal
// image, kept apart from the windows.

namespace puser {
// The most suppliers the register keeps.
inline constexpr int kMaxSuppliers = 5;
}  // namespace puser

struct SupplierInput {
  int hcd = 0;
  QString sangho;
  QString name;
  QString tel;  // as typed
  QString email;
  QString bsno;  // as typed
  QString uptea;
  QString upjog;
  QString addr;
  bool useSeal = false;
  QByteArray seal;  // the picture file's bytes; empty when none
};

// The current row of a PUSER dataset as the supplier dialog edits it: the
// telephone in its dashed form, useSeal from DJUSER 1, seal the stored DJIMG.
SupplierInput SupplierOfRow(const Dataset& row);

// The refusal (a Korean text naming the box and the character) of a supplier
// whose texts hold a character code page 949 cannot hold; empty when it can
// be stored.
QString SupplierRefusal(const SupplierInput& in);

// Stored values: cut to column widths, bracketed telephone, number without
// spaces (12 characters); DJUSER 1 and DJIMG the bytes only when the seal is
// used and a picture is given, else 0 and NULL.
SqlParams SupplierParams(const SupplierInput& in);
QString SupplierInsertSql();
QString SupplierUpdateSql();
inline const QString kSealRemoveSql = QStringLiteral("Update PUSER Set\nDJIMG=:DJIMG,\nDJUSER=:DJUSER\nWhere HCD=:HCD");
// The four deletions of a supplier, its partners, documents and lines
// (parameter :HCD); shared partners (HCD 0) stay.
QStringList SupplierDeleteSqls();

// Largest HCD + 1 (1 for an empty table).
int NextSupplierHcd(Database& db);

// Stores the dialog's supplier in one write: a new one (adding) numbered
// inside that write (as StorePartner), else the supplier in.hcd updated. The
// stored number goes to *hcd when the write succeeds.
WriteResult StoreSupplier(const SupplierInput& in, bool adding, int* hcd);

// The add button shows while fewer than five suppliers exist, the delete
// button while more than one.
inline bool CanAddSupplier(int count) { return count < puser::kMaxSuppliers; }
inline bool CanDeleteSupplier(int count) { return count > 1; }

// The seal file of a supplier in the program folder: the trade name without
// trailing spaces + ".bmp", each character a file name cannot hold
// (/ \ : * ? " < > | and control characters) replaced by "_".
QString SealFileName(const QString& sangho);
// The seal file to read: SealFileName when it exists, else a file still named
// after the trade name as it is (as earlier versions wrote it), else
// SealFileName.
QString SealFileToRead(const QString& sangho);
// True when the bytes hold a picture Qt can read.
bool IsPictureData(const QByteArray& bytes);
// The picture as a bitmap (BMP), as PUSER.DJIMG and the seal files keep it:
// the bytes unchanged when they already are one, a PNG or JPEG converted.
// Empty when the bytes hold no picture.
QByteArray SealBitmap(const QByteArray& bytes);
// Writes the stored seal to path as a bitmap file (the bytes unchanged when
// they already are one). False, with *error (when given) set to the Korean
// reason, when they are no picture or the file cannot be written; the old
// file then stays as it was.
bool WriteSealFile(const QByteArray& stored, const QString& path, QString* error = nullptr);
// The same for a picture in memory (one taken from the clipboard).
bool WriteSealPicture(const QImage& image, const QString& path, QString* error = nullptr);
// True when the file at path shows the same picture as the stored bytes.
bool SealFileMatches(const QString& path, const QByteArray& stored);
// The seal file the dialog edits for a stored supplier: empty when no seal
// is stored; else the file in the program folder, made again from the
// stored seal when it is missing or still shows an older one (saving would
// otherwise read the old picture back). False with *error (the Korean
// reason) when it cannot be made: the dialog would then store no seal or an
// older one.
bool SealFileForEditing(const SupplierInput& stored, QString* file, QString* error);

// Texts.
inline const QString kNoSupplierName = QStringLiteral("상호명이 입력되지 않았습니다.");
inline const QString kNotAPicture =
    QStringLiteral("선택한 도장 파일은 그림 파일이 아닙니다.\n도장 그림(bmp, png, jpg)을 다시 선택해 주세요.");
// The seal file dialog's filters: the picture types the register reads,
// each extension in lower and upper case (names on Linux are case-sensitive).
inline const QStringList kSealFileFilters{
    QStringLiteral("그림 파일 (*.bmp *.png *.jpg *.jpeg *.BMP *.PNG *.JPG *.JPEG)"),
    QStringLiteral("BMP (*.bmp *.BMP)"), QStringLiteral("PNG (*.png *.PNG)"),
    QStringLiteral("JPEG (*.jpg *.jpeg *.JPG *.JPEG)")};
inline const QString kNoClipboardPicture = QStringLiteral("클립보드에 도장 그림이 없습니다.");
