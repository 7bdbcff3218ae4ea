/*
 * Checks AmountInWords against a table in which each case pairs a numeral script and a raw
 * fixed-point amount with the exact words expected, every one ending in 원.
 */
#include "common/amount_words.h"

#include <gtest/gtest.h>

#include "common/money.h"

namespace {

TEST(AmountInWords, Table) {
  struct Case {
    int script;
    qint64 raw;
    const char* words;
  };
  // The table expects zero, negative amounts and amounts below one won all to give the bare unit,
  // and fractions of a won to be dropped. A group of four digits that is all zero adds nothing, so
  // 200,000,005 reads 이억오원 with no 만.
  const Case cases[] = {
      {kWordsHangul, 0, "원"},
      {kWordsHangul, Money::FromWon(10).raw(), "일십원"},
      {kWordsHangul, Money::FromWon(1).raw(), "일원"},
      {kWordsHangul, Money::FromWon(1234500).raw(), "일백이십삼만사천오백원"},
      {kWordsHangul, Money::FromWon(10000).raw(), "일만원"},
      {kWordsHangul, Money::FromWon(100000000).raw(), "일억원"},
      {kWordsHangul, Money::FromWon(100010000).raw(), "일억일만원"},
      {kWordsHangul, Money::FromWon(200000005).raw(), "이억오원"},  // an all-zero middle group
      {kWordsHangul, 12349900, "일천이백삼십사원"},                 // 1,234.99: fraction dropped
      {kWordsHangul, 9999, "원"},                                   // 0.9999
      {kWordsHangul, Money::FromWon(-5).raw(), "원"},
      {kWordsHangul, Money::FromWon(-1234500).raw(), "원"},
      {kWordsHangul, Money::FromWon(1000000000000).raw(), "일조원"},
      {kWordsHangul, Money::FromWon(Money::kMaxWon).raw(), "구백이십이조삼천삼백칠십이억삼백육십팔만오천사백칠십칠원"},
      {kWordsHanja, Money::FromWon(1234500).raw(), "壹百貳拾參萬四千五百원"},
      {kWordsHanja, Money::FromWon(200000005).raw(), "貳億五원"},
      {kWordsHanja, Money::FromWon(1000006000070).raw(), "壹兆六百萬七拾원"},
      {kWordsHanja, 0, "원"},
  };
  // The script and raw value are streamed into each failure, because the words alone would not
  // show which row failed.
  for (const Case& c : cases)
    EXPECT_EQ(AmountInWords(c.script, Money::FromRaw(c.raw)), QString::fromUtf8(c.words)) << c.script << " " << c.raw;
}

}  // namespace
