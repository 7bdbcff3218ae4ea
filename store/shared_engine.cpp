#include "store/shared_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/atomic_file.h"
#include "common/private_folder.h"

namespace {

// Debian's Firebird root: /usr/lib/<architecture>/firebird/3.0.
QString InstalledEngineRoot() {
  const QStringList arches = QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& arch : arches) {
    const QString root = QStringLiteral("/usr/lib/") + arch + QStringLiteral("/firebird/3.0");
    if (QFileInfo(root + QStringLiteral("/plugins")).isDir()) return root;
  }
  return {};
}

// The installed configuration with the shared-access mode in place of its
// own.
QByteArray SharedConfiguration(const QString& installedRoot) {
  QByteArray conf;
  QFile installed(installedRoot + QStringLiteral("/firebird.conf"));
  if (installed.open(QIODevice::ReadOnly)) {
    static const QRegularExpression serverMode(QStringLiteral("^\\s*ServerMode\\s*="),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& line : installed.readAll().split('\n'))
      if (!serverMode.match(QString::fromLatin1(line)).hasMatch()) conf += line + '\n';
  }
  conf += "\n# The program's own: several processes of this user share the books.\nServerMode = SuperClassic\n";
  return conf;
}

// Links every entry of the installed root but its configuration into root.
bool LinkInstalledEngine(const QString& source, const QString& root) {
  const QStringList entries = QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
  for (const QString& entry : entries) {
    if (entry == QLatin1String("firebird.conf")) continue;
    const QString target = source + QLatin1Char('/') + entry;
    const QString link = root + QLatin1Char('/') + entry;
    const QFileInfo existing(link);
    if (existing.isSymLink() && existing.symLinkTarget() == target) continue;
    QFile::remove(link);
    if (!QFile::link(target, link)) return false;
  }
  return true;
}

bool MakeConfiguration() {
  // A root the user named is used as given.
  if (qEnvironmentVariableIsSet("FIREBIRD")) return false;
  const QString source = InstalledEngineRoot();
  const QString root = EngineConfigurationFolder();
  if (source.isEmpty() || !PrivateFolderProblem(PrivateCacheFolder()).isEmpty() ||
      !PrivateFolderProblem(root).isEmpty() || !LinkInstalledEngine(source, root))
    return false;
  const QByteArray conf = SharedConfiguration(source);
  const QString confPath = root + QStringLiteral("/firebird.conf");
  QFile current(confPath);
  const bool same = current.open(QIODevice::ReadOnly) && current.readAll() == conf;
  current.close();
  if (!same && !WriteFileAtomically(confPath, conf)) return false;
  qputenv("FIREBIRD", QFile::encodeName(root));
  return true;
}

}  // namespace

QString EngineConfigurationFolder() { return PrivateCacheFolder() + QStringLiteral("/engine"); }

bool PrepareEngineConfiguration() {
  // The client library reads its configuration once, at its first use: the
  // answer of the first call holds for the whole process.
  static const bool inForce = MakeConfiguration();
  return inForce;
}
