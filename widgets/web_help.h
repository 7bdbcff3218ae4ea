#pragma once
#include <QRect>
#include <QString>
#include <QUrl>

class QWidget;

// The maker's web server: home page, download page, help pages and the
// update archive. The server address is this one constant.
inline const QString kMakerServer = QStringLiteral("https://www.norvane.example");
// The maker's name as the start-up strip and the about box show it.
inline const QString kMakerName = QStringLiteral("Norvane");

inline const QString kHomePagePath = QStringLiteral("/");
inline const QString kDownloadPagePath = QStringLiteral("/soft.htm");
inline const QString kMainHelpPath = QStringLiteral("/help/vistrel/dutymain.htm");
inline const QString kContextHelpFolder = QStringLiteral("/help/vistrel/");
inline const QString kUpdateArchivePath = QStringLiteral("/DTZIP/Vistrelv.zip");

// kMakerServer + path.
QUrl MakerAddress(const QString& path);

// The help pages live in the install folder's help/ folder and are shown
// without a network. Only when the settings name a real web server
// ([도움말] Server, an http or https address with a host outside the
// reserved example and test names) are they taken from that server's
// kContextHelpFolder instead.
inline const QString kHelpFolder = QStringLiteral("help/");
// The server of the settings' [도움말] Server when it is a real one, else an
// empty URL.
QUrl HelpServer();
// The main help page: the install folder's help/dutymain.htm, or the
// server's kMainHelpPath.
QUrl MainHelpAddress();
// The help page of a window ("dutys01.htm"): the install folder's
// help/<page>, or the server's kContextHelpFolder + page.
QUrl ContextHelpAddress(const QString& page);

// The help window is placed from the main window's outer frame; the main
// window registers itself here when it is created (nullptr when it goes).
void SetHelpAnchor(QWidget* mainWindow);
// The main window's outer frame (an empty rectangle when there is none).
QRect HelpAnchorFrame();

// The help-page component ("webnotice", entry webnote(top, left, height,
// width, address)) shows a page of the program folder in its own help window
// and a web address in the desktop's browser. Each returns false when the
// component is missing (the message has been shown).
//
// Main help (menu "프로그램도움말", the help button, F1 in the main window).
bool ShowMainHelp();
// The maker's download page (menu "프로그램자료실", the download button).
bool ShowDownloadPage();
// The help page of a window or page, e.g. ShowContextHelp("dutys01.htm").
bool ShowContextHelp(const QString& page);
// The about box ("AboutLog", entry AboutBox(home page address)); it beeps
// first, whether or not the component loads.
bool ShowAboutBox();
// The home page in the desktop's browser; nothing is reported on failure.
void OpenHomePage();
