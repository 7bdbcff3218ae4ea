#pragma once
#include <optional>

// The stored codes of a document, as the tables DUTYFLST and DUTYSLST hold
// them. The document model, storing, the ledger, the summaries and the
// prints use these names, never the bare numbers; statements bind them as
// parameters. A value read back goes through StoredCode, which refuses one
// the enum does not hold instead of making an enum of it.

// DUTYFLST.TG / DUTYSLST.TG. A ledger lists one of Statement and TaxInvoice
// (and TaxInvoiceWithStatement in both).
enum class DocumentKind {
  TaxInvoiceWithStatement = 0,  // a tax invoice issued together with a statement
  Statement = 1,
  TaxInvoice = 2,
};

// DUTYFLST.GCD.
enum class TradeDirection {
  Purchase = 1,  // 매입: the partner supplies, the own company receives
  Sales = 3,     // 매출: the own company supplies, the partner receives
};

// DUTYFLST.NNEW.
enum class PartyType {
  Business = 0,    // 업체, a business registration number
  Individual = 1,  // 개인, a resident registration number
};

// DUTYFLST.ETAX: the document's mark for the national e-tax upload workbook;
// none counts as Unmarked.
enum class EtaxMark {
  Unmarked = 0,
  Marked = 1,  // "√": chosen for the next upload workbook
  Locked = 2,  // "●": shown, never changed by the selection
};

// Every value of each enum, for the checked conversion.
template <typename Code>
struct StoredCodes;
template <>
struct StoredCodes<DocumentKind> {
  static constexpr DocumentKind values[] = {DocumentKind::TaxInvoiceWithStatement, DocumentKind::Statement,
                                            DocumentKind::TaxInvoice};
};
template <>
struct StoredCodes<TradeDirection> {
  static constexpr TradeDirection values[] = {TradeDirection::Purchase, TradeDirection::Sales};
};
template <>
struct StoredCodes<PartyType> {
  static constexpr PartyType values[] = {PartyType::Business, PartyType::Individual};
};
template <>
struct StoredCodes<EtaxMark> {
  static constexpr EtaxMark values[] = {EtaxMark::Unmarked, EtaxMark::Marked, EtaxMark::Locked};
};

// The stored integer as the code it names; nothing when it names none.
template <typename Code>
constexpr std::optional<Code> StoredCode(int stored) {
  for (const Code code : StoredCodes<Code>::values)
    if (static_cast<int>(code) == stored) return code;
  return std::nullopt;
}
