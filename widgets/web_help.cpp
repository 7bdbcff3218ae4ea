/*
 * Builds the maker's and help pages' addresses and shows them through separately loaded
 * components. A help server from the settings is used only when it passes the checks in
 * HelpServer; otherwise help pages are local files of the install folder. Each Show function reads
 * the registered main window's frame when it is called, so the window is placed where the main
 * window is now.
 */
#include "widgets/web_help.h"

#include <QPointer>
#include <QWidget>

#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "widgets/components_loader.h"
#include "widgets/interaction.h"

namespace {

QPointer<QWidget>& anchor() {
  // A QPointer turns null by itself when the registered widget is destroyed, so a stale main
  // window never gives a frame.
  static QPointer<QWidget> widget;
  return widget;
}

using WebNoteEntry = void(int top, int left, int height, int width, const char* address);
using AboutBoxEntry = void(const char* homePage);

bool webNote(int top, int left, int height, int width, const QUrl& address) {
  const QByteArray text = address.toString().toUtf8();
  // The UTF-8 bytes live in text until the component's call returns.
  return CallComponentEntry<WebNoteEntry>(kWebNoteModule, "webnote", top, left, height, width, text.constData());
}

}  // namespace

QUrl MakerAddress(const QString& path) { return QUrl(kMakerServer + path); }

QUrl HelpServer() {
  const QUrl server(cfg::Read(cfg::HelpServer).trimmed(), QUrl::StrictMode);
  const QString scheme = server.scheme().toLower();
  const QString host = server.host().toLower();
  if (!server.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || host.isEmpty())
    return QUrl();
  // Names reserved for examples and tests are never a real server.
  for (const char* reserved : {"example", "test", "invalid", "example.com", "example.net", "example.org"}) {
    const QString name = QString::fromLatin1(reserved);
    // The match is on whole labels: "docs.example.com" and "test" are refused, but "mytest.org"
    // passes because it lacks the dot before "test".
    if (host == name || host.endsWith(QLatin1Char('.') + name)) return QUrl();
  }
  // Only scheme, host and port remain, so the page paths can be appended to the text directly.
  return server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

namespace {
QUrl helpAddress(const QString& page, const QString& serverPath) {
  const QUrl server = HelpServer();
  if (!server.isEmpty()) return QUrl(server.toString() + serverPath);
  return QUrl::fromLocalFile(InstallPath(kHelpFolder + page));
}
}  // namespace

QUrl MainHelpAddress() { return helpAddress(QStringLiteral("dutymain.htm"), kMainHelpPath); }

QUrl ContextHelpAddress(const QString& page) { return helpAddress(page, kContextHelpFolder + page); }

void SetHelpAnchor(QWidget* mainWindow) { anchor() = mainWindow; }

QRect HelpAnchorFrame() { return anchor() ? anchor()->frameGeometry() : QRect(); }

bool ShowMainHelp() {
  const QRect main = HelpAnchorFrame();
  // With a frame at top 100, left 200, height 700, the window goes at top 150, left 205, 665 high
  // and 580 wide.
  return webNote(main.top() + 50, main.left() + 5, main.height() - 35, 580, MainHelpAddress());
}

bool ShowDownloadPage() {
  const QRect main = HelpAnchorFrame();
  // The window sits at the main frame's right edge: a frame at left 200, 1000 wide, puts its left
  // side at 620.
  return webNote(main.top() + 85, main.left() + main.width() - 580, 580, 560, MakerAddress(kDownloadPagePath));
}

bool ShowContextHelp(const QString& page) {
  const QRect main = HelpAnchorFrame();
  return webNote(main.top() + 30, main.left() + main.width() - 583, main.height() - 35, 580, ContextHelpAddress(page));
}

bool ShowAboutBox() {
  Beep();
  const QByteArray home = MakerAddress(kHomePagePath).toString().toUtf8();
  return CallComponentEntry<AboutBoxEntry>(kAboutModule, "AboutBox", home.constData());
}

void OpenHomePage() { Ui().openUrl(MakerAddress(kHomePagePath)); }
