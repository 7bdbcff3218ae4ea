#pragma once

// The stored codes of a document, as the tables DUTYFLST and DUTYSLST hold
// them. The document model, storing, the ledger and the prints use these
// names, never the bare numbers.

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
