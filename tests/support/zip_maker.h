#pragma once
#include <sys/stat.h>
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <list>

// Zip archives for tests, made member by member with libzip: names (a name
// ending in "/" is a folder), modes, links, stored or compressed members.
// Update archives and workbooks made by hand are built on it.

struct ZipEntry {
  QString name;
  QByteArray content;
  unsigned mode = S_IFREG | 0644;  // S_IFLNK for a link (content = its target)
  bool stored = false;             // kept uncompressed
};

inline QByteArray MakeZip(const QList<ZipEntry>& entries) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.path() + QStringLiteral("/a.zip"));
  int error = 0;
  zip_t* zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return {};
  std::list<QByteArray> contents;  // libzip reads them when the archive is closed
  for (const ZipEntry& e : entries) {
    const QByteArray name = e.name.toUtf8();
    zip_int64_t index;
    if (e.name.endsWith(QLatin1Char('/'))) {
      index = zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      const QByteArray& copy = contents.emplace_back(e.content);
      zip_source_t* source = zip_source_buffer(zip, copy.constData(), zip_uint64_t(copy.size()), 0);
      index = zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8);
      if (index >= 0 && e.stored) zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (index >= 0)
      zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.mode) << 16);
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    return {};
  }
  QFile f(QFile::decodeName(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
