#include "exchange/data_initialisation.h"

#include "store/document_codes.h"

QList<SupplierName> ReadSupplierNames(Database& db) {
  QList<SupplierName> names;
  for (const auto& row : db.query(QStringLiteral("select HCD, SANGHO from PUSER order by HCD")).rows)
    names.append({row.at(0).toInt(), row.at(1).toString()});
  return names;
}

QList<SqlStep> InitialisationSteps(const InitialisationChoice& choice, std::optional<int> targetHcd) {
  QList<SqlStep> steps;
  // A statement alone, or restricted to one document kind; the supplier's
  // restriction joins either as its own line. The kind is the program's own
  // code, written into the statement; the supplier is bound.
  const auto add = [&](const char* statement, std::optional<DocumentKind> kind = std::nullopt) {
    QString sql = QString::fromLatin1(statement);
    if (kind) sql += QStringLiteral(" where TG=%1").arg(int(*kind));
    SqlParams params;
    if (targetHcd) {
      sql += kind ? QStringLiteral("\nand HCD=:HCD") : QStringLiteral("\nwhere HCD=:HCD");
      params.insert(QStringLiteral("HCD"), *targetHcd);
    }
    steps.append({sql, params});
  };
  const bool both = choice.statements && choice.taxInvoices;
  if (choice.allWorkData) {
    add("Delete from CUSTOMER");
    add("Delete from DUTYFLST");
    add("Delete from DUTYSLST");
  }
  if (choice.partners) add("Delete from CUSTOMER");
  if (choice.statements && !choice.taxInvoices) {
    add("Delete from DUTYFLST", DocumentKind::Statement);
    add("Delete from DUTYSLST", DocumentKind::Statement);
  }
  if (both) {
    add("Delete from DUTYFLST");
    add("Delete from DUTYSLST");
  }
  if (choice.taxInvoices && !choice.statements) {
    add("Delete from DUTYFLST", DocumentKind::TaxInvoice);
    add("Delete from DUTYSLST", DocumentKind::TaxInvoice);
  }
  // Both document kinds once more: nothing is left for them to delete.
  if (both) {
    add("Delete from DUTYFLST");
    add("Delete from DUTYSLST");
  }
  return steps;
}

WriteResult InitialiseData(const InitialisationChoice& choice, std::optional<int> targetHcd) {
  return ExecuteWrites(InitialisationSteps(choice, targetHcd), WriteKind::Delete);
}
