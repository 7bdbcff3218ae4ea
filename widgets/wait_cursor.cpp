/*
 * Puts Qt's override wait cursor on at construction and restores it at destruction, only when the
 * running application is a QGuiApplication.
 */
#include "widgets/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

// on_ is kept so the destructor restores exactly the one override this object set, leaving other
// stacked overrides alone.
WaitCursor::WaitCursor() : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
  if (on_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  if (on_) QGuiApplication::restoreOverrideCursor();
}
