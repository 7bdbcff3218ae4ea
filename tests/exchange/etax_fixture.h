#pragma once
#include <QDir>
#include <QString>
#include <QStringList>

#include "exchange/etax_selection.h"
#include "tests/registers/register_fixture.h"
#include "tests/support/etax_documents.h"

// The register fixture with the e-tax documents (tests/support/etax_documents.h).
class EtaxTest : public RegisterTest {
 protected:
  void addDoc(const EtaxDoc& d) { AddEtaxDoc(db(), d); }
  void addQuarter() { AddEtaxQuarter(db()); }

  // The FCDs the selection lists, in order.
  QStringList listed(const QString& from, const QString& to, int hcd = 1) {
    const SqlText s = EtaxSelectionSql(hcd, from, to);
    const DbResult r = db().query(s.text(), s.params);
    db().commit();
    QStringList out;
    const int fcd = r.columnIndex(QStringLiteral("FCD"));
    for (const auto& row : r.rows) out << row.at(fcd).toString();
    return out;
  }
  // ETAX of a document; -1 for NULL.
  int etaxOf(int fcd) {
    const QVariant v =
        db().scalar(QStringLiteral("select ETAX from DUTYFLST where FCD=:FCD"), {{QStringLiteral("FCD"), fcd}});
    db().commit();
    return v.isNull() ? -1 : v.toInt();
  }
  // The upload workbooks in the work folder.
  QStringList workbooks() const {
    return QDir(folder.file(QStringLiteral("WorkData")))
        .entryList({QStringLiteral("전자세금계산서업로드_*.xlsx")}, QDir::Files, QDir::Name);
  }
};
