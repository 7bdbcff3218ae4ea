#include "common/cp949.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace cp949 {
namespace {

// One converter per direction; the program is single-threaded, the mutex only
// guards tests and benchmarks that might call from elsewhere.
struct Converter {
  iconv_t cd;
  std::mutex lock;
  Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
};

Converter& toCp949() {
  static Converter c("CP949", "UTF-8");
  return c;
}

Converter& fromCp949() {
  static Converter c("UTF-8", "CP949");
  return c;
}

bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Converts one run of bytes; returns false when iconv stops at an invalid or
// unmappable sequence, leaving in/inLeft at that sequence.
bool convert(iconv_t cd, char*& in, size_t& inLeft, QByteArray& out) {
  char buffer[4096];
  while (inLeft > 0) {
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buffer, int(o - buffer));
    if (r == size_t(-1)) {
      if (errno == E2BIG) continue;
      return false;
    }
  }
  return true;
}

}  // namespace

QByteArray Encode(const QString& text) {
  QByteArray result;
  if (text.isEmpty()) return result;
  Converter& c = toCp949();
  std::lock_guard<std::mutex> guard(c.lock);
  iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  // The won sign of Korean Windows is the single byte 0x5C of the code page.
  QString source = text;
  source.replace(QChar(0x20A9), QLatin1Char('\\'));
  QByteArray utf8 = source.toUtf8();
  char* in = utf8.data();
  size_t inLeft = size_t(utf8.size());
  result.reserve(utf8.size());
  while (!convert(c.cd, in, inLeft, result)) {
    // Skip the one UTF-8 character that has no CP949 form.
    result.append('?');
    int step = 1;
    unsigned char b = static_cast<unsigned char>(*in);
    if (b >= 0xF0) step = 4;
    else if (b >= 0xE0) step = 3;
    else if (b >= 0xC0) step = 2;
    step = int(qMin(size_t(step), inLeft));
    in += step;
    inLeft -= size_t(step);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  }
  return result;
}

QString Decode(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QString();
  Converter& c = fromCp949();
  std::lock_guard<std::mutex> guard(c.lock);
  iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  QByteArray data = bytes;
  char* in = data.data();
  size_t inLeft = size_t(data.size());
  QByteArray utf8;
  utf8.reserve(data.size() * 2);
  while (!convert(c.cd, in, inLeft, utf8)) {
    if (errno == EINVAL) break;  // incomplete character at the very end
    utf8.append("\xEF\xBF\xBD");
    unsigned char b = static_cast<unsigned char>(*in);
    size_t step = (isLeadByte(b) && inLeft >= 2) ? 2 : 1;
    in += step;
    inLeft -= step;
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  }
  return QString::fromUtf8(utf8);
}

int ByteLength(const QString& text) {
  int n = 0;
  for (QChar ch : text) {
    if (ch.unicode() < 0x80) {
      ++n;
    } else {
      return int(Encode(text).size());
    }
  }
  return n;
}

QString CutToBytes(const QString& text, int maxBytes) {
  if (maxBytes <= 0) return QString();
  // Walk character by character (a surrogate pair is one character).
  int bytes = 0;
  int i = 0;
  while (i < text.size()) {
    int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    int w = text.at(i).unicode() < 0x80 ? 1 : int(Encode(text.mid(i, len)).size());
    if (bytes + w > maxBytes) break;
    bytes += w;
    i += len;
  }
  return text.left(i);
}

QByteArray CutBytes(const QByteArray& bytes, int maxBytes) {
  if (maxBytes <= 0) return QByteArray();
  if (bytes.size() <= maxBytes) return bytes;
  // Find the character boundaries from the start: lead bytes take the next byte.
  int i = 0;
  while (i < maxBytes) {
    int w = isLeadByte(static_cast<unsigned char>(bytes.at(i))) ? 2 : 1;
    if (i + w > maxBytes) break;
    i += w;
  }
  return bytes.left(i);
}

QString FirstUnencodable(const QString& text) {
  int i = 0;
  while (i < text.size()) {
    const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    if (text.at(i).unicode() >= 0x80) {
      const QString ch = text.mid(i, len);
      if (Encode(ch) == "?") return ch;
    }
    i += len;
  }
  return QString();
}

}  // namespace cp949
