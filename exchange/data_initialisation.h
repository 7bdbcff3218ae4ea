#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "store/write_discipline.h"

// Data initialisation: deleting chosen kinds of work data (partners,
// transaction statements, tax invoices, or all of it) for one supplier
// company or for all, as the 자료초기화 tab of the 기타환경설정 window asks.
// Window-free; the tab (exchange/sht1_page.h) asks the questions and shows
// the busy strip.
//
// Supplier companies (PUSER) are never deleted here. The statements run in a
// fixed order, all in one fresh transaction (any pending work of other
// windows is rolled back first, never committed): all or nothing. With a
// target supplier each statement is restricted to its rows (HCD bound as a
// parameter), so partners shared by every supplier (HCD 0) and the other
// suppliers' data survive; without one, the whole tables are emptied. A tax
// invoice issued together with a statement (TG 0) goes only when both
// document kinds, or all work data, are chosen. Document lines go by the
// same conditions as their headers (TG and HCD are kept on each line).

// The suppliers to choose from: HCD and trade name of every PUSER row, in
// table order. Raises DbError.
struct SupplierName {
  int hcd = 0;
  QString sangho;
};
QList<SupplierName> ReadSupplierNames(Database& db);

// The four check boxes of the tab.
struct InitialisationChoice {
  bool allWorkData = false;  // Check0 "작업자료전체"
  bool partners = false;     // Check1 "거래업체자료"
  bool statements = false;   // Check2 "거래명세서자료"
  bool taxInvoices = false;  // Check3 "세금계산서자료"
  bool any() const { return allWorkData || partners || statements || taxInvoices; }
};

// The deletion statements in the order they run; each with the parameter
// HCD when targetHcd is given.
QList<SqlStep> InitialisationSteps(const InitialisationChoice& choice, std::optional<int> targetHcd);

// Runs them in one transaction. On any error everything is rolled back and
// the result carries "삭제실패" / "삭제에 실패했습니다. 다시 시도해 주세요.".
WriteResult InitialiseData(const InitialisationChoice& choice, std::optional<int> targetHcd);
