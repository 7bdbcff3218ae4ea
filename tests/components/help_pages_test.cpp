// The help pages delivered in the program folder: a page for every window's
// help name, each with a title, every link and picture of every page found
// in the folder, and the pictures fit to ship.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "tests/support/program_fixture.h"

namespace {

QString helpFolder() { return BuiltProgramFolder() + QStringLiteral("help/"); }

QString readPage(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// The help names the windows ask for, and the main page.
const char* const kPageNames[] = {
    "dutymain.htm", "dutycfg01.htm", "dutycfg03.htm", "dutybakup.htm", "dutyrestor.htm", "dutys04.htm",
    "dutys03.htm",  "dutyg03.htm",   "eserofile.htm", "dtyprce.htm",   "dutys02.htm",    "dutyg02.htm",
    "dutycstm.htm", "dutys01.htm",   "dutyg01.htm",   "dutyuser.htm",  "dutyg04.htm",
};

TEST(HelpPages, EveryWindowsPageIsThereWithATitle) {
  for (const char* name : kPageNames) {
    SCOPED_TRACE(name);
    const QString page = readPage(helpFolder() + QString::fromLatin1(name));
    ASSERT_FALSE(page.isEmpty());
    const QRegularExpressionMatch title = QRegularExpression(QStringLiteral("<title>([^<]+)</title>")).match(page);
    ASSERT_TRUE(title.hasMatch());
    EXPECT_FALSE(title.captured(1).trimmed().isEmpty());
    EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
  }
}

TEST(HelpPages, EveryLinkAndPictureIsFound) {
  const QDir folder(helpFolder());
  const QStringList pages = folder.entryList({QStringLiteral("*.htm")}, QDir::Files);
  ASSERT_GE(pages.size(), int(std::size(kPageNames)));
  const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
  QSet<QString> linkedPages;
  for (const QString& name : pages) {
    SCOPED_TRACE(name.toStdString());
    const QString page = readPage(folder.filePath(name));
    for (auto it = reference.globalMatch(page); it.hasNext();) {
      const QUrl target(it.next().captured(1));
      ASSERT_TRUE(target.isValid()) << target.toString().toStdString();
      if (!target.scheme().isEmpty()) {
        EXPECT_TRUE(target.scheme() == QLatin1String("https") || target.scheme() == QLatin1String("http"))
            << target.toString().toStdString();
        continue;
      }
      // "#part" is a place on the same page, "page.htm#part" one on another.
      const QString file = target.path().isEmpty() ? name : target.path();
      EXPECT_FALSE(file.isEmpty());
      EXPECT_TRUE(QFileInfo(folder.filePath(file)).isFile()) << file.toStdString();
      if (target.hasFragment()) {
        const QString id = QStringLiteral("id=\"%1\"").arg(target.fragment());
        EXPECT_TRUE(readPage(folder.filePath(file)).contains(id)) << target.toString().toStdString();
      }
      if (file.endsWith(QLatin1String(".htm")) && file != name) linkedPages.insert(file);
    }
  }
  // Every page can be reached from the others.
  for (const QString& name : pages) EXPECT_TRUE(linkedPages.contains(name)) << name.toStdString();
}

// Every picture a page shows is a readable image, never drawn wider than it
// was taken (a stretched screenshot is blurred) and small enough to ship;
// every picture of the folder is shown by some page.
TEST(HelpPages, EveryPictureIsShownReadableAndSmall) {
  const QDir folder(helpFolder());
  const QRegularExpression image(QStringLiteral("<img\\s[^>]*>"));
  const QRegularExpression source(QStringLiteral("src=\"([^\"]+)\""));
  const QRegularExpression width(QStringLiteral("width=\"(\\d+)\""));
  QSet<QString> shown;
  for (const QString& name : folder.entryList({QStringLiteral("*.htm")}, QDir::Files)) {
    const QString page = readPage(folder.filePath(name));
    for (auto it = image.globalMatch(page); it.hasNext();) {
      const QString tag = it.next().captured(0);
      SCOPED_TRACE(name.toStdString() + " " + tag.toStdString());
      const QString file = source.match(tag).captured(1);
      ASSERT_FALSE(file.isEmpty());
      shown.insert(QDir::cleanPath(file));
      const QImage picture(folder.filePath(file));
      ASSERT_FALSE(picture.isNull());
      EXPECT_LE(QFileInfo(folder.filePath(file)).size(), 120 * 1024);
      const QRegularExpressionMatch drawn = width.match(tag);
      if (drawn.hasMatch()) {
        EXPECT_LE(drawn.captured(1).toInt(), picture.width());
      }
    }
  }
  QDirIterator pictures(helpFolder(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
  while (pictures.hasNext()) {
    const QString file = folder.relativeFilePath(pictures.next());
    EXPECT_TRUE(shown.contains(file)) << file.toStdString() << " is shown by no page";
  }
}

}  // namespace
