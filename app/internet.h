#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// The program's two network operations, used by the self-update: whether the
// maker's server answers, and fetching a file from it.
//
// Only https:// addresses are used (certificates checked, the desktop's proxy
// settings followed, redirects only to addresses that are allowed too). For
// tests, the environment variable VISTREL_UPDATE_SERVER may name a loopback
// http:// server instead of the maker's; any other value is ignored.
//
// Both wait while the interface keeps painting (no user input is taken
// meanwhile); a transfer that stalls for 30 seconds fails.

// The server the update comes from: kMakerServer, or the loopback test server.
QUrl UpdateServer();
// A loopback http:// server address ("http://127.0.0.1:8080"), or an empty
// address when text is anything else.
QUrl LoopbackServerAddress(const QString& text);
// https://, or http:// to a loopback address.
bool IsAllowedNetworkAddress(const QUrl& address);

// True when the server of address answers (whatever the answer); nothing is
// taken from a cache.
bool InternetReachable(const QUrl& address);

struct DownloadOptions {
  qint64 maxBytes = 256LL * 1024 * 1024;  // larger answers fail
  // Bytes received so far and the total (-1 when the server does not say).
  std::function<void(qint64 received, qint64 total)> progress;
  // Run on the complete download before anything is written; a non-empty
  // text refuses it (that text becomes the error).
  std::function<QString(const QByteArray& bytes)> check;
};

// The whole answer to a GET of address. False with a Korean reason.
bool DownloadBytes(const QUrl& address, QByteArray* bytes, const DownloadOptions& options = {},
                   QString* error = nullptr);
// Downloads address into localPath, replacing it only once the download is
// complete (and accepted by options.check): a failed download leaves an
// existing file as it was. False with a Korean reason.
bool DownloadFile(const QUrl& address, const QString& localPath, const DownloadOptions& options = {},
                  QString* error = nullptr);
