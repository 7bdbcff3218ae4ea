#include "app/shell_hooks.h"

#include <memory>
#include <optional>

#include "app/database_startup.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "store/server_control.h"

ShellHooks StoreShellHooks() {
  // The database location of this run, read when the main window is first
  // shown: the server start, the connection and the server stop at exit
  // follow the same choice, also when the Firebird SQL tab changes the
  // setting meanwhile (that takes effect at the next start).
  auto location = std::make_shared<std::optional<DatabaseLocation>>();
  const auto thisRun = [location] {
    if (!*location) *location = ReadDatabaseLocation();
    return **location;
  };
  ShellHooks hooks;
  hooks.startServer = [location, thisRun] {
    *location = ReadDatabaseLocation();
    // Only a server the location puts the program in charge of; "this
    // computer" uses a server that runs already and starts none.
    if (thisRun().startsLocalServer()) StartDatabaseServer();
  };
  hooks.databaseStartup = [thisRun] { DatabaseStartup(thisRun()); };
  hooks.isConnected = [] { return Bsf() && Bsf()->isConnected(); };
  hooks.disconnect = [] {
    if (Bsf()) Bsf()->disconnectDatabase();
  };
  // [등록] FirebirdClose stops the server the program is in charge of; one
  // the program merely used (a system service perhaps serving other PCs)
  // keeps running.
  hooks.stopServer = [thisRun] {
    if (thisRun().startsLocalServer()) StopDatabaseServer();
  };
  return hooks;
}

ShellHooks& Shell() {
  static ShellHooks hooks = StoreShellHooks();
  return hooks;
}
