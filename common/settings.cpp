#include "common/settings.h"

#include <QFile>
#include <QSaveFile>

#include "common/cp949.h"
#include "common/program_folder.h"

namespace {

bool sameName(const QString& a, const QString& b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString unquote(QString value) {
  value = value.trimmed();
  if (value.size() >= 2 &&
      ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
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
  } else if (f.exists()) {
    // A file that is there but cannot be read is never replaced by what
    // little this document holds: that would lose every other setting.
    unreadable_ = true;
  }
}

IniDocument IniDocument::fromBytes(const QByteArray& bytes) {
  IniDocument doc{Raw{}};
  const QString text = cp949::Decode(bytes);
  QStringList raw = text.split(QLatin1Char('\n'));
  // A final line end leaves one empty piece that is not a line of the file.
  if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
  for (QString lineText : raw) {
    if (lineText.endsWith(QLatin1Char('\r'))) lineText.chop(1);
    Line line;
    line.text = lineText;
    const QString t = lineText.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
      line.isSection = true;
      line.section = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
    } else {
      const int eq = lineText.indexOf(QLatin1Char('='));
      if (eq > 0 && !lineText.left(eq).trimmed().isEmpty()) {
        line.isKey = true;
        line.key = lineText.left(eq).trimmed();
      }
    }
    doc.lines_.push_back(line);
  }
  return doc;
}

QByteArray IniDocument::toBytes() const {
  QString text;
  for (const Line& line : lines_) {
    text += line.text;
    text += QStringLiteral("\r\n");
  }
  return cp949::Encode(text);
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

bool IniDocument::hasKey(const QString& section, const QString& key) const {
  return findKey(section, key) >= 0;
}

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

void IniDocument::writeString(const QString& section, const QString& key, const QString& value) {
  Line line;
  line.isKey = true;
  line.key = key;
  // A value cannot span lines in this format.
  QString v = value;
  v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  line.text = key + QLatin1Char('=') + v;

  const int existing = findKey(section, key);
  if (existing >= 0) {
    lines_[existing] = line;
    return;
  }
  const int header = findSection(section);
  if (header < 0) {
    Line head;
    head.isSection = true;
    head.section = section;
    head.text = QLatin1Char('[') + section + QLatin1Char(']');
    lines_.push_back(head);
    lines_.push_back(line);
    return;
  }
  // After the last key of the section (blank lines that end it stay after).
  int at = header + 1;
  for (int i = header + 1; i < lines_.size() && !lines_[i].isSection; ++i) {
    if (!lines_[i].text.trimmed().isEmpty()) at = i + 1;
  }
  lines_.insert(at, line);
}

void IniDocument::writeInteger(const QString& section, const QString& key, int value) {
  writeString(section, key, QString::number(value));
}

void IniDocument::writeBool(const QString& section, const QString& key, bool value) {
  writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniDocument::save() const {
  if (unreadable_) return false;
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(toBytes());
  return f.commit();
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

bool IniWriteString(const QString& file, const QString& section, const QString& key, const QString& value) {
  IniDocument doc(file);
  doc.writeString(section, key, value);
  return doc.save();
}

bool IniWriteInteger(const QString& file, const QString& section, const QString& key, int value) {
  return IniWriteString(file, section, key, QString::number(value));
}

bool IniWriteBool(const QString& file, const QString& section, const QString& key, bool value) {
  return IniWriteString(file, section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
