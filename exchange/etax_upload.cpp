/*
 * Lays out the national e-tax upload workbook from fixed tables. The tables are front columns A–V
 * (22), four item groups of eight columns W–BB (32) and back columns BC–BG (5), 59 in all.
 * `TableColumns` and `EtaxRowCells` walk the same tables in the same order, so heading index and
 * cell index line up; changing one table changes both. `EtaxUploadWorkbook` applies the sheet
 * setup, then titles, headings, frame and data rows. `WriteEtaxWorkbookBatch` gathers the marked
 * FCDs and reads their invoices inside one database transaction, then builds and saves the book.
 */
#include "exchange/etax_upload.h"

#include <algorithm>

#include "common/periods.h"
#include "common/settings_keys.h"
#include "common/workbook_layout.h"
#include "exchange/etax_selection.h"
#include "store/data_module.h"
#include "store/session.h"
#include "widgets/workbook_writer.h"

namespace {

using namespace wbcolor;

// ---------------------------------------------------------------- cells

EtaxCell Text(const QString& text) { return {text, true}; }
// Not forced to text: PlaceInvoiceRow writes it with setValue, so the spreadsheet interprets it as
// typed.
EtaxCell Plain(const QString& text) { return {text, false}; }
// An empty text is skipped by PlaceInvoiceRow, so the cell stays blank.
EtaxCell Empty() { return {QString(), false}; }
// "01" or "02", as the service codes its two-way choices.
EtaxCell Code(bool first) { return Text(first ? QStringLiteral("01") : QStringLiteral("02")); }
EtaxCell Amount(const Money& m) { return Text(m.toPlainText()); }

// Dashes go first, then surrounding blanks: "123-45-67890 " becomes "1234567890".
QString WithoutDashes(const QString& text) { return QString(text).remove(QLatin1Char('-')).trimmed(); }

// ---------------------------------------------------------------- the sheet

const SheetSetup kSetup{.name = "업로드 양식",
                        .everyColumn = {.font = "굴림", .size = 9, .v = VAlign::Center, .color = kBlack},
                        .cellLines = kWhite,
                        .rowHeight = 17};

// Rows 2 to 5, each over B:F.
struct TitleLine {
  // A merged range; its text lands in the range's top-left cell.
  const char* range;
  QString (*text)(const EtaxUpload&);
};
// Title rows 2 to 5, above the heading row 6. The count is the number of invoices actually read,
// padded to 4, so 12 gives "  12".
const TitleLine kTitleLines[] = {
    {"B2:F2", [](const EtaxUpload&) { return QStringLiteral("국세청 전자세금계산서 e세로 엑셀 업로드 파일"); }},
    {"B3:F3", [](const EtaxUpload& u) { return u.supplier.sangho + QStringLiteral("   ") + u.supplier.saNo; }},
    {"B4:F4",
     [](const EtaxUpload& u) {
       return u.from + QStringLiteral(" ~ ") + u.to + QStringLiteral("   자료: ") +
              QStringLiteral("%1").arg(u.invoices.size(), 4) + QStringLiteral("건");
     }},
    {"B5:F5", [](const EtaxUpload&) { return QStringLiteral("Vistrel 세금계산서발행에서 만든 파일입니다."); }},
};

// The columns before and after the item groups: heading, width, value.
struct HeaderColumn {
  const char* column;
  const char* heading;
  double width;
  // Called once per invoice. For example, column A gives "01" when the header's VAT is not zero
  // and "02" when it is. Column B strips the dots, turning "2024.01.05" into "20240105".
  EtaxCell (*value)(const EtaxSupplier&, const StoredHeader&);
};

using S = EtaxSupplier;
using H = StoredHeader;

// clang-format off
const HeaderColumn kFrontColumns[] = {
    {"A", "종류",         2, [](const S&, const H& h) { return Code(!h.vat.isZero()); }},
    {"B", "작성일자",     7, [](const S&, const H& h) { return Text(QString(h.mday).remove(QLatin1Char('.'))); }},
    {"C", "공급자번호",   8, [](const S& s, const H&) { return Text(WithoutDashes(s.saNo)); }},
    {"D", "종번호",       3, [](const S&, const H&) { return Empty(); }},
    {"E", "공급자상호",  20, [](const S& s, const H&) { return Text(s.sangho); }},
    {"F", "공급자성명",  10, [](const S& s, const H&) { return Text(s.name); }},
    {"G", "공급자주소",  40, [](const S& s, const H&) { return Text(s.addr); }},
    {"H", "공급자업태",  15, [](const S& s, const H&) { return Text(s.uptea); }},
    {"I", "공급자종목",  15, [](const S& s, const H&) { return Text(s.upjong); }},
    {"J", "공급자이메일", 17, [](const S& s, const H&) { return Text(s.email); }},
    {"K", "받는자번호",   8, [](const S&, const H& h) { return Text(EtaxReceiverNumber(h)); }},
    {"L", "종번호",       3, [](const S&, const H&) { return Empty(); }},
    {"M", "받는자상호",  20, [](const S&, const H& h) { return Text(h.nsangho); }},
    {"N", "받는자성명",  10, [](const S&, const H& h) { return Text(h.nname); }},
    {"O", "받는자주소",  40, [](const S&, const H& h) { return Text(h.naddr); }},
    {"P", "받는자업태",  15, [](const S&, const H& h) { return Text(h.nuptea); }},
    {"Q", "받는자종목",  15, [](const S&, const H& h) { return Text(h.nupjong); }},
    {"R", "받는자메일1", 17, [](const S&, const H& h) { return Text(h.email); }},
    {"S", "받는자메일2", 10, [](const S&, const H&) { return Empty(); }},
    {"T", "공급가액",    10, [](const S&, const H& h) { return Amount(h.cost); }},
    {"U", "세 액",       10, [](const S&, const H& h) { return Amount(h.vat); }},
    {"V", "비 고",       10, [](const S&, const H& h) { return Text(h.dtyetc); }},
};

// Columns 55 to 59, right after the fourth item group ends at BB (54). BG gives "01" for any
// nonzero rnchk.
const HeaderColumn kBackColumns[] = {
    {"BC", "현금",       10, [](const S&, const H& h) { return Amount(h.hmny); }},
    {"BD", "수표",       10, [](const S&, const H& h) { return Amount(h.smny); }},
    {"BE", "어음",       10, [](const S&, const H& h) { return Amount(h.amny); }},
    {"BF", "외상미수금", 10, [](const S&, const H& h) { return Amount(h.misu); }},
    {"BG", "기타",        3, [](const S&, const H& h) { return Code(h.rnchk != 0); }},  // 01 영수, 02 청구
};

// One item group: the first four lines of the invoice, a group each. The
// headings carry the group's number ("일자1" … "비고4").
struct GroupColumn {
  const char* heading;
  double width;
  // Called with one stored line; groups without a line never call it.
  EtaxCell (*value)(const StoredLine&);
};
// The day takes characters 8 and 9 of the line date ("2024.01.05" gives "05"). A blank or "0"
// quantity is written as "1". A zero unit cost falls back to the supply amount.
const GroupColumn kLineColumns[] = {
    {"일자",      3, [](const StoredLine& l) { return Text(l.mday.mid(8, 2)); }},
    {"품목",     15, [](const StoredLine& l) { return Text(l.line.item); }},
    {"규격",     10, [](const StoredLine& l) { return Text(l.line.standard); }},
    {"수량",      5, [](const StoredLine& l) {
       const QString q = l.line.quantity.trimmed();
       return Text(q.isEmpty() || q == QStringLiteral("0") ? QStringLiteral("1") : q); }},
    {"단가",      8, [](const StoredLine& l) { return Amount(l.cost.isZero() ? l.supply : l.cost); }},
    {"공급가액", 10, [](const StoredLine& l) { return Amount(l.supply); }},
    {"세액",     10, [](const StoredLine& l) { return Amount(l.tax); }},
    {"비고",      8, [](const StoredLine& l) { return Plain(l.line.remark); }},
};
// clang-format on

// The item groups come out at columns W, AE, AM and AU.
constexpr const char* kAfterTable = "BH";  // 3 wide, white lines
// BH is column 60, just outside the 59-column table; it only gets a width.
constexpr double kAfterTableWidth = 3;

// Row 6 sits between the titles (rows 2 to 5) and kEtaxFirstDataRow (7).
constexpr int kHeadingRow = 6;

int Col(const char* letters) { return ColumnNumber(QString::fromLatin1(letters)); }

// Every column of the table in order, with its heading and width.
struct TableColumn {
  QString heading;
  double width;
};
// Group headings get their group's number, for example "품목3". The resulting order must match
// EtaxRowCells.
QList<TableColumn> TableColumns() {
  QList<TableColumn> columns;
  for (const HeaderColumn& c : kFrontColumns) columns.append({QString::fromUtf8(c.heading), c.width});
  for (int g = 1; g <= kEtaxItemGroups; ++g)
    for (const GroupColumn& l : kLineColumns)
      columns.append({QString::fromUtf8(l.heading) + QString::number(g), l.width});
  for (const HeaderColumn& c : kBackColumns) columns.append({QString::fromUtf8(c.heading), c.width});
  return columns;
}

void PlaceTitles(Worksheet& sheet, const EtaxUpload& upload) {
  for (const TitleLine& t : kTitleLines) {
    const CellRange r = CellRange::Parse(QString::fromLatin1(t.range));
    sheet.merge(r);
    sheet.setText(r.row1, r.col1, t.text(upload));
  }
}

void PlaceHeadings(Worksheet& sheet) {
  const QList<TableColumn> columns = TableColumns();
  const Look heading{.h = HAlign::Center, .fill = kSilver};
  for (int c = 0; c < columns.size(); ++c) {
    // List index c goes to sheet column c+1, matching EtaxCell's rule that index 0 is A.
    sheet.setColumnWidth(c + 1, c + 1, columns[c].width);
    sheet.format(CellRange::Cell(kHeadingRow, c + 1), [&](CellStyle& s) { heading.applyTo(s); });
    sheet.setText(kHeadingRow, c + 1, columns[c].heading);
  }
  sheet.setColumnWidth(Col(kAfterTable), Col(kAfterTable), kAfterTableWidth);
}

// The frame: a hairline under the titles and around every cell of the
// headings and data rows. The rest of the sheet, the row after the table
// and column BH included, keeps its white lines.
void DrawFrame(Worksheet& sheet, int rows) {
  const CellLine hair{LineWeight::Hairline, kBlack};
  // The bottom edge of row 5 draws the line under the titles.
  sheet.drawLines(CellRange{kHeadingRow - 1, 1, kHeadingRow - 1, kEtaxColumnCount}, edge::kBottom, hair);
  // Rows 6 through 6+rows: the heading plus one row per invoice. With no invoices only the heading
  // row is framed.
  sheet.drawLines(CellRange{kHeadingRow, 1, kHeadingRow + rows, kEtaxColumnCount}, edge::kAll, hair);
}

// Empty texts are skipped rather than written, so blank columns hold no cell value at all.
void PlaceInvoiceRow(Worksheet& sheet, int row, const QList<EtaxCell>& cells) {
  for (int c = 0; c < cells.size(); ++c) {
    const EtaxCell& cell = cells[c];
    if (cell.text.isEmpty()) continue;
    if (cell.asText)
      sheet.setText(row, c + 1, cell.text);
    else
      sheet.setValue(row, c + 1, cell.text);
  }
}

}  // namespace

// Reads the settings file afresh on each call.
EtaxSupplier EtaxSupplierFromSettings() {
  const IniDocument ini(kSettingsFile);
  return {cfg::Read(ini, cfg::fSangho), cfg::Read(ini, cfg::fName),  cfg::Read(ini, cfg::fSaNo),
          cfg::Read(ini, cfg::fMail),   cfg::Read(ini, cfg::fUptea), cfg::Read(ini, cfg::fUpjong),
          cfg::Read(ini, cfg::fAddr)};
}

// Reads one invoice at a time in the given order. A number whose header cannot be read is dropped,
// so the result can be shorter than fcds.
QList<EtaxInvoice> ReadEtaxInvoices(Database& db, const QList<int>& fcds) {
  QList<EtaxInvoice> invoices;
  for (const int fcd : fcds) {
    EtaxInvoice invoice;
    if (!ReadStoredHeader(db, fcd, &invoice.header)) continue;
    invoice.lines = ReadStoredLines(db, fcd);  // in the order they were written
    invoices.append(invoice);
  }
  return invoices;
}

// Dashes, surrounding blanks and inner blanks are removed before the check. For an Individual,
// "P1234567" gives "1234567"; for any other party type a leading P stays.
QString EtaxReceiverNumber(const StoredHeader& header) {
  QString number = WithoutDashes(header.nbsinsno).remove(QLatin1Char(' '));
  if (header.nnew == PartyType::Individual && number.startsWith(QLatin1Char('P'))) number.remove(0, 1);
  return number;
}

// Groups beyond the invoice's line count are filled with Empty, and lines after the fourth are not
// written. The row therefore always holds the table sizes' 59 cells.
QList<EtaxCell> EtaxRowCells(const EtaxSupplier& supplier, const EtaxInvoice& invoice) {
  QList<EtaxCell> cells;
  cells.reserve(kEtaxColumnCount);
  for (const HeaderColumn& c : kFrontColumns) cells.append(c.value(supplier, invoice.header));
  for (int g = 0; g < kEtaxItemGroups; ++g) {
    for (const GroupColumn& l : kLineColumns)
      cells.append(g < invoice.lines.size() ? l.value(invoice.lines[g]) : Empty());
  }
  for (const HeaderColumn& c : kBackColumns) cells.append(c.value(supplier, invoice.header));
  return cells;
}

// The setup comes first so the titles, headings and data are formatted over its defaults. The
// frame is sized by the invoice count before the rows are filled. Sheets 2 and 3 are added hidden,
// and sheet 0 is made active.
Workbook EtaxUploadWorkbook(const EtaxUpload& upload) {
  Workbook book;
  Worksheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
  ApplySetup(sheet, kSetup);
  PageSetup& page = sheet.pageSetup();
  page.set = true;
  page.paper = 9;
  page.landscape = true;
  page.left = 80;
  page.top = 60;
  page.bottom = 47;
  PlaceTitles(sheet, upload);
  PlaceHeadings(sheet);
  const int rows = int(upload.invoices.size());
  DrawFrame(sheet, rows);
  for (int k = 0; k < rows; ++k)
    PlaceInvoiceRow(sheet, kEtaxFirstDataRow + k, EtaxRowCells(upload.supplier, upload.invoices[k]));
  book.addSheet(QStringLiteral("Sheet2")).setHidden(true);
  book.addSheet(QStringLiteral("Sheet3")).setHidden(true);
  book.setActiveSheet(0);
  return book;
}

// The period's day texts are computed before anything else and later also fill the title. Reading
// and the limit check share one transaction. Commit ends it on success, and rollback ends it on
// DbError. The supplier comes from the settings, not from any page edits.
bool WriteEtaxWorkbookBatch(const Session& session, const YearPeriod& period, const QString& out, QString* error) {
  const PeriodBoundsText days = PeriodDays(period.item, period.year);
  if (!session.module().isConnected()) {
    *error = QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
    return false;
  }
  EtaxUpload upload;
  try {
    const QList<int> fcds = MarkedEtaxFcds(session.books(), session.supplierHcd(), days.from, days.to);
    // No marked invoice in the period counts as a refusal, not as an empty workbook.
    if (fcds.isEmpty()) {
      *error = kNoEtaxDocumentsText;
      return false;
    }
    // Checked before the headers are read: 100 passes and 101 is refused. simplified() folds the
    // two-line notice into one line.
    if (fcds.size() > kEtaxUploadLimit) {
      *error = kEtaxLimitText.simplified();
      return false;
    }
    upload.invoices = ReadEtaxInvoices(session.books(), fcds);
    session.books().commit();
  } catch (const DbError& e) {
    session.books().rollback();
    *error = e.message();
    return false;
  }
  upload.supplier = EtaxSupplierFromSettings();
  upload.from = days.from;
  upload.to = days.to;
  // Save failures are reported through error like the refusals above.
  return SaveWorkbook(EtaxUploadWorkbook(upload), out, error);
}
