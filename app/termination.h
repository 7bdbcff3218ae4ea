#pragma once

class QWidget;

// Ending the program from outside (SIGTERM from a log-out or shut-down,
// SIGINT from a terminal) closes the main window, so that the exit sequence
// runs as for any other close and the process ends.
//
// The database client library catches both signals once it is in use and
// would otherwise shut its engine down under the open connection while the
// program ran on. It is asked to leave that to the main window instead.
void CloseMainWindowOnTermination(QWidget* mainWindow);
