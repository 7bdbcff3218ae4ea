/*
 * Checks that ConnectNotReady makes both a menu action and a tool button show the same fixed
 * not-ready notice, captured by FakeInteraction.
 */
#include "widgets/not_ready.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>

#include "tests/support/fake_interaction.h"

TEST(NotReady, ItemAndButtonGiveTheNotice) {
  FakeInteraction ui;
  QAction item(QStringLiteral("견적서작성"));
  QToolButton button;
  ConnectNotReady(&item, &button);
  item.trigger();
  button.click();
  EXPECT_EQ(ui.messageTexts(), QStringList({kNotReadyText, kNotReadyText}));
  EXPECT_EQ(kNotReadyText, QStringLiteral("준비 중인 기능입니다."));
}
