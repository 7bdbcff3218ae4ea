/*
 * Tests the code page 949 helpers. They cover encoding and decoding with byte lengths, normalising
 * text to its stored form and finding characters the code page cannot hold, telling CP949 bytes
 * from UTF-8, and cutting text or bytes to a byte limit without leaving half of a two-byte
 * character.
 */
#include "common/cp949.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

TEST(Cp949, RoundTripAndLengths) {
  struct Case {
    QString text;
    int bytes;
  };
  // ASCII takes one byte per character, while Hangul, Hanja and these symbols take two each:
  // "(주)한국상사" is 1 + 2 + 1 + 8 = 12 bytes.
  const Case cases[] = {
      {QStringLiteral(""), 0},         {QStringLiteral("ABC 123"), 7},
      {QStringLiteral("가나다"), 6},   {QStringLiteral("(주)한국상사"), 12},
      {QStringLiteral("똠방각하"), 8},  // syllables beyond KS X 1001 (CP949 extension)
      {QStringLiteral("壹百貳拾"), 8},  // Hanja
      {QStringLiteral("※①㈜"), 6},
  };
  for (const Case& c : cases) {
    QByteArray bytes = cp949::Encode(c.text);
    EXPECT_EQ(bytes.size(), c.bytes) << c.text.toStdString();
    EXPECT_EQ(cp949::ByteLength(c.text), c.bytes) << c.text.toStdString();
    EXPECT_EQ(cp949::Decode(bytes), c.text);
  }
  EXPECT_EQ(cp949::Encode(QStringLiteral("가")), QByteArray("\xB0\xA1"));
  // The won sign is written as a single backslash byte, so "₩1,000" is 6 bytes, one per character.
  EXPECT_EQ(cp949::Encode(QStringLiteral("₩1,000")), QByteArray("\\1,000"));
  EXPECT_EQ(cp949::ByteLength(QStringLiteral("₩1,000")), 6);
}

TEST(Cp949, UnmappableCharactersBecomeQuestionMarks) {
  // The emoji cannot be encoded and becomes a single '?'. A lead byte with no trail byte at the
  // end is dropped when decoding.
  EXPECT_EQ(cp949::Encode(QStringLiteral("a😀b")), QByteArray("a?b"));
  EXPECT_EQ(cp949::Decode(QByteArray("a\xB0")), QStringLiteral("a"));  // lone lead byte at the end
}

TEST(Cp949, TextsAreNormalisedAndWhatCannotBeHeldIsFound) {
  struct Case {
    QString text;
    QString stored;  // Normalize
    QString unheld;  // FirstUnheld
  };
  // This is 한글 written as conjoining jamo; Normalize composes it into two syllables.
  const QString decomposedHangul = QString::fromUtf16(u"\u1112\u1161\u11AB\u1100\u1173\u11AF");  // 한글
  // A no-break space becomes a plain space. A decomposed é is composed, but the code page cannot
  // hold it, so FirstUnheld reports the composed character.
  const Case cases[] = {
      {decomposedHangul, QStringLiteral("한글"), QString()},
      {QString::fromUtf16(u"(주)\u00A0가나"), QStringLiteral("(주) 가나"), QString()},
      {QString::fromUtf16(u"Cafe\u0301"), QString::fromUtf16(u"Caf\u00E9"), QString::fromUtf16(u"\u00E9")},
      {QString::fromUtf16(u"/home/Caf\u00E9/"), QString::fromUtf16(u"/home/Caf\u00E9/"), QString::fromUtf16(u"\u00E9")},
      {QStringLiteral("상호😀"), QStringLiteral("상호😀"), QStringLiteral("😀")},
      {QStringLiteral("￦1,000 ㈜ ①"), QStringLiteral("￦1,000 ㈜ ①"), QString()},
      // Characters the code page holds stay as they are, though composition
      // would replace them: the angstrom sign and a compatibility ideograph.
      {QString::fromUtf16(u"\u212B \uF900"), QString::fromUtf16(u"\u212B \uF900"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(cp949::Normalize(c.text), c.stored);
    EXPECT_EQ(cp949::FirstUnheld(c.text), c.unheld);
    EXPECT_EQ(cp949::CanHold(c.text), c.unheld.isEmpty());
    if (c.unheld.isEmpty()) {
      // The round trip is checked only for texts the code page can hold, and it must give back the
      // stored form rather than the input.
      EXPECT_EQ(cp949::Decode(cp949::Encode(c.text)), c.stored);
    }
  }
  // Encoding, widths and cuts see the stored form.
  EXPECT_EQ(cp949::Encode(decomposedHangul), cp949::Encode(QStringLiteral("한글")));
  EXPECT_EQ(cp949::ByteLength(decomposedHangul), 4);
  EXPECT_EQ(cp949::CutToBytes(decomposedHangul, 3), QStringLiteral("한"));
  // U+F900 and U+8C48 must encode differently, so the compatibility ideograph is not folded into
  // the unified one.
  EXPECT_NE(cp949::Encode(QString::fromUtf16(u"\uF900")), cp949::Encode(QString::fromUtf16(u"\u8C48")));

  // Refusal takes field and text pairs and reports the first field holding an unheld character,
  // quoting it with its code point. A decomposed text that normalises to something holdable gives
  // no refusal.
  const QString refusal = cp949::Refusal(
      {{QStringLiteral("상호"), QStringLiteral("가나")}, {QStringLiteral("주소"), QStringLiteral("서울 😀")}});
  EXPECT_TRUE(refusal.startsWith(QStringLiteral("주소에 저장할 수 없는 문자 \"😀\"(U+1F600)"))) << refusal.toStdString();
  EXPECT_TRUE(cp949::Refusal({{QStringLiteral("상호"), decomposedHangul}}).isEmpty());
}

TEST(Cp949, TellsUtf8FromCodePage949) {
  const QByteArray korean949 = cp949::Encode(QStringLiteral("[등록]\r\nfSangho=가나상회"));
  const QByteArray koreanUtf8 = QStringLiteral("[등록]\r\nfSangho=가나상회").toUtf8();
  EXPECT_TRUE(cp949::IsValid(korean949));
  EXPECT_FALSE(cp949::IsUtf8(korean949));
  EXPECT_TRUE(cp949::IsUtf8(koreanUtf8));
  EXPECT_FALSE(cp949::IsValid(koreanUtf8));
  // Dropping the last byte leaves a lead byte without its trail byte, so the bytes are no longer
  // valid code page 949.
  EXPECT_FALSE(cp949::IsValid(korean949.left(korean949.size() - 1)));  // cut in a syllable
}

TEST(Cp949, CutNeverSplitsASyllable) {
  struct Case {
    QString text;
    int max;
    QString expected;
  };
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
    // The same cut on the bytes: compared as bytes, so a lead byte left at
    // the end cannot hide behind the decoding.
    EXPECT_EQ(cp949::CutBytes(cp949::Encode(c.text), c.max), cp949::Encode(c.expected))
        << c.text.toStdString() << " " << c.max;
  }
  // A limit of 3 keeps 2 bytes, because the third byte would begin a syllable without its second
  // byte.
  EXPECT_EQ(cp949::CutBytes(QByteArray("\xB0\xA1\xB3\xAA"), 3), QByteArray("\xB0\xA1"));  // 가나 at 3 bytes
  EXPECT_EQ(cp949::CutBytes(QByteArray("a\xB0\xA1"), 2), QByteArray("a"));
  // A 20-syllable name cut to 35 bytes keeps 17 syllables.
  QString twenty(20, QChar(0xAC00));
  // 35 bytes fit 17 two-byte syllables, which is 34 bytes; the 35th byte alone would split the
  // 18th syllable.
  EXPECT_EQ(cp949::CutToBytes(twenty, 35).size(), 17);
}

}  // namespace
