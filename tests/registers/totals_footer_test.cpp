#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "registers/grid_binding.h"

namespace {

// What the row holds from the left: a label's text, a button's text, or
// "<stretch>".
QStringList RowOf(QHBoxLayout* row) {
  QStringList out;
  for (int i = 0; i < row->count(); ++i) {
    QLayoutItem* item = row->itemAt(i);
    if (auto* label = qobject_cast<QLabel*>(item->widget()))
      out << label->text();
    else if (auto* button = qobject_cast<QPushButton*>(item->widget()))
      out << button->text();
    else if (item->spacerItem())
      out << QStringLiteral("<stretch>");
  }
  return out;
}

}  // namespace

// The footer under a list: the hint on the left, then on the right the
// widget before the totals and each caption followed by its boxes.
TEST(TotalsFooter, HintStretchThenEachCaptionBeforeItsBoxes) {
  QWidget page;
  auto box = [&](const char* text) { return new QLabel(QString::fromUtf8(text), &page); };
  QWidget* sales = box("1,000");
  QWidget* salesTax = box("100");
  QWidget* net = box("900");
  auto* panel = new QPushButton(QStringLiteral("패널"), &page);

  QHBoxLayout* row = TotalsFooter(&page, QStringLiteral("등록 F2/수정 F3"), panel,
                                  {{QStringLiteral("매출:"), {sales, salesTax}}, {QStringLiteral("차감:"), {net}}});
  page.setLayout(row);
  EXPECT_EQ(RowOf(row), QStringList({"등록 F2/수정 F3", "<stretch>", "패널", "매출:", "1,000", "100", "차감:", "900"}));

  QWidget list;
  QHBoxLayout* plain = TotalsFooter(&list, QStringLiteral("더블클릭: 선택(√) 또는 해제"), nullptr,
                                    {{QStringLiteral("합  계:"), {new QLabel(QStringLiteral("0"), &list)}}});
  list.setLayout(plain);
  EXPECT_EQ(RowOf(plain), QStringList({"더블클릭: 선택(√) 또는 해제", "<stretch>", "합  계:", "0"}));
}
