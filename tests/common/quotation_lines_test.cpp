#include "common/quotation_lines.h"

#include <gtest/gtest.h>

#include "common/cp949.h"
#include "common/settings_keys.h"
#include "tests/support/program_fixture.h"

namespace {

struct Identity {
  const char* saNo;
  const char* uptea;
  const char* upjong;
  const char* addr;
  const char* tel;
};

void Load(IniDocument& ini, const Identity& id) {
  cfg::Write(ini, cfg::fSaNo, QString::fromUtf8(id.saNo));
  cfg::Write(ini, cfg::fUptea, QString::fromUtf8(id.uptea));
  cfg::Write(ini, cfg::fUpjong, QString::fromUtf8(id.upjong));
  cfg::Write(ini, cfg::fAddr, QString::fromUtf8(id.addr));
  cfg::Write(ini, cfg::fTel, QString::fromUtf8(id.tel));
}

TEST(QuotationLines, MadeFromTheSupplierWithinTheirBytes) {
  const struct {
    Identity id;
    const char* upper;
    const char* lower;
  } cases[] = {
      {{"123-45-67890", "도소매", "사무용품", "서울 중구 세종대로 1", "(  02) 123-4567"},
       "등록번호 : 123-45-67890  도소매 / 사무용품",
       "서울 중구 세종대로 1  TEL 02-123-4567"},
      // Empty parts leave no separators behind.
      {{"123-45-67890", "", "", "", ""}, "등록번호 : 123-45-67890", ""},
      {{"", "제조", "", "부산", "051-222-3333"}, "제조", "부산  TEL 051-222-3333"},
      // A long address gives up its end; the telephone stays whole.
      {{"123-45-67890", "도매및소매업", "전자부품및사무용기기",
        "경기도 수원시 영통구 광교중앙로 가나다라마바사아자차카타", "031-123-4567"},
       "등록번호 : 123-45-67890  도매및소매업 / 전자",
       "경기도 수원시 영통구 광교중  TEL 031-123-4567"},
  };
  for (const auto& c : cases) {
    TempProgramFolder folder;
    IniDocument ini(kSettingsFile);
    Load(ini, c.id);
    const QuotationLines l = SupplierQuotationLines(ini);
    EXPECT_EQ(l.upper, QString::fromUtf8(c.upper)) << c.id.addr;
    EXPECT_EQ(l.lower, QString::fromUtf8(c.lower)) << c.id.addr;
    EXPECT_LE(cp949::ByteLength(l.upper), kQuotationLineBytes);
    EXPECT_LE(cp949::ByteLength(l.lower), kQuotationLineBytes);
    // Never written: shown and printed as made.
    EXPECT_EQ(ReadQuotationLines(ini), l);
  }
}

TEST(QuotationLines, TheUsersLinesStayAndTheOldSampleIsNoLine) {
  TempProgramFolder folder;
  IniDocument ini(kSettingsFile);
  // No supplier loaded yet: nothing made, never the sample company.
  EXPECT_EQ(ReadQuotationLines(ini), QuotationLines{});
  Load(ini, {"123-45-67890", "도소매", "", "서울", ""});
  const QuotationLines made{QStringLiteral("등록번호 : 123-45-67890  도소매"), QStringLiteral("서울")};
  // An older settings file holding the sample lines as they were shown.
  cfg::Write(ini, cfg::Texta, cfg::defaults::kTextA);
  cfg::Write(ini, cfg::Textb, cfg::defaults::kTextB);
  EXPECT_EQ(ReadQuotationLines(ini), made);
  // The user's own lines, an empty one too.
  cfg::Write(ini, cfg::Texta, QStringLiteral("우리 회사"));
  cfg::Write(ini, cfg::Textb, QString());
  EXPECT_EQ(ReadQuotationLines(ini), (QuotationLines{QStringLiteral("우리 회사"), QString()}));
}

TEST(QuotationLines, WrittenLinesFollowTheSupplierUnlessTheUserTypedThem) {
  TempProgramFolder folder;
  IniDocument ini(kSettingsFile);
  Load(ini, {"111-11-11111", "도소매", "", "서울", ""});
  // The page confirmed as made (upper) and with a line of the user's (lower).
  const QuotationLines before = SupplierQuotationLines(ini);
  cfg::Write(ini, cfg::Texta, before.upper);
  cfg::Write(ini, cfg::Textb, QStringLiteral("본사: 서울"));
  Load(ini, {"222-22-22222", "제조", "", "부산", ""});
  FollowSupplierInQuotationLines(ini, before);
  EXPECT_EQ(ReadQuotationLines(ini),
            (QuotationLines{QStringLiteral("등록번호 : 222-22-22222  제조"), QStringLiteral("본사: 서울")}));
}

}  // namespace
