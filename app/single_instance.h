#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One running copy per user, identified by the application title. The first
// copy listens on a local socket named from the title; a later copy finds it,
// hands over the files it was started with, asks it to come to the front and
// ends.
//
// The socket carries lines: "raise" brings the running copy to the front,
// "open " + the file's absolute path in UTF-8, base64-encoded, asks it to
// open that file. Anything else is ignored.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& title, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is now the running copy; false when another copy
  // runs (this one must end).
  bool claim();
  // Asks the running copy to bring its main window to the front.
  bool askRunningToRaise();
  // Hands the files (absolute paths) to the running copy and asks it to come
  // to the front. False when no running copy took them.
  bool askRunningToOpen(const QStringList& files);

  // Full path of the local socket: in the session's runtime folder, else in
  // the user's private folder (common/private_folder.h); empty when that
  // folder is not safe (the copy then runs without the socket).
  QString socketPath() const { return path_; }
  // The socket's file name for a title.
  static QString socketFileName(const QString& title);

 signals:
  // A later copy asked this one to come to the front.
  void raiseRequested();
  // A later copy handed over files to open (absolute paths).
  void openRequested(const QStringList& files);

 private:
  bool send(const QByteArray& lines);
  // Acts on the complete lines a later copy has sent so far.
  void readLines(class QLocalSocket* client);
  QString path_;
  QLocalServer* server_ = nullptr;
};

inline const QString kApplicationTitle = QStringLiteral("Norvane세금계산서발행");
inline const QString kAlreadyRunningText = QStringLiteral(" 프로그램이 이미 실행중입니다.");
inline const QString kAlreadyRunningCaption = QStringLiteral(" 확인!!");
