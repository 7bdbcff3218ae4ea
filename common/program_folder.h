#pragma once
#include <QString>

// The program folder: the executable's folder, never the current directory.
// Everything the program keeps (settings file, DbData/, WorkData/, BakUp/)
// lives here. The returned text always ends with "/".
QString ProgramFolder();

// Tests run each case in a temporary program folder; an empty text returns
// to the executable's folder.
void SetProgramFolder(const QString& folder);

// ProgramFolder() + relative name.
QString ProgramPath(const QString& relative);
