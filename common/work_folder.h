#pragma once
#include <QString>

// The work folder: where document, quotation and filing files are chosen and
// written. Remembered in [작업폴더] wPath of the settings file.

// The work folder, always ending with "/". Reads wPath; when it is empty the
// program folder's "WorkData/" is taken and written back. A missing folder is
// created with all its parents; when it still does not exist the program
// folder's "WorkData/" is returned (and created when possible) without
// changing the setting. A relative wPath counts from the program folder.
// Never fails.
QString WorkFolder();

// Remembers the folder of a file just saved or opened: the name is made a
// full path (a relative name counts from the program folder), its folder is
// created when missing and written to wPath with a trailing "/". Returns
// false, and leaves the setting as it was, for an empty name, a folder that
// cannot be created, a folder name the settings file cannot hold as it is
// (an accented letter, decomposed Hangul) or a settings file that cannot be
// written.
bool RememberWorkFolder(const QString& fileName);
