#include "widgets/digits_only.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QTest>

namespace {

bool InputMethodEnabled(QLineEdit* box) {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(box, &query);
  return query.value(Qt::ImEnabled).toBool();
}

void Commit(QLineEdit* box, const QString& text) {
  QInputMethodEvent e(QString(), {});
  e.setCommitString(text);
  QApplication::sendEvent(box, &e);
}

// The input method is told to stay out and what it sends anyway is dropped;
// the box's other answers to the input method are its own.
TEST(DigitsOnly, TheInputMethodStaysOut) {
  QLineEdit plain;
  QLineEdit box;
  MakeDigitsOnly(&box);
  EXPECT_TRUE(InputMethodEnabled(&plain));  // a line editor says yes whatever its attribute
  EXPECT_FALSE(InputMethodEnabled(&box));
  box.setText(QStringLiteral("02"));
  QInputMethodQueryEvent text(Qt::ImSurroundingText | Qt::ImEnabled);
  QApplication::sendEvent(&box, &text);
  EXPECT_EQ(text.value(Qt::ImSurroundingText).toString(), QStringLiteral("02"));
  Commit(&box, QStringLiteral("한"));
  Commit(&box, QStringLiteral("3"));
  EXPECT_EQ(box.text(), QStringLiteral("02"));

  // A masked box keeps its mask's rule and the input method stays out too.
  QLineEdit masked;
  masked.setInputMask(QStringLiteral("##-####;_"));
  MakeDigitsOnly(&masked);
  EXPECT_EQ(masked.validator(), nullptr);
  EXPECT_FALSE(InputMethodEnabled(&masked));
  // So does a box with a validator of its own.
  QLineEdit validated;
  QIntValidator own(0, 99);
  validated.setValidator(&own);
  MakeDigitsOnly(&validated);
  EXPECT_EQ(validated.validator(), &own);
  EXPECT_FALSE(InputMethodEnabled(&validated));
}

// Typed and pasted text may add digits and the box's marks only; what the
// box already holds stays editable.
TEST(DigitsOnly, OnlyDigitsAndMarksAreAdded) {
  struct Case {
    const char* marks;
    const char* start;
    const char* typed;
    const char* inserted;
    const char* result;
  };
  const Case cases[] = {
      {"-", "", "02-1a 2", "", "02-12"},
      {"-", "", "", "전화02", ""},  // a paste that adds Hangul is refused whole
      {"-", "", "", "02-555-1234", "02-555-1234"},
      {"-", "051- 123-4567", "\b8", "", "051- 123-4568"},  // a stored blank stays, the end is edited
      {"-,", "1,000", "0x,", "", "1,0000,"},
      {"-,", "", "", "1.5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " + " + c.typed + c.inserted);
    QLineEdit box;
    MakeDigitsOnly(&box, QString::fromLatin1(c.marks));
    box.setText(QString::fromUtf8(c.start));
    box.end(false);
    for (QChar ch : QString::fromUtf8(c.typed)) {
      if (ch == QLatin1Char('\b'))
        QTest::keyClick(&box, Qt::Key_Backspace);
      else
        QTest::keyClick(&box, ch.toLatin1());
    }
    if (*c.inserted) box.insert(QString::fromUtf8(c.inserted));
    EXPECT_EQ(box.text(), QString::fromUtf8(c.result));
  }
}

}  // namespace
