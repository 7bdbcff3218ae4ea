/*
 * Turns a Workbook into an .xlsx file with libxlsxwriter and hands the file to the user.
 * SaveWorkbookTo opens an AtomicFile, points a library workbook at its temporary path, lets one
 * XlsxWriter write the sheets in order, activates the chosen sheet and closes the library
 * workbook, which writes the bytes; only after that is the temporary committed over the target.
 * XlsxWriter keeps one library format per distinct CellStyle for the whole file.
 * SaveWorkbookInWorkFolder finds an unused time-stamped name, and DeliverWorkbook follows that
 * save with ReportWorkbook, which warns on failure or announces and opens the file.
 */
#include "widgets/workbook_writer.h"

#include <xlsxwriter.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStatusTipEvent>
#include <QWidget>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "common/atomic_file.h"
#include "common/system_error.h"
#include "common/work_folder.h"
#include "common/workbook.h"
#include "widgets/child_window.h"
#include "widgets/interaction.h"

namespace {

// A colour of zero is written as the library's black; any other value goes over unchanged.
lxw_color_t colorOf(RgbColor c) { return c == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(c); }

// None, and any value not listed, fall through to no border.
uint8_t borderOf(LineWeight w) {
  switch (w) {
    case LineWeight::Hairline: return LXW_BORDER_HAIR;
    case LineWeight::Thin: return LXW_BORDER_THIN;
    case LineWeight::Medium: return LXW_BORDER_MEDIUM;
    case LineWeight::Thick: return LXW_BORDER_THICK;
    case LineWeight::None: break;
  }
  return LXW_BORDER_NONE;
}

// Any character above 0x7F counts, not only Hangul; an empty name is ASCII.
bool isAscii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() > 0x7F) return false;
  return true;
}

// The height handed to the library for a row. The library leaves out the
// height of a row set to exactly its own default of 15 points, so on a sheet
// whose rows are higher that row would come out at the sheet's height. The
// nearest height above 15 is handed over instead, which the file shows as 15.
double HeightAsWritten(double height, double sheetHeight) {
  // For example, a 15-point row on a sheet of 20-point rows is handed over as the next double
  // above 15 so the library writes it out.
  if (height == LXW_DEF_ROW_HEIGHT && sheetHeight != LXW_DEF_ROW_HEIGHT) return std::nextafter(height, 16.0);
  return height;
}

// One writer per file: the libxlsxwriter workbook and the formats made for
// it, one per distinct cell format.
class XlsxWriter {
 public:
  explicit XlsxWriter(lxw_workbook* wb) : wb_(wb) {}

  // Formats come from the cache when an equal CellStyle has been seen, so a sheet with thousands
  // of cells of one style makes one format. The formats belong to the library workbook and live
  // until it is closed.
  lxw_format* format(const CellStyle& s) {
    auto it = formats_.constFind(s);
    if (it != formats_.constEnd()) return it.value();
    lxw_format* f = workbook_add_format(wb_);
    const QByteArray font = s.fontName.toUtf8();
    format_set_font_name(f, font.constData());
    // Korean fonts carry the Hangul character set, as the application writes them.
    if (!isAscii(s.fontName)) format_set_font_charset(f, 129);
    format_set_font_size(f, s.fontSize);
    format_set_font_color(f, colorOf(s.fontColor));
    if (s.bold) format_set_bold(f);
    switch (s.hAlign) {
      case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
      case HAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
      case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
      // General sets no horizontal alignment, which leaves the library's default.
      case HAlign::General: break;
    }
    switch (s.vAlign) {
      case VAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
      case VAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
      // Bottom sets nothing because bottom is the spreadsheet's default vertical alignment.
      case VAlign::Bottom: break;
    }
    if (s.wrap) format_set_text_wrap(f);
    // Fill is optional; without it the cell gets no pattern at all.
    if (s.fill) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, colorOf(*s.fill));
    }
    if (!s.numberFormat.isEmpty()) {
      const QByteArray nf = s.numberFormat.toUtf8();
      format_set_num_format(f, nf.constData());
    }
    // Each side gets a weight and colour only when it has a line, so borderless styles stay as
    // small as possible.
    if (s.left.weight != LineWeight::None) {
      format_set_left(f, borderOf(s.left.weight));
      format_set_left_color(f, colorOf(s.left.color));
    }
    if (s.right.weight != LineWeight::None) {
      format_set_right(f, borderOf(s.right.weight));
      format_set_right_color(f, colorOf(s.right.color));
    }
    if (s.top.weight != LineWeight::None) {
      format_set_top(f, borderOf(s.top.weight));
      format_set_top_color(f, colorOf(s.top.color));
    }
    if (s.bottom.weight != LineWeight::None) {
      format_set_bottom(f, borderOf(s.bottom.weight));
      format_set_bottom_color(f, colorOf(s.bottom.color));
    }
    formats_.insert(s, f);
    return f;
  }

  // Writes one sheet; an empty text, or the reason it could not.
  QString write(const Worksheet& sheet) {
    const QByteArray name = sheet.name().toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb_, name.constData());
    // A null worksheet means the library refused the name, for example a name already used in this
    // workbook.
    if (!ws) return QStringLiteral("시트 이름을 쓸 수 없습니다: %1").arg(sheet.name());
    lxw_error err = LXW_NO_ERROR;
    // Only the first error is kept, but the writing goes on, so the rest of the sheet is still
    // attempted.
    auto check = [&err](lxw_error e) {
      if (e != LXW_NO_ERROR && err == LXW_NO_ERROR) err = e;
    };

    // Columns: runs of equal width and format, then the rest of the sheet.
    const std::map<int, double>& widths = sheet.columnWidths();
    const std::map<int, CellStyle> colStyles = sheet.columnStyles();
    // last is the highest 1-based column that has its own width or style; with neither it stays 0
    // and only the standard range is set.
    int last = 0;
    if (!widths.empty()) last = std::max(last, widths.rbegin()->first);
    if (!colStyles.empty()) last = std::max(last, colStyles.rbegin()->first);
    // Columns are 1-based here and 0-based in the library. With widths 10, 10, 12 and one style
    // for columns 1 to 3, two calls result: columns 0 to 1 at 10, then column 2 at 12.
    for (int c = 1; c <= last;) {
      const double w = sheet.columnWidth(c);
      const CellStyle s = sheet.columnStyle(c);
      int e = c;
      while (e + 1 <= last && sheet.columnWidth(e + 1) == w && sheet.columnStyle(e + 1) == s) ++e;
      check(worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(e - 1), w, format(s)));
      c = e + 1;
    }
    // The columns after last get the standard width and the style of the final column; when last
    // already reaches kMaxColumn there is nothing left.
    if (last < CellRange::kMaxColumn)
      check(worksheet_set_column(ws, lxw_col_t(last), lxw_col_t(CellRange::kMaxColumn - 1), sheet.standardColumnWidth(),
                                 format(sheet.columnStyle(CellRange::kMaxColumn))));

    // Rows.
    if (sheet.standardRowHeight() != LXW_DEF_ROW_HEIGHT)
      worksheet_set_default_row(ws, sheet.standardRowHeight(), LXW_FALSE);
    for (const auto& [row, height] : sheet.rowHeights())
      check(worksheet_set_row(ws, lxw_row_t(row - 1), HeightAsWritten(height, sheet.standardRowHeight()), nullptr));

    // Merged areas first: every cell of an area is written afterwards with
    // its own format (the outer cells carry the area's lines).
    for (const CellRange& m : sheet.merges()) {
      // The merge writes an empty text into its top-left cell with that cell's style.
      check(worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                                  lxw_col_t(m.col2 - 1), "", format(sheet.style(m.row1, m.col1))));
      // Blanks with each cell's own style follow, so the borders of the outer cells show; a cell
      // with a value is written again below and replaces its blank.
      for (int r = m.row1; r <= m.row2; ++r)
        for (int c = m.col1; c <= m.col2; ++c)
          check(worksheet_write_blank(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), format(sheet.style(r, c))));
    }

    sheet.forEachCell([&](int row, int col, const Worksheet::Cell& cell) {
      // A cell stores an index into the sheet's styles, which styleAt turns back into a CellStyle.
      lxw_format* f = format(sheet.styleAt(cell.style));
      const lxw_row_t r = lxw_row_t(row - 1);
      const lxw_col_t c = lxw_col_t(col - 1);
      switch (cell.value.kind) {
        case CellValue::Number: check(worksheet_write_number(ws, r, c, cell.value.number, f)); break;
        case CellValue::Text: {
          const QByteArray t = cell.value.text.toUtf8();
          check(worksheet_write_string(ws, r, c, t.constData(), f));
          break;
        }
        case CellValue::Empty: check(worksheet_write_blank(ws, r, c, f)); break;
      }
    });

    for (const SheetPicture& p : sheet.pictures()) {
      lxw_image_options opt{};
      // Offsets are in points and the library takes pixels at 96 per inch: 36 points become 48
      // pixels.
      opt.x_offset = int32_t(std::lround(p.leftPoints * 96.0 / 72.0));
      opt.y_offset = int32_t(std::lround(p.topPoints * 96.0 / 72.0));
      opt.x_scale = 1;
      opt.y_scale = 1;
      opt.description = const_cast<char*>("");
      check(worksheet_insert_image_buffer_opt(ws, lxw_row_t(p.row - 1), lxw_col_t(p.col - 1),
                                              reinterpret_cast<const unsigned char*>(p.png.constData()),
                                              size_t(p.png.size()), &opt));
    }

    const PageSetup& page = sheet.pageSetup();
    if (page.set) {
      // Paper, orientation and margins are written only when the sheet's page setup was set;
      // otherwise the library's defaults stay.
      worksheet_set_paper(ws, uint8_t(page.paper));
      if (page.landscape) worksheet_set_landscape(ws);
      // Margins go from points to inches, 36 points to 0.5; a margin that is not set goes over as
      // -1.
      auto inches = [](const std::optional<double>& points) { return points ? *points / 72.0 : -1.0; };
      worksheet_set_margins(ws, inches(page.left), inches(page.right), inches(page.top), inches(page.bottom));
    }
    // The selection is written only when it is not the first cell, which is where a sheet starts
    // anyway.
    if (sheet.selectedRow() != 1 || sheet.selectedColumn() != 1)
      worksheet_set_selection(ws, lxw_row_t(sheet.selectedRow() - 1), lxw_col_t(sheet.selectedColumn() - 1),
                              lxw_row_t(sheet.selectedRow() - 1), lxw_col_t(sheet.selectedColumn() - 1));
    if (sheet.hidden()) worksheet_hide(ws);
    // sheets_ grows in the order the sheets are written, so an index into the Workbook is an index
    // here.
    sheets_.push_back(ws);
    // The first error's library text; the sheet has still been added to the file.
    if (err != LXW_NO_ERROR) return QString::fromUtf8(lxw_strerror(err));
    return {};
  }

  // at() throws on an index outside the written sheets; SaveWorkbookTo clamps before asking.
  lxw_worksheet* sheet(int index) const { return sheets_.at(size_t(index)); }

 private:
  lxw_workbook* wb_;
  QHash<CellStyle, lxw_format*> formats_;
  std::vector<lxw_worksheet*> sheets_;
};

QString freeName(const QString& folder, const QString& kind, const QDateTime& when, int attempt) {
  QString name = WorkbookFileName(kind, when);
  // Five characters from the end is where ".xlsx" begins: "a_b.xlsx" on attempt 2 becomes
  // "a_b_2.xlsx".
  if (attempt > 1) name.insert(name.size() - 5, QStringLiteral("_%1").arg(attempt));
  return folder + name;
}

bool SaveWorkbookTo(const Workbook& workbook, const QString& path, AtomicWriteOptions options, QString* error) {
  AtomicFile file(path, options);
  // An empty temporary path means AtomicFile could not start, and its error text is handed on as
  // it is.
  if (file.tempPath().isEmpty()) {
    if (error) *error = file.error();
    return false;
  }
  // The temporary path is encoded the way the platform's file functions expect before the C
  // library opens it.
  const QByteArray temp = QFile::encodeName(file.tempPath());
  // A null workbook is reported with the system's out-of-memory text.
  lxw_workbook* wb = workbook_new(temp.constData());
  if (!wb) {
    if (error) *error = AtomicWriteFailureText(path, SystemErrorText(ENOMEM));
    return false;
  }
  XlsxWriter writer(wb);
  QString reason;
  // Writing stops at the first sheet that reports a reason; the rest are skipped.
  for (int i = 0; i < workbook.sheetCount() && reason.isEmpty(); ++i) reason = writer.write(workbook.sheet(i));
  if (reason.isEmpty() && workbook.sheetCount() > 0) {
    // The active index is clamped: 5 with three sheets becomes 2, and -1 becomes 0.
    const int active = std::clamp(workbook.activeSheet(), 0, workbook.sheetCount() - 1);
    worksheet_activate(writer.sheet(active));
  }
  // errno is cleared first so that a nonzero value after the close came from the close.
  errno = 0;
  const lxw_error closed = workbook_close(wb);  // writes the file and frees the workbook
  // A reason from writing a sheet wins over the close's own error.
  if (reason.isEmpty() && closed != LXW_NO_ERROR) {
    // The system's reason when there is one; the library's own otherwise.
    const int err = errno;
    reason = err != 0
                 ? SystemErrorText(err)
                 : QStringLiteral("엑셀파일을 만들지 못했습니다. (%1)").arg(QString::fromUtf8(lxw_strerror(closed)));
  }
  if (!reason.isEmpty()) {
    if (error) *error = AtomicWriteFailureText(path, reason);
    return false;
  }
  // Only a complete file reaches commit, which puts the temporary in the target's place.
  return file.commit(error);
}

}  // namespace

bool SaveWorkbook(const Workbook& workbook, const QString& path, QString* error) {
  return SaveWorkbookTo(workbook, path, {}, error);
}

// The name has one-second resolution, so two saves of a kind in the same second give the same name
// and are told apart by SaveWorkbookInWorkFolder.
QString WorkbookFileName(const QString& kind, const QDateTime& when) {
  return kind + QLatin1Char('_') + when.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_') +
         when.toString(QStringLiteral("HHmmss")) + QStringLiteral(".xlsx");
}

QString SaveWorkbookInWorkFolder(const Workbook& workbook, const QString& kind, QString* error, const QDateTime& when) {
  const QString folder = WorkFolder();
  QString failure;
  // Up to 1000 names are tried; names that already exist are skipped without writing.
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const QString path = freeName(folder, kind, when, attempt);
    if (QFileInfo::exists(path)) continue;
    AtomicWriteOptions never;
    // noReplace makes the commit fail rather than overwrite a file that appears between the check
    // and the rename.
    never.noReplace = true;
    if (SaveWorkbookTo(workbook, path, never, &failure)) return path;
    // Someone else took the name meanwhile: the next one. Otherwise the
    // failure stands.
    if (!QFileInfo::exists(path)) break;
  }
  // failure is empty only when no save ran because every name tried already existed; the text then
  // names the first name with no reason.
  if (failure.isEmpty()) failure = AtomicWriteFailureText(folder + WorkbookFileName(kind, when), QString());
  if (error) *error = failure;
  return {};
}

QString WorkbookSavedText(const QString& path) {
  return QStringLiteral("엑셀파일을 저장했습니다: %1").arg(QDir::toNativeSeparators(path));
}

// The path is returned even when empty, after the user has been told either way.
QString DeliverWorkbook(const Workbook& workbook, const QString& kind, const QDateTime& when) {
  QString error;
  const QString path = SaveWorkbookInWorkFolder(workbook, kind, &error, when);
  ReportWorkbook(path, error);
  return path;
}

void ReportWorkbook(const QString& path, const QString& error) {
  // An empty path stands for failure, and the warning carries the error text unchanged.
  if (path.isEmpty()) {
    ShowMessage(QStringLiteral("저장실패"), error, MessageIcon::Warning);
    return;
  }
  const QString saved = WorkbookSavedText(path);
  // Said in the window in front (and the main window's status line).
  ShowSavedNotice(QApplication::activeWindow(), saved);
  // When the desktop has no program for the file, the saved text is repeated with a notice that it
  // cannot be opened.
  if (!Ui().openFile(path)) ShowInfo(saved + QStringLiteral("\n엑셀파일을 열 수 있는 프로그램이 없습니다."));
}
