#pragma once
#include <QString>

#include "documents/document_codes.h"
#include "documents/document_store.h"

class QLineEdit;

// Small pieces the files of the document editor (editors/dutyt_*.cpp)
// share: the window's title by page and mode, and how a masked number box
// reads.

namespace dutyt {

// "세금계산서 작성", "거래명세서 수정" … after the title strip's blanks.
QString EditorTitle(DocumentKind page, StoreMode mode);

// A masked number field that holds no digit reads as empty.
QString NumberText(const QLineEdit* e);

}  // namespace dutyt
