#pragma once
#include <QString>

// The options that only print and end, before anything else runs (no
// window, no data folder, no database): "--version" prints the program's
// version, "--help" the command line in Korean and English as the manual
// page (docs/vistrel.1) gives it.

inline const QString kVersionOption = QStringLiteral("--version");
inline const QString kHelpOption = QStringLiteral("--help");

// "Vistrel 8.0.1".
QString VersionText();
// The command line: every command and option of the batch commands.
QString HelpText();
