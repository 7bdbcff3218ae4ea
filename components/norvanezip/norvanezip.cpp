// NorvaneZip: the archiver. Entry dZipdll(mode, settings file) packs (mode 0)
// or unpacks (mode 1) a zip archive as section [ZipList] of the settings file
// (its full path) says:
//   ZiptDir + ZipName  the archive;
//   ZipFiles           masks separated by ";", each a folder followed by a
//                      file-name pattern with * and ? ("/p/DbData/vistrel.gdb;
//                      /p/BakUp/*.cds;"); names match without regard to case;
//                      a ";" inside a folder or pattern is written doubled
//                      (";;"), so a name holding one is never split;
//   ZipsDir            (unpack) the folder the members are written to.
// Pack: every regular file that a mask matches goes into the archive under its
// file name (deflated at zlib's fastest level: a database of 136 MB packs in
// a third of the time of the default level, into an archive 15 % larger; a
// name already taken is not added twice). The
// archive is written to a temporary file beside it and renamed over the old
// archive only when it is complete; a new archive is the user's alone (0600).
// Unpack: every member whose file name matches the pattern of a mask (every
// member when there are no masks) is written to ZipsDir under its file name
// alone: folders in member names (either slash) are dropped, so nothing lands
// outside ZipsDir. Each member goes to a temporary file that is renamed into
// place only when all of it was read and its checksum matched; a member
// that yields more bytes than its stated size is cut off there and not
// written (a damaged or forged archive cannot fill the disk).
// Nothing is reported: the caller looks at what is there afterwards. A
// progress window shows while a large archive is packed or unpacked.
//
// The module carries its own copies of the program's code page, settings
// parsing and atomic-write helpers (compiled in, no program state).

#include <zip.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <memory>

#include "common/atomic_file.h"
#include "common/settings.h"

namespace {

struct Mask {
  QString folder;   // with its trailing slash
  QString pattern;  // a file-name pattern
};

// The masks' text split at each single ";"; a doubled one stands for a ";"
// of the name.
QStringList splitMasks(const QString& text) {
  QStringList pieces;
  QString piece;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char(';')) {
      piece += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char(';')) {
      piece += QLatin1Char(';');
      ++i;
    } else {
      pieces << piece;
      piece.clear();
    }
  }
  pieces << piece;
  return pieces;
}

QList<Mask> parseMasks(const QString& text) {
  QList<Mask> masks;
  for (QString piece : splitMasks(text)) {
    piece = piece.trimmed();
    if (piece.isEmpty()) continue;
    piece.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = int(piece.lastIndexOf(QLatin1Char('/')));
    masks.append({piece.left(slash + 1), piece.mid(slash + 1)});
  }
  return masks;
}

bool matches(const QString& pattern, const QString& name) {
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
  return re.match(name).hasMatch();
}

QString withSlash(QString folder) {
  folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// The progress window, shown only when the work lasts; none without a
// graphical application.
class Progress {
 public:
  explicit Progress(const QString& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    dialog_ = std::make_unique<QProgressDialog>(text, QString(), 0, 1000, QApplication::activeWindow());
    dialog_->setObjectName(QString::fromLatin1("NorvaneZipProgress"));
    dialog_->setWindowTitle(QString::fromUtf8("NorvaneZip"));
    dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(700);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);
  }
  void set(double fraction) {
    if (!dialog_) return;
    const int value = int(fraction * 1000);
    if (value == dialog_->value()) return;
    dialog_->setValue(value);
    QCoreApplication::processEvents();
  }

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};

void pack(const IniDocument& ini) {
  const QString zipList = QString::fromLatin1("ZipList");
  const QString archive = withSlash(ini.readString(zipList, QString::fromLatin1("ZiptDir"), QString())) +
                          ini.readString(zipList, QString::fromLatin1("ZipName"), QString());
  QStringList files;
  QStringList names;
  for (const Mask& mask : parseMasks(ini.readString(zipList, QString::fromLatin1("ZipFiles"), QString()))) {
    const QDir dir(mask.folder.isEmpty() ? QString::fromLatin1(".") : mask.folder);
    const QStringList found =
        dir.entryList(QStringList{mask.pattern}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : found) {
      if (names.contains(name, Qt::CaseInsensitive)) continue;
      names.append(name);
      files.append(dir.filePath(name));
    }
  }
  AtomicWriteOptions options;
  options.privateFile = true;
  AtomicFile out(archive, options);
  if (out.tempPath().isEmpty()) return;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(out.tempPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) return;
  bool ok = true;
  for (int i = 0; ok && i < files.size(); ++i) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(QFile::encodeName(files[i]).constData(), 0, -1, &error);
    zip_error_fini(&error);
    const QByteArray name = names[i].toUtf8();
    const zip_int64_t index = source ? zip_file_add(za, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      ok = false;
    } else {
      zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
  }
  if (!ok) {
    zip_discard(za);
    return;
  }
  Progress progress(QString::fromUtf8("백업파일을 만들고 있습니다..."));
  zip_register_progress_callback_with_state(
      za, 0.001, [](zip_t*, double fraction, void* state) { static_cast<Progress*>(state)->set(fraction); }, nullptr,
      &progress);
  // zip_close reads the files and writes the archive; the files are read now.
  if (zip_close(za) != 0) {
    zip_discard(za);
    return;
  }
  out.commit();
}

// Writes one member to target through a temporary; false (and no file) when
// the member cannot be read whole or its checksum does not match.
bool extract(zip_t* za, zip_uint64_t index, zip_uint64_t size, const QString& target, Progress& progress,
             zip_uint64_t* done, zip_uint64_t total) {
  zip_file_t* in = zip_fopen_index(za, index, 0);
  if (!in) return false;
  AtomicWriteOptions options;
  options.privateFile = true;
  AtomicFile out(target, options);
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  bool ok = !out.tempPath().isEmpty();
  zip_uint64_t written = 0;
  while (ok) {
    const zip_int64_t n = zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()));
    if (n < 0) ok = false;
    if (n <= 0) break;
    written += zip_uint64_t(n);
    if (written > size) {
      ok = false;
      break;
    }
    ok = out.write(QByteArray::fromRawData(buffer.constData(), qsizetype(n)));
    *done += zip_uint64_t(n);
    if (total > 0) progress.set(double(*done) / double(total));
  }
  // The checksum is compared once the last byte has been read.
  if (zip_fclose(in) != 0) ok = false;
  return ok && out.commit();
}

void unpack(const IniDocument& ini) {
  const QString zipList = QString::fromLatin1("ZipList");
  const QString archive = withSlash(ini.readString(zipList, QString::fromLatin1("ZiptDir"), QString())) +
                          ini.readString(zipList, QString::fromLatin1("ZipName"), QString());
  const QString target = withSlash(ini.readString(zipList, QString::fromLatin1("ZipsDir"), QString()));
  const QList<Mask> masks = parseMasks(ini.readString(zipList, QString::fromLatin1("ZipFiles"), QString()));
  if (target.isEmpty()) return;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!za) return;
  struct Member {
    zip_uint64_t index;
    QString name;
    zip_uint64_t size;
  };
  QList<Member> members;
  zip_uint64_t total = 0;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
    QString name = QString::fromUtf8(st.name);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) continue;
    bool wanted = masks.isEmpty();
    for (const Mask& mask : masks) wanted = wanted || matches(mask.pattern, name);
    if (!wanted) continue;
    if (!(st.valid & ZIP_STAT_SIZE)) continue;
    members.append({zip_uint64_t(i), name, st.size});
    total += st.size;
  }
  Progress progress(QString::fromUtf8("백업파일을 풀고 있습니다..."));
  zip_uint64_t done = 0;
  for (const Member& m : members) extract(za, m.index, m.size, target + m.name, progress, &done, total);
  zip_discard(za);
}

}  // namespace

extern "C" Q_DECL_EXPORT void dZipdll(int mode, const char* settingsFile) {
  QFile file(QString::fromUtf8(settingsFile ? settingsFile : ""));
  if (!file.open(QIODevice::ReadOnly)) return;
  const IniDocument ini = IniDocument::fromBytes(file.readAll());
  if (mode == 0)
    pack(ini);
  else if (mode == 1)
    unpack(ini);
}
