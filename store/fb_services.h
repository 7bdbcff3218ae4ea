#pragma once
#include <QString>

// The engine's maintenance work on files that no connection holds (the
// restore of the work data prepares a file beside the database with them,
// never the database in use), with Debian's Firebird tools
// (firebird3.0-utils) on the embedded engine and the program's lock folder.
// Each returns false with the tool's own message in *error.

// Rebuilds a database at target (a new file; an existing one is an error)
// from a Firebird backup file made by gbak of Firebird 2.0 or later, with
// Debian's gbak. The result has the current on-disk
// structure of this engine. gbak itself runs the restore rather than the
// engine's restore service, because the service reports a truncated backup
// file as restored (with the tables it got that far).
bool RestoreFromBackupFile(const QString& backupFile, const QString& target, QString* error);

// Makes a plain copy of a database file taken while the engine held it
// steady (ALTER DATABASE BEGIN BACKUP) usable: such a copy still carries the
// backup lock mark, and the engine refuses to open it without its side file.
// Clears the mark in place with Debian's nbackup ("nbackup -F"), which
// refuses a file not in that state and then changes nothing.
bool FixUpLockedCopy(const QString& copy, QString* error);

// The engine's shutdown of a database for work that must find no attachment
// at all (the restore's swap of the file), with Debian's gfix. name is the
// attachment name: the file on the embedded engine, or "host:file" (with the
// server's port as "host/port:file") through a server. Full shutdown: no
// attachment may come in until the database is brought online again.
// Refused (false) when another attachment is still there after a second;
// no attachment is broken off.
bool ShutDownDatabase(const QString& name, QString* error);
// Brings a database that was shut down online again; true also for one
// that is online already.
bool BringDatabaseOnline(const QString& name, QString* error);

// The Korean text saying that the Firebird tool is missing (naming the tool
// and the package that holds it); empty when the tool is there.
QString MissingFirebirdTool(const QString& name);
