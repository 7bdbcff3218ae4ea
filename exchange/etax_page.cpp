/*
 * Builds and runs the e-tax selection page: the list of the current supplier's invoices for a
 * typed period, each of which a double-click marks or unmarks, with the marked totals in the
 * footer. The page owns a dataset whose SQL comes from EtaxSelectionSql. Calculated fields add the
 * row number, cost plus tax, and the mark's sign, and a colour model tints the marked rows.
 * FormShow fills the supplier name and today's dates and runs the query; every query and every
 * toggle ends in Recount. OpenEtaxSelection puts the page into TbasUntf, calls FormShow before the
 * modal run and FormClose after it.
 */
#include "exchange/etax_page.h"

#include <QColor>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/format.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "exchange/etax_selection.h"
#include "exchange/sht9_page.h"
#include "registers/bas_untf.h"
#include "registers/grid_binding.h"
#include "registers/ledger_page.h"
#include "registers/list_workbooks.h"
#include "registers/summary_page.h"
#include "store/data_module.h"
#include "store/session.h"
#include "widgets/hints.h"
#include "widgets/interaction.h"
#include "widgets/wait_cursor.h"

namespace {

// The slot the page takes in TbasUntf; OpenEtaxSelection passes this same value to both
// setPageWidget and setPage, so the two calls must agree.
constexpr int kEtaxPage = 3;
const QString kFcd = QStringLiteral("FCD");
const QString kEtax = QStringLiteral("ETAX");
const QString kDateMask = QStringLiteral("0000.00.00;_");
const QString kDateFormatText = QStringLiteral("날짜입력 형식이 틀렸습니다. 예)2000.05.27");
const QString kMoneyFormat = QStringLiteral("#,###,###,###");

QLabel* Named(QLabel* l, const char* name) {
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QLineEdit* DateField(QWidget* parent, const char* name, const QString& hint) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setInputMask(kDateMask);
  e->setToolTip(hint);
  // Wide enough for the sample date text, plus 12 pixels of room, in the field's own font.
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("2000.00.000")) + 12);
  return e;
}

// A date as typed; empty when nothing but the mask's dots is left.
QString TypedDate(const QLineEdit* field) {
  const QString text = field->text();
  // A field left as the mask shows it, e.g. "..", is empty once the dots and blanks are removed,
  // so an empty string is returned; "2024.05.01" is returned as typed.
  return RemoveBlanks(QString(text).remove(QLatin1Char('.'))).isEmpty() ? QString() : text;
}

// Size and format are optional: size 0 and no display format unless given.
FieldDef Calculated(const char* name, FieldType type, int size = 0, const QString& format = {}) {
  FieldDef f;
  f.name = QString::fromLatin1(name);
  f.type = type;
  f.size = size;
  f.kind = FieldKind::Calculated;
  f.displayFormat = format;
  return f;
}

}  // namespace

TEtaxPage::TEtaxPage(Session& session, QWidget* ledger, QWidget* parent)
    : QWidget(parent), session_(session), ledger_(ledger) {
  setObjectName(QStringLiteral("sht3"));

  list_ = new Dataset(QStringLiteral("qEtax"), &session.books(), this);
  list_->setDisplayFormat(QStringLiteral("COST"), kMoneyFormat);
  list_->setDisplayFormat(QStringLiteral("VAT"), kMoneyFormat);
  // "No" column: the row's position in the dataset.
  list_->addCalculatedField(Calculated("recono", FieldType::Integer), [](const DatasetRow& r) { return r.recNo(); });
  // Cost and tax each go through the money type before they are added, so the sum is money
  // arithmetic rather than a sum of doubles. Example: COST 1000 and VAT 100 give 1100.
  list_->addCalculatedField(Calculated("mSumMny", FieldType::Currency, 0, kMoneyFormat), [](const DatasetRow& r) {
    return MoneyToDouble(MoneyFromDouble(r.number(QStringLiteral("COST"))) +
                         MoneyFromDouble(r.number(QStringLiteral("VAT"))));
  });
  // The ⓔ column: the sign of the row's ETAX mark, as EtaxMarkSign renders it.
  list_->addCalculatedField(Calculated("mTax", FieldType::Text, 2),
                            [](const DatasetRow& r) { return EtaxMarkSign(EtaxMarkOf(r.value(kEtax))); });

  // Header: supplier, period, buttons.
  nSangho = Named(new QLabel(this), "nSangho");
  QFont bold = nSangho->font();
  bold.setBold(true);
  nSangho->setFont(bold);
  fAday = DateField(this, "fAday", QStringLiteral("검색 시작날짜를 입력합니다."));
  eAday = DateField(this, "eAday", QStringLiteral("검색 종료날짜를 입력합니다."));
  eAdayBtn = new QToolButton(this);
  eAdayBtn->setObjectName(QStringLiteral("eAdayBtn"));
  eAdayBtn->setArrowType(Qt::DownArrow);
  eAdayBtn->setFocusPolicy(Qt::NoFocus);
  eAdayBtn->setToolTip(QStringLiteral("검색"));
  Exclbtn = HintButton(this, "Exclbtn", QStringLiteral("파일생성"),
                       QStringLiteral("파일생성|전자세금계산서 업로드 엑셀파일을 만듭니다."));
  etaxBtn = HintButton(this, "etaxBtn", QStringLiteral("세로 홈페이지"),
                       QStringLiteral("세로 홈페이지|국세청 전자세금계산서 홈페이지를 엽니다."));
  ClsBtn3 = HintButton(this, "ClsBtn3", QStringLiteral("닫기"), QStringLiteral("닫기|작업을 마칩니다."));
  // Each button is at least 52 pixels wide, or its caption's width plus 16 when that is larger.
  for (QPushButton* b : {Exclbtn, etaxBtn, ClsBtn3})
    b->setFixedWidth(qMax(52, b->fontMetrics().horizontalAdvance(b->text()) + 16));

  auto* header = new QHBoxLayout;
  header->addWidget(new QLabel(QStringLiteral("제출업체:"), this));
  header->addWidget(nSangho);
  header->addSpacing(16);
  header->addWidget(new QLabel(QStringLiteral("구간:"), this));
  header->addWidget(fAday);
  header->addWidget(new QLabel(QStringLiteral("~"), this));
  header->addWidget(eAday);
  header->addWidget(eAdayBtn);
  header->addStretch(1);
  for (QPushButton* b : {Exclbtn, etaxBtn, ClsBtn3}) header->addWidget(b);

  // The marked count.
  auto* countPanel = new QFrame(this);
  countPanel->setObjectName(QStringLiteral("CntPnl"));
  countPanel->setFrameShape(QFrame::Panel);
  countPanel->setFrameShadow(QFrame::Sunken);
  CntLbe = Named(new QLabel(countPanel), "CntLbe");
  CntLbe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  CntLbe->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold"));
  auto* count = new QHBoxLayout(countPanel);
  count->setContentsMargins(6, 2, 6, 2);
  count->addWidget(new QLabel(QStringLiteral("전자세금계산서"), countPanel));
  count->addWidget(CntLbe);
  count->addWidget(new QLabel(QStringLiteral("건"), countPanel));
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(countPanel);
  countRow->addStretch(1);

  // The list.
  DutyFGrd = new QTableView(this);
  DutyFGrd->setObjectName(QStringLiteral("DutyFGrd"));
  DutyFGrd->setToolTip(
      QStringLiteral("전자세금계산서 발급 ⓔ 필드 √ 표시 된 자료...   마우스 더블클릭으로 선택(√) 또는 해제합니다."));
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  struct Col {
    const char* field;
    QString title;
    int width;
    Qt::Alignment align;
    QString sample;
  };
  // The order here is the grid's column order: the width loop indexes cols by grid column, and the
  // stretch below names column 2 (ETC).
  const QList<Col> cols = {
      {"recono", QStringLiteral("No"), 30, right, QStringLiteral("999")},
      {"MDAY", QStringLiteral("날짜"), 68, Qt::AlignCenter, QStringLiteral("2024.12.31")},
      {"ETC", QStringLiteral("내        용"), 208, left, {}},
      {"NSANGHO", QStringLiteral("상    호     명"), 178, left, {}},
      {"COST", QStringLiteral("금  액"), 85, right, QStringLiteral("999,999,999")},
      {"VAT", QStringLiteral("세  액"), 65, right, QStringLiteral("99,999,999")},
      {"mSumMny", QStringLiteral("합  계"), 85, right, QStringLiteral("9,999,999,999")},
      {"mTax", QStringLiteral("ⓔ"), 20, Qt::AlignCenter, {}},
  };
  QList<DatasetModel::Column> modelCols;
  // The model columns are built from cols in the same order, which keeps grid column i matched
  // with cols[i].
  for (const Col& c : cols) modelCols.append({QString::fromLatin1(c.field), c.title, c.align});
  // Marked rows pale violet.
  model_ = new RowColourModel(
      list_, modelCols,
      [](const Dataset& d, int row) {
        // Only rows whose mark is exactly Marked are tinted; any other mark keeps the default
        // background.
        return EtaxMarkOf(d.value(row, kEtax)) == int(EtaxMark::Marked) ? QVariant(QColor(249, 236, 250)) : QVariant();
      },
      DutyFGrd);
  DutyFGrd->setModel(model_);
  const QFontMetrics fm(DutyFGrd->font());
  // A column is as wide as its fixed width or its sample plus 10 pixels, whichever is larger.
  // Example: "No" is 30, or the width of "999" plus 10 if that is more.
  for (int i = 0; i < cols.size(); ++i)
    DutyFGrd->setColumnWidth(
        i, qMax(cols[i].width, cols[i].sample.isEmpty() ? 0 : fm.horizontalAdvance(cols[i].sample) + 10));
  // The contents take what the other columns leave of the window's width.
  DutyFGrd->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  SetRowSelectLook(DutyFGrd);
  FollowDatasetRow(DutyFGrd, list_);

  // Footer.
  LmMny = AmountBox(this, "LmMny", "9,999,999,999");
  LmVat = AmountBox(this, "LmVat", "999,999,999");
  LmSum = AmountBox(this, "LmSum", "9,999,999,999");
  QHBoxLayout* footer = TotalsFooter(this, QStringLiteral("더블클릭: 선택(√) 또는 해제"), nullptr,
                                     {{QStringLiteral("금  액:"), {LmMny}},
                                      {QStringLiteral("세  액:"), {LmVat}},
                                      {QStringLiteral("합  계:"), {LmSum}}});

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 6, 6, 6);
  lay->addLayout(header);
  lay->addLayout(countRow);
  lay->addWidget(DutyFGrd, 1);
  lay->addLayout(footer);

  // The date fields and the grid report to eventFilter, which handles Enter, leaving a date field,
  // and Alt+E.
  for (QLineEdit* e : {fAday, eAday}) e->installEventFilter(this);
  DutyFGrd->installEventFilter(this);
  connect(eAdayBtn, &QToolButton::clicked, this, [this] { RunQuery(); });
  // The clicked row becomes current first, so ToggleMark acts on it; with an invalid index the
  // current row stays as it was.
  connect(DutyFGrd, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) list_->setCurrentRow(index.row());
    ToggleMark();
  });
  connect(Exclbtn, &QPushButton::clicked, this, [this] { ExclbtnClick(); });
  connect(etaxBtn, &QPushButton::clicked, this, [this] { etaxBtnClick(); });
  // Closes the host only when it is a QDialog, by rejecting it.
  connect(ClsBtn3, &QPushButton::clicked, this, [this] {
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->reject();
  });
}

QString TEtaxPage::fromText() const { return TypedDate(fAday); }
QString TEtaxPage::toText() const { return TypedDate(eAday); }

// Both dates are set in yyyy.MM.dd, the form the date mask expects, before the first query runs.
void TEtaxPage::FormShow() {
  nSangho->setText(cfg::Read(cfg::fSangho));
  const QString today = Today().toString(QStringLiteral("yyyy.MM.dd"));
  fAday->setText(today);
  eAday->setText(today);
  RunQuery();
}

// Called after the modal run returns (see OpenEtaxSelection).
void TEtaxPage::FormClose() { list_->close(); }

void TEtaxPage::RunQuery() {
  // Uses the session's supplier and the dates as typed; an empty date is passed as an empty
  // string. The recount follows so the footer matches the new rows.
  ReopenWith(list_, EtaxSelectionSql(session_.supplierHcd(), fromText(), toText()));
  Recount();
}

void TEtaxPage::Recount() {
  const EtaxTotalTexts t = FormatEtaxTotals(ComputeEtaxTotals(*list_));
  const QFont base = font();
  ShowAmountText(LmMny, t.cost, base);
  ShowAmountText(LmVat, t.vat, base);
  ShowAmountText(LmSum, t.sum, base);
  CntLbe->setText(t.count);
  // The grid takes the focus after every recount, including recounts started from a date field.
  DutyFGrd->setFocus();
}

void TEtaxPage::ToggleMark() {
  const int row = list_->currentRow();
  // Nothing happens when the list is closed or has no current row.
  if (!list_->isOpen() || row < 0) return;
  const int mark = EtaxMarkOf(list_->value(row, kEtax));
  const int next = ToggledEtaxMark(mark);
  // When toggling leaves the mark unchanged, nothing is written and nothing is recounted.
  if (next == mark) return;
  const int fcd = list_->value(row, kFcd).toInt();
  const SqlStep write = EtaxMarkWrite(fcd, next);
  // On success only the row's ETAX value changes locally, with no requery. On failure the list is
  // reread and the same invoice, found by FCD, becomes current again.
  if (Reported(Waiting(ExecuteWrite, write.sql, write.params, WriteKind::Update))) {
    list_->setValue(row, kEtax, next);
  } else {
    // As after any failed write: the list as the database holds it.
    ReopenWith(list_, EtaxSelectionSql(session_.supplierHcd(), fromText(), toText()));
    ReselectByKey(list_, kFcd, fcd);
  }
  Recount();
}

void TEtaxPage::ExclbtnClick() {
  // With no marked invoice the notice is shown and the workbook dialog is not opened.
  if (MarkedEtaxFcds(*list_).isEmpty()) {
    ShowInfo(kNoEtaxDocumentsText);
    return;
  }
  OpenEtaxWorkbookDialog(session_.books(), window(), ledger_, list_, fromText(), toText());
}

void TEtaxPage::etaxBtnClick() { Ui().openUrl(QUrl(kHometaxAddress)); }

bool TEtaxPage::acceptDate(QLineEdit* field) {
  // A date passes when IsDateText accepts it with '.' as the separator.
  if (IsDateText(QLatin1Char('.'), field->text())) return true;
  ShowInfo(kDateFormatText);
  return false;
}

bool TEtaxPage::eventFilter(QObject* watched, QEvent* event) {
  // Non-null only for the two date fields, so the date handling below skips every other watched
  // object.
  auto* date = (watched == fAday || watched == eAday) ? static_cast<QLineEdit*>(watched) : nullptr;
  if (date && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter with a bad date shows the notice, keeps the focus, and consumes the key. With a valid
    // date the query runs.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (!acceptDate(date)) {
        date->setFocus();
        return true;
      }
      RunQuery();
      // RunQuery's recount has just moved the focus to the grid. Enter in the start date sends it
      // on to the end date with the cursor at the end; Enter in the end date leaves it on the
      // grid.
      if (date == fAday) {
        eAday->setFocus(Qt::TabFocusReason);
        eAday->end(false);
      }
      return true;
    }
  }
  if (date && event->type() == QEvent::FocusOut) {
    // A message box or a popup taking the focus does not leave the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus lost to a window change or a popup is not checked, so acceptDate's own message box
    // does not start the check again. Refocusing is deferred to the event loop, and the QPointer
    // skips it if the field is gone by then; the event itself still passes on.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !acceptDate(date)) {
      QPointer<QLineEdit> back(date);
      QTimer::singleShot(0, date, [back] {
        if (back) back->setFocus();
      });
    }
  }
  if (watched == DutyFGrd && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Alt+E in the grid exports it to Excel and consumes the key.
    if (key->key() == Qt::Key_E && (key->modifiers() & Qt::AltModifier)) {
      ExportGridToExcel(DutyFGrd, QStringLiteral("전자세금계산서목록"));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void OpenEtaxSelection(Session& session, QWidget* ledger) {
  TbasUntf w(session, ledger);
  // Without a ledger, the window is placed against an 800 by 689 rectangle at the origin.
  const QRect g = ledger ? ledger->frameGeometry() : QRect(0, 0, 800, 689);
  w.placeAt(g.left() + 12, g.top() + 58, g.width() - 20, g.height() - 35);
  w.setTopTitle(QStringLiteral("     국세청 전자세금계산서 e-세로 업로드 파일 작업"));
  auto* page = new TEtaxPage(session, ledger);
  w.setPageWidget(kEtaxPage, page);
  w.setPage(kEtaxPage);
  // The list is filled before the modal run, so it is populated when the window appears; FormClose
  // closes the dataset once the window is dismissed.
  page->FormShow();
  runModal(&w);
  page->FormClose();
}

// Registers OpenEtaxSelection through SetEtaxSelection.
void InstallEtaxSelection() { SetEtaxSelection(&OpenEtaxSelection); }
