/*
 * Turns an errno value into a Korean sentence: a fixed table gives whole sentences for common file
 * errors, and any other number gets a general Korean sentence carrying the C locale's English
 * text, so the wording never depends on the user's locale.
 */
#include "common/system_error.h"

#include <locale.h>

#include <cerrno>
#include <cstring>

namespace {

struct KnownError {
  int error;
  const char* text;
};

// clang-format off
const KnownError kKnownErrors[] = {
  {ENOENT,       "파일이나 폴더가 없습니다."},
  {EACCES,       "이 파일이나 폴더를 다룰 권한이 없습니다."},
  {EPERM,        "이 파일이나 폴더를 다룰 권한이 없습니다."},
  {EROFS,        "읽기 전용 디스크라 쓸 수 없습니다."},
  {ENOSPC,       "디스크에 남은 공간이 없습니다."},
  {EDQUOT,       "디스크 사용 한도를 넘었습니다."},
  {EISDIR,       "파일이 아니라 폴더입니다."},
  {ENOTDIR,      "경로 가운데 폴더가 아닌 것이 있습니다."},
  {EMLINK,       "링크가 너무 많습니다."},
  {ELOOP,        "심볼릭 링크가 너무 여러 번 이어집니다."},
  {ENAMETOOLONG, "파일 이름이나 경로가 너무 깁니다."},
  {EIO,          "디스크를 읽거나 쓰는 중에 입출력 오류가 났습니다."},
  {EEXIST,       "같은 이름의 파일이 이미 있습니다."},
  {EXDEV,        "서로 다른 디스크 사이에서는 옮길 수 없습니다."},
};
// clang-format on

// The system's own text in English, whatever the locale.
QString EnglishReason(int error) {
  // Made once on first use and kept for the program's life; strerror_l needs a locale object, and
  // "C" gives the English text.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  if (c != locale_t(nullptr)) return QString::fromLatin1(strerror_l(error, c));
  return QStringLiteral("error %1").arg(error);
}

}  // namespace

QString SystemErrorText(int error) {
  for (const KnownError& k : kKnownErrors)
    if (k.error == error) return QString::fromUtf8(k.text);
  return QStringLiteral("시스템 오류가 났습니다. (%1)").arg(EnglishReason(error));
}
