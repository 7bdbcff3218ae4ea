#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/document_codes.h"

class Document;
class Session;

// A period's documents archived in one PDF file: every stored document of a
// list (the ledger's selection, in the ledger's order) on its own form,
// through the same print jobs as the command line's --print-pdf (tax and
// tax-exempt invoices on the tax invoice form of the settings, statements
// on the statement form: the 30-line copy beyond 12 lines). Each document
// starts a new page and gets a bookmark ("2024.03.14 (주)대한상사 305,360");
// the file carries a title, author and subject and is written as PDF/A-1b
// (fonts embedded, no transparency, XMP metadata, an sRGB output intent).
//
// Pages are drawn one after another straight into the file, so memory does
// not grow with the number of documents. The file is written through the
// atomic writer: a cancelled or failed archive leaves no file (and an old
// file of that name as it was). The documents and the seal come from the
// session's books and supplier.

struct PeriodArchiveRequest {
  DocumentKind ledger = DocumentKind::TaxInvoice;  // TaxInvoice or Statement: the forms used
  QList<int> fcds;                                 // the documents, in the order they are archived
  QString title;                                   // the file's title
  QString subject;                                 // the file's subject
};

// The request for a ledger's selection: its kind ("세금계산서" or
// "거래명세서"), year, period item and filter name the title ("세금계산서
// 2024년 1/4 매출"), the subject adds the dates and the number of documents.
PeriodArchiveRequest LedgerArchiveRequest(DocumentKind ledger, int year, int periodItem, const QString& filter,
                                          const QList<int>& fcds);

// Told after each document (done of total); returning false cancels.
using ArchiveProgress = std::function<bool(int done, int total)>;

enum class ArchiveOutcome { Written, Cancelled, Failed };

// Writes the archive to path. Failed with a one-line Korean reason in
// *error (no documents, a document that cannot be read or printed, a file
// that cannot be written).
ArchiveOutcome WritePeriodArchive(const Session& session, const PeriodArchiveRequest& request, const QString& path,
                                  const ArchiveProgress& progress, QString* error);

// The bookmark of a document: its date, its partner's name and its total
// (supply and tax) with thousands separators.
QString ArchiveBookmarkText(const Document& doc);

// ---- the outline added to a finished PDF --------------------------------------

struct PdfBookmark {
  QString title;
  int page = 0;  // 0-based
};
struct PdfDescription {
  QString title;
  QString author;
  QString subject;
  QString creator;
  QString producer;
};
// The bytes of an incremental update that gives the finished PDF file at
// path (a classic cross-reference table, as Qt's writer makes) bookmarks,
// opened with the outline shown, and a document information dictionary
// with its matching XMP metadata (PDF/A identification kept). Empty with
// *error set when the file cannot be read as such a PDF.
QByteArray PdfOutlineUpdate(const QString& path, const QList<PdfBookmark>& bookmarks, const PdfDescription& description,
                            QString* error);
