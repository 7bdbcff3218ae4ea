#pragma once
#include <QList>
#include <QString>

// The settings file "VistrelCfg.ini" in the program folder: a Windows-style
// INI file in code page 949 with Korean section names. Every access opens the
// file, reads or writes and closes it again; nothing is cached, so a value
// written by one window is seen at once by the next reader.
//
// Reading: section and key names match without regard to ASCII case; blanks
// around keys and values are ignored, as is a pair of quotes around a value;
// a line that is not "key=value" is skipped; a missing file or key gives the
// default. Integers are decimal text, booleans "1"/"0" (true when the stored
// integer is not 0). The first write creates the file; writes replace the
// file as a whole (never half-written) with CRLF line ends.
//
// The sections and keys in use, with their types, are listed in
// common/settings_keys.h; callers go through those names.

inline const QString kSettingsFile = QStringLiteral("VistrelCfg.ini");

// file is relative to the program folder (always kSettingsFile in the program).
QString IniReadString(const QString& file, const QString& section, const QString& key, const QString& def);
int IniReadInteger(const QString& file, const QString& section, const QString& key, int def);
bool IniReadBool(const QString& file, const QString& section, const QString& key, bool def);
// A write that cannot reach the disk returns false; callers that must know
// check it, the others carry on as with a read-only settings file.
bool IniWriteString(const QString& file, const QString& section, const QString& key, const QString& value);
bool IniWriteInteger(const QString& file, const QString& section, const QString& key, int value);
bool IniWriteBool(const QString& file, const QString& section, const QString& key, bool value);

// The whole file in memory, for windows that read or write many keys at once:
// load, read/write any number of keys, save once.
class IniDocument {
 public:
  explicit IniDocument(const QString& file);  // loads it from the program folder
  bool hasKey(const QString& section, const QString& key) const;
  QString readString(const QString& section, const QString& key, const QString& def) const;
  int readInteger(const QString& section, const QString& key, int def) const;
  bool readBool(const QString& section, const QString& key, bool def) const;
  void writeString(const QString& section, const QString& key, const QString& value);
  void writeInteger(const QString& section, const QString& key, int value);
  void writeBool(const QString& section, const QString& key, bool value);
  // Writes the whole file; false when it cannot, and always false (the file
  // untouched) when the file exists but could not be read.
  bool save() const;

  // Parsing and rendering of the file bytes (CP949), exposed for tests.
  static IniDocument fromBytes(const QByteArray& bytes);
  QByteArray toBytes() const;

 private:
  struct Raw {};
  explicit IniDocument(Raw) {}
  struct Line {
    QString text;     // the line as read (without CR/LF)
    QString section;  // for a section header: its name
    QString key;      // for a key line: its key (trimmed)
    bool isSection = false;
    bool isKey = false;
  };
  int findKey(const QString& section, const QString& key) const;
  int findSection(const QString& section) const;
  QString path_;
  bool unreadable_ = false;
  QList<Line> lines_;
};
