/*
 * Hosts a single options page (TetcPage) in a titled child window. Shared helpers build what such
 * pages are made of. setPage is called once, before showing. It installs the page in a stacked
 * widget, colours the title, hooks Return/Enter on the page's enterChain to step focus along it,
 * and routes the page's closeRequested to reject. Show calls FormShow once, F1 opens the page's
 * help, and the close button rejects. The free helpers create named widgets, OK/Cancel rows wired
 * to closeRequested, CP949 checks of remembered text, settings writes, offset edits and positions
 * centred on an owner.
 */
#include "printing/etc_untf.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "common/cp949.h"
#include "common/settings.h"
#include "widgets/byte_limit.h"
#include "widgets/digits_only.h"
#include "widgets/interaction.h"
#include "widgets/web_help.h"

TetcPage::TetcPage(const QString& name, QWidget* parent) : QWidget(parent), pageName_(name) { setObjectName(name); }

namespace {

// The print and file pages (sht3 … sht9) write their title in light yellow.
bool LightYellowTitle(const QString& pageName) {
  // "sht3" gives 3 and is light yellow; "sht1" gives 1 and a non-numeric tail fails toInt, so both
  // stay white.
  if (!pageName.startsWith(QStringLiteral("sht"))) return false;
  bool ok = false;
  const int n = pageName.mid(3).toInt(&ok);
  return ok && n >= 3;
}

// The owner's frame, or the primary screen's available area when there is no owner, or an empty
// rect when there is no screen either.
QRect AnchorFrame(const QWidget* w) {
  if (w) return w->frameGeometry();
  if (QGuiApplication::primaryScreen()) return QGuiApplication::primaryScreen()->availableGeometry();
  return QRect();
}

}  // namespace

TetcUntf::TetcUntf(QWidget* parent) : TChildWindow(parent) {
  setObjectName(QStringLiteral("TetcUntf"));
  auto* layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  nPage_ = new QStackedWidget(body());
  nPage_->setObjectName(QStringLiteral("nPage"));
  nPage_->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(nPage_);

  // F1 through a hidden popup item, so it works wherever the focus is.
  help1_ = new QAction(QStringLiteral("도움말(Help)"), this);
  help1_->setObjectName(QStringLiteral("Help1"));
  help1_->setShortcut(Qt::Key_F1);
  help1_->setShortcutContext(Qt::WindowShortcut);
  connect(help1_, &QAction::triggered, this, &TetcUntf::Help1Click);
  addAction(help1_);

  // Connections from the base window's close button to this window are dropped, so clicking it
  // ends the dialog only through mExit0Click.
  disconnect(closeButton(), nullptr, this, nullptr);
  connect(closeButton(), &QToolButton::clicked, this, &TetcUntf::mExit0Click);
  setTopTitle(QString());
}

void TetcUntf::setPage(TetcPage* page) {
  // One page per window; a second call would stack a page the filter and title know nothing of.
  Q_ASSERT(!page_);
  page_ = page;
  // Adding it to the stacked widget makes the page a child of this window, destroyed with it.
  nPage_->addWidget(page);
  nPage_->setCurrentWidget(page);
  const QString textColour =
      LightYellowTitle(page->pageName()) ? QStringLiteral("rgb(255,255,128)") : QStringLiteral("white");
  TopTitle()->setStyleSheet(
      QStringLiteral("QLabel { background: rgb(0,107,159); color: %1; font-weight: bold; }").arg(textColour));
  // Each widget in the enter chain gets this window as event filter, so eventFilter can move focus
  // on Return.
  for (QWidget* w : page->enterChain()) w->installEventFilter(this);
  connect(page, &TetcPage::closeRequested, this, &TetcUntf::mExit0Click);
}

void TetcUntf::mExit0Click() { reject(); }

void TetcUntf::Help1Click() {
  if (!page_) return;
  const QString help = page_->helpPage();
  if (!help.isEmpty()) ShowContextHelp(help);
}

void TetcUntf::showEvent(QShowEvent* event) {
  TChildWindow::showEvent(event);
  // FormShow runs on the first show only, and only once a page is set; later shows keep the page's
  // state.
  if (shown_ || !page_) return;
  shown_ = true;
  page_->FormShow();
  nPage_->setFocus();
}

void TetcUntf::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  // Keeps the close button 24 px from the right edge after each resize and above the title drawn
  // beside it.
  closeButton()->move(width() - 24, closeButton()->y());
  closeButton()->raise();
}

bool TetcUntf::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && page_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      const QList<QWidget*> chain = page_->enterChain();
      // A watched widget not found in the chain passes the key on unchanged.
      const int at = chain.indexOf(qobject_cast<QWidget*>(watched));
      if (at >= 0) {
        // The last entry hands focus to the stacked widget; the key is consumed either way so no
        // default button fires.
        if (at + 1 < chain.size())
          chain[at + 1]->setFocus(Qt::TabFocusReason);
        else
          nPage_->setFocus(Qt::TabFocusReason);
        return true;
      }
    }
  }
  return TChildWindow::eventFilter(watched, event);
}

int RunPageDialog(QWidget* owner, TetcPage* page, int left, int top, int width, int height, const QString& title) {
  // Owned here so the window and its page are deleted when the modal run returns.
  auto dialog = std::make_unique<TetcUntf>(owner);
  dialog->setPage(page);
  dialog->placeAt(left, top, width, height);
  dialog->setTopTitle(title);
  return runModal(dialog.get());
}

QLineEdit* NamedEdit(QWidget* parent, const char* name, int bytes, const QString& mask) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  if (!mask.isEmpty()) e->setInputMask(mask);
  // A positive byte count limits the edit through ByteLimitValidator; zero or less leaves it
  // unlimited.
  if (bytes > 0) e->setValidator(new ByteLimitValidator(bytes, e));
  return e;
}

QCheckBox* NamedCheck(QWidget* parent, const char* name, const QString& text) {
  auto* c = new QCheckBox(text, parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

QRadioButton* NamedRadio(QWidget* parent, const char* name, const QString& text) {
  auto* r = new QRadioButton(text, parent);
  r->setObjectName(QString::fromLatin1(name));
  return r;
}

QComboBox* AddPrinterRow(QWidget* page, QGridLayout* grid, const QString& caption, const char* name, int span) {
  auto* combo = new QComboBox(page);
  combo->setObjectName(QString::fromLatin1(name));
  grid->addWidget(new QLabel(caption, page), 0, 0);
  grid->addWidget(combo, 0, 1, 1, span);
  return combo;
}

std::pair<QPushButton*, QPushButton*> OkCancelButtons(TetcPage* page, const char* okName, const char* cancelName) {
  auto* ok = new QPushButton(QStringLiteral("확인"), page);
  ok->setObjectName(QString::fromLatin1(okName));
  auto* cancel = new QPushButton(QStringLiteral("취소"), page);
  cancel->setObjectName(QString::fromLatin1(cancelName));
  // Cancel only emits closeRequested, which setPage routes to reject; OK is left for the caller to
  // connect.
  QObject::connect(cancel, &QPushButton::clicked, page, &TetcPage::closeRequested);
  return {ok, cancel};
}

void AddButtonRow(QGridLayout* grid, int row, int columns, std::pair<QPushButton*, QPushButton*> buttons) {
  auto* layout = new QHBoxLayout;
  layout->addStretch(1);
  layout->addWidget(buttons.first);
  layout->addWidget(buttons.second);
  grid->addLayout(layout, row, 0, 1, columns);
}

std::pair<QPushButton*, QPushButton*> AddOkCancelRow(TetcPage* page, QGridLayout* grid, int row, int columns,
                                                     const char* okName, const char* cancelName) {
  const auto buttons = OkCancelButtons(page, okName, cancelName);
  AddButtonRow(grid, row, columns, buttons);
  return buttons;
}

bool AcceptRemembered(const QList<RememberedField>& fields) {
  QList<cp949::FieldText> texts;
  for (const RememberedField& f : fields) texts.append({f.caption, f.edit->text()});
  // An empty refusal means every field's text passes; otherwise it holds the message shown to the
  // person.
  const QString refusal = cp949::Refusal(texts);
  if (refusal.isEmpty()) return true;
  ShowMessage(kInfoCaption, refusal, MessageIcon::Warning);
  // Focus goes to the first field whose text cp949::CanHold rejects, so the person sees what to
  // change.
  for (const RememberedField& f : fields) {
    if (!cp949::CanHold(f.edit->text())) {
      f.edit->setFocus();
      break;
    }
  }
  return false;
}

void WritePageSettings(const std::function<void(IniDocument&)>& write) {
  // Opens the settings file, lets the caller set keys, then saves; a save failure is shown but not
  // returned.
  IniDocument ini(kSettingsFile);
  write(ini);
  if (QString error; !ini.save(&error)) ShowMessage(kInfoCaption, error, MessageIcon::Warning);
}

QLineEdit* OffsetEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(3);
  e->setFixedWidth(40);
  e->setAlignment(Qt::AlignRight);
  // At most three characters with an optional leading minus, so "-99" and "999" are the extremes.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,3}")), e));
  MakeDigitsOnly(e);
  return e;
}

// Empty text gives 0 through toInt.
int OffsetOf(const QLineEdit* edit) { return edit->text().trimmed().toInt(); }

int CentredLeft(const QWidget* w, int width) {
  const QRect r = AnchorFrame(w);
  // Owner frame at left 100 and 801 wide with a 400-wide dialog: diff 401, half 200, left 300. A
  // dialog wider than the frame gives a negative diff and sits left of the frame.
  const int diff = r.width() - width;
  return r.left() + diff / 2;  // C++ division truncates toward zero
}

// Top edge of the owner's frame, or of the screen area when there is no owner.
int TopOf(const QWidget* w) { return AnchorFrame(w).top(); }
