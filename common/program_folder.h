#pragma once
#include <QString>

// The program's two folders.
//
// The install folder holds the program files: the executable, the updater,
// the component modules, the help pages and the delivered empty database.
// The data folder holds the books and everything the user makes: the
// settings file, DbData/, WorkData/, BakUp/, the seal pictures, the summary
// hand-over file. A program folder installed by copying (scripts/run.sh, the
// tests) is both: the executable's folder, never the current directory. The
// packaged program (its install folder holds kPackagedMark, /usr/lib/vistrel)
// is read-only and keeps each user's data in ~/Vistrel, the folder the copy
// installed by scripts/run.sh uses too, so both share the same books.
//
// Every returned folder ends with "/".

// The data folder (the "program folder" of the books and settings).
QString ProgramFolder();
// ProgramFolder() + relative name.
QString ProgramPath(const QString& relative);

// The folder of the program files.
QString InstallFolder();
// InstallFolder() + relative name.
QString InstallPath(const QString& relative);

// True when the program runs from a package installation: it never replaces
// its own files (updates come with the system's package updates).
bool IsPackagedProgram();

// The file in the install folder that marks a package installation.
inline const QString kPackagedMark = QStringLiteral("Vistrel.packaged");
// The data folder of a package installation, below the user's home.
inline const QString kUserDataFolderName = QStringLiteral("Vistrel");

struct ProgramFolders {
  QString install;  // ends with "/"
  QString data;     // ends with "/"
  bool packaged = false;
};

// The folders of a program whose executable lies in executableFolder, for a
// user whose home is homeFolder.
ProgramFolders ResolveProgramFolders(const QString& executableFolder, const QString& homeFolder);

// The folders in force: resolved from the executable's folder and the
// user's home unless a test set them.
ProgramFolders CurrentProgramFolders();

// Tests run each case in a temporary program folder (install and data
// folder at once, as a copied program folder); an empty text returns to the
// executable's folder.
void SetProgramFolder(const QString& folder);
// Tests of the package installation set the two apart.
void SetProgramFolders(const ProgramFolders& folders);
