#include "app/shell_hooks.h"

#include "app/database_startup.h"
#include "store/data_module.h"
#include "store/server_control.h"

ShellHooks StoreShellHooks() {
  ShellHooks hooks;
  hooks.startServer = [] { StartDatabaseServer(); };
  hooks.databaseStartup = [] { DatabaseStartup(); };
  hooks.isConnected = [] { return Bsf() && Bsf()->isConnected(); };
  hooks.disconnect = [] {
    if (Bsf()) Bsf()->disconnectDatabase();
  };
  hooks.stopServer = [] { StopDatabaseServer(); };
  return hooks;
}

ShellHooks& Shell() {
  static ShellHooks hooks = StoreShellHooks();
  return hooks;
}
