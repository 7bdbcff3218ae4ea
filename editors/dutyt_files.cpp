#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include "common/format.h"
#include "common/settings_keys.h"
#include "common/work_folder.h"
#include "documents/document_file.h"
#include "editors/dutyt_parts.h"
#include "editors/dutyt_untf.h"
#include "widgets/hstring_grid.h"
#include "widgets/interaction.h"

// The document editor's document files: open, save, save under another
// name, start a new document, and the question about unsaved changes.

namespace {

const QString kSaveChangesQuestion = QStringLiteral("자료내용이 변경되었습니다 저장할 까요??");
const QString kOpenFilter = QStringLiteral(
    "세금계산서파일|*.Dy5|거래명세서파일|*.Gy5|세금계산서V3.5~5.5|*.Dnt|거래명세서3.5~5.5|*.Gnt|세금계산서V3.1|*.Dty|"
    "거래명세서V3.1|*.Gty");
}  // namespace

void TdutytUntf::leaveStoredDocument() {
  if (mode_ != StoreMode::Change) return;
  mode_ = StoreMode::New;
  storedFcd_ = 0;
  subPnl->setCurrentIndex(0);
  setTopTitle(dutyt::EditorTitle(page_, mode_));
}

bool TdutytUntf::askToSaveChanges() {
  // An untitled document has no file to save to: no question then.
  if (currentFileName_ == kUntitledFileName || !doc_.documentChanged || document().grandTotal().isZero()) return true;
  if (!AskYesNo(kSaveChangesQuestion)) return true;
  // A failed save stops what was to follow, so the changes are not lost.
  return SaveBtnClick();
}

void TdutytUntf::fOpenClick() {
  if (!askToSaveChanges()) return;
  FileDialogRequest request;
  request.caption = QStringLiteral("파일명을 확인하세요.");
  request.folder = WorkFolder();
  request.fileName = currentFileName_;
  request.filters = NameFilters(kOpenFilter);
  request.selectedFilter = page_ == DocumentKind::Statement ? 1 : 0;
  request.defaultSuffix = QStringLiteral("Dy5");
  const QString chosen = Ui().openFileDialog(request);
  if (chosen.isEmpty()) return;
  OpenFile(chosen);
}

bool TdutytUntf::OpenFile(const QString& path) {
  if (grid()->isEditing()) grid()->cancelEditor();
  collectHeader();
  const DocumentFileBase base{&doc_, cfg::Read(cfg::rBtn, true), cfg::Read(cfg::fSaNo, cfg::defaults::kSaNo)};
  OpenedDocumentFile opened;
  QString error;
  if (!ReadDocumentFile(path, base, &opened, &error)) {
    // Nothing of the file is taken: the document stays as it was.
    ShowMessage(QStringLiteral("열기실패"), error, MessageIcon::Warning);
    return false;
  }
  leaveStoredDocument();
  doc_ = opened.document;
  currentFileName_ = opened.fileName;
  showHeader();
  showLines();
  showTotals();
  showPayments();
  setTopTitle(DocumentFileTitle(page_, currentFileName_));
  doc_.documentChanged = false;
  accepted_.clear();
  grid()->setFocus();
  grid()->setCurrentCell(0, LineColumn(page_, LineField::Item));
  return true;
}

bool TdutytUntf::saveTo(const QString& fileName) {
  // A cell being edited counts as confirmed.
  if (grid()->isEditing()) grid()->commitEditor();
  collectHeader();
  QString error;
  if (!WriteDocumentFile(fileName, doc_, &error)) {
    ShowMessage(QStringLiteral("저장실패"), error, MessageIcon::Warning);
    return false;
  }
  RememberWorkFolder(fileName);
  doc_.documentChanged = false;
  return true;
}

bool TdutytUntf::SaveBtnClick() {
  if (currentFileName_ == kUntitledFileName) return RnameBtnClick();
  return saveTo(currentFileName_);
}

bool TdutytUntf::RnameBtnClick() {
  const bool statement = page_ == DocumentKind::Statement;
  FileDialogRequest request;
  request.caption = QStringLiteral("저장할 파일명을 확인하세요.");
  request.folder = WorkFolder();
  request.fileName = currentFileName_;
  request.filters = NameFilters(statement ? QStringLiteral("거래명세서|*.Gy5") : QStringLiteral("세금계산서|*.Dy5"));
  request.defaultSuffix = statement ? QStringLiteral("Gy5") : QStringLiteral("Dy5");
  const QString chosen = Ui().saveFileDialog(request);
  if (chosen.isEmpty()) return false;
  currentFileName_ = chosen;
  setTopTitle(DocumentFileTitle(page_, currentFileName_));
  return saveTo(currentFileName_);
}

void TdutytUntf::NewfileClick() {
  if (!askToSaveChanges()) return;
  // What is written from here on is a new document: storing it adds one
  // instead of overwriting the stored document the editor was opened on.
  leaveStoredDocument();
  const bool receipt = cfg::Read(cfg::rBtn, true);
  (receipt ? rBtn1 : rBtn2)->setChecked(true);
  currentFileName_ = kUntitledFileName;
  doc_.startNew(receipt);
  const bool sales = CmGbn->currentIndex() == 0;
  syncing_ = true;
  clearParty(sales ? Side::Receiver : Side::Supplier);
  fillHeaderFields();
  syncing_ = false;
  showLines();
  showTotals();
  showPayments();
  doc_.documentChanged = false;
  accepted_.clear();
  partnerNumberField()->setFocus();
}
