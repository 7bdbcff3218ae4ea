#pragma once
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

// The report form model: a fixed-layout A4 page on which labels, lines, boxes
// and images sit at fixed places, filled from a document just before it is
// printed. Each form (tax invoice, statement, receipt, quotation, summary
// tables) is one file of tables that builds a ReportForm and one function
// that fills its data labels; the renderer (report_render.h) draws any form
// and knows none by name. Nothing here shows a window or reads the database.
//
// Units. Positions and sizes of items are layout units of 1/96 inch, measured
// from the band's top-left corner inside the page margins; a band's height
// is in the same unit; margins are millimetres; font sizes points. A layout
// unit is 25.4 / 96 mm on every device, whatever its resolution.
//
// A ReportForm is one page. A report of several pages (lists, continuation
// sheets) is a list of them, made by band_report.h.

inline constexpr double kMmPerUnit = 25.4 / 96.0;
inline constexpr double kPageWidthMm = 210.0;  // A4 portrait
inline constexpr double kPageHeightMm = 297.0;

enum class PageOrientation { Portrait, Landscape };

enum class TextAlign { Left, Center, Right };

// How a data label turns the text it is given into what it prints.
enum class LabelRule {
  AsIs,                 // the text as given
  Fit,                  // FitLabelText(text, fit)
  Representative,       // RepresentativeText(text)
  BlankIfZero,          // BlankIfZero(text)
  BlankIfCurrencyZero,  // BlankIfCurrencyZero(text)
};

enum class ItemKind { Label, Rect, HLine, VLine, Image };

// The sides of a label's frame.
enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// One positioned item of a band.
struct ReportItem {
  ItemKind kind = ItemKind::Label;
  QString name;                                     // data labels and images have names; form ink may not
  double left = 0, top = 0, width = 0, height = 0;  // layout units in the band

  // Form ink: the printed parts of the official form (titles, headings,
  // captions, separators, rules); 0 for data.
  int ink = 0;

  // Labels.
  QString text;
  double pointSize = 9;
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::Left;
  bool wrap = false;  // breaks at spaces onto further lines inside its height
  // Drawn smaller, whole, when it does not fit: a single line wider than the
  // label, or the lines of a wrapping label that do not fit its height.
  bool shrinkToFit = false;
  // A number (amount, quantity, price, total, date, page number): never cut
  // and never under a rule of the form. When it does not fit its label, or
  // would reach under a vertical rule or frame line that crosses the label,
  // it is drawn between those rules, smaller when it must, whole.
  bool number = false;
  bool vertical = false;  // one character under the other, spread over its height
  QColor color = Qt::black;
  int frame = FrameNone;  // FrameSide bits
  QColor frameColor = Qt::black;
  LabelRule rule = LabelRule::AsIs;
  int fit = 0;  // N of LabelRule::Fit
  // Where the fit rule put its break space in text (-1: none). A wrapping
  // label may break its line there; where the line goes on, the two parts
  // join without a blank, as the text was typed.
  int fitBreak = -1;
  bool credit = false;  // the small credit line at the form's foot
  QString family = QStringLiteral("굴림");

  // Shapes (Rect: the outline; HLine along the top edge; VLine along the
  // left edge).
  QColor pen = Qt::black;
  double penWidth = 1;  // layout units
  Qt::PenStyle penStyle = Qt::SolidLine;
  QColor fill;  // invalid: not filled
  bool visible = true;

  // Images: centred in the item, one pixel a layout unit; a picture larger
  // than the item is scaled down into it keeping its proportions, never
  // beyond the item.
  QImage image;

  QRectF rect() const { return QRectF(left, top, width, height); }
  bool isShape() const { return kind == ItemKind::Rect || kind == ItemKind::HLine || kind == ItemKind::VLine; }
};

struct ReportBand {
  QString name;
  double height = 0;            // layout units
  double preprintedHeight = 0;  // the height on pre-printed paper; 0: unchanged
  QVector<ReportItem> items;

  // The item of that name in this band; nullptr when there is none.
  ReportItem* item(const QString& name);
  // A label's text through its rule; false when the band has no such label.
  bool setLabel(const QString& name, const QString& text);
};

// Page margins in millimetres.
struct PageMargins {
  double top = 0, bottom = 0, left = 0, right = 0;
  bool operator==(const PageMargins&) const = default;
};

// What the user's offsets T (위쪽여백) and L (좌측여백) count in for a form.
enum class OffsetUnit { TenthMm, Mm };

struct ReportForm {
  QString name;                                             // the document's name (PDF title, print job name)
  PageOrientation orientation = PageOrientation::Portrait;  // A4 either way
  PageMargins baseMargins;                                  // before the user's offsets
  OffsetUnit offsetUnit = OffsetUnit::TenthMm;
  PageMargins margins;        // in force (SetMargins)
  QVector<ReportBand> bands;  // printed one below the other

  // The item of that name in any band; nullptr when there is none.
  ReportItem* item(const QString& name);
  const ReportItem* item(const QString& name) const;
  // A label's text through its rule (LabelRule); false when no such label.
  bool setLabel(const QString& name, const QString& text);
  QString text(const QString& name) const;
  // An image area's picture (a null image clears it).
  bool setImage(const QString& name, const QImage& image);

  // The band's top in layout units below the top margin.
  double bandTop(int band) const;
  // The paper's size in millimetres (A4 in the form's orientation).
  QSizeF paperMm() const;
  // Where an item lands on the page, in millimetres from the page's top-left
  // corner: its layout position x 25.4 / 96 plus the margins.
  QRectF pageRectMm(const QString& name) const;
  QRectF pageRectMm(int band, const ReportItem& item) const;
};

// A form ready to fill: its name, its base margins (in force until
// SetMargins moves them by the person's offsets), the unit of those offsets
// and its bands.
ReportForm MakeForm(const QString& name, const PageMargins& margins, OffsetUnit unit, const QVector<ReportBand>& bands,
                    PageOrientation orientation = PageOrientation::Portrait);

// Margins from the form's base and the offsets T and L in its unit:
// top = base top + T, bottom = base bottom - T, left = base left + L,
// right = base right - L. The whole print moves, its size stays.
void SetMargins(ReportForm& form, int top, int left);

// Pre-printed paper (양식지사용): every shape invisible (a filled one white),
// every form-ink label empty and without frame, the credit label empty, and
// each band at its pre-printed height. Only the data labels and images stay.
void ApplyPreprinted(ReportForm& form);
// Black-and-white printing (흑백전용): every shape with a black pen (a filled
// one white), every form-ink label with black text and a black frame.
void ApplyMonochrome(ReportForm& form);

// ---- label text rules -----------------------------------------------------

// Fitting a long text into a wrapping label: trailing bytes of code 32 or
// less are removed; a text of at most n CP949 bytes is returned as it came;
// a longer one gets a space inserted after byte n (after n - 1 when byte n
// starts a double-byte character, after n - 2 when it ends one).
QString FitLabelText(const QString& text, int n);
// Where FitLabelText(text, n) puts its space (-1 when it puts none).
int FitLabelBreak(const QString& text, int n);
// Representative names (성명/대표자): a text of at most 8 bytes gets "(인)"
// directly after its right-trimmed self; a longer one FitLabelText(text, 14).
QString RepresentativeText(const QString& text);
// Numeric labels: nothing when the trimmed text is "0", else the text
// without leading spaces.
QString BlankIfZero(const QString& text);
// The totals of the tax invoice forms: nothing when the trimmed text is the
// currency zero (FormatCurrencyText's text for 0), else without leading spaces.
QString BlankIfCurrencyZero(const QString& text);
// The label text for a rule.
QString ApplyLabelRule(LabelRule rule, int fit, const QString& text);
// Gives a label its text through its rule and notes the fit rule's break.
void SetLabelText(ReportItem& label, const QString& text);
