#pragma once
#include <QString>

class QAction;
class QAbstractButton;

// A menu item or button whose window is not built yet gives a short notice
// instead of doing nothing. Each feature's wiring replaces this where the
// feature lands (the notice leaves with the connection made here).
inline const QString kNotReadyText = QStringLiteral("준비 중인 기능입니다.");

// Shows kNotReadyText as an information box.
void ShowNotReady();
// Connects the item or button (either may be null) to ShowNotReady.
void ConnectNotReady(QAction* item, QAbstractButton* button = nullptr);
