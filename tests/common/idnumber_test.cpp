#include "common/idnumber.h"

#include <gtest/gtest.h>

// The numbers below are made up for the tests; the valid ones were built to
// pass the check digit.

namespace {

struct Case {
  const char* text;
  bool ok;
  const char* message;
};

TEST(IdNumber, BusinessNumbers) {
  const Case cases[] = {
      {"123-45-67891", true, "맞아요 !"},
      {"1234567891", true, "맞아요 !"},  // same digits without dashes
      {"  123-45-67891 ", true, "맞아요 !"},
      {"220-81-00020", true, "맞아요 !"},  // check digit 0
      {"999-99-99997", true, "맞아요 !"},  // ninth digit times 5 carries
      {"314-15-92650", true, "맞아요 !"},
      {"123-45-67890", false, "틀려요 !  가짜!!"},
      {"1234567890", false, "틀려요 !  가짜!!"},
      {"999-99-99990", false, "틀려요 !  가짜!!"},
      {"123-4567891", false, "부정확한 수"},  // one dash only: 11 characters
      {"12345-67891", false, "부정확한 수"},
      {"123456789", false, "부정확한 수"},
      {"", false, "부정확한 수"},
      {"--", false, "부정확한 수"},
      {"123-45-6789a", false, "숫자만 됩니다"},
      {"12 4567891", false, "숫자만 됩니다"},
  };
  for (const Case& c : cases) {
    const IdCheck r = CheckIdNumber(ceBussiness, QString::fromUtf8(c.text));
    EXPECT_EQ(r.ok, c.ok) << c.text;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.text;
  }
}

TEST(IdNumber, ResidentNumbers) {
  const Case cases[] = {
      {"800101-1000008", true, "맞아요 <맞음>"},
      {"8001011000008", true, "맞아요 <맞음>"},
      {"850315-1000004", true, "맞아요 <맞음>"},
      {"991231-2000000", true, "맞아요 <맞음>"},  // check value 10 compares as 0
      {"750505-2000170", true, "맞아요 <맞음>"},  // check value 10 compares as 0
      {"750505-2000011", true, "맞아요 <맞음>"},  // check value 11 compares as 1
      {"000229-3000001", true, "맞아요 <맞음>"},  // 29 February 2000: leap year
      {"040229-4000003", true, "맞아요 <맞음>"},
      {"800101-1000009", false, "틀려요 <가짜!!>"},
      {"750505-2000010", false, "틀려요 <가짜!!>"},
      {"000229-1000006", false, "틀려요 ! 가짜 <날짜>"},  // 1900 is not a leap year
      {"000230-3000001", false, "틀려요 ! 가짜 <2월 날짜>"},
      {"010229-3000000", false, "틀려요 ! 가짜 <날짜>"},  // 2001: February has 28 days
      {"800431-1000000", false, "틀려요 ! 가짜 <날짜>"},
      {"800100-1000000", false, "틀려요 ! 가짜 <날짜>"},
      {"801301-1000000", false, "틀려요 ! 가짜 <월>"},
      {"800001-1000000", false, "틀려요 ! 가짜 <월>"},
      {"800101-5000008", false, "틀려요 ! 가짜 <성별 부정확>"},
      {"800101-9000008", false, "틀려요 ! 가짜 <성별 부정확>"},
      {"800101-0000008", false, "틀려요 ! 가짜 <성별 부정확>"},
      {"800101-100000", false, "부정확한 수"},
      {"80010-11000008", false, "부정확한 수"},  // dash in the wrong place
      {"", false, "부정확한 수"},
      {"800101-10000O8", false, "숫자만 됩니다"},
  };
  for (const Case& c : cases) {
    const IdCheck r = CheckIdNumber(ceCitizen, QString::fromUtf8(c.text));
    EXPECT_EQ(r.ok, c.ok) << c.text;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.text;
  }
}

TEST(IdNumber, BlankFieldTexts) {
  for (const char* blank : {"", "  ", "-", "--", "___-__-_____", "______-_______", " - - "})
    EXPECT_TRUE(IsBlankIdText(QString::fromUtf8(blank))) << blank;
  for (const char* filled : {"1", "--0", "123-45-", "_1_"})
    EXPECT_FALSE(IsBlankIdText(QString::fromUtf8(filled))) << filled;
}

}  // namespace
