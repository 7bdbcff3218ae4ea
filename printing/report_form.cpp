/*
 * Holds the text rules a label's text passes through when set, lookup of items by name across
 * bands, item geometry in millimetres, and the margin, preprinted and monochrome transforms
 * applied to a built form. Fit widths are counted in CP949 bytes, so a double-byte character takes
 * two. SetLabelText stores the transformed text and records fitBreak: the character index where
 * FitLabelText inserted its blank, or -1.
 */
#include "printing/report_form.h"

#include <QByteArray>

#include "common/cp949.h"
#include "common/format.h"

namespace {

// Removes trailing characters of code 32 or less (blanks and control characters).
QString TrimRightControls(const QString& text) {
  // For example, "AB \n" keeps end 2 and returns "AB".
  int end = int(text.size());
  while (end > 0 && text.at(end - 1).unicode() <= 32) --end;
  return text.left(end);
}

QString TrimLeftControls(const QString& text) {
  int start = 0;
  while (start < text.size() && text.at(start).unicode() <= 32) ++start;
  return text.mid(start);
}

}  // namespace

// ---- label text rules -------------------------------------------------------

int FitLabelBreak(const QString& text, int n) {
  const QString trimmed = TrimRightControls(text);
  // Returns -1 for n <= 0 or when the trimmed text fits; trailing blanks never force a break.
  if (n <= 0 || cp949::ByteLength(trimmed) <= n) return -1;
  // Walk the characters to the one holding byte n (bytes counted from 1).
  int bytes = 0;  // bytes before character i
  int i = 0;
  while (i < trimmed.size()) {
    // A surrogate pair is stepped over as one character.
    const int len = (trimmed.at(i).isHighSurrogate() && i + 1 < trimmed.size()) ? 2 : 1;
    const int w = trimmed.at(i).unicode() < 0x80 ? 1 : int(cp949::Encode(trimmed.mid(i, len)).size());
    // Traces: "ABCDE" with n 3 returns 3, giving "ABC DE"; "가나다" with n 3 reaches 나 at bytes 2 + 2
    // >= 3 and returns 1, giving "가 나다".
    if (bytes + w >= n) {
      // A single-byte character: split after it (after byte n). The first or
      // the second byte of a double-byte character: split before it (after
      // byte n - 1 or n - 2 respectively, both the end of the character before).
      return w == 1 ? i + len : i;
    }
    bytes += w;
    i += len;
  }
  return -1;
}

QString FitLabelText(const QString& text, int n) {
  const int split = FitLabelBreak(text, n);
  if (split < 0) return text;
  const QString trimmed = TrimRightControls(text);
  // The split index refers to the trimmed text, so trailing blanks are dropped whenever a blank is
  // inserted.
  return trimmed.left(split) + QLatin1Char(' ') + trimmed.mid(split);
}

QString RepresentativeText(const QString& text) {
  // At most 8 bytes get "(인)" appended; longer names are only fit at 14 bytes, without "(인)".
  if (cp949::ByteLength(text) <= 8) return TrimRightControls(text) + QStringLiteral("(인)");
  return FitLabelText(text, 14);
}

QString BlankIfZero(const QString& text) {
  // Zero with blanks becomes empty; other text loses only its leading blanks and controls.
  if (text.trimmed() == QLatin1String("0")) return QString();
  return TrimLeftControls(text);
}

QString BlankIfCurrencyZero(const QString& text) {
  // The formatted zero is computed once, on first use.
  static const QString zero = FormatCurrencyText(0, QStringLiteral("0"), 0).trimmed();
  if (text.trimmed() == zero) return QString();
  return TrimLeftControls(text);
}

QString ApplyLabelRule(LabelRule rule, int fit, const QString& text) {
  switch (rule) {
    case LabelRule::AsIs: return text;
    case LabelRule::Fit: return FitLabelText(text, fit);
    case LabelRule::Representative: return RepresentativeText(text);
    case LabelRule::BlankIfZero: return BlankIfZero(text);
    case LabelRule::BlankIfCurrencyZero: return BlankIfCurrencyZero(text);
  }
  return text;
}

void SetLabelText(ReportItem& label, const QString& text) {
  label.text = ApplyLabelRule(label.rule, label.fit, text);
  // fitBreak is reset first, so a Representative text of 8 bytes or fewer keeps -1.
  label.fitBreak = -1;
  if (label.rule == LabelRule::Fit)
    label.fitBreak = FitLabelBreak(text, label.fit);
  else if (label.rule == LabelRule::Representative && cp949::ByteLength(text) > 8)
    label.fitBreak = FitLabelBreak(text, 14);
}

// ---- the form ---------------------------------------------------------------

ReportItem* ReportForm::item(const QString& name) {
  // The first item with the name, in band order, wins; later duplicates are never reached.
  for (ReportBand& band : bands)
    for (ReportItem& it : band.items)
      if (it.name == name) return &it;
  return nullptr;
}

const ReportItem* ReportForm::item(const QString& name) const { return const_cast<ReportForm*>(this)->item(name); }

ReportItem* ReportBand::item(const QString& name) {
  for (ReportItem& it : items)
    if (it.name == name) return &it;
  return nullptr;
}

bool ReportBand::setLabel(const QString& name, const QString& text) {
  ReportItem* it = item(name);
  // A missing name or a non-label item leaves the form unchanged and returns false.
  if (!it || it->kind != ItemKind::Label) return false;
  SetLabelText(*it, text);
  return true;
}

bool ReportForm::setLabel(const QString& name, const QString& text) {
  ReportItem* it = item(name);
  if (!it || it->kind != ItemKind::Label) return false;
  SetLabelText(*it, text);
  return true;
}

QString ReportForm::text(const QString& name) const {
  const ReportItem* it = item(name);
  return it ? it->text : QString();
}

bool ReportForm::setImage(const QString& name, const QImage& image) {
  ReportItem* it = item(name);
  if (!it || it->kind != ItemKind::Image) return false;
  it->image = image;
  return true;
}

double ReportForm::bandTop(int band) const {
  double top = 0;
  // Sums the heights of the bands before band; heights 140 and 892 give bandTop(1) = 140, and an
  // index past the end gives the total.
  for (int b = 0; b < band && b < bands.size(); ++b) top += bands[b].height;
  return top;
}

QSizeF ReportForm::paperMm() const {
  return orientation == PageOrientation::Landscape ? QSizeF(kPageHeightMm, kPageWidthMm)
                                                   : QSizeF(kPageWidthMm, kPageHeightMm);
}

QRectF ReportForm::pageRectMm(int band, const ReportItem& it) const {
  // Item positions are in form units converted by kMmPerUnit; the margins are already millimetres.
  return QRectF(margins.left + it.left * kMmPerUnit, margins.top + (bandTop(band) + it.top) * kMmPerUnit,
                it.width * kMmPerUnit, it.height * kMmPerUnit);
}

QRectF ReportForm::pageRectMm(const QString& name) const {
  for (int b = 0; b < bands.size(); ++b)
    for (const ReportItem& it : bands[b].items)
      if (it.name == name) return pageRectMm(b, it);
  return QRectF();
}

// ---- margins and transforms ---------------------------------------------------

ReportForm MakeForm(const QString& name, const PageMargins& margins, OffsetUnit unit, const QVector<ReportBand>& bands,
                    PageOrientation orientation) {
  ReportForm form;
  form.name = name;
  form.orientation = orientation;
  form.baseMargins = margins;
  form.offsetUnit = unit;
  // margins starts as baseMargins, and SetMargins always recomputes from the base, so calling it
  // again does not accumulate.
  form.margins = margins;
  form.bands = bands;
  return form;
}

void SetMargins(ReportForm& form, int top, int left) {
  // Example: TenthMm with top 25 adds 2.5 mm to the top margin and takes 2.5 mm from the bottom,
  // shifting the content without changing its height.
  const double unit = form.offsetUnit == OffsetUnit::TenthMm ? 0.1 : 1.0;
  const double t = top * unit;
  const double l = left * unit;
  form.margins = PageMargins{form.baseMargins.top + t, form.baseMargins.bottom - t, form.baseMargins.left + l,
                             form.baseMargins.right - l};
}

void ApplyPreprinted(ReportForm& form) {
  for (ReportBand& band : form.bands) {
    // A positive preprintedHeight replaces the band height; zero keeps it.
    if (band.preprintedHeight > 0) band.height = band.preprintedHeight;
    for (ReportItem& it : band.items) {
      // On pre-printed paper shapes are hidden and ink labels and credits lose their text and
      // frame; data labels (ink 0, no credit) stay.
      if (it.isShape()) {
        it.visible = false;
        if (it.fill.isValid()) it.fill = Qt::white;
      } else if (it.kind == ItemKind::Label && (it.ink != 0 || it.credit)) {
        it.text.clear();
        it.frame = FrameNone;
      }
    }
  }
}

void ApplyMonochrome(ReportForm& form) {
  for (ReportBand& band : form.bands) {
    for (ReportItem& it : band.items) {
      // Shapes get black pens and white fills, and ink labels black text and frames; data labels
      // are untouched.
      if (it.isShape()) {
        it.pen = Qt::black;
        if (it.fill.isValid()) it.fill = Qt::white;
      } else if (it.kind == ItemKind::Label && it.ink != 0) {
        it.color = Qt::black;
        it.frameColor = Qt::black;
      }
    }
  }
}
