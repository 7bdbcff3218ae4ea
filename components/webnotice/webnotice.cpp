// webnotice: the help-page component. Entry webnote(top, left, height, width,
// address) shows the page in the desktop's web browser; the position and size
// are where the caller would like the page to appear (the browser decides).
// When no browser can be started the person is told the address instead.

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

extern "C" Q_DECL_EXPORT void webnote(int top, int left, int height, int width, const char* address) {
  const QUrl url(QString::fromUtf8(address));
  if (url.isValid() && QDesktopServices::openUrl(url)) return;
  QMessageBox box(QMessageBox::Information, QString::fromUtf8("도움말"),
                  QString::fromUtf8("웹 브라우저를 열 수 없습니다.\n\n") + url.toString(), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}
