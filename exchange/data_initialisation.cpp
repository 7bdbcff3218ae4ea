#include "exchange/data_initialisation.h"

QList<SupplierName> ReadSupplierNames(Database& db) {
  QList<SupplierName> names;
  for (const auto& row : db.query(QStringLiteral("select HCD, SANGHO from PUSER order by HCD")).rows)
    names.append({row.at(0).toInt(), row.at(1).toString()});
  return names;
}

QList<SqlStep> InitialisationSteps(const InitialisationChoice& choice, std::optional<int> targetHcd) {
  QList<SqlStep> steps;
  // A statement alone, or with its condition; the supplier's restriction
  // joins either as its own line.
  const auto add = [&](const char* statement, const char* condition = nullptr) {
    QString sql = QString::fromLatin1(statement);
    if (condition) sql += QStringLiteral(" where ") + QString::fromLatin1(condition);
    SqlParams params;
    if (targetHcd) {
      sql += condition ? QStringLiteral("\nand HCD=:HCD") : QStringLiteral("\nwhere HCD=:HCD");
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
    add("Delete from DUTYFLST", "TG=1");
    add("Delete from DUTYSLST", "TG=1");
  }
  if (both) {
    add("Delete from DUTYFLST");
    add("Delete from DUTYSLST");
  }
  if (choice.taxInvoices && !choice.statements) {
    add("Delete from DUTYFLST", "TG=2");
    add("Delete from DUTYSLST", "TG=2");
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
