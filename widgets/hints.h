#pragma once
#include <QString>
#include <Qt>

class QPushButton;
class QToolButton;
class QWidget;

// Hints are written "short|long": the short part is the tooltip, the long
// part goes to the status bar. A hint without "|" is both.
QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);
void ApplyHint(QWidget* widget, const QString& hint);

// The list windows' command button (no focus, never the default button) and
// the arrow buttons that move through a list.
QPushButton* HintButton(QWidget* parent, const char* name, const QString& text, const QString& hint);
QToolButton* NavButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const QString& tip);
