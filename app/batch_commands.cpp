/*
 * Runs the commands that work without a window. RunBatchCommand looks up the first argument in the
 * BatchCommands table, and ParseBatchArguments splits the rest into positionals, valued options
 * and flags known to that row. OutputMayBeWritten then refuses an output that would overwrite the
 * source or an existing file of another kind. Only after that are fonts set up and, when the row
 * needs it, the books connected and brought to the current layout. The row's run function checks
 * its own options and period text and returns kBatchOk, kBatchFailed or kBatchUsage with the
 * reason in *error, which RunBatchCommand prints as one line on stderr.
 */
#include "app/batch_commands.h"

#include <sys/stat.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "app/program.h"
#include "common/cp949.h"
#include "common/periods.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "exchange/archive_listing.h"
#include "exchange/etax_upload.h"
#include "printing/batch_print.h"
#include "printing/period_archive.h"
#include "registers/ledger_sql.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "store/database_startup.h"
#include "store/filing_file.h"
#include "store/session.h"

namespace {

// A margin offset as the print pages take it: a whole number of three
// characters at most (-99 to 999).
bool ReadOffset(const std::optional<QString>& text, std::optional<int>* out, QString* error, const char* name) {
  // An absent option succeeds and leaves *out untouched; surrounding spaces are allowed, so " 12 "
  // gives 12, while "-100", "1.5" or an empty value is refused.
  if (!text) return true;
  bool ok = false;
  const int value = text->trimmed().toInt(&ok);
  if (!ok || value < -99 || value > 999) {
    *error = QStringLiteral("%1 값은 -99에서 999 사이의 정수여야 합니다: %2").arg(QLatin1String(name), *text);
    return false;
  }
  *out = value;
  return true;
}

// "ledger:YEAR:PERIOD": the current supplier's documents of the period as
// the ledger lists them with the filter 매출 (매입 with --purchase), sorted
// by date, archived in one PDF each on its own form.
int RunLedgerArchive(const Session& session, const BatchArguments& a, const QString& rest, QString* error) {
  // The first row of BatchCommands() is --print-pdf, so this loop walks its options; any of them
  // given except --purchase and --kind is a usage error for ledger:, which relies on --print-pdf
  // staying first in the table.
  for (const BatchOptionSpec& option : BatchCommands().front().options) {
    const QLatin1String name(option.name);
    if (a.has(option.name) && name != QLatin1String("--purchase") && name != QLatin1String("--kind")) {
      *error = QStringLiteral("%1은(는) ledger:에 쓸 수 없습니다.").arg(name);
      return kBatchUsage;
    }
  }
  // Without --kind the ledger is the tax invoices; "tax" given explicitly means the same.
  DocumentKind kind = DocumentKind::TaxInvoice;
  if (const auto k = a.value("--kind")) {
    if (*k == QLatin1String("statement")) {
      kind = DocumentKind::Statement;
    } else if (*k != QLatin1String("tax")) {
      *error = QStringLiteral("--kind 값은 tax|statement 중 하나여야 합니다: %1").arg(*k);
      return kBatchUsage;
    }
  }
  YearPeriod period;
  // rest is the text after "ledger:", for example "2024:1/4" or "2024:03".
  if (!ParseYearPeriod(rest, &period)) {
    *error =
        QStringLiteral("장부의 기간이 올바르지 않습니다 (예: ledger:2024:1/4, ledger:2024:03): ledger:%1").arg(rest);
    return kBatchUsage;
  }
  LedgerSelection selection;
  selection.kind = kind;
  selection.hcd = session.supplierHcd();
  selection.filter = a.has("--purchase") ? QStringLiteral("매입") : QStringLiteral("매출");
  selection.period = {period.year, period.item};
  // Ascending by the date column, so the archive's documents come in date order.
  selection.sortKey = QStringLiteral("일자");
  selection.descending = false;
  QList<int> fcds;
  try {
    const SqlText sql = LedgerSql(selection);
    const DbResult rows = session.books().query(sql.text(), sql.params);
    // Only the FCD column is kept, one number per row in query order, and handed to the archive
    // request.
    const int column = rows.columnIndex(QStringLiteral("FCD"));
    for (const auto& row : rows.rows) fcds << row.at(column).toInt();
  } catch (const DbError& e) {
    *error = e.message();
    return kBatchFailed;
  }
  const PeriodArchiveRequest request = LedgerArchiveRequest(kind, period.year, period.item, selection.filter, fcds);
  return WritePeriodArchive(session, request, a.positional.at(1), {}, error) == ArchiveOutcome::Written ? kBatchOk
                                                                                                        : kBatchFailed;
}

int RunPrintPdf(const Session& session, const BatchArguments& a, QString* error) {
  static const QString kLedger = QStringLiteral("ledger:");
  // The ledger: source branches off before any print option is read, so the checks below never
  // apply to it.
  if (a.positional.at(0).startsWith(kLedger))
    return RunLedgerArchive(session, a, a.positional.at(0).mid(kLedger.size()), error);
  if (a.has("--kind")) {
    *error = QStringLiteral("--kind는 ledger:에만 쓸 수 있습니다.");
    return kBatchUsage;
  }
  BatchPrintOptions o;
  if (const auto form = a.value("--form")) o.form = *form;
  // Conflicting pairs are refused before either is applied; when neither of a pair is given the
  // option keeps its default.
  if (a.has("--preprinted") && a.has("--plain")) {
    *error = QStringLiteral("--preprinted와 --plain은 함께 쓸 수 없습니다.");
    return kBatchUsage;
  }
  if (a.has("--mono") && a.has("--color")) {
    *error = QStringLiteral("--mono와 --color는 함께 쓸 수 없습니다.");
    return kBatchUsage;
  }
  if (a.has("--preprinted")) o.preprinted = true;
  if (a.has("--plain")) o.preprinted = false;
  if (a.has("--mono")) o.mono = true;
  if (a.has("--color")) o.mono = false;
  o.dateless = a.has("--no-date");
  // Short-circuit order: --left is read only when --top was valid, so the error names the first
  // bad option.
  if (!ReadOffset(a.value("--top"), &o.top, error, "--top") || !ReadOffset(a.value("--left"), &o.left, error, "--left"))
    return kBatchUsage;
  o.message = a.value("--message");
  o.purchase = a.has("--purchase");
  o.supplier = a.value("--supplier");
  o.representative = a.value("--representative");
  o.upper = a.value("--upper");
  o.lower = a.value("--lower");
  if (const auto copy = a.value("--copy")) {
    if (*copy == QLatin1String("receiver")) {
      o.copy = StatementCopy::Receiver;
    } else if (*copy == QLatin1String("supplier")) {
      o.copy = StatementCopy::Supplier;
    } else {
      *error = QStringLiteral("--copy 값은 receiver|supplier 중 하나여야 합니다: %1").arg(*copy);
      return kBatchUsage;
    }
  }
  if (const auto misu = a.value("--misu")) {
    // Whole won, separators allowed, twelve digits at most (the totals' cells).
    bool ok = false;
    const Money amount = ParseAmount(*misu, &ok);
    const Money limit = Money::FromWon(999'999'999'999);
    // Refused: unparseable or blank text, any fraction (the amount differs from its truncation)
    // and magnitudes past 999,999,999,999 either way, so "1,234.5" fails while "-1,234" passes.
    if (!ok || misu->trimmed().isEmpty() || amount != amount.truncated() || amount > limit || -amount > limit) {
      *error = QStringLiteral("--misu 값은 원 단위 금액이어야 합니다: %1").arg(*misu);
      return kBatchUsage;
    }
    o.misu = amount;
  }
  // The form name must equal one of BatchForms(); the refusal lists every known name joined by
  // "|".
  if (!o.form.isEmpty()) {
    bool known = false;
    QStringList names;
    for (const BatchForm& f : BatchForms()) {
      known = known || o.form == QLatin1String(f.name);
      names << QString::fromLatin1(f.name);
    }
    if (!known) {
      *error = QStringLiteral("--form 값은 %1 중 하나여야 합니다: %2").arg(names.join(QLatin1Char('|')), o.form);
      return kBatchUsage;
    }
  }
  return PrintPdfBatch(session, a.positional.at(0), a.positional.at(1), o, error) ? kBatchOk : kBatchFailed;
}

// The filing file of a quarter or half-year: the session's supplier's summary,
// the submitter from the supplier's copy in the settings, dated today, no
// liquor kind.
int RunFilingFile(const Session& session, const BatchArguments& a, QString* error) {
  const QString periodText = a.positional.at(0);
  SummaryPeriod period;
  // positional 0 is the period text, positional 1 the output path.
  if (!ParseSummaryPeriod(periodText, &period)) {
    *error = QStringLiteral("신고파일의 기간은 분기나 반기여야 합니다 (예: 2024:1/4, 2024:1기): %1").arg(periodText);
    return kBatchUsage;
  }
  FilingInput in;
  if (!CurrentSupplierSummary(session, period, &in.figures, error)) return kBatchFailed;
  in.submitter = {cfg::Read(cfg::fSaNo),
                  cfg::Read(cfg::fSangho),
                  cfg::Read(cfg::fName),
                  cfg::Read(cfg::fAddr),
                  cfg::Read(cfg::fUptea),
                  cfg::Read(cfg::fUpjong),
                  Today().toString(QStringLiteral("yyyy.MM.dd"))};
  return WriteFilingFile(a.positional.at(1), in, error) ? kBatchOk : kBatchFailed;
}

int RunEtaxWorkbook(const Session& session, const BatchArguments& a, QString* error) {
  YearPeriod period;
  if (!ParseYearPeriod(a.positional.at(0), &period)) {
    *error = QStringLiteral("기간은 연도:기간이어야 합니다 (예: 2024:1/4, 2024:03, 2024:1기, 2024:1년): %1")
                 .arg(a.positional.at(0));
    return kBatchUsage;
  }
  return WriteEtaxWorkbookBatch(session, period, a.positional.at(1), error) ? kBatchOk : kBatchFailed;
}

// ---------------------------------------------------------------- output guards
//
// A typing slip on the command line never costs a file: a command writes
// neither over the file it reads nor over an existing file that is not of
// the kind it writes, judged by the file's first bytes (its name proves
// nothing). An empty file holds nothing to lose and may be written.

enum class OutputKind { Pdf, Workbook, FilingFile };

struct OutputRule {
  const char* command;
  OutputKind kind;
  // Whether the first positional can be a file on disk that must not be overwritten by the output.
  bool sourceIsFile;  // the first argument may name a file that is read
};

// A command with no row here gets no output guard at all.
const OutputRule kOutputRules[] = {
    {"--print-pdf", OutputKind::Pdf, true},
    {"--etax-workbook", OutputKind::Workbook, false},
    {"--filing-file", OutputKind::FilingFile, false},
};

// The first bytes of a file (no more than a PDF's header may lie behind).
QByteArray FileHead(const QString& path, qint64 bytes) {
  QFile f(path);
  // An unopenable file yields an empty array, which passes no kind test, so such a non-empty file
  // is refused.
  return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

// "%PDF-" is searched anywhere in the first 1024 bytes, not only at offset 0.
bool IsPdf(const QString& path) { return FileHead(path, 1024).contains("%PDF-"); }

// A workbook: a zip archive holding a workbook part.
bool IsWorkbook(const QString& path) {
  // The zip signature is checked first, so the archive is listed only for files that start like a
  // zip.
  if (!FileHead(path, 4).startsWith("PK\x03\x04")) return false;
  const ArchiveListing listing = ListArchive(path);
  return listing.readable && listing.find(QStringLiteral("workbook.xml")) &&
         listing.find(QStringLiteral("[Content_Types].xml"));
}

// Reads two bytes more than the submitter record for the filing-file test.
bool IsFilingFile(const QString& path) { return IsFilingFileStart(FileHead(path, kFilingSubmitterRecordBytes + 2)); }

// The same file, also through a link or another name.
bool SameFile(const QString& a, const QString& b) {
  struct stat sa, sb;
  // stat follows links, so a link to the source compares equal; if either path cannot be stat'ed,
  // for example a db: source or a missing output, the answer is false.
  return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// False with the one-line refusal when the command may not write its output
// where the command line says.
bool OutputMayBeWritten(const BatchCommandSpec& command, const BatchArguments& a, QString* error) {
  const OutputRule* rule = nullptr;
  for (const OutputRule& r : kOutputRules)
    if (QLatin1String(r.command) == QLatin1String(command.name)) rule = &r;
  // Commands without a rule, or lines with no positionals, pass unchecked.
  if (!rule || a.positional.isEmpty()) return true;
  // The output is always the last positional.
  const QString out = a.positional.last();
  const QString shown = QDir::toNativeSeparators(out);
  if (rule->sourceIsFile && a.positional.size() > 1 && SameFile(a.positional.first(), out)) {
    *error =
        QStringLiteral("결과 파일 %1은(는) 읽을 원본 파일과 같은 파일이라 쓰지 않았습니다. 다른 파일 이름을 주세요.")
            .arg(shown);
    return false;
  }
  struct stat st;
  // An output that does not exist yet cannot be lost, so it may be written.
  if (::stat(QFile::encodeName(out).constData(), &st) != 0) return true;  // nothing there to lose
  // Directories, devices and pipes are refused even before the kind test.
  if (!S_ISREG(st.st_mode)) {
    *error =
        QStringLiteral("%1은(는) 보통 파일이 아니라서 결과를 쓰지 않았습니다. 다른 파일 이름을 주세요.").arg(shown);
    return false;
  }
  if (st.st_size == 0) return true;
  QString kind;
  switch (rule->kind) {
    case OutputKind::Pdf:
      if (IsPdf(out)) return true;
      kind = QStringLiteral("PDF 파일");
      break;
    case OutputKind::Workbook:
      if (IsWorkbook(out)) return true;
      kind = QStringLiteral("엑셀파일(xlsx)");
      break;
    case OutputKind::FilingFile:
      if (IsFilingFile(out)) return true;
      kind = QStringLiteral("합계표 신고파일");
      break;
  }
  *error = QStringLiteral("%1은(는) %2이 아니라서 덮어쓰지 않았습니다. 다른 파일 이름을 주세요.").arg(shown, kind);
  return false;
}

QString UsageOf(const BatchCommandSpec& c) {
  // For example "Vistrel --filing-file YEAR:PERIOD OUT"; an option taking a value shows as "[--top
  // …]".
  QString usage = QStringLiteral("Vistrel ") + QString::fromLatin1(c.name);
  for (const QString& p : c.positionalNames) usage += QLatin1Char(' ') + p;
  for (const BatchOptionSpec& o : c.options)
    usage += QStringLiteral(" [") + QString::fromLatin1(o.name) +
             (o.takesValue ? QStringLiteral(" …]") : QStringLiteral("]"));
  return usage;
}

const BatchCommandSpec* FindCommand(const QString& name) {
  for (const BatchCommandSpec& c : BatchCommands())
    if (name == QLatin1String(c.name)) return &c;
  return nullptr;
}

void WriteErrorLine(const QString& text) {
  // One line; a control character the message carries (a NUL from a file)
  // is shown as \xNN instead of reaching the terminal.
  const QString line = cp949::Printable(text.simplified());
  const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
  std::fflush(stderr);
}

}  // namespace

const std::vector<BatchCommandSpec>& BatchCommands() {
  // Built once on first call; FindCommand hands out pointers into this vector, which stay valid
  // for the program's life.
  static const std::vector<BatchCommandSpec> commands = {
      {"--print-pdf",
       {QStringLiteral("SOURCE"), QStringLiteral("OUT.pdf")},
       {{"--form", true},
        {"--preprinted", false},
        {"--plain", false},
        {"--mono", false},
        {"--color", false},
        {"--no-date", false},
        {"--top", true},
        {"--left", true},
        {"--message", true},
        {"--purchase", false},
        {"--copy", true},
        {"--misu", true},
        {"--supplier", true},
        {"--representative", true},
        {"--upper", true},
        {"--lower", true},
        {"--kind", true}},
       true,
       RunPrintPdf},
      {"--filing-file", {QStringLiteral("YEAR:PERIOD"), QStringLiteral("OUT")}, {}, true, RunFilingFile},
      {"--etax-workbook", {QStringLiteral("YEAR:PERIOD"), QStringLiteral("OUT.xlsx")}, {}, true, RunEtaxWorkbook},
  };
  return commands;
}

bool IsBatchCommand(const QStringList& arguments) {
  return !arguments.isEmpty() && FindCommand(arguments.first()) != nullptr;
}

bool ParseBatchArguments(const BatchCommandSpec& command, const QStringList& arguments, BatchArguments* out,
                         QString* error) {
  BatchArguments parsed;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    // Every argument starting with "--" is taken as an option, so a positional cannot begin with
    // "--"; a repeated valued option keeps its last value and a repeated flag counts once.
    if (arg.startsWith(QStringLiteral("--"))) {
      const BatchOptionSpec* spec = nullptr;
      for (const BatchOptionSpec& o : command.options)
        if (arg == QLatin1String(o.name)) spec = &o;
      if (!spec) {
        *error = QStringLiteral("알 수 없는 옵션입니다: %1 (사용법: %2)").arg(arg, UsageOf(command));
        return false;
      }
      if (spec->takesValue) {
        if (i + 1 >= arguments.size()) {
          *error = QStringLiteral("%1 다음에 값이 없습니다.").arg(arg);
          return false;
        }
        // The next argument is taken as the value as it stands, even if it begins with "--".
        parsed.values.insert(arg, arguments.at(++i));
      } else {
        parsed.flags.insert(arg);
      }
      continue;
    }
    parsed.positional << arg;
  }
  // The positional count must match exactly, neither more nor fewer than the usage line names.
  if (parsed.positional.size() != command.positionalNames.size()) {
    *error = QStringLiteral("인수가 맞지 않습니다. 사용법: %1").arg(UsageOf(command));
    return false;
  }
  *out = parsed;
  return true;
}

int RunBatchCommand(const QStringList& arguments) {
  const BatchCommandSpec* command = arguments.isEmpty() ? nullptr : FindCommand(arguments.first());
  if (!command) {
    // With no arguments at all, value(0) gives an empty string, so the message names nothing.
    WriteErrorLine(QStringLiteral("알 수 없는 명령입니다: %1").arg(arguments.value(0)));
    return kBatchUsage;
  }
  BatchArguments parsed;
  QString error;
  // Parsing and the output guard both fail with status 2 before fonts, the session or the database
  // are touched.
  if (!ParseBatchArguments(*command, arguments.mid(1), &parsed, &error) ||
      !OutputMayBeWritten(*command, parsed, &error)) {
    WriteErrorLine(error);
    return kBatchUsage;
  }
  SetUpProgramFonts();
  TBsf bsf;
  // The session is built over bsf before any connection; the connection below is made through bsf
  // itself.
  const Session session(bsf);
  if (command->needsDatabase) {
    // The books where the program keeps them; no server is started and
    // nothing is asked.
    const DatabaseLocation location = ReadDatabaseLocation();
    switch (ConnectBooks(&bsf, location)) {
      case BooksConnection::Connected: break;
      case BooksConnection::NoFile:
        WriteErrorLine(QStringLiteral("데이터베이스 파일이 없습니다: %1").arg(DatabaseFilePath()));
        return kBatchFailed;
      case BooksConnection::Failed:
        WriteErrorLine(location.onServer
                           ? OfficeServerUnreachableText(location, bsf.lastError())
                           : QStringLiteral("데이터베이스에 연결할 수 없습니다: %1").arg(bsf.lastError()));
        return kBatchFailed;
    }
    // A file of an older layout is brought up to date first, as the window
    // does at its start; when that fails nothing is read from it.
    if (const Outcome layout = BringLayoutUpToDate(bsf.iDatabase, false); !layout) {
      WriteErrorLine(kBatchLayoutRefusedText.arg(layout.notice.text.trimmed()));
      // Every return after a successful connection disconnects first.
      bsf.disconnectDatabase();
      return kBatchFailed;
    }
  }
  const int status = command->run(session, parsed, &error);
  // The reason is printed only for a non-zero status.
  if (status != kBatchOk) WriteErrorLine(error);
  bsf.disconnectDatabase();
  return status;
}
