#include "common/settings.h"

#include <QFile>

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "common/program_folder.h"

namespace {

bool sameName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

QString unquote(QString value) {
  value = value.trimmed();
  if (value.size() >= 2 && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
                            (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\''))))) {
    value = value.mid(1, value.size() - 2);
  }
  return value;
}

bool parseInteger(const QString& text, int* out) {
  bool ok = false;
  int v = text.trimmed().toInt(&ok, 10);
  if (ok) *out = v;
  return ok;
}

}  // namespace

IniDocument::IniDocument(const QString& file) {
  path_ = ProgramPath(file);
  QFile f(path_);
  if (f.open(QIODevice::ReadOnly)) {
    IniDocument parsed = fromBytes(f.readAll());
    lines_ = std::move(parsed.lines_);
    utf8_ = parsed.utf8_;
  } else if (f.exists()) {
    // A file that is there but cannot be read is never replaced by what
    // little this document holds: that would lose every other setting.
    unreadable_ = true;
  }
}

IniDocument IniDocument::fromBytes(const QByteArray& fileBytes) {
  IniDocument doc{Raw{}};
  // A text editor on Linux saves the file in UTF-8, often with a byte-order
  // mark; the program itself writes code page 949. A file with the mark, or
  // one that is valid UTF-8 but not valid code page 949, is read as UTF-8.
  static const QByteArray kBom("\xEF\xBB\xBF");
  QByteArray bytes = fileBytes;
  if (bytes.startsWith(kBom)) {
    bytes.remove(0, kBom.size());
    doc.utf8_ = true;
  } else {
    doc.utf8_ = cp949::IsUtf8(bytes) && !cp949::IsValid(bytes);
  }
  // Both encodings leave the byte 0x0A alone: lines are split on bytes and
  // each keeps its own bytes for writing back.
  QList<QByteArray> raw = bytes.split('\n');
  // A final line end leaves one empty piece that is not a line of the file.
  if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
  for (QByteArray lineBytes : raw) {
    if (lineBytes.endsWith('\r')) lineBytes.chop(1);
    Line line;
    line.raw = lineBytes;
    line.text = doc.utf8_ ? QString::fromUtf8(lineBytes) : cp949::Decode(lineBytes);
    const QString t = line.text.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
      line.isSection = true;
      line.section = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
    } else {
      const int eq = line.text.indexOf(QLatin1Char('='));
      if (eq > 0 && !line.text.left(eq).trimmed().isEmpty()) {
        line.isKey = true;
        line.key = line.text.left(eq).trimmed();
      }
    }
    doc.lines_.push_back(line);
  }
  return doc;
}

QByteArray IniDocument::toBytes() const {
  QByteArray out;
  for (const Line& line : lines_) {
    // A line the program wrote is encoded; a line read from the file goes
    // back as it came, byte for byte. Only the sections and keys of a UTF-8
    // file are re-encoded (the file is code page 949 from now on, and its
    // readers look them up in that code page), when the code page holds them.
    const bool reencode = line.written || (utf8_ && (line.isSection || line.isKey) && cp949::CanHold(line.text));
    out += reencode ? cp949::Encode(line.text) : line.raw;
    out += "\r\n";
  }
  return out;
}

int IniDocument::findSection(const QString& section) const {
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].isSection && sameName(lines_[i].section, section)) return i;
  return -1;
}

int IniDocument::findKey(const QString& section, const QString& key) const {
  // Keys before the first section header belong to no section.
  bool inSection = false;
  for (int i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.isSection) {
      inSection = sameName(line.section, section);
    } else if (inSection && line.isKey && sameName(line.key, key)) {
      return i;
    }
  }
  return -1;
}

bool IniDocument::hasKey(const QString& section, const QString& key) const { return findKey(section, key) >= 0; }

QString IniDocument::readString(const QString& section, const QString& key, const QString& def) const {
  const int i = findKey(section, key);
  if (i < 0) return def;
  const QString& t = lines_[i].text;
  return unquote(t.mid(t.indexOf(QLatin1Char('=')) + 1));
}

int IniDocument::readInteger(const QString& section, const QString& key, int def) const {
  const int i = findKey(section, key);
  if (i < 0) return def;
  int v = def;
  return parseInteger(readString(section, key, QString()), &v) ? v : def;
}

bool IniDocument::readBool(const QString& section, const QString& key, bool def) const {
  return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniDocument::writeString(const QString& section, const QString& key, const QString& value) {
  Line line;
  line.isKey = true;
  line.written = true;
  line.key = key;
  // A value cannot span lines in this format.
  QString v = cp949::Normalize(value);
  v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  line.text = key + QLatin1Char('=') + v;
  // What the code page cannot hold would come back as "?": not written.
  if (!cp949::CanHold(line.text) || !cp949::CanHold(section)) return false;

  const int existing = findKey(section, key);
  if (existing >= 0) {
    lines_[existing] = line;
    return true;
  }
  const int header = findSection(section);
  if (header < 0) {
    Line head;
    head.isSection = true;
    head.written = true;
    head.section = section;
    head.text = QLatin1Char('[') + section + QLatin1Char(']');
    lines_.push_back(head);
    lines_.push_back(line);
    return true;
  }
  // After the last key of the section (blank lines that end it stay after).
  int at = header + 1;
  for (int i = header + 1; i < lines_.size() && !lines_[i].isSection; ++i) {
    if (!lines_[i].text.trimmed().isEmpty()) at = i + 1;
  }
  lines_.insert(at, line);
  return true;
}

bool IniDocument::writeInteger(const QString& section, const QString& key, int value) {
  return writeString(section, key, QString::number(value));
}

bool IniDocument::writeBool(const QString& section, const QString& key, bool value) {
  return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniDocument::save(QString* error) const {
  if (unreadable_) {
    if (error) *error = AtomicWriteFailureText(path_, QStringLiteral("기존 설정 파일을 읽을 수 없습니다."));
    return false;
  }
  // The file holds the user's company identity: readable by the user alone.
  return WriteFileAtomically(path_, toBytes(), error, {.privateFile = true});
}

QString IniReadString(const QString& file, const QString& section, const QString& key, const QString& def) {
  return IniDocument(file).readString(section, key, def);
}

int IniReadInteger(const QString& file, const QString& section, const QString& key, int def) {
  return IniDocument(file).readInteger(section, key, def);
}

bool IniReadBool(const QString& file, const QString& section, const QString& key, bool def) {
  return IniDocument(file).readBool(section, key, def);
}

bool IniWriteString(const QString& file, const QString& section, const QString& key, const QString& value,
                    QString* error) {
  IniDocument doc(file);
  if (!doc.writeString(section, key, value)) {
    if (error) *error = cp949::RefusalText(QStringLiteral("설정값 ") + key, cp949::FirstUnheld(value));
    return false;
  }
  return doc.save(error);
}

bool IniWriteInteger(const QString& file, const QString& section, const QString& key, int value, QString* error) {
  return IniWriteString(file, section, key, QString::number(value), error);
}

bool IniWriteBool(const QString& file, const QString& section, const QString& key, bool value, QString* error) {
  return IniWriteString(file, section, key, value ? QStringLiteral("1") : QStringLiteral("0"), error);
}
