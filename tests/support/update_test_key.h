#pragma once
#include <QByteArray>

// A key pair for tests ONLY: it signs the update archives the tests serve
// and install. The program and the delivered updater never trust it; only the
// updater built for tests (UpDateForTests) and tests that install it through
// the self-update hooks do.
inline QByteArray TestOnlyUpdateSigningSeed() {
  return QByteArray::fromHex("b1d78e2ae408129eb134145d9dd0c35393a2d0a07abce1a07221c0c3f6c014c7");
}
inline QByteArray TestOnlyUpdatePublicKey() {
  return QByteArray::fromHex("027bf63856ee344ae617b66e6ac0c1035a593822d0a664814c413940d51b3707");
}
