/*
 * Opens web pages in components placed against the main window, and the home page through Ui().
 * Every address is kMakerServer followed by a path. A note's position and size come from the frame
 * of the window given to SetHelpAnchor, so that call has to come first. Without it, or once that
 * window is destroyed, the frame is an empty QRect and notes are placed from zeros.
 */
#include "common/web_help.h"

#include <QPointer>
#include <QWidget>

#include "common/components_loader.h"
#include "common/interaction.h"

namespace {

// A QPointer turns null when its widget is destroyed, so HelpAnchorFrame never reads a deleted
// window.
QPointer<QWidget>& anchor() {
  static QPointer<QWidget> widget;
  return widget;
}

using WebNoteEntry = void(int top, int left, int height, int width, const char* address);
using AboutBoxEntry = void(const char* homePage);

// The UTF-8 text is held in a local so that the pointer handed to the component stays valid for
// the whole call. The arguments go in the order top, left, height, width.
bool webNote(int top, int left, int height, int width, const QUrl& address) {
  const QByteArray text = address.toString().toUtf8();
  return CallComponentEntry<WebNoteEntry>(kWebNoteModule, "webnote", top, left, height, width, text.constData());
}

}  // namespace

QUrl MakerAddress(const QString& path) { return QUrl(kMakerServer + path); }

QUrl ContextHelpAddress(const QString& page) { return MakerAddress(kContextHelpFolder + page); }

void SetHelpAnchor(QWidget* mainWindow) { anchor() = mainWindow; }

QRect HelpAnchorFrame() { return anchor() ? anchor()->frameGeometry() : QRect(); }

bool ShowMainHelp() {
  const QRect main = HelpAnchorFrame();
  return webNote(main.top() + 50, main.left() + 5, main.height() - 35, 580, MakerAddress(kMainHelpPath));
}

bool ShowDownloadPage() {
  const QRect main = HelpAnchorFrame();
  // The download page is anchored to the right edge: a frame at left 100 and width 1000 gives left
  // 520, with a height of 580 and a width of 560.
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
