#pragma once
#include <QString>

#include "printing/period_archive.h"

class QWidget;
class Session;

// The archive run from a window ("PDF보관" of the ledger): the file name is
// asked for (suggested in the work folder after the title), the documents
// are written with a progress bar and a cancel button over the window, and
// the saved file is named where the person looks; a failure is shown, and
// a cancelled or failed run leaves no file.
ArchiveOutcome RunPeriodArchive(const Session& session, QWidget* over, const PeriodArchiveRequest& request);

// The progress window's object name (tests find it by this name).
inline const QString kArchiveProgressName = QStringLiteral("ArchiveProgress");
