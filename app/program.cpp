#include "app/program.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QToolButton>
#include <QTranslator>

#include "app/artwork.h"
#include "app/mainf.h"
#include "app/open_files.h"
#include "app/self_update.h"
#include "app/single_instance.h"
#include "app/termination.h"
#include "editors/editor_wiring.h"
#include "editors/quotation_editor.h"
#include "exchange/backup_page.h"
#include "exchange/etax_page.h"
#include "exchange/sht1_page.h"
#include "printing/document_printing.h"
#include "registers/ledger_page.h"
#include "registers/register_wiring.h"
#include "store/data_module.h"
#include "store/session.h"
#include "widgets/interaction.h"
#include "widgets/splash.h"

void SetUpProgramFonts() {
  QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
  // The summary tables' serif face.
  QFont::insertSubstitution(QStringLiteral("바탕"), QStringLiteral("NanumMyeongjo"));
  QApplication::setFont(QFont(QStringLiteral("굴림"), 9));
}

void SetUpProgramLanguage() {
  // Qt's own texts (standard buttons, file dialogs) in Korean.
  static QTranslator qtKorean;
  if (qtKorean.load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtKorean);
}

int RunProgram(const QStringList& files) {
  QCoreApplication::setApplicationName(kApplicationTitle);
  // Every window shows the program icon; the desktop matches the windows to
  // the menu entry vistrel.desktop.
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("vistrel"));
  SetUpProgramFonts();
  SetUpProgramLanguage();

  SingleInstance instance(kApplicationTitle);
  if (!instance.claim()) {
    QStringList absolute;
    for (const QString& file : files) absolute << QFileInfo(file).absoluteFilePath();
    if (!absolute.isEmpty() && instance.askRunningToOpen(absolute)) return 0;
    ShowMessage(kAlreadyRunningCaption, kAlreadyRunningText, MessageIcon::Information);
    instance.askRunningToRaise();
    return 0;
  }

  ShowStartupStrip();
  // The main window's creation runs before the data module exists; nothing
  // in it touches the database.
  Tmainf mainf;
  TBsf bsf;
  // What the windows work on: the books, the supplier and the printer.
  Session session(bsf);
  InstallDocumentPrinting();
  ConnectRegisterWindows(session, &mainf, mainf.pusermnu, mainf.custmnu, mainf.CustmBtn);
  InstallDocumentEditor();
  ConnectLedgerWindows(session, &mainf, mainf.dutybil, mainf.gerabil, mainf.Vistrel, mainf.greDty);
  ConnectBackupWindows(session, &mainf, mainf.bakupmnu, mainf.restormnu);
  InstallEtaxSelection();
  ConnectWorkSettingsWindow(session, &mainf, mainf.dtypaper);
  ConnectQuotationEditor(session, &mainf, mainf.prcebil, mainf.zidTmpBtn);
  QObject::connect(&instance, &SingleInstance::raiseRequested, &mainf, &Tmainf::bringToFront);
  FileOpener opener(session, &mainf);
  opener.open(files);
  QObject::connect(&mainf, &Tmainf::startedUp, &opener, &FileOpener::ready);
  QObject::connect(&instance, &SingleInstance::openRequested, &opener, &FileOpener::open);
  CloseMainWindowOnTermination(&mainf);
  CloseSplash();
  mainf.show();
  FinishUpdateAtStart();
  return QApplication::exec();
}
