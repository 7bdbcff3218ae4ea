#pragma once
#include <functional>

// What the main window asks of the data store when it is first shown, 700 ms
// later, and at exit. By default these are the store's own functions; tests
// replace single ones (e.g. stopServer) to see whether and when they are
// called without a database server.
struct ShellHooks {
  std::function<void()> startServer;      // start this machine's server when the location asks for it
  std::function<void()> databaseStartup;  // open, upgrade, offer the conversion
  std::function<bool()> isConnected;      // the data module's connection is open
  std::function<void()> disconnect;       // close that connection
  std::function<void()> stopServer;       // stop this machine's server when the location puts the program in charge
};

// The hooks in force.
ShellHooks& Shell();
// The store's own functions.
ShellHooks StoreShellHooks();
