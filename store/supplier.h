#pragma once
#include <QString>

#include "common/outcome.h"

// The supplier company (PUSER.HCD) the user works for. It lives for the whole
// run and survives runs in [등록] PUSERCD (default 1):
// CurrentSupplierHcd() reads the setting the first time it is asked and keeps
// the value in memory; SetCurrentSupplierHcd() changes the value in memory
// and in the setting at once.
int CurrentSupplierHcd();
void SetCurrentSupplierHcd(int hcd);
// Forgets the value in memory, so the next CurrentSupplierHcd() reads the
// setting again (a window that reads PUSERCD when it opens).
int ReloadCurrentSupplierHcd();

// Copies supplier hcd's identity from PUSER into section [등록] of the
// settings file: fSaNo, fSangho, fName, fAddr, fUptea, fUpjong, fTel, fMail
// and dojuser (DJUSER = 1). A code no supplier holds writes the keys empty
// and dojuser false. Refused with the database layer's message (settings
// untouched) when the database cannot be read, with the Korean reason when
// the settings file cannot be written (it then stays as it was).
Outcome LoadSupplierIdentity(int hcd);
