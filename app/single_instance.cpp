#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include "common/private_folder.h"

namespace {
constexpr int kConnectMs = 1000;
const QByteArray kRaise = "raise";
const QByteArray kOpen = "open ";
// A later copy's request is a few lines; a client sending more is cut off.
constexpr qint64 kMaxRequest = 1 << 20;

// The session's runtime folder (Qt checks that it is the user's own); without
// one, the user's private folder, never a name under /tmp that another user
// could take first. Empty when that folder is not safe to use.
QString runtimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!dir.isEmpty()) return dir;
  }
  const QString dir = PrivateRuntimeFolder();
  return PrivateFolderProblem(dir).isEmpty() ? dir : QString();
}

// A running copy answers on the socket.
bool connectTo(const QString& path, QLocalSocket& socket) {
  socket.connectToServer(path);
  return socket.waitForConnected(kConnectMs);
}
}  // namespace

QString SingleInstance::socketFileName(const QString& title) {
  // The title holds Hangul; the socket's name is derived from it.
  const QByteArray digest = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return QStringLiteral("vistrel-") + QString::fromLatin1(digest);
}

SingleInstance::SingleInstance(const QString& title, QObject* parent) : QObject(parent) {
  const QString folder = runtimeFolder();
  if (!folder.isEmpty()) path_ = folder + QLatin1Char('/') + socketFileName(title);
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

bool SingleInstance::claim() {
  // Without a safe folder this copy runs alone and cannot be found (the
  // database start-up names the folder and what is wrong with it).
  if (path_.isEmpty()) return true;
  // The lock keeps two copies started at the same moment from both taking
  // over the socket.
  QLockFile lock(path_ + QStringLiteral(".lock"));
  lock.setStaleLockTime(10000);
  if (!lock.tryLock(5000) && lock.error() == QLockFile::LockFailedError) {
    // Another copy is starting right now; it becomes the running one.
    return false;
  }

  {
    QLocalSocket probe;
    if (connectTo(path_, probe)) return false;
  }
  // Nobody answers: a socket file left behind by a copy that ended abnormally
  // is taken over.
  QLocalServer::removeServer(path_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path_)) {
    // Without the socket this copy still runs; it just cannot be found.
    delete server_;
    server_ = nullptr;
    return true;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QLocalSocket::readyRead, this, [this, client] { readLines(client); });
      if (client->bytesAvailable() > 0) readLines(client);
    }
  });
  return true;
}

void SingleInstance::readLines(QLocalSocket* client) {
  QStringList files;
  bool raise = false;
  while (client->canReadLine()) {
    const QByteArray line = client->readLine(kMaxRequest).trimmed();
    if (line == kRaise) {
      raise = true;
    } else if (line.startsWith(kOpen)) {
      const auto decoded =
          QByteArray::fromBase64Encoding(line.mid(kOpen.size()), QByteArray::AbortOnBase64DecodingErrors);
      const QString file = decoded ? QString::fromUtf8(*decoded) : QString();
      if (!file.isEmpty() && QDir::isAbsolutePath(file)) files << file;
    }
  }
  if (client->bytesAvailable() > kMaxRequest) client->abort();
  if (!files.isEmpty()) emit openRequested(files);
  if (raise) emit raiseRequested();
}

bool SingleInstance::askRunningToRaise() { return send(kRaise + '\n'); }

bool SingleInstance::askRunningToOpen(const QStringList& files) {
  QByteArray lines;
  for (const QString& file : files) lines += kOpen + file.toUtf8().toBase64() + '\n';
  return send(lines + kRaise + '\n');
}

bool SingleInstance::send(const QByteArray& lines) {
  if (path_.isEmpty()) return false;
  QLocalSocket socket;
  if (!connectTo(path_, socket)) return false;
  socket.write(lines);
  bool sent = true;
  while (sent && socket.bytesToWrite() > 0) sent = socket.waitForBytesWritten(kConnectMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
  return sent;
}
