#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The local Firebird server and the processes of this machine.
//
// The program works on the embedded engine by default and needs no server;
// a local server that runs already is used. Only when the database location
// names this machine's server (DatabaseLocation::startsLocalServer) does the
// program start it (if it is not running yet) and, on request, stop it at
// exit; the main window's start-up decides that (app/shell_hooks.h), the
// functions here do what they are told.

// True when some process runs whose executable name contains the file-name
// part of path, compared without regard to case.
bool IsProcessRunning(const QString& path);

// Terminates, one after the other, every process whose executable name
// contains the file-name part of path (SIGTERM, then a wait of up to twelve
// seconds that keeps the interface responsive; a process that has not ended by
// then is killed). True when no such process is left; false as soon as one
// survives or cannot be signalled.
bool KillProcessByExe(const QString& path);

// Starts the server when its executable exists and it is not running yet;
// not waited for. Nothing is reported when the executable is missing.
void StartDatabaseServer();
// Stops the server when it runs.
void StopDatabaseServer();
// A server that StartDatabaseServer() started and the connection could not
// use (the program went on with the embedded engine) is stopped again at
// once, not left running; a server that ran before is left alone. True when
// no such process is left.
bool StopServerStartedInVain();
// The server StartDatabaseServer() started in this run still runs (it needs
// a moment after its start before it accepts connections).
bool StartedServerRunning();

// The server executable: the one a test named, else the environment's
// VISTREL_DB_SERVER when set (empty: no server at all), else Debian's
// "/usr/sbin/firebird".
QString DatabaseServerPath();
// Tests point the server control at a stand-in executable (started with the
// given arguments; the real server gets none); an empty path returns to the
// real one.
void SetDatabaseServerPath(const QString& path, const QStringList& arguments = {});

// The ids of the live processes whose executable name contains the file-name
// part of path (without regard to case), in ascending order.
QList<qint64> FindProcessesByExe(const QString& path);

// Windows checks that have no meaning here: false, 0, false.
bool IsWow64();
int WindowsVersionCode();
bool IsVistaOrSeven();
