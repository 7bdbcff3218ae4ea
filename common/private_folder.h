#pragma once
#include <QString>

// Folders for the program's runtime files that only the user may reach: the
// embedded engine's lock folder and, when the session has no runtime folder,
// the single-instance socket. A fixed name under /tmp can be taken first by
// another local user, who then stops the program from opening its database
// or, with a symbolic link inside, makes the engine write over one of the
// user's files. These folders live where only the user creates anything, and
// are checked before every use.

// "$XDG_RUNTIME_DIR/vistrel" when the session has a runtime folder, else
// "vistrel" in the user's own cache folder ("~/.cache/vistrel"). Without a
// final "/".
QString PrivateRuntimeFolder();

// Makes the folder when it is missing (its parents as needed, the folder
// itself with mode 0700) and checks it: a real folder, not a symbolic link,
// owned by this user, with no access for group or others. Empty when it may
// be used; otherwise the Korean text saying what is wrong with it (the
// caller names the folder).
QString PrivateFolderProblem(const QString& folder);

// "vistrel" in the user's own cache folder ("~/.cache/vistrel"), the same
// for every process of the user whatever its session. Without a final "/".
QString PrivateCacheFolder();

// The embedded engine's lock folder: PrivateCacheFolder() + "/firebird".
// Every process of the user that opens the books (the window, a batch
// command started by a timer job without the desktop's runtime folder)
// must coordinate through this one folder, so it does not depend on the
// session.
QString EngineLockFolder();
// Prepares and checks the lock folder and the private folder that holds it.
// Empty when the engine may use it; otherwise the Korean refusal naming the
// folder and what is wrong (the database is then not opened).
QString EngineLockFolderRefusal();
