#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Session;

// The program's batch commands: run without any window, using the program
// folder's settings and the books at the program's database location like
// the windows do (this machine's file, or the office server's database;
// store/database_startup.h, ConnectBooks), a one-line Korean message on
// stderr and a non-zero exit status on failure (also when the office server
// cannot be reached: nothing is asked, no server is started).
//
// The commands are one table (BatchCommands()): a name, the positional
// arguments it takes, the options it knows and its run. A new command is a
// new row; parsing, usage errors and the database connection are shared.
//
// A command never writes over the file it reads (also through a link), nor
// over an existing file that is not of the kind it writes, judged by the
// file's first bytes: --print-pdf only over a PDF, --etax-workbook only over
// a workbook (a zip holding a workbook part), --filing-file only over a
// filing file (its first line the submitter record "7"); an empty file may
// be written. Such a command line is refused with one line and status 2
// before anything is read or written. A read-only file is not replaced
// either (the writer refuses it, status 1).
//
//   Vistrel --print-pdf db:FCD OUT.pdf [--form tax|exempt|statement|statement30|receipt]
//           [--preprinted|--plain] [--mono|--color] [--no-date] [--top N] [--left N]
//           [--message TEXT] [--copy receiver|supplier] [--misu AMOUNT]
//   Vistrel --print-pdf FILE.Prc OUT.pdf [--top N] [--left N] [--supplier TEXT]
//           [--representative TEXT] [--upper TEXT] [--lower TEXT]
//   Vistrel --print-pdf summary:YEAR:PERIOD OUT.pdf [--purchase]
//   Vistrel --print-pdf ledger:YEAR:PERIOD OUT.pdf [--purchase] [--kind tax|statement]
//           the period's sales (purchases) of the ledger, each document on
//           its form, in one PDF with a bookmark per document
//   Vistrel --filing-file YEAR:PERIOD OUT     the summary-table filing file
//   Vistrel --etax-workbook YEAR:PERIOD OUT.xlsx

struct BatchOptionSpec {
  const char* name;  // "--top"
  bool takesValue;   // "--top N" against a plain flag "--mono"
};

// The arguments of one command after parsing.
struct BatchArguments {
  QStringList positional;
  QHash<QString, QString> values;  // options with a value, by name
  QSet<QString> flags;             // plain flags given
  bool has(const char* name) const {
    return flags.contains(QLatin1String(name)) || values.contains(QLatin1String(name));
  }
  std::optional<QString> value(const char* name) const {
    const auto it = values.find(QLatin1String(name));
    if (it == values.end()) return std::nullopt;
    return *it;
  }
};

struct BatchCommandSpec {
  const char* name;             // "--print-pdf"
  QStringList positionalNames;  // shown in the usage line: "SOURCE", "OUT.pdf"
  std::vector<BatchOptionSpec> options;
  bool needsDatabase;
  // Returns the exit status; on failure *error is the one-line reason. The
  // session holds the books (connected when needsDatabase) and the supplier
  // of the settings.
  int (*run)(const Session& session, const BatchArguments& arguments, QString* error);
};

const std::vector<BatchCommandSpec>& BatchCommands();

// True when the first argument names a batch command.
bool IsBatchCommand(const QStringList& arguments);

// Parses the arguments following the command's name; false with a Korean
// reason for an unknown option, a missing value or the wrong number of
// positional arguments.
bool ParseBatchArguments(const BatchCommandSpec& command, const QStringList& arguments, BatchArguments* out,
                         QString* error);

// Exit statuses.
inline constexpr int kBatchOk = 0;
inline constexpr int kBatchFailed = 1;  // the run failed (unknown document, unwritable file, no database)
inline constexpr int kBatchUsage = 2;   // the command line itself is wrong

// Runs the batch command the arguments name (the program's arguments
// without the executable's name) and returns the exit status; a failure
// writes one line to stderr.
int RunBatchCommand(const QStringList& arguments);

// A batch command on a file of an older layout that could not be brought up
// to date (%1 the reason): nothing is read or written.
inline const QString kBatchLayoutRefusedText =
    QStringLiteral("데이터베이스를 현재 형식으로 고치지 못해 실행하지 않았습니다: %1");
