#pragma once
#include <ibase.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdlib>
#include <memory>
#include <vector>

#include "store/fb_database.h"

// Values between the Firebird client library and Qt, for the connection
// layer (store/fb_database.cpp) only: the status vector as a Korean-readable
// message and as an exception, the descriptor areas of statements, a
// column's value read as a QVariant (texts in code page 949, blobs read
// whole) and a parameter bound from one (blobs written first).
namespace fb_values {

using Status = ISC_STATUS[ISC_STATUS_LENGTH];

// The engine's message of the status vector.
QString statusMessage(const ISC_STATUS* status);
// The status holds the error code (the engine's codes, not the words its
// arguments carry).
bool StatusHasCode(const ISC_STATUS* status, ISC_STATUS code);
// Throws the status as a DbError; check() does when it holds an error.
[[noreturn]] void raise(const ISC_STATUS* status);
void check(const ISC_STATUS* status);

// A descriptor area for n columns or parameters (at least one), freed by
// SqldaPtr.
XSQLDA* allocSqlda(int n);
struct SqldaDeleter {
  void operator()(XSQLDA* da) const { std::free(da); }
};
using SqldaPtr = std::unique_ptr<XSQLDA, SqldaDeleter>;

// The bytes a column's value takes in its buffer.
int bufferSize(const XSQLVAR& v);
DbColumn describeColumn(const XSQLVAR& v);
// An integer column's stored value with its scale (NUMERIC(15,2) stores
// 1234.56 as 123456 with scale -2).
double scaled(qint64 value, int scale);
// The value of a fetched column (null as an invalid QVariant).
QVariant readValue(Database& db, const XSQLVAR& v);

// The bytes of bound parameters, kept until the statement has run.
using ParamStorage = std::vector<std::unique_ptr<char[]>>;
// Binds one input parameter (see store/fb_values.cpp for the types).
void bindParameter(Database& db, XSQLVAR& v, const QVariant& value, short* null, ParamStorage& storage,
                   const QString& name);

}  // namespace fb_values
