#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "updater/update_archive.h"

// Replacing the program files of the program folder with the members of a
// checked archive, so that it can be undone.
//
// Each file is replaced on its own by a rename (it is always either the old
// or the new file, never half of one). Before that, the previous file is kept
// in "UpDate.old/" under the same relative name (a hard link, or a copy where
// the file system has none). Until discardPrevious(), restore() puts every
// previous file back, removes the files and folders the update added and
// removes "UpDate.old/". A failure in the middle of apply() restores at once.
// Files the archive does not name (the user's data among them) are never
// touched.
class ProgramReplacement {
 public:
  explicit ProgramReplacement(const QString& programFolder);

  // Installs every member. False with a Korean reason, everything undone.
  bool apply(const UpdateArchive& archive, const QList<UpdateMember>& members, QString* error);
  // The previous files back. False with the reasons of what could not be put
  // back (the rest is back).
  bool restore(QString* error = nullptr);
  // The new program runs: the previous files are no longer needed.
  void discardPrevious();

  // The folder where previous files are kept.
  QString previousFolder() const;

 private:
  struct Step {
    QString target;
    QString kept;
    bool hadPrevious = false;
    bool copied = false;  // kept as a copy: its mode is set back on restore
    unsigned mode = 0;
  };
  bool ensureFolder(const QString& relative, QString* error);
  bool installFile(const UpdateArchive& archive, const UpdateMember& member, QString* error);

  QString folder_;
  QList<Step> steps_;
  QStringList createdFolders_;
};

inline const QString kReplaceFailedText = QStringLiteral("프로그램 파일을 바꾸지 못했습니다: %1 (%2)");
