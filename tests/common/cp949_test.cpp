#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

#include "common/cp949.h"

namespace {

TEST(Cp949, RoundTripAndLengths) {
  struct Case { QString text; int bytes; };
  const Case cases[] = {
      {QStringLiteral(""), 0},
      {QStringLiteral("ABC 123"), 7},
      {QStringLiteral("가나다"), 6},
      {QStringLiteral("(주)한국상사"), 12},
      {QStringLiteral("똠방각하"), 8},       // syllables beyond KS X 1001 (CP949 extension)
      {QStringLiteral("壹百貳拾"), 8},       // Hanja
      {QStringLiteral("※①㈜"), 6},
  };
  for (const Case& c : cases) {
    QByteArray bytes = cp949::Encode(c.text);
    EXPECT_EQ(bytes.size(), c.bytes) << c.text.toStdString();
    EXPECT_EQ(cp949::ByteLength(c.text), c.bytes) << c.text.toStdString();
    EXPECT_EQ(cp949::Decode(bytes), c.text);
  }
  EXPECT_EQ(cp949::Encode(QStringLiteral("가")), QByteArray("\xB0\xA1"));
  EXPECT_EQ(cp949::Encode(QStringLiteral("₩1,000")), QByteArray("\\1,000"));
  EXPECT_EQ(cp949::ByteLength(QStringLiteral("₩1,000")), 6);
}

TEST(Cp949, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(cp949::Encode(QStringLiteral("a😀b")), QByteArray("a?b"));
  EXPECT_EQ(cp949::Decode(QByteArray("a\xB0")), QStringLiteral("a"));  // lone lead byte at the end
}

TEST(Cp949, CutNeverSplitsASyllable) {
  struct Case { QString text; int max; QString expected; };
  const Case cases[] = {
      {QStringLiteral("가나다"), 5, QStringLiteral("가나")},
      {QStringLiteral("가나다"), 6, QStringLiteral("가나다")},
      {QStringLiteral("A가나"), 2, QStringLiteral("A")},
      {QStringLiteral("A가나"), 3, QStringLiteral("A가")},
      {QStringLiteral("abc"), 0, QStringLiteral("")},
      {QStringLiteral("사과 외 2종"), 20, QStringLiteral("사과 외 2종")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp949::CutToBytes(c.text, c.max), c.expected) << c.text.toStdString() << " " << c.max;
    QByteArray cut = cp949::CutBytes(cp949::Encode(c.text), c.max);
    EXPECT_EQ(cp949::Decode(cut), c.expected);
  }
  // A 20-syllable name cut to 35 bytes keeps 17 syllables.
  QString twenty(20, QChar(0xAC00));
  EXPECT_EQ(cp949::CutToBytes(twenty, 35).size(), 17);
}

}  // namespace
