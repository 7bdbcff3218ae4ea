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
// integer is not 0). A file saved by a text editor in UTF-8 (with a
// byte-order mark, or valid UTF-8 that is not valid code page 949) is read
// as UTF-8.
//
// Writing: the first write creates the file (mode 0600); writes replace the file as a
// whole through WriteFileAtomically (never half-written; on failure the old
// file stays as it was) in code page 949 with CRLF line ends. Lines the
// program does not change go back byte for byte (the sections and keys of a
// UTF-8 file are turned into code page 949). A value the code page cannot
// hold is not written (it would come back as "?").
//
// The sections and keys in use, with their types, are listed in
// common/settings_keys.h; callers go through those names.

inline const QString kSettingsFile = QStringLiteral("VistrelCfg.ini");

// file is relative to the program folder (always kSettingsFile in the program).
QString IniReadString(const QString& file, const QString& section, const QString& key, const QString& def);
int IniReadInteger(const QString& file, const QString& section, const QString& key, int def);
bool IniReadBool(const QString& file, const QString& section, const QString& key, bool def);
// A write that cannot reach the disk, or a value the code page cannot hold,
// returns false with *error (when given) set to the Korean reason: path and
// the system's reason, or the character refused. Callers that must know
// check it, the others carry on as with a read-only settings file.
bool IniWriteString(const QString& file, const QString& section, const QString& key, const QString& value,
                    QString* error = nullptr);
bool IniWriteInteger(const QString& file, const QString& section, const QString& key, int value,
                     QString* error = nullptr);
bool IniWriteBool(const QString& file, const QString& section, const QString& key, bool value,
                  QString* error = nullptr);

// The whole file in memory, for windows that read or write many keys at once:
// load, read/write any number of keys, save once.
class IniDocument {
 public:
  explicit IniDocument(const QString& file);  // loads it from the program folder
  bool hasKey(const QString& section, const QString& key) const;
  QString readString(const QString& section, const QString& key, const QString& def) const;
  int readInteger(const QString& section, const QString& key, int def) const;
  bool readBool(const QString& section, const QString& key, bool def) const;
  // False, and the document unchanged, for a value the code page cannot hold.
  bool writeString(const QString& section, const QString& key, const QString& value);
  bool writeInteger(const QString& section, const QString& key, int value);
  bool writeBool(const QString& section, const QString& key, bool value);
  // Writes the whole file; false when it cannot (with *error set to the
  // Korean text naming the path and the reason), and always false (the file
  // untouched) when the file exists but could not be read.
  bool save(QString* error = nullptr) const;

  // Parsing and rendering of the file bytes, exposed for tests.
  static IniDocument fromBytes(const QByteArray& bytes);
  QByteArray toBytes() const;

 private:
  struct Raw {};
  explicit IniDocument(Raw) {}
  struct Line {
    QString text;     // the line as read (without CR/LF)
    QByteArray raw;   // its bytes in the file
    QString section;  // for a section header: its name
    QString key;      // for a key line: its key (trimmed)
    bool isSection = false;
    bool isKey = false;
    bool written = false;  // made or changed by the program
  };
  int findKey(const QString& section, const QString& key) const;
  int findSection(const QString& section) const;
  QString path_;
  bool unreadable_ = false;
  bool utf8_ = false;  // the file was read as UTF-8
  QList<Line> lines_;
};
