#pragma once
#include <QString>
#include <cstddef>

class QToolButton;
class QWidget;

// The buttons along the top of both editors (the document editor and the
// quotation editor): the same command has the same text and hint in both;
// each editor names its buttons and places them along its own row.

enum class EditorCommand { Open, New, Save, SaveAs, Print, Recalculate, Workbook, Mail, Close };

// A flat tool button for the command at x in the top row, width wide (the
// mail button is always kMailToolWidth, for its longer text). The hint's
// short part is the tooltip, its long part the status tip the main window
// shows.
inline constexpr int kMailToolWidth = 64;
QToolButton* EditorToolButton(QWidget* parent, EditorCommand command, const char* name, int x, int width);

// Where an editor puts a command: the member that holds the button, its
// object name and its left edge.
template <typename Editor>
struct EditorToolPlace {
  EditorCommand command;
  QToolButton* Editor::*button;
  const char* name;
  int x;
};

// Makes the editor's buttons from its table of places, width wide.
template <typename Editor, std::size_t N>
void BuildEditorToolbar(Editor* editor, QWidget* parent, const EditorToolPlace<Editor> (&places)[N], int width) {
  for (const EditorToolPlace<Editor>& p : places)
    editor->*p.button = EditorToolButton(parent, p.command, p.name, p.x, width);
}
