#include "updater/update_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <QSet>

#include "updater/signature.h"

namespace {

// What an update never touches: the user's data and the hand-over files.
// Folders and names are compared without regard to case (an archive made on
// Windows may spell them otherwise).
const char* const kRefusedFolders[] = {"DbData", "WorkData", "BakUp", "UpDate.old"};
const char* const kRefusedNames[] = {"VistrelCfg.ini", "Norvane.reg", "Vistrelv.zip",  "Vistrelv.zip.sig",
                                     "DtyBSum.cds",    "dojang.bmp",  "UpDate.journal"};
// Database files, table copies and seal pictures, wherever they are.
const char* const kRefusedExtensions[] = {".gdb", ".cds", ".bmp"};

bool sameText(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

QString RefusedMemberReason(const QString& rawName) {
  if (rawName.isEmpty()) return QStringLiteral("이름 없음");
  for (QChar c : rawName)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return QStringLiteral("제어 문자");
  if (rawName.contains(QLatin1Char('\\'))) return QStringLiteral("역슬래시");
  if (rawName.startsWith(QLatin1Char('/'))) return QStringLiteral("절대 경로");
  if (rawName.contains(QLatin1Char(':'))) return QStringLiteral("드라이브 경로");
  QString name = rawName;
  if (name.endsWith(QLatin1Char('/'))) name.chop(1);  // a folder entry
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& part : parts) {
    if (part.isEmpty() || part == QLatin1String(".")) return QStringLiteral("잘못된 경로");
    if (part == QLatin1String("..")) return QStringLiteral("상위 폴더 경로");
  }
  for (const char* folder : kRefusedFolders)
    if (sameText(parts.first(), folder)) return QStringLiteral("사용자 자료 폴더");
  for (const char* refused : kRefusedNames)
    if (sameText(name, refused)) return QStringLiteral("사용자 자료 파일");
  for (const char* ext : kRefusedExtensions)
    if (parts.last().endsWith(QLatin1String(ext), Qt::CaseInsensitive)) return QStringLiteral("사용자 자료 파일");
  return {};
}

UpdateArchive::UpdateArchive(const QByteArray& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
  if (source) {
    // No strict consistency check of local against central headers: archives
    // written as a stream (sizes after the data) fail it though they are
    // sound. Names come from the central directory, which is what is checked
    // and installed, and every member is read back against its checksum.
    zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip_) zip_source_free(source);
  }
  zip_error_fini(&error);
}

UpdateArchive::~UpdateArchive() {
  if (zip_) zip_discard(zip_);
}

bool UpdateArchive::members(QList<UpdateMember>* out, QString* error) const {
  out->clear();
  const zip_int64_t count = zip_get_num_entries(zip_, 0);
  if (count < 0) {
    *error = kNotAnArchiveText;
    return false;
  }
  if (count > kMaxUpdateMembers) {
    *error = kArchiveTooLargeText;
    return false;
  }
  QSet<QString> seen;
  qint64 total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* rawName = zip_get_name(zip_, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    zip_stat_t st;
    zip_stat_init(&st);
    if (!rawName || zip_stat_index(zip_, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
      *error = kNotAnArchiveText;
      return false;
    }
    UpdateMember m;
    m.name = QString::fromUtf8(rawName);
    m.index = i;
    m.size = qint64(st.size);
    m.folder = m.name.endsWith(QLatin1Char('/'));
    if (const QString why = RefusedMemberReason(m.name); !why.isEmpty()) {
      *error = kRefusedMemberText.arg(m.name, why);
      return false;
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip_, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
      const mode_t mode = mode_t(attributes >> 16);
      const mode_t type = mode & S_IFMT;
      // Only plain files and folders; links and devices are refused.
      if (type != 0 && type != (m.folder ? S_IFDIR : S_IFREG)) {
        *error = kRefusedMemberText.arg(m.name, QStringLiteral("링크 또는 특수 파일"));
        return false;
      }
      m.executable = !m.folder && (mode & 0111) != 0;
    }
    if (m.folder && m.size != 0) {
      *error = kNotAnArchiveText;
      return false;
    }
    const QString key = m.folder ? m.name.chopped(1) : m.name;
    if (seen.contains(key)) {
      *error = kRefusedMemberText.arg(m.name, QStringLiteral("중복된 이름"));
      return false;
    }
    seen.insert(key);
    total += m.size;
    if (m.size < 0 || total > kMaxUpdateContentBytes) {
      *error = kArchiveTooLargeText;
      return false;
    }
    out->push_back(m);
  }
  return true;
}

bool UpdateArchive::read(const UpdateMember& member, QByteArray* out) const {
  out->clear();
  if (!zip_ || member.folder) return member.folder;
  zip_file_t* file = zip_fopen_index(zip_, zip_uint64_t(member.index), 0);
  if (!file) return false;
  QByteArray data(member.size, Qt::Uninitialized);
  qint64 done = 0;
  bool ok = true;
  while (done < member.size) {
    const zip_int64_t n = zip_fread(file, data.data() + done, zip_uint64_t(member.size - done));
    if (n <= 0) {
      ok = false;
      break;
    }
    done += n;
  }
  // One more read reaches the end, where the checksum is compared; the
  // member must end exactly at its stated size.
  char extra = 0;
  if (ok && zip_fread(file, &extra, 1) != 0) ok = false;
  if (zip_fclose(file) != 0) ok = false;
  if (ok) *out = std::move(data);
  return ok;
}

QList<int> ParseProgramVersion(const QString& text) {
  const QString trimmed = text.trimmed();
  const QStringList parts = trimmed.split(QLatin1Char('.'));
  if (trimmed.isEmpty() || parts.size() > 4) return {};
  QList<int> numbers;
  for (const QString& part : parts) {
    if (part.isEmpty() || part.size() > 6) return {};
    for (QChar c : part)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    numbers << part.toInt();
  }
  return numbers;
}

int CompareProgramVersions(const QList<int>& a, const QList<int>& b) {
  for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
    const int x = i < a.size() ? a[i] : 0;
    const int y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

QString VerifyUpdateArchive(const QByteArray& archive, const QByteArray& signature, const QByteArray& publicKey,
                            const QString& installedVersion, QList<UpdateMember>* members) {
  if (members) members->clear();
  if (archive.size() > kMaxUpdateArchiveBytes) return kArchiveTooLargeText;
  // The signature first: nothing of an archive that is not the maker's is
  // even parsed.
  if (!VerifyEd25519(publicKey, archive, signature)) return kBadSignatureText;
  UpdateArchive zip(archive);
  if (!zip.isOpen()) return kNotAnArchiveText;
  QList<UpdateMember> all;
  QString error;
  if (!zip.members(&all, &error)) return error;
  bool anyFile = false;
  QString version;
  QByteArray content;
  for (const UpdateMember& m : all) {
    if (m.folder) continue;
    if (!zip.read(m, &content)) return kDamagedArchiveText.arg(m.name);
    if (m.name == kVersionMemberName)
      version = content.size() <= 64 ? QString::fromLatin1(content) : QString();
    else
      anyFile = true;
  }
  if (!anyFile) return kEmptyArchiveText;
  const QList<int> offered = ParseProgramVersion(version);
  if (offered.isEmpty()) return kNoVersionText;
  // Newer only; a program that does not know its version counts as 0.
  const QList<int> installed = ParseProgramVersion(installedVersion);
  if (CompareProgramVersions(offered, installed) <= 0)
    return kNotNewerText.arg(version.trimmed(), installedVersion.trimmed());
  if (members) *members = all;
  return {};
}
