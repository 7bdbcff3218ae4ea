#pragma once
#include <QByteArray>
#include <QString>

// Reading a file the person names (a document, a quotation, a table to
// import) without trusting it: only a regular file is read (a pipe or device
// named like a file would block or never end), and never more than the
// reader can hold.

// The bytes of a regular file of at most maxBytes bytes. False with the
// reason in Korean or from the system.
bool ReadRegularFileBytes(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason);
