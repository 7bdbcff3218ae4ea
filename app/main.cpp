#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
  QLabel label(QStringLiteral("Vistrel"));
  label.show();
  return app.exec();
}
