/*
 * Loads a component module from the install folder by its full path for a single call, resolves
 * one named entry, calls it through a cast to the entry's signature, then unloads it. The Show and
 * Run wrappers turn their QString arguments into UTF-8 bytes that stay alive until the call
 * returns.
 */
#include "widgets/components_loader.h"

#include <QLibrary>

#include "common/program_folder.h"
#include "widgets/interaction.h"

QString ComponentFileName(const QString& baseName) { return baseName + QStringLiteral(".so"); }

QString MissingComponentText(const QString& baseName) {
  return ComponentFileName(baseName) + QStringLiteral(" 파일에 문제가 있거나 Dll 파일을 찾을 수 없습니다");
}

QString MissingEntryText(const QString& baseName, const char* entry) {
  return ComponentFileName(baseName) + QStringLiteral(" 파일에서 ") + QString::fromLatin1(entry) +
         QStringLiteral(" 항목을 찾을 수 없습니다");
}

bool CallComponent(const QString& baseName, const char* entry, const std::function<void(void (*)())>& call) {
  // The full path with its suffix, so that only the install folder's own
  // module is ever taken (never one found on the library search path).
  QLibrary module(InstallPath(ComponentFileName(baseName)));
  // A module that fails to load gives a beep and a message; a missing entry below shows only its
  // message.
  if (!module.load()) {
    Beep();
    ShowInfo(MissingComponentText(baseName));
    return false;
  }
  QFunctionPointer address = module.resolve(entry);
  if (!address) {
    ShowInfo(MissingEntryText(baseName, entry));
    // After a successful load the module is unloaded on both paths, so no call leaves it loaded.
    module.unload();
    return false;
  }
  call(address);
  module.unload();
  return true;
}

bool ShowCalculator() { return CallComponentEntry<void()>(kCalculatorModule, "dCalculate"); }

bool ShowSpecialCharacters() { return CallComponentEntry<void()>(kSpecialCharModule, "SpecialChr"); }

bool RunArchiver(int mode, const QString& text) {
  // bytes outlives the call, so the pointer handed to the entry stays valid until dZipdll returns.
  const QByteArray bytes = text.toUtf8();
  return CallComponentEntry<void(int, const char*)>(kArchiverModule, "dZipdll", mode, bytes.constData());
}

bool ShowFolderPicker(int top, int left, int height, int width, const QString& folder) {
  const QByteArray bytes = folder.toUtf8();
  return CallComponentEntry<void(int, int, int, int, const char*)>(kFolderPickerModule, "BakUpFoldr", top, left, height,
                                                                   width, bytes.constData());
}
