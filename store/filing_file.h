#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "store/partner_summary.h"

// The summary-table filing file (합계표 전자신고 파일): the partner summary
// tables of one quarter or half-year in the fixed-width records the national
// tax service's electronic filing reads byte by byte. Window-free: the
// filing page of the options dialog and the command line's --filing-file
// both build the file here from the summary figures (as the summary window
// shows them, the resident-number row as typed) and the submitter's data.
//
// The file is code page 949 text, one record a line, every line ended by
// CR LF. The records and their fields are tables in filing_file.cpp that read
// like the tax service's record tables (position, width, kind, cut); one
// generic field writer handles the kinds:
//
//   N(w)     plain decimal digits, padded on the left with "0"
//   S(w)     a signed whole-won amount: a negative one loses its minus sign
//            and its last digit becomes a sign letter (NegativeOverpunch:
//            "}" for 0, "J" … "R" for 1 … 9), then padded on the left with "0"
//   X(w, c)  a text: its first c bytes, trimmed, padded on the right with
//            blanks to w. A cut never ends in half of a double-byte
//            character: where c bytes would split a syllable the cut comes
//            one byte earlier and the field gets one blank more
//   D        a "yyyy.mm.dd" date as yymmdd
//   B        the submitter's business number without "-": ten digits
//
// Records, in this order: "7" the submitter (161 bytes); "3" the sales
// totals (140 bytes), only when there are sales documents; "4" the purchase
// totals (54 bytes), only when there are purchase documents; then one "1"
// (142 bytes) per sales partner and one "2" (142 bytes) per purchase
// partner, in summary order, each direction numbered from 0001.
// Resident-number sales have no partner records.
//
// Refused, with a Korean reason naming the record and the field, and nothing
// written: a value longer than its field (the file's positions would shift),
// a number field holding anything but digits, a date that is no date, a
// submitter number that is not ten digits, a text the code page cannot hold.
// Control characters in a text are written as blanks, so a record is always
// one line.

// The kinds of a field.
enum class FilingFieldKind { N, S, X, D, B };

// One field's bytes: exactly width bytes. cut is the X field's c (ignored
// for the other kinds). False with the reason (what is wrong with the
// value) when the value does not fit its field.
bool FilingFieldBytes(FilingFieldKind kind, int width, int cut, const QString& value, QByteArray* out, QString* reason);

// The submitter's data as the filing page shows it.
struct FilingSubmitter {
  QString number;          // 사업자등록번호 as in the number box, "123-45-67890"
  QString tradeName;       // 상호
  QString representative;  // 대표자
  QString address;         // 주소
  QString businessType;    // 업태
  QString businessItem;    // 종목
  QString writtenOn;       // 작성일자 "yyyy.mm.dd"
};

// What the file is made from.
struct FilingInput {
  FilingSubmitter submitter;
  // The summary as it stands: the partner rows (sales first, then
  // purchases), the business-number, resident-number and purchase figures.
  SummaryFigures figures;
  int liquorWholesale = 0;  // the position of the wholesale choice, 0 … 7
  int liquorRetail = 0;     // the position of the retail choice, 0 … 7
};

// The liquor kinds a filer chooses from; the code written is the position.
QStringList LiquorWholesaleKinds();  // "해당사항없음", "종합주류도매", …
QStringList LiquorRetailKinds();     // "해당사항없음", "유흥음식점", …

// The submitter's number with every "-" removed and blanks trimmed.
QString FilingNumberDigits(const QString& numberBoxText);

// The file name proposed for a submitter number: "K" + the digits without
// their last three + "." + the last three ("123-45-67890" → "K1234567.890").
// Empty when the number is not ten digits.
QString FilingFileName(const QString& numberBoxText);

// The records of the file. False with a Korean reason (the record, the field
// and what is wrong) when a value does not fit; *out is then unchanged.
bool FilingFileBytes(const FilingInput& input, QByteArray* out, QString* error);

// True when the bytes begin as a filing file does: the submitter record "7"
// (its ten-digit number, 161 bytes in all) as the first line, ended by CR LF.
// The command line writes over no other file in its place.
bool IsFilingFileStart(const QByteArray& head);
inline constexpr int kFilingSubmitterRecordBytes = 161;

// Builds the file and writes it through the atomic writer: complete, or not
// at all (an old file of that name stays as it was). False with a Korean
// reason naming the path and the system's reason, or the refused value.
bool WriteFilingFile(const QString& path, const FilingInput& input, QString* error);
