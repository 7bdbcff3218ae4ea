#pragma once
#include <QString>
#include <QTemporaryDir>

#include "tests/support/qt_printers.h"

// A fresh, temporary program folder for one test: DbData/, WorkData/, BakUp/
// and a copy of the delivered empty database when the build made one.
// The program folder is pointed at it for the fixture's lifetime.
class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  QString path() const;  // ends with "/"
  QString file(const QString& relative) const { return path() + relative; }
  // The settings file of this program folder.
  QString settingsFile() const { return file(QStringLiteral("VistrelCfg.ini")); }
  // Writes raw bytes to a file of the program folder.
  void writeBytes(const QString& relative, const QByteArray& bytes) const;
  QByteArray readBytes(const QString& relative) const;

 private:
  QTemporaryDir dir_;
};

// The build's own program folder (where the delivered database is made).
QString BuiltProgramFolder();
