#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "tests/support/fake_interaction.h"
#include "widgets/byte_limit.h"
#include "widgets/input_method.h"

namespace {

// An e-mail box takes no Hangul, typed or pasted, and says why once; its
// own byte limit still holds, and Hangul an older address holds can be
// deleted. (Switching the input method is tested with fcitx5 itself in
// tests/app/real_input_method_test.cpp.)
TEST(LatinBox, AnEmailBoxRefusesHangulComingInAndSaysSo) {
  FakeInteraction ui;
  QLineEdit box;
  box.setValidator(new ByteLimitValidator(20, &box));
  MakeLatinBox(&box, LatinText::Email);
  EXPECT_TRUE(box.inputMethodHints() & Qt::ImhLatinOnly);
  EXPECT_TRUE(box.inputMethodHints() & Qt::ImhEmailCharactersOnly);
  box.show();
  box.setFocus();

  QTest::keyClicks(&box, QStringLiteral("kim@a.kr"));
  EXPECT_EQ(box.text(), QStringLiteral("kim@a.kr"));
  const struct {
    const char* pasted;
    const char* after;
    int messages;
  } cases[] = {
      {"홍길동@회사.kr", "kim@a.kr", 1},  // refused, said once
      {"ㅎ", "kim@a.kr", 1},
      {".net", "kim@a.kr.net", 0},
      {"0123456789", "kim@a.kr.net", 0},  // beyond the 20 bytes of the box
  };
  for (const auto& c : cases) {
    ui.clear();
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    box.end(false);
    box.paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(box.text(), QString::fromUtf8(c.after)) << c.pasted;
    EXPECT_EQ(ui.messageTexts().size(), c.messages) << c.pasted;
    if (c.messages) {
      EXPECT_EQ(ui.messageTexts().value(0), kHangulInEmailText);
    }
  }
  // An address read from older data with Hangul in it is mended letter by letter.
  box.setText(QStringLiteral("홍@a.kr"));
  box.home(false);
  QTest::keyClick(&box, Qt::Key_Delete);
  EXPECT_EQ(box.text(), QStringLiteral("@a.kr"));
  QTest::keyClicks(&box, QStringLiteral("hong"));
  EXPECT_EQ(box.text(), QStringLiteral("hong@a.kr"));
}

TEST(LatinBox, HangulIsFoundInSyllablesAndLetters) {
  for (const char* text : {"가", "힣", "ㄱ", "ㅏ", "a한b", "ᄀ"}) {
    EXPECT_TRUE(ContainsHangul(QString::fromUtf8(text))) << text;
  }
  for (const char* text : {"", "abc@d.kr", "漢字", "①"}) {
    EXPECT_FALSE(ContainsHangul(QString::fromUtf8(text))) << text;
  }
}

}  // namespace
