#pragma once
#include <QString>

class Database;

// The table copies a backup writes beside its archive ("70custm.cds",
// "70DutyF.cds", "70DutyS.cds"): a plain, self-describing dump of a query's
// result for the person's own use (nothing in the program reads them back).
//
// Layout: text in code page 949 (texts are the bytes the database stores,
// as in the program's other files), lines ended by LF, fields separated by TAB.
//   VISTREL TABLE COPY<TAB>1
//   encoding<TAB>CP949
//   query<TAB><the select that made the copy>
//   fields<TAB><n>
//   <name><TAB><type>[<TAB>NOT NULL]          n lines, in column order; type
//                                             as SQL writes it: INTEGER,
//                                             VARCHAR(35), CHAR(25),
//                                             DOUBLE PRECISION, BLOB SUB_TYPE 0 ...
//   rows
//   <value><TAB><value>...                    one line per row
//   end<TAB><number of rows>
// Values: texts as they are (CHAR without its padding), integers in decimal,
// floating numbers in the shortest form that reads back to the same number,
// dates yyyy-MM-dd, times HH:mm:ss, binary data as "\x" and hexadecimal
// digits, NULL as "\N". In texts a backslash is written "\\", a TAB "\t", a
// line feed "\n", a carriage return "\r". The closing line with the row count
// shows that a copy is complete.

// Runs sql on db (in db's transaction) and writes every row to path, streamed
// through the atomic-write helper: an older copy is replaced only by a
// complete one. False with *error (Korean, naming the file or the database's
// message) on failure.
bool WriteTableCopy(Database& db, const QString& sql, const QString& path, QString* error);
