#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A stand-in for the desktop's xdg-email for the mail tests: a small script
// in a temporary folder put first on PATH for the process, which records its
// arguments (NUL-separated) and ends with the chosen exit code. Missing puts
// only an empty folder on PATH: there is no mail program at all. PATH is
// restored when the stand-in goes.
class XdgEmailStandIn {
 public:
  enum class Mode { Records, Fails, Missing };

  explicit XdgEmailStandIn(Mode mode = Mode::Records) : oldPath_(qgetenv("PATH")) {
    EXPECT_TRUE(dir_.isValid());
    if (mode != Mode::Missing) {
      const QString args = dir_.filePath(QStringLiteral("args"));
      QFile script(dir_.filePath(QStringLiteral("xdg-email")));
      EXPECT_TRUE(script.open(QIODevice::WriteOnly));
      script.write(QStringLiteral("#!/bin/sh\n"
                                  ": > '%1.part'\n"
                                  "for a in \"$@\"; do printf '%s\\0' \"$a\" >> '%1.part'; done\n"
                                  "mv '%1.part' '%1'\n"
                                  "exit %2\n")
                       .arg(args)
                       .arg(mode == Mode::Fails ? 3 : 0)
                       .toUtf8());
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Missing: nothing but the empty folder, so no xdg-email of the machine is found.
    qputenv("PATH", mode == Mode::Missing ? dir_.path().toLocal8Bit() : dir_.path().toLocal8Bit() + ':' + oldPath_);
  }
  ~XdgEmailStandIn() { qputenv("PATH", oldPath_); }

  bool called() const { return QFile::exists(dir_.filePath(QStringLiteral("args"))); }
  // The arguments of the last call.
  QStringList arguments() const {
    QFile f(dir_.filePath(QStringLiteral("args")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QByteArray& a : f.readAll().split('\0')) out << QString::fromUtf8(a);
    out.removeLast();  // after the last NUL
    return out;
  }
  // The value after an option; empty when it is not there.
  QString option(const QString& name) const {
    const QStringList a = arguments();
    const int i = a.indexOf(name);
    return i < 0 || i + 1 >= a.size() ? QString() : a.at(i + 1);
  }
  // The address: the last argument when it is no option's value.
  QString address() const {
    const QStringList a = arguments();
    if (a.size() < 2 || a.at(a.size() - 2).startsWith(QLatin1String("--")) || a.last().startsWith(QLatin1String("--")))
      return {};
    return a.last();
  }

 private:
  QTemporaryDir dir_;
  QByteArray oldPath_;
};
