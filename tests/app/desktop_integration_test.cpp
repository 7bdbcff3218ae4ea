// The desktop's view of the installed program: the menu entry, the icon and
// the file types that scripts/install-desktop.sh installs, checked with the
// desktop's own tools in temporary XDG folders (never the user's).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "app/artwork.h"

namespace {

// The result of one tool run: exitCode stays -1 when the tool did not finish in time or did not
// exit normally, and out holds standard output followed by standard error, trimmed, so a tool that
// prints nothing compares equal to an empty QString.
struct ToolRun {
  int exitCode = -1;
  QString out;
};

// Starts the program with the given environment and waits up to 120000 ms (two minutes); on a
// timeout the defaults are returned, with no output, while a crash keeps its output but reports
// -1.
ToolRun run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, arguments);
  ToolRun r;
  if (!p.waitForFinished(120000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
  return r;
}

// Each test gets a fresh temporary home with the install script already run into it, and env
// carries that home to every tool the test starts, so all tools of one test see the same
// installation.
class DesktopIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    // A program folder whose name needs quoting in the entry's Exec line.
    programFolder = home.filePath(QStringLiteral("내 프로그램 $5"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    // Starting from the system environment keeps PATH and the display settings, so the desktop
    // tools are still found; only HOME and the XDG folders are moved into the temporary home.
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // xdg-mime asks GLib's content-type lookup, which reads the shared MIME
    // database of XDG_DATA_HOME.
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    // VISTREL_SOURCE_DIR is joined to the script path as adjacent string literals; the script's
    // only argument is the program folder.
    const ToolRun install = run(QStringLiteral(VISTREL_SOURCE_DIR "/scripts/install-desktop.sh"), {programFolder}, env);
    ASSERT_EQ(install.exitCode, 0) << install.out.toStdString();
  }
  // Maps a path under XDG_DATA_HOME, e.g. "applications/vistrel.desktop" becomes
  // <home>/data/applications/vistrel.desktop.
  QString data(const QString& path) const { return home.filePath(QStringLiteral("data/") + path); }

  // Removed with its contents when the fixture is destroyed, so no test sees another test's
  // installation.
  QTemporaryDir home;
  QString programFolder;
  QProcessEnvironment env;
};

TEST_F(DesktopIntegration, MenuEntryValidatesAndStartsTheInstalledProgram) {
  const QString entry = data(QStringLiteral("applications/vistrel.desktop"));
  const ToolRun validate = run(QStringLiteral("desktop-file-validate"), {entry}, env);
  EXPECT_EQ(validate.exitCode, 0) << validate.out.toStdString();
  // desktop-file-validate can print warnings and still exit with 0, so its output must be empty as
  // well.
  EXPECT_EQ(validate.out, QString()) << "no warnings either";

  QFile file(entry);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Split into whole lines so each key=value line must match exactly, not just appear as part of a
  // line.
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  // "$" escaped inside the quotes, the backslash doubled as an entry value.
  EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"%1/내 프로그램 \\\\$5/Vistrel\" %f").arg(home.path())))
      << lines.join(QLatin1Char('\n')).toStdString();
  // TryExec takes the plain path, with neither quotes nor escapes.
  EXPECT_TRUE(lines.contains(QStringLiteral("TryExec=%1/Vistrel").arg(programFolder)));
  EXPECT_TRUE(lines.contains(QStringLiteral("Name[ko]=Vistrel 세금계산서발행")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Categories=Office;Finance;")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Icon=vistrel")));

  // One scalable and two fixed-size icons under the hicolor theme, which Icon=vistrel refers to.
  for (const char* icon : {"icons/hicolor/scalable/apps/vistrel.svg", "icons/hicolor/48x48/apps/vistrel.png",
                           "icons/hicolor/256x256/apps/vistrel.png"})
    EXPECT_TRUE(QFile::exists(data(QString::fromLatin1(icon)))) << icon;
}

TEST_F(DesktopIntegration, FileTypesAreKnownInAnyCaseAndOpenedByTheProgram) {
  // clang-format off
  const struct { const char* name; const char* type; } cases[] = {
    {"a.Dy5", "application/x-vistrel-taxinvoice"}, {"b.DNT", "application/x-vistrel-taxinvoice"},
    {"c.dty", "application/x-vistrel-taxinvoice"}, {"d.Gy5", "application/x-vistrel-statement"},
    {"e.gnt", "application/x-vistrel-statement"},  {"f.GTY", "application/x-vistrel-statement"},
    {"g.Prc", "application/x-vistrel-quotation"},  {"h.txt", "text/plain"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const QString path = home.filePath(QString::fromLatin1(c.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Record bytes as the program writes them (a length byte, code page 949).
    file.write(QByteArray("\x04\xbc\xbc\xb1\xdd", 5) + QByteArray(20, ' '));
    file.close();
    const ToolRun query =
        run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), path}, env);
    // Compared with the trimmed output, so the answer must be exactly the type, with nothing else
    // printed.
    EXPECT_EQ(query.out, QString::fromLatin1(c.type)) << c.name;
  }
  // Each of the program's three types must name the installed entry as its default application.
  for (const char* type :
       {"application/x-vistrel-taxinvoice", "application/x-vistrel-statement", "application/x-vistrel-quotation"}) {
    const ToolRun query =
        run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type}, env);
    EXPECT_EQ(query.out, QStringLiteral("vistrel.desktop")) << type;
  }
}

// QIcon::pixmap can return a smaller image than asked for, never a larger one, so the width check
// fails for any menu size the icon cannot fill.
TEST(ProgramIcon, HasTheMenuSizes) {
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 32, 48, 256}) EXPECT_EQ(icon.pixmap(size, size).width(), size) << size;
}

}  // namespace
