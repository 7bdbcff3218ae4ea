/*
 * Builds the ReportItem values that form tables describe. DataLabel sets a label's position, font,
 * wrapping, rule and fit, and every label helper goes through it, so the number flag follows the
 * zero rules in one place. The Add… functions walk a span of rows and append one item per row to
 * the band, in table order. The ink ones also shift each row by dx and dy and stamp the colour and
 * ink mark. MarkNumbers runs on a built band to flag more labels by name.
 */
#include "printing/form_tables.h"

#include <QRegularExpression>

ReportItem DataLabel(const QString& name, double left, double top, double width, double height, double pointSize,
                     bool bold, TextAlign align, bool wrap, LabelRule rule, int fit) {
  ReportItem it;
  it.kind = ItemKind::Label;
  it.name = name;
  it.left = left;
  it.top = top;
  it.width = width;
  it.height = height;
  it.pointSize = pointSize;
  it.bold = bold;
  it.align = align;
  it.wrap = wrap;
  it.rule = rule;
  it.fit = fit;
  // A label starts as a number only under BlankIfZero or BlankIfCurrencyZero; any other rule
  // leaves it false until MarkNumbers sets it.
  it.number = rule == LabelRule::BlankIfZero || rule == LabelRule::BlankIfCurrencyZero;
  return it;
}

void MarkNumbers(ReportBand& band, const QString& namePattern) {
  // The anchored pattern must match the whole name: "COST" matches COST but not COST2, while
  // "NAMEL\\d+" matches NAMEL01.
  const QRegularExpression re(QRegularExpression::anchoredPattern(namePattern));
  // Only labels with ink 0 are marked; ink texts given a nonzero ink are skipped even when their
  // (empty) name would match.
  for (ReportItem& it : band.items)
    if (it.kind == ItemKind::Label && it.ink == 0 && re.match(it.name).hasMatch()) it.number = true;
}

ReportItem CreditLabel(double left, double top, double width, double height) {
  ReportItem credit = DataLabel(QStringLiteral("credit"), left, top, width, height, 6, false, TextAlign::Center, false);
  credit.text = QStringLiteral("Vistrel 세금계산서 발행 프로그램");
  credit.color = kCreditGrey;
  credit.credit = true;
  credit.shrinkToFit = true;
  return credit;
}

ReportItem InkText(const QString& text, double left, double top, double width, double height, double pointSize,
                   TextAlign align, const QColor& colour, int ink) {
  // An ink text is an unnamed, non-bold, non-wrapping label; its fixed text and ink mark, set
  // below, tell it apart from data labels.
  ReportItem it = DataLabel(QString(), left, top, width, height, pointSize, false, align, false);
  it.text = text;
  it.color = colour;
  it.frameColor = colour;
  it.ink = ink;
  return it;
}

ReportItem InkRect(double left, double top, double width, double height, double penWidth, const QColor& colour, int ink,
                   Qt::PenStyle style) {
  ReportItem it;
  it.kind = ItemKind::Rect;
  it.left = left;
  it.top = top;
  it.width = width;
  it.height = height;
  it.pen = colour;
  it.penWidth = penWidth;
  it.penStyle = style;
  it.ink = ink;
  return it;
}

ReportItem InkLine(InkLineRow::Direction direction, double left, double top, double length, const QColor& colour,
                   int ink, double penWidth, Qt::PenStyle style) {
  ReportItem it;
  // The direction picks the kind, and only the matching extent gets the length: H gives width =
  // length and height 0, V gives the reverse.
  it.kind = direction == InkLineRow::H ? ItemKind::HLine : ItemKind::VLine;
  it.left = left;
  it.top = top;
  it.width = direction == InkLineRow::H ? length : 0;
  it.height = direction == InkLineRow::V ? length : 0;
  it.pen = colour;
  it.penWidth = penWidth;
  it.penStyle = style;
  it.ink = ink;
  return it;
}

ReportItem ImageArea(const QString& name, double left, double top, double width, double height) {
  ReportItem it;
  it.kind = ItemKind::Image;
  it.name = name;
  it.left = left;
  it.top = top;
  it.width = width;
  it.height = height;
  return it;
}

void AddCopyLabels(ReportBand& band, std::span<const CopyLabelRow> rows, int copy) {
  for (const CopyLabelRow& r : rows) {
    // Copy 1 takes name1 and top; any other copy number takes name2 and top2, with everything else
    // shared. A row with top 40 and top2 540 lands at 540 on copy 2.
    band.items.push_back(DataLabel(QString::fromUtf8(copy == 1 ? r.name1 : r.name2), r.left, copy == 1 ? r.top : r.top2,
                                   r.width, r.height, r.pointSize, r.bold, r.align, r.wrap, r.rule, r.fit));
  }
}

void AddLabels(ReportBand& band, std::span<const LabelRow> rows) {
  for (const LabelRow& r : rows)
    band.items.push_back(DataLabel(QString::fromUtf8(r.name), r.left, r.top, r.width, r.height, r.pointSize, r.bold,
                                   r.align, r.wrap, r.rule, r.fit));
}

void AddInkTexts(ReportBand& band, std::span<const InkTextRow> rows, double dy, const QColor& colour, int ink,
                 double dx) {
  for (const InkTextRow& r : rows) {
    // dx and dy move only left and top: a row at (10, 20) with dy 500 lands at (10, 520).
    ReportItem it = InkText(QString::fromUtf8(r.text), r.left + dx, r.top + dy, r.width, r.height, r.pointSize, r.align,
                            colour, ink);
    // InkText always builds non-bold items, so bold and vertical are copied from the row
    // afterwards.
    it.bold = r.bold;
    it.vertical = r.vertical;
    band.items.push_back(it);
  }
}

void AddInkLines(ReportBand& band, std::span<const InkLineRow> rows, double dy, const QColor& colour, int ink,
                 double dx) {
  for (const InkLineRow& r : rows)
    band.items.push_back(InkLine(r.direction, r.left + dx, r.top + dy, r.length, colour, ink));
}

QString LineLabelName(const char* prefix, const char* stem, int row, RowNumber numbering) {
  // Rows count from 0 but print from 1. Row 0 of stem "NAMEL" gives NAMEL01 under TwoDigits and
  // NAMEL1 under Plain. The padding only fills, so row 99 gives NAMEL100 either way.
  const QString number = numbering == RowNumber::TwoDigits ? QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0'))
                                                           : QString::number(row + 1);
  return QString::fromUtf8(prefix) + QString::fromUtf8(stem) + number;
}

void AddColumnRules(ReportBand& band, std::span<const double> xs, double top, double length, const QColor& colour,
                    int ink) {
  // One vertical rule per x, each of the same top and length, in the span's order.
  for (double x : xs) band.items.push_back(InkLine(InkLineRow::V, x, top, length, colour, ink));
}

void AddRowRules(ReportBand& band, std::span<const double> tops, double left, double width, const QColor& colour,
                 int ink) {
  // Starts at 1 so no rule sits above the first row: tops {40, 60, 80} give rules at y 56 and 76.
  // An empty or one-entry span adds nothing.
  for (size_t row = 1; row < tops.size(); ++row)
    band.items.push_back(InkLine(InkLineRow::H, left, tops[row] - 4, width, colour, ink));
}
