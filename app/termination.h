#pragma once

class QWidget;

// Ending the program from outside (SIGTERM from a log-out or shut-down,
// SIGINT from a terminal) closes the windows open over the main window, top
// one first, each after the code that opened it has gone on, and then the
// main window, so that the exit sequence runs as for any other close and the
// process ends.
//
// The program watches both signals itself (the handler writes to a pipe the
// main thread reads), and the database client library, which catches them
// too once it is in use and ends its connections itself, also tells the
// main window to close: the library alone was seen to swallow a SIGTERM
// under load and leave the program running. From then on nothing is shown or asked: a window that
// can no longer read the database on its way out says nothing, and no
// message waits for a click that never comes.
void CloseMainWindowOnTermination(QWidget* mainWindow);
