#pragma once
#include <QString>

#include "common/outcome.h"

class Database;

// The supplier company's identity in the settings file. Which supplier the
// person works for is the session's (store/session.h).

// Copies supplier hcd's identity from PUSER of the books into section [등록] of the
// settings file: fSaNo, fSangho, fName, fAddr, fUptea, fUpjong, fTel, fMail
// and dojuser (DJUSER = 1). A code no supplier holds writes the keys empty
// and dojuser false. Refused with the database layer's message (settings
// untouched) when the database cannot be read, with the Korean reason when
// the settings file cannot be written (it then stays as it was).
Outcome LoadSupplierIdentity(Database& books, int hcd);
