#pragma once
#include <QByteArray>

#include "common/outcome.h"

class Database;

// The supplier's seal as the worksheets place it (documents/document_workbook.h):
// prepared from the database before every document worksheet, then read back
// as the picture to place.

// Seal preparation before every document worksheet: reads the seal of
// supplier hcd (PUSER.DJIMG, DJUSER) from the books, writes [등록] djnousr := (DJUSER = 1)
// and, when the supplier uses its seal, writes it as "dojang.bmp" in the
// program folder. A supplier that does not exist counts as one without a
// seal. Refused, with the notice to show, when the database cannot be read or
// the stored seal is not a picture: the worksheet is then not made.
Outcome PrepareSealPicture(Database& books, int hcd);
// The seal to place: "dojang.bmp" of the program folder as PNG when [등록]
// djnousr is true and the file is a picture; empty otherwise.
QByteArray SealPictureForWorkbook();
