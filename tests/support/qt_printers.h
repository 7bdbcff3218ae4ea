#pragma once
#include <QByteArray>
#include <QString>
#include <ostream>

#include "common/money.h"

// Readable values in test failure messages: QString and QByteArray in
// quotes, an amount as its plain decimal text ("1234.5" won), not the raw
// bytes of the types.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const Money& m, std::ostream* os) { *os << m.toPlainText().toStdString(); }
