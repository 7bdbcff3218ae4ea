#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include "app/shell_hooks.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

// The main window's store calls replaced by recorders: each call appends its
// name to calls, so tests see whether, how often and in which order the
// server and the connection were asked for. No database server is involved.
class RecordedShell {
 public:
  RecordedShell() : saved_(Shell()) {
    Shell().startServer = [this] { calls << QStringLiteral("startServer"); };
    Shell().databaseStartup = [this] {
      calls << QStringLiteral("databaseStartup");
      if (onDatabaseStartup) onDatabaseStartup();
    };
    Shell().isConnected = [this] { return connected; };
    Shell().disconnect = [this] {
      calls << QStringLiteral("disconnect");
      if (onDisconnect) onDisconnect();
      connected = false;
    };
    Shell().stopServer = [this] { calls << QStringLiteral("stopServer"); };
  }
  ~RecordedShell() { Shell() = saved_; }
  int count(const QString& call) const { return int(calls.count(call)); }

  QStringList calls;
  bool connected = false;
  std::function<void()> onDisconnect;
  std::function<void()> onDatabaseStartup;

 private:
  ShellHooks saved_;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { QApplication::setQuitOnLastWindowClosed(false); }
  TempProgramFolder folder;
  FakeInteraction ui;
  RecordedShell shell;
};
