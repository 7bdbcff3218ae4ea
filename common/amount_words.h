#pragma once
#include <QString>

class Money;

// Scripts of the amount in words.
inline constexpr int kWordsHangul = 0;  // 일, 이, 삼 … 십, 백, 천 … 만, 억, 조
inline constexpr int kWordsHanja = 1;   // 壹, 貳, 參 … 拾, 百, 千 … 萬, 億, 兆

// The whole won of an amount in Sino-Korean numeral words, grouped by four
// digits, always ending with "원" (in Hanja too): 1,234,500 -> "일백이십삼만사천오백원".
// The fraction is dropped toward zero; the digit 1 is always spoken (일십,
// 일만); zero digits and all-zero groups say nothing; no blanks. Zero and
// negative amounts give "원" alone. A script other than kWordsHanja is Hangul.
// Decorations (一金 … 整) belong to the caller.
QString AmountInWords(int script, const Money& amount);
