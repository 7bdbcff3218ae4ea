/*
 * Tests TChkEdit, a masked field for citizen and business numbers, and AcceptIdNumberOnLeave,
 * which decides whether a typed number may stand when the field is left. Validate and CheckMessage
 * check the number and describe the result; AcceptIdNumberOnLeave asks a question through
 * FakeInteraction only when a number is not valid.
 */
#include "widgets/chkedit.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/support/fake_interaction.h"

namespace {

// A new edit starts as ceCitizen. text() keeps the mask's dashes and drops empty positions, so an
// untouched field reads "-" for a citizen number and "--" for a business number. Switching the
// kind back restores the length of 14.
TEST(TChkEdit, KindSetsMaskAndLength) {
  TChkEdit edit;
  EXPECT_EQ(edit.Kind(), ceCitizen);
  EXPECT_EQ(edit.maxLength(), 14);
  EXPECT_EQ(edit.displayText(), QStringLiteral("______-_______"));
  EXPECT_EQ(edit.text(), QStringLiteral("-"));  // literals kept, empty positions dropped

  edit.SetKind(ceBussiness);
  EXPECT_EQ(edit.Kind(), ceBussiness);
  EXPECT_EQ(edit.maxLength(), 12);
  EXPECT_EQ(edit.displayText(), QStringLiteral("___-__-_____"));
  EXPECT_EQ(edit.text(), QStringLiteral("--"));

  edit.SetKind(ceCitizen);
  EXPECT_EQ(edit.maxLength(), 14);
}

// home(false) puts the caret at the first position. The mask rejects x, y and z, so the ten digits
// fill the 3-2-5 slots: 123-45-67891.
TEST(TChkEdit, TypingKeepsDigitsInTheirPlaces) {
  TChkEdit edit;
  edit.SetKind(ceBussiness);
  edit.setFocus();
  edit.home(false);
  QTest::keyClicks(&edit, QStringLiteral("12x3456789y1z"));
  EXPECT_EQ(edit.text(), QStringLiteral("123-45-67891"));
  EXPECT_TRUE(edit.Validate());
  EXPECT_EQ(edit.CheckMessage(), QStringLiteral("맞아요 !"));
}

// The same digits pass with or without dashes. A wrong check digit (1234567890) gives a different
// message than too few digits (12345 or empty).
TEST(TChkEdit, ValidateTextWithAndWithoutDashes) {
  struct Case {
    TChkKind kind;
    const char* text;
    bool ok;
    const char* message;
  };
  const Case cases[] = {
      {ceBussiness, "1234567891", true, "맞아요 !"},
      {ceBussiness, "123-45-67891", true, "맞아요 !"},
      {ceBussiness, "1234567890", false, "틀려요 !  가짜!!"},
      {ceBussiness, "12345", false, "부정확한 수"},
      {ceBussiness, "", false, "부정확한 수"},
      {ceCitizen, "8001011000008", true, "맞아요 <맞음>"},
      {ceCitizen, "800101-1000008", true, "맞아요 <맞음>"},
      {ceCitizen, "800101-5000008", false, "틀려요 ! 가짜 <성별 부정확>"},
      {ceCitizen, "800101", false, "부정확한 수"},
  };
  // Each case uses a new edit, so no kind or text carries over from the case before.
  for (const Case& c : cases) {
    TChkEdit edit;
    edit.SetKind(c.kind);
    edit.setText(QString::fromUtf8(c.text));
    EXPECT_EQ(edit.Validate(), c.ok) << c.text << " read as " << edit.text().toStdString();
    EXPECT_EQ(edit.CheckMessage(), QString::fromUtf8(c.message)) << c.text;
  }
}

// Empty forms (raw "", the mask's literals, its blank display, " - ") and valid numbers are
// accepted without a question. Invalid numbers, including one with a single dash, ask a question,
// and the answer decides.
TEST(AcceptIdNumberOnLeave, AsksOnlyForInvalidNumbers) {
  const QString bizQuestion = QStringLiteral("올바르지 못한 사업자번호입니다. 허용하시겠습니까?");
  const QString citizenQuestion = QStringLiteral("올바르지 못한 주민등록번호입니다. 허용하시겠습니까?");
  enum Answer { NoQuestion, Yes, No };
  struct Case {
    TChkKind kind;
    const char* text;
    Answer answer;
    bool accepted;
  };
  const Case cases[] = {
      {ceBussiness, "", NoQuestion, true},
      {ceBussiness, "--", NoQuestion, true},  // empty masked field
      {ceBussiness, "___-__-_____", NoQuestion, true},
      {ceCitizen, " - ", NoQuestion, true},
      {ceBussiness, "123-45-67891", NoQuestion, true},
      {ceCitizen, "800101-1000008", NoQuestion, true},
      {ceBussiness, "123-45-67890", Yes, true},  // kept as typed
      {ceBussiness, "123-45-67890", No, false},  // focus goes back
      {ceBussiness, "123-4567891", No, false},   // one dash only
      {ceCitizen, "800101-1000009", Yes, true},
      {ceCitizen, "800101-1000009", No, false},
  };
  for (const Case& c : cases) {
    FakeInteraction ui;
    // One answer is scripted only when a question is expected; scriptUsedUp below checks that it
    // was consumed.
    if (c.answer != NoQuestion) ui.answer(c.answer == Yes);
    EXPECT_EQ(AcceptIdNumberOnLeave(c.kind, QString::fromUtf8(c.text)), c.accepted) << c.text;
    if (c.answer == NoQuestion) {
      EXPECT_TRUE(ui.questionTexts().isEmpty()) << c.text;
    } else {
      EXPECT_EQ(ui.questionTexts(), QStringList{c.kind == ceBussiness ? bizQuestion : citizenQuestion}) << c.text;
    }
    EXPECT_TRUE(ui.scriptUsedUp()) << c.text;
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << c.text;
  }
}

// ui exists before the calls, so any question would be recorded. Both text() and displayText() of
// an untouched edit count as empty.
TEST(AcceptIdNumberOnLeave, EmptyMaskedEditIsAccepted) {
  FakeInteraction ui;
  for (TChkKind kind : {ceCitizen, ceBussiness}) {
    TChkEdit edit;
    edit.SetKind(kind);
    EXPECT_TRUE(AcceptIdNumberOnLeave(kind, edit.text())) << edit.text().toStdString();
    EXPECT_TRUE(AcceptIdNumberOnLeave(kind, edit.displayText()));
  }
  EXPECT_TRUE(ui.questionTexts().isEmpty());
}

}  // namespace
