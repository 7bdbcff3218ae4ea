#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

#include "documents/quotation.h"

// Quotation files (".Prc"): the quotation of the editor's quotation page in a
// file of its own. A file is a sequence of 171-byte records without header or
// trailer: the customer (type 1), the contact (2), the two dates (3), the
// address (4), one memo line each (5) and one grid row each (6). Texts are a
// length byte and code page 949 bytes in a slot of fixed capacity, integers
// little-endian, as in the document files. The writer always writes types 1
// to 4, seven memo records and twenty row records: 31 records, 5,301 bytes.
// The record layout and what each record type keeps in it are tables in
// quotation_file.cpp.
//
// Opening never fills a quotation partly: the file is read onto a new
// quotation and handed over whole, and a file that cannot be read, is empty
// or not a whole number of records, has a record type out of range, a text
// longer than its slot or holding bytes that are not text (not code page 949,
// or NUL), more than twenty rows, or rows whose quantity, unit price or
// amount the grid cannot show is refused with a Korean text naming the file,
// the record and what is wrong. Saving goes through WriteFileAtomically.

inline const QString kQuotationFileFilter = QStringLiteral("Norvane견적파일|*.Prc");
inline const QString kQuotationFileExtension = QStringLiteral("*.Prc");

inline constexpr int kQuotationRecordSize = 171;
inline constexpr int kQuotationFileRecords = 4 + kQuotationMemoLines + kQuotationRows;

// The 31 records of the quotation. Texts are cut to what the file keeps of
// them at a character boundary (item 30 bytes, 규격 (standard) 20, unit 4,
// remark 15, the others their slot). False with a Korean reason for a
// quotation that cannot be written whole (a quantity that is not a number, a
// character that code page 949 cannot hold).
bool QuotationFileBytes(const Quotation& quotation, QByteArray* bytes, QString* error);

// Writes the file atomically. False with a Korean text naming the file and
// the reason; the file that was there is then unchanged.
bool WriteQuotationFile(const QString& path, const Quotation& quotation, QString* error);

// Reads a quotation from bytes; fileName names the file in the error text;
// today gives the dates of a file that has no date record. The quotation read
// is recalculated. False with a Korean text; *out is then untouched.
bool ReadQuotationBytes(const QByteArray& bytes, const QString& fileName, const QDate& today, Quotation* out,
                        QString* error);

// The same from a file (regular files only, of sane size).
bool ReadQuotationFile(const QString& path, const QDate& today, Quotation* out, QString* error);

// True for a name ending in ".Prc" (any case).
bool IsQuotationFileName(const QString& fileName);

// The title strip after opening or saving: five blanks, "견적서작성  " and the
// file name as it is on disk with every "\" shown as the full-width "＼".
QString QuotationFileTitle(const QString& fileName);

// The title strip of an untitled quotation: five blanks + "견적서작성".
QString QuotationNewTitle();
