#pragma once
#include <QByteArray>
#include <QString>

#include "common/regular_file.h"
#include "documents/document.h"

// Document files: a tax invoice or transaction statement saved to a file of
// its own and opened again, without the database. The editor writes the
// current format (".Dy5" from the tax invoice page, ".Gy5" from the statement
// page) and reads it and the two older formats (".Dnt"/".Gnt" and
// ".Dty"/".Gty"). Every format is a sequence of fixed-size records without
// header or trailer: the supplier block, the receiver block, the document
// data, then one record per grid row. The record layouts are tables in
// document_file.cpp, read by one generic packer and one generic reader.
//
// Opening never fills a document partly: the file is read onto a fresh copy
// of the editor's document, and a file that cannot be read, is not a whole
// number of records, has a record type out of range, a text longer than its
// slot or holding bytes that are not text (not code page 949, or NUL), a
// number field that is not a number or amounts the document cannot show is
// refused with a Korean text naming the file and what is wrong.
// Saving goes through WriteFileAtomically; a refused or failed save leaves the
// file that was there as it was.

enum class DocumentFileFormat {
  Current,  // ".Dy5" / ".Gy5", 228-byte records
  V35,      // ".Dnt" / ".Gnt" (V3.5~5.5), 220-byte records
  V31,      // ".Dty" / ".Gty" (V3.1), 156-byte records
};

// The reader a file name calls for, by its last character: "5" the current
// format, "T" or "t" V3.5~5.5, anything else V3.1.
DocumentFileFormat DocumentFileFormatOf(const QString& fileName);

// Bytes of one record of the format.
int DocumentFileRecordSize(DocumentFileFormat format);

// CurrentFileName of a document that has no file.
inline const QString kUntitledFileName = QStringLiteral("이름없음");

// ---- writing ---------------------------------------------------------------

// The current format of the document: supplier, receiver, document data, then
// one record per grid row of the document's page (tax invoice: rows 1 to 5,
// the fifth always empty, 8 records; statement: rows 1 to 30, 33 records).
// Texts are cut to their slots at a character boundary; numbers are never
// cut. False with a Korean reason in *error for a document that cannot be
// written whole (a number wider than its slot, a character that code page 949
// cannot hold).
bool DocumentFileBytes(const Document& doc, QByteArray* bytes, QString* error);

// Writes the current format to path atomically. False with a Korean text
// naming the file and the reason; the file that was there is then unchanged.
bool WriteDocumentFile(const QString& path, const Document& doc, QString* error);

// ---- reading -----------------------------------------------------------------

// What opening a file gives the editor.
struct OpenedDocumentFile {
  Document document;
  // CurrentFileName after opening: the file's name, the name with its
  // extension made the current format of the page's kind ("a.dnt" opened on
  // the tax invoice page becomes "a.DY5"), or kUntitledFileName for a file of
  // the other kind, so that a later save writes the page's own format.
  QString fileName;
};

// The editor's state that opening starts from.
struct DocumentFileBase {
  // The editor's document: the page, the own company's block, the direction
  // and the two marks carry over; the rest is cleared as for a new document.
  const Document* current = nullptr;
  bool receiptChoice = true;  // 영수/청구 of a new document (setting "rBtn")
  QString ownNumber;          // the own company's business number ("fSaNo")
};

// Reads the file at path. False with a Korean text naming the file and what is
// wrong; *out is then untouched.
bool ReadDocumentFile(const QString& path, const DocumentFileBase& base, OpenedDocumentFile* out, QString* error);

// One text slot of a record being read (document and quotation files): the
// length byte at slot[0], then the text. False with the reason, naming the
// field, for a length beyond the slot's capacity, or for bytes that are not
// text of the code page or hold a NUL byte (shown as \xNN).
bool ReadSlotText(const char* slot, int capacity, const QString& field, QString* text, QString* problem);

// The same on bytes already read; fileName chooses the reader and the title
// rule and names the file in the error text.
bool ReadDocumentBytes(const QByteArray& bytes, const QString& fileName, const DocumentFileBase& base,
                       OpenedDocumentFile* out, QString* error);

// The file opened in a new editor of the page, without a window: for batch
// prints and other readers. The own company comes from the settings file,
// 영수/청구 from "rBtn", the direction by "fSaNo", as in the editor.
bool LoadDocumentFile(const QString& path, DocumentKind page, OpenedDocumentFile* out, QString* error);

// The page a file's extension belongs to: ".Dy5", ".Dnt", ".Dty" the tax
// invoice page, ".Gy5", ".Gnt", ".Gty" the statement page (any case); false
// for any other name.
bool DocumentFilePageOf(const QString& fileName, DocumentKind* page);

// CurrentFileName after opening fileName on the page (see OpenedDocumentFile).
QString FileNameAfterOpening(const QString& fileName, DocumentKind page);

// The title strip after opening or saving: five blanks, "세금계산서발행 " or
// "거래명세서발행 ", and the file name as it is on disk with every "\" shown as
// the full-width "＼".
QString DocumentFileTitle(DocumentKind page, const QString& fileName);
