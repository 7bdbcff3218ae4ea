// Backup and restore of the work data: the round trip, a consistent copy
// under concurrent writes, the restore's refusals, a Firebird backup file of
// an older-layout database, a missing archiver.
#include "exchange/backup_restore.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <zip.h>

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

#include "common/atomic_file.h"
#include "common/cp949.h"
#include "common/settings_keys.h"
#include "exchange/archive_listing.h"
#include "exchange/restore_safety.h"
#include "store/database_startup.h"
#include "tests/exchange/backup_fixture.h"

namespace {

// A table copy read back: its field lines and its rows (values unescaped,
// NULL as a null QString).
struct TableCopy {
  QStringList fields;
  QList<QStringList> rows;
  qint64 declaredRows = -1;
};

QString unescape(const QString& v) {
  if (v == QLatin1String("\\N")) return QString();
  QString out;
  for (int i = 0; i < v.size(); ++i) {
    if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
      const QChar c = v[++i];
      out += c == QLatin1Char('t')   ? QChar('\t')
             : c == QLatin1Char('n') ? QChar('\n')
             : c == QLatin1Char('r') ? QChar('\r')
                                     : c;
    } else {
      out += v[i];
    }
  }
  return out.isNull() ? QString(QLatin1String("")) : out;
}

TableCopy readCopy(const QByteArray& bytes) {
  TableCopy copy;
  const QStringList lines = cp949::Decode(bytes).split(QLatin1Char('\n'));
  int at = 0;
  EXPECT_EQ(lines.value(at++), QStringLiteral("VISTREL TABLE COPY\t1"));
  EXPECT_EQ(lines.value(at++), QStringLiteral("encoding\tCP949"));
  EXPECT_TRUE(lines.value(at++).startsWith(QLatin1String("query\t")));
  const int n = lines.value(at++).section(QLatin1Char('\t'), 1).toInt();
  for (int i = 0; i < n; ++i) copy.fields << lines.value(at++);
  EXPECT_EQ(lines.value(at++), QStringLiteral("rows"));
  while (at < lines.size() && !lines[at].startsWith(QLatin1String("end\t"))) {
    QStringList values;
    for (const QString& v : lines[at++].split(QLatin1Char('\t'))) values << unescape(v);
    copy.rows << values;
  }
  if (at < lines.size()) copy.declaredRows = lines[at].section(QLatin1Char('\t'), 1).toLongLong();
  return copy;
}

QByteArray unpackMember(const QString& archive, const QString& name) {
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
  if (!za) return {};
  QByteArray data;
  zip_stat_t st;
  if (zip_stat(za, name.toUtf8().constData(), 0, &st) == 0) {
    zip_file_t* f = zip_fopen(za, name.toUtf8().constData(), 0);
    data.resize(qsizetype(st.size));
    if (f && zip_fread(f, data.data(), st.size) != zip_int64_t(st.size)) data.clear();
    if (f) zip_fclose(f);
  }
  zip_discard(za);
  return data;
}

// Writes a zip with the given members (name, bytes).
void makeZip(const QString& path, const QList<QPair<QString, QByteArray>>& members) {
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(za, nullptr);
  for (const auto& m : members) {
    auto* copy = static_cast<char*>(malloc(size_t(std::max<qsizetype>(1, m.second.size()))));
    memcpy(copy, m.second.constData(), size_t(m.second.size()));
    zip_source_t* src = zip_source_buffer(za, copy, zip_uint64_t(m.second.size()), 1);
    ASSERT_GE(zip_file_add(za, m.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

ino_t inodeOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_ino;
}

}  // namespace

TEST_F(BackupTest, BackupThenRestoreBringsTheBooksBackAndKeepsTheReplacedFile) {
  fillBooks();
  const QString original = booksText(db());

  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(ui.beeps(), 1);
  EXPECT_EQ(db().scalar(QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE")).toInt(), 0);
  db().rollback();

  // The archive: the database file and the three copies, nothing else.
  const ArchiveListing listing = ListArchive(archivePath());
  ASSERT_TRUE(listing.readable);
  QStringList names;
  for (const ArchiveMember& m : listing.members) names << m.name;
  names.sort();
  EXPECT_EQ(names, (QStringList{"70DutyF.cds", "70DutyS.cds", "70custm.cds", "vistrel.gdb"}));
  EXPECT_EQ(cfg::Read(cfg::ZiptDir), backupFolder());
  EXPECT_EQ(cfg::Read(cfg::ZipName), QStringLiteral("Vistrel7.Zip"));

  // The copies in the folder and in the archive are the same, complete and
  // self-describing; texts with tabs, line breaks and backslashes survive.
  const QByteArray customers = bytesOf(backupFolder() + QStringLiteral("70custm.cds"));
  EXPECT_EQ(unpackMember(archivePath(), QStringLiteral("70custm.cds")), customers);
  const TableCopy c = readCopy(customers);
  EXPECT_TRUE(c.fields.contains(QStringLiteral("NSANGHO\tVARCHAR(35)")));
  EXPECT_TRUE(c.fields.contains(QStringLiteral("MCD\tINTEGER\tNOT NULL")));
  ASSERT_EQ(c.rows.size(), 2);
  EXPECT_EQ(c.declaredRows, 2);
  const int etc = int(c.fields.indexOf(QStringLiteral("METC\tVARCHAR(50)")));
  const int name = int(c.fields.indexOf(QStringLiteral("NNAME\tVARCHAR(20)")));
  ASSERT_GE(etc, 0);
  EXPECT_EQ(c.rows[0][etc], QStringLiteral("메모\t탭\n줄\\끝"));
  EXPECT_TRUE(c.rows[1][etc].isNull());            // NULL
  EXPECT_EQ(c.rows[1][name], QStringLiteral(""));  // an empty text is not NULL
  EXPECT_FALSE(c.rows[1][name].isNull());
  EXPECT_EQ(readCopy(bytesOf(backupFolder() + QStringLiteral("70DutyF.cds"))).declaredRows, 2);
  const TableCopy lines = readCopy(bytesOf(backupFolder() + QStringLiteral("70DutyS.cds")));
  EXPECT_EQ(lines.declaredRows, 4);
  EXPECT_TRUE(lines.fields.contains(QStringLiteral("COST\tDOUBLE PRECISION")));

  // Work goes on, then the backup is restored.
  db().execute(QStringLiteral("delete from DUTYSLST"));
  db().execute(QStringLiteral("delete from DUTYFLST where FCD = 2"));
  db().execute(QStringLiteral("delete from CUSTOMER"));
  db().execute(QStringLiteral("update PUSER set DJIMG = NULL"));
  db().commit();
  const QString changed = booksText(db());
  const QByteArray archiveBefore = bytesOf(archivePath());
  ui.clear();

  ASSERT_EQ(RestoreSourceIn(backupFolder()), archivePath());
  ASSERT_TRUE(QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_TRUE(Reported(RestoreWorkData(bsf.get(), archivePath())));
  ASSERT_TRUE(bsf->isConnected());
  EXPECT_EQ(booksText(db()), original);
  // The restored file is as private as the one it replaced.
  EXPECT_EQ(QFile::permissions(databasePath()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(bytesOf(archivePath()), archiveBefore);

  // The replaced file is kept in the data folder, and nothing else is left.
  const QStringList extras = dataFolderExtras();
  ASSERT_EQ(extras.size(), 1) << extras.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^vistrel-before-restore-\\d{8}-\\d{6}\\.gdb$")).match(extras[0]).hasMatch());
  const auto messages = ui.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("백업자료를 복구했습니다.")));
  EXPECT_TRUE(messages[0].text.contains(extras[0]));
  Database kept;
  ASSERT_TRUE(kept.connectEmbedded(folder.file(QStringLiteral("DbData/") + extras[0])));
  EXPECT_EQ(booksText(kept), changed);
  kept.disconnect();

  // A backup after the restore still packs only the database file itself.
  ui.clear();
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  EXPECT_EQ(ListArchive(archivePath()).databases().size(), 1);
}

// A database kept on another drive, linked from the data folder, is restored
// where it is kept; the link stays the link.
TEST_F(BackupTest, ALinkedDatabaseIsRestoredWhereItIsKept) {
  fillBooks();
  const QString original = booksText(db());
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  bsf->disconnectDatabase();
  const QString drive = folder.file(QStringLiteral("drive/"));
  ASSERT_TRUE(QDir().mkpath(drive));
  ASSERT_TRUE(QFile::rename(databasePath(), drive + QStringLiteral("vistrel.gdb")));
  ASSERT_TRUE(QFile::link(drive + QStringLiteral("vistrel.gdb"), databasePath()));
  ASSERT_TRUE(bsf->connectDatabase(databasePath()));
  db().execute(QStringLiteral("delete from DUTYSLST"));
  db().commit();
  ui.clear();

  ASSERT_TRUE(Reported(RestoreWorkData(bsf.get(), archivePath())));
  EXPECT_TRUE(QFileInfo(databasePath()).isSymLink());
  EXPECT_EQ(QFileInfo(databasePath()).symLinkTarget(), drive + QStringLiteral("vistrel.gdb"));
  EXPECT_EQ(booksText(db()), original);
  // The replaced file is kept beside the restored one, on the drive.
  EXPECT_EQ(QDir(drive).entryList({QStringLiteral("vistrel-before-restore-*.gdb")}, QDir::Files).size(), 1);
  Database look;
  ASSERT_TRUE(look.connectEmbedded(drive + QStringLiteral("vistrel.gdb")));
  EXPECT_EQ(booksText(look), original);
}

TEST_F(BackupTest, BackupTakenWhileAnotherConnectionWritesIsConsistent) {
  // Commits without waiting for the disk, so the writer's hundreds of commits
  // do not flood the disk of a machine that runs other tests meanwhile; the
  // engine still writes its cache to the file when it holds the file steady.
  bsf->disconnectDatabase();
  int exit = -1;
  const QString async = runTool(QStringLiteral("gfix"), {"-write", "async", "-user", "SYSDBA", databasePath()}, &exit);
  ASSERT_EQ(exit, 0) << async.toStdString();
  ASSERT_TRUE(bsf->connectDatabase(databasePath()));

  // Another connection writes documents of one header and three lines in one
  // transaction each, without pause, all through the backup.
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  std::atomic<bool> writerFailed{false};
  std::thread writer([&] {
    Database other;
    if (!other.connectEmbedded(databasePath())) {
      writerFailed = true;
      return;
    }
    QByteArray name(200, 'x');
    for (int fcd = 1000; !stop; ++fcd) {
      try {
        other.execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, TG, GCD) "
                                     "values (1, :FCD, '2024.05.01', :N, 2, 3)"),
                      {{"FCD", fcd}, {"N", QString::fromLatin1(name.left(35))}});
        for (int line = 1; line <= 3; ++line)
          other.execute(QStringLiteral("insert into DUTYSLST (HCD, SCD, NAME, COST, TG, ORDERF) "
                                       "values (1, :SCD, 'item', :COST, 2, :ORD)"),
                        {{"SCD", fcd}, {"COST", double(fcd)}, {"ORD", line}});
        other.commit();
        ++written;
      } catch (const DbError&) {
        other.rollback();
        writerFailed = true;
        return;
      }
    }
    other.disconnect();
  });
  for (int i = 0; i < 60000 && written < 100 && !writerFailed; ++i) QThread::msleep(1);
  const int before = written;
  // While the file is held steady the writer goes on; wait until it has
  // written more.
  int atSteady = -1;
  SetBackupSteadyHookForTests([&] {
    atSteady = written;
    for (int i = 0; i < 60000 && written < atSteady + 20 && !writerFailed; ++i) QThread::msleep(1);
  });
  const bool backedUp = Reported(BackupWorkData(bsf.get(), backupFolder()));
  SetBackupSteadyHookForTests(nullptr);
  stop = true;
  writer.join();
  ASSERT_FALSE(writerFailed);
  ASSERT_TRUE(backedUp) << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
  const int total = written;
  ASSERT_GE(total, atSteady + 20);

  ui.clear();
  ASSERT_TRUE(Reported(RestoreWorkData(bsf.get(), archivePath())));
  const int restored = db().scalar(QStringLiteral("select count(*) from DUTYFLST")).toInt();
  // What was committed when the file was held steady, nothing written later.
  EXPECT_GE(restored, before);
  EXPECT_LE(restored, atSteady + 1);
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from DUTYFLST f where "
                                       "(select count(*) from DUTYSLST s where s.SCD = f.FCD) <> 3"))
                .toInt(),
            0);
  bsf->disconnectDatabase();

  const QString report = runTool(QStringLiteral("gfix"),
                                 {"-v", "-full", "-user", "SYSDBA", "-password", "dbkeyword", databasePath()}, &exit);
  EXPECT_EQ(exit, 0) << report.toStdString();
  EXPECT_TRUE(report.trimmed().isEmpty()) << report.toStdString();
}

TEST_F(BackupTest, RestoreRefusesBadArchivesAndChangesNothing) {
  fillBooks();
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QByteArray good = bytesOf(archivePath());
  const QByteArray database = unpackMember(archivePath(), QStringLiteral("vistrel.gdb"));
  ASSERT_FALSE(database.isEmpty());
  QByteArray damaged = database;
  for (int i = 0; i < 4096; ++i) damaged[i] = char(0x5a);  // the header page

  struct Case {
    const char* name;
    std::function<void(const QString& zip)> make;
    QString message;
  };
  const Case cases[] = {
      {"not a zip", [](const QString& zip) { writeRaw(zip, QByteArray("PK but not really a zip").repeated(100)); },
       restore_text::kNotReadable},
      {"truncated archive", [&](const QString& zip) { writeRaw(zip, good.left(good.size() * 2 / 3)); },
       restore_text::kNotReadable},
      {"zip without a database",
       [](const QString& zip) {
         makeZip(zip, {{QStringLiteral("70custm.cds"), QByteArray("copy")}});
       },
       restore_text::kNoDatabase},
      {"two databases",
       [&](const QString& zip) {
         makeZip(zip, {{QStringLiteral("vistrel.gdb"), database}, {QStringLiteral("old.gdb"), database}});
       },
       restore_text::kSeveralDatabases},
      {"damaged database file inside",
       [&](const QString& zip) {
         makeZip(zip, {{QStringLiteral("vistrel.gdb"), damaged}});
       },
       restore_text::kDatabaseDamaged},
      {"database of the older engine inside",
       [&](const QString& zip) {
         QByteArray older = database;
         older[18] = char(11);  // on-disk structure 11: Firebird 2
         makeZip(zip, {{QStringLiteral("DbData/vistrel.gdb"), older}});
       },
       kOlderEngineFileText},
      {"member damaged in the archive",
       [&](const QString& zip) {
         // Stored bytes changed after packing: the checksum no longer matches.
         QByteArray bytes = good;
         const int at = int(bytes.indexOf("vistrel.gdb")) + 200;
         for (int i = 0; i < 64; ++i) bytes[at + i] = char(bytes[at + i] ^ 0x55);
         writeRaw(zip, bytes);
       },
       restore_text::kNotUnpacked},
  };
  const QString books = booksText(db());
  const QByteArray current = settledDatabasePages();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(archivePath());
    ui.clear();
    EXPECT_FALSE(Reported(RestoreWorkData(bsf.get(), archivePath())));
    const auto messages = ui.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, QStringLiteral("복구실패"));
    EXPECT_TRUE(messages[0].text.startsWith(c.message)) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.endsWith(restore_text::kUnchanged));
    EXPECT_TRUE(bsf->isConnected());
    EXPECT_TRUE(storedPages(databasePath()) == current);
    EXPECT_TRUE(dataFolderExtras().isEmpty()) << dataFolderExtras().join(QLatin1Char(' ')).toStdString();
  }
  EXPECT_EQ(booksText(db()), books);
}

TEST_F(BackupTest, RestoreThatCannotBeConnectedPutsTheKeptFileBack) {
  fillBooks();
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  db().execute(QStringLiteral("delete from CUSTOMER"));
  db().commit();
  const QString books = booksText(db());
  const ino_t current = inodeOf(databasePath());

  SetRestoreSwapHookForTests([](const QString& path) { writeRaw(path, QByteArray("spoilt").repeated(5000)); });
  const bool restored = Reported(RestoreWorkData(bsf.get(), archivePath()));
  SetRestoreSwapHookForTests(nullptr);
  EXPECT_FALSE(restored);
  const auto messages = ui.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(
      messages[0].text.startsWith(QStringLiteral("복구한 데이타베이스에 연결하지 못해 이전 자료로 되돌렸습니다.")));
  ASSERT_TRUE(bsf->isConnected());
  EXPECT_EQ(booksText(db()), books);
  EXPECT_TRUE(dataFolderExtras().isEmpty()) << dataFolderExtras().join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(inodeOf(databasePath()), current);  // the very file that was there
}

TEST_F(BackupTest, FirebirdBackupFileOfAnOlderLayoutIsRestoredAndUpgraded) {
  // The older layout: DUTYFLST without its seven newer columns, PUSER
  // without EMAIL; one document of the old books.
  const QString old = folder.file(QStringLiteral("old.gdb"));
  ASSERT_TRUE(QFile::copy(databasePath(), old));
  {
    Database o;
    ASSERT_TRUE(o.connectEmbedded(old));
    o.execute(
        QStringLiteral("ALTER TABLE DUTYFLST DROP MTEL, DROP EMAIL, DROP HMNY, DROP SMNY, DROP AMNY, "
                       "DROP MISU, DROP ETAX"));
    o.execute(QStringLiteral("ALTER TABLE PUSER DROP EMAIL"));
    o.commit();
    // The Windows program's substr: an external function of ib_udf, the
    // indexes of this program missing.
    o.execute(QStringLiteral("DROP FUNCTION SUBSTR"));
    o.commit();
    o.execute(
        QStringLiteral("DECLARE EXTERNAL FUNCTION SUBSTR CSTRING(255), SMALLINT, SMALLINT RETURNS CSTRING(255) "
                       "FREE_IT ENTRY_POINT 'IB_UDF_substr' MODULE_NAME 'ib_udf'"));
    o.execute(QStringLiteral("DROP INDEX DUTYFLST_HCD_MDAY"));
    o.commit();
    o.execute(
        QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, COST, VAT, TG, GCD) "
                       "values (1, 7, '2008.03.02', '옛거래처', 1000, 100, 2, 3)"));
    o.commit();
  }
  const QString fbk = backupFolder() + QStringLiteral("vistrel.fbk");
  int exit = -1;
  const QString out =
      runTool(QStringLiteral("gbak"), {"-b", "-user", "SYSDBA", "-password", "dbkeyword", old, fbk}, &exit);
  ASSERT_EQ(exit, 0) << out.toStdString();
  ASSERT_EQ(RestoreSourceIn(backupFolder()), fbk);

  // A truncated backup file is refused and changes nothing.
  const QByteArray whole = bytesOf(fbk);
  const QByteArray current = settledDatabasePages();
  writeRaw(fbk, whole.left(whole.size() / 2));
  EXPECT_FALSE(Reported(RestoreWorkData(bsf.get(), fbk)));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.startsWith(restore_text::kBackupFileFailed)) << ui.messages()[0].text.toStdString();
  EXPECT_TRUE(bsf->isConnected());
  EXPECT_TRUE(storedPages(databasePath()) == current);
  EXPECT_TRUE(dataFolderExtras().isEmpty());

  writeRaw(fbk, whole);
  ui.clear();
  ASSERT_TRUE(Reported(RestoreWorkData(bsf.get(), fbk)));
  ASSERT_TRUE(bsf->isConnected());
  EXPECT_EQ(db().scalar(QStringLiteral("select NSANGHO from DUTYFLST where FCD = 7")).toString(),
            QStringLiteral("옛거래처"));
  // The upgrade added the newer columns, with 0 for the payment columns.
  EXPECT_EQ(
      db().scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'DUTYFLST' "
                                 "and trim(RDB$FIELD_NAME) in ('MTEL','EMAIL','HMNY','SMNY','AMNY','MISU','ETAX')"))
          .toInt(),
      7);
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PUSER' "
                                       "and trim(RDB$FIELD_NAME) = 'EMAIL'"))
                .toInt(),
            1);
  // substr works on this engine, and the program's indexes are there.
  EXPECT_EQ(db().scalar(QStringLiteral("select substr('abcdef', 2, 3) from RDB$DATABASE")).toString(),
            QStringLiteral("bc"));
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'DUTYFLST_HCD_MDAY'"))
                .toInt(),
            1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("백업자료를 복구했습니다.")));
}

TEST_F(BackupTest, MissingArchiverIsReportedAndChangesNothing) {
  fillBooks();
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QByteArray archive = bytesOf(archivePath());
  removeModule(QStringLiteral("NorvaneZip.so"));
  const QString missing = QStringLiteral("NorvaneZip.so 파일에 문제가 있거나 Dll 파일을 찾을 수 없습니다");

  ui.clear();
  EXPECT_FALSE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  EXPECT_EQ(ui.messageTexts(), QStringList{missing});
  EXPECT_EQ(bytesOf(archivePath()), archive);
  EXPECT_EQ(db().scalar(QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE")).toInt(), 0);
  db().rollback();

  const QByteArray current = settledDatabasePages();
  ui.clear();
  EXPECT_FALSE(Reported(RestoreWorkData(bsf.get(), archivePath())));
  EXPECT_EQ(ui.messageTexts(), QStringList{missing});
  EXPECT_TRUE(bsf->isConnected());
  EXPECT_TRUE(storedPages(databasePath()) == current);
  EXPECT_TRUE(dataFolderExtras().isEmpty());
}

TEST_F(BackupTest, FailedTableCopyLeavesTheOlderBackupAsItWas) {
  fillBooks();
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QByteArray archive = bytesOf(archivePath());
  const QByteArray copy = bytesOf(backupFolder() + QStringLiteral("70DutyF.cds"));
  db().execute(QStringLiteral("delete from DUTYFLST"));
  db().commit();

  ui.clear();
  SetAtomicWriteFailureForTests(2);  // the second table copy's first write: a full disk
  const bool done = Reported(BackupWorkData(bsf.get(), backupFolder()));
  SetAtomicWriteFailureForTests(0);
  EXPECT_FALSE(done);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("백업실패"));
  EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("70DutyF.cds")));
  EXPECT_EQ(bytesOf(archivePath()), archive);
  EXPECT_EQ(bytesOf(backupFolder() + QStringLiteral("70DutyF.cds")), copy);
  EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden).size(), 4);  // no temporaries left
}

TEST_F(BackupTest, BackupModeLeftByAnInterruptedBackupIsEndedFirst) {
  db().execute(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
  db().commit();
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())))
      << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(db().scalar(QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE")).toInt(), 0);
  db().rollback();
  ui.clear();
  ASSERT_TRUE(Reported(RestoreWorkData(bsf.get(), archivePath())));
}

TEST(BackupFolders, RestoreSourcePrefersTheArchiveThenTheNewestFirebirdBackup) {
  QTemporaryDir dir;
  const QString f = dir.path() + QLatin1Char('/');
  EXPECT_EQ(RestoreSourceIn(f), QString());
  auto touch = [&](const QString& name, int ageSeconds) {
    BackupTest::writeRaw(f + name, "x");
    QFile file(f + name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
  };
  touch(QStringLiteral("old.fbk"), 100);
  touch(QStringLiteral("new.FBK"), 10);
  EXPECT_EQ(RestoreSourceIn(dir.path()), f + QStringLiteral("new.FBK"));
  touch(QStringLiteral("Vistrel7.Zip"), 1000);
  EXPECT_EQ(RestoreSourceIn(f), f + QStringLiteral("Vistrel7.Zip"));

  // A folder is made with its parents whether or not its text ends in "/".
  EnsureFolderExists(f + QStringLiteral("a/b/"));
  EnsureFolderExists(QStringLiteral("  ") + f + QStringLiteral("c/d  "));
  EXPECT_TRUE(QFileInfo(f + QStringLiteral("a/b")).isDir());
  EXPECT_TRUE(QFileInfo(f + QStringLiteral("c/d")).isDir());
  EXPECT_EQ(BackupFolderPath(QStringLiteral(" /x/y ")), QStringLiteral("/x/y/"));
}

// ---------------------------------------------------------------- faults

namespace {

// A tmpfs of its own, mounted for a test (root only).
class SmallDisk {
 public:
  explicit SmallDisk(const QString& path, const char* options) : path_(path) {
    QDir().mkpath(path);
    if (::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options) != 0)
      why_ = std::string("cannot mount tmpfs: ") + std::strerror(errno);
  }
  ~SmallDisk() {
    if (why_.empty()) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
  }
  const std::string& why() const { return why_; }
  qint64 used() const {
    struct statvfs fs;
    ::statvfs(QFile::encodeName(path_).constData(), &fs);
    return qint64(fs.f_blocks - fs.f_bfree) * qint64(fs.f_frsize);
  }

 private:
  QString path_;
  std::string why_;
};

mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sets the unpacked size the archive states for its one member, in the
// local header and in the central directory alike.
void declareSize(const QString& zip, quint32 size) {
  QByteArray bytes = BackupTest::bytesOf(zip);
  const qsizetype local = bytes.indexOf(QByteArray("PK\x03\x04", 4));
  const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
  ASSERT_EQ(local, 0);
  ASSERT_GT(central, 0);
  for (int i = 0; i < 4; ++i) {
    bytes[local + 22 + i] = char((size >> (8 * i)) & 0xff);
    bytes[central + 24 + i] = char((size >> (8 * i)) & 0xff);
  }
  BackupTest::writeRaw(zip, bytes);
}

// Everything hidden in a folder: temporaries and work folders.
QStringList hiddenIn(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  names.removeIf([](const QString& n) { return !n.startsWith(QLatin1Char('.')); });
  return names;
}

}  // namespace

// The database in the archive opens as it is, with any engine, without the
// side file of the backup mode it was copied in; the live file is never
// touched by that.
TEST_F(BackupTest, TheArchivedDatabaseOpensAsItIsAnywhere) {
  fillBooks();
  const QString books = booksText(db());
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())))
      << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
  // Unzipped into a new PC's data folder by hand.
  QTemporaryDir newPc;
  const QString unzipped = newPc.path() + QStringLiteral("/vistrel.gdb");
  writeRaw(unzipped, unpackMember(archivePath(), QStringLiteral("vistrel.gdb")));
  // Firebird's own isql reads it.
  QProcess isql;
  isql.setProcessChannelMode(QProcess::MergedChannels);
  isql.start(QStringLiteral("isql-fb"), {"-user", "SYSDBA", "-q", unzipped});
  ASSERT_TRUE(isql.waitForStarted());
  isql.write("select 'count=' || count(*) from DUTYFLST;\nquit;\n");
  isql.closeWriteChannel();
  ASSERT_TRUE(isql.waitForFinished(60000));
  const QString said = QString::fromLocal8Bit(isql.readAll());
  EXPECT_TRUE(said.contains(QStringLiteral("count=2"))) << said.toStdString();
  {
    Database other;
    ASSERT_TRUE(other.connectEmbedded(unzipped)) << other.lastError().toStdString();
    EXPECT_EQ(other.scalar(QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE")).toInt(), 0);
    other.rollback();
    EXPECT_EQ(booksText(other), books);
  }
  EXPECT_FALSE(QFileInfo::exists(unzipped + QStringLiteral(".delta")));
  EXPECT_FALSE(QFileInfo::exists(databasePath() + QStringLiteral(".delta")));
  EXPECT_EQ(booksText(db()), books);
}

// The copies hold registration numbers: every file a backup writes is the
// user's alone, and so is every folder it makes. A folder typed that is not
// there yet is made with its parents; one that cannot be made is refused
// before anything is written.
TEST_F(BackupTest, BackupFilesAndFoldersAreTheUsersAloneAndAMissingFolderIsMade) {
  fillBooks();
  const mode_t umaskBefore = ::umask(022);
  // An older backup left readable by everyone.
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  for (const char* name : {"Vistrel7.Zip", "70custm.cds", "70DutyF.cds", "70DutyS.cds"})
    ASSERT_EQ(::chmod(QFile::encodeName(backupFolder() + QLatin1String(name)).constData(), 0644), 0);
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QString typed = folder.file(QStringLiteral("usb/장부/2024"));  // without a trailing "/"
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), typed))) << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
  for (const QString& made : {folder.file(QStringLiteral("usb")), folder.file(QStringLiteral("usb/장부")), typed})
    EXPECT_EQ(modeOf(made), mode_t(0700)) << made.toStdString();
  for (const QString& f : {backupFolder(), typed + QLatin1Char('/')})
    for (const char* name : {"Vistrel7.Zip", "70custm.cds", "70DutyF.cds", "70DutyS.cds"})
      EXPECT_EQ(modeOf(f + QLatin1String(name)), mode_t(0600)) << (f + QLatin1String(name)).toStdString();

  // Folders that cannot be made: under a file, on a read-only disk.
  writeRaw(folder.file(QStringLiteral("afile")), "x");
  SmallDisk readOnly(folder.file(QStringLiteral("cdrom")), "size=1m,mode=0755");
  ASSERT_EQ(readOnly.why(), "") << readOnly.why();
  ASSERT_EQ(::mount(nullptr, QFile::encodeName(folder.file(QStringLiteral("cdrom"))).constData(), nullptr,
                    MS_REMOUNT | MS_RDONLY, nullptr),
            0)
      << std::strerror(errno);
  struct Case {
    const char* typed;
    const char* reason;
  };
  for (const Case& c : {Case{"afile/BakUp", "폴더가 아닙니다"}, Case{"cdrom/a/BakUp", "읽기 전용 디스크"}}) {
    SCOPED_TRACE(c.typed);
    ui.clear();
    EXPECT_FALSE(Reported(BackupWorkData(bsf.get(), folder.file(QLatin1String(c.typed)))));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("백업실패"));
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("백업폴더를 만들 수 없습니다.")))
        << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(ui.messages()[0].text.contains(QString::fromUtf8(c.reason))) << ui.messages()[0].text.toStdString();
  }
  EXPECT_TRUE(QDir(folder.file(QStringLiteral("cdrom"))).isEmpty());
  EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("afile"))).isFile());
  ::umask(umaskBefore);
}

// The backup checks the archive the archiver made before it takes the
// older one's place: an archive with a cut database, without a table copy,
// or with a database that does not open is refused, and the older archive
// stays as it was.
TEST_F(BackupTest, ABrokenNewArchiveIsRefusedAndTheOlderOneKept) {
  fillBooks();
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QByteArray older = bytesOf(archivePath());
  struct Case {
    const char* name;
    std::function<QByteArray(const QByteArray&)> database;
    const char* leftOut;
    const char* message;
  };
  const Case cases[] = {
      {"database cut short", [](const QByteArray& d) { return d.left(d.size() / 2); }, nullptr,
       "백업파일의 데이타베이스가 온전하지 않습니다."},
      {"a table copy left out", [](const QByteArray& d) { return d; }, "70DutyS.cds",
       "백업파일에 70DutyS.cds 파일이 온전하게 들어가지 않았습니다."},
      {"a database that does not open", [](const QByteArray& d) { return QByteArray(d.size(), '\0'); }, nullptr,
       "백업파일의 데이타베이스가 열리지 않습니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The archiver packs what its masks name, broken as the case says.
    SetArchiverForTests([&](int mode, const QString&) {
      if (mode != 0) return false;
      QList<QPair<QString, QByteArray>> members;
      for (const QString& mask : cfg::Read(cfg::ZipFiles).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QFileInfo m(mask);
        for (const QString& name : QDir(m.absolutePath()).entryList({m.fileName()}, QDir::Files)) {
          if (name == QLatin1String(c.leftOut)) continue;
          const QByteArray bytes = bytesOf(m.absolutePath() + QLatin1Char('/') + name);
          members.append({name, name.endsWith(QLatin1String(".gdb")) ? c.database(bytes) : bytes});
        }
      }
      makeZip(BackupFolderPath(cfg::Read(cfg::ZiptDir)) + cfg::Read(cfg::ZipName), members);
      return true;
    });
    ui.clear();
    const bool done = Reported(BackupWorkData(bsf.get(), backupFolder()));
    SetArchiverForTests(nullptr);
    EXPECT_FALSE(done);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("백업실패"));
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("백업파일을 만들지 못했습니다.")));
    EXPECT_TRUE(ui.messages()[0].text.contains(QString::fromUtf8(c.message))) << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(ui.messages()[0].text.endsWith(QStringLiteral("이전 백업파일은 그대로 있습니다.")));
    EXPECT_EQ(bytesOf(archivePath()), older);
    EXPECT_EQ(hiddenIn(backupFolder()), QStringList());
    EXPECT_EQ(hiddenIn(folder.file(QStringLiteral("DbData"))), QStringList());
  }
}

// What interrupted backups and restores leave is removed by the next
// backup, restore or start, unless a running process holds it; of the
// files restores replaced, the newest three stay.
TEST_F(BackupTest, LeftoversNobodyHoldsAreRemovedAndTheNewestKeptFilesStay) {
  fillBooks();
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QString data = folder.file(QStringLiteral("DbData/"));
  const QStringList leftovers{backupFolder() + QStringLiteral(".70DutyS.cds.aB3dE5"),
                              backupFolder() + QStringLiteral(".Vistrel7.Zip.Zz9yY8"),
                              backupFolder() + QStringLiteral(".vistrel-backup-Qw12Er/vistrel.gdb"),
                              data + QStringLiteral(".vistrel-restore-As34Df/vistrel.gdb")};
  for (const std::function<bool()>& next :
       std::initializer_list<std::function<bool()>>{[&] { return Reported(BackupWorkData(bsf.get(), backupFolder())); },
                                                    [&] {
                                                      FinishInterruptedWork();
                                                      return true;
                                                    }}) {
    for (const QString& f : leftovers) {
      QDir().mkpath(QFileInfo(f).absolutePath());
      writeRaw(f, QByteArray(100000, 'x'));
    }
    // Held: a temporary another process is writing, a work folder in use.
    QFile writing(backupFolder() + QStringLiteral(".70custm.cds.Hd1234"));
    ASSERT_TRUE(writing.open(QIODevice::WriteOnly));
    const WorkFolder inUse(data, kRestoreWorkPrefix);
    ASSERT_TRUE(inUse.isValid());

    ASSERT_TRUE(next());
    for (const QString& f : leftovers) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_EQ(hiddenIn(backupFolder()), QStringList{QStringLiteral(".70custm.cds.Hd1234")});
    EXPECT_EQ(hiddenIn(data), QStringList{QFileInfo(inUse.path().chopped(1)).fileName()});
    writing.close();
    writing.remove();
  }

  // Five kept files from earlier restores; a restore adds its own and
  // leaves the newest three.
  for (const char* stamp :
       {"20240101-090000", "20240102-090000", "20240102-090000-2", "20240103-090000", "20240104-090000"})
    writeRaw(data + QStringLiteral("vistrel-before-restore-%1.gdb").arg(QLatin1String(stamp)), "old");
  ASSERT_TRUE(Reported(RestoreWorkData(bsf.get(), archivePath())));
  const QStringList kept = KeptBeforeRestore(data);
  ASSERT_EQ(kept.size(), 3);
  EXPECT_FALSE(kept[0].contains(QLatin1String("2024010")));  // the one made now
  EXPECT_EQ(kept.mid(1),
            (QStringList{"vistrel-before-restore-20240104-090000.gdb", "vistrel-before-restore-20240103-090000.gdb"}));
}

// An archive that states a database larger than the data folder's disk can
// take, or larger than packing allows, is refused before a byte is
// unpacked.
TEST_F(BackupTest, AnArchiveStatingMoreThanFitsIsRefusedBeforeUnpacking) {
  // The database on a small disk of its own, linked from the data folder.
  const QString disk = folder.file(QStringLiteral("small/"));
  SmallDisk small(disk, "size=48m,mode=0700");
  ASSERT_EQ(small.why(), "") << small.why();
  bsf->disconnectDatabase();
  ASSERT_TRUE(QFile::copy(databasePath(), disk + QStringLiteral("vistrel.gdb")));
  ASSERT_TRUE(QFile::remove(databasePath()));
  ASSERT_TRUE(QFile::link(disk + QStringLiteral("vistrel.gdb"), databasePath()));
  ASSERT_TRUE(bsf->connectDatabase(databasePath()));

  // 4 MB of random hexadecimal digits pack into about 2 MB.
  QByteArray member;
  std::mt19937 random(7);
  for (int i = 0; i < (4 << 20); ++i) member.append("0123456789abcdef"[random() & 15]);
  struct Case {
    const char* name;
    quint32 declared;
    QString message;
  };
  const Case cases[] = {
      {"more than the disk has", 200u << 20, QStringLiteral("데이타베이스를 풀 공간이 모자랍니다.")},
      {"more than packing allows", 3500u << 20, QStringLiteral("백업파일에 적힌 데이타베이스의 크기(")},
  };
  const qint64 used = small.used();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeZip(archivePath(), {{QStringLiteral("vistrel.gdb"), member}});
    declareSize(archivePath(), c.declared);
    ui.clear();
    EXPECT_FALSE(Reported(RestoreWorkData(bsf.get(), archivePath())));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(c.message)) << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(ui.messages()[0].text.endsWith(restore_text::kUnchanged));
    EXPECT_LE(small.used(), used + (64 << 10));
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("vistrel.gdb")});
    EXPECT_TRUE(bsf->isConnected());
  }
  bsf->disconnectDatabase();
}

// A ";" in the backup folder's name is part of the name, never a break
// between two of the archiver's masks; an archive copied from other media
// in capitals is found and restored.
TEST_F(BackupTest, AFolderWithASemicolonAndAnArchiveInCapitalsBackUpAndRestore) {
  fillBooks();
  const QString books = booksText(db());
  const QString odd = folder.file(QStringLiteral("BakUp;2024/"));
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), odd))) << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
  QStringList names;
  for (const ArchiveMember& m : ListArchive(odd + kArchiveName).members) names << m.name;
  names.sort();
  EXPECT_EQ(names, (QStringList{"70DutyF.cds", "70DutyS.cds", "70custm.cds", "vistrel.gdb"}));

  ASSERT_TRUE(QFile::rename(odd + kArchiveName, odd + QStringLiteral("VISTREL7.ZIP")));
  ASSERT_EQ(RestoreSourceIn(odd), odd + QStringLiteral("VISTREL7.ZIP"));
  db().execute(QStringLiteral("delete from DUTYSLST"));
  db().commit();
  ui.clear();
  ASSERT_TRUE(Reported(RestoreWorkData(bsf.get(), RestoreSourceIn(odd))))
      << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(booksText(db()), books);
}

// Without Firebird's nbackup neither a backup nor the restore of an archive
// that needs it can be done, and the message says that the tool is missing,
// not that the archive is damaged.
TEST_F(BackupTest, AMissingNbackupIsNamed) {
  fillBooks();
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  const QByteArray archive = bytesOf(archivePath());
  // An archive of the older kind: its database still marked as copied in backup mode.
  const QString marked = folder.file(QStringLiteral("marked/vistrel.gdb"));
  QDir().mkpath(QFileInfo(marked).absolutePath());
  writeRaw(marked, unpackMember(archivePath(), QStringLiteral("vistrel.gdb")));
  {
    Database m;
    ASSERT_TRUE(m.connectEmbedded(marked)) << m.lastError().toStdString();
    m.execute(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
    m.commit();
  }
  const QString olderKind = folder.file(QStringLiteral("older/"));
  QDir().mkpath(olderKind);
  makeZip(olderKind + kArchiveName, {{QStringLiteral("vistrel.gdb"), bytesOf(marked)}});

  QTemporaryDir emptyPath;
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(emptyPath.path()));
  ui.clear();
  const bool backedUp = Reported(BackupWorkData(bsf.get(), backupFolder()));
  const QStringList backupSaid = ui.messageTexts();
  ui.clear();
  const bool restored = Reported(RestoreWorkData(bsf.get(), olderKind + kArchiveName));
  const QStringList restoreSaid = ui.messageTexts();
  qputenv("PATH", path);

  EXPECT_FALSE(backedUp);
  ASSERT_EQ(backupSaid.size(), 1);
  EXPECT_TRUE(backupSaid[0].contains(QStringLiteral("Firebird의 nbackup 프로그램을 찾을 수 없습니다")))
      << backupSaid[0].toStdString();
  EXPECT_EQ(bytesOf(archivePath()), archive);
  EXPECT_FALSE(restored);
  ASSERT_EQ(restoreSaid.size(), 1);
  EXPECT_TRUE(restoreSaid[0].startsWith(QStringLiteral("Firebird의 nbackup 프로그램을 찾을 수 없습니다")))
      << restoreSaid[0].toStdString();
  EXPECT_TRUE(bsf->isConnected());

  // With the tool the older kind restores.
  ui.clear();
  EXPECT_TRUE(Reported(RestoreWorkData(bsf.get(), olderKind + kArchiveName)))
      << ui.messageTexts().join(QLatin1Char('\n')).toStdString();
}

// A restore killed at any step of its swap leaves books that open: the
// current ones until the restored file is in place, the restored ones
// after, the replaced file kept; the next start brings a database the
// restore had shut down online again and removes the rest.
TEST_F(BackupTest, ARestoreKilledDuringTheSwapLeavesBooksThatOpen) {
  fillBooks();
  const QString restoredBooks = booksText(db());
  ASSERT_TRUE(Reported(BackupWorkData(bsf.get(), backupFolder())));
  db().execute(QStringLiteral("delete from DUTYSLST"));
  db().commit();
  const QString currentBooks = booksText(db());
  bsf->disconnectDatabase();
  const QString data = folder.file(QStringLiteral("DbData/"));

  // At each step: whether the restored books are in place, and what the
  // kept name holds (nothing; the current books; a copy of the restored
  // ones, when cut off just before the two trade places).
  struct Case {
    const char* step;
    bool restored;
    const QString* kept;
  };
  const Case cases[] = {{"checked", false, nullptr},
                        {"shut-down", false, nullptr},
                        {"kept-named", false, &restoredBooks},
                        {"exchanged", true, &currentBooks}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    QProcess runner;
    runner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    runner.start(QStringLiteral(VISTREL_TEST_RESTORE_RUNNER), {folder.path(), archivePath(), QLatin1String(c.step)});
    ASSERT_TRUE(runner.waitForFinished(120000));
    ASSERT_EQ(runner.exitStatus(), QProcess::CrashExit) << "the runner never reached the step";

    // The file is there at every moment.
    ASSERT_TRUE(QFileInfo::exists(databasePath()));
    FinishInterruptedWork();
    EXPECT_EQ(hiddenIn(data), QStringList());
    ASSERT_TRUE(bsf->connectDatabase(databasePath())) << bsf->lastError().toStdString();
    EXPECT_EQ(booksText(db()), c.restored ? restoredBooks : currentBooks);
    bsf->disconnectDatabase();
    const QStringList kept = KeptBeforeRestore(data);
    ASSERT_EQ(kept.size(), c.kept ? 1 : 0) << kept.join(QLatin1Char(' ')).toStdString();
    if (c.kept) {
      Database old;
      ASSERT_TRUE(old.connectEmbedded(data + kept[0])) << old.lastError().toStdString();
      EXPECT_EQ(booksText(old), *c.kept);
      old.disconnect();
      // Back to the current books for the next case.
      if (c.restored) {
        ASSERT_TRUE(QFile::remove(databasePath()));
      }
      ASSERT_TRUE(c.restored ? QFile::rename(data + kept[0], databasePath()) : QFile::remove(data + kept[0]));
    }
  }
  ASSERT_TRUE(bsf->connectDatabase(databasePath()));
}

// A member that inflates to more than the archive states for it is cut off
// at the stated size and nothing of it is kept: an archive cannot fill the
// disk by lying about its sizes.
TEST(ArchiveMembers, AMemberLongerThanItsStatedSizeIsNotUnpackedPastIt) {
  QTemporaryDir dir;
  const QString zip = dir.path() + QStringLiteral("/a.zip");
  makeZip(zip, {{QStringLiteral("vistrel.gdb"), QByteArray(8 << 20, 'x')}});
  declareSize(zip, 4096);
  QString error;
  const QString target = dir.path() + QStringLiteral("/vistrel.gdb");
  EXPECT_FALSE(ExtractMember(zip, QStringLiteral("vistrel.gdb"), target, &error));
  EXPECT_EQ(error, QStringLiteral("압축파일에 적힌 크기보다 큽니다."));
  EXPECT_FALSE(QFileInfo::exists(target));
}
