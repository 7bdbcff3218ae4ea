#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "common/money.h"

// The quotation (견적서) written on the quotation page of the document
// editor, with its arithmetic. A quotation is never stored in the database:
// it lives in the editor, in quotation files (documents/quotation_file.h) and
// on the printed quotation (printing/quotation_form.h), which all read this
// one structure. Window-free: the editor binds its fields and grid cells to
// it and shows what recalculate() reports.
//
// The amount of a row is always derived: quantity × unit price cut toward
// zero to a whole won (no nudge, unlike the tax invoice lines). A quantity
// that is not a number, or an amount or total the amount cells cannot show
// whole, is reported by recalculate() in Korean and counts as 0 won; a
// quotation with such a row is not written to a file.

inline constexpr int kQuotationRows = 20;
// Memo lines a quotation file keeps; later lines are not saved.
inline constexpr int kQuotationMemoLines = 7;

// Widths of the grid's amount texts (FormatNumberText type 1 shows width - 3
// characters).
inline constexpr int kQuotationPriceWidth = 15;
inline constexpr int kQuotationAmountWidth = 16;

struct QuotationLine {
  QString item;                  // 품명
  QString standard;              // 규격
  QString unit;                  // 단위
  QString quantity = QString();  // 수량 as typed; commas and blanks are ignored, empty reads 0
  Money unitPrice;               // 단가, whole won
  Money amount;                  // 공급가액 = quantity × unit price, cut to whole won
  QString remark;                // 비고

  // Nothing typed: no text and quantity and price zero.
  bool isBlank() const;
  bool operator==(const QuotationLine&) const = default;
};

struct Quotation {
  QString customer;      // 제출처 (the customer's trade name)
  QString telephone;     // 전화
  QString contact;       // 담당자
  QString address;       // 주소
  QString quoteDate;     // 견적일자 "yyyy.mm.dd"
  QString deliveryDate;  // 납품일자 "yyyy.mm.dd"
  QStringList memo;      // the memo's lines
  std::array<QuotationLine, kQuotationRows> lines;
  Money total;  // sum of the 20 amounts

  // A new quotation: everything empty, both dates the given day.
  static Quotation New(const QDate& today);

  // Every row's amount from its quantity and price, then the total. Empty
  // when every row could be worked out; otherwise the first problem in
  // Korean (the row's amount then counts as 0).
  QString recalculate();

  // Deletes the row: the rows below move up, an empty row comes last; the
  // total is recalculated.
  void deleteRow(int row);

  // The amount line MsgLabel of the total.
  QString amountLine() const;

  bool operator==(const Quotation&) const = default;
};

// The value of a typed quantity: commas and blanks ignored, empty reads 0.
// False for a text that is not a number.
bool QuotationQuantityValue(const QString& typed, Money* value);

// " 一金 : " + the total in words + "整  ( " + the total as currency text of
// width 16 + " )".
QString QuotationAmountLine(const Money& total);

// The quantity as the grid shows it after opening a file: plain decimal
// text, "0" for zero.
QString QuotationQuantityText(const Money& quantity);

// A row as the editor's grid shows it: the number right-aligned in two
// characters (" 1" ... "20"), the quantity as typed ("0" when nothing is),
// unit price and amount as whole won with thousands separators. What the
// worksheet writes of a row.
struct QuotationRowTexts {
  QString number, item, standard, unit, quantity, price, amount, remark;
};
QuotationRowTexts QuotationGridRow(const Quotation& quotation, int row);

// The representative's name spread over the quotation's supplier block:
// blanks removed, then by its code page 949 bytes (two a Hangul syllable) a
// name of 4 bytes becomes its two halves 7 blanks apart, of 6 bytes its
// thirds 4 blanks apart, of 8 bytes its quarters 2 blanks apart. Any other
// length, or a name whose pieces would cut a character, stays as it is.
QString SpacedRepresentativeName(const QString& name);
