#pragma once

class QAbstractButton;
class QAction;
class QWidget;
class Session;

// Connects the main window's "사용업체등록" and "거래업체등록" items and its
// partner tool button to the registers, and installs the partner picker for
// the document editors. Called once by the shell after the main window is
// made; the windows work on the session, which outlives the main window.
void ConnectRegisterWindows(Session& session, QWidget* mainWindow, QAction* pusermnu, QAction* custmnu,
                            QAbstractButton* custmBtn);
