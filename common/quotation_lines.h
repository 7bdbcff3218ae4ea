#pragma once
#include <QString>

class IniDocument;

// The quotation's two supplier lines under the supplier's name ([견적서]
// Texta above, Textb below; 45 bytes each), as the print page sht5, the
// quotation print and the quotation worksheet read them.
//
// Until the user writes lines of their own they are made from the current
// supplier's identity in [등록]: the registration number with the business
// type and item above ("등록번호 : 123-45-67890  도소매 / 사무용품"), the
// address with the telephone below ("서울 중구 세종대로 1  TEL 02-123-4567").
// A line a settings file still holds as the old sample text ("등록번호 :
// 000-00-00000 ...") counts as never written: a quotation never prints a
// sample company.
struct QuotationLines {
  QString upper;  // Texta
  QString lower;  // Textb
  bool operator==(const QuotationLines&) const = default;
};

inline constexpr int kQuotationLineBytes = 45;

// The lines made from the identity in ini's [등록].
QuotationLines SupplierQuotationLines(const IniDocument& ini);
// The lines to show and print: the user's where written, else the made ones.
QuotationLines ReadQuotationLines(const IniDocument& ini);
QuotationLines ReadQuotationLines();

// After [등록] in ini changed to another supplier (or the supplier's data
// changed): written lines that are the ones made for the identity before the
// change (`before`, from SupplierQuotationLines) are made again from the new
// one; lines the user typed stay.
void FollowSupplierInQuotationLines(IniDocument& ini, const QuotationLines& before);
