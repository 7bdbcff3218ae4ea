#pragma once
#include <QString>
#include <functional>

// The maker's components: small shared modules in the install folder
// (calculator, special characters, help-page window, about box, archiver,
// folder picker, ...). Each is loaded by its base name for one call, its entry
// is resolved by name and called, and the module is released afterwards.
//
// A module that cannot be loaded gives a beep and the information message
// "<file name> 파일에 문제가 있거나 Dll 파일을 찾을 수 없습니다"; a module without
// the entry shows which entry is missing (MissingEntryText). The calling window carries on in
// both cases.

// File name of a component module: the base name + ".so" ("ZidCalc.so").
QString ComponentFileName(const QString& baseName);

// The message shown when the module cannot be loaded.
QString MissingComponentText(const QString& baseName);
// The message shown when the module has no such entry
// ("ZidCalc.so 파일에서 dCalculate 항목을 찾을 수 없습니다").
QString MissingEntryText(const QString& baseName, const char* entry);

// Loads the module baseName from the install folder, resolves entry and hands
// its address to call; releases the module afterwards. True when the entry
// was called.
bool CallComponent(const QString& baseName, const char* entry, const std::function<void(void (*)())>& call);

// The same with the entry's own signature, e.g.
//   CallComponentEntry<void(int, const char*)>("NorvaneZip", "dZipdll", 1, text)
template <typename Signature, typename... Args>
bool CallComponentEntry(const QString& baseName, const char* entry, Args... args) {
  return CallComponent(baseName, entry, [&](void (*address)()) { reinterpret_cast<Signature*>(address)(args...); });
}

// Component base names and entries.
inline const QString kCalculatorModule = QStringLiteral("ZidCalc");     // dCalculate()
inline const QString kSpecialCharModule = QStringLiteral("Riruvaz");    // SpecialChr()
inline const QString kWebNoteModule = QStringLiteral("webnotice");      // webnote(top, left, height, width, url)
inline const QString kAboutModule = QStringLiteral("AboutLog");         // AboutBox(home page)
inline const QString kArchiverModule = QStringLiteral("NorvaneZip");    // dZipdll(mode, settings file name)
inline const QString kFolderPickerModule = QStringLiteral("BakUpDir");  // BakUpFoldr(top, left, height, width, folder)

// The calculator window; returns when the person closes it. False when the
// module or its entry is missing (the message has been shown).
bool ShowCalculator();

// The special-character picker. Afterwards the clipboard holds the chosen
// text, or "Non" when nothing was chosen. False when the module or its entry
// is missing (the message has been shown; the clipboard is unchanged).
bool ShowSpecialCharacters();

// The archiver: mode 0 packs, mode 1 unpacks; text is the settings file's
// name, whose section [ZipList] says what to pack and where. False when the
// module or its entry is missing (the message has been shown).
bool RunArchiver(int mode, const QString& text);

// The folder picker, shown at top/left with the given height and width and
// opened on folder. The caller puts on the clipboard what the folder is for;
// afterwards the clipboard holds the chosen folder, or "NonDir" when none
// was chosen. False when the module or its entry is missing (the message has
// been shown; the clipboard is unchanged).
bool ShowFolderPicker(int top, int left, int height, int width, const QString& folder);

// What the pickers leave on the clipboard when nothing was chosen.
inline const QString kNoSpecialCharacter = QStringLiteral("Non");
inline const QString kNoFolder = QStringLiteral("NonDir");
