/*
 * Builds the two quotation lines from the supplier identity in the settings, lets written lines
 * take their place, and remakes written lines that still equal the ones made for the previous
 * supplier. Lengths are counted in code page 949 bytes, where a Hangul character takes two bytes.
 */
#include "common/quotation_lines.h"

#include "common/cp949.h"
#include "common/format.h"
#include "common/settings_keys.h"

namespace {

// Drops blank parts and trims the rest, so a missing registration number leaves no stray
// separator.
QString joined(const QStringList& parts, const QString& separator) {
  QStringList kept;
  for (const QString& p : parts)
    if (!p.trimmed().isEmpty()) kept << p.trimmed();
  return kept.join(separator);
}

// A stored line that is absent or the old sample text: not the user's.
bool isWritten(const IniDocument& ini, cfg::StringKey k, const char* sample) {
  return ini.hasKey(cfg::section(k.section), QString::fromUtf8(k.key)) &&
         cfg::Read(ini, k, QString()) != QString::fromUtf8(sample);
}

}  // namespace

QuotationLines SupplierQuotationLines(const IniDocument& ini) {
  // Only a supplier's identity as loaded: the placeholder identity shown
  // while none is loaded is no supplier's, nothing is made from it.
  auto identity = [&ini](cfg::StringKey k) { return cfg::Read(ini, k, QString()).trimmed(); };
  const QString saNo = identity(cfg::fSaNo);
  const QString kind = joined({identity(cfg::fUptea), identity(cfg::fUpjong)}, QStringLiteral(" / "));
  QuotationLines l;
  l.upper = joined({saNo.isEmpty() ? QString() : QStringLiteral("등록번호 : ") + saNo, kind}, QStringLiteral("  "));
  l.upper = cp949::CutToBytes(l.upper, kQuotationLineBytes);

  // The telephone whole; the address gives up what does not fit.
  QString tel = identity(cfg::fTel);
  if (tel.contains(QLatin1Char('('))) tel = PhoneToDashed(tel);
  tel.remove(QLatin1Char(' '));
  const QString telPart = tel.isEmpty() ? QString() : QStringLiteral("TEL ") + tel;
  QString addr = identity(cfg::fAddr);
  // The telephone and two separator bytes are reserved first, and the address gets the rest. "TEL
  // 02-123-4567" is 15 bytes, which leaves 45 - 17 = 28 bytes for the address.
  const int room = kQuotationLineBytes - (telPart.isEmpty() ? 0 : cp949::ByteLength(telPart) + 2);
  // The cut address is trimmed again because a cut may end at a blank.
  addr = room > 0 ? cp949::CutToBytes(addr, room).trimmed() : QString();
  // This last cut only matters for a telephone part that is longer than the line itself.
  l.lower = cp949::CutToBytes(joined({addr, telPart}, QStringLiteral("  ")), kQuotationLineBytes);
  return l;
}

QuotationLines ReadQuotationLines(const IniDocument& ini) {
  QuotationLines l = SupplierQuotationLines(ini);
  if (isWritten(ini, cfg::Texta, cfg::placeholder::kTextA)) l.upper = cfg::Read(ini, cfg::Texta, QString());
  if (isWritten(ini, cfg::Textb, cfg::placeholder::kTextB)) l.lower = cfg::Read(ini, cfg::Textb, QString());
  return l;
}

QuotationLines ReadQuotationLines() { return ReadQuotationLines(IniDocument(kSettingsFile)); }

void FollowSupplierInQuotationLines(IniDocument& ini, const QuotationLines& before) {
  const QuotationLines now = SupplierQuotationLines(ini);
  // The stored text is compared exactly, so an edited line survives. An unwritten key stays
  // unwritten, because reading already makes it from the new identity.
  if (isWritten(ini, cfg::Texta, cfg::placeholder::kTextA) && cfg::Read(ini, cfg::Texta, QString()) == before.upper)
    cfg::Write(ini, cfg::Texta, now.upper);
  if (isWritten(ini, cfg::Textb, cfg::placeholder::kTextB) && cfg::Read(ini, cfg::Textb, QString()) == before.lower)
    cfg::Write(ini, cfg::Textb, now.lower);
}
