#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

// Points the user's runtime folder (and home) at a temporary folder of the
// test, so the program's private folders are made there; the environment is
// put back afterwards. The engine keeps the lock folder of its first
// attachment for the whole process: nothing is attached meanwhile.
class PrivateRuntimeForTest {
 public:
  PrivateRuntimeForTest() {
    for (const char* name : kNames) saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    runtime_ = dir_.path() + QStringLiteral("/run");
    home_ = dir_.path() + QStringLiteral("/home");
    QDir().mkpath(runtime_);
    QDir().mkpath(home_);
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_));
    qputenv("HOME", QFile::encodeName(home_));
    qunsetenv("XDG_CACHE_HOME");
    qunsetenv("FIREBIRD_LOCK");
  }
  ~PrivateRuntimeForTest() {
    for (const Saved& s : saved_) {
      if (s.set)
        qputenv(s.name, s.value);
      else
        qunsetenv(s.name);
    }
  }
  // The session's runtime folder and the home folder of this test.
  const QString& runtime() const { return runtime_; }
  const QString& home() const { return home_; }

 private:
  static constexpr const char* kNames[] = {"XDG_RUNTIME_DIR", "HOME", "XDG_CACHE_HOME", "FIREBIRD_LOCK"};
  struct Saved {
    const char* name;
    bool set;
    QByteArray value;
  };
  QTemporaryDir dir_;
  QString runtime_;
  QString home_;
  std::vector<Saved> saved_;
};
