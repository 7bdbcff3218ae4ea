#include "store/supplier.h"

#include "common/quotation_lines.h"
#include "common/settings_keys.h"
#include "store/data_module.h"

Outcome LoadSupplierIdentity(int hcd) {
  TBsf* module = Bsf();
  if (!module) return Outcome::Refused(DatabaseErrorNotice(QStringLiteral("데이타베이스에 연결되어 있지 않습니다.")));
  Dataset identity(QStringLiteral("qIdentity"), module->iDatabase);
  Dataset* q = &identity;
  q->setSql(QStringLiteral("select BSNO,SANGHO,MNAME,ADDR,UPTEA,UPJOG,MTEL,EMAIL, DJUSER from PUSER where HCD='") +
            QString::number(hcd) + QLatin1Char('\''));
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
