#pragma once
#include <QString>

class QToolButton;
class QWidget;

// The buttons along the top of both editors (the document editor and the
// quotation editor): the same command has the same text and hint in both;
// each editor names its buttons and places them along its own row.

enum class EditorCommand { Open, New, Save, SaveAs, Print, Recalculate, Workbook, Mail, Close };

// A flat tool button for the command at x in the top row, width wide (the
// mail button is wider, for its longer text). The hint's short part is the
// tooltip, its long part the status tip the main window shows.
QToolButton* EditorToolButton(QWidget* parent, EditorCommand command, const char* name, int x, int width);
