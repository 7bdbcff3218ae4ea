#include "exchange/archive_listing.h"

#include <zip.h>

#include <QFile>

QList<ArchiveMember> ArchiveListing::databases() const {
  QList<ArchiveMember> found;
  for (const ArchiveMember& m : members)
    if (m.name.endsWith(QLatin1String(".gdb"), Qt::CaseInsensitive)) found.append(m);
  return found;
}

const ArchiveMember* ArchiveListing::find(const QString& name) const {
  for (const ArchiveMember& m : members)
    if (m.name.compare(name, Qt::CaseInsensitive) == 0) return &m;
  return nullptr;
}

ArchiveListing ListArchive(const QString& path) {
  ArchiveListing listing;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!za) return listing;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  bool ok = count >= 0;
  for (zip_int64_t i = 0; ok && i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      ok = false;
      break;
    }
    QString name = QString::fromUtf8(st.name);
    if (name.endsWith(QLatin1Char('/'))) continue;  // a folder
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    listing.members.append({name, (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0});
  }
  zip_discard(za);
  listing.readable = ok;
  return listing;
}
