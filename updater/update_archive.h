#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The update archive and what may be in it. An archive is installed only when
// its detached signature is the maker's, it is a sound zip file (every member
// reads back with its checksum), and every member is a program file: a plain
// file or folder with a relative name, no ".." or absolute path, no link,
// nothing that belongs to the user's data (DbData/, WorkData/, BakUp/, the
// settings file, seal pictures, ...; see the table in update_archive.cpp).
//
// The archive is checked and read from one copy of its bytes in memory, so
// what was checked is what gets installed.
//
// The archive carries the version of the program it installs in its member
// "Vistrel.version" (covered by the signature like every other byte); an
// archive without it, or whose version is not newer than the installed one,
// is refused, so that nobody who can answer the update request can put back
// an older signed program.

struct UpdateMember {
  QString name;             // relative name inside the archive, "/" separated
  qint64 index = -1;        // the entry's index in the archive
  qint64 size = 0;          // uncompressed size
  bool folder = false;      // a folder entry (name ends with "/")
  bool executable = false;  // the archive marks it executable
};

inline constexpr qint64 kMaxUpdateArchiveBytes = 256LL * 1024 * 1024;
inline constexpr qint64 kMaxUpdateContentBytes = 512LL * 1024 * 1024;
inline constexpr int kMaxUpdateMembers = 10000;

inline const QString kVersionMemberName = QStringLiteral("Vistrel.version");

// A version text: one to four numbers separated by dots ("8.0.1"), blanks
// and a line break around it allowed. Empty when text is not one.
QList<int> ParseProgramVersion(const QString& text);
// <0, 0, >0 as a is older than, the same as or newer than b; missing numbers
// count as 0 ("8.0" == "8.0.0").
int CompareProgramVersions(const QList<int>& a, const QList<int>& b);

// Why a member name is refused, or an empty text when it may be installed.
QString RefusedMemberReason(const QString& name);

// An archive opened from bytes the caller keeps alive.
class UpdateArchive {
 public:
  explicit UpdateArchive(const QByteArray& bytes);
  ~UpdateArchive();
  UpdateArchive(const UpdateArchive&) = delete;
  UpdateArchive& operator=(const UpdateArchive&) = delete;

  bool isOpen() const { return zip_ != nullptr; }
  // Every entry in archive order; false with a Korean reason when an entry is
  // refused.
  bool members(QList<UpdateMember>* out, QString* error) const;
  // The member's whole content, checked against its size and checksum.
  bool read(const UpdateMember& member, QByteArray* out) const;

 private:
  struct zip* zip_ = nullptr;
};

// Checks an archive's bytes: size, signature (with publicKey), zip structure,
// members, contents, and that its version is newer than installedVersion.
// Returns an empty text when it may be installed, else the Korean reason. The
// members to install (files and folders) go to *members.
QString VerifyUpdateArchive(const QByteArray& archive, const QByteArray& signature, const QByteArray& publicKey,
                            const QString& installedVersion, QList<UpdateMember>* members = nullptr);

// Reasons given to the user.
inline const QString kBadSignatureText = QStringLiteral("업그레이드 파일의 서명이 올바르지 않습니다.");
inline const QString kNotAnArchiveText = QStringLiteral("업그레이드 파일이 올바른 압축 파일이 아닙니다.");
inline const QString kDamagedArchiveText = QStringLiteral("업그레이드 파일이 손상되었습니다: %1");
inline const QString kRefusedMemberText = QStringLiteral("업그레이드 파일에 허용되지 않는 항목이 있습니다: %1 (%2)");
inline const QString kEmptyArchiveText = QStringLiteral("업그레이드 파일에 프로그램 파일이 없습니다.");
inline const QString kNoVersionText = QStringLiteral("업그레이드 파일에 프로그램 버전이 적혀 있지 않습니다.");
inline const QString kNotNewerText =
    QStringLiteral("업그레이드 파일의 버전(%1)이 설치된 버전(%2)보다 새롭지 않아 설치하지 않습니다.");
inline const QString kArchiveTooLargeText = QStringLiteral("업그레이드 파일이 너무 큽니다.");
