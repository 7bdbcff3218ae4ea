/*
 * Routes message boxes, yes/no questions, beeps, file and folder choosers and the opening of URLs
 * or files through one Interaction object. Ui() returns the one installed with SetUi, else a
 * desktop implementation built on Qt dialogs; the free helpers all call through Ui(), so
 * installing another object redirects every one of them. Modal dialogs go through runModal, which
 * a runner set by SetModalRunner takes over.
 */
#include "common/interaction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class DesktopInteraction final : public Interaction {
 public:
  void message(const QString& caption, const QString& text, MessageIcon icon) override {
    // Each box is parented to the window active at the moment of the call.
    QMessageBox box(toIcon(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }
  bool question(const QString& caption, const QString& text) override {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Yes is the default button; closing the box any way other than clicking Yes returns false.
    QPushButton* yes = box.addButton(QStringLiteral("예(&Y)"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("아니오(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
  }
  void beep() override { QApplication::beep(); }
  QString openFileName(const QString& caption, const QString& folder, const QString& filter) override {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
  }
  QString saveFileName(const QString& caption, const QString& suggested, const QString& filter) override {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
  }
  QString folderName(const QString& caption, const QString& folder) override {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
  }
  bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
  bool openFile(const QString& path) override {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }

 private:
  static QMessageBox::Icon toIcon(MessageIcon icon) {
    switch (icon) {
      case MessageIcon::Information: return QMessageBox::Information;
      case MessageIcon::Warning: return QMessageBox::Warning;
      case MessageIcon::Error: return QMessageBox::Critical;
      case MessageIcon::None: break;
    }
    // None, and any value outside the enum, maps to no icon.
    return QMessageBox::NoIcon;
  }
};

Interaction*& current() {
  // Starts empty, so Ui() falls back to the desktop implementation until SetUi installs an object;
  // SetUi(nullptr) returns to it.
  static Interaction* ui = nullptr;
  return ui;
}

ModalRunner& modalRunner() {
  static ModalRunner runner;
  return runner;
}

}  // namespace

Interaction& Ui() {
  static DesktopInteraction desktop;
  return current() ? *current() : desktop;
}

// Only the pointer is kept, so the object must outlive every call made while it is installed.
void SetUi(Interaction* ui) { current() = ui; }

void ShowInfo(const QString& text) { Ui().message(kInfoCaption, text, MessageIcon::Information); }

void ShowMessage(const QString& caption, const QString& text, MessageIcon icon) {
  Ui().message(caption, text, icon);
}

bool AskYesNo(const QString& text) { return Ui().question(kQuestionCaption, text); }

bool AskYesNo(const QString& caption, const QString& text) { return Ui().question(caption, text); }

void Beep() { Ui().beep(); }

int runModal(QDialog* dialog) {
  // Without a runner the dialog runs its own event loop through exec().
  if (modalRunner()) return modalRunner()(dialog);
  return dialog->exec();
}

void SetModalRunner(ModalRunner runner) { modalRunner() = std::move(runner); }
