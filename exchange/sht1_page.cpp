/*
 * Builds the two tabs of the 작업환경설정 page and handles their buttons. The Firebird SQL tab loads the
 * stored FirebirdClose flag and database location into a check box, three radio buttons and three
 * boxes. Its 확인 checks a server location, writes both settings, saves the settings file and says
 * so when the location read back differs from the one before. The 자료초기화 tab collects four check
 * boxes and, with more than one supplier, the chosen supplier's code, then runs InitialiseData
 * after two questions. FormShow fills the supplier list before the stored settings, and each
 * change of tab reloads those settings or clears the boxes.
 */
#include "exchange/sht1_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/settings_keys.h"
#include "exchange/data_initialisation.h"
#include "store/data_module.h"
#include "store/database_location.h"
#include "store/session.h"
#include "widgets/digits_only.h"
#include "widgets/input_method.h"
#include "widgets/interaction.h"
#include "widgets/splash.h"
#include "widgets/wait_cursor.h"

// The first question of sOk3Click; answering no clears the checked boxes through sVoide3Click, and
// the window stays open.
const QString kInitialiseFirstQuestion = QStringLiteral("작업내용을 확인하시기바랍니다.") + QStringLiteral("\n\n") +
                                         QStringLiteral("원하시는 작업이 맞습니까??");
// The second question; answering no returns with the boxes still checked, so 확인 can be pressed
// again at once.
const QString kInitialiseSecondQuestion =
    QStringLiteral(" 한 번 더 확인 하시기 바랍니다. 선택하신 모든 자료를 삭제합니다.") + QStringLiteral("\n\n") +
    QStringLiteral(" 하시고자 하는 작업이 정확하게 맞습니까??");
// Each line becomes its own label, in this order, above the FiClose box.
const QStringList kFirebirdTabLines = {
    QStringLiteral("Firebird SQL은 세금계산서 프로그램 데이터베이스 운용을 위해"),
    QStringLiteral("반드시 필요한 유틸리티입니다. 위치가 이 컴퓨터의 Firebird 서버이면"),
    QStringLiteral("세금계산서 프로그램은 실행 시에 서버가 실행되어 있지 않을 때 자동"),
    QStringLiteral("으로 실행합니다. 이 컴퓨터는 내장 엔진이나 실행 중인 서버를 씁니다."),
};
// Shown only when the location read back from the saved settings differs from the one read before
// the write.
const QString kLocationAtNextStartText =
    QStringLiteral("데이타베이스 위치를 바꾸었습니다.") + QStringLiteral("\n\n") +
    QStringLiteral("프로그램을 다시 시작하면 바뀐 위치의 데이타베이스를 사용합니다.");

namespace {

// Every button of the page is 84 x 26. With autoDefault off, a button does not become the dialog's
// default button when it gets focus.
QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFixedSize(84, 26);
  b->setAutoDefault(false);
  return b;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// 확인 and 취소 at the bottom right of a tab.
QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace

// The tab widgets are created without a parent; addTab gives them one. Firebird SQL is added
// first, so it is the tab shown on opening.
Sht1Page::Sht1Page(Session& session, QWidget* parent) : TetcPage(QStringLiteral("sht1"), parent), session_(session) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  sPage = new QTabWidget(this);
  sPage->setObjectName(QStringLiteral("sPage"));
  sPage->setDocumentMode(true);  // flat buttons over the pages
  layout->addWidget(sPage);

  // ---- Firebird SQL
  sTabSheet2 = new QWidget;
  sTabSheet2->setObjectName(QStringLiteral("sTabSheet2"));
  auto* server = new QVBoxLayout(sTabSheet2);
  server->setContentsMargins(12, 10, 12, 6);
  server->setSpacing(2);
  // One label per entry of kFirebirdTabLines.
  for (const QString& line : kFirebirdTabLines) server->addWidget(new QLabel(line, sTabSheet2));
  server->addSpacing(6);
  FiClose = NamedCheck(sTabSheet2, "FiClose", QStringLiteral("프로그램 종료시 Firebird SQL을 함께 종료합니다."));
  server->addWidget(FiClose);
  server->addSpacing(4);

  auto* where = new QGroupBox(QStringLiteral("데이타베이스 위치 (프로그램을 다시 시작하면 적용됩니다)"), sTabSheet2);
  where->setObjectName(QStringLiteral("DbWhere"));
  auto* grid = new QGridLayout(where);
  grid->setContentsMargins(8, 4, 8, 6);
  grid->setVerticalSpacing(3);
  DbLocal = new QRadioButton(QStringLiteral("이 컴퓨터 (프로그램 폴더의 DbData/vistrel.gdb)"), where);
  DbLocal->setObjectName(QStringLiteral("DbLocal"));
  DbLocalServer = new QRadioButton(QStringLiteral("이 컴퓨터의 Firebird 서버 (같은 파일, 서버를 실행합니다)"), where);
  DbLocalServer->setObjectName(QStringLiteral("DbLocalServer"));
  DbServer = new QRadioButton(QStringLiteral("사무실 서버"), where);
  DbServer->setObjectName(QStringLiteral("DbServer"));
  DbHostEdt = Edit(where, "DbHostEdt");
  DbHostEdt->setPlaceholderText(QStringLiteral("서버 이름 또는 IP 주소"));
  DbPortEdt = Edit(where, "DbPortEdt");
  DbPortEdt->setPlaceholderText(QStringLiteral("3050"));
  DbPortEdt->setMaxLength(5);
  DbPortEdt->setFixedWidth(52);
  // Allows zero to five digits, so an empty box passes, and so does 99999.
  DbPortEdt->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), DbPortEdt));
  MakeDigitsOnly(DbPortEdt);
  DbPathEdt = Edit(where, "DbPathEdt");
  MakeLatinBox(DbHostEdt, LatinText::Address);
  MakeLatinBox(DbPathEdt, LatinText::FileName);
  DbPathEdt->setPlaceholderText(QStringLiteral("서버에 있는 데이타베이스 파일 경로"));
  // Both local radios span all four columns. Row 2 holds the server radio, the host, the port
  // label and the port, and row 3 holds the path across columns 1 to 3. Stretching column 1 gives
  // the spare width to the host and path boxes.
  grid->addWidget(DbLocal, 0, 0, 1, 4);
  grid->addWidget(DbLocalServer, 1, 0, 1, 4);
  grid->addWidget(DbServer, 2, 0);
  grid->addWidget(DbHostEdt, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("포트"), where), 2, 2);
  grid->addWidget(DbPortEdt, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("파일경로"), where), 3, 0, Qt::AlignRight);
  grid->addWidget(DbPathEdt, 3, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  server->addWidget(where);
  server->addStretch(1);
  sOk1 = Button(sTabSheet2, "sOk1", QStringLiteral("확인"));
  sVoide1 = Button(sTabSheet2, "sVoide1", QStringLiteral("취소"));
  server->addLayout(ButtonRow(sOk1, sVoide1));
  sPage->addTab(sTabSheet2, QStringLiteral("Firebird SQL"));

  // ---- 자료초기화
  sTabSheet4 = new QWidget;
  sTabSheet4->setObjectName(QStringLiteral("sTabSheet4"));
  auto* init = new QVBoxLayout(sTabSheet4);
  init->setContentsMargins(12, 10, 12, 6);
  init->setSpacing(4);
  init->addWidget(new QLabel(QStringLiteral("※ 초기화할 자료를 선택하세요."), sTabSheet4));
  auto* boxes = new QGridLayout;
  boxes->setContentsMargins(16, 4, 0, 4);
  Check0 = NamedCheck(sTabSheet4, "Check0", QStringLiteral("작업자료전체"));
  Check1 = NamedCheck(sTabSheet4, "Check1", QStringLiteral("거래업체자료"));
  Check2 = NamedCheck(sTabSheet4, "Check2", QStringLiteral("거래명세서자료"));
  Check3 = NamedCheck(sTabSheet4, "Check3", QStringLiteral("세금계산서자료"));
  boxes->addWidget(Check0, 0, 0);
  boxes->addWidget(Check1, 0, 1);
  boxes->addWidget(Check2, 1, 0);
  boxes->addWidget(Check3, 1, 1);
  init->addLayout(boxes);
  auto* supplier = new QHBoxLayout;
  ShoLabe = new QLabel(QStringLiteral("■ 초기화 할 자료 업체명 선택"), sTabSheet4);
  ShoLabe->setObjectName(QStringLiteral("ShoLabe"));
  slectSanoHo = new QComboBox(sTabSheet4);
  slectSanoHo->setObjectName(QStringLiteral("slectSanoHo"));
  slectSanoHo->setMinimumWidth(200);
  supplier->addWidget(ShoLabe);
  supplier->addWidget(slectSanoHo, 1);
  init->addLayout(supplier);
  init->addSpacing(8);
  init->addWidget(
      new QLabel(QStringLiteral("자료 초기화는 자료의 일부 또는 전체를 삭제하는 작업입니다.  "), sTabSheet4));
  init->addWidget(
      new QLabel(QStringLiteral("한 번 초기화한 자료는 백업파일이 없는 한  되살 릴 수 없습니다."), sTabSheet4));
  init->addStretch(1);
  sOk3 = Button(sTabSheet4, "sOk3", QStringLiteral("확인"));
  sVoide3 = Button(sTabSheet4, "sVoide3", QStringLiteral("취소"));
  init->addLayout(ButtonRow(sOk3, sVoide3));
  sPage->addTab(sTabSheet4, QStringLiteral("자료초기화"));

  // The supplier row stays hidden until FormShow finds more than one supplier. 확인 stays off until
  // Check0Click sees a checked box.
  ShoLabe->hide();
  slectSanoHo->hide();
  sOk3->setEnabled(false);

  connect(sPage, &QTabWidget::currentChanged, this, &Sht1Page::sPageChange);
  connect(sOk1, &QPushButton::clicked, this, &Sht1Page::sOk1Click);
  connect(sVoide1, &QPushButton::clicked, this, &TetcPage::closeRequested);
  // The toggle of every box, not only Check0, re-runs Check0Click.
  for (QCheckBox* c : {Check0, Check1, Check2, Check3}) connect(c, &QCheckBox::toggled, this, &Sht1Page::Check0Click);
  connect(slectSanoHo, &QComboBox::currentIndexChanged, this, &Sht1Page::slectSanoHoChange);
  connect(sOk3, &QPushButton::clicked, this, &Sht1Page::sOk3Click);
  connect(sVoide3, &QPushButton::clicked, this, &Sht1Page::sVoide3Click);
  // A toggle fires for the radio turned off as well as the one turned on, so DbServerClick runs
  // for both. The host text is also watched, because whether FiClose applies depends on the host.
  for (QRadioButton* r : {DbLocal, DbLocalServer, DbServer})
    connect(r, &QRadioButton::toggled, this, &Sht1Page::DbServerClick);
  connect(DbHostEdt, &QLineEdit::textChanged, this, &Sht1Page::DbServerClick);
}

QString Sht1Page::helpPage() const {
  return sPage->currentWidget() == sTabSheet4 ? QStringLiteral("dutycfg03.htm") : QStringLiteral("dutycfg01.htm");
}

// Supplier names are read only while the module is connected. A DbError is reported and leaves the
// list empty, so the page then acts as with one supplier and deletes from all of them. The signal
// blocker stops clear, addItem and setCurrentIndex from calling slectSanoHoChange, so target_ is
// set here directly to the first supplier's code.
void Sht1Page::FormShow() {
  QList<SupplierName> suppliers;
  try {
    if (session_.module().isConnected()) suppliers = ReadSupplierNames(session_.books());
  } catch (const DbError& e) {
    ReportDatabaseError(e.message());
  }
  severalSuppliers_ = suppliers.size() > 1;
  ShoLabe->setVisible(severalSuppliers_);
  slectSanoHo->setVisible(severalSuppliers_);
  if (severalSuppliers_) {
    QSignalBlocker quiet(slectSanoHo);
    slectSanoHo->clear();
    for (const SupplierName& s : suppliers) slectSanoHo->addItem(s.sangho, s.hcd);
    slectSanoHo->setCurrentIndex(0);
    target_ = suppliers.first().hcd;
  }
  showStoredSettings();
}

// Reads the settings file afresh on each call. The stored location picks the radio: onServer wins
// over localServer, and DbLocal is chosen when neither is set.
void Sht1Page::showStoredSettings() {
  const IniDocument settings(kSettingsFile);
  FiClose->setChecked(cfg::Read(settings, cfg::FirebirdClose));
  const DatabaseLocation location = ReadDatabaseLocation(settings);
  (location.onServer ? DbServer : location.localServer ? DbLocalServer : DbLocal)->setChecked(true);
  // What was typed for a server stays in the boxes, also while this machine
  // is chosen.
  DbHostEdt->setText(cfg::Read(settings, cfg::DbHost));
  // A stored port of 0 or less shows as an empty box, which leaves the 3050 placeholder visible.
  const int port = cfg::Read(settings, cfg::DbPort);
  DbPortEdt->setText(port > 0 ? QString::number(port) : QString());
  DbPathEdt->setText(cfg::Read(settings, cfg::DbPath));
  // Called directly because setChecked on a radio that is already checked, or setText with the
  // same text, emits nothing. Without this call, the enabled states could lag behind the loaded
  // values.
  DbServerClick();
}

// Coming back to the Firebird tab throws away unsaved edits by reloading them. Leaving it clears
// the four boxes and disables the delete button.
void Sht1Page::sPageChange(int index) {
  if (sPage->widget(index) == sTabSheet2) {
    showStoredSettings();
  } else {
    for (QCheckBox* c : {Check0, Check1, Check2, Check3}) c->setChecked(false);
    sOk3->setEnabled(false);
  }
}

void Sht1Page::DbServerClick() {
  const bool on = DbServer->isChecked();
  for (QWidget* w :
       {static_cast<QWidget*>(DbHostEdt), static_cast<QWidget*>(DbPortEdt), static_cast<QWidget*>(DbPathEdt)})
    w->setEnabled(on);
  // The program stops at exit only a server it is in charge of: this
  // machine's server, chosen as such or named as the office server.
  DatabaseLocation chosen;
  // This location is built only to ask startsLocalServer whether FiClose applies.
  chosen.onServer = on;
  chosen.localServer = DbLocalServer->isChecked();
  chosen.host = DbHostEdt->text().trimmed();
  FiClose->setEnabled(chosen.startsLocalServer());
}

// The location is read before anything is written, so it can be compared after the save. On a
// server choice, ServerLocationRefusal fills location or returns the message shown. After a
// refusal, nothing is written and the window stays open.
void Sht1Page::sOk1Click() {
  IniDocument settings(kSettingsFile);
  const DatabaseLocation before = ReadDatabaseLocation(settings);
  DatabaseLocation location;
  if (DbServer->isChecked()) {
    const QString refusal = ServerLocationRefusal(DbHostEdt->text(), DbPortEdt->text(), DbPathEdt->text(), &location);
    if (!refusal.isEmpty()) {
      ShowInfo(refusal);
      return;
    }
  } else {
    location.localServer = DbLocalServer->isChecked();
    // The server's boxes are kept for a later change back.
    location.host = DbHostEdt->text().trimmed();
    location.port = DbPortEdt->text().trimmed().toInt();
    location.path = DbPathEdt->text().trimmed();
  }
  QString error;
  // The || stops at the first failed write, so the location is not written when FirebirdClose
  // fails. In either case the file is not saved.
  if (!cfg::Write(settings, cfg::FirebirdClose, FiClose->isChecked()) || !WriteDatabaseLocation(settings, location)) {
    ShowMessage(QStringLiteral("알림"),
                QStringLiteral("설정에 쓸 수 없는 글자가 있습니다.") + QStringLiteral("\n\n") +
                    QStringLiteral("서버 주소와 파일경로를 확인하시기 바랍니다."),
                MessageIcon::Warning);
    return;
  }
  // A failed save shows its error and keeps the window open.
  if (!settings.save(&error)) {
    ShowMessage(QStringLiteral("알림"), error, MessageIcon::Warning);
    return;
  }
  Beep();
  // The comparison uses the location read back from the written document, which is what the next
  // start will read.
  if (ReadDatabaseLocation(settings) != before) ShowInfo(kLocationAtNextStartText);
  emit closeRequested();
}

// The delete button is on while at least one of the four boxes is checked.
void Sht1Page::Check0Click() {
  sOk3->setEnabled(Check0->isChecked() || Check1->isChecked() || Check2->isChecked() || Check3->isChecked());
}

void Sht1Page::slectSanoHoChange(int index) {
  // An index of -1, for an empty combo, leaves target_ as it was. The item data is the supplier's
  // HCD added in FormShow.
  if (index >= 0) target_ = slectSanoHo->itemData(index).toInt();
}

void Sht1Page::sOk3Click() {
  Beep();
  if (!AskYesNo(kInitialiseFirstQuestion)) {
    sVoide3Click();
    return;
  }
  Beep();
  if (!AskYesNo(kInitialiseSecondQuestion)) return;
  // Only with several suppliers is the deletion restricted to the chosen one.
  const std::optional<int> target = severalSuppliers_ ? target_ : std::nullopt;
  InitialisationChoice choice;
  choice.allWorkData = Check0->isChecked();
  choice.partners = Check1->isChecked();
  choice.statements = Check2->isChecked();
  choice.taxInvoices = Check3->isChecked();
  ShowMessageStrip(QColor(0, 107, 159), QStringLiteral("자료를 삭제 중입니다. 잠시만..."));
  // The message strip stays up while InitialiseData runs. It is closed before Reported shows the
  // outcome.
  const WriteResult done = Waiting(InitialiseData, choice, target);
  CloseSplash();
  Reported(done);
  // At least one box was checked to reach this point, so this clears the boxes and keeps the
  // window open.
  sVoide3Click();
}

// Clears the boxes if any is checked, otherwise asks to close. Focus then returns to the page.
void Sht1Page::sVoide3Click() {
  const bool any = Check0->isChecked() || Check1->isChecked() || Check2->isChecked() || Check3->isChecked();
  if (any) {
    for (QCheckBox* c : {Check0, Check1, Check2, Check3}) c->setChecked(false);
  } else {
    emit closeRequested();
  }
  setFocus();
}

void OpenWorkSettingsWindow(Session& session, QWidget* mainWindow) {
  TetcUntf dialog(mainWindow);
  dialog.setPage(new Sht1Page(session));
  // Without a main window the rect is empty, with its left and top at 0, so the window is placed
  // at 15, 55.
  const QRect main = mainWindow ? mainWindow->frameGeometry() : QRect();
  dialog.placeAt(main.left() + 15, main.top() + 55, 460, 337);
  dialog.setTopTitle(QStringLiteral("     작업환경설정"));
  runModal(&dialog);
}

void ConnectWorkSettingsWindow(Session& session, QWidget* mainWindow, QAction* dtypaper) {
  // The QPointer turns a destroyed main window into null. session is captured by reference, so it
  // must outlive the connection. Without an action, nothing is connected.
  QPointer<QWidget> main(mainWindow);
  if (dtypaper)
    QObject::connect(dtypaper, &QAction::triggered, mainWindow,
                     [&session, main] { OpenWorkSettingsWindow(session, main); });
}
