// AboutLog: the about box. Entry AboutBox(home page address) shows the
// program's name, version and the maker's home page modally.

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

extern "C" Q_DECL_EXPORT void AboutBox(const char* homePage) {
  // A null address becomes an empty string, so the link label is still built, just with an empty
  // link.
  const QString home = QString::fromUtf8(homePage ? homePage : "");
  // The box is parented to whichever window is active, and exec below blocks input to it until the
  // box closes.
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QString::fromUtf8("AboutLog"));
  dialog.setWindowTitle(QString::fromUtf8("세금계산서정보"));
  dialog.setFont(QFont(QString::fromUtf8("굴림"), 9));
  QPalette p = dialog.palette();
  p.setColor(QPalette::Window, QColor(217, 215, 204));
  dialog.setPalette(p);

  auto* title = new QLabel(QString::fromUtf8("세금계산서＆거래명세서발행"), &dialog);
  QFont big(QString::fromUtf8("굴림"), 14);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(QString::fromUtf8("Norvane Ver8.0"), &dialog);
  version->setAlignment(Qt::AlignCenter);
  auto* line = new QFrame(&dialog);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* text = new QLabel(QString::fromUtf8("세금계산서, 계산서, 거래명세서, 간이영수증과 견적서를\n"
                                            "작성하고 보관하며 인쇄합니다."),
                          &dialog);
  text->setAlignment(Qt::AlignCenter);
  // The address is HTML-escaped before it goes into both the href and the visible text, so an & or
  // a quote cannot break the markup. A click opens it with the desktop's handler.
  auto* link = new QLabel(QString::fromUtf8("<a href=\"%1\">%1</a>").arg(home.toHtmlEscaped()), &dialog);
  link->setObjectName(QString::fromUtf8("HomePage"));
  link->setAlignment(Qt::AlignCenter);
  link->setOpenExternalLinks(true);
  auto* ok = new QPushButton(QString::fromUtf8("확인"), &dialog);
  ok->setObjectName(QString::fromUtf8("OkBtn"));
  // As the default button it takes Enter, so Enter closes the box.
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

  auto* box = new QVBoxLayout(&dialog);
  box->setContentsMargins(24, 20, 24, 16);
  box->setSpacing(10);
  box->addWidget(title);
  box->addWidget(version);
  box->addWidget(line);
  box->addWidget(text);
  box->addWidget(link);
  box->addWidget(ok, 0, Qt::AlignHCenter);
  // The box is fixed at the layout's preferred size, widened to at least 360 pixels; the height
  // stays as the layout needs.
  dialog.setFixedSize(dialog.sizeHint().expandedTo(QSize(360, 0)));
  // exec returns when OK is pressed or the box is closed. The child widgets are owned by the
  // dialog on the stack and go with it.
  dialog.exec();
}
