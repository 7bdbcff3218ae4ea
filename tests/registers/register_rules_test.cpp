// Small rules of the registers and ledgers that need no window or database.
#include <gtest/gtest.h>

#include "registers/bas_untf.h"
#include "registers/ledger_page.h"

namespace {

TEST(RegisterRules, PickerTitleIsCentredByCodePageWidth) {
  // 35 bytes in code page 949 (each syllable takes two): (51 - 35) / 2 = 8 blanks.
  EXPECT_EQ(PickerTitle(), QString(8, QLatin1Char(' ')) + QStringLiteral(">> 거 래 업 체 를 선 택 하 세 요 <<"));
}

TEST(RegisterRules, LedgerHelpPageFollowsTheKind) {
  EXPECT_EQ(LedgerHelpPage(DocumentKind::TaxInvoice), QStringLiteral("dutys01.htm"));
  EXPECT_EQ(LedgerHelpPage(DocumentKind::Statement), QStringLiteral("dutyg01.htm"));
}

}  // namespace
