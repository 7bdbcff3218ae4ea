#pragma once
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QVector>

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
