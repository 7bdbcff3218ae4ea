#include "app/database_startup.h"

#include <QTimer>

#include "exchange/backup_restore.h"
#include "store/books_in_use.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "store/database_startup.h"
#include "store/server_control.h"
#include "widgets/interaction.h"

QString OfficeServerUnreachableQuestion(const DatabaseLocation& location, const QString& engineMessage) {
  return OfficeServerUnreachableText(location, engineMessage) + QStringLiteral("\n\n") +
         QStringLiteral("이 컴퓨터의 데이타베이스로 시작하시겠습니까?");
}

QString LocalServerNotUsedText(const QString& serverRefusal) {
  return QStringLiteral("이 컴퓨터의 Firebird 서버를 사용할 수 없어 데이타베이스를 서버 없이 열었습니다.") +
         QStringLiteral("\n\n") + serverRefusal + QStringLiteral("\n\n") +
         QStringLiteral("다른 PC에서는 이 컴퓨터의 데이타베이스에 연결할 수 없습니다.");
}

namespace {

// This machine's database file; false when the program goes on without one.
// location: this machine, or this machine's server (the person is told when
// the books are opened without it). serverInCharge: the program starts and
// stops this machine's server, and stops it after a failed connection; a
// server it is not in charge of (one that serves others, started by the
// system) is left alone.
bool ConnectThisMachine(TBsf* bsf, const DatabaseLocation& location, bool serverInCharge) {
  QString serverRefusal;
  const BooksConnection connection = ConnectBooks(bsf, location, &serverRefusal);
  if (connection == BooksConnection::Connected) {
    // Chosen so that other PCs reach the books through this machine's
    // server: the person learns that they cannot, and why.
    if (location.localServer && bsf->iDatabase->isEmbedded()) ShowInfo(LocalServerNotUsedText(serverRefusal));
    return true;
  }
  if (connection == BooksConnection::NoFile) return false;
  Beep();
  const long code = bsf->iDatabase->lastErrorCode();
  // A lock folder that is not the user's own is named, with what is wrong.
  ShowInfo(IsOlderEngineFile(code)                                               ? kOlderEngineFileText
           : code == Database::kLockFolderRefused || code == kBooksOpenElsewhere ? bsf->iDatabase->lastError()
                                                                                 : kDatabaseNotWorking);
  if (serverInCharge) StopDatabaseServer();
  return false;
}

// Connects to the books the location names, asking to go on with this
// machine's database when the office server cannot be reached.
bool ConnectAtStartup(TBsf* bsf, const DatabaseLocation& location) {
  if (location.onServer) {
    if (ConnectBooks(bsf, location) == BooksConnection::Connected) return true;
    // This run only: the next start tries the server again.
    Beep();
    if (!AskYesNo(OfficeServerUnreachableQuestion(location, bsf->lastError()))) return false;
  }
  // After the question, on this machine's database: the question said why.
  return ConnectThisMachine(bsf, location.onServer ? DatabaseLocation{} : location, location.startsLocalServer());
}

}  // namespace

void DatabaseStartup() { DatabaseStartup(ReadDatabaseLocation()); }

void DatabaseStartup(const DatabaseLocation& location) {
  TBsf* bsf = Bsf();
  if (!bsf) return;
  // What a backup or restore cut off by a power cut or a kill left behind.
  FinishInterruptedWork();
  const bool connected = ConnectAtStartup(bsf, location);
  Database* db = bsf->iDatabase;
  // A server this run started and does not use (Debian's server has a
  // SYSDBA password of its own; no database file; the office server not
  // reached) is not left running.
  if (!connected || db->isEmbedded()) StopServerStartedInVain();
  if (!connected) return;
  bool current = false;
  try {
    current = HasCurrentLayout(db);
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
    return;
  }
  if (!current) current = Reported(UpgradeOlderLayout(db));
  if (current) {
    CreateMissingIndexes(db);
    // The statistics refresh (the longest step on a large file) runs just
    // after the start-up, once the books' commands are enabled and a click
    // kept meanwhile has run: the file keeps the statistics of the last
    // start until then.
    QTimer::singleShot(kStatisticsRefreshDelayMs, bsf, [bsf] {
      if (bsf->isConnected()) RefreshIndexStatistics(bsf->iDatabase);
    });
  }
  bool due = false;
  if (!Reported(Version61ConversionDue(bsf, &due)) || !due) return;
  if (AskYesNo(kVersion61ConversionOffer)) Reported(ConvertVersion61Data(db));
}
