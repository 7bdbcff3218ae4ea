// Makes a benchmark database: the delivered schema with many documents.
//   bench_make_database OUTPUT.gdb [DOCUMENTS=200000]
// Ten years (2015-2024, each year about 8 % busier than the one before), five
// suppliers (45/25/15/10/5 % of the documents), 2,000 partners of which a few
// hundred get most of the documents, one to eight lines per document (most
// have one to three); everything in one transaction through prepared
// statements.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <cmath>

#include "store/fb_database.h"
#include "store/schema.h"

namespace {

// Pool of syllables joined at random into names; "사" and "자" each appear twice, so they are picked
// twice as often as the others.
const char* const kSyllables[] = {"가", "나", "다", "라", "마", "바", "사", "아", "자", "차", "카", "타", "파",
                                  "하", "한", "국", "상", "사", "전", "자", "기", "계", "산", "업", "물", "류"};

// Appends `syllables` random picks from the pool. Because the generator passed in has a fixed
// seed, the same calls give the same names on every run.
QString name(QRandomGenerator& rng, int syllables) {
  QString s;
  for (int i = 0; i < syllables; ++i) s += QString::fromUtf8(kSyllables[rng.bounded(int(std::size(kSyllables)))]);
  return s;
}

// Three zero-padded groups are derived from the partner number alone, so a document's header
// repeats its partner's number. For example, partner 7 gives 107-07-00049 (100+7, 7, 7*7).
QString businessNumber(int partner) {
  return QStringLiteral("%1-%2-%3")
      .arg(100 + partner % 900, 3, 10, QLatin1Char('0'))
      .arg(partner % 100, 2, 10, QLatin1Char('0'))
      .arg(partner * 7 % 100000, 5, 10, QLatin1Char('0'));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    out << "usage: bench_make_database OUTPUT.gdb [DOCUMENTS]\n";
    return 2;
  }
  const QString path = args.at(1);
  // A DOCUMENTS argument that is not a number reads as 0: the loop then inserts no documents and
  // only the partners are committed.
  const int documents = args.size() > 2 ? args.at(2).toInt() : 200000;
  QFile schema(QStringLiteral(VISTREL_SCHEMA_SQL));
  if (!schema.open(QIODevice::ReadOnly)) {
    out << "cannot read the schema script\n";
    return 1;
  }
  // Any file already at the output path is deleted, so the database is always made anew from the
  // script.
  QFile::remove(path);
  QString error;
  QElapsedTimer timer;
  // This timer covers creation and every insert; the progress lines and the final line show
  // seconds since this point.
  timer.start();
  if (!CreateDatabaseFromScript(path, QString::fromUtf8(schema.readAll()), &error)) {
    out << "cannot create " << path << ": " << error << "\n";
    return 1;
  }
  Database db;
  if (!db.connectEmbedded(path)) {
    out << db.lastError() << "\n";
    return 1;
  }
  // The fixed seed makes the same DOCUMENTS count produce the same data on every run, so benchmark
  // runs on separate builds compare like with like.
  QRandomGenerator rng(20240427);
  try {
    db.startTransaction();
    const char* const suppliers[] = {"둘째상사", "셋째상사", "넷째상사", "다섯째상사"};
    for (int s = 0; s < 4; ++s)
      db.execute(QStringLiteral("insert into PUSER (HCD, SANGHO) values (%1, '%2')")
                     .arg(s + 2)
                     .arg(QString::fromUtf8(suppliers[s])));
    // Cumulative shares: suppliers in per cent, years (1.08 growth) and the
    // number of lines of a document (1..8) in per mille.
    const int supplierShare[] = {45, 70, 85, 95, 100};
    int yearShare[10];
    {
      double total = 0, weights[10];
      for (int y = 0; y < 10; ++y) total += weights[y] = std::pow(1.08, y);
      double running = 0;
      // Each entry is the running total of the 1.08^y weights in per mille. The total is about
      // 14.49, so 2015 gets 1000*1/14.49 ≈ 69, which means rolls 0..68.
      for (int y = 0; y < 10; ++y) yearShare[y] = int(std::lround(1000 * (running += weights[y]) / total));
      // Forced to 1000 so that rounding cannot leave the last rolls (up to 999) beyond the table.
      yearShare[9] = 1000;
    }
    // Per mille of documents with 1..8 lines: 300 have one line, 220 have two, 150 have three.
    const int lineShare[] = {300, 520, 670, 780, 860, 920, 965, 1000};
    // Returns the first index whose cumulative share is above the roll; the last index takes
    // whatever is left. For supplierShare, a roll of 50 passes 45 and stops at 70, giving index 1,
    // so HCD 2.
    auto pick = [&rng](const int* cumulative, int n, int scale) {
      const int roll = int(rng.bounded(scale));
      int i = 0;
      while (i < n - 1 && roll >= cumulative[i]) ++i;
      return i;
    };

    const int partners = 2000;
    auto customer = db.prepare(QStringLiteral(
        "insert into Customer (Hcd,Gubn,nSangHo,nName,BsinsNo,nUPtea,nUPjng,Addr,Tag,MCD,CTg,Nnew) values "
        "(:Hcd,:Gubn,:nSangHo,:nName,:BsinsNo,:nUPtea,:nUPjng,:Addr,'C',:MCD,2,0)"));
    QStringList partnerNames;
    for (int p = 1; p <= partners; ++p) {
      // The names are kept so that each document header can use its partner's name through index
      // partner-1.
      partnerNames.append(QStringLiteral("(주)") + name(rng, 2 + rng.bounded(6)));
      // Partner HCD values are 0..3 at random, independent of the documents' suppliers; two
      // partners in three get the first Gubn value.
      customer->execute({{QStringLiteral("Hcd"), int(rng.bounded(4))},
                         {QStringLiteral("Gubn"), p % 3 ? QStringLiteral("매출") : QStringLiteral("매입")},
                         {QStringLiteral("nSangHo"), partnerNames.last()},
                         {QStringLiteral("nName"), name(rng, 3)},
                         {QStringLiteral("BsinsNo"), businessNumber(p)},
                         {QStringLiteral("nUPtea"), QStringLiteral("도소매")},
                         {QStringLiteral("nUPjng"), name(rng, 4)},
                         {QStringLiteral("Addr"), QStringLiteral("서울특별시 ") + name(rng, 3) + QStringLiteral("구")},
                         {QStringLiteral("MCD"), p}});
    }

    auto header = db.prepare(QStringLiteral(
        "insert into DutyFlst (HCd, fCd, mDay, nSangho, nNAME, nUPtea, nUPjong, nBsinsNo, nAddr, Etc, Cost, Vat, mCd, "
        "gCd, TAG, Tg, RnChk, dtyfNo, dtyeNo, dtysNo, DtyEtc, nNew, IsCd, MTEL, EMAIL, HMNY, SMNY, AMNY, MISU, ETAX) "
        "Values (:HCd, :fCd, :mDay, :nSangho, :nNAME, :nUPtea, :nUPjong, :nBsinsNo, :nAddr, :Etc, :Cost, :Vat, :mCd, "
        ":gCd, 'F', :Tg, :RnChk, 0, 0, '', '', 0, 0, '', '', :HMNY, 0, 0, :MISU, :ETAX)"));
    auto line = db.prepare(QStringLiteral(
        "insert into DUTYSLST (HCD, SCD, MDAY, NAME, STAN, UNIT, INO, COST, VAT, MMNY, ETC, MCD, TAG, TG, ORDERF) "
        "values (:HCD, :SCD, :MDAY, :NAME, :STAN, 'EA', :INO, :COST, :VAT, :MMNY, '', :MCD, 'S', :TG, :ORDERF)"));
    qint64 lines = 0;
    for (int fcd = 1; fcd <= documents; ++fcd) {
      const int hcd = 1 + pick(supplierShare, 5, 100);
      const int year = 2015 + pick(yearShare, 10, 1000);
      const int month = 1 + int(rng.bounded(12));
      // Days stop at 28, so every month gives a valid date.
      const int day = 1 + int(rng.bounded(28));
      const QString date =
          QStringLiteral("%1.%2.%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
      // Regular customers: four documents in five go to the first 400 partners.
      const int partner = 1 + int(rng.bounded(5) ? rng.bounded(400) : rng.bounded(partners));
      const int tg = int(rng.bounded(3));
      // One document in four gets gCd 1, the rest get 3.
      const int gcd = rng.bounded(4) == 0 ? 1 : 3;
      const int count = 1 + pick(lineShare, 8, 1000);
      double cost = 0;
      SqlParams lineValues;
      for (int l = 1; l <= count; ++l) {
        // Prices are multiples of 1000, so every supply is too, and the floor on its tenth never
        // cuts anything. For example, qty 3 at 2000 gives supply 6000 and VAT 600.
        const double qty = 1 + rng.bounded(50);
        const double price = 1000.0 * (1 + rng.bounded(500));
        const double supply = qty * price;
        cost += supply;
        line->execute({{QStringLiteral("HCD"), hcd},
                       {QStringLiteral("SCD"), fcd},
                       {QStringLiteral("MDAY"), date},
                       {QStringLiteral("NAME"), name(rng, 2 + rng.bounded(8))},
                       {QStringLiteral("STAN"), QStringLiteral("%1mm").arg(rng.bounded(1000))},
                       {QStringLiteral("INO"), qty},
                       {QStringLiteral("COST"), price},
                       {QStringLiteral("VAT"), std::floor(supply / 10)},
                       {QStringLiteral("MMNY"), supply},
                       {QStringLiteral("MCD"), partner},
                       {QStringLiteral("TG"), tg},
                       {QStringLiteral("ORDERF"), l}});
        ++lines;
      }
      // Since every supply is a multiple of 1000, this equals the sum of the line VATs.
      const double vat = std::floor(cost / 10);
      header->execute({{QStringLiteral("HCd"), hcd},
                       {QStringLiteral("fCd"), fcd},
                       {QStringLiteral("mDay"), date},
                       {QStringLiteral("nSangho"), partnerNames.at(partner - 1)},
                       {QStringLiteral("nNAME"), QStringLiteral("대표")},
                       {QStringLiteral("nUPtea"), QStringLiteral("도소매")},
                       {QStringLiteral("nUPjong"), QStringLiteral("잡화")},
                       {QStringLiteral("nBsinsNo"), businessNumber(partner)},
                       {QStringLiteral("nAddr"), QStringLiteral("서울특별시")},
                       {QStringLiteral("Etc"), QString()},
                       {QStringLiteral("Cost"), cost},
                       {QStringLiteral("Vat"), vat},
                       {QStringLiteral("mCd"), partner},
                       {QStringLiteral("gCd"), gcd},
                       {QStringLiteral("Tg"), tg},
                       {QStringLiteral("RnChk"), int(rng.bounded(2))},
                       {QStringLiteral("HMNY"), tg == 1 ? 0.0 : cost + vat},
                       {QStringLiteral("MISU"), 0.0},
                       {QStringLiteral("ETAX"), int(rng.bounded(3))}});
      // The progress line is flushed at once so that it shows while a long run is still going.
      if (fcd % 50000 == 0) {
        out << fcd << " documents, " << lines << " lines, " << timer.elapsed() / 1000.0 << " s\n";
        out.flush();
      }
    }
    // A single commit at the end: until then every insert is in one transaction.
    db.commit();
    out << documents << " documents, " << lines << " lines in " << timer.elapsed() / 1000.0 << " s\n";
  } catch (const DbError& e) {
    out << "failed: " << e.message() << "\n";
    // Only the inserts are undone; the database file created from the script stays at the output
    // path.
    db.rollback();
    return 1;
  }
  return 0;
}
