#pragma once
#include <QString>

class IniDocument;

// Where the program's books are. By default on this machine: the program
// folder's DbData/vistrel.gdb, opened through the local Firebird server when
// one already runs, else by the embedded engine; the program starts no
// server then. Chosen instead, this machine's server: the same file, and the
// program starts the server when it is not running. A shop whose PCs share
// one set of books points every copy at one Firebird server of the office
// network: its host, optionally its port, and the database file's path on
// that server. The choice lives in the settings file ([데이타베이스],
// common/settings_keys.h); it is made on the Firebird SQL tab of the
// 기타환경설정 window and takes effect at the next start.
struct DatabaseLocation {
  bool onServer = false;     // false: this machine
  bool localServer = false;  // this machine, through its server (only without onServer)
  QString host;              // the server's name or address
  int port = 0;              // 0: Firebird's standard port (3050)
  QString path;              // the database file on the server

  // The name the client library attaches by ("host/port:path").
  QString attachmentName() const;
  // A server on this very machine (localhost, a loopback address or this
  // machine's own name).
  bool namesThisMachine() const;
  // The program starts this machine's server when it is not running, and
  // stops it at exit when [등록] FirebirdClose asks for it: this machine's
  // server was chosen, or the office server named is this machine.
  bool startsLocalServer() const { return onServer ? namesThisMachine() : localServer; }
  // The books are the program folder's database file (dataFile, the
  // program folder's DbData/vistrel.gdb) of this machine: this machine, or a
  // server of this machine serving that very file.
  bool holdsThisMachinesFile(const QString& dataFile) const;
  bool operator==(const DatabaseLocation&) const = default;
};

// The location the settings file holds (this machine when it names none).
DatabaseLocation ReadDatabaseLocation();
DatabaseLocation ReadDatabaseLocation(const IniDocument& settings);
// Puts the location into the loaded settings; false when a text cannot be
// held by the settings file's code page (nothing is changed then).
bool WriteDatabaseLocation(IniDocument& settings, const DatabaseLocation& location);

// Why a server location as typed cannot be used (a Korean sentence naming
// the box); empty when it can. portText is the port box's text: empty, or a
// whole number from 1 to 65535. On success *location holds the parsed port.
QString ServerLocationRefusal(const QString& host, const QString& portText, const QString& path,
                              DatabaseLocation* location = nullptr);
