#pragma once
#include <QString>

// The engine's maintenance work on files that no connection holds (the
// restore of the work data prepares a file beside the database with them,
// never the database in use), on the embedded engine. Each returns false
// with the engine's own message in *error.

// Rebuilds a database at target (a new file; an existing one is an error)
// from a Firebird backup file made by gbak of Firebird 2.0 or later, with
// Debian's gbak (firebird3.0-utils). The result has the current on-disk
// structure of this engine. gbak itself runs the restore rather than the
// engine's restore service, because the service reports a truncated backup
// file as restored (with the tables it got that far).
bool RestoreFromBackupFile(const QString& backupFile, const QString& target, QString* error);

// Makes a usable database at target (a new file) from a plain copy of a
// database file taken while the engine held it steady (ALTER DATABASE BEGIN
// BACKUP): such a copy still carries the backup lock mark and the engine
// refuses to open it as it is.
bool RestoreFromLockedCopy(const QString& copy, const QString& target, QString* error);
