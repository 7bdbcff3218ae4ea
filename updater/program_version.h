#pragma once
#include <QString>

// The version of this program. The build writes it into the program folder
// as "Vistrel.version"; an update archive carries the version of the program
// it installs in the same member, and an archive whose version is not newer
// than the installed one is refused (update_archive.h). Raise it with every
// release the maker signs.
inline const QString kProgramVersion = QStringLiteral("8.0.1");
