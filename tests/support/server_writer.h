#pragma once
#include <QStringList>
#include <iostream>

#include "store/data_module.h"
#include "store/database_location.h"
#include "widgets/unattended.h"

// One copy of the program writing to the books on a Firebird server, started
// by a test or a benchmark as "NAME HOST PORT PATH COUNT TAG [more...]": it
// reads its arguments, answers nothing (the unattended interaction), connects
// the data module to the server and says "ready" on standard output. The
// caller then waits for its signal to go and writes.
class ServerWriter {
 public:
  // 0 when connected; otherwise the exit code: 64 for wrong arguments (the
  // usage goes to standard error), 2 without a connection.
  int connect(const QStringList& args, const char* usage, int moreArguments = 0) {
    if (args.size() != 6 + moreArguments) {
      std::cerr << "usage: " << usage << '\n';
      return 64;
    }
    SetUi(&unattended_);
    DatabaseLocation location;
    location.onServer = true;
    location.host = args.at(1);
    location.port = args.at(2).toInt();
    location.path = args.at(3);
    count = args.at(4).toInt();
    tag = args.at(5);
    more = args.mid(6);
    if (!bsf_.connectServerDatabase(location)) {
      std::cerr << "no connection: " << bsf_.lastError().toStdString() << '\n';
      return 2;
    }
    std::cout << "ready" << std::endl;
    return 0;
  }

  ~ServerWriter() {
    bsf_.disconnectDatabase();
    SetUi(nullptr);
  }

  int count = 0;
  QString tag;
  QStringList more;  // the arguments after TAG

 private:
  Unattended unattended_;
  TBsf bsf_;
};
