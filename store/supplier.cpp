#include "store/supplier.h"

#include "common/quotation_lines.h"
#include "common/settings_keys.h"
#include "store/dataset.h"

Outcome LoadSupplierIdentity(Database& books, int hcd) {
  Dataset identity(QStringLiteral("qIdentity"), &books);
  Dataset* q = &identity;
  q->setSql(QStringLiteral("select BSNO,SANGHO,MNAME,ADDR,UPTEA,UPJOG,MTEL,EMAIL, DJUSER from PUSER where HCD=:HCD"));
  q->setParam(QStringLiteral("HCD"), hcd);
  const Outcome opened = q->open();
  if (!opened) return opened;
  IniDocument ini(kSettingsFile);
  const QuotationLines linesBefore = SupplierQuotationLines(ini);
  cfg::Write(ini, cfg::fSaNo, q->text(QStringLiteral("BSNO")));
  cfg::Write(ini, cfg::fSangho, q->text(QStringLiteral("SANGHO")));
  cfg::Write(ini, cfg::fName, q->text(QStringLiteral("MNAME")));
  cfg::Write(ini, cfg::fAddr, q->text(QStringLiteral("ADDR")));
  cfg::Write(ini, cfg::fUptea, q->text(QStringLiteral("UPTEA")));
  cfg::Write(ini, cfg::fUpjong, q->text(QStringLiteral("UPJOG")));
  cfg::Write(ini, cfg::fTel, q->text(QStringLiteral("MTEL")));
  cfg::Write(ini, cfg::fMail, q->text(QStringLiteral("EMAIL")));
  cfg::Write(ini, cfg::dojuser, !q->isEmpty() && q->integer(QStringLiteral("DJUSER")) == 1);
  q->close();
  // The quotation's supplier lines follow the supplier unless the user wrote their own.
  FollowSupplierInQuotationLines(ini, linesBefore);
  // Editors and prints take the own company from here: a failed write would
  // leave them on the previous supplier without a word.
  QString error;
  if (!ini.save(&error)) return Outcome::Refused(Notice{kInfoCaption, error, MessageIcon::Warning});
  return Outcome::Done();
}
