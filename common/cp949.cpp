#include "common/cp949.h"

#include <iconv.h>

#include <QHash>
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

constexpr char32_t kWonSign = 0x20A9;

bool isNoBreakSpace(char16_t c) { return c == 0x00A0 || c == 0x2007 || c == 0x202F; }
bool isHangulSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// Answers kept per character: the questions below cost a conversion each.
struct CharCache {
  std::mutex lock;
  QHash<char32_t, bool> answers;
  template <typename F>
  bool get(char32_t c, F compute) {
    {
      std::lock_guard<std::mutex> guard(lock);
      auto it = answers.constFind(c);
      if (it != answers.cend()) return it.value();
    }
    const bool answer = compute(c);
    std::lock_guard<std::mutex> guard(lock);
    answers.insert(c, answer);
    return answer;
  }
};

// True when the code page holds the character on its own.
bool held(char32_t c) {
  if (c < 0x80 || c == kWonSign || isHangulSyllable(c)) return true;
  if (c >= 0xD800 && c <= 0xDFFF) return false;  // half of a broken pair
  static CharCache cache;
  return cache.get(c, [](char32_t ch) {
    QByteArray utf8 = QString::fromUcs4(&ch, 1).toUtf8();
    char* in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    QByteArray out;
    Converter& conv = toCp949();
    std::lock_guard<std::mutex> guard(conv.lock);
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    const bool ok = convert(conv.cd, in, inLeft, out);
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    return ok;
  });
}

// A character that canonical composition would replace (a compatibility
// ideograph, the angstrom and ohm signs) but that the code page holds as it
// is: kept, so the stored bytes stay the ones the user chose.
bool keptAsIs(char32_t c) {
  if (c < 0x300 || isHangulSyllable(c)) return false;
  static CharCache cache;
  return cache.get(c, [](char32_t ch) {
    const QString one = QString::fromUcs4(&ch, 1);
    return one.normalized(QString::NormalizationForm_C) != one && held(ch);
  });
}

// The character at i (a surrogate pair as one) and its length in QChars.
char32_t charAt(const QString& s, int i, int* len) {
  if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
    *len = 2;
    return QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
  }
  *len = 1;
  return s.at(i).unicode();
}

}  // namespace

QString Normalize(const QString& text) {
  QString s = text;
  bool plain = true;
  for (QChar& ch : s) {
    if (isNoBreakSpace(ch.unicode()))
      ch = QLatin1Char(' ');
    else if (ch.unicode() >= 0x300)
      plain = false;
  }
  // Nothing below U+0300 composes with anything.
  if (plain) return s;
  QString out;
  QString run;
  for (int i = 0; i < s.size();) {
    int len = 1;
    const char32_t c = charAt(s, i, &len);
    if (keptAsIs(c)) {
      out += run.normalized(QString::NormalizationForm_C);
      run.clear();
      out += s.mid(i, len);
    } else {
      run += s.mid(i, len);
    }
    i += len;
  }
  out += run.normalized(QString::NormalizationForm_C);
  return out;
}

QString FirstUnheld(const QString& text) {
  const QString s = Normalize(text);
  for (int i = 0; i < s.size();) {
    int len = 1;
    if (!held(charAt(s, i, &len))) return s.mid(i, len);
    i += len;
  }
  return QString();
}

bool HoldsAsIs(const QString& text) { return Normalize(text) == text && CanHold(text); }

QString RefusalText(const QString& field, const QString& character) {
  QString code;
  for (char32_t c : character.toUcs4()) code += QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
  return QStringLiteral(
             "%1에 저장할 수 없는 문자 \"%2\"(%3)가 있습니다.\n"
             "이 문자를 지우거나 다른 문자로 바꾼 뒤 다시 저장해 주세요.")
      .arg(field, character, code);
}

QString Refusal(const QList<FieldText>& fields) {
  for (const FieldText& f : fields) {
    const QString c = FirstUnheld(f.text);
    if (!c.isEmpty()) return RefusalText(f.field, c);
  }
  return QString();
}

bool IsValid(const QByteArray& bytes) {
  if (bytes.isEmpty()) return true;
  Converter& c = fromCp949();
  std::lock_guard<std::mutex> guard(c.lock);
  iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  QByteArray data = bytes;
  char* in = data.data();
  size_t inLeft = size_t(data.size());
  QByteArray out;
  const bool ok = convert(c.cd, in, inLeft, out);
  iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  return ok;
}

bool IsUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

QByteArray Encode(const QString& text) {
  QByteArray result;
  if (text.isEmpty()) return result;
  // The won sign of Korean Windows is the single byte 0x5C of the code page.
  QString source = Normalize(text);
  source.replace(QChar(0x20A9), QLatin1Char('\\'));
  Converter& c = toCp949();
  std::lock_guard<std::mutex> guard(c.lock);
  iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  QByteArray utf8 = source.toUtf8();
  char* in = utf8.data();
  size_t inLeft = size_t(utf8.size());
  result.reserve(utf8.size());
  while (!convert(c.cd, in, inLeft, result)) {
    // Skip the one UTF-8 character that has no CP949 form.
    result.append('?');
    int step = 1;
    unsigned char b = static_cast<unsigned char>(*in);
    if (b >= 0xF0)
      step = 4;
    else if (b >= 0xE0)
      step = 3;
    else if (b >= 0xC0)
      step = 2;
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

bool IsText(const QByteArray& bytes) {
  if (bytes.contains('\0')) return false;
  // The code page has no character that decodes to the replacement character.
  return !Decode(bytes).contains(QChar(0xFFFD));
}

namespace {
QString Escaped(unsigned char b) { return QStringLiteral("\\x%1").arg(unsigned(b), 2, 16, QLatin1Char('0')); }
bool IsControl(char16_t c) { return c < 0x20 || c == 0x7F; }
}  // namespace

QString Printable(const QByteArray& bytes) {
  QString out;
  for (int i = 0; i < bytes.size();) {
    const unsigned char b = static_cast<unsigned char>(bytes.at(i));
    if (b < 0x80) {
      out += IsControl(b) ? Escaped(b) : QString(QLatin1Char(char(b)));
      ++i;
      continue;
    }
    if (isLeadByte(b) && i + 1 < bytes.size()) {
      const QString pair = Decode(bytes.mid(i, 2));
      if (pair.size() == 1 && pair.at(0) != QChar(0xFFFD)) {
        out += pair;
        i += 2;
        continue;
      }
    }
    out += Escaped(b);
    ++i;
  }
  return out;
}

QString Printable(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) out += IsControl(c.unicode()) ? Escaped(static_cast<unsigned char>(c.unicode())) : QString(c);
  return out;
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

QString CutToBytes(const QString& original, int maxBytes) {
  if (maxBytes <= 0) return QString();
  const QString text = Normalize(original);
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

}  // namespace cp949
