// Riruvaz: the special-character picker. Entry SpecialChr() shows a grid of
// the symbols Korean documents use. A double click (or Enter) on a symbol adds
// it to the chosen text; 확인 puts the chosen text on the clipboard (or the
// selected symbol when nothing was added). Cancel, Escape or closing the
// window leaves "Non" on the clipboard. Every symbol is one that code page
// 949 holds, so it survives in the database and the document files.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// clang-format off
const char* const kSymbols[] = {
    // marks and shapes
    "※", "○", "●", "◎", "◇", "◆", "□", "■", "△", "▲", "▽", "▼", "☆", "★",
    "◁", "◀", "▷", "▶", "◈", "▣", "◐", "◑", "▒", "▤", "▥", "▨", "▧", "▦", "▩",
    "♤", "♠", "♡", "♥", "♧", "♣", "⊙", "♨", "☏", "☎", "☜", "☞", "¶", "†", "‡",
    // circled and bracketed numbers
    "①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩", "⑪", "⑫", "⑬", "⑭", "⑮",
    "⑴", "⑵", "⑶", "⑷", "⑸", "⑹", "⑺", "⑻", "⑼", "⑽", "ⅰ", "ⅱ", "ⅲ", "ⅳ", "ⅴ",
    "Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ",
    // circled and bracketed Hangul
    "㉠", "㉡", "㉢", "㉣", "㉤", "㉥", "㉦", "㉧", "㉨", "㉩", "㉮", "㉯", "㉰", "㉱", "㉲", "㉳", "㉴",
    "㈎", "㈏", "㈐", "㈑", "㈒", "㈓", "㈔", "㈕", "㈖", "㈗", "㈘", "㈙", "㈚", "㈛",
    // companies, units and money
    "㈜", "№", "℡", "™", "㏇", "㉿", "㏂", "㏘",
    "㎡", "㎥", "㎠", "㎢", "㎏", "㎎", "㎍", "㎝", "㎜", "㎞", "㏄", "㎖", "㎗", "㎘", "ℓ", "㏊", "㎉",
    "℃", "℉", "°", "′", "″", "￦", "￥", "￡", "￠", "€", "‰", "％",
    // arithmetic and arrows
    "±", "×", "÷", "≠", "≤", "≥", "∞", "∴", "∵", "∑", "√", "∼",
    "←", "→", "↑", "↓", "↔", "⇒", "⇔", "↗", "↙", "↖", "↘",
    // brackets and punctuation
    "「", "」", "『", "』", "【", "】", "〈", "〉", "《", "》", "〔", "〕", "·", "‥", "…", "〃", "―", "§",
};
// clang-format on

constexpr int kColumns = 15;

class PickerDialog : public QDialog {
 public:
  explicit PickerDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromUtf8("Riruvaz"));
    setWindowTitle(QString::fromUtf8("특수문자"));
    setFont(QFont(QString::fromUtf8("굴림"), 9));

    const int count = int(sizeof(kSymbols) / sizeof(kSymbols[0]));
    grid_ = new QTableWidget((count + kColumns - 1) / kColumns, kColumns, this);
    grid_->setObjectName(QString::fromUtf8("SymbolGrid"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultSectionSize(28);
    grid_->verticalHeader()->setDefaultSectionSize(28);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont symbolFont(QString::fromUtf8("굴림"), 12);
    for (int i = 0; i < count; ++i) {
      auto* item = new QTableWidgetItem(QString::fromUtf8(kSymbols[i]));
      item->setTextAlignment(Qt::AlignCenter);
      item->setFont(symbolFont);
      grid_->setItem(i / kColumns, i % kColumns, item);
    }
    for (int i = count; i < grid_->rowCount() * kColumns; ++i) {
      auto* empty = new QTableWidgetItem;
      empty->setFlags(Qt::NoItemFlags);
      grid_->setItem(i / kColumns, i % kColumns, empty);
    }
    // Every symbol in view at once.
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFixedSize(kColumns * 28 + 2 * grid_->frameWidth(), grid_->rowCount() * 28 + 2 * grid_->frameWidth());
    grid_->setCurrentCell(0, 0);
    connect(grid_, &QTableWidget::cellActivated, this, [this](int row, int col) { add(row, col); });

    chosen_ = new QLineEdit(this);
    chosen_->setObjectName(QString::fromUtf8("Chosen"));
    chosen_->setFont(symbolFont);

    auto* ok = new QPushButton(QString::fromUtf8("확인"), this);
    ok->setObjectName(QString::fromUtf8("OkBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("취소"), this);
    cancel->setObjectName(QString::fromUtf8("CancelBtn"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QString::fromUtf8("선택문자"), this));
    bottom->addWidget(chosen_, 1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto* box = new QVBoxLayout(this);
    box->addWidget(grid_);
    box->addLayout(bottom);
    grid_->setFocus();
  }

  // The text to hand over; empty when nothing was chosen.
  QString choice() const {
    if (!chosen_->text().isEmpty()) return chosen_->text();
    const QTableWidgetItem* item = grid_->currentItem();
    return item && grid_->currentItem()->isSelected() ? item->text() : QString();
  }

 private:
  void add(int row, int col) {
    const QTableWidgetItem* item = grid_->item(row, col);
    if (item && !item->text().isEmpty()) chosen_->setText(chosen_->text() + item->text());
  }

  QTableWidget* grid_;
  QLineEdit* chosen_;
};

}  // namespace

extern "C" Q_DECL_EXPORT void SpecialChr() {
  PickerDialog dialog(QApplication::activeWindow());
  QString text;
  if (dialog.exec() == QDialog::Accepted) text = dialog.choice();
  QApplication::clipboard()->setText(text.isEmpty() ? QString::fromUtf8("Non") : text);
}
