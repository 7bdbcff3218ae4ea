#pragma once
#include <QString>

// Several processes of this user on one set of books with the embedded
// engine: the window and batch commands (a nightly --print-pdf from a timer
// job) open the same file side by side. The engine runs in Firebird's
// shared-access mode (ServerMode SuperClassic): each process keeps its own
// page cache and they coordinate through the lock folder, which is the same
// for every process of the user (EngineLockFolder(), common/private_folder.h).
// The mode is set by the program's own engine configuration,
// EngineConfigurationFolder(): the installed engine's files by link and its
// firebird.conf with the mode, named to the client library through FIREBIRD
// before the library's first use. A FIREBIRD the user set is used as given.
//
// An engine that holds the file for itself alone (an earlier program, the
// installed engine's own configuration, a server that opened the file
// directly) still keeps everyone else out; the connection layer says so in
// Korean (store/books_in_use.h).

// Makes the configuration (once per process) and names it to the client
// library. True when the shared-access mode is in force for this process.
bool PrepareEngineConfiguration();

// PrivateCacheFolder() + "/engine".
QString EngineConfigurationFolder();
