#pragma once

class QWidget;

// Ending the program from outside (SIGTERM from a log-out or shut-down,
// SIGINT from a terminal) closes the main window, so that the exit sequence
// runs as for any other close and the process ends.
//
// The database client library catches both signals once it is in use: it
// ends its connections itself (the open transaction is rolled back) but
// would leave the program running without them. It now also tells the main
// window to close.
void CloseMainWindowOnTermination(QWidget* mainWindow);
