/*
 * Builds the statements and bound values of the trading-partner register on table CUSTOMER and the
 * supplier lookups on table PUSER, and runs the few that need a connection. The list and picker
 * statements come back as SqlText (lines plus parameters), which the windows reopen their datasets
 * with. PartnerOfRow reads a row into a PartnerInput, PartnerRefusal checks it, and PartnerParams
 * turns it into the values that PartnerInsertSql or PartnerUpdateSql bind. StorePartner joins
 * these steps in one write and takes a new MCD inside it when adding. The same withNnew must go to
 * the statement and to PartnerParams, since only with it set do they add Nnew.
 */
#include "registers/partner_sql.h"

#include "common/cp949.h"
#include "common/format.h"
#include "store/customer_insert.h"
#include "store/write_discipline.h"

namespace {
// Cuts a text to a byte count of its code page 949 form; every stored text below is fitted to its
// column by this.
QString cut(const QString& text, int bytes) { return cp949::CutToBytes(text, bytes); }
QString noSpaces(QString text) { return text.remove(QLatin1Char(' ')); }

// A bound value takes the type of the column it is compared with, and the
// engine refuses a longer one ("string right truncation"): a search pattern
// is therefore compared as a wider text. A search longer than any trade name
// still matches nothing.
constexpr int kPatternBytes = 100;
// Keeps at most 98 bytes of the search, so with a '%' on each side the pattern is at most 100
// bytes, the width of the cast in the statements; "abc" becomes "%abc%".
QString likePattern(const QString& search) {
  return QLatin1Char('%') + cut(search, kPatternBytes - 2) + QLatin1Char('%');
}
}  // namespace

// The name condition is added only when the search holds more than whitespace, and the side
// condition only for a side other than "전체" or empty. For example, search "  " and side "매입" give
// the TAG line, "and GUBN=:GUBN" and the order line, with GUBN as the only parameter. MCD ends
// either order, so rows with the same name and side keep a fixed order.
SqlText PartnerListSql(const QString& search, const QString& side, bool orderBySangho) {
  SqlText s;
  s.lines << QStringLiteral("select * from CUSTOMER where TAG='C'");
  if (!search.trimmed().isEmpty()) {
    s.lines << QStringLiteral("and NSANGHO like cast(:NSANGHO as varchar(100))");
    s.params.insert(QStringLiteral("NSANGHO"), likePattern(search));
  }
  if (side != QStringLiteral("전체") && !side.isEmpty()) {
    s.lines << QStringLiteral("and GUBN=:GUBN");
    s.params.insert(QStringLiteral("GUBN"), side);
  }
  s.lines << (orderBySangho ? QStringLiteral("Order By NSANGHO, GUBN, MCD")
                            : QStringLiteral("Order By GUBN, NSANGHO, MCD"));
  return s;
}

// Unlike the list, this statement always has the name condition: an empty search gives the pattern
// "%%", which matches every non-null name. The supplier number goes into the text itself beside 0,
// the shared partners, while side and name are bound.
SqlText PartnerPickerSql(const QString& search, const QString& side, int hcd) {
  SqlText s;
  const QString c = QString::number(hcd);
  if (side == QStringLiteral("전체") || side.isEmpty()) {
    s.lines
        << QStringLiteral(
               "select * from customer where Tag='C' and nSangho like cast(:nSangho as varchar(100)) and HCD In (0,'") +
               c + QStringLiteral("') order by nSangho, MCD");
  } else {
    s.lines
        << QStringLiteral(
               "select * from customer where Tag='C' and nSangho like cast(:nSangho as varchar(100)) and Gubn =:Gubn and HCD In (0,'") +
               c + QStringLiteral("') order by nSangho, MCD");
    s.params.insert(QStringLiteral("Gubn"), side);
  }
  s.params.insert(QStringLiteral("nSangho"), likePattern(search));
  return s;
}

// Reads HCD and MCD as integers and the texts as they stand. The telephone is the exception: it is
// put into the dashed form the dialog edits and then trimmed. PartnerParams turns it back into the
// bracketed form when storing.
PartnerInput PartnerOfRow(const Dataset& row) {
  PartnerInput p;
  p.hcd = row.value(QStringLiteral("HCD")).toInt();
  p.mcd = row.value(QStringLiteral("MCD")).toInt();
  p.gubn = row.text(QStringLiteral("GUBN"));
  p.sangho = row.text(QStringLiteral("NSANGHO"));
  p.name = row.text(QStringLiteral("NNAME"));
  p.tel = PhoneToDashed(row.text(QStringLiteral("MTEL"))).trimmed();
  p.email = row.text(QStringLiteral("EMAIL"));
  p.bsinsNo = row.text(QStringLiteral("BSINSNO"));
  p.uptea = row.text(QStringLiteral("NUPTEA"));
  p.upjng = row.text(QStringLiteral("NUPJNG"));
  p.addr = row.text(QStringLiteral("ADDR"));
  return p;
}

// Each text is paired with the caption of its box, so the refusal can name where the character was
// typed; HCD, MCD and GUBN are not checked.
QString PartnerRefusal(const PartnerInput& in) {
  return cp949::Refusal({{QStringLiteral("상호명"), in.sangho},
                         {QStringLiteral("대표"), in.name},
                         {QStringLiteral("전화"), in.tel},
                         {QStringLiteral("E-mail"), in.email},
                         {QStringLiteral("사업자No"), in.bsinsNo},
                         {QStringLiteral("업태"), in.uptea},
                         {QStringLiteral("업종"), in.upjng},
                         {QStringLiteral("주소"), in.addr}});
}

// Every text goes through cut with its custm width, so an overlong value is shortened rather than
// refused by the column. The business number goes through StoredBusinessNumber, the same form
// CountBusinessNumber looks up. TAG and CTG are the same for every partner.
SqlParams PartnerParams(const PartnerInput& in, bool withNnew) {
  SqlParams p;
  p.insert(QStringLiteral("Hcd"), in.hcd);
  p.insert(QStringLiteral("MCD"), in.mcd);
  p.insert(QStringLiteral("Gubn"), cut(in.gubn, custm::kGubn));
  p.insert(QStringLiteral("nSangHo"), cut(in.sangho, custm::kSangho));
  p.insert(QStringLiteral("nName"), cut(in.name, custm::kName));
  p.insert(QStringLiteral("mTel"), cut(PhoneToBracketed(4, in.tel), custm::kTel));
  p.insert(QStringLiteral("Email"), cut(in.email, custm::kEmail));
  p.insert(QStringLiteral("BsinsNo"), StoredBusinessNumber(in.bsinsNo));
  p.insert(QStringLiteral("nUPtea"), cut(in.uptea, custm::kUptea));
  p.insert(QStringLiteral("nUPjng"), cut(in.upjng, custm::kUpjng));
  p.insert(QStringLiteral("Addr"), cut(in.addr, custm::kAddr));
  p.insert(QStringLiteral("Tag"), QStringLiteral("C"));
  p.insert(QStringLiteral("CTg"), 2);
  // Bound only with withNnew, matching the statements, which name Nnew only then.
  if (withNnew) p.insert(QStringLiteral("Nnew"), 0);
  return p;
}

// The column names are the ones PartnerParams binds, so the insert built by CustomerInsertSql
// finds a value for each; Nnew is added only with withNnew.
QString PartnerInsertSql(bool withNnew) {
  QStringList columns{QStringLiteral("Hcd"),    QStringLiteral("Gubn"),    QStringLiteral("nSangHo"),
                      QStringLiteral("nName"),  QStringLiteral("BsinsNo"), QStringLiteral("nUPtea"),
                      QStringLiteral("nUPjng"), QStringLiteral("Addr"),    QStringLiteral("Tag"),
                      QStringLiteral("MCD"),    QStringLiteral("CTg")};
  if (withNnew) columns << QStringLiteral("Nnew");
  columns << QStringLiteral("mTel") << QStringLiteral("Email");
  return CustomerInsertSql(columns);
}

// Every assignment but the last ends in a comma, so the closing group (TAG, CTG and Nnew, or Tag
// and CTg) ends without one before the where. The row is found by MCD alone, so an edit may change
// HCD.
QString PartnerUpdateSql(bool withNnew) {
  QStringList l;
  l << QStringLiteral("Update Customer Set") << QStringLiteral("Hcd=:Hcd,") << QStringLiteral("Gubn=:Gubn,")
    << QStringLiteral("nSangHo=:nSangHo,") << QStringLiteral("nName=:nName,") << QStringLiteral("mTel=:mTel,")
    << QStringLiteral("Email=:Email,") << QStringLiteral("BsinsNo=:BsinsNo,") << QStringLiteral("nUPtea=:nUPtea,")
    << QStringLiteral("nUPjng=:nUPjng,") << QStringLiteral("Addr=:Addr,");
  if (withNnew)
    l << QStringLiteral("TAG=:TAG,") << QStringLiteral("CTG=:CTG,") << QStringLiteral("Nnew=:Nnew");
  else
    l << QStringLiteral("Tag=:Tag,") << QStringLiteral("CTg=:CTg");
  l << QStringLiteral("where MCD=:MCD");
  return l.join(QLatin1Char('\n'));
}

// StorePartner calls this with the write's own connection, so a new number is taken each time the
// write runs.
int NextPartnerMcd(Database& db) { return NextNumber(db, NumberedKey::PartnerMcd); }

// number starts as in.mcd, the key of an update. The lambda copies in on every run, so a restarted
// write numbers afresh and number holds the key of the last run. *mcd is written only when the
// write succeeds and mcd is not null; on failure it keeps its old value.
WriteResult StorePartner(const PartnerInput& in, bool withNnew, bool adding, int* mcd) {
  int number = in.mcd;
  const WriteResult result = RunWrite(adding ? WriteKind::Save : WriteKind::Update, [&](Database& db) {
    PartnerInput row = in;
    if (adding) row.mcd = NextPartnerMcd(db);
    db.execute(adding ? PartnerInsertSql(withNnew) : PartnerUpdateSql(withNnew), PartnerParams(row, withNnew));
    number = row.mcd;
  });
  if (result.ok() && mcd) *mcd = number;
  return result;
}

// Spaces go first, then at most 12 characters are kept and cut to the column width. "123 45 67890"
// becomes "1234567890", and "123-45-67890" is already 12 characters and stays as typed.
QString StoredBusinessNumber(const QString& typed) { return cut(noSpaces(typed).left(12), custm::kBsinsNo); }

int CountBusinessNumber(Database& db, const QString& typed) {
  // The number as it will be stored: a longer one typed is cut, and the
  // partner that holds the cut number is the duplicate.
  return db
      .scalar(QStringLiteral("select count(*) from customer\nwhere BsinsNo=:BSINSNO"),
              {{QStringLiteral("BSINSNO"), StoredBusinessNumber(typed)}})
      .toInt();
}

// Examples: 0 holders gives false. 1 holder gives false when editing but true when adding. 2
// holders give true either way, since the edited partner can be only one of them.
bool NeedsDuplicateQuestion(int holders, bool editing) {
  if (holders == 0) return false;
  if (holders == 1 && editing) return false;
  return true;
}

// Underscores are removed as well as spaces and hyphens, so an unfilled mask such as
// "___-__-_____" counts as blank.
bool IsBlankNumber(const QString& typed) {
  QString t = typed;
  t.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('_'));
  return t.isEmpty();
}

// Reads the SANGHO column of each PUSER row in HCD order, so a list index follows the suppliers'
// HCD order.
QStringList SupplierNames(Database& db) {
  QStringList out;
  DbResult r = db.query(QStringLiteral("select * from PUSER order by HCD"));
  int c = r.columnIndex(QStringLiteral("SANGHO"));
  for (const auto& row : r.rows) out << row.at(c).toString();
  return out;
}

// Counts by fetching every PUSER row and taking how many there are.
int SupplierCount(Database& db) { return int(db.query(QStringLiteral("select * from PUSER")).rows.size()); }

// When several suppliers share a name, the HCD order puts the lowest first; toInt gives 0 when the
// query yields no value.
int SupplierHcdByName(Database& db, const QString& sangho) {
  return db
      .scalar(QStringLiteral("select HCD from PUSER\nwhere SANGHO=:SANGHO\norder by HCD"),
              {{QStringLiteral("SANGHO"), sangho}})
      .toInt();
}

QString SupplierNameByHcd(Database& db, int hcd) {
  return db.scalar(QStringLiteral("select SANGHO from PUSER where\nHCD=:HCD"), {{QStringLiteral("HCD"), hcd}})
      .toString();
}

// Examples with keys [5, 8, 9]: index 1 gives 9, the following row, and index 2, the last, gives
// 8. With keys [5], index 0 gives -1, and an index outside the list also gives -1.
int NeighbourKey(const QList<int>& keys, int index) {
  if (index < 0 || index >= keys.size()) return -1;
  if (index + 1 < keys.size()) return keys.at(index + 1);
  if (index > 0) return keys.at(index - 1);
  return -1;
}
