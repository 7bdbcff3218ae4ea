/*
 * Collects a list of stored documents into one PDF/A-1b file, then adds bookmarks and document
 * metadata as an incremental update. WritePeriodArchive loads each document by number and turns it
 * into print jobs through the batch form for the ledger. It paints every job as a page of a
 * QPdfWriter that writes to the atomic file's temporary path, and notes the page on which each
 * document starts. Once the painter has ended, PdfOutlineUpdate reopens the temporary file with
 * PdfFileReader and finds the trailer, the cross-reference table, the catalog and the page tree.
 * It builds new objects and a new cross-reference section chained to the old one, with byte
 * offsets that assume they follow the file's current end. Only a fully written update is
 * committed; a failure or cancellation returns before commit.
 */
#include "printing/period_archive.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>

#include "common/atomic_file.h"
#include "common/format.h"
#include "common/periods.h"
#include "common/settings_keys.h"
#include "documents/document.h"
#include "documents/stored_document.h"
#include "printing/batch_print.h"
#include "printing/print_run.h"
#include "printing/report_render.h"
#include "store/data_module.h"
#include "store/session.h"

namespace {

// ---- reading the finished file -------------------------------------------------

// The objects of a PDF file with a classic cross-reference table, read on
// demand (the file is never held whole).
class PdfFileReader {
 public:
  // Only stores the path; nothing is read until open().
  explicit PdfFileReader(const QString& path) : file_(path) {}

  // Reads at most the last 4096 bytes. The text between "trailer" (7 characters) and the last
  // "startxref" (9 characters) is the trailer dictionary, and the first line after startxref is
  // the offset of the cross-reference table. For a tail of "trailer<</Size
  // 40>>startxref\n12345\n%%EOF" the trailer is "<</Size 40>>" and the offset is 12345.
  bool open(QString* error) {
    if (!file_.open(QIODevice::ReadOnly)) return fail(error, file_.errorString());
    const qint64 size = file_.size();
    const qint64 tailStart = qMax<qint64>(0, size - 4096);
    file_.seek(tailStart);
    const QByteArray tail = file_.read(size - tailStart);
    // lastIndexOf takes the final section, so a file that already has an update is read through
    // its newest trailer and table only.
    const qsizetype sx = tail.lastIndexOf("startxref");
    const qsizetype tr = tail.lastIndexOf("trailer", sx);
    if (sx < 0 || tr < 0) return fail(error, QStringLiteral("trailer"));
    trailer_ = tail.mid(tr + 7, sx - tr - 7);
    bool ok = false;
    xrefOffset_ = tail.mid(sx + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || !readXref()) return fail(error, QStringLiteral("xref"));
    return true;
  }

  // The reference named by key in a dictionary text ("/Root 3 0 R" -> 3); 0 when absent.
  static int reference(const QByteArray& dict, const char* key) {
    // Only references with generation 0 match, and the first match in the text wins.
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const auto m = re.match(QString::fromLatin1(dict));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  }

  // The whole number named by key in a dictionary text; 0 when absent.
  static int number(const QByteArray& dict, const char* key) {
    // A failed match captures an empty string, and its toInt() gives the 0 returned for an absent
    // key.
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(key)));
    return re.match(QString::fromLatin1(dict)).captured(1).toInt();
  }

  // The text of object n between "obj" and "endobj" (for dictionaries).
  QByteArray object(int n) {
    // Reads 4096-byte chunks from the object's offset until "endobj" appears, then returns what
    // lies between the first "obj" and it. An object missing from the table, a failed seek or a
    // missing endobj all give an empty result. This is only meant for dictionaries, since stream
    // bytes could contain "endobj".
    const qint64 at = offsets_.value(n, -1);
    if (at < 0 || !file_.seek(at)) return QByteArray();
    QByteArray text;
    while (!file_.atEnd()) {
      text += file_.read(4096);
      const qsizetype end = text.indexOf("endobj");
      if (end >= 0) {
        const qsizetype start = text.indexOf("obj");
        return start >= 0 && start < end ? text.mid(start + 3, end - start - 3) : QByteArray();
      }
    }
    return QByteArray();
  }

  const QByteArray& trailer() const { return trailer_; }
  qint64 xrefOffset() const { return xrefOffset_; }
  qint64 size() const { return file_.size(); }
  // Lets the update start its first "obj" line on a fresh line.
  bool endsWithNewline() {
    file_.seek(file_.size() - 1);
    const QByteArray last = file_.read(1);
    return last == "\n" || last == "\r";
  }

  // The page objects in order, walking the page tree from the catalog.
  bool pages(int node, QList<int>* out, int depth = 0) {
    const QByteArray dict = object(node);
    if (dict.isEmpty() || depth > 32) return false;
    if (!dict.contains("/Kids")) {
      out->append(node);
      return true;
    }
    const qsizetype open = dict.indexOf('[', dict.indexOf("/Kids"));
    const qsizetype close = dict.indexOf(']', open);
    if (open < 0 || close < 0) return false;
    static const QRegularExpression kRef(QStringLiteral("(\\d+)\\s+0\\s+R"));
    auto it = kRef.globalMatch(QString::fromLatin1(dict.mid(open + 1, close - open - 1)));
    while (it.hasNext())
      if (!pages(it.next().captured(1).toInt(), out, depth + 1)) return false;
    return true;
  }

 private:
  // Names the file and the failing stage ("trailer", "xref") and returns false so callers can
  // return it directly.
  bool fail(QString* error, const QString& what) {
    if (error) *error = QStringLiteral("%1: PDF 파일을 읽을 수 없습니다 (%2).").arg(file_.fileName(), what);
    return false;
  }

  // Expects "xref" at the offset, then subsections of "start count", each followed by count
  // entries. A trimmed entry reads "0000000015 00000 n": 10 offset digits, with index 17 being 'n'
  // for an object in use or 'f' for a free one. Free entries are skipped. Reaching "trailer"
  // succeeds; a bad header, a short entry or the end of the file fails.
  bool readXref() {
    if (!file_.seek(xrefOffset_) || file_.readLine().trimmed() != "xref") return false;
    while (!file_.atEnd()) {
      const QByteArray header = file_.readLine().trimmed();
      if (header.startsWith("trailer")) return true;
      const QList<QByteArray> parts = header.split(' ');
      bool okStart = false;
      bool okCount = false;
      const int start = parts.value(0).toInt(&okStart);
      const int count = parts.value(1).toInt(&okCount);
      if (parts.size() != 2 || !okStart || !okCount || count < 0) return false;
      for (int i = 0; i < count; ++i) {
        const QByteArray entry = file_.readLine().trimmed();
        if (entry.size() < 18) return false;
        if (entry.at(17) == 'n') offsets_.insert(start + i, entry.left(10).toLongLong());
      }
    }
    return false;
  }

  QFile file_;
  QByteArray trailer_;
  qint64 xrefOffset_ = 0;
  // Object number to byte offset, only for the in-use entries of the last table.
  QHash<int, qint64> offsets_;
};

// A PDF text string: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray PdfText(const QString& text) {
  // Each UTF-16 code unit becomes four uppercase hex digits, so "가" (U+AC00) gives <FEFFAC00>. A
  // character outside the basic plane is written as its two surrogate units.
  QByteArray bytes("<FEFF");
  for (const QChar c : text) bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return bytes + '>';
}

// Escapes &, <, > and " so the texts can sit inside XML elements.
QString XmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// The document's dates as the information dictionary and XMP write them,
// with the same offset from UTC ("Z" at none).
QString UtcOffset(const QDateTime& t, const QString& separator, const QString& end) {
  // The offset is in minutes. For UTC+9 it is 540, which gives "+09" + separator + "00" + end:
  // "+09'00'" for PdfDate and "+09:00" for XmpDate.
  const int offset = t.offsetFromUtc() / 60;
  if (offset == 0) return QStringLiteral("Z");
  return QStringLiteral("%1%2%3%4%5")
      .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
      .arg(separator)
      .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'))
      .arg(end);
}
// "(D:" + 14 digits of local time + the offset + ")".
QByteArray PdfDate(const QDateTime& t) {
  return "(D:" + t.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
         UtcOffset(t, QStringLiteral("'"), QStringLiteral("'")).toLatin1() + ')';
}
QString XmpDate(const QDateTime& t) {
  return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + UtcOffset(t, QStringLiteral(":"), QString());
}

// Both dates take the same time as the information dictionary, so the two metadata sets agree. The
// packet is returned as UTF-8 because its byte size becomes the stream's /Length.
QByteArray XmpPacket(const PdfDescription& d, const QDateTime& now) {
  const QString date = XmpDate(now);
  const QString xml =
      QStringLiteral(
          "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
          "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
          "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
          "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
          "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
          "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
          "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%3</rdf:li></rdf:Alt></dc:description>\n"
          "</rdf:Description>\n"
          "<rdf:Description rdf:about='' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
          "<pdf:Producer>%4</pdf:Producer>\n"
          "</rdf:Description>\n"
          "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
          "<xmp:CreatorTool>%5</xmp:CreatorTool>\n"
          "<xmp:CreateDate>%6</xmp:CreateDate>\n"
          "<xmp:ModifyDate>%6</xmp:ModifyDate>\n"
          "</rdf:Description>\n"
          "<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'>\n"
          "<pdfaid:part>1</pdfaid:part>\n"
          "<pdfaid:conformance>B</pdfaid:conformance>\n"
          "</rdf:Description>\n"
          "</rdf:RDF>\n"
          "</x:xmpmeta>\n"
          "<?xpacket end='w'?>")
          .arg(XmlEscaped(d.title), XmlEscaped(d.author), XmlEscaped(d.subject), XmlEscaped(d.producer),
               XmlEscaped(d.creator), date);
  return xml.toUtf8();
}

// The catalog's dictionary with the new metadata and outline, and opened
// with the outline shown.
QByteArray UpdatedCatalog(QByteArray dict, int metadata, int outlines) {
  // Keeps the catalog's other entries and replaces any /Metadata, /Outlines or /PageMode, so no
  // key appears twice. "<< /Type /Catalog /Pages 2 0 R /Metadata 5 0 R >>" with 41 and 42 becomes
  // the same dictionary with "/Metadata 41 0 R /Outlines 42 0 R /PageMode /UseOutlines". Text that
  // is not a single dictionary gives an empty result.
  dict = dict.trimmed();
  if (!dict.startsWith("<<") || !dict.endsWith(">>")) return QByteArray();
  QString body = QString::fromLatin1(dict.mid(2, dict.size() - 4));
  static const QRegularExpression kDrop(
      QStringLiteral("/(Metadata|Outlines)\\s+\\d+\\s+\\d+\\s+R|/PageMode\\s*/[A-Za-z]+"));
  body.remove(kDrop);
  body = body.trimmed();
  return "<<\n" + body.toLatin1() + "\n/Metadata " + QByteArray::number(metadata) + " 0 R\n/Outlines " +
         QByteArray::number(outlines) + " 0 R\n/PageMode /UseOutlines\n>>";
}

}  // namespace

// The old trailer's /Size is the first unused object number, so the new objects are numbered from
// it.
QByteArray PdfOutlineUpdate(const QString& path, const QList<PdfBookmark>& bookmarks, const PdfDescription& description,
                            QString* error) {
  PdfFileReader pdf(path);
  if (!pdf.open(error)) return QByteArray();
  const QByteArray& trailer = pdf.trailer();
  const int root = PdfFileReader::reference(trailer, "Root");
  const int size = PdfFileReader::number(trailer, "Size");
  const QByteArray catalog = pdf.object(root);
  QList<int> pages;
  if (root == 0 || size == 0 || catalog.isEmpty() || !pdf.pages(PdfFileReader::reference(catalog, "Pages"), &pages)) {
    if (error) *error = QStringLiteral("%1: PDF 파일을 읽을 수 없습니다 (catalog).").arg(path);
    return QByteArray();
  }
  // Every bookmark's page is checked before any bytes are built, so a bad page yields only an
  // error.
  for (const PdfBookmark& b : bookmarks) {
    if (b.page < 0 || b.page >= pages.size()) {
      if (error) *error = QStringLiteral("%1: 책갈피의 쪽이 없습니다: %2").arg(path, b.title);
      return QByteArray();
    }
  }

  // New objects: the information dictionary, the metadata, the outline
  // root, then one item per bookmark.
  const int info = size;
  const int metadata = size + 1;
  const int outlines = size + 2;
  const int firstItem = size + 3;
  // With /Size 40 and 3 bookmarks: info is 40, metadata 41, outlines 42, the items 43 to 45, and
  // the new /Size is 46.
  const int newSize = firstItem + int(bookmarks.size());
  const QByteArray updatedCatalog = UpdatedCatalog(catalog, metadata, outlines);
  if (updatedCatalog.isEmpty()) {
    if (error) *error = QStringLiteral("%1: PDF 파일을 읽을 수 없습니다 (catalog).").arg(path);
    return QByteArray();
  }

  const QDateTime now = QDateTime::currentDateTime();
  QByteArray out;
  QList<QPair<int, qint64>> written;  // object, offset
  // Each new object's offset is the old file size plus its position in out.
  const qint64 base = pdf.size();
  // The added newline is part of out, so the offsets that follow still count it.
  if (!pdf.endsWithNewline()) out += '\n';
  // The offset is recorded before the object's bytes are appended, so it points at "n 0 obj".
  auto add = [&](int number, const QByteArray& body) {
    written.append({number, base + out.size()});
    out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
  };
  // The catalog is written again under its own number. Readers take the newest table's entry,
  // which points at this copy.
  add(root, updatedCatalog);
  add(info, "<<\n/Title " + PdfText(description.title) + "\n/Author " + PdfText(description.author) + "\n/Subject " +
                PdfText(description.subject) + "\n/Creator " + PdfText(description.creator) + "\n/Producer " +
                PdfText(description.producer) + "\n/CreationDate " + PdfDate(now) + "\n/ModDate " + PdfDate(now) +
                "\n>>");
  const QByteArray xmp = XmpPacket(description, now);
  add(metadata, "<<\n/Type /Metadata\n/Subtype /XML\n/Length " + QByteArray::number(xmp.size()) + "\n>>\nstream\n" +
                    xmp + "\nendstream");
  // The count equals the number of top-level items, so the outline opens expanded. /First and
  // /Last appear only when there are items.
  QByteArray outlineRoot = "<<\n/Type /Outlines\n/Count " + QByteArray::number(bookmarks.size());
  if (!bookmarks.isEmpty())
    outlineRoot +=
        "\n/First " + QByteArray::number(firstItem) + " 0 R\n/Last " + QByteArray::number(newSize - 1) + " 0 R";
  add(outlines, outlineRoot + "\n>>");
  // Items are chained with /Prev and /Next to their neighbours. Each /Dest names the page object
  // found by the page tree walk, and the nulls keep the viewer's position and zoom.
  for (int i = 0; i < bookmarks.size(); ++i) {
    QByteArray item =
        "<<\n/Title " + PdfText(bookmarks.at(i).title) + "\n/Parent " + QByteArray::number(outlines) + " 0 R";
    if (i > 0) item += "\n/Prev " + QByteArray::number(firstItem + i - 1) + " 0 R";
    if (i + 1 < bookmarks.size()) item += "\n/Next " + QByteArray::number(firstItem + i + 1) + " 0 R";
    item += "\n/Dest [" + QByteArray::number(pages.at(bookmarks.at(i).page)) + " 0 R /XYZ null null null]\n>>";
    add(firstItem + i, item);
  }

  // The cross-reference section: one subsection for the catalog, one for
  // the new objects (numbers in ascending order).
  const qint64 xref = base + out.size();
  // Sorting puts the catalog (numbered below /Size) before the new run. The loop emits one
  // subsection per run of consecutive numbers: objects 1 and 40 to 45 give "1 1" and "40 6". Each
  // entry is 20 bytes: the offset, 00000, n, a space and a line feed.
  std::sort(written.begin(), written.end());
  out += "xref\n";
  for (int i = 0; i < written.size();) {
    int j = i + 1;
    while (j < written.size() && written.at(j).first == written.at(j - 1).first + 1) ++j;
    out += QByteArray::number(written.at(i).first) + ' ' + QByteArray::number(j - i) + '\n';
    for (int k = i; k < j; ++k) out += QByteArray::number(written.at(k).second).rightJustified(10, '0') + " 00000 n \n";
    i = j;
  }
  // /Prev chains this table to the old one, so objects not rewritten are still found there.
  out += "trailer\n<<\n/Size " + QByteArray::number(newSize) + "\n/Root " + QByteArray::number(root) + " 0 R\n/Info " +
         QByteArray::number(info) + " 0 R\n/Prev " + QByteArray::number(pdf.xrefOffset());
  // The file identifier is copied from the old trailer up to its closing ']'.
  const qsizetype id = trailer.indexOf("/ID");
  if (id >= 0) {
    const qsizetype close = trailer.indexOf(']', id);
    if (close > id) out += '\n' + trailer.mid(id, close - id + 1);
  }
  out += "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

// Each part is trimmed, so padding from the formatted amount does not reach the bookmark.
QString ArchiveBookmarkText(const Document& doc) {
  return QStringLiteral("%1 %2 %3")
      .arg(doc.date.trimmed(), doc.partnerBlock().tradeName.trimmed(), AmountText(doc.grandTotal(), 30).trimmed());
}

namespace {

// Returns null when no batch form has the name; WritePeriodArchive reports that as a failure.
const BatchForm* ArchiveForm(DocumentKind ledger) {
  // Statements on the statement form (the 30-line copy beyond 12 lines),
  // invoices on the tax invoice form of the settings.
  const QString name =
      ledger == DocumentKind::Statement ? QStringLiteral("statement") : DefaultBatchFormName(DocumentKind::TaxInvoice);
  for (const BatchForm& f : BatchForms())
    if (name == QLatin1String(f.name)) return &f;
  return nullptr;
}

}  // namespace

PeriodArchiveRequest LedgerArchiveRequest(DocumentKind ledger, int year, int periodItem, const QString& filter,
                                          const QList<int>& fcds) {
  PeriodArchiveRequest r;
  r.ledger = ledger;
  r.fcds = fcds;
  const QString kind = ledger == DocumentKind::Statement ? QStringLiteral("거래명세서") : QStringLiteral("세금계산서");
  // E.g. kind, year, the period item's text and the filter, separated by spaces.
  r.title = QStringLiteral("%1 %2년 %3 %4").arg(kind).arg(year).arg(PeriodItemText(periodItem), filter);
  const PeriodBoundsText days = PeriodDays(periodItem, year);
  r.subject =
      QStringLiteral("%1 보관: %2~%3, %4, %5건")
          .arg(kind, days.from, days.to, filter, FormatNumberText(1, QString::number(fcds.size()), 15).trimmed());
  return r;
}

// error is written without a null check on every failure path, so callers must pass one. All
// checks that need no file run before the atomic file is created.
ArchiveOutcome WritePeriodArchive(const Session& session, const PeriodArchiveRequest& request, const QString& path,
                                  const ArchiveProgress& progress, QString* error) {
  if (request.fcds.isEmpty()) {
    *error = QStringLiteral("보관할 문서가 없습니다.");
    return ArchiveOutcome::Failed;
  }
  if (!session.module().isConnected()) {
    *error = QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
    return ArchiveOutcome::Failed;
  }
  const BatchForm* form = ArchiveForm(request.ledger);
  if (!form) {
    *error = QStringLiteral("인쇄 양식을 찾을 수 없습니다.");
    return ArchiveOutcome::Failed;
  }
  AtomicFile file(path);
  // An empty temporary path means the temporary could not be made; file.error() holds the reason.
  if (file.tempPath().isEmpty()) {
    *error = file.error();
    return ArchiveOutcome::Failed;
  }
  // The author is the trimmed settings value read under cfg::fSangho.
  const PdfDescription description{request.title, cfg::Read(cfg::fSangho).trimmed(), request.subject,
                                   QStringLiteral("Vistrel"), QStringLiteral("Vistrel")};
  const BatchPrintOptions options = SettingsPrintOptions(session);
  QList<PdfBookmark> bookmarks;
  ArchiveOutcome outcome = ArchiveOutcome::Written;
  {
    QPdfWriter writer(file.tempPath());
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    // The painter works at 1200 dots per inch on the PDF page.
    writer.setResolution(1200);
    writer.setTitle(request.title);
    writer.setCreator(description.creator);
    QPainter painter;
    int page = 0;
    // A DbError thrown while loading or printing becomes Failed with its message.
    try {
      for (int i = 0; i < request.fcds.size() && outcome == ArchiveOutcome::Written; ++i) {
        const int fcd = request.fcds.at(i);
        Document doc;
        QVector<PrintJob> jobs;
        if (!LoadStoredDocument(session.books(), fcd, form->page, &doc)) {
          *error = QStringLiteral("문서 번호 %1의 자료가 없습니다.").arg(fcd);
          outcome = ArchiveOutcome::Failed;
          break;
        }
        if (!form->jobs(doc, options, &jobs, error)) {
          outcome = ArchiveOutcome::Failed;
          break;
        }
        // The bookmark's page is the number of pages drawn so far, i.e. where this document's
        // pages begin.
        bookmarks.append({ArchiveBookmarkText(doc), page});
        for (const PrintJob& job : jobs) {
          const ReportForm report = BuildReport(job);
          // The first page's layout must be set before begin(), which opens that page. Each later
          // page is started by StartReportPage with its own report.
          if (page == 0 && !painter.isActive()) {
            writer.setPageLayout(ReportPageLayout(report));
            if (!painter.begin(&writer)) {
              *error = AtomicWriteFailureText(path, QStringLiteral("PDF를 시작할 수 없습니다"));
              outcome = ArchiveOutcome::Failed;
              // break leaves only the job loop; the outer loop then stops on its outcome
              // condition.
              break;
            }
          } else if (!StartReportPage(writer, report)) {
            *error = AtomicWriteFailureText(path, QStringLiteral("쪽을 시작할 수 없습니다"));
            outcome = ArchiveOutcome::Failed;
            break;
          }
          PaintReportOnPage(painter, writer, report);
          ++page;
        }
        // Progress is reported only after a document's pages are drawn without error. A false
        // answer stops the loop as Cancelled.
        if (outcome == ArchiveOutcome::Written && progress && !progress(i + 1, int(request.fcds.size())))
          outcome = ArchiveOutcome::Cancelled;
      }
    } catch (const DbError& e) {
      *error = e.message();
      outcome = ArchiveOutcome::Failed;
    }
    // The painter is ended even after a failure so the writer closes. An error from end() is only
    // reported when nothing failed before, so the first message is kept.
    if (painter.isActive() && !painter.end() && outcome == ArchiveOutcome::Written) {
      *error = AtomicWriteFailureText(path, QStringLiteral("PDF를 마칠 수 없습니다"));
      outcome = ArchiveOutcome::Failed;
    }
  }
  if (outcome != ArchiveOutcome::Written) return outcome;  // the temporary goes with `file`
  // The update is built from the finished temporary, whose current size the offsets are based on.
  const QByteArray update = PdfOutlineUpdate(file.tempPath(), bookmarks, description, error);
  if (update.isEmpty()) return ArchiveOutcome::Failed;
  if (!file.write(update) || !file.commit(error)) {
    // A message already set by commit is kept; otherwise the atomic file's own error is used.
    if (error->isEmpty()) *error = file.error();
    return ArchiveOutcome::Failed;
  }
  return ArchiveOutcome::Written;
}
