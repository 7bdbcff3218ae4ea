/*
 * Gives each editor command one fixed text and hint, so the tool buttons of both editors match.
 * EditorToolButton looks the command up in kLooks, names the button, sets its text and hint, and
 * places it in the top row.
 */
#include "editors/editor_toolbar.h"

#include <QToolButton>

#include "printing/document_mail.h"
#include "widgets/hints.h"

namespace {

struct CommandLook {
  EditorCommand command;
  const char* text;  // empty: the mail button's text (kMailButtonText)
  const char* hint;
};

// clang-format off
const CommandLook kLooks[] = {
    {EditorCommand::Open,        "열기",   "파일열기|저장되어있는 기존파일을 불러옵니다. Alt+O"},
    {EditorCommand::New,         "새로",   "새파일|새로운 파일을 작성합니다. Alt+N"},
    {EditorCommand::Save,        "저장",   "자료저장|자료를 저장합니다. Alt+S"},
    {EditorCommand::SaveAs,      "딴이름", "딴이름으로저장|현재의 자료를 다른 화일명으로 저장합니다."},
    {EditorCommand::Print,       "인쇄",   "인쇄|현재의 내용을 인쇄합니다. Alt+P"},
    {EditorCommand::Recalculate, "재계산", "재계산|현재 입력된 내용을 재계산합니다. Alt+R"},
    {EditorCommand::Workbook,    "엑셀",   "엑셀전송|현재의  내용을 엑셀파일로 변환합니다."},
    {EditorCommand::Mail,        "",       "메일보내기|현재의 내용을 PDF 파일로 만들어 메일에 첨부합니다."},
    {EditorCommand::Close,       "닫기",   "닫기| 메인화면으로 복귀 합니다."},
};
// clang-format on

const CommandLook& lookOf(EditorCommand command) {
  // A linear search over the nine entries; a command missing from the table falls back to the
  // first entry, Open's text and hint.
  for (const CommandLook& l : kLooks)
    if (l.command == command) return l;
  return kLooks[0];
}

}  // namespace

QToolButton* EditorToolButton(QWidget* parent, EditorCommand command, const char* name, int x, int width) {
  const CommandLook& look = lookOf(command);
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(*look.text ? QString::fromUtf8(look.text) : kMailButtonText);
  ApplyHint(b, QString::fromUtf8(look.hint));
  // Every button sits at y 2 and is 24 high; only the left edge and width vary, and the mail
  // button ignores width.
  b->setGeometry(x, 2, command == EditorCommand::Mail ? kMailToolWidth : width, 24);
  b->setAutoRaise(true);
  return b;
}
