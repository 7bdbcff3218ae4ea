#pragma once
#include <QList>
#include <QString>

// What a zip archive holds, read from its directory without unpacking
// anything: the backup checks the archive it has just made, the restore
// checks an archive before it lets anything be unpacked from it.

struct ArchiveMember {
  QString name;           // the file name alone (folders in the stored name dropped)
  qint64 size = 0;        // unpacked size in bytes, as the archive states it
  qint64 packedSize = 0;  // its size in the archive
  bool stored = false;    // kept without compression
};

struct ArchiveListing {
  bool readable = false;         // a zip whose directory agrees with its contents
  QList<ArchiveMember> members;  // files only, in stored order
  // Members whose name ends in ".gdb" (any case): database files.
  QList<ArchiveMember> databases() const;
  const ArchiveMember* find(const QString& name) const;  // without regard to case
};

ArchiveListing ListArchive(const QString& path);

// Unpacks the member of the archive named `name` (without regard to case)
// to `target`, a new file of mode 0600, reading no more than the size the
// archive states for it; false, with *error and no file, when the member is
// missing, damaged, or longer or shorter than stated.
bool ExtractMember(const QString& archive, const QString& name, const QString& target, QString* error);
