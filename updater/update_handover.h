#pragma once
#include <QString>

// What the program and the updater hand each other through the program
// folder.
//
// The program, before it ends for an update, leaves the checked archive
// "Vistrelv.zip" with its signature "Vistrelv.zip.sig", writes [ZipList]
// ZipName, ExeName and Tempday into the settings file and the two registry
// values below, and starts "UpDate". The registry values live in the small
// key-value file "Norvane.reg" beside the program, section [ZipList]:
//   fInifile  the settings file's name ("VistrelCfg.ini")
//   exefile   the full path of the program to restart
//
// The updater keeps the files it replaces in "UpDate.old/" until the new
// program has started once: the program, when its main window is up, leaves
// the mark "UpDate.old/started". When the updater has to put the previous
// files back, it says why in the registry value "UpdateResult", which the
// program shows once at its next start and removes.

inline const QString kUpdateArchiveName = QStringLiteral("Vistrelv.zip");
inline const QString kSignatureSuffix = QStringLiteral(".sig");
inline const QString kProgramExeName = QStringLiteral("Vistrel");
inline const QString kUpdaterExeName = QStringLiteral("UpDate");

inline const QString kRegistryFile = QStringLiteral("Norvane.reg");
inline const QString kRegistrySection = QStringLiteral("ZipList");
inline const QString kRegIniFile = QStringLiteral("fInifile");
inline const QString kRegExeFile = QStringLiteral("exefile");
inline const QString kRegUpdateResult = QStringLiteral("UpdateResult");

inline const QString kPreviousFolder = QStringLiteral("UpDate.old");
inline const QString kStartedMark = QStringLiteral("UpDate.old/started");

// A registry value (an empty text when absent).
QString ReadRegistryValue(const QString& name);
// False when the file cannot be written.
bool WriteRegistryValue(const QString& name, const QString& value);

// A file name without any folder part ("VistrelCfg.ini", not "../x").
bool IsBareFileName(const QString& name);

// The program, once its main window is up: when the updater waits for it,
// says that the new program has started.
void MarkProgramStarted();

// The updater's report of an update it undid; the program shows it once.
bool WriteUpdateReport(const QString& text);
// The report, removed from the file (an empty text when there is none).
QString TakeUpdateReport();
