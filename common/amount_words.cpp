#include "common/amount_words.h"

#include "common/money.h"

namespace {

// Row 0 Hangul, row 1 Hanja.
const char* const kDigitNames[2][10] = {
    {"", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"},
    {"", "壹", "貳", "參", "四", "五", "六", "七", "八", "九"},
};

// Units, tens, hundreds, thousands inside a group of four digits.
const char* const kPositionNames[2][4] = {
    {"", "십", "백", "천"},
    {"", "拾", "百", "千"},
};

// Groups 1 to 19 of four digits each.
const char* const kGroupNames[2][19] = {
    {"", "만", "억", "조", "경", "해", "자", "양", "구", "간", "정", "재", "극", "만극", "항하사", "만항하사", "아승기",
     "만아승기", "나유타"},
    {"", "萬", "億", "兆", "京", "垓", "子", "穰", "溝", "澗", "正", "載", "極", "萬極", "恒河沙", "萬恒河沙", "阿僧祇",
     "萬阿僧祇", "那由他"},
};

}  // namespace

QString AmountInWords(int script, const Money& amount) {
  const int row = script == kWordsHanja ? 1 : 0;
  QString result = QStringLiteral("원");
  qint64 v = amount.wholeWon();
  int group = 0;
  // A 64-bit amount has at most five groups; the table holds nineteen.
  do {
    QString groupText;
    bool used = false;
    for (int p = 0; p < 4; ++p) {
      const qint64 d = v % 10;
      if (d > 0) {
        groupText.prepend(QString::fromUtf8(kDigitNames[row][d]) + QString::fromUtf8(kPositionNames[row][p]));
        used = true;
      }
      v /= 10;
    }
    if (used) groupText += QString::fromUtf8(kGroupNames[row][group]);
    result.prepend(groupText);
    ++group;
  } while (v > 0 && group < 19);
  return result;
}
