#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <memory>

#include "common/program_folder.h"
#include "store/data_module.h"
#include "store/session.h"
#include "tests/support/fake_interaction.h"
#include "tests/support/program_fixture.h"

// A fresh program folder with the build's archiver and folder-picker modules,
// the scripted user and the data module connected to the folder's database.
class BackupTest : public ::testing::Test {
 public:
  BackupTest() : bsf(std::make_unique<TBsf>()) {}

  void SetUp() override {
    installModule(QStringLiteral("NorvaneZip.so"));
    installModule(QStringLiteral("BakUpDir.so"));
    ASSERT_TRUE(bsf->connectDatabase(databasePath())) << bsf->lastError().toStdString();
  }

  void installModule(const QString& file) { QFile::link(BuiltProgramFolder() + file, folder.file(file)); }
  void removeModule(const QString& file) { QFile::remove(folder.file(file)); }

  QString databasePath() const { return folder.file(QStringLiteral("DbData/vistrel.gdb")); }
  QString backupFolder() const { return folder.file(QStringLiteral("BakUp/")); }
  QString archivePath() const { return backupFolder() + QStringLiteral("Vistrel7.Zip"); }
  Database& db() { return *bsf->iDatabase; }

  // A small set of books: two partners (one with characters a table copy must
  // escape), two documents with lines, the supplier's seal.
  void fillBooks() {
    db().execute(QStringLiteral("update PUSER set DJIMG = :IMG, DJUSER = 1 where HCD = 1"), {{"IMG", seal()}});
    db().execute(QStringLiteral("insert into CUSTOMER (HCD, MCD, NSANGHO, NNAME, BSINSNO, METC, NNEW) "
                                "values (1, 1, '(주)한빛상사', '김하나', '123-45-67890', :ETC, 0)"),
                 {{"ETC", QStringLiteral("메모\t탭\n줄\\끝")}});
    db().execute(
        QStringLiteral("insert into CUSTOMER (HCD, MCD, NSANGHO, NNAME, BSINSNO, NNEW) "
                       "values (0, 2, '누리상회', '', '234-56-78901', 1)"));
    for (int fcd = 1; fcd <= 2; ++fcd) {
      db().execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, MDAY, NSANGHO, COST, VAT, MCD, GCD, TG) "
                                  "values (1, :FCD, '2024.03.02', '(주)한빛상사', :COST, :VAT, 1, 3, 2)"),
                   {{"FCD", fcd}, {"COST", 1500.0 * fcd}, {"VAT", 150.0 * fcd}});
      for (int line = 1; line <= 2; ++line)
        db().execute(QStringLiteral("insert into DUTYSLST (HCD, SCD, MDAY, NAME, INO, COST, VAT, MMNY, TG, ORDERF) "
                                    "values (1, :SCD, '03.02', '사무용품', 1, 750, 75, 750, 2, :ORD)"),
                     {{"SCD", fcd}, {"ORD", line}});
    }
    db().commit();
  }
  static QByteArray seal() {
    QByteArray bytes("BM");
    for (int i = 0; i < 5000; ++i) bytes.append(char(i * 7));
    return bytes;
  }

  // What the books hold, as one text to compare.
  QString booksText(Database& d) {
    QString text;
    for (const char* sql : {"select HCD, MCD, NSANGHO, NNAME, BSINSNO, METC, NNEW from CUSTOMER order by MCD",
                            "select HCD, FCD, MDAY, NSANGHO, COST, VAT, MCD, GCD, TG from DUTYFLST order by FCD",
                            "select SCD, ORDERF, NAME, COST, VAT from DUTYSLST order by SCD, ORDERF",
                            "select HCD, SANGHO, DJUSER from PUSER order by HCD"}) {
      for (const auto& row : d.query(QString::fromLatin1(sql)).rows) {
        for (const QVariant& v : row) text += v.toString() + QLatin1Char('|');
        text += QLatin1Char('\n');
      }
    }
    text +=
        QString::fromLatin1(d.scalar(QStringLiteral("select DJIMG from PUSER where HCD = 1")).toByteArray().toHex());
    d.rollback();
    return text;
  }

  // The database file's pages as stored, but its header page: every
  // attachment in the engine's shared-access mode writes its counters there,
  // so the other pages are what shows whether the books were changed.
  static QByteArray storedPages(const QString& path) {
    const QByteArray bytes = bytesOf(path);
    if (bytes.size() < 18) return bytes;
    const int pageSize = quint8(bytes[16]) | quint8(bytes[17]) << 8;
    return pageSize > 0 ? bytes.mid(pageSize) : bytes;
  }

  // The database file's pages once the engine has finished with them: after
  // the connection is closed; the new connection writes nothing to them
  // until asked.
  QByteArray settledDatabasePages() {
    bsf->disconnectDatabase();
    const QByteArray pages = storedPages(databasePath());
    EXPECT_TRUE(bsf->connectDatabase(databasePath()));
    return storedPages(databasePath()) == pages ? pages : QByteArray("changed by connecting");
  }

  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  // Files in the data folder other than the database itself.
  QStringList dataFolderExtras() const {
    QStringList names =
        QDir(folder.file(QStringLiteral("DbData"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("vistrel.gdb"));
    return names;
  }

  // Runs one of Debian's Firebird tools on the embedded engine.
  static QString runTool(const QString& tool, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, args);
    p.waitForFinished(300000);
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
  }

  TempProgramFolder folder;
  FakeInteraction ui;
  std::unique_ptr<TBsf> bsf;
  // The session the windows and prints are given, on the data module.
  Session session{*bsf};
};
