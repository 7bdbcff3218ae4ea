#pragma once
#include <gtest/gtest.h>

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QVector>
#include <algorithm>

#include "printing/report_form.h"

// The words of a PDF as poppler's pdftotext -bbox reads them, with their
// boxes in millimetres from the page's top-left corner.
struct PdfWord {
  int page = 0;
  QString text;
  QRectF mm;
};

struct PdfText {
  bool ok = false;
  QString error;
  int pages = 0;
  QVector<PdfWord> words;
};

inline PdfText ReadPdfWords(const QString& pdf) {
  PdfText result;
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    result.error = QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return result;
  }
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression pageRe(QStringLiteral("<page "));
  static const QRegularExpression wordRe(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  const double mmPerPt = 25.4 / 72.0;
  int page = 0;
  int at = 0;
  while (true) {
    const auto nextPage = pageRe.match(html, at);
    const auto nextWord = wordRe.match(html, at);
    if (!nextWord.hasMatch() && !nextPage.hasMatch()) break;
    if (nextPage.hasMatch() && (!nextWord.hasMatch() || nextPage.capturedStart() < nextWord.capturedStart())) {
      ++page;
      at = int(nextPage.capturedEnd());
      continue;
    }
    PdfWord w;
    w.page = page;
    QString text = nextWord.captured(5);
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    w.text = text;
    const double x0 = nextWord.captured(1).toDouble(), y0 = nextWord.captured(2).toDouble();
    const double x1 = nextWord.captured(3).toDouble(), y1 = nextWord.captured(4).toDouble();
    w.mm = QRectF(QPointF(x0 * mmPerPt, y0 * mmPerPt), QPointF(x1 * mmPerPt, y1 * mmPerPt));
    result.words << w;
    at = int(nextWord.capturedEnd());
  }
  result.pages = page;
  result.ok = true;
  return result;
}

// Words in reading order: line by line (tops less than a millimetre apart
// make one line), each line from the left.
inline void SortReadingOrder(QVector<PdfWord>& words) {
  std::stable_sort(words.begin(), words.end(),
                   [](const PdfWord& a, const PdfWord& b) { return a.mm.top() < b.mm.top(); });
  for (qsizetype from = 0; from < words.size();) {
    qsizetype to = from + 1;
    while (to < words.size() && words[to].mm.top() - words[from].mm.top() < 1.0) ++to;
    std::stable_sort(words.begin() + from, words.begin() + to,
                     [](const PdfWord& a, const PdfWord& b) { return a.mm.left() < b.mm.left(); });
    from = to;
  }
}

// Every filled data label of the form is in the PDF on the given page (from
// 1): the words inside the label's rectangle (with a tolerance of half a
// millimetre; below a label lower than its font's line, the line's height)
// (words of the form's own texts aside) read, blanks aside, as the label's
// text, their top is the label's top and
// a single-line label's words sit where its alignment puts them. Returns the
// number of labels checked.
inline int ExpectDataTextsInPlace(const ReportForm& form, const PdfText& pdf, int page = 1) {
  constexpr double kToleranceMm = 0.5;
  // The form's own texts: a word of one of them is not a label's.
  struct Ink {
    QRectF mm;
    QString text;
  };
  QVector<Ink> ink;
  for (int b = 0; b < form.bands.size(); ++b)
    for (const ReportItem& it : form.bands[b].items)
      if (it.kind == ItemKind::Label && it.ink != 0 && !it.text.trimmed().isEmpty())
        ink.append({form.pageRectMm(b, it), it.text});
  const auto isInk = [&ink](const PdfWord& w) {
    for (const Ink& i : ink)
      if (i.mm.contains(w.mm.center()) && i.text.contains(w.text)) return true;
    return false;
  };
  int checked = 0;
  for (int b = 0; b < form.bands.size(); ++b) {
    for (const ReportItem& it : form.bands[b].items) {
      if (it.kind != ItemKind::Label || it.ink != 0 || it.text.trimmed().isEmpty()) continue;
      const QRectF box = form.pageRectMm(b, it);
      const double lineMm = it.pointSize * 1.35 * 25.4 / 72;
      const QRectF allowed = box.adjusted(-kToleranceMm, -kToleranceMm, kToleranceMm,
                                          qMax(kToleranceMm, lineMm - box.height() + kToleranceMm));
      QVector<PdfWord> inside;
      double left = 1e9, right = -1e9, top = 1e9;
      for (const PdfWord& w : pdf.words) {
        if (w.page != page || !allowed.contains(w.mm) || isInk(w)) continue;
        inside << w;
        left = qMin(left, w.mm.left());
        right = qMax(right, w.mm.right());
        top = qMin(top, w.mm.top());
      }
      // Read line by line, each line from the left (the reader's own order
      // may take words far apart on one line as different columns).
      SortReadingOrder(inside);
      QString read;
      for (const PdfWord& w : inside) read += w.text;
      // Every character reads back as the character drawn.
      QString expected = it.text;
      expected.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
      EXPECT_EQ(read, expected) << it.name.toStdString() << " inside " << box.left() << "," << box.top() << " "
                                << box.width() << "x" << box.height() << " on page " << page;
      if (read.isEmpty()) continue;
      ++checked;
      EXPECT_NEAR(top, box.top(), kToleranceMm) << it.name.toStdString();
      // Blanks at the aligned side move the words off that side.
      const bool leading = it.text.startsWith(QLatin1Char(' '));
      const bool trailing = it.text.endsWith(QLatin1Char(' '));
      if (it.wrap || (it.align == TextAlign::Left && leading) || (it.align == TextAlign::Right && trailing) ||
          (it.align == TextAlign::Center && (leading || trailing)))
        continue;
      switch (it.align) {
        case TextAlign::Left: EXPECT_NEAR(left, box.left(), kToleranceMm) << it.name.toStdString(); break;
        case TextAlign::Right: EXPECT_NEAR(right, box.right(), kToleranceMm) << it.name.toStdString(); break;
        case TextAlign::Center:
          EXPECT_NEAR((left + right) / 2, box.center().x(), kToleranceMm) << it.name.toStdString();
          break;
      }
    }
  }
  return checked;
}
