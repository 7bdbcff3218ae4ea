#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// One running copy per user, identified by the application title. The first
// copy listens on a local socket named from the title; a later copy finds it,
// asks it to come to the front and ends.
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

  // Full path of the local socket: in the session's runtime folder, else in
  // the user's private folder (common/private_folder.h); empty when that
  // folder is not safe (the copy then runs without the socket).
  QString socketPath() const { return path_; }
  // The socket's file name for a title.
  static QString socketFileName(const QString& title);

 signals:
  // A later copy asked this one to come to the front.
  void raiseRequested();

 private:
  QString path_;
  QLocalServer* server_ = nullptr;
};

inline const QString kApplicationTitle = QStringLiteral("Norvane세금계산서발행");
inline const QString kAlreadyRunningText = QStringLiteral(" 프로그램이 이미 실행중입니다.");
inline const QString kAlreadyRunningCaption = QStringLiteral(" 확인!!");
