#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the main window, drawn in code: the tool-button glyphs,
// the product logo and the program icon.

// Glyph of a tool button by its name ("Vistrel", "greDty", ..., "QuitBtn").
QIcon ToolGlyph(const QString& button);
// The product logo, size w x h.
QPixmap ProductLogo(int w, int h);
// The program's icon.
QIcon ProgramIcon();
