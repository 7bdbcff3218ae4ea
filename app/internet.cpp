/*
 * Checks whether a server answers and fetches whole answers into memory or a file, using a manager
 * built for each call and a local event loop to wait. InternetReachable and DownloadBytes first
 * pass the address through IsAllowedNetworkAddress. configure then picks direct or desktop-proxy
 * routing, requestFor bypasses every cache and sets the stall limit, and guardRedirects vets each
 * redirect before Qt follows it. DownloadBytes collects bytes as they arrive, caps them at
 * maxBytes, and judges the finished reply by its status, error and announced length. failureText
 * turns any failed reply into a single message, and DownloadFile writes only bytes that
 * DownloadBytes and options.check accepted.
 */
#include "app/internet.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "common/atomic_file.h"
#include "widgets/web_help.h"

namespace {

// setTransferTimeout fails a transfer only when no data moves for this long, so a slow but steady
// download may take longer.
constexpr int kStallMs = 30000;
// The shorter stall limit, used only by the HEAD probe.
constexpr int kReachMs = 15000;

class DesktopProxies : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

bool isLoopbackHttp(const QUrl& url) {
  if (url.scheme() != QLatin1String("http")) return false;
  const QHostAddress host(url.host());
  return !host.isNull() && host.isLoopback();
}

// A manager for one address: a loopback test server is reached directly,
// anything else through the desktop's proxy settings.
void configure(QNetworkAccessManager& manager, const QUrl& address) {
  // The manager takes ownership of the factory given to setProxyFactory.
  if (isLoopbackHttp(address))
    manager.setProxy(QNetworkProxy::NoProxy);
  else
    manager.setProxyFactory(new DesktopProxies);
}

QNetworkRequest requestFor(const QUrl& address, int stallMs) {
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setRawHeader("Cache-Control", "no-cache");
  request.setRawHeader("Pragma", "no-cache");
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Vistrel/8.0"));
  // Under this policy Qt follows a redirect only after redirectAllowed is emitted, so every reply
  // needs guardRedirects or no redirect is ever followed.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setTransferTimeout(stallMs);
  return request;
}

// Where a refused redirect wanted to go (a property of the reply).
const char* const kRefusedRedirect = "vistrelRefusedRedirect";

// Follows a redirect only to an allowed address.
void guardRedirects(QNetworkReply* reply) {
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
    // A relative redirect target is resolved against the reply's current address before the check.
    const QUrl resolved = reply->url().resolved(target);
    if (IsAllowedNetworkAddress(resolved)) {
      emit reply->redirectAllowed();
    } else {
      // The target is stored so failureText can name it, because the abort alone would read as
      // OperationCanceledError, "no answer".
      reply->setProperty(kRefusedRedirect, resolved);
      reply->abort();
    }
  });
}

void waitFor(QNetworkReply* reply) {
  if (reply->isFinished()) return;
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// 0 when no HTTP answer arrived, which the 2xx checks treat as failure.
int statusOf(const QNetworkReply* reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

// The size the server announced, -1 when it did not.
qint64 announcedSize(const QNetworkReply* reply) {
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  return length.isValid() ? length.toLongLong() : -1;
}

// A transfer that began and ended before the announced size.
bool cutOff(const QNetworkReply* reply, qint64 received) {
  const int status = statusOf(reply);
  // Only a 2xx answer can be cut off. For example, 1000 bytes announced and 600 received counts as
  // cut off; with no announced size, any error after at least one byte also counts.
  if (status < 200 || status >= 300) return false;
  const qint64 size = announcedSize(reply);
  return (size >= 0 && received < size) || (reply->error() != QNetworkReply::NoError && received > 0);
}

QString failureText(const QNetworkReply* reply, bool tooLarge, qint64 received) {
  // The order matters: the size limit and a refused redirect both end in an abort, so they are
  // named before the generic error cases.
  if (tooLarge) return QStringLiteral("받는 파일이 너무 큽니다.");
  if (const QUrl refused = reply->property(kRefusedRedirect).toUrl(); refused.isValid())
    return QStringLiteral("서버가 허용되지 않는 다른 주소(%1)로 보내려 하여 받지 않았습니다.")
        .arg(refused.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
  if (reply->error() == QNetworkReply::TooManyRedirectsError)
    return QStringLiteral("서버가 다른 주소로 너무 여러 번 보내어 받지 못했습니다.");
  if (cutOff(reply, received)) {
    const qint64 size = announcedSize(reply);
    return size >= 0
               ? QStringLiteral("받는 도중 연결이 끊겼습니다 (%1 바이트 중 %2 바이트 받음).").arg(size).arg(received)
               : QStringLiteral("받는 도중 연결이 끊겼습니다 (%1 바이트 받음).").arg(received);
  }
  // A 3xx status here is a redirect that was not followed.
  if (const int status = statusOf(reply); status >= 300 && status < 400)
    return QStringLiteral("서버가 파일 대신 다른 주소로 안내했습니다 (%1 응답).").arg(status);
  if (const int status = statusOf(reply); status >= 400)
    return QStringLiteral("서버가 %1 응답을 보냈습니다.").arg(status);
  switch (reply->error()) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError: return QStringLiteral("서버의 응답이 없습니다.");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("서버와 보안 연결을 맺지 못했습니다.");
    default: return QStringLiteral("서버에 연결하지 못했습니다.");
  }
}

}  // namespace

QUrl LoopbackServerAddress(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || !isLoopbackHttp(url) || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
      (!url.path().isEmpty() && url.path() != QLatin1String("/")))
    return {};
  QUrl server;
  server.setScheme(url.scheme());
  server.setHost(url.host());
  server.setPort(url.port());
  return server;
}

QUrl UpdateServer() {
  const QUrl test = LoopbackServerAddress(qEnvironmentVariable("VISTREL_UPDATE_SERVER"));
  return test.isEmpty() ? QUrl(kMakerServer) : test;
}

bool IsAllowedNetworkAddress(const QUrl& address) {
  return (address.isValid() && address.scheme() == QLatin1String("https") && !address.host().isEmpty()) ||
         isLoopbackHttp(address);
}

bool InternetReachable(const QUrl& address) {
  if (!IsAllowedNetworkAddress(address)) return false;
  QNetworkAccessManager manager;
  configure(manager, address);
  QNetworkReply* reply = manager.head(requestFor(address, kReachMs));
  guardRedirects(reply);
  waitFor(reply);
  // The server answered when there is an answer, whatever it says.
  const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
  delete reply;
  return answered;
}

bool DownloadBytes(const QUrl& address, QByteArray* bytes, const DownloadOptions& options, QString* error) {
  bytes->clear();
  if (!IsAllowedNetworkAddress(address)) {
    if (error) *error = QStringLiteral("허용되지 않는 주소입니다: %1").arg(address.toDisplayString());
    return false;
  }
  QNetworkAccessManager manager;
  configure(manager, address);
  QNetworkReply* reply = manager.get(requestFor(address, kStallMs));
  guardRedirects(reply);
  bool tooLarge = false;
  QByteArray received;
  // Reading as data arrives lets the limit stop early: the first chunk that takes received past
  // maxBytes aborts the reply.
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    received += reply->readAll();
    if (received.size() > options.maxBytes) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 got, qint64 total) {
    if (options.progress) options.progress(got, total);
  });
  waitFor(reply);
  // Collects data still buffered at finish, but not after a size abort.
  if (!tooLarge) received += reply->readAll();
  const int status = statusOf(reply);
  const bool ok = !tooLarge && received.size() <= options.maxBytes && reply->error() == QNetworkReply::NoError &&
                  status >= 200 && status < 300 && !cutOff(reply, received.size());
  // The size is tested again because this final readAll can cross maxBytes without any readyRead.
  if (!ok && error) *error = failureText(reply, tooLarge || received.size() > options.maxBytes, received.size());
  delete reply;
  if (!ok) return false;
  // check sees only a complete, successful download, and its refusal text becomes the error.
  if (options.check) {
    if (const QString refused = options.check(received); !refused.isEmpty()) {
      if (error) *error = refused;
      return false;
    }
  }
  *bytes = std::move(received);
  return true;
}

bool DownloadFile(const QUrl& address, const QString& localPath, const DownloadOptions& options, QString* error) {
  QByteArray bytes;
  if (!DownloadBytes(address, &bytes, options, error)) return false;
  // Nothing is written on any failure, so an existing file keeps its content.
  return WriteFileAtomically(localPath, bytes, error);
}
