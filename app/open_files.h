#pragma once
#include <QObject>
#include <QStringList>

class QWidget;
class Session;

// Files the desktop hands to the program: "Vistrel FILE", a double-clicked
// document, or a file handed over by a later copy through the single-instance
// channel. A tax invoice file (.Dy5, .Dnt, .Dty) opens the tax invoice ledger
// with the editor over it on a new document read from the file, a statement
// file (.Gy5, .Gnt, .Gty) the same for statements; saving there stores it
// as any new document. A quotation file (.Prc) opens the quotation editor
// on it, where saving writes the file again.
//
// Files wait until the program has started up (its database start-up has
// run); each opens after the one before has been closed. A file that is
// missing or of another kind is not opened, nor one that arrives while the
// person has a window open over the main window (the work there comes
// first); the person is told why, with the file's path. A file is read
// before any window opens for it: one its editor would refuse opens neither
// editor nor ledger, and the editor's refusal ("열기실패", naming the file and
// what is wrong) is shown over the main window.
class FileOpener : public QObject {
  Q_OBJECT
 public:
  // The windows it opens work on the session.
  FileOpener(Session& session, QWidget* mainWindow, QObject* parent = nullptr);

  // Queues files (relative paths are taken from the current folder) and
  // opens them when the program is ready.
  void open(const QStringList& files);
  // The program has started up: queued files open now.
  void ready();

 private:
  void openPending();
  Session& session_;
  QWidget* main_;
  QStringList pending_;
  bool ready_ = false;
  bool opening_ = false;
};

// The messages for a file that is not opened; each is followed by two line
// breaks and the file's path.
inline const QString kFileNotFoundText = QStringLiteral("파일을 찾을 수 없습니다.");
inline const QString kFileKindUnknownText =
    QStringLiteral("세금계산서(.Dy5, .Dnt, .Dty), 거래명세서(.Gy5, .Gnt, .Gty)와 견적서(.Prc) 파일만 열 수 있습니다.");
inline const QString kWindowOpenText = QStringLiteral("열려 있는 창을 닫은 뒤 파일을 다시 여십시오.");
