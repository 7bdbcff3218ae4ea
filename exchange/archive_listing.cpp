/*
 * Reads a zip archive's directory and unpacks single members with libzip. ListArchive turns each
 * file entry into an ArchiveMember named by its base name, and ArchiveListing's lookups search
 * that list. ExtractMember opens the archive again, finds the first entry whose base name matches
 * and copies it to a new file. It checks the copy against the size the directory states and the
 * checksum, and removes the target on any failure.
 */
#include "exchange/archive_listing.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>

QList<ArchiveMember> ArchiveListing::databases() const {
  QList<ArchiveMember> found;
  for (const ArchiveMember& m : members)
    if (m.name.endsWith(QLatin1String(".gdb"), Qt::CaseInsensitive)) found.append(m);
  return found;
}

// The pointer points into members, so it stays valid only while the listing is not changed; the
// first match in stored order wins.
const ArchiveMember* ArchiveListing::find(const QString& name) const {
  for (const ArchiveMember& m : members)
    if (m.name.compare(name, Qt::CaseInsensitive) == 0) return &m;
  return nullptr;
}

ArchiveListing ListArchive(const QString& path) {
  ArchiveListing listing;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  // An archive that cannot be opened gives an empty listing with readable false.
  if (!za) return listing;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  bool ok = count >= 0;
  for (zip_int64_t i = 0; ok && i < count; ++i) {
    zip_stat_t st;
    // One unreadable entry stops the listing, leaving readable false and members holding only the
    // entries before it.
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      ok = false;
      break;
    }
    QString name = QString::fromUtf8(st.name);
    if (name.endsWith(QLatin1Char('/'))) continue;  // a folder
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the part after the last slash is kept: "db\\backup/Main.GDB" becomes "Main.GDB".
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    ArchiveMember member;
    member.name = name;
    // A size the archive does not state is recorded as 0.
    member.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
    member.packedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0;
    member.stored = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
    listing.members.append(member);
  }
  zip_discard(za);
  listing.readable = ok;
  return listing;
}

bool ExtractMember(const QString& archive, const QString& name, const QString& target, QString* error) {
  auto fail = [&](const QString& why) {
    QFile::remove(target);
    if (error) *error = why;
    return false;
  };
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!za) return fail(QStringLiteral("압축파일이 아니거나 손상된 파일입니다."));
  // Discards the archive on every return below, including through fail.
  struct Closer {
    zip_t* za;
    ~Closer() { zip_discard(za); }
  } closer{za};
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    // Entries without a name or a stated size are skipped, since the size check below needs one.
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
      continue;
    QString member = QString::fromUtf8(st.name);
    member.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (member.mid(member.lastIndexOf(QLatin1Char('/')) + 1).compare(name, Qt::CaseInsensitive) != 0) continue;
    zip_file_t* in = zip_fopen_index(za, zip_uint64_t(i), 0);
    if (!in) return fail(QString::fromUtf8(zip_strerror(za)));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      zip_fclose(in);
      return fail(out.errorString());
    }
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The member is copied in 1 MiB pieces.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    zip_uint64_t written = 0;
    QString why;
    for (;;) {
      const zip_int64_t n = zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()));
      if (n < 0) {
        why = QString::fromUtf8(zip_file_strerror(in));
        break;
      }
      if (n == 0) break;
      written += zip_uint64_t(n);
      // Stops as soon as the data passes the stated size, so at most one piece more is read than
      // stated.
      if (written > st.size) {
        why = QStringLiteral("압축파일에 적힌 크기보다 큽니다.");
        break;
      }
      if (out.write(buffer.constData(), n) != n) {
        why = out.errorString();
        break;
      }
    }
    // The checksum is compared when the member is closed.
    if (zip_fclose(in) != 0 && why.isEmpty()) why = QStringLiteral("압축파일의 검사값이 맞지 않습니다.");
    // A short read also fails.
    if (why.isEmpty() && written != st.size) why = QStringLiteral("압축파일에 적힌 크기보다 작습니다.");
    if (why.isEmpty() && !out.flush()) why = out.errorString();
    out.close();
    if (!why.isEmpty()) return fail(why);
    return true;
  }
  return fail(QStringLiteral("압축파일에 %1 파일이 없습니다.").arg(name));
}
