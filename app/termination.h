#pragma once

class QWidget;

// Ending the program from outside (SIGTERM from a log-out or shut-down,
// SIGINT from a terminal) closes the windows open over the main window, top
// one first, each after the code that opened it has gone on, and then the
// main window, so that the exit sequence runs as for any other close and the
// process ends.
//
// The database client library catches both signals once it is in use: it
// ends its connections itself (the open transaction is rolled back) but
// would leave the program running without them. It now also tells the main
// window to close. From then on nothing is shown or asked: a window that
// can no longer read the database on its way out says nothing, and no
// message waits for a click that never comes.
void CloseMainWindowOnTermination(QWidget* mainWindow);
